"""Headless Chromium driven through its DevTools protocol: one page, its
console, screenshots, and mouse and touch input in page pixels."""

import asyncio
import base64
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

import websockets
from PIL import Image


def find_chromium():
    for name in (os.environ.get("TUMBLEDALE_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no Chromium found: install Debian's chromium, or set TUMBLEDALE_CHROMIUM")


class Browser:
    """A headless Chromium with one page attached. Console lines, errors and
    exceptions of the page are collected as they come."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="tumbledale-chromium-")
        command = [
            find_chromium(), "--headless", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
            # WebGL without a graphics card.
            "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            # A closed network: nothing of Chromium's own reaches for it.
            "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-quic", "--disable-default-apps", "--mute-audio", "about:blank",
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        # Its messages go to a file, which never fills up as a pipe would.
        messages = os.path.join(self.profile, "messages.log")
        with open(messages, "w") as out:
            self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=out)
        self.address = None
        deadline = time.monotonic() + 30
        while not self.address and time.monotonic() < deadline and self.process.poll() is None:
            with open(messages) as seen:
                found = re.search(r"DevTools listening on (ws://\S+)", seen.read())
            if found:
                self.address = found.group(1)
            else:
                time.sleep(0.05)
        if not self.address:
            with open(messages) as seen:
                raise RuntimeError("Chromium did not start: " + " ".join(command) + "\n" + seen.read())
        self.console = []      # (level, text), in order
        self.exceptions = []   # texts of uncaught exceptions
        self.responses = {}    # request id: the response's address, status, headers and bytes as sent
        self.socket = None
        self.session = None
        self.next_id = 0
        self.replies = {}
        self.reader = None

    async def start(self):
        self.socket = await websockets.connect(self.address, max_size=None)
        self.reader = asyncio.ensure_future(self._read())
        target = await self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = await self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                                   session=False)
        self.session = attached["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            await self.send(domain + ".enable")

    async def close(self):
        if self.socket:
            await self.socket.close()
        if self.reader:
            self.reader.cancel()
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    async def _read(self):
        async for message in self.socket:
            reply = json.loads(message)
            if "id" in reply:
                future = self.replies.pop(reply["id"], None)
                if future and not future.done():
                    future.set_result(reply)
                continue
            method, params = reply.get("method"), reply.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
                self.console.append((params["type"], text))
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                self.exceptions.append(details.get("exception", {}).get("description", details.get("text")))
            elif method == "Network.responseReceived":
                response = params["response"]
                self.responses[params["requestId"]] = {
                    "url": response["url"], "status": response["status"], "bytes": 0,
                    "headers": {name.lower(): value for name, value in response["headers"].items()},
                    "from_worker": response.get("fromServiceWorker", False)}
            elif method == "Network.loadingFinished" and params["requestId"] in self.responses:
                self.responses[params["requestId"]]["bytes"] = params["encodedDataLength"]
            elif method == "Log.entryAdded":
                entry = params["entry"]
                self.console.append((entry["level"], " ".join(filter(None, (entry["text"], entry.get("url"))))))

    async def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        future = asyncio.get_running_loop().create_future()
        self.replies[self.next_id] = future
        await self.socket.send(json.dumps(message))
        reply = await asyncio.wait_for(future, 60)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    async def view(self, width, height, mobile=False, ratio=1):
        """A screen of width x height CSS pixels, `ratio` device pixels a CSS pixel."""
        await self.send("Emulation.setDeviceMetricsOverride",
                        {"width": width, "height": height, "screenWidth": width, "screenHeight": height,
                         "deviceScaleFactor": ratio, "mobile": mobile,
                         "screenOrientation": {"type": "portraitPrimary" if height > width else "landscapePrimary",
                                               "angle": 0 if height > width else 90}})
        # A screen that takes touches, as a phone, a tablet or a touchscreen computer.
        await self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    async def open(self, address):
        await self.send("Page.navigate", {"url": address})

    async def reload(self):
        await self.send("Page.reload", {"ignoreCache": False})

    async def network(self, bits_a_second=None, offline=False):
        """Watches the page's requests; a connection of that speed (None: as fast as it goes).
        A slow one reaches the page alone, not its service worker, which is left out."""
        await self.send("Network.enable")
        await self.send("Network.setBypassServiceWorker", {"bypass": bool(bits_a_second)})
        speed = bits_a_second / 8 if bits_a_second else -1
        await self.send("Network.emulateNetworkConditions",
                        {"offline": offline, "latency": 40 if bits_a_second else 0, "downloadThroughput": speed,
                         "uploadThroughput": speed})

    async def evaluate(self, expression, wait=False):
        """The expression's value; with `wait`, the value its promise resolves to."""
        result = await self.send("Runtime.evaluate",
                                 {"expression": expression, "returnByValue": True, "awaitPromise": wait})
        return result["result"].get("value")

    async def screenshot(self):
        shot = await self.send("Page.captureScreenshot", {"format": "png"})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    async def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            await self.send("Input.dispatchMouseEvent",
                            {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                             "clickCount": 1})

    async def key(self, name):
        codes = {"Escape": 27, "Backspace": 8}
        for kind in ("rawKeyDown", "keyUp"):
            await self.send("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": name,
                                                       "windowsVirtualKeyCode": codes[name]})

    async def touch(self, kind, points):
        """kind: touchStart, touchMove or touchEnd; points: [(id, x, y)] still down after it."""
        await self.send("Input.dispatchTouchEvent",
                        {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, x, y in points]})
