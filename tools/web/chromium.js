'use strict';
// Headless Chromium over the DevTools protocol: start the installed browser, open a page,
// send protocol commands and hear its events. Nothing is downloaded: the browser is
// Debian's (chromium), found on the PATH or named by $SALON_CHROMIUM.
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const WebSocket = require('ws');

function findChromium() {
  const candidates = [process.env.SALON_CHROMIUM, 'chromium', 'chromium-browser', 'google-chrome'].filter(Boolean);
  for (const name of candidates) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this one
    }
  }
  return null;
}

/// One protocol connection; `session` routes a command to an attached page.
class Connection {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.on('message', (data) => {
      const message = JSON.parse(data.toString());
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject, method } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    });
    socket.on('close', () => {
      for (const { reject, method } of this.pending.values()) reject(new Error(`${method}: the browser went away`));
      this.pending.clear();
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify(message));
    });
  }
  on(listener) {
    this.listeners.push(listener);
  }
}

/// A page target with its own session.
class Page {
  constructor(connection, sessionId, targetId) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    this.exceptions = [];
    connection.on((message) => {
      if (message.sessionId !== this.sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        for (const line of text.split('\n')) this.console.push(line);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const d = message.params.exceptionDetails;
        this.exceptions.push((d.exception && d.exception.description) || d.text);
      }
    });
  }
  send(method, params = {}) {
    return this.connection.send(method, params, this.sessionId);
  }
  /// Evaluates an expression in the page (awaiting a promise) and returns its value.
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) {
      throw new Error(`page: ${result.exceptionDetails.exception ? result.exceptionDetails.exception.description : result.exceptionDetails.text}`);
    }
    return result.result.value;
  }
  /// Polls an expression until it is true; false after `ms`.
  async waitFor(expression, ms) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      try {
        if (await this.evaluate(expression)) return true;
      } catch (e) {
        // the page may be between documents
      }
      await new Promise((r) => setTimeout(r, 25));
    }
    return false;
  }
  async navigate(url) {
    await this.send('Page.navigate', { url });
  }
}

/// The browser: a headless Chromium with a profile folder of its own (kept across
/// launches when `profile` is given, so storage and the service worker survive a restart).
class Browser {
  /// `preferences`: the profile's settings as the browser's own settings page would write
  /// them (e.g. sites kept from storing anything), for a fresh profile.
  static async launch({ profile = null, flags = [], preferences = null } = {}) {
    const executable = findChromium();
    if (!executable) throw new Error('no Chromium on the PATH (scripts/setup.sh installs chromium)');
    const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'salon-chromium-'));
    if (preferences) {
      fs.mkdirSync(path.join(userDataDir, 'Default'), { recursive: true });
      fs.writeFileSync(path.join(userDataDir, 'Default', 'Preferences'), JSON.stringify(preferences));
    }
    const args = [
      '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-port=0', `--user-data-dir=${userDataDir}`,
      '--no-first-run', '--no-default-browser-check', '--disable-gpu-sandbox',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--mute-audio', '--hide-scrollbars', '--disable-renderer-backgrounding',
      '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
      ...flags, 'about:blank',
    ];
    // Chromium's sandbox refuses to start as root.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    const endpoint = await new Promise((resolve, reject) => {
      let seen = '';
      const timer = setTimeout(() => reject(new Error(`Chromium did not start:\n${seen.slice(-2000)}`)), 30000);
      child.stderr.on('data', (chunk) => {
        seen += chunk.toString();
        const match = seen.match(/DevTools listening on (ws:\/\/\S+)/);
        if (match) {
          clearTimeout(timer);
          resolve(match[1]);
        }
      });
      child.on('exit', (code) => reject(new Error(`Chromium exited (${code}):\n${seen.slice(-2000)}`)));
    });
    child.stderr.resume();
    const socket = new WebSocket(endpoint, { perMessageDeflate: false, maxPayload: 256 * 1024 * 1024 });
    await new Promise((resolve, reject) => {
      socket.once('open', resolve);
      socket.once('error', reject);
    });
    const browser = new Browser(child, new Connection(socket), profile ? null : userDataDir);
    return browser;
  }

  constructor(child, connection, temporaryProfile) {
    this.child = child;
    this.connection = connection;
    this.temporaryProfile = temporaryProfile;
  }

  /// A new page of the given viewport (CSS pixels) and device pixel ratio, touch-capable
  /// (a phone or tablet) unless `touch` is false (a desktop).
  async newPage({ width, height, ratio = 1, touch = true }) {
    const { targetId } = await this.connection.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.connection.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this.connection, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: false });
    if (touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  async close() {
    try {
      await this.connection.send('Browser.close');
    } catch (e) {
      // already gone
    }
    await new Promise((resolve) => {
      if (this.child.exitCode !== null) return resolve();
      const timer = setTimeout(() => {
        this.child.kill('SIGKILL');
        resolve();
      }, 5000);
      this.child.on('exit', () => {
        clearTimeout(timer);
        resolve();
      });
    });
    if (this.temporaryProfile) fs.rmSync(this.temporaryProfile, { recursive: true, force: true });
  }
}

module.exports = { Browser, findChromium };
