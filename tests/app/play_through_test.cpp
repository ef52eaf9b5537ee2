/*
 * Drives the game from its start-up by injected taps, keys and wheel turns, and checks the jewels,
 * song record and popups that result. Helpers from PlaySession bring a test to the lobby or into a
 * round; they are wrapped in ASSERT_NO_FATAL_FAILURE because a fatal assertion in a helper only
 * leaves that helper, and the test would run on. Time passes only as the harness steps, so each
 * wait is a StepUntil with a limit. Jewels are read before an action and compared with the count
 * after it, so no opening balance is assumed.
 */
#include <SDL2/SDL_keycode.h>

#include <string_view>
#include <vector>

#include "app/play_session.h"
#include "data/player_data_manager.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/ui_list_music.h"
#include "ui/simple_popup_manager.h"

namespace {

using PlayThroughTest = PlaySession;

TEST_F(PlayThroughTest, APerfectFirstRoundIsBankedAndKeptAcrossARestart) {
  // Must be alive before the start-up to catch its lines. It is counted at the end of the test, so
  // the start-up after the restart is covered too.
  engine::LogCapture log;  // the start-up makes every manager: none is made on first use
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  // Read after the daily bonus, so that the bonus is not mistaken for pay of the round.
  const int beforeRound = Jewels();
  ASSERT_NO_FATAL_FAILURE(PlaySong1FromTheLobby());
  ASSERT_NO_FATAL_FAILURE(GoThroughTheTutorial());

  engine::GameObject* fingers = h().world().CreateScene("Fingers").CreateObject("AutoPlayer");
  auto* player = fingers->AddComponent<AutoPlayer>();
  // The player's touches enter as ordinary input events, so the round is played along the same
  // path as a finger's.
  player->deliver = [this](const engine::InputEvent& event) { h().engine().Inject(event); };
  // The limit is far above the 5 used for a scene change because a whole song plays out here.
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupGameResult; }, 600));
  EXPECT_EQ(player->summary().round.retryCount, 0);
  EXPECT_FALSE(ContinueOffered());

  UIPopupGameResult* result = Result();
  ASSERT_NE(result, nullptr);
  // Tiers count from zero, with -1 for no star yet, so 2 is the third star.
  EXPECT_EQ(result->Tier, 2) << "three stars";
  h().StepSeconds(1.5f);
  for (const auto& star : result->PosStars) EXPECT_FALSE(star->Children().empty()) << "every star lights";
  const int score = result->Score;
  const int reward = result->JewelCount;
  EXPECT_GT(score, 0);
  EXPECT_GT(reward, 0);
  const int jewels = Jewels();
  // The reward is banked by the time the popup shows, before its button is tapped: 50 jewels and a
  // reward of 12 must already read 62.
  EXPECT_EQ(jewels, beforeRound + reward);

  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLobby"));
  ASSERT_NO_FATAL_FAILURE(ExpectNoInterstitialCard());
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby) && Top() == PopupType::None; }, 5));
  // Still the count seen on the popup: leaving for the lobby must not pay the reward a second
  // time.
  EXPECT_EQ(Jewels(), jewels);
  EXPECT_EQ(Song1().highestScore, score);
  EXPECT_EQ(Song1().tier, 2);

  Restart();
  // The test loads the first scene itself after the restart; what the lobby then shows has to come
  // from storage.
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  h().StepSeconds(1);
  EXPECT_EQ(Jewels(), jewels);
  EXPECT_EQ(Song1().highestScore, score);
  EXPECT_EQ(Song1().tier, 2);
  // The free bonus was claimed today; only the advert's second step is still offered.
  ASSERT_EQ(Top(), PopupType::PopupDailyBonus);
  auto* bonus = dynamic_cast<UIPopupDailyBonus*>(popups().CurrentPopup.Get());
  ASSERT_NE(bonus, nullptr);
  EXPECT_FALSE(bonus->ObjButtonClaim->activeInHierarchy());
  EXPECT_TRUE(bonus->ObjButtonViewAD->activeInHierarchy());
  EXPECT_EQ(PrefKeys::RemainDailyBonus.Get(), 1);
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonClose"));
  // Another popup may follow the closed one, so this asks only that the daily bonus is gone.
  EXPECT_NE(Top(), PopupType::PopupDailyBonus);
  EXPECT_EQ(Jewels(), jewels);
  EXPECT_EQ(log.Count(MonoSingleton<PlayerDataManager>::kMadeOnFirstUse), 0) << ::testing::PrintToString(log.Lines());
}

// The round fails twice: the first failure is continued for free, the second is offered at a price
// and given up, so the jewels must end where they began.
TEST_F(PlayThroughTest, AFailedRoundContinuedForFreeThenGivenUpPaysWhatItEarned) {
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  const int jewels = Jewels();
  ASSERT_NO_FATAL_FAILURE(PlaySong1FromTheLobby());
  ASSERT_NO_FATAL_FAILURE(GoThroughTheTutorial());

  PressKey("F");  // a lane key presses the start button
  ASSERT_TRUE(Round().isPlaying);
  const int lane = EmptyLane();
  // A negative lane means that no empty one was found, and a tap there would prove nothing.
  ASSERT_GE(lane, 0);
  h().Tap(OnLane(lane));
  ASSERT_TRUE(StepUntil([this] { return ContinueOffered(); }, 4));
  EXPECT_EQ(Round().tier, -1);
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonReviveForFree"));
  EXPECT_EQ(Top(), PopupType::None);
  EXPECT_EQ(Round().retryCount, 1);
  EXPECT_EQ(Jewels(), jewels) << "the first continue is free";

  PressKey("D");  // a lane key under the resume button resumes
  ASSERT_TRUE(StepUntil([this] { return Round().isPlaying; }, 1));
  const int second = EmptyLane();
  ASSERT_GE(second, 0);
  // The lane's index picks its key, so lane 2 gives "J". The check above also keeps a negative
  // index from becoming a huge offset, on which substr would throw.
  PressKey(std::string_view("DFJK").substr(static_cast<std::size_t>(second), 1));
  ASSERT_TRUE(StepUntil([this] { return ContinueOffered(); }, 4));
  auto* offer = dynamic_cast<UIPopupContinueGame*>(popups().CurrentPopup.Get());
  ASSERT_NE(offer, nullptr);
  h().StepSeconds(0.6f);
  EXPECT_FALSE(offer->objReviveForFree->activeInHierarchy()) << "only one free continue";
  EXPECT_EQ(offer->textPriceOfRevive->text, "x10");
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonGiveUp"));
  ASSERT_NO_FATAL_FAILURE(ExpectNoInterstitialCard());

  ASSERT_EQ(Top(), PopupType::PopupGameResult);
  UIPopupGameResult* result = Result();
  ASSERT_NE(result, nullptr);
  const int earned = result->JewelCount;
  EXPECT_EQ(earned, 0) << "no star reached, no jewels earned";
  EXPECT_EQ(result->RetryCount, 1);
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLobby"));
  ASSERT_NO_FATAL_FAILURE(ExpectNoInterstitialCard());
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby) && Top() == PopupType::None; }, 5))
      << PopupTypeName(Top());
  EXPECT_EQ(Jewels(), jewels + earned);
  // The stored preference is compared as well, so the result is known to be saved and not only
  // shown.
  EXPECT_EQ(PrefKeys::JewelCount.Get(), jewels + earned);
}

TEST_F(PlayThroughTest, TheSongListScrollsByTheWheelAndTheKeys) {
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  engine::ScrollRect* list = nullptr;
  for (const auto& scene : h().world().Scenes()) {
    std::vector<UIListMusic*> lists;
    scene->root()->GetComponentsInChildren(lists);
    for (UIListMusic* songs : lists) {
      // Lists under inactive objects are passed over; only the one on screen can be scrolled by
      // the pointer.
      if (songs->gameObject()->activeInHierarchy()) list = songs->gameObject()->GetComponent<engine::ScrollRect>();
    }
  }
  ASSERT_NE(list, nullptr);
  const engine::Transform& view = list->transform();
  // The lower corner plus half the size is the centre in the list's own space: a corner of (-200,
  // -300) and a size of (400, 600) give (0, 0), which is then carried into world space.
  const engine::Vec2 middle = view.LocalToWorld().Apply(view.RectMin() + view.size * 0.5f);
  auto top = [&] { return list->content->transform().localPosition.y; };
  // The song of the row a finger in the middle of the list would touch.
  auto songInTheMiddle = [&] {
    // The ray may hit a label or button inside a row, so the search climbs the parents until it
    // meets the row's item. Zero means no row was hit, which is why the first result must be above
    // zero.
    for (engine::GameObject* o = h().engine().events().Raycast(middle); o; o = o->Parent()) {
      if (auto* item = o->GetComponent<ItemListMusic>(); item && item->music) return item->music->index;
    }
    return 0;
  };
  const float start = top();
  const int first = songInTheMiddle();
  ASSERT_GT(first, 0);
  const float step = list->scrollSensitivity;

  h().Wheel(middle, {0, -2});
  // The offset grows as later songs come into view: with a sensitivity of 40, two notches move it
  // from 0 to 80.
  EXPECT_FLOAT_EQ(top(), start + 2 * step) << "the wheel toward the player shows the songs below";
  h().Key(SDLK_PAGEDOWN);
  EXPECT_GT(top(), start + 2 * step + 600) << "a page is most of the list's height";
  // The offset is read at once, but the rows are looked at only after a frame has run.
  h().Step();
  EXPECT_GT(songInTheMiddle(), first + 4) << "later songs came into view";
  h().Key(SDLK_PAGEUP);
  EXPECT_FLOAT_EQ(top(), start + 2 * step) << "a page back where a page forward went";
  h().Key(SDLK_PAGEDOWN);
  // Far more notches than the list is long, so only a clamp at the first song can bring the offset
  // back to exactly its start.
  h().Wheel(middle, {0, 1000});
  h().Step();
  EXPECT_FLOAT_EQ(top(), start) << "never past the first song";
  EXPECT_EQ(songInTheMiddle(), first);
}

// The lobby's account button: the progress on this computer goes once the
// player confirms, and the game starts again at the title.
class DeleteAccountTest : public PlayThroughTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeleteAccountTest, DeletesTheProgressOnlyOnceConfirmedAndStartsAgain) {
  const bool confirm = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  const int jewels = Jewels();
  ASSERT_NE(PrefKeys::RemainDailyBonus.Get(), 2) << "the claimed bonus is progress";
  engine::GameObject* button = InLobby("LOBBY_DELETE_ACCOUNT");
  ASSERT_NE(button, nullptr);
  TapObject(*button);
  h().StepSeconds(0.6f);
  SimplePopupManager* box = SimplePopupManager::Instance();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->buttons.size(), 2u);
  EXPECT_EQ(box->buttons[0].text, "删除");
  // Button 0 deletes and button 1 cancels.
  TapObject(*box->buttons[confirm ? 0 : 1].gameObject);
  h().Step();
  if (!confirm) {
    EXPECT_EQ(PrefKeys::JewelCount.Get(), jewels);
    EXPECT_TRUE(InScene(SceneType::Lobby));
    return;
  }
  // The key itself is looked up because Get() gives the default for a missing key, and so could
  // not tell deleted progress from a stored default.
  EXPECT_FALSE(Prefs::Protected().HasKey(PrefKeys::JewelCount.key)) << "nothing stored is left";
  EXPECT_EQ(PrefKeys::JewelCount.Get(), PrefKeys::JewelCount.defaultValue);
  h().Step(2);
  ASSERT_TRUE(scenes().ObjTitle);
  EXPECT_TRUE(scenes().ObjTitle->activeInHierarchy()) << "at the title";
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  EXPECT_NE(Jewels(), jewels) << "a new player's jewels";
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupDailyBonus; }, 1)) << "the first bonus again";
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteAccountTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Confirmed" : "Cancelled"; });

}  // namespace
