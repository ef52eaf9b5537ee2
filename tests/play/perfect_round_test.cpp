/*
 * Plays each shipped song from the lobby to the result with the perfect player and compares the
 * round's summary with a score worked out from the parsed chart. The songs come from the shipped
 * list, read while the tests are being registered. A last test feeds the parser a chart with too
 * many tracks and checks that no round begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "charts/song_parser.h"
#include "data/song_data.h"
#include "data/song_list.h"
#include "engine/base/resources.h"
#include "engine/core/world.h"
#include "play/auto_player.h"
#include "play/round_fixture.h"
#include "ui/popup_manager.h"

namespace {

// Every shipped song, played by the perfect player in a normal round.
class PerfectRoundTest : public RoundTest, public ::testing::WithParamInterface<int> {};

// A tile of size n is worth 2n - 1 points: 1 for a single, 3 for size 2, 5 for size 3. It reads
// the chords the parser holds now, so call it after the round is entered.
int ChartTotal() {
  int total = 0;
  for (const auto& [key, chords] : SongParser::Inst()->dicChord) {
    for (const Chord& chord : chords) total += 2 * chord.SizeOfTile - 1;
  }
  return total;
}

TEST_P(PerfectRoundTest, ReachesThreeStarsWithTheChartsWholeScoreAndOpensTheResult) {
  // Made before the round is entered and on a scene of its own, so the change from lobby to game
  // does not take it along.
  auto* player = world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
  EnterRound(GetParam());
  const int total = ChartTotal();
  ASSERT_TRUE(StepUntil([&] { return player->summary().resultOpened; }, 600));
  const GameRoundData& round = player->summary().round;
  const auto plays = h().audio().ClipNames();
  const int bonusTouched =
      static_cast<int>(std::count(plays.begin(), plays.end(), std::string("lumo_ingame_bonus_time_tile_get")));
  EXPECT_EQ(round.orgScore, total);
  EXPECT_EQ(round.curScore, total);
  // Tiers count from 0, so 2 means three stars.
  EXPECT_EQ(round.tier, 2);
  // The three stars bring 3, 4 and 5 jewels, and each bonus tile one more, counted by its sound: 6
  // tiles touched would make 12 + 6 = 18.
  EXPECT_EQ(round.savedJewel, 3 + 4 + 5 + bonusTouched);
  EXPECT_EQ(round.retryCount, 0);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupGameResult);
  FinishChange();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
}

// Every song of the shipped song list, however many there are.
int ShippedSongCount() {
  // Runs before any fixture exists, so it points the resource root at the test data itself and
  // puts the old root back.
  const std::filesystem::path before = engine::Resources::Root();
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  const int count = static_cast<int>(SongList::Load().size());
  engine::Resources::SetRoot(before);
  return count;
}

// Range leaves out its end, hence the + 1: ten songs give 1 to 10.
INSTANTIATE_TEST_SUITE_P(ShippedSongs, PerfectRoundTest, ::testing::Range(1, ShippedSongCount() + 1));

// A chart of many played tracks would stack their tiles on one board, a round
// the perfect player cannot finish; it is refused and the lobby stays.
TEST_F(RoundTest, AChartOfManyTracksNeverReachesARound) {
  auto* player = world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
  const Music& song = *SongData::Inst()->Find(1);
  nlohmann::json chart = nlohmann::json::parse(*engine::Resources::LoadText(song.musicFile));
  // A copy, taken before the track list is emptied.
  const nlohmann::json track = chart["tracks"][0];
  chart["tracks"] = nlohmann::json::array();
  for (int i = 0; i < 50; ++i) chart["tracks"].push_back(track);

  EXPECT_FALSE(SongParser::Inst()->ParseTheSong(chart.dump(), song));
  EXPECT_NE(SongParser::Inst()->LastError().find("50 tracks"), std::string::npos) << SongParser::Inst()->LastError();
  // Lets a scene change finish if one was started, so that the checks below would see it.
  FinishChange();
  EXPECT_FALSE(GameManager::Exists());
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
  EXPECT_FALSE(player->summary().resultOpened);
}

}  // namespace
