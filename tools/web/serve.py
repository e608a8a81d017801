#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1: python3 tools/web/serve.py DIR [--port N] [--port-file F]

A static server as a web host would be: files compressed with gzip for browsers that take it
(compressed once per file and kept), the wasm under its own type so browsers compile it as it
arrives, and the browser asked to check each file again before using its copy (the service
worker keeps the offline copy), which an unchanged file answers with "not modified".
--port 0 takes a free port; the port is printed (and written to --port-file) once listening.
"""
import argparse
import gzip
import http.server
import io
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json',
         '.svg': 'image/svg+xml', '.data': 'application/octet-stream'}
_compressed = {}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)

    def log_message(self, format, *args):
        if os.environ.get('SALON_SERVE_VERBOSE'):
            super().log_message(format, *args)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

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
    args = parser.parse_args()
    os.chdir(args.dir)
    server = Server(('127.0.0.1', args.port), Handler)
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
