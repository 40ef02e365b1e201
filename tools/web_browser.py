"""Headless Chromium driven through the Chrome DevTools protocol, with the standard library
alone: a WebSocket client of its own, the protocol's commands and events, and a PNG reader for
the screenshots. Used by the browser build's test (web_test.py) and its start benchmark.
"""

import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.parse
import urllib.request
import zlib

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--enable-unsafe-swiftshader",
]


def find_chromium():
    """The browser named by ZIBBO_CHROMIUM, else chromium (or chromium-browser) on PATH."""
    named = os.environ.get("ZIBBO_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    raise SystemExit("no chromium on PATH (set ZIBBO_CHROMIUM to the browser to use)")


class WebSocket:
    """A WebSocket client for one ws:// address: text messages, masked as a client must."""

    def __init__(self, address, timeout=30):
        parts = urllib.parse.urlsplit(address)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            "GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n"
            % (parts.path, parts.hostname, parts.port, key))
        self.sock.sendall(request.encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the connection during the handshake")
            answer += chunk
        head, self.pending = answer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise ConnectionError("the browser refused the WebSocket: %r" % head[:200])

    def send(self, text):
        payload = text.encode()
        header = bytes([0x81])
        if len(payload) < 126:
            header += bytes([0x80 | len(payload)])
        elif len(payload) < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(byte ^ mask[index % 4] for index, byte in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def _read(self, count):
        while len(self.pending) < count:
            chunk = self.sock.recv(max(65536, count - len(self.pending)))
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            self.pending += chunk
        data, self.pending = self.pending[:count], self.pending[count:]
        return data

    def receive(self):
        """The next text message; pings are answered, fragments joined."""
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 0x9:
                self.sock.sendall(bytes([0x8A, len(payload)]) + payload)
                continue
            if opcode == 0x8:
                raise ConnectionError("the browser closed the WebSocket")
            message += payload
            if first & 0x80:
                return message.decode()

    def close(self):
        self.sock.close()


class Page:
    """One page of a headless Chromium of its own, with a fresh profile."""

    def __init__(self, width=1280, height=800):
        self.profile = tempfile.mkdtemp(prefix="zibbo-chromium-")
        flags = CHROMIUM_FLAGS + [
            "--user-data-dir=" + self.profile, "--remote-debugging-port=0",
            "--window-size=%d,%d" % (width, height), "about:blank"]
        # Chromium refuses to run as root with its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self.process = subprocess.Popen([find_chromium()] + flags, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.events = []
        self.console = []
        self.console_times = []
        # The page's dialogs (alert, confirm, beforeunload), answered as they open: alerts
        # accepted, the others dismissed, so that a dialog never holds the page.
        self.dialogs = []
        self.next_id = 1
        self.socket = WebSocket(self._page_address())
        for domain in ("Page", "Runtime"):
            self.call(domain + ".enable")

    def _page_address(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise SystemExit("chromium ended at its start (status %d)" % self.process.returncode)
            if os.path.exists(port_file):
                with open(port_file) as lines:
                    port = lines.readline().strip()
                if port:
                    try:
                        with urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port) as answer:
                            targets = json.load(answer)
                        for target in targets:
                            if target.get("type") == "page":
                                return target["webSocketDebuggerUrl"]
                    except OSError:
                        pass
            time.sleep(0.05)
        raise SystemExit("chromium did not open its debugging port in 30 s")

    def _send(self, method, **params):
        ident = self.next_id
        self.next_id += 1
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        return ident

    def _take(self, message):
        if message.get("method") == "Page.javascriptDialogOpening":
            self.dialogs.append(message["params"])
            self._send("Page.handleJavaScriptDialog",
                       accept=message["params"]["type"] == "alert")
        elif message.get("method") == "Runtime.consoleAPICalled":
            texts = [str(argument.get("value", argument.get("description", "")))
                     for argument in message["params"]["args"]]
            self.console.append(" ".join(texts))
            # The browser's own clock (ms since the epoch), as performance.timeOrigin counts.
            self.console_times.append((message["params"]["timestamp"], self.console[-1]))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get(
                "description", details.get("text", "")))
        self.events.append(message)

    def call(self, method, **params):
        """Runs one protocol command and gives its result; events that come meanwhile are kept."""
        ident = self._send(method, **params)
        while True:
            message = json.loads(self.socket.receive())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._take(message)

    def wait_event(self, method, timeout):
        """The first event named `method` since the last look, or None after `timeout` s."""
        deadline = time.monotonic() + timeout
        while True:
            for index, event in enumerate(self.events):
                if event.get("method") == method:
                    del self.events[:index + 1]
                    return event["params"]
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            self.socket.sock.settimeout(remaining)
            try:
                self._take(json.loads(self.socket.receive()))
            except socket.timeout:
                return None
            finally:
                self.socket.sock.settimeout(30)

    def evaluate(self, expression, wait=False):
        """The value of `expression` in the page; with `wait`, of the promise it gives."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=wait)
        return result.get("result", {}).get("value")

    def _load(self, method, **params):
        self.events.clear()
        start = time.monotonic()
        self.call(method, **params)
        self.wait_event("Page.loadEventFired", 30)
        return start

    def navigate(self, address):
        """Loads `address` and waits for the page's load event; gives the time it started."""
        return self._load("Page.navigate", url=address)

    def reload(self):
        """As navigate(), for the page shown."""
        return self._load("Page.reload", ignoreCache=True)

    def screenshot(self):
        """The page's picture as a Picture."""
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return Picture(base64.b64decode(data))

    def click(self, x, y):
        """A left click at (x, y) in CSS pixels of the page."""
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)
            time.sleep(0.05)

    def key(self, key, code, key_code, control=False):
        """A key pressed and released, with Ctrl held down around it when `control`."""
        keys = [("Control", "ControlLeft", 17)] if control else []
        keys.append((key, code, key_code))
        modifiers = 2 if control else 0
        for name, where, number in keys:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", key=name, code=where,
                      windowsVirtualKeyCode=number, modifiers=modifiers)
            time.sleep(0.05)
        for name, where, number in reversed(keys):
            self.call("Input.dispatchKeyEvent", type="keyUp", key=name, code=where,
                      windowsVirtualKeyCode=number, modifiers=modifiers if name != key else 2 * control)
            time.sleep(0.05)

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


class Picture:
    """The pixels of an 8-bit RGB or RGBA PNG, as Chromium writes them."""

    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        self.data = data
        position = 8
        compressed = b""
        while position < len(data):
            length, kind = struct.unpack(">I4s", data[position:position + 8])
            body = data[position + 8:position + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour = struct.unpack(">IIBB", body[:10])
                if depth != 8 or colour not in (2, 6):
                    raise ValueError("only 8-bit RGB and RGBA pictures are read")
                self.channels = 4 if colour == 6 else 3
            elif kind == b"IDAT":
                compressed += body
            position += 12 + length
        self.rows = self._unfilter(zlib.decompress(compressed))

    def _unfilter(self, raw):
        stride = self.width * self.channels
        rows = []
        previous = bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind = raw[start]
            row = bytearray(raw[start + 1:start + 1 + stride])
            for i in range(stride):
                left = row[i - self.channels] if i >= self.channels else 0
                up = previous[i]
                corner = previous[i - self.channels] if i >= self.channels else 0
                if kind == 1:
                    row[i] = (row[i] + left) & 0xFF
                elif kind == 2:
                    row[i] = (row[i] + up) & 0xFF
                elif kind == 3:
                    row[i] = (row[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    guess = left + up - corner
                    near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                               (abs(guess - corner), 2, corner))
                    row[i] = (row[i] + near[2]) & 0xFF
            rows.append(row)
            previous = row
        return rows

    def at(self, x, y):
        """(red, green, blue) of the pixel at (x, y)."""
        offset = x * self.channels
        return tuple(self.rows[y][offset:offset + 3])

    def save(self, path):
        with open(path, "wb") as file:
            file.write(self.data)
