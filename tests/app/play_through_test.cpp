#include "app/play_session.h"

namespace {

using PlayThroughTest = PlaySession;

TEST_F(PlayThroughTest, APerfectFirstRoundIsBankedAndKeptAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  const int beforeRound = Jewels();
  ASSERT_NO_FATAL_FAILURE(PlaySong1FromTheLobby());
  ASSERT_NO_FATAL_FAILURE(GoThroughTheTutorial());

  engine::GameObject* fingers = h().world().CreateScene("Fingers").CreateObject("AutoPlayer");
  auto* player = fingers->AddComponent<AutoPlayer>();
  player->deliver = [this](const engine::InputEvent& event) { h().engine().Inject(event); };
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupGameResult; }, 600));
  EXPECT_EQ(player->summary().round.retryCount, 0);
  EXPECT_FALSE(ContinueOffered());

  UIPopupGameResult* result = Result();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Tier, 2) << "three stars";
  h().StepSeconds(1.5f);
  for (const auto& star : result->PosStars) EXPECT_FALSE(star->Children().empty()) << "every star lights";
  const int score = result->Score;
  const int reward = result->JewelCount;
  EXPECT_GT(score, 0);
  EXPECT_GT(reward, 0);
  const int jewels = Jewels();
  EXPECT_EQ(jewels, beforeRound + reward);

  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLobby"));
  ASSERT_NO_FATAL_FAILURE(CloseTheAdvertCard());
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby) && Top() == PopupType::None; }, 5));
  EXPECT_EQ(Jewels(), jewels);
  EXPECT_EQ(Song1().highestScore, score);
  EXPECT_EQ(Song1().tier, 2);

  Restart();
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
  EXPECT_NE(Top(), PopupType::PopupDailyBonus);
  EXPECT_EQ(Jewels(), jewels);
}

TEST_F(PlayThroughTest, AFailedRoundContinuedForFreeThenGivenUpPaysWhatItEarned) {
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  const int jewels = Jewels();
  ASSERT_NO_FATAL_FAILURE(PlaySong1FromTheLobby());
  ASSERT_NO_FATAL_FAILURE(GoThroughTheTutorial());

  PressKey("F");  // a lane key presses the start button
  ASSERT_TRUE(Round().isPlaying);
  const int lane = EmptyLane();
  ASSERT_GE(lane, 0);
  h().Tap(OnLane(lane));
  ASSERT_TRUE(StepUntil([this] { return ContinueOffered(); }, 4));
  EXPECT_EQ(Round().tier, -1);
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonReviveForFree"));
  EXPECT_EQ(Top(), PopupType::None);
  EXPECT_EQ(Round().retryCount, 1);
  EXPECT_EQ(Jewels(), jewels) << "the first continue is free";

  PressKey("J");  // resumes
  ASSERT_TRUE(StepUntil([this] { return Round().isPlaying; }, 1));
  const int second = EmptyLane();
  ASSERT_GE(second, 0);
  PressKey(std::string_view("DFJK").substr(static_cast<std::size_t>(second), 1));
  ASSERT_TRUE(StepUntil([this] { return ContinueOffered(); }, 4));
  auto* offer = dynamic_cast<UIPopupContinueGame*>(popups().CurrentPopup.Get());
  ASSERT_NE(offer, nullptr);
  h().StepSeconds(0.6f);
  EXPECT_FALSE(offer->objReviveForFree->activeInHierarchy()) << "only one free continue";
  EXPECT_EQ(offer->textPriceOfRevive->text, "x10");
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonGiveUp"));
  ASSERT_NO_FATAL_FAILURE(CloseTheAdvertCard());

  ASSERT_EQ(Top(), PopupType::PopupGameResult);
  UIPopupGameResult* result = Result();
  ASSERT_NE(result, nullptr);
  const int earned = result->JewelCount;
  EXPECT_EQ(earned, 0) << "no star reached, no jewels earned";
  EXPECT_EQ(result->RetryCount, 1);
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLobby"));
  ASSERT_NO_FATAL_FAILURE(CloseTheAdvertCard());
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby) && Top() == PopupType::None; }, 5))
      << PopupTypeName(Top());
  EXPECT_EQ(Jewels(), jewels + earned);
  EXPECT_EQ(PrefKeys::JewelCount.Get(), jewels + earned);
}

}  // namespace
