// One game on every platform: the desktop's innkeep and the browser build's wasm, run headless
// under Node.js, play the same game from the same seed, save and input: their --state
// snapshots are equal, key for key. Three runs, each in both builds side by side:
//   - the bot from a fresh save for 45 game-minutes, most of the hotel built
//   - a person's input, replayed from an input script, on a fresh save
//   - the bot on the finished hotel (scripts/finished-save) with one purchase left
//   node tests/web/snapshots.mjs NATIVE WASM_JS [WORK]
// NATIVE is the desktop build's innkeep, WASM_JS the node build's innkeep.js, WORK a folder for
// the runs' files (default: a new temporary one). Ends with "snapshots: N passed, M failed".
import { execFile, execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const [native, wasm] = process.argv.slice(2, 4);
if (!native || !wasm) {
  console.error('usage: node tests/web/snapshots.mjs NATIVE WASM_JS [WORK]');
  process.exit(2);
}
for (const file of [native, wasm])
  if (!existsSync(file)) {
    console.error(`snapshots: ${file} is not built (./scripts/test builds both)`);
    process.exit(2);
  }
const work = process.argv[4] ? resolve(process.argv[4]) : mkdtempSync(join(tmpdir(), 'innkeep-snapshots-'));
mkdirSync(work, { recursive: true });

function run(command, args) {
  return new Promise((ok) => {
    execFile(command, args, { maxBuffer: 64 << 20 }, (err, stdout, stderr) =>
      ok({ code: err ? (typeof err.code === 'number' ? err.code : -1) : 0, output: stdout + stderr }));
  });
}

/// The first place two JSON values differ, as "path: a vs b", or null when they are equal.
function firstDifference(a, b, path = '') {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return `${path || '/'}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  if (a === null || typeof a !== 'object') return a === b ? null : `${path || '/'}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const k of [...keys].sort((x, y) => (Array.isArray(a) ? Number(x) - Number(y) : x < y ? -1 : x > y ? 1 : 0))) {
    if (!(k in a) || !(k in b)) return `${path}/${k}: ${k in a ? 'only natively' : 'only in wasm'}`;
    const d = firstDifference(a[k], b[k], `${path}/${k}`);
    if (d) return d;
  }
  return null;
}

/// The desktop build on one core of those this process may use, where it steps the crowd on
/// its own thread rather than on one beside it (as the wasm build always does; the game is the
/// same either way): a thread waiting beside it costs much on a machine busy with other tests.
function pinnedToOneCore(command, args) {
  try {
    const allowed = readFileSync('/proc/self/status', 'utf8').match(/^Cpus_allowed_list:\s*(\S+)/m)[1];
    const last = allowed.split(',').pop().split('-').pop();
    execFileSync('taskset', ['-c', last, 'true']);
    return ['taskset', ['-c', last, command, ...args]];
  } catch {
    return [command, args];
  }
}

/// Plays rArgs in both builds, each from its own copy of rSave (none: a fresh save); equal
/// snapshots, or why not.
async function compare(name, args, save) {
  const dir = join(work, name);
  mkdirSync(dir, { recursive: true });
  const side = (which) => {
    const db = join(dir, `${which}.db`);
    // A fresh save is fresh: an earlier run's save in the same folder would be played on.
    for (const old of [db, `${db}-wal`, `${db}-shm`]) rmSync(old, { force: true });
    if (save) copyFileSync(save, db);
    return ['--headless', ...args, '--save', db, '--state', join(dir, `${which}.json`), '--log', join(dir, `${which}.log`)];
  };
  const [n, w] = await Promise.all([
    run(...pinnedToOneCore(native, side('native'))),
    run(process.execPath, ['--no-experimental-fetch', wasm, ...side('wasm')]),
  ]);
  if (n.code !== 0) throw new Error(`the desktop build exited with ${n.code}:\n${n.output.slice(-2000)}`);
  if (w.code !== 0) throw new Error(`the wasm build exited with ${w.code}:\n${w.output.slice(-2000)}`);
  const a = JSON.parse(readFileSync(join(dir, 'native.json'), 'utf8'));
  const b = JSON.parse(readFileSync(join(dir, 'wasm.json'), 'utf8'));
  // The wall clock's fields (when the game was last played, and so how long ago a save that
  // holds that time was last played) are the one part of a snapshot a run's seed, save and
  // input do not decide: the two builds start a moment apart.
  for (const s of [a, b]) {
    delete s.wallClock;
    if (s.away) delete s.away.seconds;
  }
  const d = firstDifference(a, b);
  if (d) throw new Error(`the snapshots differ at ${d} (both in ${dir})`);
  return a;
}

let passed = 0, failed = 0;
async function check(name, body) {
  const started = Date.now();
  try {
    const detail = await body();
    passed++;
    console.log(`ok: ${name}: ${detail} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAILED: ${name}: ${e.message}`);
  }
}

const purchases = (s) => s.teams.filter((t) => t.bought).length;

await check('the bot builds the hotel from a fresh save for 45 minutes', async () => {
  const s = await compare('bot-level', ['--bot', '--seed', '3', '--seconds', '2700']);
  // The run is worth comparing only if the bot built most of the hotel on the way.
  if (purchases(s) < s.teams.length / 2)
    throw new Error(`the snapshots agree, but the bot made only ${purchases(s)} of ${s.teams.length} purchases`);
  return `the same in both: ${purchases(s)} of ${s.teams.length} purchases, ${s.stats.checkIns} check-ins`;
});

await check('a replayed input script on a fresh save', async () => {
  const script = join(root, 'docs', 'screenshots', 'follow-the-guide.script');
  const s = await compare('script', ['--script', script, '--seed', '7', '--seconds', '20']);
  if (purchases(s) < 1) throw new Error('the snapshots agree, but the script bought nothing');
  return `the same in both, ${purchases(s)} purchases`;
});

await check('the bot on the finished hotel with one purchase left', async () => {
  const save = join(work, 'finished.db');
  if (!existsSync(save)) {
    const made = await run('python3', [join(root, 'scripts', 'finished-save'), save, '--innkeep', native, '--all-but', 'SaunaArea_0_2']);
    if (made.code !== 0) throw new Error(`scripts/finished-save failed:\n${made.output}`);
  }
  const s = await compare('finished', ['--bot', '--seed', '5', '--seconds', '300'], save);
  return `the same in both, ${s.guests.active} guests about, ${purchases(s)} of ${s.teams.length} purchases`;
});

console.log(`snapshots: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
