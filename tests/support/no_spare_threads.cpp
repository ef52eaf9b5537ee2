/*
 * Shrinks the process's allowed address space to its present size plus a small margin, then tries
 * to start a thread.
 */
#include "support/no_spare_threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <system_error>
#include <thread>

namespace testing_support {

bool LeaveNoRoomForThreads() {
  constexpr rlim_t kRoom = 2u << 20;  // far less than a thread's stack
  std::size_t pages = 0;
  // When statm cannot be read, pages stays 0 and the function returns false.
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit cap{used + kRoom, used + kRoom};
  if (pages == 0 || setrlimit(RLIMIT_AS, &cap) != 0) return false;
  try {
    std::thread([] {}).join();
  } catch (const std::system_error&) {
    return true;
  }
  return false;
}

}  // namespace testing_support
