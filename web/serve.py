#!/usr/bin/env python3
"""Serves the built page on this machine, sending the precompressed copy of a file (F.br or
F.gz next to F, written by scripts/web.sh, and not older than F) with its Content-Encoding
where the browser takes it.

    serve.py DIRECTORY PORT
"""
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".js": "text/javascript",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".html": "text/html; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        # Asked again every time (answered 304 when unchanged): a new build is seen at once,
        # and the service worker keeps the copy for offline.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        accepted = {part.split(";")[0].strip() for part in accepted.split(",")}
        for encoding, suffix in ENCODINGS:
            packed = path + suffix
            # a copy older than its file is stale: the file itself is sent then
            if (encoding in accepted and os.path.isfile(packed) and os.path.isfile(path)
                    and os.path.getmtime(packed) >= os.path.getmtime(path)):
                try:
                    f = open(packed, "rb")
                except OSError:
                    break
                stat = os.fstat(f.fileno())
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Vary", "Accept-Encoding")
                self.send_header("Content-Length", str(stat.st_size))
                self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
                self.end_headers()
                return f
        return super().send_head()


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve.py DIRECTORY PORT")
    directory, port = sys.argv[1], int(sys.argv[2])

    def handler(*args, **kwargs):
        return Handler(*args, directory=directory, **kwargs)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"serving {directory} on http://127.0.0.1:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
