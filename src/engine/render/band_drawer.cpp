#include "engine/render/band_drawer.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace {

// Fewer rows a band than this, and waking a thread costs more than it saves.
constexpr int kLeastBandRows = 64;
constexpr int kMostThreads = 4;
// Bands a thread, when there are several: one the system wakes late leaves the others less to do.
constexpr int kBandsPerThread = 2;

int ThreadsFor(int asked) {
  if (asked > 0) return std::min(asked, kMostThreads);
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
}

std::size_t MostBands(int threads) { return threads == 1 ? 1 : static_cast<std::size_t>(kBandsPerThread) * threads; }

}  // namespace

BandDrawer::BandDrawer(int threads, bool callerWaits)
    : scratch_(MostBands(ThreadsFor(threads))), callerWaits_(callerWaits && ThreadsFor(threads) > 1) {
  const int workers = callerWaits_ ? ThreadsFor(threads) : ThreadsFor(threads) - 1;
  for (int worker = 0; worker < workers; ++worker) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // the system has no thread to spare: the drawing thread takes more bands
    }
  }
}

BandDrawer::~BandDrawer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void BandDrawer::Draw(const DrawList& list, int rows, const std::function<void()>& whileWaiting,
                      std::chrono::microseconds poll) {
  if (list.IsEmpty()) return;
  const int bands = std::clamp(rows / kLeastBandRows, 1, static_cast<int>(scratch_.size()));
  if (bands == 1 || workers_.empty()) {
    list.DrawBand(0, 1, scratch_[0]);
    return;
  }
  std::unique_lock lock(mutex_);
  list_ = &list;
  bands_ = bands;
  nextBand_ = 0;
  bandsDrawn_ = 0;
  start_.notify_all();
  const auto drawn = [this] { return bandsDrawn_ == bands_; };
  if (callerWaits_ && whileWaiting) {
    do {  // at once too: what came while the frame was being recorded is met now
      lock.unlock();
      whileWaiting();
      lock.lock();
    } while (!done_.wait_for(lock, poll, drawn));
  } else {
    TakeBands(lock);
    done_.wait(lock, drawn);
  }
  list_ = nullptr;
}

void BandDrawer::TakeBands(std::unique_lock<std::mutex>& lock) {
  while (nextBand_ < bands_) {
    const int band = nextBand_++, bands = bands_;
    const DrawList& list = *list_;
    // The band number is this thread's alone by now, and so is its scratch; only the counters need
    // the lock.
    lock.unlock();
    list.DrawBand(band, bands, scratch_[band]);
    lock.lock();
    if (++bandsDrawn_ == bands_) done_.notify_one();
  }
}

void BandDrawer::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    start_.wait(lock, [this] { return stopping_ || nextBand_ < bands_; });
    if (stopping_) return;
    TakeBands(lock);
  }
}

}  // namespace engine
