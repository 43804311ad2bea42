#!/usr/bin/env python3
"""Serves the board's pages (build/browser/seiten) on this machine.

    scripts/seitenserver.py [--port 8000] [--bind 127.0.0.1] [--ohne-isolation] [FOLDER]

Every answer carries the two headers that make a page cross-origin isolated,
without which a browser gives it no SharedArrayBuffer and so no threads:
Cross-Origin-Opener-Policy: same-origin and
Cross-Origin-Embedder-Policy: require-corp. With --ohne-isolation it sends
neither, as a static host that sets no headers: the pages' service worker
adds them then. The first line on standard output is the address the pages
are at (with --port 0, a free port is taken).

A file with a compressed copy beside it (NAME.br, NAME.gz; the build makes
them) is sent as that copy, with Content-Encoding, to a browser that takes
the encoding (Accept-Encoding): Brotli before gzip. A copy older than its
file is stale (the file was changed or rebuilt after it was made) and is
never sent: the file itself goes out then. A static host does the
same when it serves precompressed files (nginx: gzip_static and
brotli_static; Apache: a rewrite to NAME.br/NAME.gz with the encoding set
by AddEncoding), or compresses the .wasm, .data, .js and .html itself.
"""

import argparse
import email.utils
import functools
import http.server
import os
import sys

# Compressed copies, in the order they are preferred.
KOPIEN = (("br", ".br"), ("gzip", ".gz"))


def gewicht(parameter):
    """The value of a q=... parameter (1 for any other or a broken one)."""
    name, _, wert = parameter.partition("=")
    try:
        return float(wert) if name.strip().lower() == "q" else 1
    except ValueError:
        return 1


def angenommen(kopfzeile):
    """The encodings an Accept-Encoding header takes (not those with q=0)."""
    arten = set()
    for teil in (kopfzeile or "").split(","):
        name, *parameter = [t.strip() for t in teil.split(";")]
        if name and not any(gewicht(p) == 0 for p in parameter):
            arten.add(name.lower())
    return arten


def aktuelle_kopien(pfad):
    """The compressed copies of the file `pfad` that are current, as
    (encoding, path) in the order they are preferred: a copy older than its
    file holds an earlier content and would be sent in place of the new one.
    Whole seconds: brotli gives its copy the file's time without the
    fraction."""
    try:
        if not os.path.isfile(pfad):
            return []
        geaendert = int(os.stat(pfad).st_mtime)
        kopien = []
        for art, endung in KOPIEN:
            kopie = pfad + endung
            if os.path.isfile(kopie) and int(os.stat(kopie).st_mtime) >= geaendert:
                kopien.append((art, kopie))
        return kopien
    except OSError:
        return []


class Seiten(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        pfad = self.translate_path(self.path)
        kopien = aktuelle_kopien(pfad)
        if kopien:
            arten = angenommen(self.headers.get("Accept-Encoding"))
            for art, kopie in kopien:
                if art in arten:
                    return self._kopie_senden(pfad, art, kopie)
            self.vary = True
        return super().send_head()

    def _kopie_senden(self, pfad, art, kopie):
        try:
            datei = open(kopie, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(datei.fileno())
        geaendert = int(os.path.getmtime(pfad))
        # A browser that has the copy asks whether it is still current (the
        # pages are sent with no-cache): as for a plain file, 304 if it is.
        seit = self.headers.get("If-Modified-Since")
        if seit and "If-None-Match" not in self.headers:
            try:
                if geaendert <= email.utils.parsedate_to_datetime(seit).timestamp():
                    datei.close()
                    self.send_response(304)
                    self.vary = True
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError, IndexError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(pfad))
        self.send_header("Content-Encoding", art)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(geaendert, usegmt=True))
        self.vary = True
        self.end_headers()
        return datei

    def end_headers(self):
        if not self.server.ohne_isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        if getattr(self, "vary", False):
            self.send_header("Vary", "Accept-Encoding")
            self.vary = False
        # A rebuilt page is fetched anew, not taken from the cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def handle(self):
        # A browser that closes while a file is on its way is no fault.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, format, *args):
        if self.server.gespraechig:
            super().log_message(format, *args)


def main():
    hier = os.path.dirname(os.path.abspath(__file__))
    teile = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    teile.add_argument("ordner", nargs="?", default=os.path.join(hier, "..", "build", "browser", "seiten"))
    teile.add_argument("--port", type=int, default=8000)
    teile.add_argument("--bind", default="127.0.0.1")
    teile.add_argument("--ohne-isolation", action="store_true",
                       help="send no cross-origin isolation headers (as a static host that sets none)")
    teile.add_argument("-v", "--gespraechig", action="store_true", help="log every request on stderr")
    args = teile.parse_args()
    if not os.path.isfile(os.path.join(args.ordner, "index.html")):
        sys.exit(f"seitenserver: no pages in {args.ordner} (build them with scripts/browser.sh)")

    handler = functools.partial(Seiten, directory=args.ordner)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        server.gespraechig = args.gespraechig
        server.ohne_isolation = args.ohne_isolation
        host, port = server.server_address[:2]
        print(f"http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
