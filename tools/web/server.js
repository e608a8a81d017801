'use strict';
// What the web test and bench programs share: their command-line options and the static
// server (serve.py) on a free port of 127.0.0.1, which can be stopped and started again on
// the same port (a test cutting the network).
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');

/// The value after --NAME on the command line, or `fallback`.
function option(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? process.argv[i + 1] : fallback;
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/// The files a build's page fetches: its own (the service worker's list), the module and the
/// content's packages (named in the loader), so leftovers of older builds in the folder don't count.
function servedFiles(webDir) {
  const pageFiles = JSON.parse(fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8').match(/var FILES = (\[.*\]);/)[1]);
  const packages = fs.readFileSync(path.join(webDir, 'loader.js'), 'utf8').match(/salon-[a-z-]+\.[0-9a-f]+\.data/g);
  return [...new Set(['index.html', 'sw.js', ...pageFiles, 'salon.js', 'salon.wasm', ...packages])];
}

class Server {
  /// Serves `webDir`; `scratch` holds the port file and the log of answers (see requests()).
  constructor(webDir, scratch) {
    this.webDir = webDir;
    this.scratch = scratch;
    this.logFile = path.join(scratch, 'server.log');
  }
  async start(port = 0) {
    fs.mkdirSync(this.scratch, { recursive: true });
    const portFile = path.join(this.scratch, 'server.port');
    fs.rmSync(portFile, { force: true });
    this.child = spawn('python3', [path.join(__dirname, 'serve.py'), this.webDir, '--port', String(port), '--port-file', portFile,
                                   '--log', this.logFile],
                       { stdio: ['ignore', 'ignore', 'inherit'] });
    const end = Date.now() + 10000;
    while (!fs.existsSync(portFile)) {
      if (Date.now() > end || this.child.exitCode !== null) throw new Error('the static server did not start');
      await sleep(20);
    }
    this.port = Number(fs.readFileSync(portFile, 'utf8'));
    this.base = `http://127.0.0.1:${this.port}/`;
  }
  /// The answers since the log was last cleared: [{method, path (no query), status, bytes}].
  requests() {
    if (!fs.existsSync(this.logFile)) return [];
    return fs.readFileSync(this.logFile, 'utf8').split('\n').filter(Boolean).map((line) => {
      const [method, address, status, bytes] = line.split(' ');
      return { method, path: address.split('?')[0], status: Number(status), bytes: Number(bytes) };
    });
  }
  /// Empties the log (the server appends, so it goes on writing from the start).
  clearLog() {
    fs.writeFileSync(this.logFile, '');
  }
  async stop() {
    if (!this.child || this.child.exitCode !== null) return;
    const exited = new Promise((resolve) => this.child.on('exit', resolve));
    this.child.kill('SIGTERM');
    await exited;
  }
}

module.exports = { option, sleep, servedFiles, Server };
