#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/lane_keys.h"
#include "round_charts.h"

namespace {

// Touches as a player's come: pushed into SDL's queue, where the game's event watch
// meets them before any frame does.
class TouchNotesTest : public RoundTest {
 protected:
  TouchNotesTest() : RoundTest(testing_support::Screen::DummyWindow) {}
  void SetUp() override {
    EnterRound(ShortSong());
    PressStart();
    h().Step();  // the round's loop arms the board from its first frame on
    h().audio().Clear();
  }
  std::vector<std::string> Played() { return h().audio().ClipNames(); }
  // The press just pushed sounded the first row's E4 before any frame ran; the next
  // frame takes the target and keeps that voice rather than starting it again.
  void ExpectE4AheadAndKeptByTheFrame() {
    ASSERT_EQ(Played(), std::vector<std::string>{"E4"});
    const engine::VoiceId voice = h().audio().Plays()[0].voice;
    h().Step();
    EXPECT_EQ(game().clearRow, 1);
    EXPECT_EQ(game().curScore, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"E4"});
    EXPECT_TRUE(h().audio().IsPlaying(voice));
  }
};

TEST_F(TouchNotesTest, ATouchOnTheTargetSoundsBeforeItsFrameAndTheFrameKeepsThatVoice) {
  const engine::Vec2 at = PointOn(TileAt(0, TargetLane(0)));
  h().PushPress(at, 1);
  ExpectE4AheadAndKeptByTheFrame();
  h().PushRelease(at, 1);
  h().Step();
  // The next row is armed from the board the frames moved to.
  h().PushPress(PointOn(TileAt(1, TargetLane(1))), 0);
  EXPECT_EQ(Played(), (std::vector<std::string>{"E4", "G4"}));
}

TEST_F(TouchNotesTest, AnEmptyLaneSoundsNothingAheadAndStillFailsTheRound) {
  const int empty = (TargetLane(0) + 1) % 4;
  h().PushPress(PointOn(TileAt(0, empty)), 1);
  EXPECT_TRUE(Played().empty());
  h().Step();
  EXPECT_TRUE(game().IsFailurePending() || !game().isPlaying);
}

TEST_F(TouchNotesTest, ALongTileStartsItsHeadNoteAheadAndTheRestOnTime) {
  for (int row = 0; row < 5; ++row) TouchLane(row, TargetLane(row));
  h().Step();
  h().audio().Clear();
  const engine::Vec2 at = PointOn(TileAt(5, TargetLane(5)));
  h().PushPress(at, 1);
  EXPECT_EQ(Played(), std::vector<std::string>{"C4"});
  h().StepSeconds(0.6f);
  EXPECT_EQ(Played(), (std::vector<std::string>{"C4", "E4", "G4"}));
}

TEST_F(TouchNotesTest, ALaneKeySoundsBeforeItsFrameAsATouchDoes) {
  h().PushKey(LaneKeys::BoundKeys()[static_cast<std::size_t>(TargetLane(0))]);
  ExpectE4AheadAndKeptByTheFrame();
}

TEST_F(TouchNotesTest, AKeyStartsNothingAheadUnlessItTouchesATarget) {
  struct Case {
    const char* what;
    std::int32_t key;
    bool repeat;
  };
  const auto lanes = LaneKeys::BoundKeys();
  const Case cases[] = {
      {"the key of an empty lane", lanes[static_cast<std::size_t>((TargetLane(0) + 1) % 4)], false},
      {"a held key's repeat", lanes[static_cast<std::size_t>(TargetLane(0))], true},
      {"a key of no lane", SDLK_a, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h().PushKey(c.key, false, c.repeat);
    EXPECT_TRUE(Played().empty());
  }
}

TEST_F(TouchNotesTest, APausedRoundArmsNothing) {
  const engine::Vec2 at = PointOn(TileAt(0, TargetLane(0)));
  h().Pause();
  ASSERT_FALSE(game().isPlaying);
  h().PushPress(at, 1);
  EXPECT_TRUE(Played().empty());
}

}  // namespace
