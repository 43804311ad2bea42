#!/usr/bin/env python3
"""Serves the board's pages (build/browser/seiten) on this machine.

    scripts/seitenserver.py [--port 8000] [--bind 127.0.0.1] [FOLDER]

Every answer carries the two headers that make a page cross-origin isolated,
without which a browser gives it no SharedArrayBuffer and so no threads:
Cross-Origin-Opener-Policy: same-origin and
Cross-Origin-Embedder-Policy: require-corp. The first line on standard
output is the address the pages are at (with --port 0, a free port is
taken).
"""

import argparse
import functools
import http.server
import os
import sys


class Seiten(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        # A rebuilt page is fetched anew, not taken from the cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.gespraechig:
            super().log_message(format, *args)


def main():
    hier = os.path.dirname(os.path.abspath(__file__))
    teile = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    teile.add_argument("ordner", nargs="?", default=os.path.join(hier, "..", "build", "browser", "seiten"))
    teile.add_argument("--port", type=int, default=8000)
    teile.add_argument("--bind", default="127.0.0.1")
    teile.add_argument("-v", "--gespraechig", action="store_true", help="log every request on stderr")
    args = teile.parse_args()
    if not os.path.isfile(os.path.join(args.ordner, "index.html")):
        sys.exit(f"seitenserver: no pages in {args.ordner} (build them with scripts/browser.sh)")

    handler = functools.partial(Seiten, directory=args.ordner)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        server.gespraechig = args.gespraechig
        host, port = server.server_address[:2]
        print(f"http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
