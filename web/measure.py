"""Figures of the browser edition in headless Chromium as a 360x640 touch phone, and its screenshots:
python3 web/measure.py BUILD-WEB SCREENSHOT-FOLDER. Prints the download's gzip size, page load to the
runtime ready (first and cached visit), tap to the title drawn, and the frame times of song 1 played
through the page (the game's work per frame, from the main loop's own hooks, and the gaps between
frames after the round's first second)."""
import json
import os
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import Phone  # noqa: E402

FILES = ("index.html", "page.js", "lumo-data.js", "lumo.js", "lumo.wasm", "lumo.data")
# Times every frame of the game's main loop: the work inside it and when it began.
FRAME_TIMER = """
window.lumoFrames = [];
Module.preMainLoop = () => { window.lumoFrameStart = performance.now(); };
Module.postMainLoop = () => { lumoFrames.push([window.lumoFrameStart, performance.now() - window.lumoFrameStart]); };
"""


def gzip_bytes(url):
    request = urllib.request.Request(url, headers={"Accept-Encoding": "gzip"})
    with urllib.request.urlopen(request) as reply:
        return len(reply.read())


def main():
    folder, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "serve.py"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    phone = None
    try:
        url = server.stdout.readline().split(" at ")[1].strip()
        sizes = {name: gzip_bytes(url + name) for name in FILES}
        print("download, gzip:", json.dumps(sizes), f"total {sum(sizes.values()) / 1e6:.2f} MB")
        phone = Phone(url)
        for visit in ("first visit", "cached visit"):
            began = time.monotonic()
            phone.browser.send("Page.navigate", url=url)
            phone.browser.wait_for("typeof Module !== 'undefined' && Module.ready", 60, "the page")
            print(f"page load -> ready to tap, {visit}: {time.monotonic() - began:.2f} s")
        phone.browser.evaluate(FRAME_TIMER)
        tapped = phone.browser.evaluate("performance.now()")
        phone.browser.touch(180, 320)
        first = phone.browser.wait_for("lumoFrames.length > 0 && lumoFrames[0]", 30, "a frame")
        print(f"tap -> the first frame (the title) drawn: {first[0] + first[1] - tapped:.0f} ms")
        time.sleep(0.3)
        phone.browser.screenshot(os.path.join(shots, "web-title.png"))
        phone.close_popups(until="BtnPlay")
        time.sleep(1)
        phone.browser.screenshot(os.path.join(shots, "web-lobby.png"))
        phone.browser.evaluate("lumoFrames = []")
        round_began = phone.browser.evaluate("performance.now()")
        phone.browser.evaluate("Module._lumo_probe_follow_rounds()")
        play = phone.wait_for_control("BtnPlay", 10)
        phone.browser.touch(play["x"], play["y"])
        shot = False
        while True:
            touches, summary = phone.touches_and_round()
            for touch in touches:
                phone.finger(touch)
            if summary and summary["rows"] > 40 and not shot:
                phone.browser.screenshot(os.path.join(shots, "web-round.png"))
                shot = True
            if summary and summary["result"]:
                break
            time.sleep(0.01)
        frames = [f for f in phone.browser.evaluate("lumoFrames") if f[0] > round_began + 1000]
        work = sorted(f[1] for f in frames)
        gaps = sorted(b[0] - a[0] for a, b in zip(frames, frames[1:]))
        print(f"round: {len(frames)} frames after its first second; game work per frame mean "
              f"{sum(work) / len(work):.2f} ms, 99th percentile {work[int(0.99 * len(work))]:.2f} ms, most "
              f"{work[-1]:.2f} ms; frame gaps mean {sum(gaps) / len(gaps):.2f} ms, over 16.7 ms: "
              f"{sum(g > 16.7 for g in gaps)}, longest {gaps[-1]:.2f} ms")
        print("round:", json.dumps(summary))
    finally:
        if phone:
            phone.close()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
