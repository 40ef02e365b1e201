#!/usr/bin/env python3
"""Times a start to the arrived screen, in the browser and natively, in the same run.

Each start is a first launch, on empty storage: a fresh browser profile, a new storage file.
The screen has arrived when the application writes its trace "ZZZ SCENE: -- Display" (the
screen built and shown), and, in the browser, also when a screenshot first shows the roll
button's red at its place. The browser's time runs from the navigation (served from loopback,
nothing cached: the page, its script, the WebAssembly and the data set are all fetched) to
those moments; the native one from the start of the process.

    bench/web/measure_start.py [RUNS] [PAGE_DIR]    (after make build and make web)

PAGE_DIR is the folder of zibbo.html (build-web/ by default): another build of the page, say
one made with -DZIBBO_WEB_OPTIMIZE=-Os, is timed the same way.

The native start is measured headless (virtual time: the animations before the screen take
no wall time) and, where a display or Xvfb (package xvfb) is there, in a window.
"""

import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import serve_web  # noqa: E402
import web_browser  # noqa: E402
import web_test  # noqa: E402

ARRIVED = "ZZZ SCENE: -- Display"
LIMIT_S = 30


def native_start(headless, environment):
    """Seconds from the process's start to the trace of the arrived screen."""
    folder = tempfile.mkdtemp(prefix="zibbo-start-")
    command = [os.path.join(ROOT, "build", "zibbo"), "--data", os.path.join(ROOT, "assets"),
               "--storage", os.path.join(folder, "storage.sqlite"), "--trace", "--mute"]
    if headless:
        command += ["--headless", "--frames", "100000"]
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               stdin=subprocess.DEVNULL, env=environment, text=True)
    arrived = None
    try:
        for line in process.stderr:
            if ARRIVED in line:
                arrived = time.monotonic() - start
                break
            if time.monotonic() - start > LIMIT_S:
                break
    finally:
        process.kill()
        process.wait()
        shutil.rmtree(folder, ignore_errors=True)
    return arrived


def browser_start(address):
    """Seconds from the navigation to the trace (by the browser's clock), and to the first
    screenshot with the roll button's red (taking a screenshot takes some time: this one is
    an upper bound)."""
    page = web_browser.Page(web_test.WIDTH, web_test.HEIGHT)
    try:
        page.call("Emulation.setDeviceMetricsOverride", width=web_test.WIDTH,
                  height=web_test.HEIGHT, deviceScaleFactor=1, mobile=False)
        start = page.navigate(address + "?trace")
        red = None
        while time.monotonic() - start < LIMIT_S and red is None:
            picture = page.screenshot()
            if all(web_test.is_red(picture.at(x, y)) for x, y in web_test.ROLL_RED):
                red = time.monotonic() - start
        origin = page.evaluate("performance.timeOrigin")
        traced = next((stamp - origin for stamp, line in page.console_times if ARRIVED in line),
                      None)
        return (traced / 1000 if traced is not None else None), red
    finally:
        page.close()


def virtual_display():
    """A DISPLAY to open windows on, and the Xvfb started for it (or None)."""
    if os.environ.get("DISPLAY"):
        return os.environ["DISPLAY"], None
    if not shutil.which("Xvfb"):
        return None, None
    display = ":%d" % (os.getpid() % 400 + 100)
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1000x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return display, server


def summary(name, times):
    measured = [t for t in times if t is not None]
    if not measured:
        return "%-44s no arrival within %d s" % (name, LIMIT_S)
    text = "%-44s median %6.0f ms   fastest %6.0f ms" % (
        name, statistics.median(measured) * 1000, min(measured) * 1000)
    if len(measured) < len(times):
        text += "   (%d of %d runs did not arrive)" % (len(times) - len(measured), len(times))
    return text


def sizes(pages):
    lines = []
    for name in ("zibbo.wasm", "zibbo.data", "zibbo.js", "zibbo.html"):
        path = os.path.join(pages, name)
        with open(path, "rb") as file:
            data = file.read()
        lines.append("  %-11s %9d bytes, %9d gzipped" % (name, len(data),
                                                          len(gzip.compress(data, 9))))
    return lines


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    pages = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "build-web")
    for needed in (os.path.join(ROOT, "build", "zibbo"), os.path.join(pages, "zibbo.html")):
        if not os.path.exists(needed):
            sys.exit("measure_start: %s is missing: run make build and make web first" % needed)
    listening = threading.Event()
    where = {}

    def ready(address):
        where["address"] = address
        listening.set()

    threading.Thread(target=serve_web.serve, args=(pages, 0, ready),
                     daemon=True).start()
    listening.wait(10)

    environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
    results = {"headless": [], "window": [], "trace": [], "red": []}
    display, server = virtual_display()
    try:
        for _ in range(runs):
            results["headless"].append(native_start(True, environment))
            if display:
                results["window"].append(native_start(False, dict(environment, DISPLAY=display)))
            traced, red = browser_start(where["address"])
            results["trace"].append(traced)
            results["red"].append(red)
    finally:
        if server:
            server.terminate()
            server.wait()
    print("start to the arrived screen, %d runs each, first launches:" % runs)
    print(summary("native, headless (to the trace)", results["headless"]))
    if display:
        print(summary("native, in a window (to the trace)", results["window"]))
    print(summary("browser, page load (to the trace)", results["trace"]))
    print(summary("browser, page load (to a screenshot's red)", results["red"]))
    print("the page's files (%s):" % pages)
    print("\n".join(sizes(pages)))


if __name__ == "__main__":
    main()
