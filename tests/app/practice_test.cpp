/*
 * Opens practice rounds from the song list by right click and by long press, and checks that they
 * keep their chosen tempo, count misses without failing, and pay nothing. SetUp brings the game to
 * a clear lobby and records the jewels and play counts; ExpectNothingPaid compares against them
 * later. The tests read the round through Round() and the visible labels through Screen(), which
 * are usable only once InPractice() holds. Expected label texts are built from the string table,
 * so the tests do not depend on the language's wording.
 */
#include <string>

#include "app/play_session.h"
#include "charts/song_parser.h"
#include "engine/ui/canvas_space.h"
#include "data/localizing_string_manager.h"
#include "play/practice_screen.h"
#include "ui/string_format.h"

// A practice round, reached from the song list the way a player reaches it.
namespace {

class PracticeTest : public PlaySession {
 protected:
  // The baselines are taken after the bonus is claimed, or its jewels would look like pay. A fatal
  // failure here keeps the test's body from running.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
    ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
    ASSERT_NE(Song1Row(), nullptr);
    jewels_ = Jewels();
    plays_ = Song1().playCount;
    totalPlays_ = PlayerDataManager::Inst()->TotalPlayCount;
  }

  // On the row, beside its buttons: where a finger rests on the song.
  engine::Vec2 OnSong1Row() { return Song1Row()->musicTitle->transform().WorldPosition(); }
  void RightClick(engine::Vec2 world) {
    engine::InputEvent press;
    press.type = engine::InputEvent::Type::SecondaryPress;
    // Events carry canvas positions while the rows give world positions, so the point is converted
    // first.
    press.position = engine::WorldToCanvas(world);
    h().engine().Inject(press);
    h().Step();
  }
  bool InPractice() {
    // The order matters: this is polled while the lobby is still up, and the round is asked for
    // its mode only once the game scene and its manager exist.
    return InScene(SceneType::Game) && GameManager::Exists() && Round().model().policy().Mode() == GameMode::Practice;
  }
  const PracticeScreen& Screen() { return *Round().practiceScreen(); }
  std::string Label(const char* path) {
    const engine::GameObject* o = Screen().gameObject()->Find(path);
    // A wrong path gives an empty text, so the comparison fails with a readable message instead of
    // a crash.
    return o ? o->GetComponent<engine::Text>()->text : "";
  }
  // The string table's text as the game's language shows it.
  static std::string Shown(const char* key, int value) {
    return StringFormat::Format(LocalizingStringManager::Inst()->GetLangValue(key), value);
  }
  void TapOnScreen(const char* path) {
    const engine::GameObject* o = Screen().gameObject()->Find(path);
    // An inactive button must fail here, since a player could not press it. The assertion leaves
    // only this helper, not the test that called it.
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    TapObject(*o);
    h().Step();
  }
  void ExpectNothingPaid() {
    EXPECT_EQ(Jewels(), jewels_);
    // Zero and -1 are the values of a song never played, which holds because no test here finishes
    // a normal round first.
    EXPECT_EQ(Song1().highestScore, 0) << "no best score";
    EXPECT_EQ(Song1().tier, -1);
    EXPECT_EQ(Song1().playCount, plays_);
    EXPECT_EQ(PlayerDataManager::Inst()->TotalPlayCount, totalPlays_);
    EXPECT_NE(Top(), PopupType::PopupGameResult);
    EXPECT_FALSE(ContinueOffered());
  }

  int jewels_ = 0, plays_ = 0, totalPlays_ = 0;
};

TEST_F(PracticeTest, ARightClickOnASongPractisesItAtTheChosenTempoAndPaysNothing) {
  RightClick(OnSong1Row());
  ASSERT_TRUE(StepUntil([this] { return InPractice(); }, 5));
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::None; }, 8));  // the first round's tutorial
  const float songTempo = static_cast<float>(SongParser::Inst()->bpm);
  EXPECT_FLOAT_EQ(Round().curBPM, songTempo);
  EXPECT_EQ(Label("TempoChooser/Tempo"), Shown("PRACTICE_TEMPO", 100));
  TapOnScreen("TempoChooser/ButtonFaster");  // already at the top
  EXPECT_EQ(Label("TempoChooser/Tempo"), Shown("PRACTICE_TEMPO", 100));
  // Each tap takes ten percent off: five go from 100 to 50, and the sixth must change nothing.
  for (int step = 0; step < 6; ++step) TapOnScreen("TempoChooser/ButtonSlower");  // one more than it goes
  EXPECT_EQ(Label("TempoChooser/Tempo"), Shown("PRACTICE_TEMPO", 50));
  TapOnScreen("TempoChooser/ButtonFaster");
  EXPECT_EQ(Label("TempoChooser/Tempo"), Shown("PRACTICE_TEMPO", 60));
  EXPECT_FLOAT_EQ(Round().curBPM, songTempo * 0.6f);
  // A slower tempo stretches the time between rows: a key duration of 0.5 at 120 BPM gives 0.5 s,
  // and at 60 percent, 72 BPM, 0.5 * 120 / 72, about 0.83 s.
  EXPECT_FLOAT_EQ(Round().IntervalOfCreatingTime, SongParser::Inst()->singleKeyDuration * 120 / (songTempo * 0.6f));

  engine::GameObject* fingers = h().world().CreateScene("Fingers").CreateObject("AutoPlayer");
  auto* player = fingers->AddComponent<AutoPlayer>();
  player->deliver = [this](const engine::InputEvent& event) { h().engine().Inject(event); };
  // The test presses no start button, so the AutoPlayer's own touches have to begin the round.
  ASSERT_TRUE(StepUntil([this] { return Round().isPlaying; }, 10));
  EXPECT_FALSE(Screen().gameObject()->Find("TempoChooser")->activeSelf()) << "the tempo is chosen before the start";
  ASSERT_TRUE(StepUntil([this] { return Screen().ResultShown(); }, 400));
  EXPECT_FLOAT_EQ(Round().curBPM, songTempo * 0.6f) << "a steady tempo: no tier raises it";
  EXPECT_EQ(Round().tier, -1);
  EXPECT_EQ(Round().savedJewel, 0) << "no bonus time";
  const int hit = Round().model().state().tilesHit;
  EXPECT_GT(hit, 100);
  EXPECT_EQ(Label("PracticeResult/Panel/Hit"), Shown("PRACTICE_HIT", hit));
  EXPECT_EQ(Label("PracticeResult/Panel/Missed"), Shown("PRACTICE_MISSED", 0));
  // Leaves time for a late payment or popup to appear before checking that there is none. The same
  // check is repeated in the lobby, in case leaving pays.
  h().StepSeconds(1);
  ExpectNothingPaid();

  TapOnScreen("PracticeResult/Panel/ButtonBack");
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  ExpectNothingPaid();
}

TEST_F(PracticeTest, ALongPressOpensAPracticeWhereWrongAndMissedTilesOnlyCount) {
  h().Press(OnSong1Row());
  // Two holds of 0.3 s bracket the long press: the first is too short, and 0.6 s together is
  // enough.
  h().StepSeconds(0.3f);
  EXPECT_TRUE(InScene(SceneType::Lobby)) << "not yet a long press";
  h().StepSeconds(0.3f);
  h().Release(OnSong1Row());
  ASSERT_TRUE(StepUntil([this] { return InPractice(); }, 5));
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::None; }, 8));  // the first round's tutorial

  PressKey("F");  // the lane key under the start button
  ASSERT_TRUE(Round().isPlaying);
  const int lane = EmptyLane();
  ASSERT_GE(lane, 0);
  h().Tap(OnLane(lane));
  h().Step();
  EXPECT_TRUE(Round().isPlaying) << "a wrong tile shows and the round goes on";
  EXPECT_FALSE(Round().IsFailurePending());
  // The wrong tap is counted at once, as a miss, where a normal round would fail.
  EXPECT_EQ(Round().model().state().tilesMissed, 1);

  // No more touches: every row passes untouched, and the song still plays to its end.
  ASSERT_TRUE(StepUntil([this] { return Screen().ResultShown(); }, 120));
  const RoundState& round = Round().model().state();
  EXPECT_EQ(round.retryCount, 0);
  EXPECT_GT(round.tilesMissed, 100);
  // The cursor may trail the newest row by up to eight: with 200 rows created it must have reached
  // at least 192.
  EXPECT_GE(round.clearRow, round.createdNoteRow - 8) << "the cursor went on past every missed row";
  EXPECT_FALSE(round.isPlaying) << "the board stands under the result";
  EXPECT_EQ(Label("PracticeResult/Panel/Missed"), Shown("PRACTICE_MISSED", round.tilesMissed));
  ExpectNothingPaid();
}

TEST_F(PracticeTest, ALockedSongOpensNoPractice) {
  ItemListMusic* locked = nullptr;
  for (const auto& scene : h().world().Scenes()) {
    std::vector<ItemListMusic*> items;
    scene->root()->GetComponentsInChildren(items);
    for (ItemListMusic* item : items) {
      // Rows without a song or not on screen are skipped, as a click could not reach them.
      if (item->music && item->music->isLocked && item->gameObject()->activeInHierarchy()) locked = item;
    }
  }
  ASSERT_NE(locked, nullptr);
  RightClick(locked->musicTitle->transform().WorldPosition());
  // A practice opened by mistake would need time to change scene, so the lobby is checked only
  // after a second.
  h().StepSeconds(1);
  EXPECT_TRUE(InScene(SceneType::Lobby));
  // The request did not linger: the next round played is a normal one.
  ASSERT_NO_FATAL_FAILURE(PlaySong1FromTheLobby());
  EXPECT_EQ(Round().model().policy().Mode(), GameMode::Normal);
}

}  // namespace
