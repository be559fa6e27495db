"""tools/web-serve: every file with a validator, answered "304 Not Modified"
to a browser that has it already, compressed where the browser takes it; on
127.0.0.1 unless told to serve the local network, whose address it prints."""

import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

from PIL import Image

from webpage import ROOT, SETTINGS, Served, alike

# The files, and whether a compressed copy lies beside each (a PNG picture is
# compressed already).
FILES = [("", True), ("index.html", True), ("page.js", True), ("tumbledale.wasm", True), ("tumbledale.data", True),
         ("levels.data", True), ("service-worker.js", True), ("manifest.webmanifest", True), ("icon-512.png", False)]


def get(address, **headers):
    """The status, headers and body of a GET; a 304 is an answer, not a failure."""
    request = urllib.request.Request(address, headers=headers)
    try:
        with urllib.request.urlopen(request, timeout=10) as response:
            return response.status, response.headers, response.read()
    except urllib.error.HTTPError as answer:
        return answer.code, answer.headers, answer.read()


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.mkdtemp(prefix="tumbledale-web-served-")
        shutil.copytree(SETTINGS.site, cls.site, dirs_exist_ok=True)
        cls.server = Served(cls.site)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.site, ignore_errors=True)

    def test_every_file_has_a_validator_and_a_browser_that_has_it_downloads_nothing(self):
        for name, compressed in FILES:
            for encoding in ("gzip", "identity"):
                with self.subTest(name=name, encoding=encoding):
                    address = self.server.address + name
                    status, headers, body = get(address, **{"Accept-Encoding": encoding})
                    self.assertEqual(status, 200)
                    self.assertEqual(headers["Cache-Control"], "no-cache")
                    self.assertEqual(headers.get("Content-Encoding") == "gzip", compressed and encoding == "gzip")
                    tag, modified = headers["ETag"], headers["Last-Modified"]
                    for asked in ({"If-None-Match": tag}, {"If-None-Match": f'"other", W/{tag}'},
                                  {"If-Modified-Since": modified}):
                        status, headers, body = get(address, **{"Accept-Encoding": encoding}, **asked)
                        self.assertEqual((status, body), (304, b""), asked)
                        self.assertEqual(headers["ETag"], tag)
                    # An old copy, or another one, is sent the file again.
                    for asked in ({"If-None-Match": '"other"'}, {"If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT"},
                                  {"If-Modified-Since": "not a date"}):
                        self.assertEqual(get(address, **{"Accept-Encoding": encoding}, **asked)[0], 200, asked)

    def test_the_compressed_and_the_plain_file_have_tags_of_their_own(self):
        address = self.server.address + "page.js"
        packed = get(address, **{"Accept-Encoding": "gzip"})[1]["ETag"]
        plain = get(address, **{"Accept-Encoding": "identity"})[1]["ETag"]
        self.assertNotEqual(packed, plain)
        self.assertEqual(get(address, **{"Accept-Encoding": "identity", "If-None-Match": packed})[0], 200)

    def test_a_changed_file_has_a_new_tag(self):
        address = self.server.address + "page.css"
        tag = get(address)[1]["ETag"]
        path = os.path.join(self.site, "page.css")
        with open(path, "a") as css:
            css.write("\n")
        later = time.time() + 5
        os.utime(path, (later, later))
        status, headers, _ = get(address, **{"If-None-Match": tag})
        self.assertEqual(status, 200)
        self.assertNotEqual(headers["ETag"], tag)

    def test_a_missing_file_is_not_found(self):
        self.assertEqual(get(self.server.address + "nothing.js")[0], 404)


class LocalNetworkTest(unittest.TestCase):
    def serve(self, *options):
        process = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web-serve"), SETTINGS.site, "--port",
                                    "0", "--quiet", *options], stdout=subprocess.PIPE, text=True)
        self.addCleanup(process.wait, 10)
        self.addCleanup(process.terminate)
        self.addCleanup(process.stdout.close)
        lines = [process.stdout.readline().strip() for _ in range(2 if options else 1)]
        port = int(lines[0].rstrip("/").rsplit(":", 1)[1])
        return lines, port

    def listening_on(self, port):
        """Of two loopback addresses, those a connection on that port is taken on:
        a server of this machine alone listens on 127.0.0.1, one of the whole
        network on every address, 127.0.0.2 among them. No connection leaves
        the machine."""
        taken = []
        for address in ("127.0.0.1", "127.0.0.2"):
            with socket.socket() as probe:
                probe.settimeout(2)
                if probe.connect_ex((address, port)) == 0:
                    taken.append(address)
        return taken

    def test_by_default_only_this_machine_is_served(self):
        lines, port = self.serve()
        self.assertEqual(lines, [f"Tumbledale is served at http://127.0.0.1:{port}/"])
        self.assertEqual(self.listening_on(port), ["127.0.0.1"])

    def test_with_lan_a_phone_of_the_local_network_is_served_and_told_the_address(self):
        lines, port = self.serve("--lan")
        self.assertEqual(lines[1], f"On a phone or tablet of this network, open http://{lan_address()}:{port}/")
        self.assertEqual(self.listening_on(port), ["127.0.0.1", "127.0.0.2"])
        self.assertEqual(get(f"http://127.0.0.2:{port}/")[0], 200)


def lan_address():
    """This machine's address on its network, as the server works it out: a
    datagram socket pointed at a documentation address sends nothing."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    probe.connect(("192.0.2.1", 9))
    address = probe.getsockname()[0]
    probe.close()
    return address


class InstallTest(unittest.TestCase):
    """What a browser puts on the home screen: the manifest the page links, and its icons."""

    def test_the_manifest_gives_full_screen_landscape_and_icons_drawn_from_the_games_own(self):
        with open(os.path.join(SETTINGS.site, "index.html")) as page:
            self.assertIn('<link rel="manifest" href="manifest.webmanifest">', page.read())
        with open(os.path.join(SETTINGS.site, "manifest.webmanifest")) as manifest:
            manifest = json.load(manifest)
        self.assertEqual((manifest["display"], manifest["orientation"], manifest["start_url"]),
                         ("fullscreen", "landscape", "./"))
        own = Image.open(os.path.join(ROOT, "assets", "desktop", "icon.png")).convert("RGBA")
        sizes = []
        for icon in manifest["icons"]:
            picture = Image.open(os.path.join(SETTINGS.site, icon["src"])).convert("RGBA")
            self.assertEqual(f"{picture.width}x{picture.height}", icon["sizes"])
            sizes.append(picture.width)
            self.assertGreater(alike(picture.convert("RGB"), own.convert("RGB")), 0.95, icon["src"])
        self.assertEqual(sorted(sizes), [192, 512])
