#!/usr/bin/env python3
"""Serves a built page on 127.0.0.1 for browsers under test, and takes the reports the page posts back.

    serve.py --root build/web [--port 0] [--out DIR]

The first line on standard output is the address, e.g. "http://127.0.0.1:41234/", so a caller that asked for
port 0 (any free port) learns which one it got. Files are served without caching, so a reload fetches what was
just built. POST /report/NAME.json or /report/NAME.png (NAME of letters, digits, '-' and '_') writes the body
to DIR/NAME.json or DIR/NAME.png: first to a temporary file, then renamed, so a reader polling DIR never sees
half a report. Anything else posted gets 400.
"""

import argparse
import http.server
import os
import re
import sys
import tempfile

REPORT = re.compile(r"^/report/([A-Za-z0-9_-]+\.(?:json|png))$")
MOST_BYTES = 64 * 1024 * 1024

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    out = None  # where reports go; None: posting is refused
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_POST(self):
        match = REPORT.match(self.path)
        if not match or self.out is None:
            self.send_error(400, "only POST /report/NAME.json or /report/NAME.png")
            return
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            length = -1
        if length < 0 or length > MOST_BYTES:
            self.send_error(400, "a report needs a Content-Length of at most %d bytes" % MOST_BYTES)
            return
        body = self.rfile.read(length)
        if len(body) != length:
            self.send_error(400, "the report ended early")
            return
        name = match.group(1)
        fd, temporary = tempfile.mkstemp(dir=self.out, prefix="." + name + ".", suffix=".part")
        try:
            with os.fdopen(fd, "wb") as f:
                f.write(body)
            os.replace(temporary, os.path.join(self.out, name))
        except BaseException:
            os.unlink(temporary)
            raise
        self.send_response(204)
        self.end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("serve.py: %s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description="Serve a built page and take its reports.")
    parser.add_argument("--root", required=True, help="the folder to serve")
    parser.add_argument("--port", type=int, default=0, help="0 (the default): any free port")
    parser.add_argument("--out", help="where posted reports are written (none: posting is refused)")
    args = parser.parse_args()
    if not os.path.isdir(args.root):
        parser.error("--root %s is not a folder" % args.root)
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        Handler.out = os.path.abspath(args.out)

    def handler(*a, **kw):
        return Handler(*a, directory=os.path.abspath(args.root), **kw)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
