#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1: python3 tools/web/serve.py DIR [--port N] [--port-file F] [--log F]

A static server as a web host would be: files compressed with gzip for browsers that take it
(compressed once per file and kept), the wasm under its own type so browsers compile it as it
arrives, and the browser asked to check each file again before using its copy (the service
worker keeps the offline copy), which an unchanged file answers with "not modified".
--port 0 takes a free port; the port is printed (and written to --port-file) once listening.
--log appends a line per answer: "GET /path STATUS BYTES" (the body's bytes as sent).
"""
import argparse
import errno
import gzip
import http.server
import io
import os
import sys
import threading

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json',
         '.svg': 'image/svg+xml', '.data': 'application/octet-stream'}
_compressed = {}
_log = None
_log_lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)
    # Browsers revalidate by ETag only what came over HTTP/1.1 (an HTTP/1.0 answer is fetched in full again).
    protocol_version = 'HTTP/1.1'

    def log_message(self, format, *args):
        if os.environ.get('SALON_SERVE_VERBOSE'):
            super().log_message(format, *args)

    def send_response(self, code, message=None):
        self._answer = [code, 0]
        super().send_response(code, message)

    def send_header(self, keyword, value):
        if keyword.lower() == 'content-length' and hasattr(self, '_answer'):
            self._answer[1] = int(value)
        super().send_header(keyword, value)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()
        if _log and hasattr(self, '_answer'):
            sent = self._answer[1] if self.command == 'GET' and self._answer[0] == 200 else 0
            with _log_lock:
                _log.write(f'{self.command} {self.path} {self._answer[0]} {sent}\n')
                _log.flush()

    def send_head(self):
        path = self.translate_path(self.path)
        # A NUL (%00) names no file: the file-system calls below would raise on it.
        if '\0' in path:
            self.send_error(400, 'Bad request: a NUL byte in the path')
            return None
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path) or 'gzip' not in self.headers.get('Accept-Encoding', ''):
            return super().send_head()
        stamp = os.stat(path).st_mtime_ns
        cached = _compressed.get(path)
        if not cached or cached[0] != stamp:
            with open(path, 'rb') as f:
                cached = (stamp, gzip.compress(f.read(), 9))
            _compressed[path] = cached
        body = cached[1]
        # The browser asks again for what it holds (no-cache): an unchanged file is not sent twice.
        tag = '"%x-gz"' % stamp
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('ETag', tag)
        self.end_headers()
        return io.BytesIO(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a download half-way (a test cutting the network) is no fault here.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('dir')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--port-file')
    parser.add_argument('--log')
    args = parser.parse_args()
    global _log
    if args.log:
        _log = open(args.log, 'a')
    os.chdir(args.dir)
    try:
        server = Server(('127.0.0.1', args.port), Handler)
    except OSError as e:
        # One line a person can act on, not a traceback.
        if e.errno == errno.EADDRINUSE:
            print(f'serve: port {args.port} is in use by another program; choose another with --port N', file=sys.stderr)
        else:
            print(f'serve: cannot listen on 127.0.0.1 port {args.port}: {e.strerror}; choose another with --port N',
                  file=sys.stderr)
        return 1
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file + '.tmp', 'w') as f:
            f.write(str(port))
        os.replace(args.port_file + '.tmp', args.port_file)
    print(f'serving {args.dir} at http://127.0.0.1:{port}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    sys.exit(main())
