#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/storage/plain_prefs.h"
#include "engine/storage/protected_prefs.h"
#include "engine/storage/test_folder.h"

namespace engine {
namespace {

// The child opens the save folder itself (no connection crosses the fork), sets,
// and is killed the moment the sets return: no Save, no destructors, no exit.
TEST(CrashTest, ASetSurvivesAKillRightAfterItReturns) {
  const TestFolder folder("crash");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Database db(folder.Path());
    PlainPrefs(db).SetInt("PrevSongCount", 41);
    ProtectedPrefs(db).SetInt("JewelCount", 1234);
    std::raise(SIGKILL);
    ::_exit(0);  // never reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  Database db(folder.Path());
  EXPECT_EQ(PlainPrefs(db).GetInt("PrevSongCount"), 41);
  EXPECT_EQ(ProtectedPrefs(db).GetInt("JewelCount", 25), 1234);
}

}  // namespace
}  // namespace engine
