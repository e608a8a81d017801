'use strict';
// Runs a headless script (the language of `salon --headless --script`, unchanged) against the
// web build in a Chromium page. Input goes in as the browser's own input events through the
// DevTools protocol (touches and keys on the page, at the place on screen where the frame
// point shows, through the letterbox); time moves as in the headless host, 1/60 s per frame,
// through the page's stepped clock (clock=steps); `shot` is a screenshot of the frame's part
// of the page; `expect-log` looks in the page's console.
const fs = require('fs');
const path = require('path');

const FRAME_SECONDS = 1 / 60;

/// Splits a line at blanks, keeping "quoted text" (with \" and \\ escapes) as one token; a #
/// outside quotes ends the line. Returns {tokens: [{text, quoted}], source} or throws.
function tokenize(line) {
  const tokens = [];
  let i = 0, end = line.length;
  while (i < line.length) {
    const c = line[i];
    if (c === '#') {
      end = i;
      break;
    }
    if (c === ' ' || c === '\t' || c === '\r') {
      ++i;
      continue;
    }
    let text = '';
    if (c === '"') {
      ++i;
      let closed = false;
      while (i < line.length) {
        if (line[i] === '\\' && (line[i + 1] === '"' || line[i + 1] === '\\')) {
          text += line[i + 1];
          i += 2;
        } else if (line[i] === '"') {
          closed = true;
          ++i;
          break;
        } else {
          text += line[i++];
        }
      }
      if (!closed) throw new Error('unterminated quoted text');
      tokens.push({ text, quoted: true });
      continue;
    }
    while (i < line.length && !' \t\r#'.includes(line[i])) text += line[i++];
    tokens.push({ text, quoted: false });
  }
  return { tokens, source: line.slice(0, end).trim() };
}

/// Parses a script: [{kind, line, source, numbers, text, width, height}], or throws "LINE: why".
function parseScript(source) {
  const counts = { wait: 1, tap: 2, down: 2, move: 2, up: 2, drag: 6, background: 0, foreground: 0 };
  const commands = [];
  source.split('\n').forEach((raw, index) => {
    const line = index + 1;
    let parsed;
    try {
      parsed = tokenize(raw);
    } catch (e) {
      throw new Error(`${line}: ${e.message}`);
    }
    const { tokens } = parsed;
    if (tokens.length === 0) return;
    const word = tokens[0].text;
    const rest = tokens.slice(1);
    const command = { kind: word, line, source: parsed.source, numbers: [], text: '' };
    if (word in counts) {
      command.numbers = rest.map((t) => Number(t.text));
      if (rest.length !== counts[word] || command.numbers.some((n) => !Number.isFinite(n))) {
        throw new Error(`${line}: ${word} takes ${counts[word]} numbers`);
      }
    } else if (word === 'frame') {
      const m = rest.length === 1 && rest[0].text.match(/^(\d+)x(\d+)$/);
      if (!m) throw new Error(`${line}: frame takes WxH`);
      command.width = Number(m[1]);
      command.height = Number(m[2]);
    } else if (word === 'lang' || word === 'shot' || word === 'key') {
      if (rest.length !== 1) throw new Error(`${line}: ${word} takes one value`);
      command.text = rest[0].text;
    } else if (word === 'expect-log' || word === 'expect-no-log') {
      if (rest.length !== 1 || !rest[0].quoted) throw new Error(`${line}: ${word} takes "text"`);
      command.text = rest[0].text;
    } else {
      throw new Error(`${line}: unknown command ${word}`);
    }
    commands.push(command);
  });
  return commands;
}

/// The frame's place in a viewport of cssW x cssH (the canvas fills it): scale and offset.
function letterbox(cssW, cssH, frameW, frameH) {
  const scale = Math.min(cssW / frameW, cssH / frameH);
  return { scale, x: (cssW - frameW * scale) / 2, y: (cssH - frameH * scale) / 2 };
}

/// The script's frame size and language (set before the first step), from its commands.
function scriptSetup(commands) {
  const setup = { width: 640, height: 960, lang: 'en' };
  for (const c of commands) {
    if (c.kind === 'frame') {
      setup.width = c.width;
      setup.height = c.height;
    } else if (c.kind === 'lang') {
      setup.lang = c.text;
    }
  }
  return setup;
}

class ScriptRun {
  /// `viewport`: {width, height, ratio, touch} of the page; null for the frame's own size at
  /// ratio 1. With `viewport.deviceFrame` the page chooses the frame (no frame= in the address).
  constructor(page, setup, shotsDir, viewport) {
    this.page = page;
    this.setup = setup;
    this.shotsDir = shotsDir;
    this.viewport = viewport || { width: setup.width, height: setup.height, ratio: 1 };
    this.frameIs(setup.width, setup.height);
    this.frames = 0;
  }
  frameIs(width, height) {
    this.setup.width = width;
    this.setup.height = height;
    this.box = letterbox(this.viewport.width, this.viewport.height, width, height);
  }

  point(x, y) {
    return { x: this.box.x + x * this.box.scale, y: this.box.y + y * this.box.scale, id: 0 };
  }
  async touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [this.point(x, y)];
    await this.page.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async runFrames(count) {
    if (count <= 0) return;
    this.frames += count;
    await this.page.evaluate(`salon.runFrames(${count})`);
  }
  async key(name) {
    const keys = { back: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 } };
    const k = keys[name];
    if (!k) throw new Error(`no key ${name}`);
    await this.page.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...k });
    await this.page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
  }
  /// The page hidden or shown, as when the player switches to another tab and back.
  async visibility(hidden) {
    const browser = this.page.connection;
    if (hidden && !this.otherTab) {
      this.otherTab = (await browser.send('Target.createTarget', { url: 'about:blank' })).targetId;
      await browser.send('Target.activateTarget', { targetId: this.otherTab });
    } else if (!hidden && this.otherTab) {
      await browser.send('Target.activateTarget', { targetId: this.page.targetId });
      await browser.send('Target.closeTarget', { targetId: this.otherTab });
      this.otherTab = null;
    }
    const state = hidden ? 'hidden' : 'visible';
    if (!(await this.page.waitFor(`document.visibilityState === '${state}'`, 5000))) {
      throw new Error(`the page did not become ${state}`);
    }
  }
  async shot(name) {
    if (this.frames === 0) throw new Error('nothing drawn yet: wait before the first shot');
    const { x, y, scale } = this.box;
    const clip = { x, y, width: this.setup.width * scale, height: this.setup.height * scale,
                   scale: 1 / (scale * this.viewport.ratio) };
    const result = await this.page.send('Page.captureScreenshot', { format: 'png', clip, captureBeyondViewport: false });
    fs.mkdirSync(this.shotsDir, { recursive: true });
    fs.writeFileSync(path.join(this.shotsDir, name), Buffer.from(result.data, 'base64'));
  }

  async execute(c) {
    const n = c.numbers;
    switch (c.kind) {
    case 'frame':
    case 'lang':
      return;
    case 'wait': return this.runFrames(Math.round(n[0] / FRAME_SECONDS));
    case 'tap':
      await this.touch('touchStart', n[0], n[1]);
      return this.touch('touchEnd', n[0], n[1]);
    case 'down': return this.touch('touchStart', n[0], n[1]);
    case 'move': return this.touch('touchMove', n[0], n[1]);
    case 'up': return this.touch('touchEnd', n[0], n[1]);
    case 'drag': {
      const [x1, y1, x2, y2, movesRaw, seconds] = n;
      const moves = Math.round(movesRaw);
      await this.touch('touchStart', x1, y1);
      let done = 0;
      for (let i = 1; i <= moves; ++i) {
        const due = Math.round((seconds * i) / moves / FRAME_SECONDS);
        await this.runFrames(due - done);
        done = due;
        const f = i / moves;
        await this.touch('touchMove', x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
      }
      return this.touch('touchEnd', x2, y2);
    }
    case 'key': return this.key(c.text);
    case 'background': return this.visibility(true);
    case 'foreground': return this.visibility(false);
    case 'shot': return this.shot(c.text);
    case 'expect-log':
    case 'expect-no-log': {
      const found = this.page.console.some((line) => line.includes(c.text)) || this.page.console.join('\n').includes(c.text);
      if (found === (c.kind === 'expect-log')) return;
      throw new Error(found ? `the log has "${c.text}"` : `the log has no "${c.text}"`);
    }
    default: throw new Error(`unknown command ${c.kind}`);
    }
  }
}

/// The page's address for a script: the build's index.html with the script's frame (none: the
/// page's choice for the device) and language, the game's log in the console.
function pageUrl(base, setup, extra = '') {
  const frame = setup.width ? `&frame=${setup.width}x${setup.height}` : '';
  return `${base}index.html?clock=steps${frame}&lang=${setup.lang}&verbose${extra}`;
}

/// Loads the page and waits until the game is running (main has returned).
async function openGame(page, url) {
  await page.navigate(url);
  if (!(await page.waitFor('window.salon && (window.salon.ready || window.salon.problem)', 30000))) {
    throw new Error(`the page did not start the game:\n${page.console.slice(-20).join('\n')}`);
  }
  const problem = await page.evaluate('window.salon.problem');
  if (problem) throw new Error(`the page shows a problem: ${problem}`);
}

/// Runs the script file in `page` (opened here). Throws "FILE:LINE: command: why" on failure.
async function runScript(page, base, scriptPath, shotsDir, viewport = null, commands = null) {
  commands = commands || parseScript(fs.readFileSync(scriptPath, 'utf8'));
  const setup = scriptSetup(commands);
  const run = new ScriptRun(page, setup, shotsDir, viewport);
  await page.send('Emulation.setDeviceMetricsOverride', {
    width: run.viewport.width, height: run.viewport.height, deviceScaleFactor: run.viewport.ratio, mobile: false });
  const deviceFrame = viewport && viewport.deviceFrame;
  await openGame(page, pageUrl(base, deviceFrame ? { ...setup, width: null } : setup));
  if (deviceFrame) {
    const frame = await page.evaluate('window.salon.frame');
    run.frameIs(frame[0], frame[1]);
  }
  for (const c of commands) {
    if (await page.evaluate('window.salon.ended')) throw new Error(`${scriptPath}:${c.line}: ${c.source}: the game has ended before this line`);
    try {
      await run.execute(c);
    } catch (e) {
      throw new Error(`${scriptPath}:${c.line}: ${c.source}: ${e.message}`);
    }
  }
  return { commands: commands.length, frames: run.frames };
}

module.exports = { parseScript, scriptSetup, letterbox, pageUrl, openGame, runScript, ScriptRun };
