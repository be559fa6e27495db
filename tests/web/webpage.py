"""What the browser tests share: the site served, the desktop program's
pictures to compare with, and a test case with one headless Chromium page,
its console read as the game's trace."""

import argparse
import asyncio
import atexit
import functools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image, ImageChops

from devtools import Browser

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SETTINGS = argparse.Namespace(site=None, program=None, shots=None)

# Canvas points (origin bottom-left) of what the tests touch.
PLAY = (696, 170)
INTERSTITIAL_CLOSE = (890, 570)
LEVEL_ONE = (834, 424)
LEVEL_SEVEN = (190, 117)
LEVEL_THIRTEEN = (522, 447)
BRUSH_PATH = [(150, 240), (300, 244), (492, 248)]
AUDIO = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"

JOURNEY_SCRIPT = """\
frames 120
shot title.png
tap {play}
seconds 1
host interstitial-closed-at 1
seconds 8
shot map.png
tap {level}
seconds 1
shot level.png
down 0 {b0}
frames 1
move 0 {b1}
frames 1
move 0 {b2}
frames 1
up 0 {b2}
frames 30
shot step.png
"""


def on_page(point, width=960, height=640):
    """A canvas point as a pixel of a page of that size (origin top-left)."""
    return point[0] * width / 960, (640 - point[1]) * height / 640


def alike(shot, reference, box=None, tolerance=48):
    """The share of pixels whose every channel is within `tolerance` of the reference's."""
    if shot.size != reference.size:
        shot = shot.resize(reference.size, Image.BILINEAR)
    if box:
        shot, reference = shot.crop(box), reference.crop(box)
    difference = ImageChops.difference(shot, reference).convert("L").point(lambda v: 255 if v > tolerance else 0)
    histogram = difference.histogram()
    return histogram[0] / sum(histogram)


def points(xy):
    return f"{xy[0]} {xy[1]}"


@functools.cache
def references():
    """The desktop program's own pictures of the title, the map, level 1 and its first step."""
    folder = tempfile.mkdtemp(prefix="tumbledale-web-test-")
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    script = os.path.join(folder, "journey.txt")
    with open(script, "w") as out:
        out.write(JOURNEY_SCRIPT.format(play=points(PLAY), level=points(LEVEL_ONE), b0=points(BRUSH_PATH[0]),
                                        b1=points(BRUSH_PATH[1]), b2=points(BRUSH_PATH[2])))
    subprocess.run([SETTINGS.program, "--headless", "--script", script, "--shots", folder, "--seed", "1"], check=True,
                   env={**os.environ, "SDL_AUDIODRIVER": "dummy"}, stdout=subprocess.DEVNULL)
    return {name: Image.open(os.path.join(folder, name + ".png")).convert("RGB")
            for name in ("title", "map", "level", "step")}


class Served:
    """The site served by tools/web-serve on 127.0.0.1 (a free port, or the one given)."""

    def __init__(self, site, port=0):
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web-serve"), site, "--port",
                                         str(port), "--quiet"], stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.address = line.rsplit(" ", 1)[-1].strip()
        if not self.address.startswith("http://127.0.0.1:"):
            raise RuntimeError("the server did not start: " + line)
        self.port = int(self.address.rstrip("/").rsplit(":", 1)[1])

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


class PageTest(unittest.TestCase):
    """One headless Chromium page a test, and the site served for the class."""

    @classmethod
    def setUpClass(cls):
        cls.server = Served(SETTINGS.site)
        cls.loop = asyncio.new_event_loop()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.loop.close()

    def setUp(self):
        self.browser = Browser()
        self.run_async(self.browser.start())

    def tearDown(self):
        self.run_async(self.browser.close())

    def run_async(self, step):
        return self.loop.run_until_complete(step)

    # What the game wrote into the console, as trace events.
    def trace(self):
        events = []
        for level, text in list(self.browser.console):
            if level == "log" and text.startswith("{"):
                try:
                    events.append(json.loads(text))
                except ValueError:
                    pass
        return events

    def warnings(self):
        return [text for level, text in self.browser.console if level == "warning" and text.startswith("page: ")]

    async def event(self, wanted, timeout=60, after=0):
        """The first trace event from index `after` on with every field of `wanted`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            events = self.trace()
            for index in range(after, len(events)):
                if all(events[index].get(key) == value for key, value in wanted.items()):
                    return index
            await asyncio.sleep(0.05)
        self.fail(f"no {wanted} in the console within {timeout} s; the last lines: {self.browser.console[-10:]}")

    async def console_line(self, start, timeout=60):
        """Waits for the page's console line that starts so."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(text.startswith(start) for _, text in list(self.browser.console)):
                return
            await asyncio.sleep(0.05)
        self.fail(f"no console line '{start}...' within {timeout} s; the last lines: {self.browser.console[-10:]}")

    def keep(self, image, name):
        if SETTINGS.shots:
            os.makedirs(SETTINGS.shots, exist_ok=True)
            image.save(os.path.join(SETTINGS.shots, name))

    def assert_no_errors(self):
        self.assertEqual(self.browser.exceptions, [])
        # Headless Chromium gives this notice for touches that start while the
        # page is in full screen (which the first touch asks for); Chromium in
        # a real window does not. The touches still reach the game, and the
        # page cannot scroll anyway.
        settling = "Ignored attempt to cancel a touchstart event with cancelable=false"
        errors = [text for level, text in self.browser.console if level == "error" and not text.startswith(settling)]
        self.assertEqual(errors, [])
        self.assertEqual([event for event in self.trace() if event["event"] == "asset"], [])

    async def tap(self, point, finger=None, size=(960, 640)):
        x, y = on_page(point, *size)
        if finger is None:
            await self.browser.click(x, y)
        else:
            await self.browser.touch("touchStart", [(finger, x, y)])
            await asyncio.sleep(0.1)
            await self.browser.touch("touchEnd", [])

    async def to_the_map(self, size=(960, 640), finger=1):
        """From the title through the loading screen, its advertisement closed, to the map."""
        mark = len(self.trace())
        await self.tap(PLAY, finger=finger, size=size)
        await self.event({"event": "running", "scene": "LoadingScene"}, after=mark)
        await self.event({"event": "host", "call": "showAdmobInterstitial"}, after=mark)
        await asyncio.sleep(1.5)
        await self.tap(INTERSTITIAL_CLOSE, finger=finger, size=size)
        await self.event({"event": "running", "scene": "SelectionScene"}, after=mark)
