#!/usr/bin/env python3
"""The web build played in headless Chromium: the page is served, the game
starts on the title, the mouse taps play, a finger closes the advertisement
on the loading screen, opens level 1 on the map and plays its first step;
under the advertisement before the sing-along nothing runs.
What the page shows is compared with what the desktop program draws headless
at the same places, and the game's trace is read from the page's console.

    browser_test.py SITE [--program build/tumbledale] [--shots DIR]
"""

import argparse
import asyncio
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SETTINGS = argparse.Namespace(site=None, program=None, shots=None)

# Canvas points (origin bottom-left) of what the journey touches.
PLAY = (696, 170)
INTERSTITIAL_CLOSE = (890, 570)
LEVEL_ONE = (834, 424)
LEVEL_EIGHT = (91, 218)
BRUSH_PATH = [(150, 240), (300, 244), (492, 248)]
# Where the brush ends, at the child's mouth (left, top, right, bottom in pixels).
MOUTH = (350, 370, 630, 430)
LEAVE = (370, 300)
RATE_US = (742, 66)
# The grown-ups' gate: the sum's two numbers, the answer's two digits, the
# number pad's keys (1 to 5 along the top row, 6 to 9 and 0 below) and its close button.
SUM_NUMBERS = [(400, 473), (540, 473)]
ANSWER_DIGITS = [(700, 473), (770, 473)]
KEYS = {digit: (368 + 108 * ((digit + 9) % 10 % 5), 330 if (digit + 9) % 10 < 5 else 210) for digit in range(10)}
GATE_CLOSE = (870, 530)
AUDIO = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"

REFERENCE_SCRIPT = """\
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


def points(xy):
    return f"{xy[0]} {xy[1]}"


def reference_shots(program, folder):
    """The desktop program's own pictures of the same journey."""
    script = os.path.join(folder, "journey.txt")
    with open(script, "w") as out:
        out.write(REFERENCE_SCRIPT.format(play=points(PLAY), level=points(LEVEL_ONE), b0=points(BRUSH_PATH[0]),
                                          b1=points(BRUSH_PATH[1]), b2=points(BRUSH_PATH[2])))
    subprocess.run([program, "--headless", "--script", script, "--shots", folder, "--seed", "1"], check=True,
                   env={**os.environ, "SDL_AUDIODRIVER": "dummy"}, stdout=subprocess.DEVNULL)
    return {name: Image.open(os.path.join(folder, name + ".png")).convert("RGB")
            for name in ("title", "map", "level", "step")}


def alike(shot, reference, box=None, tolerance=48):
    """The share of pixels whose every channel is within `tolerance` of the reference's."""
    if shot.size != reference.size:
        shot = shot.resize(reference.size, Image.BILINEAR)
    if box:
        shot, reference = shot.crop(box), reference.crop(box)
    difference = ImageChops.difference(shot, reference).convert("L").point(lambda v: 255 if v > tolerance else 0)
    histogram = difference.histogram()
    return histogram[0] / sum(histogram)


def digit_pictures(scale):
    pictures = []
    for digit in range(10):
        picture = Image.open(os.path.join(ROOT, "assets", "desktop", "digits", f"{digit}.png")).convert("RGBA")
        size = (round(picture.width * scale), round(picture.height * scale))
        pictures.append(picture.resize(size, Image.BILINEAR))
    return pictures


def read_digit(shot, centre, pictures):
    """The digit whose picture best matches the screenshot around a canvas point."""
    x, y = on_page(centre)

    def mismatch(picture):
        left, top = round(x - picture.width / 2), round(y - picture.height / 2)
        seen = shot.crop((left, top, left + picture.width, top + picture.height))
        total = count = 0
        for (r, g, b), (pr, pg, pb, pa) in zip(seen.getdata(), picture.getdata()):
            if pa > 200:
                total += abs(r - pr) + abs(g - pg) + abs(b - pb)
                count += 1
        return total / max(count, 1)

    return min(range(10), key=lambda digit: mismatch(pictures[digit]))


def read_gate(shot):
    """The sum's right answer, as shown."""
    big = digit_pictures(1)
    first, second = (read_digit(shot, point, big) for point in SUM_NUMBERS)
    return first + second


def on_page(point, width=960, height=640):
    """A canvas point as a pixel of a page of that size (origin top-left)."""
    return point[0] * width / 960, (640 - point[1]) * height / 640


class Served:
    """The site served by tools/web-serve on a free port of 127.0.0.1."""

    def __init__(self, site):
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web-serve"), site, "--port",
                                         "0", "--quiet"], stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.address = line.rsplit(" ", 1)[-1].strip()
        if not self.address.startswith("http://127.0.0.1:"):
            raise RuntimeError("the server did not start: " + line)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


class WebGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tumbledale-web-test-")
        cls.references = reference_shots(SETTINGS.program, cls.folder)
        cls.server = Served(SETTINGS.site)
        cls.loop = asyncio.new_event_loop()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.loop.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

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

    def test_from_the_title_to_the_first_step_of_level_one(self):
        self.run_async(self.journey())

    async def journey(self):
        started = time.monotonic()
        await self.browser.view(960, 640)
        await self.browser.open(self.server.address + "?seed=1")
        await self.event({"event": "running", "scene": "MainScene"})
        title_seconds = time.monotonic() - started
        await self.event({"event": "music", "op": "play", "path": "sounds/bg01.mp3"})
        await asyncio.sleep(2)
        title = await self.browser.screenshot()
        self.keep(title, "title.png")
        self.assertGreater(alike(title, self.references["title"]), 0.85)
        print(f"\nthe title ran {title_seconds:.1f} s after the page was opened", file=sys.stderr)
        # The program and its assets came compressed.
        sizes = await self.browser.evaluate(
            "performance.getEntriesByType('resource')"
            ".filter(entry => /tumbledale\\.(js|wasm|data)$/.test(entry.name))"
            ".map(entry => [entry.name.split('/').pop(), entry.encodedBodySize, entry.decodedBodySize])")
        self.assertEqual(sorted(name for name, sent, size in sizes),
                         ["tumbledale.data", "tumbledale.js", "tumbledale.wasm"])
        for name, sent, size in sizes:
            self.assertLess(sent, size, name)
            print(f"{name}: {size} bytes, {sent} as sent", file=sys.stderr)
        # The browser holds the sound back until the first touch or click.
        self.assertEqual(await self.browser.evaluate(AUDIO), "suspended")

        # The mouse is a finger: play.
        mark = len(self.trace())
        await self.tap(PLAY)
        await self.event({"event": "running", "scene": "LoadingScene"}, after=mark)
        self.assertEqual(await self.browser.evaluate(AUDIO), "running")
        await self.event({"event": "host", "call": "requestNewInterstitial"}, after=mark)
        await self.event({"event": "host", "call": "showAdmobInterstitial"}, after=mark)
        await asyncio.sleep(2)
        advertisement = await self.browser.screenshot()
        self.keep(advertisement, "advertisement.png")
        picture = Image.open(os.path.join(ROOT, "assets", "desktop", "interstitial.png")).convert("RGB")
        self.assertGreater(alike(advertisement, picture, box=(0, 140, 780, 640)), 0.9)

        # A touch closes it, and the loading screen goes on to the map.
        mark = len(self.trace())
        await self.tap(INTERSTITIAL_CLOSE, finger=1)
        await self.event({"event": "host", "call": "isInterstialClosed", "result": True}, after=mark)
        await self.event({"event": "running", "scene": "SelectionScene"}, after=mark)
        await asyncio.sleep(1.5)
        chart = await self.browser.screenshot()
        self.keep(chart, "map.png")
        self.assertGreater(alike(chart, self.references["map"]), 0.9)

        mark = len(self.trace())
        await self.tap(LEVEL_ONE, finger=2)
        await self.event({"event": "running", "scene": "SpaScene"}, after=mark)
        await asyncio.sleep(1)
        level = await self.browser.screenshot()
        self.keep(level, "level-1.png")
        self.assertGreater(alike(level, self.references["level"]), 0.9)

        # The first step: a finger takes the brush from its glass to the mouth.
        mark = len(self.trace())
        finger = [on_page(point) for point in BRUSH_PATH]
        await self.browser.touch("touchStart", [(3, *finger[0])])
        for x, y in finger[1:]:
            await asyncio.sleep(0.1)
            await self.browser.touch("touchMove", [(3, x, y)])
        await asyncio.sleep(0.1)
        await self.browser.touch("touchEnd", [])
        await self.event({"event": "sound", "op": "play"}, after=mark, timeout=10)
        await asyncio.sleep(1)
        step = await self.browser.screenshot()
        self.keep(step, "level-1-brushed.png")
        self.assertGreater(alike(step, self.references["step"], box=MOUTH), 0.9)
        self.assertLess(alike(step, self.references["level"], box=MOUTH), 0.8)

        # The back key asks for the exit dialogue; leaving returns to the title.
        mark = len(self.trace())
        await self.browser.key("Escape")
        await self.event({"event": "host", "call": "showExitDialogue"}, after=mark)
        await asyncio.sleep(0.5)
        dialogue = await self.browser.screenshot()
        self.keep(dialogue, "exit-dialogue.png")
        await self.tap(LEAVE, finger=4)
        await self.event({"event": "running", "scene": "MainScene"}, after=mark)
        self.assert_no_errors()

    def test_a_store_link_opens_in_a_new_tab_only_once_the_gate_is_answered(self):
        self.run_async(self.store_link())

    async def store_link(self):
        page = "https://example.org/tumbledale"
        await self.browser.view(960, 640)
        await self.browser.open(self.server.address + "?seed=1&game-page=" + page)
        await self.event({"event": "running", "scene": "MainScene"})
        await self.browser.evaluate("window.opened = []; window.open = (...how) => { opened.push(how); return null; }")

        async def ask():
            mark = len(self.trace())
            await self.tap(RATE_US)
            await self.event({"event": "host", "call": "openURL", "arg": page}, after=mark)
            await asyncio.sleep(0.3)
            right = read_gate(await self.browser.screenshot())
            self.assertIn(right, range(10, 19))
            return [int(digit) for digit in str(right)]

        # Closed, or a wrong digit keyed in: nothing opens.
        await ask()
        await self.tap(GATE_CLOSE)
        first, second = await ask()
        await self.tap(KEYS[(first + 1) % 10])
        await asyncio.sleep(0.3)
        self.assertEqual(await self.browser.evaluate("opened"), [])

        # The right digits, one by one: the first shows in the answer's slot.
        first, second = await ask()
        await self.tap(KEYS[first])
        await asyncio.sleep(0.3)
        shot = await self.browser.screenshot()
        self.keep(shot, "gate.png")
        self.assertEqual(read_digit(shot, ANSWER_DIGITS[0], digit_pictures(1)), first)
        self.assertEqual(await self.browser.evaluate("opened"), [])
        await self.tap(KEYS[second])
        await asyncio.sleep(0.3)
        self.assertEqual(await self.browser.evaluate("opened"), [[page, "_blank", "noopener,noreferrer"]])
        self.assert_no_errors()

    def test_under_the_advertisement_before_the_sing_along_nothing_runs(self):
        self.run_async(self.advertisement_before_the_sing_along())

    async def advertisement_before_the_sing_along(self):
        await self.browser.view(960, 640)
        await self.browser.open(self.server.address + "?seed=1")
        await self.event({"event": "running", "scene": "MainScene"})
        await self.tap(PLAY)
        await self.event({"event": "running", "scene": "LoadingScene"})
        await self.event({"event": "director", "op": "stopAnimation"})
        await asyncio.sleep(0.5)
        await self.tap(INTERSTITIAL_CLOSE)
        await self.event({"event": "running", "scene": "SelectionScene"})
        await asyncio.sleep(1)

        # Level 8 goes through the loading screen: its advertisement sends
        # the game to the background, and longer than the countdown nothing
        # of the sing-along runs or sounds.
        mark = len(self.trace())
        await self.tap(LEVEL_EIGHT)
        await self.event({"event": "running", "scene": "LoadingScene"}, after=mark)
        stopped = await self.event({"event": "director", "op": "stopAnimation"}, after=mark)
        await asyncio.sleep(13)
        advertisement = await self.browser.screenshot()
        self.keep(advertisement, "advertisement-before-the-sing-along.png")
        picture = Image.open(os.path.join(ROOT, "assets", "desktop", "interstitial.png")).convert("RGB")
        self.assertGreater(alike(advertisement, picture, box=(0, 140, 780, 640)), 0.9)
        under = self.trace()[stopped + 1:]
        self.assertEqual(under, [], "the game did nothing under the advertisement")
        if SETTINGS.shots:
            with open(os.path.join(SETTINGS.shots, "advertisement-before-the-sing-along.jsonl"), "w") as out:
                out.writelines(json.dumps(event) + "\n" for event in self.trace()[mark:])

        # Closed, the game comes back and the loading screen leaves on its next tick.
        mark = len(self.trace())
        await self.tap(INTERSTITIAL_CLOSE)
        await self.event({"event": "director", "op": "startAnimation"}, after=mark)
        await self.event({"event": "host", "call": "isInterstialClosed", "result": True}, after=mark)
        await self.event({"event": "running", "scene": "MusicScene"}, after=mark)
        await asyncio.sleep(3)
        self.keep(await self.browser.screenshot(), "sing-along.png")
        self.assert_no_errors()

    def test_a_store_address_that_is_no_web_address_opens_nothing(self):
        self.run_async(self.not_a_web_address())

    async def not_a_web_address(self):
        await self.browser.view(960, 640)
        await self.browser.open(self.server.address + "?seed=1&game-page=javascript:alert(1)")
        await self.event({"event": "running", "scene": "MainScene"})
        mark = len(self.trace())
        await self.tap(RATE_US)
        await self.event({"event": "sound", "op": "play"}, after=mark)
        await asyncio.sleep(0.5)
        self.assertEqual([event for event in self.trace()[mark:] if event.get("call") == "openURL"], [])
        self.assertTrue(any(event["event"] == "log" and "javascript:alert(1)" in event["text"]
                            for event in self.trace()[mark:]))
        self.assert_no_errors()

    def test_a_phone_held_landscape_sees_the_whole_canvas_goes_to_the_background_and_plays_by_touch(self):
        self.run_async(self.phone())

    async def phone(self):
        width, height = 780, 360
        await self.browser.view(width, height, mobile=True)
        await self.browser.open(self.server.address + "?seed=1")
        await self.event({"event": "running", "scene": "MainScene"})
        await asyncio.sleep(2)
        shot = await self.browser.screenshot()
        self.keep(shot, "phone-title.png")
        self.assertEqual(shot.size, (width, height))
        self.assertGreater(alike(shot, self.references["title"]), 0.85)
        canvas = await self.browser.evaluate(
            "(() => { const r = canvas.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height, document.documentElement.scrollWidth,"
            " document.documentElement.scrollHeight]; })()")
        self.assertEqual(canvas, [0, 0, width, height, width, height])

        # Another tab, then back.
        mark = len(self.trace())
        hide = ("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
                "document.dispatchEvent(new Event('visibilitychange'));")
        await self.browser.evaluate(hide % ("true", "hidden"))
        stopped = await self.event({"event": "director", "op": "stopAnimation"}, after=mark)
        await self.event({"event": "sound", "op": "pauseAll"}, after=mark)
        await self.event({"event": "music", "op": "pause"}, after=mark)
        await self.browser.evaluate(hide % ("false", "visible"))
        await self.event({"event": "music", "op": "resume"}, after=stopped)
        await self.event({"event": "sound", "op": "resumeAll"}, after=stopped)
        await self.event({"event": "director", "op": "startAnimation"}, after=stopped)

        # Fingers on the phone's smaller screen land where the canvas shows them.
        size = (width, height)
        mark = len(self.trace())
        await self.tap(PLAY, finger=1, size=size)
        await self.event({"event": "running", "scene": "LoadingScene"}, after=mark)
        await self.event({"event": "host", "call": "showAdmobInterstitial"}, after=mark)
        await asyncio.sleep(2)
        await self.tap(INTERSTITIAL_CLOSE, finger=1, size=size)
        await self.event({"event": "running", "scene": "SelectionScene"}, after=mark)
        await asyncio.sleep(1.5)
        chart = await self.browser.screenshot()
        self.keep(chart, "phone-map.png")
        self.assertGreater(alike(chart, self.references["map"]), 0.85)
        await self.tap(LEVEL_ONE, finger=2, size=size)
        await self.event({"event": "running", "scene": "SpaScene"}, after=mark)
        await asyncio.sleep(1)
        level = await self.browser.screenshot()
        self.keep(level, "phone-level-1.png")
        self.assertGreater(alike(level, self.references["level"]), 0.85)
        self.assert_no_errors()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "tumbledale"))
    parser.add_argument("--shots", help="keep the screenshots here")
    arguments, rest = parser.parse_known_args()
    SETTINGS.site, SETTINGS.program, SETTINGS.shots = arguments.site, arguments.program, arguments.shots
    result = unittest.main(argv=[sys.argv[0], "-v", *rest], exit=False).result
    failed = len(result.failures) + len(result.errors)
    print(f"web: {result.testsRun - failed} passed, {failed} failed")
    return 1 if failed or not result.testsRun else 0


if __name__ == "__main__":
    sys.exit(main())
