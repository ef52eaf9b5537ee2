"""The browser edition in headless Chromium as a 360x640 touch phone:
python3 web/browser_test.py BUILD-WEB DESKTOP-LUMO. Serves the page, taps to start, taps through the
first start's popups, plays song 1 with touches where the game's perfect player would touch (read
from the page, touched through the page), checks its rows and chart score against the desktop's
perfect player (`DESKTOP-LUMO --headless --autoplay --song 1`) and that sound came out, then reloads,
checks the jewels and the painted pictures were kept and that the phone's back gesture reaches the
game. Exits 1 on a fault."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

WIDTH, HEIGHT = 360, 640
POPUP_BUTTONS = ("ButtonClaim", "ButtonOK", "ButtonClose")
ROUND_SECONDS = 240
# Counts the samples the game's audio callback writes that are not silence.
AUDIO_COUNTER = """
window.lumoAudioSamples = 0;
const createScriptProcessor = AudioContext.prototype.createScriptProcessor;
AudioContext.prototype.createScriptProcessor = function (...args) {
  const node = createScriptProcessor.apply(this, args);
  let handler = null;
  Object.defineProperty(node, "onaudioprocess", {
    get: () => handler,
    set: (callback) => {
      handler = (event) => {
        callback(event);
        const samples = event.outputBuffer.getChannelData(0);
        for (let i = 0; i < samples.length; ++i) if (samples[i] !== 0) ++window.lumoAudioSamples;
      };
      node.addEventListener("audioprocess", handler);
    },
  });
  return node;
};
"""


class Phone:
    def __init__(self, url):
        self.browser = Browser(WIDTH, HEIGHT)
        self.url = url
        self.fingers = {}  # pointer -> (x, y), the points now on the glass
        b = self.browser
        b.send("Runtime.enable")
        b.send("Page.enable")
        b.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=True)
        b.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        b.send("Page.addScriptToEvaluateOnNewDocument", source=AUDIO_COUNTER)

    def probe(self, name):
        return json.loads(self.browser.evaluate(f"UTF8ToString(Module._lumo_probe_{name}())"))

    def start(self):
        self.browser.send("Page.navigate", url=self.url)
        self.browser.wait_for("typeof Module !== 'undefined' && Module.ready", 60, "the page to load")
        self.browser.touch(WIDTH / 2, HEIGHT / 2)  # "Tap to start"
        self.browser.wait_for("Module._lumo_probe_jewels !== undefined && document.getElementById('cover').hidden",
                              10, "the game to start")

    def touches_and_round(self):
        """The guide's new touches and the round's figures, in one trip to the page."""
        both = self.browser.evaluate(
            "[UTF8ToString(Module._lumo_probe_touches()), UTF8ToString(Module._lumo_probe_round())]")
        return json.loads(both[0]), json.loads(both[1])

    def jewels(self):
        return self.browser.evaluate("Module._lumo_probe_jewels()")

    def controls(self):
        return self.probe("controls")

    def wait_for_control(self, name, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for control in self.controls():
                if control["name"] == name:
                    return control
            time.sleep(0.2)
        raise RuntimeError(f"no {name} within {seconds} s; on screen: {[c['name'] for c in self.controls()]}")

    def close_popups(self, until, seconds=30, buttons=POPUP_BUTTONS):
        """Taps the popups' buttons until the control `until` can be tapped."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            shown = self.controls()
            if any(c["name"] == until for c in shown):
                return
            button = next((c for c in shown if c["name"] in buttons), None)
            if button:
                self.browser.touch(button["x"], button["y"])
            time.sleep(0.6)  # a popup's opening and closing tweens
        raise RuntimeError(f"{until} never came up; on screen: {[c['name'] for c in self.controls()]}")

    def finger(self, touch):
        """One finger down or up, the others staying on the glass (the protocol sends them all)."""
        if touch["down"]:
            self.fingers[touch["pointer"]] = (touch["x"], touch["y"])
        else:
            self.fingers.pop(touch["pointer"], None)
        points = [{"x": x, "y": y, "id": pointer} for pointer, (x, y) in self.fingers.items()]
        kind = "touchStart" if touch["down"] else "touchMove" if points else "touchEnd"
        self.browser.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def play_round(self):
        self.browser.evaluate("Module._lumo_probe_follow_rounds()")
        play = self.wait_for_control("BtnPlay", 10)
        self.browser.touch(play["x"], play["y"])
        deadline = time.monotonic() + ROUND_SECONDS
        while time.monotonic() < deadline:
            touches, summary = self.touches_and_round()
            for touch in touches:
                self.finger(touch)
            if summary and summary["result"]:
                return summary
            time.sleep(0.005)
        raise RuntimeError(f"the round did not end within {ROUND_SECONDS} s: {self.probe('round')}")

    def close(self):
        self.browser.close()


def check(condition, message, results):
    print(("ok: " if condition else "FAULT: ") + message)
    results.append(condition)


def desktop_round(lumo):
    save = tempfile.mkdtemp(prefix="lumo-desktop-")
    try:
        line = subprocess.run([lumo, "--headless", "--autoplay", "--song", "1", "--userdata-dir", save],
                              check=True, capture_output=True, text=True).stdout.strip().splitlines()[-1]
        return json.loads(line)
    finally:
        shutil.rmtree(save, ignore_errors=True)


def main():
    folder, lumo = sys.argv[1], sys.argv[2]
    expected = desktop_round(lumo)
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "serve.py"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    results = []
    phone = None
    try:
        url = server.stdout.readline().split(" at ")[1].strip()
        phone = Phone(url)
        phone.start()
        phone.close_popups(until="BtnPlay")
        before_round = phone.jewels()
        summary = phone.play_round()
        print("round:", json.dumps(summary))
        # The chart score counts long tiles at full value when pressed, so it is the same however
        # long a finger holds; the shown score gives less for a long tile let go early.
        same = summary["rows"] == expected["rows"] and summary["orgScore"] == expected["orgScore"]
        check(same and summary["result"], f"the round cleared {summary['rows']} rows for {summary['orgScore']} points, "
              f"as the desktop's perfect player ({expected['rows']}, {expected['orgScore']})", results)
        check(summary["continues"] == 0 and summary["score"] > 0, f"nothing was missed ({summary['continues']} "
              f"continues, shown score {summary['score']})", results)
        samples = phone.browser.evaluate("window.lumoAudioSamples")
        check(samples > 0, f"sound came out ({samples} samples that are not silence)", results)
        phone.close_popups(until="BtnPlay", seconds=60, buttons=("ButtonLobby",) + POPUP_BUTTONS)
        jewels = phone.jewels()
        check(jewels >= before_round, f"the round's jewels are counted ({before_round} -> {jewels})", results)
        phone.browser.evaluate("saveProgress()")
        phone.start()  # the reload
        phone.close_popups(until="BtnPlay")
        kept = phone.jewels()
        check(kept == jewels, f"the jewels survive a reload ({jewels} -> {kept})", results)
        pictures = phone.browser.evaluate("FS.analyzePath('/save/art.pictures').exists")
        check(pictures, "the pictures painted before the reload were kept for it", results)
        phone.browser.evaluate("history.back()")  # the phone's back gesture
        phone.wait_for_control("ButtonCOMMON_OK", 5)  # the lobby's back key asks whether to quit
        check(phone.browser.evaluate("location.pathname") == "/", "the phone's back is the game's back key", results)
    except Exception as error:  # a step that could not run is a fault too, with what was seen
        import traceback
        traceback.print_exc()
        check(False, f"{type(error).__name__}: {error}", results)
        if phone:
            print("\n".join(phone.browser.console()[-20:]))
    finally:
        if phone:
            phone.close()
        server.terminate()
        server.wait()
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if results and all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
