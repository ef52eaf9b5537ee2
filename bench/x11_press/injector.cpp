// The player's side of the X11 press benchmark: a process of its own with its own X
// connection, as a desktop's input reaches a game. It reads the playing side's lines
// (press_lines.h) on stdin and, for each target, waits a random moment against the
// audio period and the video frame, sends one XTest press (the target lane's key, or
// the left button over the tile), flushes it to the X server and counts the time from
// that flush to the first loud sample that follows, in audio periods. Then it releases.
// Prints a line "delay PERIODS" a press heard, then "lost N": presses not heard in a second.
// Usage: lumo_x11_press_inject key|click PRESSES SEED
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "press_lines.h"

namespace {

struct Target {
  int seq = 0, x = 0, y = 0, lane = 0;
};

// What the playing side said so far, filled by the reading thread.
struct Heard {
  std::mutex lock;
  std::condition_variable changed;
  unsigned long window = 0;
  int periodFrames = 0, rate = 0;
  std::optional<Target> target;
  std::deque<std::int64_t> notes;
  bool ended = false;

  void Read() {
    for (std::string line; std::getline(std::cin, line);) {
      std::lock_guard hold(lock);
      Target next;
      long long note = 0;
      if (std::sscanf(line.c_str(), "window %lu", &window) == 1) {
      } else if (std::sscanf(line.c_str(), "period %d %d", &periodFrames, &rate) == 2) {
      } else if (std::sscanf(line.c_str(), "target %d %d %d %d", &next.seq, &next.x, &next.y, &next.lane) == 4) {
        target = next;
      } else if (std::sscanf(line.c_str(), "note %lld", &note) == 1) {
        notes.push_back(note);
      }
      changed.notify_all();
    }
    std::lock_guard hold(lock);
    ended = true;
    changed.notify_all();
  }

  template <class Ready>
  bool WaitFor(Ready ready, std::chrono::milliseconds limit) {
    std::unique_lock hold(lock);
    return changed.wait_for(hold, limit, [&] { return ready() || ended; }) && !ended;
  }
};

constexpr KeySym kLaneKeys[] = {XK_d, XK_f, XK_j, XK_k};  // the settings' lanes

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "key") != 0 && std::strcmp(argv[1], "click") != 0)) {
    std::fprintf(stderr, "usage: %s key|click PRESSES SEED\n", argv[0]);
    return 2;
  }
  const bool keys = std::strcmp(argv[1], "key") == 0;
  const int presses = std::atoi(argv[2]);
  std::mt19937 random(static_cast<unsigned>(std::atoi(argv[3])));
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "lumo_x11_press_inject: no X display with XTest\n");
    return 1;
  }
  Heard heard;
  std::thread reader(&Heard::Read, &heard);
  reader.detach();  // blocked on stdin until the playing side ends
  if (!heard.WaitFor([&] { return heard.window != 0 && heard.periodFrames > 0; }, std::chrono::seconds(60))) {
    std::fprintf(stderr, "lumo_x11_press_inject: the playing side said no window\n");
    return 1;
  }
  const Window window = heard.window;
  const double periodNs = 1e9 * heard.periodFrames / heard.rate;
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  std::uniform_int_distribution<int> pause(12'000, 37'000);  // µs: a silent period first, then over a frame and a half
  std::vector<double> delays;
  int lost = 0, lastSeq = -1000;
  while (static_cast<int>(delays.size()) + lost < presses) {
    Target target;
    const auto next = [&] { return heard.target && heard.target->seq != lastSeq; };
    if (!heard.WaitFor(next, std::chrono::seconds(3))) break;  // the round is over
    {
      std::lock_guard hold(heard.lock);
      target = *heard.target;
    }
    lastSeq = target.seq;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), target.x, target.y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    const unsigned keycode = XKeysymToKeycode(display, kLaneKeys[std::clamp(target.lane, 0, 3)]);
    if (keys) {
      XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    } else {
      XTestFakeButtonEvent(display, 1, True, CurrentTime);
    }
    XFlush(display);
    const std::int64_t flushed = MonotonicNs();
    std::int64_t note = 0;
    const bool sounded = heard.WaitFor(
        [&] {
          while (!heard.notes.empty() && heard.notes.front() < flushed) heard.notes.pop_front();
          if (heard.notes.empty()) return false;
          note = heard.notes.front();
          return true;
        },
        std::chrono::seconds(1));
    if (sounded) {
      delays.push_back(static_cast<double>(note - flushed) / periodNs);
    } else {
      ++lost;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    if (keys) {
      XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    } else {
      XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    XFlush(display);
  }
  XCloseDisplay(display);
  for (double delay : delays) std::printf("delay %.4f\n", delay);
  std::printf("lost %d\n", lost);
  std::fflush(stdout);
  std::_Exit(delays.empty() ? 1 : 0);  // the reading thread still waits on stdin
}
