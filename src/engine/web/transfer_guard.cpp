/*
 * Lets one thread cut off a transfer that another is blocked in, with a mutex over all shared
 * state. The worker calls Begin, Watch for each socket, then End, which returns the reason for a
 * cut. Cancelling is permanent: later calls to Begin fail.
 */
#include "engine/web/transfer_guard.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

TransferGuard::~TransferGuard() {
  std::lock_guard lock(mutex_);
  ReleaseLocked();
}

bool TransferGuard::Begin(TimePoint deadline) {
  std::lock_guard lock(mutex_);
  if (cancelled_) return false;
  active_ = true;
  deadline_ = deadline;
  cut_ = WebFailure::None;
  return true;
}

void TransferGuard::Watch(int socket) {
  std::lock_guard lock(mutex_);
  ReleaseLocked();  // a new attempt (next address of the host) replaces the last
  // A duplicate stays valid after the library closes its own descriptor, so a late shutdown cannot
  // hit an unrelated socket that reused the number.
  socket_ = fcntl(socket, F_DUPFD_CLOEXEC, 0);
  // The cut came before this socket was known, so it is applied now.
  if (cut_ != WebFailure::None && socket_ >= 0) shutdown(socket_, SHUT_RDWR);
}

WebFailure TransferGuard::End() {
  std::lock_guard lock(mutex_);
  ReleaseLocked();
  active_ = false;
  return cut_;
}

void TransferGuard::CutIfPast(TimePoint now) {
  std::lock_guard lock(mutex_);
  if (active_ && cut_ == WebFailure::None && now >= deadline_) CutLocked(WebFailure::TimedOut);
}

void TransferGuard::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  if (active_) CutLocked(WebFailure::Cancelled);
}

void TransferGuard::CutLocked(WebFailure reason) {
  cut_ = reason;
  if (socket_ >= 0) shutdown(socket_, SHUT_RDWR);
}

void TransferGuard::ReleaseLocked() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
}

}  // namespace engine
