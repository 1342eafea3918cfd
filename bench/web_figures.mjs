// SPDX-License-Identifier: MIT
// The browser build's figures, in headless Chromium with software WebGL (SwiftShader):
//   node --experimental-websocket bench/web_figures.mjs [--site build-web/site]
//     [--desktop build-web/native/vandrell] [--runs 5]
// - download: what the page, the WebAssembly and the data weigh as served (gzip), from the
//   browser's own resource timing;
// - first frame: from the start of the page's load to the first frame of the menu, cold (a new
//   profile, so an empty cache, each run), beside the desktop program's launch to its first
//   frame (--headless --frames 1, whole process);
// - frame logic: the same frames played fast on the page and by the desktop program, each
//   timing its own frames' logic around the director's mainLoop (--frame-times: nothing drawn,
//   the launch left out) and printing `frame-logic FRAMES MS`; the page's runs and the
//   desktop's take turns. The page's figure is of a second visit (the compiled code the
//   browser kept from the first: the steady state of a game that has run a while), the first
//   visit's beside it (see pageLogic). Two sets of frames: level 1's run (bench/level1.script, seed 3,
//   the gameplay scene opened by name, 906 frames: the target's) and the browser test's
//   session (tests/web/level-one-win.script without its screenshots: menu, level select,
//   shop, tutorial, level 1, 1091 frames; its screens' images are decoded in its frames).
// Medians of --runs runs.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, startServer, waitFor } from '../tests/web/browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const site = resolve(arg('--site', join(root, 'build-web', 'site')));
const desktop = resolve(arg('--desktop', join(root, 'build-web', 'native', 'vandrell')));
const runs = Number(arg('--runs', '5'));
// A script's lines, comments and screenshots left out (nothing is drawn on either side).
const scriptLines = (file) => readFileSync(file, 'utf8').split('\n')
  .map((l) => l.replace(/#.*/, '').trim()).filter((l) => l && !/ screenshot /.test(l));
// Each set: its script, and the options both programs get (as arguments and in the address).
const sets = [
  { name: 'level 1 (bench/level1.script)', file: join(root, 'bench', 'level1.script'),
    options: { scene: 'gameplay', level: 1, seed: 3, frames: 906 } },
  { name: 'session (tests/web/level-one-win.script)',
    file: join(root, 'tests', 'web', 'level-one-win.script'), options: {} },
];
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const MiB = 1024 * 1024;

function desktopRun(args) {
  const dir = mkdtempSync(join(tmpdir(), 'vandrell-bench-'));
  const start = process.hrtime.bigint();
  const r = spawnSync(desktop, ['--headless', '--data-dir', dir, ...args],
                      { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, timeout: 120000 });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  rmSync(dir, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`${desktop} ${args.join(' ')} failed`);
  return { seconds, out: String(r.stdout) };
}

// `frame-logic FRAMES MS` of either program: milliseconds per frame, and the frames.
function frameLogic(lines, where) {
  const line = lines.find((l) => l.startsWith('frame-logic '));
  if (!line) throw new Error(`${where} printed no frame-logic line`);
  const [, frames, ms] = line.split(' ').map(Number);
  return { frames, perFrame: ms / frames };
}

async function pageRun(url, query) {
  const browser = await Browser.launch();
  try {
    await browser.goto(url + query);
    await waitFor('the first frame', 30000, () => browser.eval('!!window.vandrellFirstFrameAt'));
    return await browser.eval(`({ first: window.vandrellFirstFrameAt,
      bytes: performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
        .reduce((sum, e) => sum + e.encodedBodySize, 0),
      files: performance.getEntriesByType('resource').map((e) => e.name.replace(/.*\\//, '') + ' ' + e.encodedBodySize) })`)
      .then((figures) => figures);
  } finally {
    await browser.close();
  }
}

// The frame logic of one set on the page, in one browser: its first visit (a new profile:
// V8 compiles the WebAssembly lazily, its functions start in the baseline compiler and move
// to the optimising one while the frames run), then a second visit of the same address,
// with the saves cleared (the same frames as the first) but the browser's compiled code kept,
// as a returning player has it.
async function pageLogic(url, query) {
  const browser = await Browser.launch();
  const origin = new URL(url).origin;
  try {
    const visits = [];
    for (let visit = 0; visit < 2; ++visit) {
      await browser.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
      await browser.goto(url + query);
      const line = await waitFor('the run', 120000, () => {
        if (browser.exceptions.length) throw new Error(browser.exceptions.join('\n'));
        return browser.console.find((l) => l.startsWith('frame-logic '));
      }, 100);
      visits.push(frameLogic([line], 'the page'));
      // The end of the run saves; the saves are cleared for the next visit only once written.
      await waitFor('the saves', 30000, () => browser.eval('!Module.vandrellSaves.pending()'));
    }
    return visits;
  } finally {
    await browser.close();
  }
}

const server = await startServer(join(root, 'scripts', 'web-serve.py'), site);
const work = mkdtempSync(join(tmpdir(), 'vandrell-bench-'));
try {
  const cold = [], launch = [];
  let download = null;
  for (const set of sets) {
    set.lines = scriptLines(set.file);
    set.bare = join(work, set.file.replace(/.*\//, ''));
    writeFileSync(set.bare, set.lines.join('\n') + '\n');
    set.args = Object.entries(set.options).flatMap(([k, v]) => ['--' + k, String(v)]);
    set.query = '?fast&frametimes&' + Object.entries(set.options).map(([k, v]) => `${k}=${v}`)
      .concat(['script=' + encodeURIComponent(set.lines.join(';'))]).join('&');
    set.cold = [];
    set.page = [];
    set.desktop = [];
  }
  for (let i = 0; i < runs; ++i) {
    const figures = await pageRun(server.url, '');
    cold.push(figures.first);
    download = figures;
    launch.push(desktopRun(['--frames', '1']).seconds);
    for (const set of sets) {
      const [cold, page] = await pageLogic(server.url, set.query);
      const here = frameLogic(desktopRun([...set.args, '--script', set.bare, '--frame-times'])
        .out.split('\n'), desktop);
      if (page.frames !== here.frames) {
        throw new Error(`${set.name}: the page ran ${page.frames} frames, the desktop ${here.frames}`);
      }
      set.frames = here.frames;
      set.cold.push(cold.perFrame);
      set.page.push(page.perFrame);
      set.desktop.push(here.perFrame);
    }
  }
  const list = (xs, digits) => xs.map((x) => x.toFixed(digits)).join(' ');
  console.log(`download (gzip, as served): ${(download.bytes / MiB).toFixed(2)} MiB  (${download.files.join(', ')})`);
  console.log(`first frame of the menu, cold: ${median(cold).toFixed(0)} ms  (runs: ${list(cold, 0)})`);
  console.log(`desktop launch to its first frame (headless): ${(1000 * median(launch)).toFixed(0)} ms`);
  for (const set of sets) {
    const cold = median(set.cold), page = median(set.page), here = median(set.desktop);
    console.log(`frame logic, ${set.name}, ${set.frames} frames: page ${page.toFixed(3)} ms ` +
                `(first visit ${cold.toFixed(3)} ms), desktop ${here.toFixed(3)} ms, ` +
                `ratio ${(page / here).toFixed(2)} (first visit ${(cold / here).toFixed(2)})\n` +
                `  runs: page ${list(set.page, 3)}; first visit ${list(set.cold, 3)}; ` +
                `desktop ${list(set.desktop, 3)}`);
  }
} finally {
  server.close();
  rmSync(work, { recursive: true, force: true });
}
