// The page's speed in headless Chromium, as a phone (390×844 at a device pixel ratio of 3,
// SwiftShader's software WebGL: no GPU), measured two ways:
//   - the time from the navigation to the first frame, which shows the begin panel: a fresh
//     browser profile each time, so nothing is cached (the wasm is fetched and compiled anew)
//   - the frame rate on the finished hotel (scripts/finished-save, the sauna's last purchase
//     left), the bot playing and the guests walking: animation frames counted in the page over
//     a stretch of play after a warm-up, and the size the page chose to draw the scene at
//   node web/speed.mjs SITE INNKEEP [--runs N] [--seconds S] [--warmup S] [--screenshot PNG]
// SITE is build-web/site, INNKEEP a desktop build's innkeep (scripts/finished-save asks it for
// the hotel's purchases); --screenshot saves the phone's screen at the end of the frame count.
// scripts/web-speed runs it on the last builds.
import { mkdtempSync, readFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { firstFrame, launch, phone, state } from '../tests/web/browser.mjs';
import { serve } from './serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  if (at < 0) return fallback;
  const v = Number(args[at + 1]);
  if (!Number.isFinite(v) || v <= 0) {
    console.error(`speed: ${name} takes a number above 0, not '${args[at + 1]}'`);
    process.exit(2);
  }
  args.splice(at, 2);
  return v;
};
let shot = null;
if (args.includes('--screenshot')) {
  shot = args[args.indexOf('--screenshot') + 1];
  if (!shot) {
    console.error('speed: --screenshot takes a path');
    process.exit(2);
  }
  args.splice(args.indexOf('--screenshot'), 2);
}
const runs = option('--runs', 5), seconds = option('--seconds', 30), warmup = option('--warmup', 60);
const [site, innkeep] = args;
if (!site || !innkeep) {
  console.error('usage: node web/speed.mjs SITE INNKEEP [--runs N] [--seconds S] [--warmup S] [--screenshot PNG]');
  process.exit(2);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const { server, url } = await serve(site, 0);
const browser = await launch();
try {
  const loads = [];
  for (let i = 0; i < runs; i++) {
    const ctx = await browser.newContext(phone);
    const page = await ctx.newPage();
    await page.goto(url + '?seed=3');
    await firstFrame(page);
    const ms = await page.evaluate(() => window.innkeep.firstFrameMs);
    const views = (await state(page)).openViews;
    if (!views.includes('BeginPanel')) throw new Error(`the first frame shows ${views.join(', ')}, not the begin panel`);
    loads.push(ms);
    await ctx.close();
  }
  console.log(`Navigation to the begin panel's first frame: median ${median(loads).toFixed(0)} ms ` +
              `(${loads.map((x) => x.toFixed(0)).join(', ')} ms over ${runs} fresh profiles)`);

  // The finished hotel goes into the page's save folder from a page that does not start the
  // game (its query is refused before the save is opened), then the page is opened on it.
  const save = join(mkdtempSync(join(tmpdir(), 'innkeep-speed-')), 'finished.db');
  // All but the sauna's last team: the hotel is whole and busy, and the level not yet won.
  execFileSync('python3', [join(root, 'scripts', 'finished-save'), save, '--innkeep', innkeep, '--all-but', 'SaunaArea_0_2'],
               { stdio: 'ignore' });
  const ctx = await browser.newContext(phone);
  const page = await ctx.newPage();
  const lines = [];
  page.on('console', (m) => { if (m.text().includes('The scene is drawn at')) lines.push(m.text()); });
  await page.goto(url + '?no-game');
  await page.waitForFunction(() => document.getElementById('notice').className === 'failed');
  const bytes = [...readFileSync(save)];
  await page.evaluate((b) => new Promise((ok, fail) => {
    FS.writeFile('/save/save.db', new Uint8Array(b));
    FS.syncfs(false, (err) => (err ? fail(err) : ok()));
  }), bytes);
  // The bot plays, as in the desktop's window figure: the innkeeper walks, the guests come.
  await page.goto(url + '?bot&seed=3');
  await firstFrame(page);
  await page.waitForTimeout(warmup * 1000);
  const counted = await page.evaluate((s) => new Promise((ok) => {
    let frames = 0;
    const start = performance.now();
    const tick = () => {
      frames++;
      if (performance.now() - start < s * 1000) requestAnimationFrame(tick);
      else ok({ frames, ms: performance.now() - start });
    };
    requestAnimationFrame(tick);
  }), seconds);
  if (shot) await page.screenshot({ path: shot });
  const s = await state(page);
  console.log(`The finished hotel (${s.guests.active} guests, ${s.teams.filter((t) => t.bought).length} purchases): ` +
              `${(counted.frames / (counted.ms / 1000)).toFixed(1)} fps over ${(counted.ms / 1000).toFixed(0)} s, ` +
              `game time ${s.time.toFixed(1)} s after ${(warmup + seconds).toFixed(0)} s of play`);
  if (lines.length) console.log('  the game: ' + lines[lines.length - 1].replace(/^\[[a-z]+\] /, ''));
  await ctx.close();
} finally {
  await browser.close();
  server.close();
}
