#!/usr/bin/env python3
"""Serves the browser build (build-web/) on the loopback address and prints where.

The page needs nothing but static files: it runs without threads, so it asks for no
cross-origin isolation headers. Files are served uncached, so a rebuild shows at the next
reload. Usage: serve_web.py [--port N] [--root DIR]; port 0 picks a free one.
"""

import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("ZIBBO_SERVE_LOG"):
            super().log_message(format, *args)


def serve(root, port, ready=None):
    """Serves `root` on 127.0.0.1:`port`; calls `ready(address)` once listening."""
    handler = functools.partial(Handler, directory=root)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        address = "http://127.0.0.1:%d/zibbo.html" % server.server_address[1]
        if ready:
            ready(address)
        server.serve_forever()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    options = parser.parse_args()
    root = os.path.abspath(options.root)
    if not os.path.isfile(os.path.join(root, "zibbo.html")):
        sys.exit("serve_web: no zibbo.html in %s: run make web first" % root)

    def ready(address):
        print("Zibbo is served at %s (Ctrl+C stops it)" % address, flush=True)

    try:
        serve(root, options.port, ready)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
