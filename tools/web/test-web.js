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
  return compareWith(name, path.join(e2e, 'reference', 'frames', name), shots);
}

/// Compares the shots with the frames in `reference` by the native checker's rule.
function compareWith(name, reference, shots) {
  const checker = path.join(nativeDir, 'salon_framecompare');
  const failures = path.join(outDir, 'failures', name);
  let output;
  try {
    output = execFileSync(checker, ['check', reference, shots, failures], { encoding: 'utf8' });
  } catch (e) {
    throw new Error(`frames differ from the native build's:\n${e.stdout || e.message}`);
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

// A desktop's landscape window at twice the pixel density: the frame letterboxed in the middle,
// touches mapped through the bars, the canvas at device pixels.
test('letterbox.landscape_ratio2', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 900, height: 600, touch: false });
  const viewport = { width: 900, height: 600, ratio: 2 };
  await runScript(page, server.base, script('frontend_model_select.script'), path.join(outDir, 'shots', 'letterbox'), viewport);
  const size = await page.evaluate('[Module.canvas.width, Module.canvas.height]');
  if (size[0] !== 1800 || size[1] !== 1200) throw new Error(`the canvas is ${size.join('x')}, not 1800x1200`);
  if (await page.evaluate("document.getElementById('turn').classList.contains('shown')")) {
    throw new Error('a desktop is asked to turn its screen');
  }
  // Turned to portrait: the canvas follows.
  await page.send('Emulation.setDeviceMetricsOverride', { width: 600, height: 900, deviceScaleFactor: 2, mobile: false });
  await page.evaluate('salon.runFrames(2)');
  const turned = await page.evaluate('[Module.canvas.width, Module.canvas.height]');
  if (turned[0] !== 1200 || turned[1] !== 1800) throw new Error(`after turning the canvas is ${turned.join('x')}`);
  return 'taps through the bars, canvas 1800x1200 then 1200x1800';
});

/// The share of the screen the black bars take: the rows and columns at the screenshot's
/// edges that are black from end to end.
async function blackBars(page, png) {
  return page.evaluate(`(async function () {
    var bytes = Uint8Array.from(atob('${png}'), function (c) { return c.charCodeAt(0); });
    var picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    var canvas = new OffscreenCanvas(picture.width, picture.height);
    var context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    var w = picture.width, h = picture.height, data = context.getImageData(0, 0, w, h).data;
    function black(x, y) { var i = (y * w + x) * 4; return data[i] < 4 && data[i + 1] < 4 && data[i + 2] < 4; }
    function rowBlack(y) { for (var x = 0; x < w; ++x) if (!black(x, y)) return false; return true; }
    function columnBlack(x) { for (var y = 0; y < h; ++y) if (!black(x, y)) return false; return true; }
    var top = 0, bottom = 0, left = 0, right = 0;
    while (top < h && rowBlack(top)) ++top;
    while (bottom < h - top && rowBlack(h - 1 - bottom)) ++bottom;
    while (left < w && columnBlack(left)) ++left;
    while (right < w - left && columnBlack(w - 1 - right)) ++right;
    var inner = (w - left - right) * (h - top - bottom);
    return { width: w, height: h, share: 1 - inner / (w * h) };
  })()`);
}

/// Runs the coordinate-free front-end script natively at `frame` into a folder of its own.
function nativeShots(name, frame) {
  const shots = path.join(outDir, 'native', name);
  fs.rmSync(shots, { recursive: true, force: true });
  fs.mkdirSync(shots, { recursive: true });
  execFileSync(path.join(nativeDir, 'salon'), ['--headless', '--script', path.join(root, 'tests', 'web', 'device_frame.script'),
    '--frame', frame, '--shots', shots, '--resources', path.join(nativeDir, 'resources')], { stdio: 'ignore' });
  return shots;
}

// A phone (390 x 844 at three pixels a point) and a tablet (768 x 1024 at two) held upright:
// the page gives the game a frame of the device's own shape at its pixels, which fills the
// screen edge to edge, laid out as the native build lays out that frame.
for (const device of [{ name: 'phone', width: 390, height: 844, ratio: 3, frame: '1170x2532' },
                      { name: 'tablet', width: 768, height: 1024, ratio: 2, frame: '1536x2048' }]) {
  test(`screen.fills_${device.name}`, async ({ browser, server }) => {
    const page = await browser.newPage(device);
    const shots = path.join(outDir, 'shots', `fills_${device.name}`);
    fs.rmSync(shots, { recursive: true, force: true });
    await runScript(page, server.base, path.join(root, 'tests', 'web', 'device_frame.script'), shots, { ...device, deviceFrame: true });
    const frame = (await page.evaluate('salon.frame')).join('x');
    if (frame !== device.frame) throw new Error(`the page chose a ${frame} frame, not ${device.frame}`);
    // What the child sees at the exit question: the whole screen, then the bars in it.
    const bars = await blackBars(page, await screenshot(page, `fills_${device.name}.png`));
    if (bars.share > 0.02) throw new Error(`black bars take ${(bars.share * 100).toFixed(1)} % of the screen`);
    const compared = compareWith(`fills_${device.name}`, nativeShots(`fills_${device.name}`, device.frame), shots);
    return `${frame} frame, bars ${(bars.share * 100).toFixed(1)} % of the screen; against the native build: ${compared}`;
  });
}

// Sideways on a touch device: a picture asks to turn it; upright again, the game shows.
test('screen.landscape_picture', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 844, height: 390, ratio: 3 });
  await openGame(page, pageUrl(server.base, { lang: 'en' }));
  await page.evaluate('salon.runFrames(60)');
  const turn = "document.getElementById('turn').classList.contains('shown')";
  if (!(await page.evaluate(turn))) throw new Error('no picture asking to turn the device');
  await screenshot(page, 'landscape_turn.png');
  // Launched sideways, the frame still has the device's upright shape.
  const frame = await page.evaluate('salon.frame');
  if (frame[0] !== 1170 || frame[1] !== 2532) throw new Error(`the frame is ${frame.join('x')}`);
  await page.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: false });
  if (!(await page.waitFor(`!${turn}`, 5000))) throw new Error('the picture stays once the device is upright');
  await page.evaluate('salon.runFrames(2)');
  const bars = await blackBars(page, await screenshot(page, 'landscape_turned.png'));
  if (bars.share > 0.02) throw new Error(`upright, black bars take ${(bars.share * 100).toFixed(1)} %`);
  return `the picture sideways, the game filling the screen upright (bars ${(bars.share * 100).toFixed(1)} %)`;
});

// YES on the exit question: a goodbye with "play again", whose touch starts the game at its
// home screen in the same page, nothing fetched again.
test('goodbye.play_again', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 320, height: 480 });
  const shots = path.join(outDir, 'shots', 'goodbye');
  fs.rmSync(shots, { recursive: true, force: true });
  // YES at 0.25 of the exit question's panel.
  const leave = parseScript('frame 320x480\nwait 3.5\nkey back\nwait 0.8\ntap 85 290\nwait 0.5\n');
  await runScript(page, server.base, 'exit', shots, null, leave);
  if (!(await page.waitFor("salon.ended && document.getElementById('goodbye').classList.contains('shown')", 5000))) {
    throw new Error('no goodbye after YES');
  }
  await page.evaluate('window.notReloaded = true');
  // The first visit's own downloads (the rest of the content, for offline play) end first: only
  // what "play again" would fetch counts.
  if (!(await page.waitFor(`${loaderState}.offline`, 60000))) throw new Error('the first visit\'s downloads did not end');
  const fetched = await page.evaluate("performance.getEntriesByType('resource').length");
  await screenshot(page, 'goodbye.png');
  // "Play again" with a finger.
  const middle = await page.evaluate("(function(){var r=document.getElementById('again').getBoundingClientRect();return {x:r.x+r.width/2,y:r.y+r.height/2,id:0};})()");
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [middle] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  if (!(await page.waitFor('!salon.ended && salon.launches === 2', 5000))) throw new Error('"play again" did not start the game');
  const run = new ScriptRun(page, { width: 320, height: 480, lang: 'en' }, shots, null);
  for (const c of parseScript('wait 3.5\nshot home.png\nexpect-log "salon: playing again"\n')) await run.execute(c);
  if (!(await page.evaluate('window.notReloaded === true'))) throw new Error('the page was reloaded');
  // The game's own files (the browser fetches the favicon when it likes).
  const again = (await page.evaluate(`performance.getEntriesByType('resource').slice(${fetched}).map(function (e) { return e.name; })`))
    .filter((name) => /salon[^/]*$/.test(name));
  if (again.length) throw new Error(`fetched again: ${again.join(', ')}`);
  const reference = path.join(outDir, 'reference-home');
  fs.rmSync(reference, { recursive: true, force: true });
  fs.mkdirSync(reference, { recursive: true });
  fs.copyFileSync(path.join(e2e, 'reference', 'frames', 'frontend', 'home.png'), path.join(reference, 'home.png'));
  return `home again, nothing fetched, the page kept; ${compareWith('goodbye', reference, shots)}`;
});

// The page speaks the child's language, chosen as the game chooses it (lang=, else the
// browser's language): its title, <html lang> and its own words, from the generator's table.
test('page.languages', async ({ browser, server }) => {
  const table = JSON.parse(fs.readFileSync(path.join(nativeDir, 'resources', 'web', 'page-texts.json'), 'utf8'));
  const codes = Object.keys(table);
  if (codes.length !== 7) throw new Error(`the page has words in ${codes.length} languages, not 7`);
  const page = await browser.newPage({ width: 640, height: 960 });
  const seen = "[document.documentElement.lang, document.title, document.getElementById('retry').textContent, document.getElementById('again-text').textContent]";
  const expect = (code) => [code, table[code].title, table[code].retry, table[code].play_again];
  for (const code of codes) {
    await page.navigate(`${server.base}index.html?lang=${code}&frame=640x960`);
    await page.waitFor('window.salonLook', 10000);
    const got = await page.evaluate(seen);
    if (JSON.stringify(got) !== JSON.stringify(expect(code))) throw new Error(`lang=${code}: ${JSON.stringify(got)}`);
  }
  // No lang=: the browser's own ("pt-BR" is Portuguese); a language the game lacks is English.
  for (const [tag, code] of [['pt-BR', 'pt'], ['ja', 'ja'], ['ko-KR', 'en']]) {
    await page.send('Emulation.setUserAgentOverride', { userAgent: 'Mozilla/5.0 salon-test', acceptLanguage: tag });
    await page.navigate(`${server.base}index.html?frame=640x960`);
    await page.waitFor('window.salonLook', 10000);
    const got = await page.evaluate(seen);
    if (JSON.stringify(got) !== JSON.stringify(expect(code))) throw new Error(`browser in ${tag}: ${JSON.stringify(got)}`);
  }
  return `${codes.join(' ')}; the browser's pt-BR, ja and ko-KR give pt, ja and en`;
});

// The game's debug lines stay out of the console unless the page is opened with ?verbose;
// the canvas opens no context menu; every icon is the app's, drawn by the generator.
test('page.quiet_menus_icons', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 640, height: 960 });
  const reachPlay = parseScript('wait 2.9\ntap 319 638\nwait 0.8\n');
  await runScript(page, server.base, 'verbose', path.join(outDir, 'shots', 'quiet'), null, reachPlay);
  const verbose = page.console.length;
  page.console.length = 0;
  await openGame(page, pageUrl(server.base, scriptSetup([])).replace('&verbose', ''));
  await play(page, 'wait 2.9\ntap 319 638\nwait 0.8\n', path.join(outDir, 'shots', 'quiet'));
  const game = page.console.filter((l) => !l.startsWith('salon: '));
  if (game.length > 0 || page.console.length > 5) throw new Error(`without ?verbose the console has: ${page.console.slice(0, 5).join(' | ')}`);
  // A right click on the canvas: the page keeps the browser's menu away.
  await page.evaluate("window.menuRefused = null; window.addEventListener('contextmenu', function (e) { window.menuRefused = e.defaultPrevented; })");
  for (const type of ['mousePressed', 'mouseReleased']) {
    await page.send('Input.dispatchMouseEvent', { type, x: 320, y: 300, button: 'right', clickCount: 1 });
  }
  if (!(await page.waitFor('window.menuRefused === true', 3000))) throw new Error('the canvas opened the browser\'s menu');
  // favicon.ico, the manifest's icons (one of them maskable) and the page's: the generator's.
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
  if (!manifest.icons.some((i) => i.purpose === 'maskable')) throw new Error('no maskable icon in the manifest');
  const drawn = { 'favicon.ico': 'salon.ico', 'icon.svg': 'salon.svg', 'icon-192.png': 'salon_192.png',
                  'icon-512.png': 'salon_512.png', 'icon-maskable-512.png': 'salon_maskable_512.png' };
  for (const icon of [...manifest.icons.map((i) => i.src), 'favicon.ico', 'icon.svg']) {
    const served = await page.evaluate(`fetch('${icon}').then(function (r) { return r.ok ? r.arrayBuffer() : null; })
      .then(function (b) { return b ? Array.from(new Uint8Array(b)).join(',') : null; })`);
    const own = fs.readFileSync(path.join(nativeDir, 'resources', 'icon', drawn[icon] || 'none'), { flag: 'r' });
    if (served !== Array.from(own).join(',')) throw new Error(`${icon} is not the app's icon`);
  }
  return `${verbose} console lines with ?verbose, ${page.console.length} without; no context menu; ${Object.keys(drawn).length} icons the app's`;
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
async function playWholeGame(page, server, viewport = null) {
  await runScript(page, server.base, script('whole_game.script'), path.join(outDir, 'shots', 'whole_game'), viewport);
}

/// A fresh folder the browser downloads into.
async function allowDownloads(page, name) {
  const downloads = path.join(outDir, 'downloads', name);
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  await page.connection.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  return downloads;
}

/// Waits for the page's offer of a picture of that kind ('saved', 'not-kept', 'album'); returns
/// where it lies beside the frame: {offer, frame, text} (CSS pixels).
async function offerShown(page, kind) {
  const shown = `(function () { var o = document.getElementById('offer');
    return o.classList.contains('shown') && o.dataset.kind === '${kind}'; })()`;
  if (!(await page.waitFor(shown, 5000))) throw new Error(`no offer of the ${kind} picture`);
  return page.evaluate(`(function () {
    var r = document.getElementById('offer').getBoundingClientRect();
    return { offer: { x: r.x, y: r.y, width: r.width, height: r.height }, frame: salonLook.frameBox(),
             text: document.getElementById('offer').innerText };
  })()`);
}

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The part of the frame the share screen's model takes, her head to her feet (frame units
/// of the 640 x 960 design, measured on its reference frame), in CSS pixels of the page.
function modelOnShareScreen(frame) {
  const unit = Math.min(frame.width / 640, frame.height / 960);
  const middleX = frame.x + frame.width / 2, middleY = frame.y + frame.height / 2;
  return { x: middleX - 80 * unit, y: middleY - 390 * unit, width: 160 * unit, height: 540 * unit };
}

/// Presses the offer's button with a real click; returns the downloaded file's bytes.
async function pressOffer(page, downloads) {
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
  return { file, bytes: fs.readFileSync(path.join(downloads, file)) };
}

async function jpegSize(page, bytes) {
  return page.evaluate(`(async function () {
    var bytes = Uint8Array.from(atob('${bytes.toString('base64')}'), function (c) { return c.charCodeAt(0); });
    var picture = await createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }));
    return [picture.width, picture.height];
  })()`);
}

async function screenshot(page, name) {
  const picture = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.mkdirSync(path.join(outDir, 'shots'), { recursive: true });
  fs.writeFileSync(path.join(outDir, 'shots', name), Buffer.from(picture.data, 'base64'));
  return picture.data;
}

// On a desktop the offer of the saved picture lies beside the frame, where there is room.
test('share.saved_picture', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 1280, height: 800, touch: false });
  const downloads = await allowDownloads(page, 'saved');
  await playWholeGame(page, server, { width: 1280, height: 800, ratio: 1 });
  // The picture is in the persistent storage, where the album lists it ...
  const stored = await page.evaluate(`(function () {
    var dir = '/persistent/pictures/Pinwheel';
    try { return FS.readdir(dir).filter(function (n) { return /\\.jpg$/.test(n); }); } catch (e) { return []; }
  })()`).catch(() => null);
  // ... and offered, outside the frame: the player presses the button (a real click).
  const place = await offerShown(page, 'saved');
  await screenshot(page, 'share_offer_desktop.png');
  if (overlaps(place.offer, place.frame)) throw new Error(`the offer ${JSON.stringify(place.offer)} lies over the frame`);
  const { file, bytes } = await pressOffer(page, downloads);
  const size = await jpegSize(page, bytes);
  if (size[0] !== 640 || size[1] !== 960) throw new Error(`the saved picture decodes to ${size.join('x')}, not 640x960`);
  return `${file}: ${bytes.length} bytes, decodes to 640x960${stored ? `; stored: ${stored.length}` : ''}; offered beside the frame`;
});

/// Runs script lines on the page as it stands (no reload), on the default frame.
async function play(page, lines, shots) {
  const run = new ScriptRun(page, { width: 640, height: 960, lang: 'en' }, shots, null);
  run.frames = 1;
  for (const c of parseScript(lines)) {
    try {
      await run.execute(c);
    } catch (e) {
      throw new Error(`${c.source}: ${e.message}`);
    }
  }
}

// The album in the browser: a picture saved on the share screen shows in "more games", large
// with its download offered; held bin and YES delete it, and it stays deleted after a reload.
test('album.saved_shown_deleted', async ({ browser, server }) => {
  const page = await browser.newPage({ width: 640, height: 960 });
  const downloads = await allowDownloads(page, 'album');
  const shots = path.join(outDir, 'shots', 'album');
  fs.rmSync(shots, { recursive: true, force: true });
  await runScript(page, server.base, path.join(root, 'tests', 'web', 'save_picture.script'), shots);
  // OK on the saved dialog, then "more games": the grid, then the picture large.
  await play(page, 'tap 320 578\nwait 0.6\ntap 320 830\nwait 0.5\nexpect-log "Album: 1 pictures"\nshot grid.png\n' +
                   'tap 128 302\nwait 0.3\nshot large.png\n', shots);
  await offerShown(page, 'album');
  await screenshot(page, 'album_large_offer.png');
  const { bytes } = await pressOffer(page, downloads);
  const size = await jpegSize(page, bytes);
  if (size[0] !== 640 || size[1] !== 960) throw new Error(`the offered picture decodes to ${size.join('x')}`);
  // A parent holds the bin for two seconds and answers YES.
  await play(page, 'down 570 890\nwait 2.1\nup 570 890\nwait 0.5\n' +
                   'expect-log "KDDialog::show9 \\" Do you want to delete this picture? \\""\ntap 170 579\nwait 0.6\n' +
                   'expect-log "Album: deleted"\nshot deleted.png\n', shots);
  if (await page.evaluate("document.getElementById('offer').classList.contains('shown')")) {
    throw new Error('the offer stays with the picture deleted');
  }
  // Written through to IndexedDB; after a reload the album is empty.
  await page.waitFor('!Module.salonStorage.syncing && !Module.salonStorage.timer', 5000);
  page.console.length = 0;
  const reload = parseScript('wait 2.9\ntap 542 862\nwait 0.5\nexpect-log "Album: 0 pictures"\n');
  await runScript(page, server.base, 'after the reload', shots, null, reload);
  return `shown, offered (${bytes.length} bytes), deleted, and gone after the reload`;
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
// a picture is kept for the visit, the dialog says it is not kept, and the page offers it for
// download.
// With the frame filling the window there is no room beside it: the offer lies over the frame,
// clear of the model and of the share screen's buttons.
test('storage.refused', async ({ server }) => {
  const preferences = { profile: { default_content_setting_values: { cookies: 2 } } };
  const browser = await Browser.launch({ preferences });
  try {
    const page = await browser.newPage({ width: 640, height: 960 });
    const downloads = await allowDownloads(page, 'refused');
    await runScript(page, server.base, path.join(root, 'tests', 'web', 'save_picture.script'), path.join(outDir, 'shots', 'refused'));
    if (await page.evaluate('Module.salonStorage.ok')) throw new Error('the page thinks it has storage');
    if (!page.console.some((l) => l.includes('KDDialog::show9 "This browser keeps no pictures: download yours to keep it.'))) {
      throw new Error('the dialog does not say the picture is not kept');
    }
    const place = await offerShown(page, 'not-kept');
    await screenshot(page, 'share_offer_refused.png');
    const notKept = await page.evaluate('salonLook.texts.not_kept');
    if (!place.text.includes(notKept)) throw new Error(`the offer says "${place.text}"`);
    if (overlaps(place.offer, modelOnShareScreen(place.frame))) throw new Error(`the offer ${JSON.stringify(place.offer)} lies over the model`);
    const buttonsTop = place.frame.y + place.frame.height - 230 * Math.min(place.frame.width / 640, place.frame.height / 960);
    if (place.offer.y + place.offer.height > buttonsTop) throw new Error('the offer lies over the share screen\'s buttons');
    const { bytes } = await pressOffer(page, downloads);
    const size = await jpegSize(page, bytes);
    if (size[0] !== 640 || size[1] !== 960) throw new Error(`the offered picture decodes to ${size.join('x')}`);
    return `offered for download (${bytes.length} bytes), over the frame between the model and the buttons`;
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
