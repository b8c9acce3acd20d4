// The machine's own Chromium, driven by playwright-core (which downloads no browser), opening
// the page as a phone: 390×844 CSS pixels at a device pixel ratio of 3, a touch screen. WebGL2
// is drawn by SwiftShader, Chromium's software GL, so no GPU is needed.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '..', '..', 'web', 'package.json'));

/// playwright-core from web/node_modules (scripts/install-web-deps installs it).
export function playwright() {
  try {
    return require('playwright-core');
  } catch (e) {
    throw new Error('playwright-core is not installed in web/node_modules: run scripts/install-web-deps (' + e.message + ')');
  }
}

/// The Chromium to drive: $CHROMIUM, else chromium (or chromium-browser) on the PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      const path = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (path && existsSync(path)) return path;
    } catch {}
  }
  throw new Error('no chromium on the PATH (scripts/install-web-deps installs Debian\'s); or set CHROMIUM');
}

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export async function launch() {
  return playwright().chromium.launch({
    executablePath: chromiumPath(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           // The machine has no network: nothing to look for in the background.
           '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic'],
  });
}

/// Resolves once the page has drawn its first frame; rejects with the page's own words when it
/// stopped (a bad query, no WebGL2) or when rSeconds pass.
export async function firstFrame(page, seconds = 120) {
  await page.waitForFunction(() => window.innkeep && (window.innkeep.firstFrameMs !== null ||
      document.getElementById('notice').className === 'failed'), null, { timeout: seconds * 1000, polling: 100 });
  const failed = await page.evaluate(() => document.getElementById('notice').className === 'failed' &&
      document.getElementById('notice').textContent);
  if (failed) throw new Error('the page stopped: ' + failed);
}

/// The game's --state snapshot, parsed.
export async function state(page) {
  return JSON.parse(await page.evaluate(() => window.innkeep.state()));
}

/// A finger on the screen at (x, y) CSS pixels, held for rHoldMs, moved through rPath (more
/// points), then lifted: the browser's own touch events, as a phone sends them.
export async function touch(page, x, y, { holdMs = 120, path = [] } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const point = (px, py) => [{ x: px, y: py, radiusX: 8, radiusY: 8, force: 1, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(x, y) });
  await page.waitForTimeout(holdMs);
  let last = [x, y];
  for (const [px, py, ms] of path) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(px, py) });
    last = [px, py];
    await page.waitForTimeout(ms ?? 50);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  return last;
}
