#pragma once
#include <functional>

// The lobby's song lists as the screens that change songs (unlocks, likes, packages) see
// them: told to redraw now and rebuild when next shown. The lists register at start-up.
struct SongLists {
  static inline std::function<void()> refreshAll;
  static void RefreshAll() {
    if (refreshAll) refreshAll();
  }
};
