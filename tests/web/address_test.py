"""Whatever the page's address carries, the game starts: what it does not
know is left out with a warning, a setting without a proper value keeps its
default, and the settings it does know still count."""

import asyncio

from webpage import PageTest

# The address's settings, the program's arguments they make, and the names
# the console warns about.
ADDRESSES = [
    ("?seed=1&mute", ["--seed", "1", "--mute"], []),
    ("?no-ads=1&mute=off", ["--no-ads"], []),
    ("?utm_source=newsletter&utm_medium=email", [], ["utm_source", "utm_medium"]),
    ("?fbclid=IwAR2x_Qk9-LmN0pQ&no-ads", ["--no-ads"], ["fbclid"]),
    ("?seed=abc", [], ["seed=abc"]),
    ("?seed=4294967296&seed=-1&seed=", [], ["seed=4294967296", "seed=-1", "seed="]),
    ("?game-page", [], ["game-page"]),
    ("?maker-page=javascript:alert(1)&seed=7", ["--seed", "7"], ["maker-page"]),
    ("?headless", [], ["headless"]),
    ("?events=5&script=/dev/zero&monkey=3", [], ["events", "script", "monkey"]),
    ("?mute=maybe&no-ads", ["--no-ads"], ["mute=maybe"]),
    ("?=5&seed=%31", ["--seed", "1"], ['""']),
]


class AddressTest(PageTest):
    def test_any_address_starts_the_game_with_the_settings_it_knows(self):
        self.run_async(self.addresses())

    async def addresses(self):
        await self.browser.view(960, 640)
        for search, arguments, warned in ADDRESSES:
            with self.subTest(search):
                self.browser.console.clear()
                await self.browser.open(self.server.address + search)
                await self.event({"event": "running", "scene": "MainScene"}, timeout=30)
                await asyncio.sleep(0.3)
                self.assertEqual(await self.browser.evaluate("Module.arguments"), arguments)
                warnings = [text for text in self.warnings() if "in the address" in text]
                self.assertEqual(len(warnings), len(warned), warnings)
                for name, warning in zip(warned, warnings):
                    self.assertIn(name, warning)
                self.assert_no_errors()
