"""The frame rate the page draws at on a computer's screen (1 device pixel a
CSS pixel), a tablet's (2) and a phone's (3), on the title, the map, the road
and the parachute jump. Measured and printed, not asserted: the machine is
shared, and Chromium draws WebGL in software here."""

import asyncio
import sys

from webpage import LEVEL_SEVEN, LEVEL_THIRTEEN, PageTest

LEAVE = (370, 300)
SCREENS = [("computer", 960, 640, 1), ("tablet", 1180, 820, 2), ("phone", 780, 360, 3)]
SECONDS = 3
FRAMES_A_SECOND = """new Promise((resolve) => {
    let frames = 0, start = null;
    const tick = (now) => {
        if (start === null) start = now;
        else frames++;
        if (now - start < %d) requestAnimationFrame(tick);
        else resolve([frames * 1000 / (now - start), canvas.width, canvas.height]);
    };
    requestAnimationFrame(tick);
})""" % (SECONDS * 1000)


class FrameRateTest(PageTest):
    def test_frame_rates_on_a_computer_a_tablet_and_a_phone(self):
        self.run_async(self.frame_rates())

    async def measure(self):
        await asyncio.sleep(1.5)
        return await self.browser.evaluate(FRAMES_A_SECOND, wait=True)

    async def level(self, point, scene, size, finger):
        mark = len(self.trace())
        await self.tap(point, finger=finger, size=size)
        await self.event({"event": "running", "scene": scene}, after=mark)
        return await self.measure()

    async def frame_rates(self):
        figures = []
        for name, width, height, ratio in SCREENS:
            size, finger = (width, height), (None if ratio == 1 else 1)
            await self.browser.view(width, height, mobile=ratio > 1, ratio=ratio)
            await self.browser.open(self.server.address + "?seed=1")
            await self.event({"event": "running", "scene": "MainScene"})
            rates = {"title": await self.measure()}
            await self.to_the_map(size=size, finger=finger)
            rates["map"] = await self.measure()
            rates["road"] = await self.level(LEVEL_SEVEN, "RoadScene", size, finger)
            # Back to the title by the exit dialogue, and on to the parachute jump.
            mark = len(self.trace())
            await self.browser.key("Escape")
            await self.event({"event": "host", "call": "showExitDialogue"}, after=mark)
            await asyncio.sleep(0.5)
            await self.tap(LEAVE, finger=finger, size=size)
            await self.event({"event": "running", "scene": "MainScene"}, after=mark)
            await self.to_the_map(size=size, finger=finger)
            rates["parachute"] = await self.level(LEVEL_THIRTEEN, "ParachuteScene", size, finger)
            buffer = rates["title"][1:]
            figures.append(f"{name} {width} x {height} at {ratio} (drawing buffer {buffer[0]} x {buffer[1]}): " +
                           ", ".join(f"{scene} {rate:.0f}" for scene, (rate, *_) in rates.items()) +
                           " frames a second")
            for scene, (rate, *_) in rates.items():
                self.assertGreater(rate, 0, scene)
        print("\n" + "\n".join(figures), file=sys.stderr)
        self.assert_no_errors()
