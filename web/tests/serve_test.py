#!/usr/bin/env python3
"""serve.py as a browser under test meets it: the page's files with their types and no caching, reports
written whole under their own name, and every other post refused."""

import http.client
import os
import signal
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve.py")


class Server:
    def __init__(self, root, out=None):
        argv = [sys.executable, SERVE, "--root", root] + (["--out", out] if out else [])
        self.process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        address = self.process.stdout.readline().decode().strip()
        if not address.startswith("http://127.0.0.1:"):
            self.stop()
            raise RuntimeError("serve.py named no address: %r" % address)
        self.port = int(address.rsplit(":", 1)[1].rstrip("/"))

    def request(self, method, path, body=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        try:
            connection.request(method, path, body=body)
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            connection.close()

    def stop(self):
        os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        self.process.stdout.close()


class ServeTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="crusher-serve-")
        self.root = os.path.join(self.temp.name, "page")
        self.out = os.path.join(self.temp.name, "reports")
        os.makedirs(self.root)
        for name, data in {"index.html": b"<!doctype html>", "crusher.wasm": b"\0asm", "crusher.js": b"1;",
                           "crusher.data": b"\1\2"}.items():
            with open(os.path.join(self.root, name), "wb") as f:
                f.write(data)
        self.server = Server(self.root, self.out)

    def tearDown(self):
        self.server.stop()
        self.temp.cleanup()

    def test_serves_the_page_with_its_types_and_no_caching(self):
        for name, kind in [("index.html?autoplay&frames=3", "text/html"), ("crusher.wasm", "application/wasm"),
                           ("crusher.js", "text/javascript"), ("crusher.data", "application/octet-stream")]:
            with self.subTest(name):
                status, headers, _ = self.server.request("GET", "/" + name)
                self.assertEqual(status, 200)
                self.assertTrue(headers["Content-type"].startswith(kind), headers["Content-type"])
                self.assertEqual(headers["Cache-Control"], "no-store")

    def test_a_report_is_written_whole_under_its_name(self):
        for name, body in [("played.json", b'{"frames": 300}'), ("played.png", b"\x89PNG" + bytes(100000)),
                           ("before-1_b.json", b"{}")]:
            with self.subTest(name):
                status, _, _ = self.server.request("POST", "/report/" + name, body)
                self.assertEqual(status, 204)
                with open(os.path.join(self.out, name), "rb") as f:
                    self.assertEqual(f.read(), body)
        # A second report of a stage replaces the first; no temporary file stays behind.
        self.server.request("POST", "/report/played.json", b'{"frames": 1}')
        with open(os.path.join(self.out, "played.json"), "rb") as f:
            self.assertEqual(f.read(), b'{"frames": 1}')
        self.assertEqual(sorted(os.listdir(self.out)), ["before-1_b.json", "played.json", "played.png"])

    def test_refuses_any_other_post(self):
        for case, path in [("outside the report folder", "/played.json"),
                           ("a climb out of the folder", "/report/../played.json"),
                           ("an encoded climb", "/report/..%2Fplayed.json"),
                           ("a sub-folder", "/report/a/played.json"),
                           ("another file type", "/report/played.html"),
                           ("no name", "/report/.json"),
                           ("a query", "/report/played.json?x=1"),
                           ("a dot in the name", "/report/a.b.json")]:
            with self.subTest(case):
                status, _, _ = self.server.request("POST", path, b"{}")
                self.assertEqual(status, 400)
        self.assertEqual(os.listdir(self.out), [])
        self.assertFalse(os.path.exists(os.path.join(self.temp.name, "played.json")))

    def test_without_a_report_folder_posts_are_refused(self):
        plain = Server(self.root)
        try:
            status, _, _ = plain.request("POST", "/report/played.json", b"{}")
            self.assertEqual(status, 400)
            self.assertFalse(os.path.exists(os.path.join(self.root, "report")))
        finally:
            plain.stop()


if __name__ == "__main__":
    unittest.main()
