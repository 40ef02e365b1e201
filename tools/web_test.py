#!/usr/bin/env python3
"""The browser build's end-to-end test (make web-test): serves build-web/ on the loopback
address and drives headless Chromium through it, as a user would.

1. The screen arrives: the roll button's red at its place, within 10 s of the load.
2. A click on the roll button starts the sound, changes the words, and Ctrl+C copies them.
3. A reload shows the same combination, read back from IndexedDB.
4. The page follows a resize and the device's pixel ratio.
5. Online, a share opens its address in a new tab; offline, it shows its alert in the page.
6. The page speaks the browser's language.

The page is 1280 x 800 CSS pixels at a pixel ratio of 1, the native program's default size,
so the elements lie where its headless screenshot shows them. Each check prints one line; the
closing line counts them. Exit status 0 when all passed.
"""

import hashlib
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_web  # noqa: E402
import web_browser  # noqa: E402

WIDTH, HEIGHT = 1280, 800
ROLL_BUTTON = (1160, 675)
# Two points of the roll button's red face, left and right of its arrows.
ROLL_RED = [(1100, 675), (1215, 675)]
FACEBOOK_BUTTON = (60, 578)
# Once the page is 1000 x 700 at a pixel ratio of 2, where the screen of 1280 x 800 is drawn
# 1.5625 times larger and 75 pixels down: an alert's one button, below its sheen, and a point of
# the roll button's red face, which the alert dims.
ALERT_BUTTON = (1000, 797)
DIMMED_ROLL_RED = (1719, 1130)
# The panel with the two words and the media band.
WORDS = (100, 140, 1180, 530)
ARRIVAL_LIMIT_S = 10
SETTLE_LIMIT_S = 15


def is_red(colour):
    red, green, blue = colour
    return red > 200 and green < 130 and blue < 130


def words_of(picture):
    """A digest of the panel's pixels: the same words, the same digest."""
    left, top, right, bottom = WORDS
    digest = hashlib.sha256()
    for y in range(top, bottom):
        row = picture.rows[y]
        digest.update(bytes(row[left * picture.channels:right * picture.channels]))
    return digest.hexdigest()


class Run:
    def __init__(self, page, address, shots):
        self.page = page
        self.address = address
        self.shots = shots
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print("PASS %s%s" % (name, " (%s)" % detail if detail else ""), flush=True)
        else:
            self.failed += 1
            print("FAIL %s%s" % (name, ": %s" % detail if detail else ""), flush=True)
            tail = "\n    ".join(self.page.console[-15:])
            if tail:
                print("    page console:\n    " + tail, flush=True)

    def save(self, picture, name):
        picture.save(os.path.join(self.shots, name + ".png"))

    def arrived(self, start, limit):
        """The first screenshot with the roll button's red, and the seconds it took since
        `start`; or None."""
        while time.monotonic() - start < limit:
            picture = self.page.screenshot()
            if all(is_red(picture.at(x, y)) for x, y in ROLL_RED):
                return picture, time.monotonic() - start
            time.sleep(0.1)
        return None, time.monotonic() - start

    def settled(self):
        """The words once two screenshots half a second apart show the same ones."""
        last = None
        deadline = time.monotonic() + SETTLE_LIMIT_S
        while time.monotonic() < deadline:
            picture = self.page.screenshot()
            words = words_of(picture)
            if words == last:
                return picture, words
            last = words
            time.sleep(0.5)
        return picture, None

    def storage_saved(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.page.evaluate("Module.zibboStorageSaved ? Module.zibboStorageSaved() : false"):
                return True
            time.sleep(0.1)
        return False


def run_checks(run):
    page = run.page
    page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
              deviceScaleFactor=1, mobile=False)
    picture, seconds = run.arrived(page.navigate(run.address), ARRIVAL_LIMIT_S)
    run.check("the screen arrives", picture is not None,
              "%.1f s" % seconds if picture else "no roll button red after %d s" % ARRIVAL_LIMIT_S)
    if picture is None:
        run.save(page.screenshot(), "not-arrived")
        return
    before, words_before = run.settled()
    run.save(before, "arrived")

    sound = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null"
    before_click = page.evaluate(sound)
    page.click(*ROLL_BUTTON)
    time.sleep(0.5)
    after_click = page.evaluate(sound)
    # Before it, the audio is not opened yet or waits for the page's first activation.
    run.check("the sound starts at the first click",
              before_click in (None, "suspended") and after_click == "running",
              "%s, then %s" % (before_click, after_click))
    after, words_after = run.settled()
    run.save(after, "rolled")
    run.check("a click on the roll button changes the words",
              words_after is not None and words_after != words_before)

    page.call("Browser.grantPermissions", origin=run.address.rsplit("/", 1)[0],
              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    page.key("c", "KeyC", 67, control=True)
    time.sleep(0.5)
    copied = page.evaluate("navigator.clipboard.readText()", wait=True) or ""
    run.check("Ctrl+C copies the combination to the system's clipboard", len(copied) > 3,
              repr(copied)[:80])

    saved = run.storage_saved()
    run.check("the roll reaches IndexedDB", saved)
    picture, _ = run.arrived(page.reload(), ARRIVAL_LIMIT_S)
    reloaded, words_reloaded = run.settled() if picture else (page.screenshot(), None)
    run.save(reloaded, "reloaded")
    run.check("a reload shows the same combination",
              words_reloaded is not None and words_reloaded == words_after)

    # The page's window.open is watched, so that no real tab goes to the network.
    page.evaluate("window.zibboOpened = []; window.open = function (address, target) {"
                  " window.zibboOpened.push([address, target]); return null; }")
    page.click(*FACEBOOK_BUTTON)
    opened = []
    deadline = time.monotonic() + 5
    while not opened and time.monotonic() < deadline:
        time.sleep(0.1)
        opened = page.evaluate("window.zibboOpened") or []
    run.check("online, a share opens its address in a new tab",
              len(opened) == 1 and opened[0][1] == "_blank" and
              opened[0][0].startswith("https://"), repr(opened)[:120])

    page.call("Emulation.setDeviceMetricsOverride", width=1000, height=700, deviceScaleFactor=2,
              mobile=False)
    time.sleep(1)
    canvas = page.evaluate("[document.getElementById('canvas').width, "
                           "document.getElementById('canvas').height]")
    shown = page.screenshot()
    run.check("the page follows a resize and the pixel ratio",
              canvas == [2000, 1400] and shown.at(1000, 700) != (0, 0, 0),
              "canvas %r" % canvas)

    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", offline=True, latency=0,
              downloadThroughput=-1, uploadThroughput=-1)
    online = page.evaluate("navigator.onLine")
    del page.dialogs[:]
    roll_before = page.screenshot().at(*DIMMED_ROLL_RED)
    page.click(*FACEBOOK_BUTTON)
    deadline = time.monotonic() + 10
    shown = page.screenshot()
    while is_red(shown.at(*DIMMED_ROLL_RED)) and time.monotonic() < deadline:
        time.sleep(0.1)
        shown = page.screenshot()
    run.save(shown, "offline-alert")
    # The screen dimmed behind a red button: the alert drawn over it.
    run.check("offline, a share shows its alert in the page, not the browser's",
              is_red(roll_before) and not is_red(shown.at(*DIMMED_ROLL_RED)) and
              is_red(shown.at(*ALERT_BUTTON)) and not page.dialogs,
              "the roll button %r, before %r, the alert's button %r (navigator.onLine was %r; "
              "browser dialogs %r)" % (shown.at(*DIMMED_ROLL_RED), roll_before,
                                       shown.at(*ALERT_BUTTON), online, page.dialogs))


def check_language(run):
    """The page speaks the browser's language: French in a browser set to French."""
    page = web_browser.Page(WIDTH, HEIGHT)
    try:
        # The browser's languages (navigator.languages) are those it asks sites for.
        agent = page.call("Browser.getVersion")["userAgent"]
        page.call("Network.setUserAgentOverride", userAgent=agent, acceptLanguage="fr-FR,fr")
        page.navigate(run.address + "?trace")
        deadline = time.monotonic() + ARRIVAL_LIMIT_S
        chosen = []
        while not chosen and time.monotonic() < deadline:
            page.evaluate("1")
            chosen = [line for line in page.console if line.startswith("LANGUAGE:")]
            time.sleep(0.1)
        run.check("the language follows the browser's", bool(chosen) and chosen[0].endswith(" fr"),
                  chosen[0] if chosen else "no language trace")
    finally:
        page.close()


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "build-web"))
    if not os.path.isfile(os.path.join(root, "zibbo.html")):
        sys.exit("web_test: no %s/zibbo.html: run make web first" % root)
    shots = os.path.join(root, "test-shots")
    os.makedirs(shots, exist_ok=True)
    listening = threading.Event()
    where = {}

    def ready(address):
        where["address"] = address
        listening.set()

    threading.Thread(target=serve_web.serve, args=(root, 0, ready), daemon=True).start()
    if not listening.wait(10):
        sys.exit("web_test: the server did not start")
    page = web_browser.Page(WIDTH, HEIGHT)
    run = Run(page, where["address"], shots)
    try:
        run_checks(run)
    finally:
        page.close()
    check_language(run)
    print("screenshots in %s" % shots)
    print("%d passed, %d failed" % (run.passed, run.failed))
    return 0 if run.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
