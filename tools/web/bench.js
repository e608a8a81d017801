'use strict';
// The web build's figures, each beside a baseline measured in the same run:
//   node tools/web/bench.js --web build-web/web --native build [--out build-web/bench.txt]
// - download: what a first visit fetches (wasm, js, data and the page), gzip-compressed as
//   served, against the same files uncompressed; goal <= 12 MB. Chinese and Japanese visits
//   also fetch the fallback font's package, reported beside it.
// - first frame: navigation to the first drawn frame in headless Chromium (real clock, a
//   fresh profile each time, median of three), against the page's own DOMContentLoaded;
//   goal <= 1.5 s.
// - heap: the wasm memory after the whole game (it only grows, so this is its peak),
//   against the memory at the first frame; goal <= 128 MB.
// - frame time: the spa reference script's frames drawn by the web page (SwiftShader; the
//   page times its stepped frames, drawing finished), against the same script in the native
//   headless host (llvmpipe; the run's wall time less that of a run with only the start-up
//   and one frame), the median of three runs each; goal ratio <= 1.5.
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { Browser } = require('./chromium');
const { option, Server } = require('./server');
const { parseScript, runScript, openGame, pageUrl, scriptSetup, ScriptRun } = require('./script');

const root = path.resolve(__dirname, '..', '..');
const webDir = path.resolve(option('web', path.join(root, 'build-web', 'web')));
const nativeDir = path.resolve(option('native', path.join(root, 'build')));
const outFile = path.resolve(option('out', path.join(root, 'build-web', 'bench.txt')));
const scratch = path.join(path.dirname(outFile), 'bench-scratch');

function fetchSize(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => resolve(bytes));
    }).on('error', reject);
  });
}

const MB = 1024 * 1024;
const median = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];
const rows = [];
function row(figure, value, baseline, goal) {
  rows.push({ figure, value, baseline, goal });
  console.log(`bench: ${figure}: ${value} (baseline ${baseline})${goal ? `; ${goal}` : ''}`);
}

async function download(base) {
  const files = ['index.html', 'salon.js', 'salon.wasm', 'salon.data', 'sw.js', 'manifest.webmanifest', 'icon.svg',
                 'icon-192.png', 'icon-512.png'];
  let served = 0, plain = 0;
  for (const file of files) {
    served += await fetchSize(base + file);
    plain += fs.statSync(path.join(webDir, file)).size;
  }
  const ok = served <= 12 * MB;
  const cjk = (await fetchSize(base + 'salon-cjk.js')) + (await fetchSize(base + 'salon-cjk.data'));
  row('download, compressed as served', `${(served / MB).toFixed(2)} MB`, `${(plain / MB).toFixed(2)} MB uncompressed`,
      `goal <= 12 MB: ${ok ? 'met' : 'NOT met'}; Chinese and Japanese visits add ${(cjk / MB).toFixed(2)} MB (their font)`);
}

async function firstFrame(base) {
  const times = [], loaded = [];
  for (let i = 0; i < 3; ++i) {
    const browser = await Browser.launch();
    try {
      const page = await browser.newPage({ width: 640, height: 960 });
      await page.navigate(`${base}index.html`);
      if (!(await page.waitFor('window.salon && window.salon.firstFrameMs !== null', 30000))) throw new Error('no first frame');
      times.push(await page.evaluate('window.salon.firstFrameMs'));
      loaded.push(await page.evaluate("performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd"));
    } finally {
      await browser.close();
    }
  }
  const ms = median(times);
  row('first drawn frame after navigation', `${(ms / 1000).toFixed(2)} s`, `${(median(loaded) / 1000).toFixed(2)} s (DOMContentLoaded)`,
      `goal <= 1.5 s: ${ms <= 1500 ? 'met' : 'NOT met'}; runs ${times.map((t) => Math.round(t)).join(', ')} ms`);
}

async function heapAndFrames(base) {
  const browser = await Browser.launch();
  try {
    let page = await browser.newPage({ width: 640, height: 960 });
    await runScript(page, base, path.join(root, 'tests', 'e2e', 'whole_game.script'), path.join(scratch, 'whole_game'));
    const peak = await page.evaluate('Module.HEAP8.length');
    page = await browser.newPage({ width: 640, height: 960 });
    await runScript(page, base, 'first frame', path.join(scratch, 'start'), null, parseScript('wait 0.1\n'));
    const start = await page.evaluate('Module.HEAP8.length');
    row('wasm heap after the whole game (its peak)', `${(peak / MB).toFixed(0)} MB`, `${(start / MB).toFixed(0)} MB at the first frame`,
        `goal <= 128 MB: ${peak <= 128 * MB ? 'met' : 'NOT met'}`);

    // Medians of three runs each: a single run moves by a fifth with what else the machine does.
    const spa = path.join(root, 'tests', 'e2e', 'reference', 'spa.script');
    const commands = parseScript(fs.readFileSync(spa, 'utf8'));
    const setup = scriptSetup(commands);
    let frames = 0;
    const webRun = async () => {
      page = await browser.newPage({ width: 320, height: 480 });
      // Only the script's steps are timed, not the page's load.
      await openGame(page, pageUrl(base, setup));
      const run = new ScriptRun(page, setup, path.join(scratch, 'spa-web'), null);
      for (const c of commands) await run.execute(c);
      frames = run.frames;
      // The page times its stepped frames itself, drawing finished.
      return (await page.evaluate('window.salon.steppedMs')) / run.frames;
    };
    // Native: the script's run less a run of the same start-up with one frame.
    const native = (script) => {
      const start = process.hrtime.bigint();
      execFileSync(path.join(nativeDir, 'salon'), ['--headless', '--script', script, '--shots', path.join(scratch, 'spa-native')],
                   { stdio: 'ignore', env: { ...process.env, EGL_PLATFORM: 'surfaceless', SDL_AUDIODRIVER: 'dummy' } });
      return Number(process.hrtime.bigint() - start) / 1e6;
    };
    const startOnly = path.join(scratch, 'start-only.script');
    fs.writeFileSync(startOnly, `frame ${setup.width}x${setup.height}\nwait 0.02\n`);
    const webTimes = [], nativeTimes = [];
    for (let i = 0; i < 3; ++i) {
      webTimes.push(await webRun());
      nativeTimes.push((native(spa) - native(startOnly)) / (frames - 1));
    }
    const web = median(webTimes), nativeFrame = median(nativeTimes);
    row('frame time, spa reference script (320x480)', `${web.toFixed(2)} ms`, `${nativeFrame.toFixed(2)} ms native headless`,
        `ratio ${(web / nativeFrame).toFixed(2)}, goal <= 1.5: ${web / nativeFrame <= 1.5 ? 'met' : 'NOT met'}; runs ${webTimes.map((t) => t.toFixed(2)).join(', ')} ms against ${nativeTimes.map((t) => t.toFixed(2)).join(', ')} ms`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const server = new Server(webDir, scratch);
  await server.start();
  try {
    await download(server.base);
    await firstFrame(server.base);
    await heapAndFrames(server.base);
  } finally {
    await server.stop();
  }
  const table = ['| Figure | Value | Baseline | Notes |', '|---|---:|---|---|',
                 ...rows.map((r) => `| ${r.figure} | ${r.value} | ${r.baseline} | ${r.goal || ''} |`)];
  fs.mkdirSync(path.dirname(outFile), { recursive: true });
  fs.writeFileSync(outFile, table.join('\n') + '\n');
  console.log(table.join('\n'));
}

main().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exit(1);
});
