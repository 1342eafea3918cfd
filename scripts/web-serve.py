#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Serves the browser build (build-web/site/) and prints its address.

    scripts/web-serve.py [--port N] [--lan] [--site DIR]

Only this machine can open it unless --lan is given, which also listens on the machine's
network addresses so that a phone on the same network can play. Files with a .gz copy beside
them (not older than they are) go out compressed to browsers that accept gzip. links.txt is the player's links file
(the desktop's: $XDG_CONFIG_HOME/vandrell/links.txt or ~/.config/vandrell/links.txt), so the
rate and privacy buttons open the same pages.
"""
import argparse
import functools
import http.server
import os
import socket
import sys


def links_file():
    config = os.environ.get('XDG_CONFIG_HOME') or os.path.join(os.path.expanduser('~'), '.config')
    return os.path.join(config, 'vandrell', 'links.txt')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                      '.js': 'text/javascript'}

    def send_head(self):
        path = self.path.split('?', 1)[0].split('#', 1)[0]
        if path == '/links.txt':
            return self.send_links()
        local = self.translate_path(path)
        gz = local + '.gz'
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        # A copy older than its file is from an earlier build: the file itself goes out then.
        if accepts and os.path.isfile(local) and os.path.isfile(gz) and \
                os.path.getmtime(gz) >= os.path.getmtime(local):
            return self.send_file(gz, self.guess_type(local), encoding='gzip')
        return super().send_head()

    def send_links(self):
        try:
            with open(links_file(), 'rb') as f:
                body = f.read()
        except OSError:
            self.send_error(404, 'no links configured')
            return None
        return self.send_bytes(body, 'text/plain; charset=utf-8')

    def send_file(self, path, kind, encoding=None):
        with open(path, 'rb') as f:
            body = f.read()
        return self.send_bytes(body, kind, encoding)

    def send_bytes(self, body, kind, encoding=None):
        import io
        self.send_response(200)
        self.send_header('Content-Type', kind)
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        # A new build must reach the next reload.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def lan_addresses():
    found = set()
    try:
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.connect(('192.0.2.1', 9))  # no packet is sent: this only picks the outgoing address
        found.add(s.getsockname()[0])
        s.close()
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith('127.'))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--port', type=int, default=8136)
    parser.add_argument('--lan', action='store_true',
                        help='listen on the network too, for a phone on the same network')
    parser.add_argument('--site', default=os.path.join(here, '..', 'build-web', 'site'))
    parser.add_argument('--verbose', action='store_true', help='log every request')
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, 'index.html')):
        sys.exit('web-serve: no browser build in %s (scripts/web-build.sh makes it)' % site)
    bind = '0.0.0.0' if args.lan else '127.0.0.1'
    handler = functools.partial(Handler, directory=site)
    server = http.server.ThreadingHTTPServer((bind, args.port), handler)
    server.verbose = args.verbose
    port = server.server_address[1]
    print('Vandrell in the browser: http://127.0.0.1:%d/' % port, flush=True)
    if args.lan:
        for address in lan_addresses():
            print('  on a phone on the same network: http://%s:%d/' % (address, port), flush=True)
    print('Ctrl+C stops it.', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
