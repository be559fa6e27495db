"""The page on a phone: held landscape it shows the whole canvas, sharp but
with a drawing buffer capped for the frame rate, starts the sound with a
finger and plays by touch; held upright it shows the turn-me picture, and no
touch beneath it reaches the game until the phone is turned."""

import asyncio

from webpage import AUDIO, LEVEL_ONE, PLAY, PageTest, alike, on_page, references

PHONE = (780, 360)
UPRIGHT = (360, 780)
# The turn-me picture's sky (page.css).
SKY = (0x7e, 0xc8, 0xf0)
CANVAS = ("(() => { const r = canvas.getBoundingClientRect();"
          " return [r.left, r.top, r.width, r.height, document.documentElement.scrollWidth,"
          " document.documentElement.scrollHeight, canvas.width, canvas.height]; })()")
FULL_SCREEN = "document.fullscreenElement ? document.fullscreenElement.tagName : null"


def sky_share(shot):
    pixels = list(shot.getdata())
    return sum(1 for pixel in pixels if all(abs(a - b) < 12 for a, b in zip(pixel, SKY))) / len(pixels)


class PhoneTest(PageTest):
    def test_a_phone_held_landscape_sees_the_whole_canvas_starts_sound_by_finger_and_plays_by_touch(self):
        self.run_async(self.landscape())

    async def landscape(self):
        width, height = PHONE
        await self.browser.view(width, height, mobile=True, ratio=3)
        await self.browser.open(self.server.address + "?seed=1")
        await self.event({"event": "running", "scene": "MainScene"})
        await asyncio.sleep(2)
        shot = await self.browser.screenshot()
        self.keep(shot, "phone-title.png")
        self.assertEqual(shot.size, (3 * width, 3 * height))
        self.assertGreater(alike(shot, references()["title"]), 0.85)
        # The whole canvas, in a drawing buffer of 1.5 pixels a CSS pixel, not 3.
        self.assertEqual(await self.browser.evaluate(CANVAS), [0, 0, width, height, width, height, 1170, 540])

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

        # A finger, and no mouse at all, starts the sound; fingers on the
        # phone's smaller screen land where the canvas shows them.
        self.assertEqual(await self.browser.evaluate(AUDIO), "suspended")
        mark = len(self.trace())
        await self.to_the_map(size=PHONE)
        self.assertEqual(await self.browser.evaluate(AUDIO), "running")
        self.assertEqual(await self.browser.evaluate(FULL_SCREEN), "HTML")
        await asyncio.sleep(1.5)
        chart = await self.browser.screenshot()
        self.keep(chart, "phone-map.png")
        self.assertGreater(alike(chart, references()["map"]), 0.85)
        await self.tap(LEVEL_ONE, finger=2, size=PHONE)
        await self.event({"event": "running", "scene": "SpaScene"}, after=mark)
        await asyncio.sleep(1)
        level = await self.browser.screenshot()
        self.keep(level, "phone-level-1.png")
        self.assertGreater(alike(level, references()["level"]), 0.85)
        self.assert_no_errors()

    def test_a_phone_held_upright_shows_the_turn_me_picture_and_nothing_beneath_takes_a_touch(self):
        self.run_async(self.upright())

    async def upright(self):
        width, height = UPRIGHT
        await self.browser.view(width, height, mobile=True, ratio=3)
        await self.browser.open(self.server.address + "?seed=1")
        await self.event({"event": "running", "scene": "MainScene"})
        await asyncio.sleep(1)
        shot = await self.browser.screenshot()
        self.keep(shot, "phone-upright.png")
        self.assertGreater(sky_share(shot), 0.9)

        # Fingers all over the picture, the play button's place among them, a
        # click and the back key: nothing reaches the game, nothing goes full screen.
        mark = len(self.trace())
        places = [PLAY, *((x, y) for x in range(60, 960, 150) for y in range(60, 640, 140))]
        for finger, point in enumerate(places, start=1):
            await self.tap(point, finger=finger, size=UPRIGHT)
        await self.tap(PLAY, size=UPRIGHT)
        await self.browser.key("Escape")
        await asyncio.sleep(1)
        self.assertEqual([event["event"] for event in self.trace()[mark:]
                          if event["event"] in ("sound", "replace", "host")], [])
        self.assertIsNone(await self.browser.evaluate(FULL_SCREEN))
        self.assertGreater(sky_share(await self.browser.screenshot()), 0.9)

        # Turned: the picture goes, and the first touch plays.
        await self.browser.view(*PHONE, mobile=True, ratio=3)
        await asyncio.sleep(1)
        turned = await self.browser.screenshot()
        self.keep(turned, "phone-turned.png")
        self.assertGreater(alike(turned, references()["title"]), 0.85)
        mark = len(self.trace())
        await self.tap(PLAY, finger=1, size=PHONE)
        await self.event({"event": "running", "scene": "LoadingScene"}, after=mark)
        self.assert_no_errors()
