#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser build: tools/web/serve.py DIR [PORT].

Prints the port it listens on as its first line (0 picks a free one). Files go out gzip-compressed
(level 9) to a browser that accepts it, as a web server set up for the game would send them:
the sizes make web-test measures are those."""
import functools
import gzip
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
                      '.webmanifest': 'application/manifest+json'}
    # (path, modification time, size) -> the compressed bytes
    compressed = {}

    def end_headers(self):
        # Each test run loads the build it just made.
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(path):
            super().do_GET()
            return
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        body = self.compressed.get(key)
        if body is None:
            with open(path, 'rb') as f:
                body = gzip.compress(f.read(), 9, mtime=0)
            self.compressed[key] = body
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=root))
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
