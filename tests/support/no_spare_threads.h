#pragma once

namespace testing_support {

// For a test's own child process (a death test): caps its address space just above what
// it uses, so a new thread's stack cannot be mapped while small allocations still work.
// False when a thread could still be made (the cap does not hold here).
bool LeaveNoRoomForThreads();

}  // namespace testing_support
