'use strict';
// The web build's figures, each beside a baseline measured in the same run:
//   node tools/web/bench.js --web build-web/web --native build [--out build-web/bench.txt]
// - first visit: the bytes the server sent in a fresh profile's first visit, until the offline
//   copy is complete, against the sum of the files' sizes as served (each file once,
//   gzip-compressed); goal ratio <= 1.05.
// - before the first frame: the bytes of the responses the page had (resource timing) when it
//   drew its first frame, against the whole first visit; goal <= 3 MB (English and Japanese).
// - first frame: navigation to the first drawn frame in headless Chromium (real clock, a
//   fresh profile each time, median of three), against the page's own DOMContentLoaded;
//   goal <= 1.5 s. The same with the network throttled to 10 Mbit/s (40 ms latency, DevTools'
//   network emulation) against the unthrottled one, goal <= 4 s; and a revisit's, served by
//   the offline copy, against the first visit's.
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
const { option, servedFiles, Server } = require('./server');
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

/// The offline copy complete (or, for a build without the loader, its service worker ready).
const offlineReady = "(window.salonLoader ? salonLoader.state().offline : true) && !!navigator.serviceWorker.controller";
/// The bytes the page had received by its first frame: the page and every response finished by then.
const bytesBeforeFirstFrame = `(function () {
  var first = window.salon.firstFrameMs, sum = performance.getEntriesByType('navigation')[0].transferSize;
  performance.getEntriesByType('resource').forEach(function (e) { if (e.responseEnd <= first) sum += e.transferSize; });
  return sum;
})()`;

/// One visit in a fresh profile: the first frame's time and bytes; with `offline`, the visit
/// goes on until the offline copy is complete, then the page is opened again from it.
async function visit(base, { lang = 'en', throttle = false, offline = false } = {}) {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage({ width: 640, height: 960 });
    if (throttle) {
      await page.send('Network.enable');
      await page.send('Network.emulateNetworkConditions', {
        offline: false, latency: 40, downloadThroughput: (10e6 / 8), uploadThroughput: (5e6 / 8) });
    }
    await page.navigate(`${base}index.html?lang=${lang}`);
    if (!(await page.waitFor('window.salon && window.salon.firstFrameMs !== null', 60000))) throw new Error('no first frame');
    const result = {
      ms: await page.evaluate('window.salon.firstFrameMs'),
      loaded: await page.evaluate("performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd"),
      bytes: await page.evaluate(bytesBeforeFirstFrame),
    };
    if (offline) {
      if (!(await page.waitFor(offlineReady, 120000))) throw new Error('the offline copy did not complete');
      await page.navigate(`${base}index.html?lang=${lang}`);
      await page.waitFor('window.salon && window.salon.firstFrameMs === null', 5000);
      if (!(await page.waitFor('window.salon && window.salon.firstFrameMs !== null', 60000))) throw new Error('no first frame on the revisit');
      result.revisitMs = await page.evaluate('window.salon.firstFrameMs');
    }
    return result;
  } finally {
    await browser.close();
  }
}

async function download(server) {
  // A build without the loader (an older one, measured for comparison) serves what is in its folder.
  const served = fs.existsSync(path.join(webDir, 'loader.js')) ? servedFiles(webDir)
    : fs.readdirSync(webDir).filter((n) => fs.statSync(path.join(webDir, n)).isFile());
  let sizes = 0, plain = 0;
  for (const file of served) {
    sizes += await fetchSize(server.base + file);
    plain += fs.statSync(path.join(webDir, file)).size;
  }
  server.clearLog();
  const english = await visit(server.base, { offline: true });
  const fetched = server.requests().reduce((sum, r) => sum + r.bytes, 0);
  const ratio = fetched / sizes;
  row('first visit, bytes fetched until the offline copy is complete', `${(fetched / MB).toFixed(2)} MB`,
      `${(sizes / MB).toFixed(2)} MB, the files' sizes as served (${(plain / MB).toFixed(2)} MB uncompressed)`,
      `ratio ${ratio.toFixed(3)}, goal <= 1.05: ${ratio <= 1.05 ? 'met' : 'NOT met'}`);
  const japanese = await visit(server.base, { lang: 'ja' });
  const worst = Math.max(english.bytes, japanese.bytes);
  row('bytes before the first drawn frame', `${(english.bytes / MB).toFixed(2)} MB (en), ${(japanese.bytes / MB).toFixed(2)} MB (ja)`,
      `${(fetched / MB).toFixed(2)} MB, the whole first visit`, `goal <= 3 MB: ${worst <= 3 * MB ? 'met' : 'NOT met'}`);
  return english;
}

async function firstFrame(base, firstVisit) {
  const runs = [], throttled = [];
  for (let i = 0; i < 3; ++i) runs.push(await visit(base));
  for (let i = 0; i < 3; ++i) throttled.push(await visit(base, { throttle: true }));
  const ms = median(runs.map((r) => r.ms));
  row('first drawn frame after navigation', `${(ms / 1000).toFixed(2)} s`, `${(median(runs.map((r) => r.loaded)) / 1000).toFixed(2)} s (DOMContentLoaded)`,
      `goal <= 1.5 s: ${ms <= 1500 ? 'met' : 'NOT met'}; runs ${runs.map((r) => Math.round(r.ms)).join(', ')} ms`);
  const slow = median(throttled.map((r) => r.ms));
  row('first drawn frame at 10 Mbit/s (40 ms latency)', `${(slow / 1000).toFixed(2)} s`, `${(ms / 1000).toFixed(2)} s unthrottled`,
      `goal <= 4 s: ${slow <= 4000 ? 'met' : 'NOT met'}; runs ${throttled.map((r) => Math.round(r.ms)).join(', ')} ms`);
  row('first drawn frame of a revisit (the offline copy)', `${(firstVisit.revisitMs / 1000).toFixed(2)} s`,
      `${(firstVisit.ms / 1000).toFixed(2)} s, the first visit`, '');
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
    const firstVisit = await download(server);
    await firstFrame(server.base, firstVisit);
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
