// The browser build in a real browser: Debian's Chromium, headless, with WebGL 2 through
// SwiftShader, against the static site served on 127.0.0.1.
//
//   node tests/web/browser/page_test.mjs --site build/web/site [--native build/default/app/paradrop]
//        [--only NAME]
//
// Prints "ok"/"FAIL" a case and "N passed, N failed" at the end (exit 1 on a failure); prints
// "SKIPPED: ..." and exits 0 when there is no browser or no site. PARADROP_UPDATE_GOLDENS=1
// writes the pictures anew after a deliberate change.

import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, findChromium, sleep } from './chromium.mjs';
import {
  activeScene, findWidget, framesPass, screenPoint, status, tapWidget, waitForScene,
} from './game_page.mjs';
import { serveSite } from './site_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const goldens = join(here, '..', 'golden');

function option(name) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : undefined;
}

const siteFolder = resolve(option('--site') ?? join(here, '../../../build/web/site'));
const native = option('--native');
const only = option('--only');
const chromium = findChromium();

if (!chromium) {
  console.log('SKIPPED: no chromium to run the browser tests in (scripts/install-deps --browser installs it)');
  process.exit(0);
}
if (!existsSync(join(siteFolder, 'index.html'))) {
  console.log(`SKIPPED: no browser build at ${siteFolder} (scripts/web builds it)`);
  process.exit(0);
}

const site = await serveSite(siteFolder);

// A browser of its own for each case (a fresh profile: no storage, no service worker), its tab
// at 1280 × 720 CSS pixels with touch.
async function withPage(body, { width = 1280, height = 720, mobile = false, beforeLoad } = {}) {
  const browser = await Browser.launch({ binary: chromium, width, height });
  try {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: mobile ? 2 : 1, mobile,
    });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    if (beforeLoad) await beforeLoad(page);
    await body(page, browser);
    if (page.errors.length) throw new Error('the page threw: ' + page.errors.join('; '));
  } finally {
    await browser.close();
  }
}

async function openGame(page, query = '') {
  await page.open(site.url + query);
  await page.waitFor('the game to start', () => page.evaluate('window.paradropPage.ready'), 30000);
}

async function firstMenu(page) {
  await openGame(page);
  await waitForScene(page, 'MainMenu');
  // The first launch's gift is offered over the menu.
  await page.waitFor('the gift', () => findWidget(page, 'BtnOk'));
}

// Until every durable write has gone out to the browser's storage.
function storageIdle(page) {
  return page.waitFor('the storage to be written', async () => {
    await sleep(300);
    const s = await page.evaluate('window.paradropPage.storage');
    return s && s.state === 'kept' && s.synced > 0 && !s.pending && !s.lastError;
  });
}

// Compares a screenshot with its golden picture in the browser's own image decoder: at most 1 %
// of the pixels off by more than 24 in a channel, as the desktop's goldens. A failure writes
// NAME.actual.png and NAME.diff.png beside the golden.
async function expectGolden(browser, picture, name) {
  const file = join(goldens, name + '.png');
  if (process.env.PARADROP_UPDATE_GOLDENS === '1' || !existsSync(file)) {
    writeFileSync(file, picture);
    if (process.env.PARADROP_UPDATE_GOLDENS !== '1')
      throw new Error(`no golden ${name}.png yet: wrote it; look at it and run again`);
    return;
  }
  const judge = await browser.newPage();
  const result = await judge.evaluate(`(async () => {
    const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [a, b] = await Promise.all([load('${picture.toString('base64')}'),
                                      load('${readFileSync(file).toString('base64')}')]);
    if (a.width !== b.width || a.height !== b.height)
      return { sameSize: false, size: [a.width, a.height, b.width, b.height] };
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return [c, g, g.getImageData(0, 0, img.width, img.height)];
    };
    const [ca, ga, pa] = pixels(a);
    const [, , pb] = pixels(b);
    let off = 0;
    const diff = ga.createImageData(a.width, a.height);
    for (let i = 0; i < pa.data.length; i += 4) {
      let bad = false;
      for (let k = 0; k < 3; k++) bad = bad || Math.abs(pa.data[i + k] - pb.data[i + k]) > 24;
      if (bad) off++;
      diff.data[i] = bad ? 255 : pa.data[i] / 3;
      diff.data[i + 1] = bad ? 0 : pa.data[i + 1] / 3;
      diff.data[i + 2] = bad ? 0 : pa.data[i + 2] / 3;
      diff.data[i + 3] = 255;
    }
    ga.putImageData(diff, 0, 0);
    const blob = await ca.convertToBlob({ type: 'image/png' });
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let s = '';
    for (const v of bytes) s += String.fromCharCode(v);
    return { sameSize: true, off: off / (a.width * a.height), diff: btoa(s) };
  })()`);
  if (result.sameSize && result.off <= 0.01) return;
  writeFileSync(join(goldens, name + '.actual.png'), picture);
  if (result.diff) writeFileSync(join(goldens, name + '.diff.png'), Buffer.from(result.diff, 'base64'));
  throw new Error(result.sameSize
    ? `${name}: ${(100 * result.off).toFixed(2)} % of the pixels differ (see ${name}.diff.png)`
    : `${name}: the picture is ${result.size[0]}x${result.size[1]}, the golden ${result.size[2]}x${result.size[3]}`);
}

// ---- The cases ----------------------------------------------------------------------------

const cases = [];
function test(name, body) {
  cases.push({ name, body });
}

test('the page loads and reaches the main menu, its storage kept', () => withPage(async (page) => {
  await firstMenu(page);
  const storage = await page.evaluate('window.paradropPage.storage');
  if (storage.state !== 'kept') throw new Error('storage: ' + JSON.stringify(storage));
  const s = await status(page);
  if (s.canvas[0] !== 1280 || s.canvas[1] !== 720) throw new Error('canvas ' + s.canvas);
}));

test('taps go from the gift (the first one full screen) through mode, mission, roster and gun shop into a mission; the stick moves the player and fire shoots',
  () => withPage(async (page) => {
    await firstMenu(page);
    const steps = [
      ['BtnOk', 'MainMenu'], ['BtnPlay', 'ModeSelection'], ['2', 'SelectionSimple'],
      ['1', 'PlayerSelection'], ['BtnPlay', 'GunSelection'], ['BtnContinue', 'GamePlay'],
    ];
    for (const [widget, next] of steps) {
      await sleep(400);
      await tapWidget(page, widget);
      await waitForScene(page, next, 30000);
      // The first tap takes the game full screen.
      const full = await page.evaluate('document.fullscreenElement && document.fullscreenElement.id');
      if (full !== 'game') throw new Error(`after ${widget}, full screen is ${full}`);
    }
    // The drop: the flight, the jump, the fall and the landing; the player's controls are the
    // player's once the ammunition shows.
    await page.waitFor('the landing', async () => {
      const w = await page.ask({ cmd: 'widgets' });
      return w.ok && w.widgets.some((x) => x.name === 'AmmoText' && x.visible && x.text !== '');
    }, 90000, 500);
    await sleep(1500);
    const player = async () => {
      const r = await page.ask({ cmd: 'objects', tag: 'Player' });
      return r.objects.find((o) => o.active)?.position;
    };
    const ammo = async () => {
      const w = await page.ask({ cmd: 'widgets' });
      return w.widgets.find((x) => x.name === 'AmmoText')?.text;
    };
    const before = await player();
    // A thumb on the left half, pushed up: forward.
    const from = await screenPoint(page, 300, 300);
    await page.touch('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    for (let i = 1; i <= 10; i++) {
      await page.touch('touchMove', [{ x: from.x, y: from.y - 8 * i, id: 1 }]);
      await sleep(30);
    }
    await sleep(2000);
    await page.touch('touchEnd', []);
    const after = await player();
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    if (!(moved > 1.0)) throw new Error(`the stick moved the player ${moved.toFixed(2)} m`);
    // A click off the widgets fires, until the controls' own fire button is on screen.
    const ammoBefore = await ammo();
    const aim = await screenPoint(page, 960, 700);
    await page.mouse('mousePressed', aim.x, aim.y);
    await sleep(700);
    await page.mouse('mouseReleased', aim.x, aim.y, 0);
    await page.waitFor('a shot', async () => (await ammo()) !== ammoBefore, 5000);
  }));

test('reloading the page keeps the coins and the open missions', () => withPage(async (page) => {
  await firstMenu(page);
  await tapWidget(page, 'BtnOk');
  await sleep(500);
  // Coins a fresh game would not have: a rewarded ad's.
  const coins = (await page.ask({ cmd: 'prefs' })).prefs.coins;
  await tapWidget(page, 'BtnFreeCoins');
  await page.waitFor('the reward', async () => (await page.ask({ cmd: 'prefs' })).prefs.coins > coins, 20000);
  await storageIdle(page);
  const prefs = (await page.ask({ cmd: 'prefs' })).prefs;
  const save = (await page.ask({ cmd: 'save' })).save;
  await page.reload();
  await page.waitFor('the game to start', () => page.evaluate('window.paradropPage.ready'), 30000);
  await waitForScene(page, 'MainMenu');
  await sleep(1500);
  if (await findWidget(page, 'BtnOk')) throw new Error('the first launch\'s gift was offered again');
  const prefsAfter = (await page.ask({ cmd: 'prefs' })).prefs;
  const saveAfter = (await page.ask({ cmd: 'save' })).save;
  if (JSON.stringify(prefsAfter) !== JSON.stringify(prefs))
    throw new Error('the preferences changed:\n' + JSON.stringify(prefs) + '\n' + JSON.stringify(prefsAfter));
  if (JSON.stringify(saveAfter) !== JSON.stringify(save))
    throw new Error('the save changed:\n' + JSON.stringify(save) + '\n' + JSON.stringify(saveAfter));
}));

test('without storage the page says so and the game plays on', () => withPage(async (page) => {
  await firstMenu(page);
  const notice = await page.evaluate(`(() => { const n = document.getElementById('notice');
    return n.hidden ? '' : n.textContent; })()`);
  if (!/progress lasts only until the page is closed/.test(notice)) throw new Error('notice: ' + notice);
  await tapWidget(page, 'BtnOk');
  await sleep(500);
  await tapWidget(page, 'BtnPlay');
  await waitForScene(page, 'ModeSelection');
}, {
  beforeLoad: (page) => page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: 'Object.defineProperty(window, "indexedDB", { get() { throw new Error("storage is off"); } });',
  }),
}));

test('a second tab plays without writing over the first one\'s progress', () =>
  withPage(async (page, browser) => {
    await firstMenu(page);
    const second = await browser.newPage();
    await second.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    await openGame(second);
    await waitForScene(second, 'MainMenu');
    const storage = await second.evaluate('window.paradropPage.storage');
    if (storage.state !== 'unavailable' || !/another tab/.test(storage.reason))
      throw new Error('the second tab: ' + JSON.stringify(storage));
    const notice = await second.evaluate(`document.getElementById('notice').textContent`);
    if (!/another tab/.test(notice)) throw new Error('notice: ' + notice);
    if ((await page.evaluate('window.paradropPage.storage')).state !== 'kept')
      throw new Error('the first tab lost its storage');
  }));

test('a hidden tab pauses: no frames, no sound, and the game goes on when shown', () =>
  withPage(async (page, browser) => {
    await firstMenu(page);
    // The first touch lets the page's sound start, as browsers ask.
    await tapWidget(page, 'BtnOk');
    const soundState = () => page.evaluate('Module.paradropAudio && Module.paradropAudio.context.state');
    await page.waitFor('the sound to start', async () => (await soundState()) === 'running', 10000);
    await framesPass(page, 10);
    const other = await browser.newPage();
    await browser.send('Target.activateTarget', { targetId: other.targetId });
    await page.waitFor('the page hidden', async () => !(await status(page)).visible);
    const hidden = await status(page);
    await sleep(1500);
    const still = await status(page);
    if (still.frames !== hidden.frames || still.time !== hidden.time)
      throw new Error(`frames ran while hidden: ${hidden.frames} then ${still.frames}`);
    const sound = await soundState();
    if (sound !== 'suspended') throw new Error('the sound is ' + sound);
    await browser.send('Target.activateTarget', { targetId: page.targetId });
    await page.waitFor('the page shown', async () => (await status(page)).visible);
    await framesPass(page, 10);
    await page.waitFor('the sound again', async () => (await soundState()) === 'running', 10000);
    // The time away is no time of the game's.
    const back = await status(page);
    if (back.time - still.time > 1.0) throw new Error(`the game jumped ${back.time - still.time} s`);
  }));

test('the offline reload is served by the service worker', () => withPage(async (page) => {
  await firstMenu(page);
  await page.waitFor('the service worker in control',
                     () => page.evaluate('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)'),
                     30000);
  const offline = await serveSiteOff();
  await page.send('Network.enable');
  const served = [];
  const stop = page.browser.listen((m) => {
    if (m.sessionId === page.sessionId && m.method === 'Network.responseReceived')
      served.push({ url: m.params.response.url, sw: m.params.response.fromServiceWorker });
  });
  await page.reload();
  await page.waitFor('the game to start', () => page.evaluate('window.paradropPage.ready'), 30000);
  await waitForScene(page, 'MainMenu');
  stop();
  await offline.back();
  const notFromWorker = served.filter((r) => r.url.startsWith(site.url) && !r.sw);
  if (!served.length || notFromWorker.length)
    throw new Error('not from the service worker: ' + JSON.stringify(notFromWorker));
}));

// The server stopped and started again on the same port (the same origin), for the offline case.
async function serveSiteOff() {
  const port = new URL(site.url).port;
  await site.close();
  return { back: async () => { await site.reopen(port); } };
}

test('an address the game cannot start from says why on the page', () => withPage(async (page) => {
  await openGame(page, '?frames=lots');
  const ended = await page.waitFor('the run\'s end', () => page.evaluate('window.paradropPage.ended'));
  if (ended.code !== 2) throw new Error('exit ' + ended.code);
  const said = await page.evaluate(`document.getElementById('status').textContent`);
  if (!/could not start: --frames/.test(said)) throw new Error('the page says: ' + said);
}));

test('a phone held upright is asked to turn', () => withPage(async (page) => {
  await openGame(page);
  const shown = await page.evaluate(`getComputedStyle(document.getElementById('rotate')).display`);
  if (shown === 'none') throw new Error('no rotate screen in portrait');
  await page.send('Emulation.setDeviceMetricsOverride', { width: 740, height: 360, deviceScaleFactor: 2, mobile: true });
  await sleep(200);
  const gone = await page.evaluate(`getComputedStyle(document.getElementById('rotate')).display`);
  if (gone !== 'none') throw new Error('the rotate screen stays in landscape');
  // The canvas follows the device's pixels, within the cap.
  await page.waitFor('the canvas at the phone\'s pixels', async () => {
    const s = await status(page);
    return s.canvas[0] === 1480 && s.canvas[1] === 720;
  });
}, { width: 360, height: 740, mobile: true }));

test('the main menu looks as it did', () => withPage(async (page, browser) => {
  await openGame(page, '?fixed-step&frames=420');
  await page.waitFor('the run\'s end', () => page.evaluate('window.paradropPage.ended'), 60000);
  if ((await activeScene(page)) !== 'MainMenu') throw new Error('not on the main menu');
  await expectGolden(browser, await page.screenshot(), 'main_menu');
}));

test('the fight looks as it did', () => withPage(async (page, browser) => {
  // The drop and the landing in quarter seconds of game time, as the desktop's picture of a
  // mission.
  await openGame(page, '?fixed-step&scene=GamePlay&fps=4&frames=160');
  await page.waitFor('the run\'s end', () => page.evaluate('window.paradropPage.ended'), 120000);
  await expectGolden(browser, await page.screenshot(), 'fight');
}));

test('the page plays the same missions as the desktop for the same seed', async () => {
  if (!native) throw new Error('needs --native (the desktop\'s paradrop) to compare with');
  await withPage(async (page) => {
    for (const mode of [1, 2, 3, 4, 5]) {
      const args = ['--headless', '--autopilot', '--mode', String(mode), '--missions', '1', '--quiet'];
      const folder = mkdtempSync(join(tmpdir(), 'paradrop-same-'));
      const summary = (text) => (/ran \d+ frames \([0-9.]+ s of game time\)/.exec(text) ?? ['(none)'])[0];
      let desktop;
      try {
        const run = spawnSync(native, [...args, '--data-dir', folder], { encoding: 'utf8' });
        desktop = { code: run.status, out: run.stdout, summary: summary(run.stderr) };
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
      if (!/^mission mode=/m.test(desktop.out)) throw new Error(`mode ${mode}: the desktop printed no mission line:\n${desktop.out}`);
      await openGame(page, `?headless&autopilot&mode=${mode}&missions=1&quiet&data-dir=/tmp/same-${mode}`);
      const ended = await page.waitFor('the autopilot to finish', () => page.evaluate('window.paradropPage.ended'), 120000, 200);
      const lines = await page.evaluate('window.paradropPage.lines');
      const browser = {
        code: ended.code,
        out: lines.filter((l) => l.stream === 'out').map((l) => l.line + '\n').join(''),
        summary: summary(lines.filter((l) => l.stream === 'err').map((l) => l.line).join('\n')),
      };
      if (JSON.stringify(browser) !== JSON.stringify(desktop))
        throw new Error(`mode ${mode}: another game\ndesktop: ${JSON.stringify(desktop)}\npage:    ${JSON.stringify(browser)}`);
    }
  });
});

// ---- Run ------------------------------------------------------------------------------------

let passed = 0;
let failed = 0;
const started = Date.now();
for (const c of cases) {
  if (only && !c.name.includes(only)) continue;
  const t0 = Date.now();
  try {
    await c.body();
    passed++;
    console.log(`ok - ${c.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL - ${c.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)\n  ${String(e.stack ?? e).replace(/\n/g, '\n  ')}`);
  }
}
await site.close().catch(() => {});
console.log(`browser tests: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
