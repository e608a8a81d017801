'use strict';
// The web build's tests in headless Chromium:
//   node tools/web/test-web.js --web build-web/web --native build --out build-web/test-results
// Serves the page on 127.0.0.1 (tools/web/serve.py), runs every case below in a fresh
// browser profile unless a case keeps one across a restart, and prints one line per case
// and a last line "web tests: N passed, N failed". Shots, failures and downloads go to --out.
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Browser } = require('./chromium');
const { parseScript, runScript, openGame, scriptSetup, pageUrl, ScriptRun } = require('./script');
const { option, sleep, servedFiles, Server } = require('./server');

const root = path.resolve(__dirname, '..', '..');
const webDir = path.resolve(option('web', path.join(root, 'build-web', 'web')));
const nativeDir = path.resolve(option('native', path.join(root, 'build')));
const outDir = path.resolve(option('out', path.join(root, 'build-web', 'test-results')));
const only = option('only', '');
const figuresDir = option('figures', '');
const e2e = path.join(root, 'tests', 'e2e');

/// Compares a folder of shots with the desktop reference frames (the native checker's rule).
function compareWithReference(name, shots) {
  const checker = path.join(nativeDir, 'salon_framecompare');
  const failures = path.join(outDir, 'failures', name);
  let output;
  try {
    output = execFileSync(checker, ['check', path.join(e2e, 'reference', 'frames', name), shots, failures], { encoding: 'utf8' });
  } catch (e) {
    throw new Error(`frames differ from the desktop reference:\n${e.stdout || e.message}`);
  }
  const largest = Math.max(...[...output.matchAll(/\(largest (\d+)\)/g)].map((m) => Number(m[1])));
  const summary = (output.match(/reference frames: \d+ compared, \d+ failed/) || [''])[0];
  return `${summary}, largest channel difference ${largest}`;
}

function script(name) {
  return path.join(e2e, name);
}

// --- the cases: each gets a fresh browser (and so fresh storage) unless it says otherwise ---
const cases = [];
function test(name, body) {
  cases.push({ name, body });
}

for (const name of ['frontend', 'spa']) {
  test(`reference.${name}`, async ({ browser, server }) => {
    const page = await browser.newPage({ width: 640, height: 960 });
    const shots = path.join(outDir, 'shots', `reference.${name}`);
    fs.rmSync(shots, { recursive: true, force: true });
    await runScript(page, server.base, script(`reference/${name}.script`), shots);
    return compareWithReference(name, shots);
  });
}

// Scripts of the native end-to-end suite, unchanged, through touch and key events.
for (const name of ['frontend_startup', 'frontend_model_select', 'frontend_home_exit', 'frontend_background', 'frontend_music']) {
  test(`e2e.${name}`, async ({ browser, server }) => {
    const page = await browser.newPage({ width: 640, height: 960 });
    const result = await runScript(page, server.base, script(`${name}.script`), path.join(outDir, 'shots', name));
    return `${result.commands} commands, ${result.frames} frames`;
  });
}

/// A page of the game on the default frame, played to the home screen (settled, taking taps).
async function openAtHome(browser, server) {
  const page = await browser.newPage({ width: 640, height: 960 });
  await openGame(page, pageUrl(server.base, scriptSetup([])));
  await page.evaluate('salon.runFrames(174)');
  return page;
}

/// Records the page's requests (their addresses, in order) from now on.
async function recordRequests(page) {
  const urls = [];
  page.connection.on((message) => {
    if (message.sessionId === page.sessionId && message.method === 'Network.requestWillBeSent') urls.push(message.params.request.url);
  });
  await page.send('Network.enable');
  return urls;
}
const largeFile = /salon\.(js|wasm)|\.data(\?|$)/;
const loaderState = 'salonLoader.state()';

// The fallback font for Chinese and Japanese is a package of its own: in by the home screen
// (its exit question has words) in those languages; in English neither fetched before the
// first frame nor mounted (it is only kept for offline play).
test('lang.cjk_font_package', async ({ browser, server }) => {
  const font = "FS.analyzePath('/resources/fonts/DroidSansFallbackFull.ttf').exists";
  const page = await browser.newPage({ width: 640, height: 960 });
  await openGame(page, pageUrl(server.base, { width: 640, height: 960, lang: 'ja' }));
  await page.evaluate('salon.runFrames(174)');
  if (!(await page.evaluate(font))) throw new Error('lang=ja: no fallback font on the home screen');
  if (!page.console.some((l) => l.includes('GameController: entering the home scene'))) throw new Error('lang=ja: no home screen');
  const english = await browser.newPage({ width: 640, height: 960 });
  const requests = await recordRequests(english);
  await openGame(english, pageUrl(server.base, { width: 640, height: 960, lang: 'en' }));
  await english.evaluate('salon.runFrames(1)');
  const first = requests.slice();
  if (first.some((u) => /salon-cjk\./.test(u))) throw new Error('lang=en fetched the fallback font before its first frame');
  await english.evaluate('salon.runFrames(174)');
  if (await english.evaluate(font)) throw new Error('lang=en mounted the fallback font');
  return 'ja has it by the home screen; en neither fetches it first nor mounts it';
});

// A landscape window at twice the pixel density: the frame letterboxed in the middle,
// touches mapped through the bars, the canvas at device pixels.
test('letterbox.landscape_ratio2', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 900, height: 600 });
  const viewport = { width: 900, height: 600, ratio: 2 };
  await runScript(page, server.base, script('frontend_model_select.script'), path.join(outDir, 'shots', 'letterbox'), viewport);
  const size = await page.evaluate('[Module.canvas.width, Module.canvas.height]');
  if (size[0] !== 1800 || size[1] !== 1200) throw new Error(`the canvas is ${size.join('x')}, not 1800x1200`);
  // Turned to portrait: the canvas follows.
  await page.send('Emulation.setDeviceMetricsOverride', { width: 600, height: 900, deviceScaleFactor: 2, mobile: false });
  await page.evaluate('salon.runFrames(2)');
  const turned = await page.evaluate('[Module.canvas.width, Module.canvas.height]');
  if (turned[0] !== 1200 || turned[1] !== 1800) throw new Error(`after turning the canvas is ${turned.join('x')}`);
  return 'taps through the bars, canvas 1800x1200 then 1200x1800';
});

// Two fingers at once: one rests on the floor, the other presses Play.
test('touch.two_fingers', async ({ browser, server }) => {
  const page = await openAtHome(browser, server);
  const rest = { x: 320, y: 900, id: 1 };
  const play = { x: 319, y: 638, id: 2 };
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [rest] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [rest, play] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [rest] });
  await page.evaluate('salon.runFrames(60)');
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.evaluate('salon.runFrames(30)');
  if (!page.console.some((l) => l.includes("AdsLoadingLayer: requesting ad 2723"))) throw new Error('the second finger did not press Play');
  return 'the second finger pressed Play while the first rested';
});

// Sound waits for the player: no audio context before the first touch, the music playing
// (decoded by the browser, looped) after it.
test('sound.starts_at_first_touch', async ({ browser, server }) => {
  const page = await openAtHome(browser, server);
  const before = await page.evaluate('Module.salonAudio.state()');
  if (before !== 'none') throw new Error(`sound started before any touch (${before})`);
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 320, y: 40, id: 0 }] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const playing = 'Module.salonAudio.state() === "running" && !!Module.salonAudio.musicVoice && ' +
                  '!!Module.salonAudio.musicVoice.source && Module.salonAudio.musicVoice.source.loop';
  if (!(await page.waitFor(playing, 10000))) {
    throw new Error(`no music after the first touch (${await page.evaluate('Module.salonAudio.state()')})`);
  }
  return 'the context starts at the first touch and the music loops';
});

// The browser's own back button is the back key: home asks whether to leave.
test('back.browser_button', async ({ browser, server }) => {
  const page = await openAtHome(browser, server);
  const history = await page.send('Page.getNavigationHistory');
  const previous = history.entries[history.currentIndex - 1];
  if (!previous) throw new Error('the page keeps no history entry of its own');
  await page.send('Page.navigateToHistoryEntry', { entryId: previous.id });
  await page.waitFor('history.state && history.state.salon', 5000);
  await page.evaluate('salon.runFrames(48)');
  if (!page.console.some((l) => l.includes('KDDialog::show9'))) throw new Error('back showed no question');
  return 'back showed the exit question';
});

/// Plays the whole game; returns the page with the saved-picture offer showing.
async function playWholeGame(page, server) {
  await runScript(page, server.base, script('whole_game.script'), path.join(outDir, 'shots', 'whole_game'));
}

test('share.saved_picture', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 640, height: 960 });
  const downloads = path.join(outDir, 'downloads');
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  await page.connection.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await playWholeGame(page, server);
  // The picture is in the persistent storage, where an album can list it ...
  const stored = await page.evaluate(`(function () {
    var dir = '/persistent/pictures/Pinwheel';
    try { return FS.readdir(dir).filter(function (n) { return /\\.jpg$/.test(n); }); } catch (e) { return []; }
  })()`).catch(() => null);
  // ... and offered: the player presses the button (a real click where it shows).
  if (!(await page.waitFor("document.getElementById('offer').classList.contains('shown')", 5000))) {
    throw new Error('no offer of the saved picture');
  }
  // What the player sees: the offer above the share screen's own buttons.
  const offerShot = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(outDir, 'shots', 'share_offer.png'), Buffer.from(offerShot.data, 'base64'));
  const box = await page.evaluate("(function(){var r=document.getElementById('offer-button').getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()");
  for (const type of ['mousePressed', 'mouseReleased']) {
    await page.send('Input.dispatchMouseEvent', { type, x: box[0], y: box[1], button: 'left', clickCount: 1 });
  }
  let file = null;
  for (let i = 0; i < 100 && !file; ++i) {
    await sleep(50);
    file = fs.readdirSync(downloads).find((n) => n.endsWith('.jpg'));
  }
  if (!file) throw new Error('pressing the offer downloaded nothing');
  const bytes = fs.readFileSync(path.join(downloads, file));
  const size = await page.evaluate(`(async function () {
    var bytes = Uint8Array.from(atob('${bytes.toString('base64')}'), function (c) { return c.charCodeAt(0); });
    var picture = await createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }));
    return [picture.width, picture.height];
  })()`);
  if (size[0] !== 640 || size[1] !== 960) throw new Error(`the saved picture decodes to ${size.join('x')}, not 640x960`);
  return `${file}: ${bytes.length} bytes, decodes to 640x960${stored ? `; stored: ${stored.length}` : ''}`;
});

// Settings last across visits: the music switched off stays off after a reload.
test('storage.music_switch_kept', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 640, height: 960 });
  const first = parseScript('wait 2.9\ntap 97 862\nwait 0.2\nexpect-log "music_state = off"\n');
  await runScript(page, server.base, 'visit 1', path.join(outDir, 'shots', 'music'), null, first);
  // Written through to IndexedDB in the background; reload once it is there.
  await page.waitFor('!Module.salonStorage.syncing && !Module.salonStorage.timer', 5000);
  page.console.length = 0;
  const second = parseScript('wait 2.9\ntap 97 862\nwait 0.2\nexpect-log "music_state = on"\n');
  await runScript(page, server.base, 'visit 2', path.join(outDir, 'shots', 'music'), null, second);
  return 'off before the reload, still off after it';
});

// Storage refused (the player's browser keeps sites from storing anything): the game plays,
// and saving a picture ends in the failure dialog.
test('storage.refused', async ({ server }) => {
  const preferences = { profile: { default_content_setting_values: { cookies: 2 } } };
  const browser = await Browser.launch({ preferences });
  try {
    const page = await browser.newPage({ width: 640, height: 960 });
    await runScript(page, server.base, path.join(root, 'tests', 'web', 'save_picture.script'), path.join(outDir, 'shots', 'refused'));
    if (await page.evaluate('Module.salonStorage.ok')) throw new Error('the page thinks it has storage');
    if (!page.console.some((l) => l.includes('KDDialog::show9 "Your image was unable to be saved.'))) {
      throw new Error('no failure dialog with the storage refused');
    }
    return 'the failure dialog';
  } finally {
    await browser.close();
  }
});

/// Opens the game in a fresh profile and waits until its offline copy is complete.
async function visitOnce(page, server, lang = 'en') {
  await openGame(page, pageUrl(server.base, { width: 640, height: 960, lang }));
  await page.evaluate('salon.runFrames(1)');
  const ready = `${loaderState}.offline && !!navigator.serviceWorker.controller`;
  if (!(await page.waitFor(ready, 60000))) throw new Error(`no complete offline copy: ${JSON.stringify(await page.evaluate(loaderState))}`);
}

// Offline in every language: after one visit (in English), the game starts with the server
// stopped in English, Chinese and Japanese, with their own content and font, and plays on to
// the spa.
test('offline.every_language_without_server', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 640, height: 960 });
  await visitOnce(page, server);
  await server.stop();
  const seen = [];
  try {
    for (const lang of ['en', 'zh', 'ja']) {
      page.console.length = 0;
      const play = parseScript(`lang ${lang}\nwait 2.9\ntap 319 638\nwait 0.8\nexpect-log "AdsLoadingLayer: requesting ad 2723"\n` +
                               'tap 353 722\nwait 0.8\nexpect-log "GameController: entering the spa scene"\nshot spa.png\n' +
                               // The question's words, drawn with the language's font.
                               'key back\nwait 0.4\nexpect-log "KDDialog::show9"\nshot question.png\n');
      await runScript(page, server.base, `offline ${lang}`, path.join(outDir, 'shots', `offline_${lang}`), null, play);
      const state = await page.evaluate(loaderState);
      if (lang !== 'en' && !state.mounted.includes(`lang-${lang}`)) throw new Error(`${lang}: its content is not in (${state.mounted})`);
      if (lang !== 'en' && !state.mounted.includes('cjk')) throw new Error(`${lang}: no fallback font`);
      seen.push(`${lang} (${state.mounted.join(' ')})`);
    }
  } finally {
    await server.start(server.port);
  }
  return `played to the spa with the server stopped: ${seen.join(', ')}`;
});

// A first visit fetches each file once (the server answers each address once in full), the
// offline copy included; a revisit fetches nothing of the module or the content.
test('download.each_file_once', async ({ browser, server }) => {
  server.clearLog();
  const page = await browser.newPage({ width: 640, height: 960 });
  await visitOnce(page, server);
  const full = server.requests().filter((r) => r.status === 200);
  const counts = {};
  for (const r of full) counts[r.path] = (counts[r.path] || 0) + 1;
  const twice = Object.keys(counts).filter((p) => counts[p] > 1);
  if (twice.length) throw new Error(`fetched more than once: ${twice.map((p) => `${p} x${counts[p]}`).join(', ')}`);
  const files = servedFiles(webDir);
  const missing = files.filter((n) => !counts[`/${n}`]);
  if (missing.length) throw new Error(`never fetched: ${missing.join(', ')}`);
  const bytes = full.reduce((sum, r) => sum + r.bytes, 0);
  server.clearLog();
  await openGame(page, pageUrl(server.base, { width: 640, height: 960, lang: 'en' }));
  await page.evaluate('salon.runFrames(1)');
  const again = server.requests().filter((r) => largeFile.test(r.path));
  if (again.length) throw new Error(`the revisit fetched ${again.map((r) => `${r.path} ${r.status}`).join(', ')}`);
  return `${Object.keys(counts).length} files once each, ${(bytes / 1048576).toFixed(2)} MB; the revisit fetched none`;
});

// A screen whose content has not arrived waits for it with the bar: the rest held back at the
// network, the child taps a model, the spa waits (the game stands still), then starts once
// the rest is in.
test('content.later_screen_waits', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 640, height: 960 });
  const paused = [];
  page.connection.on((message) => {
    if (message.sessionId === page.sessionId && message.method === 'Fetch.requestPaused') paused.push(message.params.requestId);
  });
  await page.send('Fetch.enable', { patterns: [{ urlPattern: '*salon-rest.*' }] });
  const shots = path.join(outDir, 'shots', 'later_screen');
  fs.mkdirSync(shots, { recursive: true });
  const toModels = parseScript('wait 2.9\ntap 319 638\nwait 0.8\nexpect-log "AdsLoadingLayer: requesting ad 2723"\ntap 353 722\n');
  await runScript(page, server.base, 'to the spa', shots, null, toModels);
  // The frames asked for now run only once the spa may start.
  await page.evaluate('window.spaFrames = salon.runFrames(48); true');
  if (!(await page.waitFor(`${loaderState}.waiting === 'spa'`, 10000))) throw new Error(`the spa did not wait: ${JSON.stringify(await page.evaluate(loaderState))}`);
  const frames = await page.evaluate('salon.frames');
  if (!(await page.evaluate("document.getElementById('loading').classList.contains('shown')"))) throw new Error('no bar while the spa waits');
  const picture = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(shots, 'waiting.png'), Buffer.from(picture.data, 'base64'));
  if (page.console.some((l) => l.includes('GameController: entering the spa scene'))) throw new Error('the spa started without its content');
  const before = (await page.evaluate(loaderState)).bar;
  if (before !== 0) throw new Error(`the bar shows ${before} % of a package not yet sent`);
  if (!paused.length) throw new Error('the rest was never asked for');
  await page.send('Fetch.continueRequest', { requestId: paused[0] });
  if (!(await page.waitFor(`${loaderState}.waiting === null && salon.waiters.length === 0`, 30000))) {
    throw new Error(`the spa did not start once the rest was in: ${JSON.stringify(await page.evaluate(loaderState))}`);
  }
  if (!page.console.some((l) => l.includes('GameController: entering the spa scene'))) throw new Error('no spa scene');
  if (await page.evaluate("document.getElementById('loading').classList.contains('shown')")) throw new Error('the bar stayed');
  const after = (await page.evaluate(loaderState)).bar;
  if (after !== 100) throw new Error(`the bar ended at ${after} %, not 100 %`);
  const spa = parseScript('wait 0.5\nshot spa.png\n');
  const run = new ScriptRun(page, scriptSetup([]), shots, null);
  for (const c of spa) await run.execute(c);
  return `the spa waited at frame ${frames} with the bar at 0 %, then started with it at 100 %`;
});

// A data file that does not arrive: a friendly picture and a retry that works.
test('network.missing_data_retry', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 640, height: 960 });
  await page.send('Network.enable');
  await page.send('Network.setBlockedURLs', { urls: ['*salon-start.*'] });
  await page.navigate(pageUrl(server.base, scriptSetup([])));
  if (!(await page.waitFor("window.salon && window.salon.problem === 'network'", 30000))) {
    throw new Error(`no problem card; page: ${page.console.slice(-5).join(' | ')}`);
  }
  const shots = path.join(outDir, 'shots', 'network');
  fs.mkdirSync(shots, { recursive: true });
  const picture = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(shots, 'problem.png'), Buffer.from(picture.data, 'base64'));
  await page.send('Network.setBlockedURLs', { urls: [] });
  const box = await page.evaluate("(function(){var r=document.getElementById('retry').getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()");
  for (const type of ['mousePressed', 'mouseReleased']) {
    await page.send('Input.dispatchMouseEvent', { type, x: box[0], y: box[1], button: 'left', clickCount: 1 });
  }
  if (!(await page.waitFor('window.salon && window.salon.ready', 30000))) throw new Error('the retry did not start the game');
  return 'problem card, then the game after the retry';
});

// No WebGL: a clear message instead of a blank page, and nothing large fetched for nothing.
test('webgl.missing', async ({ server }) => {
  const browser = await Browser.launch({ flags: ['--disable-webgl', '--disable-3d-apis'] });
  try {
    const page = await browser.newPage({ width: 640, height: 960 });
    const requests = await recordRequests(page);
    await page.navigate(`${server.base}index.html`);
    if (!(await page.waitFor("window.salon && window.salon.problem === 'webgl'", 20000))) throw new Error('no WebGL message');
    await sleep(1000);
    const large = requests.filter((u) => largeFile.test(u));
    if (large.length) throw new Error(`fetched with no WebGL: ${large.join(', ')}`);
    const text = await page.evaluate("document.getElementById('problem-text').textContent");
    const shots = path.join(outDir, 'shots', 'webgl');
    fs.mkdirSync(shots, { recursive: true });
    const picture = await page.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(shots, 'no_webgl.png'), Buffer.from(picture.data, 'base64'));
    return `${text} (nothing large fetched)`;
  } finally {
    await browser.close();
  }
});

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  for (const file of ['index.html', 'loader.js', 'salon.js', 'salon.wasm', 'sw.js']) {
    if (!fs.existsSync(path.join(webDir, file))) throw new Error(`no ${file} in ${webDir}: run scripts/build-web.sh`);
  }
  const server = new Server(webDir, outDir);
  await server.start();
  let passed = 0, failed = 0;
  const figures = [];
  for (const c of cases) {
    if (only && !c.name.includes(only)) continue;
    const start = Date.now();
    let browser = null;
    try {
      browser = await Browser.launch();
      const note = await c.body({ browser, server });
      ++passed;
      console.log(`web: ${c.name}: ok (${((Date.now() - start) / 1000).toFixed(1)} s) ${note || ''}`);
      if (c.name.startsWith('reference.')) figures.push(`web ${c.name}: ${note}`);
    } catch (e) {
      ++failed;
      console.log(`web: ${c.name}: FAIL (${((Date.now() - start) / 1000).toFixed(1)} s) ${e.message}`);
    } finally {
      if (browser) await browser.close();
    }
  }
  await server.stop();
  if (figuresDir && figures.length) {
    fs.mkdirSync(figuresDir, { recursive: true });
    fs.writeFileSync(path.join(figuresDir, 'web.reference.txt'), figures.join('\n') + '\n');
  }
  console.log(`web tests: ${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then((status) => process.exit(status), (e) => {
  console.log(`web: could not run: ${e.message}`);
  console.log('web tests: 0 passed, 1 failed');
  process.exit(1);
});
