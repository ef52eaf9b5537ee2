#pragma once
#include <chrono>
#include <mutex>

#include "engine/web/web_request.h"

namespace engine {

// Lets the main thread cut off the transfer that the worker is blocked in.
// Shutting the transfer's socket down wakes whatever wait the HTTP library is
// in (connect, TLS handshake, a read of a server that trickles bytes), so a
// total time-out holds and shutdown never waits on a slow server.
class TransferGuard {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  TransferGuard() = default;
  ~TransferGuard();
  TransferGuard(const TransferGuard&) = delete;
  TransferGuard& operator=(const TransferGuard&) = delete;

  // Worker: a transfer starts; false once cancelled.
  bool Begin(TimePoint deadline);
  // Worker, from the socket set-up hook: the socket to cut when needed.
  void Watch(int socket);
  // Worker: the transfer is over; says whether and why it was cut.
  WebFailure End();

  // Main thread: cut the transfer if its deadline has passed.
  void CutIfPast(TimePoint now);
  // Main thread: cut the transfer and refuse all later ones.
  void Cancel();

 private:
  void CutLocked(WebFailure reason);
  void ReleaseLocked();

  std::mutex mutex_;
  int socket_ = -1;  // our own duplicate, so the number cannot be reused while we hold it
  bool active_ = false;
  bool cancelled_ = false;
  TimePoint deadline_{};
  WebFailure cut_ = WebFailure::None;
};

}  // namespace engine
