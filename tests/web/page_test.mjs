// The browser build's page, driven in headless Chromium as a phone (tests/web/browser.mjs):
// it opens on the begin panel at the device's pixels, a touch on PLAY opens the gaming panel,
// a drag walks the innkeeper, the bot (?bot) buys three purchases, a reload finds them kept
// in IndexedDB, a hidden tab stops the game's clock and writes the save, and a browser that
// keeps nothing (a private window, a full quota) or a bad query says so.
//   node tests/web/page_test.mjs SITE [OUT]
// SITE is the built site (build-web/site); the phone's screenshot goes to OUT (default SITE/..).
// Ends with "page: N passed, M failed"; exits 1 when a step failed.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { firstFrame, launch, phone, state, touch } from './browser.mjs';
import { decodePng, pictureMeasure } from './png.mjs';
import { serve } from '../../web/serve.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node tests/web/page_test.mjs SITE [OUT]');
  process.exit(2);
}
const out = resolve(process.argv[3] || join(site, '..'));
mkdirSync(out, { recursive: true });

let passed = 0, failed = 0;
async function step(name, body) {
  const started = Date.now();
  try {
    await body();
    passed++;
    console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAILED: ${name}: ${e && e.stack ? e.stack : e}`);
  }
}
function expect(ok, what) {
  if (!ok) throw new Error(what);
}
/// Polls rTest (which may be async) until it is true, at most rSeconds; its last value.
async function until(page, test, seconds, what) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error(`${what} within ${seconds} s`);
    await page.waitForTimeout(250);
  }
}
const bought = (s) => s.teams.filter((t) => t.bought && t.key).map((t) => t.key).sort();

async function tap(page, name) {
  const buttons = await page.evaluate(() => window.innkeep.buttons());
  const b = buttons.find((x) => x.name === name);
  expect(b, `no ${name} on screen (buttons: ${buttons.map((x) => x.name).join(', ')})`);
  await touch(page, b.x + b.w / 2, b.y + b.h / 2);
}
async function playOpensTheGamingPanel(page) {
  await until(page, async () => (await state(page)).openViews.includes('BeginPanel'), 30, 'the begin panel');
  await tap(page, 'PlayBtn');
  await until(page, async () => (await state(page)).openViews.includes('GamingPanel'), 30,
              'the gaming panel after a touch on PLAY');
}

const { server, url } = await serve(site, 0);
const browser = await launch();
const consoleLines = [];
try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));

  await step('a phone opens the page on the begin panel, drawn at the device pixel ratio', async () => {
    await page.goto(url + '?seed=3');
    await firstFrame(page);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    expect(size[0] === 390 * 3 && size[1] === 844 * 3, `the canvas is ${size.join('x')}, not 1170x2532`);
    expect(consoleLines.some((l) => l.includes('Innkeep starting in the browser')), 'the log is not on the console');
  });

  await step('a touch on PLAY opens the gaming panel', () => playOpensTheGamingPanel(page));

  await step('a drag walks the innkeeper', async () => {
    const from = (await state(page)).player.position;
    await touch(page, 195, 500, { holdMs: 100, path: [[195, 470, 80], [195, 430, 80], [195, 400, 1500]] });
    const to = (await state(page)).player.position;
    const moved = Math.hypot(to[0] - from[0], to[2] - from[2]);
    expect(moved > 1, `the innkeeper moved ${moved.toFixed(2)} m from [${from}] to [${to}]`);
  });

  let kept = [];
  await step('the bot buys three purchases, and the save is written back after them', async () => {
    await page.goto(url + '?bot&seed=3');
    await firstFrame(page);
    const s = await until(page, async () => {
      const now = await state(page);
      return now && bought(now).length >= 3 && now;
    }, 420, 'three purchases by the bot');
    kept = bought(s);
    const writes = (await page.evaluate(() => window.innkeep.save())).writes;
    // A write begun after the third purchase was seen holds it: the one after any under way.
    await until(page, async () => {
      const save = await page.evaluate(() => window.innkeep.save());
      return save.kept && save.writes >= writes + 2;
    }, 30, 'two more writes of the save');
    const shot = await page.screenshot({ path: join(out, 'phone.png') });
    const look = pictureMeasure(decodePng(shot));
    expect(look.colours > 200 && look.commonest < 0.5,
           `the screenshot looks blank: ${look.colours} colours, the commonest on ${(look.commonest * 100).toFixed(0)} %`);
  });

  await step('a reload finds the purchases kept', async () => {
    expect(kept.length >= 3, 'nothing was bought to look for');
    await page.goto(url + '?seed=3');
    await firstFrame(page);
    const s = await state(page);
    const now = bought(s);
    for (const key of kept) {
      expect(now.includes(key), `${key} was bought before the reload and is not after it (now: ${now.join(', ')})`);
      expect(s.store[key] === 1, `the save holds ${key} = ${s.store[key]}`);
    }
  });

  await step('a hidden tab stops the game\'s clock and writes the save; shown again, it plays on', async () => {
    const hide = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const writes = (await page.evaluate(() => window.innkeep.save())).writes;
    await hide(true);
    const t0 = (await state(page)).time;
    await page.waitForTimeout(1500);
    const t1 = (await state(page)).time;
    expect(t1 === t0, `game time went on while hidden: ${t0} to ${t1}`);
    await until(page, async () => (await page.evaluate(() => window.innkeep.save())).writes > writes, 10,
                'a write of the save when the tab was hidden');
    await hide(false);
    await until(page, async () => (await state(page)).time > t1 + 0.2, 20, 'the game going on once shown');
  });
  await context.close();

  await step('a private window: the page says the hotel is not saved, and the game plays', async () => {
    const ctx = await browser.newContext(phone);
    // As a private window of some browsers answers: IndexedDB refuses to open.
    await ctx.addInitScript(() => {
      IDBFactory.prototype.open = function () {
        const request = {};
        setTimeout(() => {
          request.error = new DOMException('A mutation operation was attempted on a database that did not allow mutations.', 'InvalidStateError');
          if (request.onerror) request.onerror({ preventDefault() {}, target: request });
        }, 0);
        return request;
      };
    });
    const p = await ctx.newPage();
    await p.goto(url + '?seed=4');
    await firstFrame(p);
    const notice = await p.evaluate(() => document.getElementById('notice').textContent);
    expect(/not saved/.test(notice), `the page said "${notice}"`);
    expect((await p.evaluate(() => window.innkeep.save())).kept === false, 'the save still counts as kept');
    await playOpensTheGamingPanel(p);
    await ctx.close();
  });

  for (const [how, refuse] of [
    ['at once', 'throw'],
    ['by aborting the write', 'abort'],
  ]) {
  await step(`a full quota, refused ${how}: the page says the hotel is no longer saved, and the game plays on`, async () => {
    const ctx = await browser.newContext(phone);
    await ctx.addInitScript((mode) => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (mode === 'throw') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        const request = put.apply(this, args);
        this.transaction.abort();  // as a transaction over the quota ends
        return request;
      };
    }, refuse);
    const p = await ctx.newPage();
    // The bot buys the first desk within seconds: the save changes and is written back.
    await p.goto(url + '?bot&seed=5');
    await firstFrame(p);
    await until(p, async () => (await p.evaluate(() => window.innkeep.save())).kept === false, 60,
                'the save given up after a write the quota refused');
    const notice = await p.evaluate(() => document.getElementById('notice').textContent);
    expect(/no longer saved/.test(notice) && (refuse !== 'throw' || /full/.test(notice)), `the page said "${notice}"`);
    const t0 = (await state(p)).time;
    await until(p, async () => (await state(p)).time > t0 + 0.2, 20, 'the game going on');
    await ctx.close();
  });
  }

  await step('a bad query stops the page with a clear message', async () => {
    const ctx = await browser.newContext(phone);
    const p = await ctx.newPage();
    const errors = [];
    p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    for (const [query, words] of [['?seed=abc', /--seed.*abc/], ['?save=/tmp/x.db', /the page has no 'save'/]]) {
      await p.goto(url + query);
      await p.waitForFunction(() => document.getElementById('notice').className === 'failed', null, { timeout: 60000 });
      const notice = await p.evaluate(() => document.getElementById('notice').textContent);
      expect(/bad query/.test(notice) && words.test(notice), `${query}: the page said "${notice}"`);
      expect(errors.some((e) => words.test(e)), `${query}: the console said ${JSON.stringify(errors)}`);
    }
    await ctx.close();
  });
} finally {
  await browser.close();
  server.close();
}
if (failed) console.log('The page\'s console, last lines:\n  ' + consoleLines.slice(-30).join('\n  '));
console.log(`page: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
