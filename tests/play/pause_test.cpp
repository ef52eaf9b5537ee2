/*
 * Checks that a stopped round comes back only when the player asks for it, and in the state it was
 * left in. A round is played to a chosen row and stopped there by a key, by loss of focus or by a
 * failure. Leaving the overlay does not restart play: the board then stands still until the resume
 * button on a row is pressed, and tests that go on from there play through to bonus time. Other
 * cases cover bonus time, which ignores a pause, leaving for the lobby, and a cursor that has run
 * ahead of the rows made.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "data/song_data.h"
#include "play/bonus_time.h"
#include "play/pause_overlay.h"
#include "round_parts_test.h"

namespace {

// A failed ASSERT in these void helpers ends only the helper, not the test that called it, so
// callers wrap them in ASSERT_NO_FATAL_FAILURE where later steps depend on the result.
class PauseTest : public RoundPartsTest {
 protected:
  // A long tile of 12 rows on row 1: pressing it moves the cursor past the rows made so far.
  void PressTheLongTile() {
    // The long tile starts on row 1 and spans 12 rows, so one press takes the cursor to 1 + 12 =
    // 13. The tier rows 14 to 16 lie beyond it, so the press passes none of them.
    PlayUntilRowToClear(TestChart{.rows = 24, .tierRows = {14, 15, 16}, .longTiles = {{1, 12}}}, 1);
    TileRow& row = *game().FindRow(1);
    Tile* target = nullptr;
    for (const auto& tile : row.tiles) {
      if (tile->isTargetTile) target = tile.Get();
    }
    ASSERT_NE(target, nullptr);
    target->OnPointerDown();
    ASSERT_EQ(game().clearRow, 13);
    // The precondition of both long tile tests: row 13, the next to clear, does not exist yet, so
    // there is no row on the board to put a resume button on.
    ASSERT_LT(game().createdNoteRow, 13);
  }

  // The lookup has to find the overlay while it is hidden too, since tests ask IsShown() after it
  // has closed and the result is dereferenced unchecked.
  PauseOverlay& Overlay() { return *game().gameObject()->GetComponentInChildren<PauseOverlay>(true); }
  // A finger on one of the overlay's buttons, through the event system.
  void TapOverlay(const char* button) {
    engine::GameObject* o = Overlay().gameObject()->Find(std::string("Panel/") + button);
    ASSERT_NE(o, nullptr) << button;
    h().Tap(o->transform().WorldPosition());
  }
  // Off the card, the round stands still on its resume button for as long as the player waits.
  void ExpectTheBoardWaitsOnItsResumeButton() {
    TileRow* resume = RowWithResumeButton();
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(board_rebuild::StandsOnScreen(game(), *resume));
    const float y = resume->transform().WorldPosition().y;
    // Three seconds is ample time for a board that still moved to scroll or to miss the row; the
    // checks below rule out both, and also that the button changed rows.
    h().StepSeconds(3);
    EXPECT_FALSE(game().isPlaying);
    EXPECT_TRUE(game().isPausing);
    EXPECT_FALSE(game().IsFailurePending());
    EXPECT_EQ(RowWithResumeButton(), resume);
    EXPECT_FLOAT_EQ(resume->transform().WorldPosition().y, y) << "nothing scrolled";
  }
  // Escape reaches the game as the back key, the others as keys.
  void PressPauseKey(std::int32_t key) {
    if (key != SDLK_ESCAPE) {
      h().Key(key);
      return;
    }
    h().Back();
    h().Step();
  }
  std::vector<std::string> LaneKeysShown() {
    std::vector<engine::Text*> texts;
    Overlay().gameObject()->Find("Panel/LaneKeys")->GetComponentsInChildren(texts, true);
    std::vector<std::string> shown;
    for (engine::Text* text : texts) shown.push_back(text->text);
    return shown;
  }
};

// One way into the pause paired with one way out of it; the name becomes the test's suffix, so it
// must be unique within the suite.
struct PauseKeyCase {
  const char* name;
  std::int32_t key;
  bool resumeByKey;  // leaves the card by the pause key again, or by a finger on its resume button
};

class PauseKeyTest : public PauseTest, public ::testing::WithParamInterface<PauseKeyCase> {};

TEST_P(PauseKeyTest, PausesAsFocusLossDoesAndTheRoundWaitsOffTheCardForTheResumeKey) {
  PlayUntilRowToClear(TestChart{}, 2);
  // Counted before the pause and compared after the resume, so a voice played anywhere in between
  // would show.
  const int voices = VoicesPlayed();
  PressPauseKey(GetParam().key);
  EXPECT_TRUE(game().isPausing);
  EXPECT_FALSE(game().isPlaying);
  EXPECT_EQ(RowWithResumeButton(), game().FindRow(2));
  ASSERT_TRUE(Overlay().IsShown());
  EXPECT_EQ(LaneKeysShown(), (std::vector<std::string>{"D", "F", "J", "K"}));

  h().Key(SDLK_f);  // a lane key does not reach the resume button under the overlay
  EXPECT_FALSE(game().isPlaying);
  if (GetParam().resumeByKey) {
    PressPauseKey(GetParam().key);
  } else {
    ASSERT_NO_FATAL_FAILURE(TapOverlay("ButtonResume"));
  }
  EXPECT_FALSE(Overlay().IsShown());
  ASSERT_NO_FATAL_FAILURE(ExpectTheBoardWaitsOnItsResumeButton());
  // Lanes follow the order D, F, J, K, so J is lane 2 and F is lane 1, where the resume button
  // stands. Only a key on the button's own lane may start the round.
  h().Key(SDLK_j);  // the lane beside the resume button
  EXPECT_FALSE(game().isPlaying);
  h().Key(SDLK_f);  // the lane under it
  EXPECT_TRUE(game().isPlaying);
  EXPECT_FALSE(game().isPausing);
  EXPECT_EQ(VoicesPlayed(), voices);
  ExpectPlayableToBonusTime();
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest,
                         ::testing::Values(PauseKeyCase{"P_ThenResumeButton", SDLK_p, false},
                                           PauseKeyCase{"P_ThenP", SDLK_p, true},
                                           PauseKeyCase{"Pause_ThenResumeButton", SDLK_PAUSE, false},
                                           PauseKeyCase{"Escape_ThenEscape", SDLK_ESCAPE, true},
                                           PauseKeyCase{"Escape_ThenResumeButton", SDLK_ESCAPE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseTest, FocusLossShowsTheOverlayAndTheBackKeyLeavesItAsResumeDoes) {
  PlayUntilRowToClear(TestChart{}, 2);
  h().Pause();
  h().Resume();
  ASSERT_TRUE(Overlay().IsShown()) << "coming back to the window does not start the board by itself";
  EXPECT_FALSE(game().isPlaying);
  h().Back();
  h().Step();
  EXPECT_FALSE(Overlay().IsShown());
  // The back key is used up by closing the overlay; it must not also leave the round for another
  // scene.
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Game);
  ASSERT_NO_FATAL_FAILURE(ExpectTheBoardWaitsOnItsResumeButton());
  h().Tap(RowWithResumeButton()->buttonStartNormal->transform().WorldPosition());
  EXPECT_TRUE(game().isPlaying);
}

TEST_F(PauseTest, ThePauseKeyDoesNothingInBonusTime) {
  StartRound(TestChart{});
  Player().SetEnabled(true);
  ASSERT_TRUE(StepUntil([this] { return game().isBonusPlaying; }, 30));
  h().Key(SDLK_p);
  EXPECT_TRUE(game().isPlaying);
  EXPECT_FALSE(Overlay().IsShown());
}

TEST_F(PauseTest, LeavingAPausedRoundForTheLobbyPaysAndStoresNothing) {
  Music& song = *SongData::Inst()->Find(1);
  StartRound(TestChart{}, song);
  Player().SetEnabled(true);
  ASSERT_TRUE(StepUntil([this] { return game().clearRow == 6 && game().isPlaying; }));
  Player().SetEnabled(false);
  // Without jewels and a score in hand, the unchanged totals at the end would prove nothing.
  ASSERT_GT(game().savedJewel, 0) << "the round has jewels it could have paid";
  ASSERT_GT(game().curScore, 0);
  // The stored values are read while the round is still on, as the baseline for the checks made in
  // the lobby.
  const int jewels = PlayerDataManager::Inst()->JewelCount.Get();
  const int best = song.highestScore;
  const int bestTier = song.tier;

  h().Key(SDLK_p);
  ASSERT_NO_FATAL_FAILURE(TapOverlay("ButtonGotoLobby"));
  FinishChange();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None) << "no result screen";
  // Gives a payment or a save that comes late, after the scene change, time to show before the
  // totals are compared.
  h().StepSeconds(2);
  EXPECT_EQ(PlayerDataManager::Inst()->JewelCount.Get(), jewels);
  EXPECT_EQ(song.highestScore, best);
  EXPECT_EQ(song.tier, bestTier);
}

TEST_F(PauseTest, TheResumeButtonStandsOnTheRowToClear) {
  PlayUntilRowToClear(TestChart{}, 2);
  const int voices = VoicesPlayed();
  const int score = game().curScore;
  h().Pause();
  EXPECT_TRUE(game().isPausing);
  EXPECT_FALSE(game().isPlaying);

  TileRow* row = game().FindRow(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(RowWithResumeButton(), row);
  EXPECT_FALSE(row->buttonStartEndless->activeSelf());
  // The row to clear loses its targets, so nothing on it is left to touch: the cursor goes from 2
  // to 3 by itself below, with the score unchanged.
  for (const auto& tile : row->tiles) EXPECT_FALSE(tile->isTargetTile);
  // An empty row fills the place beneath it.
  TileRow* filler = nullptr;
  for (TileRow* candidate : Rows()) {
    // Row number 0 alone could also be the song's first row, so the filler is recognised by being
    // the container's last child as well.
    if (candidate->currentRow == 0 && candidate->gameObject()->SiblingIndex() ==
                                          static_cast<int>(game().tileRowContainer->ChildCount()) - 1) {
      filler = candidate;
    }
  }
  ASSERT_NE(filler, nullptr);
  // Exactly one row height lower, so the filler meets the resume row without a gap or an overlap.
  EXPECT_FLOAT_EQ(filler->transform().localPosition.y, row->transform().localPosition.y - game().ShowingTimePerTile);

  h().Step();
  EXPECT_EQ(game().clearRow, 3);
  EXPECT_EQ(game().curScore, score);
  h().Resume();
  PressResume();
  EXPECT_TRUE(game().isPlaying);
  EXPECT_FALSE(game().isPausing);
  EXPECT_EQ(VoicesPlayed(), voices);  // no voice on a resume from a pause
  ExpectPlayableToBonusTime();
}

TEST_F(PauseTest, BonusTimeIsNotPaused) {
  StartRound(TestChart{});
  Player().SetEnabled(true);
  ASSERT_TRUE(StepUntil([this] { return game().isBonusPlaying; }, 30));
  // Compared after the pause: an equal count shows that no filler row was added to the board.
  const std::size_t rows = Rows().size();
  h().Pause();
  EXPECT_TRUE(game().isPlaying);
  EXPECT_FALSE(game().isPausing);
  EXPECT_EQ(Rows().size(), rows);
}

TEST_F(PauseTest, APauseAfterALongTileRanPastTheRowsMadeStillResumes) {
  PressTheLongTile();
  h().Pause();
  // A stand-in for row 13 where it will stand, and row making goes on above it.
  TileRow* stand = game().FindRow(13);
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(game().createdNoteRow, 14);
  EXPECT_FLOAT_EQ(stand->transform().localPosition.y, game().lastTileGeneratedPosition);
  EXPECT_EQ(stand->enabledTileCount, 0);
  EXPECT_EQ(game().clearRow, 14);  // passed without score
  h().Resume();
  PressResume();
  ExpectPlayableToBonusTime();
  // Coming back from a pause is not a continue, so it uses up no retry; the failure in the next
  // test does count one.
  EXPECT_EQ(game().retryCount, 0);
}

TEST_F(PauseTest, AContinueAfterALongTileRanPastTheRowsMadeStillResumes) {
  PressTheLongTile();
  game().FailGame();  // no touch can fail here; the failure is raised as a row would
  // Long enough for the continue offer to come up, which appears only some time after the failure.
  h().StepSeconds(2.1f);
  ASSERT_EQ(popups().CurrentPopupType, PopupType::PopupContinueGame);
  // Accepts the offer by calling its handler directly instead of tapping a button, then closes the
  // popup so that it no longer covers the board when the resume button is pressed.
  popups().CurrentPopup->OnEventOK();
  popups().Close();
  EXPECT_EQ(game().retryCount, 1);
  ASSERT_NE(game().FindRow(13), nullptr);
  EXPECT_EQ(game().createdNoteRow, 14);
  PressResume();
  ExpectPlayableToBonusTime();
}

}  // namespace
