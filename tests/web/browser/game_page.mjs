// The game in a tab, as the browser tests and the benchmark look at it: its scenes and widgets
// through the page's questions (app/web/web_game.hpp), and where a widget of the 1920 × 1080
// canvas is on the screen, so a finger can be put there.

import { sleep } from './chromium.mjs';

export async function activeScene(page) {
  const reply = await page.ask({ cmd: 'scenes' });
  return reply.ok ? reply.active : null;
}

export function waitForScene(page, scene, timeoutMs = 60000) {
  return page.waitFor(`the scene ${scene}`, async () => (await activeScene(page)) === scene,
                      timeoutMs);
}

// The widget on screen named `name` (or whose path ends with it) that a player could press.
export async function findWidget(page, name) {
  const reply = await page.ask({ cmd: 'widgets' });
  if (!reply.ok) return null;
  return reply.widgets.find((w) => (w.name === name || w.path.endsWith('/' + name)) &&
                                   w.visible && w.interactable) ?? null;
}

// A point of the canvas (x right, y up from the bottom left, in canvas units) in the page's CSS
// pixels: the canvas fits the element uniformly and is centred, as the renderer draws it.
export async function screenPoint(page, x, y) {
  const box = await page.evaluate(`(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  })()`);
  const scale = Math.min(box.width / 1920, box.height / 1080);
  const offX = (box.width - 1920 * scale) / 2;
  const offY = (box.height - 1080 * scale) / 2;
  return { x: box.left + offX + x * scale, y: box.top + offY + (1080 - y) * scale };
}

// Waits for the widget, then taps its middle with a finger.
export async function tapWidget(page, name, timeoutMs = 20000) {
  const w = await page.waitFor(`the widget ${name}`, () => findWidget(page, name), timeoutMs);
  const [x, y, width, height] = w.rect;
  const p = await screenPoint(page, x + width / 2, y + height / 2);
  await page.tap(p.x, p.y);
  return w;
}

export async function status(page) {
  return page.ask({ cmd: 'status' });
}

// Waits until the game has run `frames` more frames.
export async function framesPass(page, frames, timeoutMs = 60000) {
  const start = (await status(page)).frames;
  await page.waitFor(`${frames} frames`, async () => (await status(page)).frames >= start + frames,
                     timeoutMs, 50);
}

export { sleep };
