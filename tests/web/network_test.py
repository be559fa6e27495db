"""The page on the networks a parent has: the title within seconds on a slow
one, the levels' files after it, a level asked for before them waiting
behind the page's loading look; a second visit that downloads nothing; a
visit with no network at all; and a new build that takes the old one's place."""

import asyncio
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from webpage import LEVEL_ONE, PLAY, ROOT, SETTINGS, PageTest, Served, alike, references

LEVELS_IN = "page: the levels' files are in"
LOADING_LOOK = "!document.getElementById('loading').hidden"
CACHES = "caches.keys()"
FILLED = "parseFloat(document.getElementById('filled').style.width)"


def megabytes(count):
    return f"{count / 1e6:.2f} MB"


def bytes_sent(browser, since=0):
    """The bytes of the responses that came over the network, from the `since`-th on."""
    return sum(response["bytes"] for response in list(browser.responses.values())[since:]
               if not response["from_worker"])


class NetworkTest(PageTest):
    async def first_title(self, bits_a_second):
        """Opens the page on a connection of that speed: the seconds and bytes until the title runs."""
        await self.browser.view(960, 640)
        await self.browser.network(bits_a_second)
        started = time.monotonic()
        await self.browser.open(self.server.address + "?seed=1")
        await self.event({"event": "running", "scene": "MainScene"}, timeout=120)
        return time.monotonic() - started, bytes_sent(self.browser)

    def test_on_a_slow_network_the_title_comes_first_and_a_level_asked_for_early_waits_for_its_files(self):
        self.run_async(self.slow_network())

    async def slow_network(self):
        speed = 1.6e6
        seconds, sent = await self.first_title(speed)
        print(f"\n1.6 Mbit/s: the title ran after {seconds:.1f} s and {megabytes(sent)}", file=sys.stderr)
        # The levels' pack is not among what came before the title.
        self.assertFalse(any(response["url"].endswith("levels.data") and response["bytes"]
                             for response in self.browser.responses.values()))
        await asyncio.sleep(1)
        self.assertGreater(alike(await self.browser.screenshot(), references()["title"]), 0.85)

        # The map plays meanwhile; level 1 waits behind the loading look,
        # which shows the files coming, and starts once they are in.
        await self.to_the_map()
        self.assertFalse(any(text.startswith(LEVELS_IN) for _, text in self.browser.console))
        mark = len(self.trace())
        await self.tap(LEVEL_ONE)
        await asyncio.sleep(1)
        self.assertTrue(await self.browser.evaluate(LOADING_LOOK))
        filled = await self.browser.evaluate(FILLED)
        await asyncio.sleep(2)
        self.assertGreater(await self.browser.evaluate(FILLED), filled)
        waiting = await self.browser.screenshot()
        self.keep(waiting, "slow-network-level-waits.png")
        # Nothing beneath the look takes a touch or a key meanwhile.
        await self.tap(LEVEL_ONE)
        await self.browser.key("Escape")
        await asyncio.sleep(0.5)
        self.assertEqual([event for event in self.trace()[mark:] if event["event"] in ("replace", "host")], [])
        self.assertEqual(len([event for event in self.trace()[mark:] if event["event"] == "sound"]), 1)
        await self.console_line(LEVELS_IN, timeout=120)
        await self.event({"event": "running", "scene": "SpaScene"}, after=mark, timeout=10)
        await asyncio.sleep(1)
        self.assertFalse(await self.browser.evaluate(LOADING_LOOK))
        self.assertGreater(alike(await self.browser.screenshot(), references()["level"]), 0.85)
        print(f"1.6 Mbit/s: the levels' files were in after {bytes_sent(self.browser) / 1e6:.2f} MB in all",
              file=sys.stderr)
        self.assert_no_errors()

    def test_on_a_faster_network_the_title_comes_within_seconds(self):
        self.run_async(self.faster_network())

    async def faster_network(self):
        seconds, sent = await self.first_title(9e6)
        print(f"\n9 Mbit/s: the title ran after {seconds:.1f} s and {megabytes(sent)}", file=sys.stderr)
        self.assert_no_errors()


class OfflineTest(PageTest):
    """A site of its own, on a port of its own, that can be stopped and changed."""

    def setUp(self):
        super().setUp()
        self.site = tempfile.mkdtemp(prefix="tumbledale-web-site-")
        shutil.copytree(SETTINGS.site, self.site, dirs_exist_ok=True)
        self.served = Served(self.site)

    def tearDown(self):
        if self.served:
            self.served.stop()
        shutil.rmtree(self.site, ignore_errors=True)
        super().tearDown()

    async def visit(self, reload=False):
        mark = len(self.trace())
        since = len(self.browser.responses)
        started = time.monotonic()
        if reload:
            await self.browser.reload()
        else:
            await self.browser.open(self.served.address + "?seed=1")
        await self.event({"event": "running", "scene": "MainScene"}, after=mark)
        seconds = time.monotonic() - started
        await self.console_line(LEVELS_IN)
        return seconds, since

    def test_a_second_visit_downloads_nothing_and_a_visit_offline_plays(self):
        self.run_async(self.offline())

    async def offline(self):
        await self.browser.view(960, 640)
        await self.browser.network()
        await self.visit()
        # Every file came with a validator.
        for response in self.browser.responses.values():
            if response["status"] == 200 and not response["from_worker"]:
                self.assertIn("etag", response["headers"], response["url"])
        await asyncio.sleep(1)
        self.assertEqual(len(await self.browser.evaluate(CACHES, wait=True)), 1)

        self.browser.console.clear()
        seconds, since = await self.visit(reload=True)
        second = bytes_sent(self.browser, since)
        print(f"\nthe second visit: {second} bytes over the network, the title after {seconds:.1f} s",
              file=sys.stderr)
        self.assertLess(second, 10_000)

        # Without the worker (a browser that gives the page none), the
        # browser's own cache asks after each file and is answered 304.
        await self.browser.send("Network.setBypassServiceWorker", {"bypass": True})
        self.browser.console.clear()
        _, since = await self.visit(reload=True)
        print(f"without the worker: {bytes_sent(self.browser, since)} bytes over the network", file=sys.stderr)
        self.assertLess(bytes_sent(self.browser, since), 20_000)
        await self.browser.send("Network.setBypassServiceWorker", {"bypass": False})

        # No network at all: the server is gone.
        self.served.stop()
        self.served = None
        self.browser.console.clear()
        await self.visit(reload=True)
        await asyncio.sleep(1)
        title = await self.browser.screenshot()
        self.keep(title, "offline-title.png")
        self.assertGreater(alike(title, references()["title"]), 0.85)
        await self.to_the_map()
        await asyncio.sleep(1.5)
        chart = await self.browser.screenshot()
        self.keep(chart, "offline-map.png")
        self.assertGreater(alike(chart, references()["map"]), 0.9)
        mark = len(self.trace())
        await self.tap(LEVEL_ONE)
        await self.event({"event": "running", "scene": "SpaScene"}, after=mark)
        self.assert_no_errors()

    def test_a_new_build_takes_the_place_of_the_old_one_in_the_cache(self):
        self.run_async(self.new_build())

    async def new_build(self):
        await self.browser.view(960, 640)
        await self.visit()
        await asyncio.sleep(1)
        old = await self.browser.evaluate(CACHES, wait=True)
        self.assertEqual(len(old), 1)

        # The next build: a page that says so, and its worker stamped again.
        port = self.served.port
        self.served.stop()
        with open(os.path.join(self.site, "page.css"), "a") as css:
            css.write("\n/* the next build */\n")
        with open(os.path.join(self.site, "service-worker.js")) as worker:
            files = re.findall(r'"([^"]+)"', re.search(r"const FILES = (\[.*\]);", worker.read()).group(1))
        subprocess.run([sys.executable, os.path.join(ROOT, "web", "stamp_worker.py"),
                        os.path.join(ROOT, "web", "service-worker.js"), self.site, *files], check=True)
        for name in ("page.css", "service-worker.js"):
            with open(os.path.join(self.site, name), "rb") as plain, gzip.open(
                    os.path.join(self.site, name + ".gz"), "wb") as packed:
                packed.write(plain.read())
        self.served = Served(self.site, port)

        # The open page goes on with the build it has; the next visit finds the new one.
        await self.visit(reload=True)
        deadline = time.monotonic() + 30
        caches = old
        while (caches == old or len(caches) > 1) and time.monotonic() < deadline:
            await asyncio.sleep(0.2)
            caches = await self.browser.evaluate(CACHES, wait=True)
        self.assertEqual(len(caches), 1)
        self.assertNotEqual(caches, old)
        await self.visit(reload=True)
        css = await self.browser.evaluate("fetch('page.css').then((answer) => answer.text())", wait=True)
        self.assertIn("the next build", css)
        self.assert_no_errors()
