#!/usr/bin/env python3
"""The web build played in headless Chromium: the page is served, the game
starts on the title, the mouse taps play, a finger closes the advertisement
on the loading screen, opens level 1 on the map and plays its first step;
under the advertisement before the sing-along nothing runs.
What the page shows is compared with what the desktop program draws headless
at the same places, and the game's trace is read from the page's console.
This runs the other modules' tests too (MODULES): phones and tablets, the
page's address, slow and missing networks, the server, the frame rates.

    browser_test.py SITE [--program build/tumbledale] [--shots DIR] [module.Class.test ...]
"""

import argparse
import asyncio
import json
import os
import sys
import time
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webpage  # noqa: E402
from webpage import (AUDIO, BRUSH_PATH, INTERSTITIAL_CLOSE, LEVEL_ONE, PLAY, ROOT, SETTINGS, PageTest,  # noqa: E402
                     alike, on_page, references)

LEVEL_EIGHT = (91, 218)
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
# The store page of the build, whatever the page's address says.
GAME_PAGE = "https://play.google.com/store/apps/details?id=org.tumbledale.game"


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


class WebGameTest(PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.references = references()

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

    def test_a_store_link_opens_the_builds_page_in_a_new_tab_only_once_the_gate_is_answered(self):
        self.run_async(self.store_link())

    async def store_link(self):
        # A shared link that names another page is not listened to.
        await self.browser.view(960, 640)
        await self.browser.open(self.server.address + "?seed=1&game-page=https://example.org/tumbledale")
        await self.event({"event": "running", "scene": "MainScene"})
        await self.browser.evaluate("window.opened = []; window.open = (...how) => { opened.push(how); return null; }")

        async def ask():
            mark = len(self.trace())
            await self.tap(RATE_US)
            await self.event({"event": "host", "call": "openURL", "arg": GAME_PAGE}, after=mark)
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
        self.assertEqual(await self.browser.evaluate("opened"), [[GAME_PAGE, "_blank", "noopener,noreferrer"]])
        self.assertEqual([event for event in self.trace() if event.get("arg", "").startswith("https://example.org")], [])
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
        # of the sing-along runs or sounds; the game's sounds are held.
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
        self.assertEqual(under, [{"frame": self.trace()[stopped]["frame"], "event": "sound", "op": "pauseAll"},
                                 {"frame": self.trace()[stopped]["frame"], "event": "music", "op": "pause"}],
                         "the game did nothing under the advertisement but hold its sounds")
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


# The browser tests of each part of the page, in the order they run.
MODULES = ["browser_test", "phone_test", "address_test", "network_test", "server_test", "frame_rate_test"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "tumbledale"))
    parser.add_argument("--shots", help="keep the screenshots here")
    arguments, rest = parser.parse_known_args()
    SETTINGS.site, SETTINGS.program, SETTINGS.shots = arguments.site, arguments.program, arguments.shots
    # Test names (module.Class.test) choose some; none, all.
    loader = unittest.TestLoader()
    suite = loader.loadTestsFromNames(rest) if rest else unittest.TestSuite(
        loader.loadTestsFromModule(__import__(name)) for name in MODULES)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"web: {result.testsRun - failed} passed, {failed} failed")
    return 1 if failed or not result.testsRun else 0


if __name__ == "__main__":
    sys.exit(main())
