// SPDX-License-Identifier: MIT
// The browser build's figures, in headless Chromium with software WebGL (SwiftShader):
//   node --experimental-websocket bench/web_figures.mjs [--site build-web/site]
//     [--desktop build-web/native/vandrell] [--runs 5]
// - download: what the page, the WebAssembly and the data weigh as served (gzip), from the
//   browser's own resource timing;
// - first frame: from the start of the page's load to the first frame of the menu, cold (a new
//   profile, so an empty cache, each run), beside the desktop program's launch to its first
//   frame (--headless --frames 1, whole process);
// - frame logic: the level-one script's frames back to back, the time in the engine's frame
//   (mainLoop) per frame on the page, against the desktop's (its run of the same script less
//   its launch), as a ratio.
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
const scriptFile = join(root, 'tests', 'web', 'level-one-win.script');
const script = readFileSync(scriptFile, 'utf8').split('\n').map((l) => l.replace(/#.*/, '').trim())
  .filter((l) => l && !/ screenshot /.test(l));
const frames = Number(script.find((l) => l.startsWith('option frames')).split(' ')[2]);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const MiB = 1024 * 1024;

function desktopSeconds(args) {
  const dir = mkdtempSync(join(tmpdir(), 'vandrell-bench-'));
  const start = process.hrtime.bigint();
  const r = spawnSync(desktop, ['--headless', '--data-dir', dir, ...args],
                      { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, timeout: 120000 });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  rmSync(dir, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`${desktop} ${args.join(' ')} failed`);
  return seconds;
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
      .then(async (figures) => {
        if (query.includes('fast')) {
          figures.logic = await waitFor('the run', 120000, () => browser.eval('window.vandrellLogic'), 100);
        }
        return figures;
      });
  } finally {
    await browser.close();
  }
}

const server = await startServer(join(root, 'scripts', 'web-serve.py'), site);
try {
  const cold = [], logic = [];
  let download = null;
  for (let i = 0; i < runs; ++i) {
    const figures = await pageRun(server.url, '');
    cold.push(figures.first);
    download = figures;
    const fast = await pageRun(server.url, '?fast&script=' + encodeURIComponent(script.join(';')));
    logic.push(fast.logic.ms / fast.logic.frames);
  }
  // The same script without its screenshots: nothing is drawn on either side.
  const bare = join(mkdtempSync(join(tmpdir(), 'vandrell-bench-')), 'bare.script');
  writeFileSync(bare, script.join('\n') + '\n');
  const launch = [], whole = [];
  for (let i = 0; i < runs; ++i) {
    launch.push(desktopSeconds(['--frames', '1']));
    whole.push(desktopSeconds(['--script', bare]));
  }
  rmSync(dirname(bare), { recursive: true, force: true });
  const desktopFrameMs = 1000 * (median(whole) - median(launch)) / (frames - 1);
  console.log(`download (gzip, as served): ${(download.bytes / MiB).toFixed(2)} MiB  (${download.files.join(', ')})`);
  console.log(`first frame of the menu, cold: ${median(cold).toFixed(0)} ms  (runs: ${cold.map((x) => x.toFixed(0)).join(' ')})`);
  console.log(`desktop launch to its first frame (headless): ${(1000 * median(launch)).toFixed(0)} ms`);
  console.log(`frame logic, ${frames} frames: page ${median(logic).toFixed(3)} ms, desktop ${desktopFrameMs.toFixed(3)} ms, ratio ${(median(logic) / desktopFrameMs).toFixed(2)}`);
} finally {
  server.close();
}
