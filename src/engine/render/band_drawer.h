#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Draws a list on a few threads at once, each a band of rows of its own, so no
// pixel is written by two. The calling thread draws too, and takes the bands no
// worker has taken yet, so a worker the system is slow to wake only costs its share;
// unless it has work of its own while it waits (a window's input), when a worker
// more takes its share.
class BandDrawer {
 public:
  // 0: one thread per core, at most 4; 1: the calling thread alone.
  BandDrawer(int threads, bool callerWaits);
  ~BandDrawer();
  BandDrawer(const BandDrawer&) = delete;
  BandDrawer& operator=(const BandDrawer&) = delete;

  // Returns once all of it is drawn; `rows`, its targets' height, says how many bands are
  // worth it. A caller that waits does `whileWaiting` at once and every `poll` until then.
  void Draw(const DrawList& list, int rows, const std::function<void()>& whileWaiting,
            std::chrono::microseconds poll);

 private:
  void Work();
  // Draws the bands left to take.
  void TakeBands(std::unique_lock<std::mutex>& lock);

  // One per band: a band meets much the same draws each frame, so its scratch soon stops growing.
  std::vector<DrawScratch> scratch_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const DrawList* list_ = nullptr;  // the list being drawn
  int bands_ = 0, nextBand_ = 0, bandsDrawn_ = 0;
  bool stopping_ = false;
  const bool callerWaits_;
};

}  // namespace engine
