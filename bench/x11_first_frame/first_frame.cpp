// Exec → the first frame the X server shows, seen from outside the game: with
// its own X connection it watches the root window for new windows and asks the
// DAMAGE extension about each; at every drawing into one it reads the window's
// pixels back, and the first time any pixel is not black the game's first frame
// is on screen. The clock starts just before the game is spawned.
// usage: lumo_x11_first_frame [--then-wait MS] GAME [ARG...]
// Prints the milliseconds; then, MS later (so that a start can reach the lobby and
// keep what it made for the next), the game's peak resident memory so far (VmHWM,
// in kB), and ends it as a window manager would.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

constexpr double kGiveUpMs = 10000;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A window unmapped or gone between the event and the read is not an error here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

bool ShowsAnything(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  bool shown = false;
  for (int y = 0; y < image->height && !shown; ++y) {
    for (int x = 0; x < image->width && !shown; ++x) shown = (XGetPixel(image, x, y) & 0xffffff) != 0;
  }
  XDestroyImage(image);
  return shown;
}

// The "VmHWM:" line of /proc/PID/status, in kB; -1 when it cannot be read.
long PeakResidentKb(pid_t game) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(game));
  long kb = -1;
  if (FILE* status = std::fopen(path, "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) break;
    }
    std::fclose(status);
  }
  return kb;
}

void EndGame(pid_t game) {
  kill(game, SIGTERM);
  waitpid(game, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  int thenWaitMs = 0;
  if (argc > 2 && std::strcmp(argv[1], "--then-wait") == 0) {
    thenWaitMs = std::atoi(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::fputs("usage: lumo_x11_first_frame [--then-wait MS] GAME [ARG...]\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("lumo_x11_first_frame: cannot open the display\n", stderr);
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fputs("lumo_x11_first_frame: the X server has no DAMAGE extension\n", stderr);
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double start = NowMs();
  pid_t game = 0;
  if (posix_spawn(&game, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "lumo_x11_first_frame: cannot start %s\n", argv[1]);
    return 1;
  }
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (NowMs() - start < kGiveUpMs) {
    if (!XPending(display)) {
      if (waitpid(game, nullptr, WNOHANG) == game) {
        std::fputs("lumo_x11_first_frame: the game ended before a frame showed\n", stderr);
        return 1;
      }
      poll(&connection, 1, 10);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    Window drawn = 0;
    if (event.type == CreateNotify) {
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == MapNotify) {
      drawn = event.xmap.window;  // drawn into before its damage was asked for
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      XDamageSubtract(display, damage.damage, None, None);
      drawn = damage.drawable;
    }
    if (drawn && ShowsAnything(display, drawn)) {
      const double shownMs = NowMs() - start;
      std::this_thread::sleep_for(std::chrono::milliseconds(thenWaitMs));
      std::printf("%.1f %ld\n", shownMs, PeakResidentKb(game));
      EndGame(game);
      return 0;
    }
  }
  std::fputs("lumo_x11_first_frame: no frame within 10 s\n", stderr);
  EndGame(game);
  return 1;
}
