// The browser build's figures, in Debian's Chromium, headless, with WebGL 2 through SwiftShader,
// at 1280 × 720 CSS pixels (one device pixel each):
//
//   node bench/browser/page_bench.mjs [--site build/web/site] [--seconds 5]
//
// - the download: each file of the site gzipped (-9), and the page, the wasm and the data;
// - the time from the navigation to the game's first frame and to the main menu's, on a first
//   visit (from the server over the loopback) and a second one (from the service worker's cache),
//   and a first visit starting on the main menu itself (`?scene=MainMenu`), which leaves out the
//   splash screen's own seconds;
// - frames a second on the main menu and in the 200-soldier mission (`bench-mission`), both at
//   the display's beat (60 Hz, as a phone shows it) and with the frame-rate limit lifted
//   (--disable-frame-rate-limit, --max-fps 0), each frame then waiting for WebGL to have drawn it
//   (--finish-frames, as the window's benchmark ends each frame with glFinish), with the time a
//   frame takes to draw and the rest of its work.
// Prints a table; SKIPPED when there is no browser or no site.

import { readdirSync, readFileSync, existsSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, findChromium, sleep } from '../../tests/web/browser/chromium.mjs';
import { status, waitForScene } from '../../tests/web/browser/game_page.mjs';
import { serveSite } from '../../tests/web/browser/site_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : fallback;
}
const siteFolder = resolve(option('--site', join(here, '../../build/web/site')));
const seconds = Number(option('--seconds', '5'));
const chromium = findChromium();
if (!chromium) {
  console.log('SKIPPED: no chromium (scripts/install-deps --browser installs it)');
  process.exit(0);
}
if (!existsSync(join(siteFolder, 'index.html'))) {
  console.log(`SKIPPED: no browser build at ${siteFolder} (scripts/web builds it)`);
  process.exit(0);
}

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const mb = (n) => `${(n / 1024 / 1024).toFixed(2)} MB`;

// ---- The download ----
const sizes = {};
for (const f of readdirSync(siteFolder).sort()) {
  const bytes = readFileSync(join(siteFolder, f));
  sizes[f] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}
const group = (names) => names.reduce((sum, n) => sum + (sizes[n]?.gzip ?? 0), 0);
const pageGzip = group(['index.html', 'page.js', 'paradrop.js']);
const totalGzip = Object.values(sizes).reduce((s, v) => s + v.gzip, 0);
console.log('download (gzip -9):');
for (const [f, v] of Object.entries(sizes)) console.log(`  ${f.padEnd(22)} ${kb(v.raw).padStart(9)} ${kb(v.gzip).padStart(9)}`);
console.log(`  page (html, page.js, paradrop.js) ${kb(pageGzip)}, wasm ${kb(sizes['paradrop.wasm'].gzip)}, data ${kb(sizes['paradrop.data'].gzip)}; everything ${mb(totalGzip)}`);

const site = await serveSite(siteFolder);

async function onPage(flags, body) {
  const browser = await Browser.launch({ binary: chromium, extraArgs: flags });
  try {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    return await body(page);
  } finally {
    await browser.close();
  }
}

// Milliseconds from the navigation to the game's first frame (the splash screen) and to the
// main menu's, from the game's own lines.
async function sceneTimes(page) {
  await waitForScene(page, 'MainMenu', 60000);
  const lines = await page.evaluate('window.paradropPage.lines');
  const at = (text) => lines.find((l) => l.line.includes(text))?.at;
  return { first: at('Scene loaded: '), menu: at('Scene loaded: MainMenu') };
}

// ---- The time to the main menu ----
const visits = await onPage([], async (page) => {
  await page.open(site.url);
  const first = await sceneTimes(page);
  await page.waitFor('the service worker', () => page.evaluate('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)'));
  await page.open(site.url + '?seed=1');
  const again = await sceneTimes(page);
  return { first, again };
});
const direct = await onPage([], async (page) => {
  await page.open(site.url + '?scene=MainMenu');
  return sceneTimes(page);
});
const ms = (v) => `${v.toFixed(0)} ms`;
console.log('navigation to the main menu (the splash screen first, as a player starts):');
console.log(`  first visit: first frame ${ms(visits.first.first)}, main menu ${ms(visits.first.menu)}`);
console.log(`  again, from the service worker: first frame ${ms(visits.again.first)}, main menu ${ms(visits.again.menu)}`);
console.log(`  first visit starting on the main menu (?scene=MainMenu): ${ms(direct.menu)}`);

// ---- Frames a second ----
async function framesPerSecond(query, flags) {
  return onPage(flags, async (page) => {
    await page.open(site.url + query);
    await page.waitFor('the game', () => page.evaluate('window.paradropPage.ready'), 30000);
    await page.waitFor('the scene', async () => (await status(page)).framesShown > 30, 60000);
    await sleep(2000);
    const a = await status(page);
    const t0 = Date.now();
    await sleep(seconds * 1000);
    const b = await status(page);
    const elapsed = (Date.now() - t0) / 1000;
    const frames = b.framesShown - a.framesShown;
    const per = (key) => (b[key] - a[key]) / Math.max(frames, 1);
    return {
      fps: frames / elapsed, workMs: per('frameWorkMsTotal'), drawMs: per('drawMsTotal'),
      scene: b.scene, draws: b.draws, triangles: b.triangles,
    };
  });
}

const unlimited = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];
const rows = [
  ['main menu', '?scene=MainMenu'],
  ['mission, 200 soldiers', '?scene=bench-mission'],
];
console.log(`frames a second at 1280x720 (${seconds} s each):`);
for (const [name, query] of rows) {
  const paced = await framesPerSecond(query, []);
  const free = await framesPerSecond(query + '&max-fps=0&finish-frames', unlimited);
  console.log(`  ${name.padEnd(22)} at 60 Hz ${paced.fps.toFixed(1)} fps; unlimited ${free.fps.toFixed(1)} fps: ` +
              `${free.workMs.toFixed(1)} ms a frame, drawing and waiting for it ${free.drawMs.toFixed(1)} ms ` +
              `(${free.scene}: ${free.draws} draws, ${free.triangles} triangles)`);
}
await site.close();
