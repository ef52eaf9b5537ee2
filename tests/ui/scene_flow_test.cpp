/*
 * Follows scene changes from the title through lobby and game frame by frame, checking the
 * overlay's fade, the loaded scenes and the open popups. A change with the loading effect covers
 * the screen, swaps the scene while covered, uncovers it and only then clears IsLoadingScene, so
 * tests either run FinishChange or watch the states themselves. The lobby is parked when left and
 * shown again later, whereas the game scene is unloaded and built anew. The last tests compare
 * what the lobby opens at start-up with what it does on return from a round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene_lobby.h"
#include "data/pref_keys.h"
#include "data/utils.h"
#include "engine/audio/oscillator.h"
#include "engine/audio/synth_buffer.h"
#include "engine/base/log.h"
#include "engine/core/templates.h"
#include "engine/render/null_render_backend.h"
#include "scene_harness.h"
#include "shop/in_app_package_data.h"
#include "ui/front_layers.h"
#include "ui/scene_class.h"
#include "ui/ui_scene_loading.h"

namespace {

using FadeState = UISceneLoading::FadeState;

class SceneFlowTest : public SceneTest {
 protected:
  UISceneLoading& Overlay() { return *scenes().sceneChangeLoading; }
  // Looks for the text among those the renderer was given, so the panel counts as shown only if it
  // was really drawn. The cast relies on the harness running with the null backend.
  bool LoadingPanelShown() {
    const auto& texts = static_cast<engine::NullRenderBackend&>(h().engine().renderer()).Texts();
    return std::find(texts.begin(), texts.end(), "加载中…") != texts.end();
  }
  void GoTo(SceneType type, SceneChangeEffect effect) {
    scenes().LoadScene(type, effect, engine::Color::Clear());
    FinishChange();
  }
  // Frames run while the overlay stays in `state`.
  int FramesIn(FadeState state) {
    // Gives 0 if the overlay is already in another state. The cap of 600 ends a fade that never
    // finishes, and the caller's check on the number then fails.
    int frames = 0;
    for (; Overlay().CurFadeState == state && frames < 600; ++frames) h().Step();
    return frames;
  }
};

TEST_F(SceneFlowTest, TheTitleShowsForTwoSecondsAndTheLobbyComesWithoutAFade) {
  StartGame();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::FirstLoad);
  ASSERT_TRUE(scenes().ObjTitle);
  EXPECT_TRUE(scenes().ObjTitle->activeInHierarchy());

  double shownAt = 0;
  for (int frame = 0; frame < 200 && scenes().CurrentSceneType != SceneType::Lobby; ++frame) {
    h().Step();
    EXPECT_EQ(Overlay().CurFadeState, FadeState::None);
    EXPECT_FALSE(LoadingPanelShown());
    // Overwritten on each pass, so after the loop it holds the time of the frame in which the
    // lobby became current.
    shownAt = world().time().time;
  }
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
  // Two seconds from the first frame, give or take the frame that loads the lobby.
  EXPECT_NEAR(shownAt, 2.0 + 2 * kFrame, 1.5 * kFrame);
  EXPECT_FALSE(scenes().ObjTitle->activeSelf());
  EXPECT_EQ(ScenesNamed("Lobby"), 1);
  FinishChange();
  EXPECT_FALSE(scenes().IsLoadingScene);
  EXPECT_EQ(scenes().OldSceneType, SceneType::FirstLoad);
}

TEST_F(SceneFlowTest, TheFirstLaunchTimeIsStoredOnce) {
  EnterLobby();
  const int first = Utils::ConvertToTimestamp(engine::Clock::Now());
  EXPECT_EQ(PrefKeys::WDate.Get(), first);
  Restart();
  // Thirty hours later the time is sure to differ, so a value written anew at each start would no
  // longer equal the first.
  engine::Clock::Advance(std::chrono::hours(30));
  EnterLobby();
  EXPECT_EQ(PrefKeys::WDate.Get(), first);
}

TEST_F(SceneFlowTest, ThePackageTableIsReadOnceAtStartUp) {
  // The capture has to exist before the lobby is entered, because the table is read on the way
  // there.
  engine::LogCapture log;
  EnterLobby();
  EXPECT_EQ(log.Count("InAppPackageSheet: 7 packages"), 1) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(InAppPackageData::Inst()->dicPackageSheetData.size(), 7u);
}

TEST_F(SceneFlowTest, LobbyToGameFadesTheOverlayInThenOut) {
  EnterLobby();
  SceneClass* lobby = scenes().CurrentScene.Get();
  ASSERT_NE(lobby, nullptr);
  scenes().LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Clear());
  EXPECT_TRUE(scenes().IsLoadingScene);

  // Starts below any real opacity, so the first frame passes the comparison even when the panel is
  // still at 0.
  float last = -1;
  int fadeIn = 0;
  for (; Overlay().CurFadeState == FadeState::FadeIn && fadeIn < 600; ++fadeIn) {
    h().Step();
    EXPECT_GE(Overlay().currentPanel->alpha, last);
    last = Overlay().currentPanel->alpha;
    EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby) << "the lobby stays until it is covered";
  }
  // The fade-in lasts 0.6 seconds. Frames are whole steps, so one frame either way is allowed,
  // with a little extra for rounding.
  EXPECT_NEAR(fadeIn * kFrame, 0.6f, kFrame + 1e-4f);
  EXPECT_EQ(last, 1.0f);
  EXPECT_TRUE(LoadingPanelShown());

  // Between the two fades the state is None while the scenes are swapped behind the full overlay,
  // which may take at most three frames.
  const int changeFrames = FramesIn(FadeState::None);
  EXPECT_LE(changeFrames, 3);
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Game);
  EXPECT_EQ(ScenesNamed("Game"), 1);
  // The raw pointer taken earlier can still be used, since parking only deactivates the lobby and
  // keeps its entry in dicOpenedScene.
  EXPECT_FALSE(lobby->gameObject()->activeSelf()) << "the lobby is parked";
  EXPECT_EQ(scenes().dicOpenedScene.count(SceneType::Lobby), 1u);

  const int fadeOut = FramesIn(FadeState::FadeOut);
  EXPECT_NEAR(fadeOut * kFrame, 0.8f, kFrame + 1e-4f);
  EXPECT_FALSE(Overlay().gameObject()->activeSelf());
  // The change is marked finished one frame after the overlay has gone, so the flag is read only
  // after this step.
  h().Step();
  EXPECT_FALSE(scenes().IsLoadingScene);
  EXPECT_FALSE(LoadingPanelShown());
}

// Adds one each time it is resumed, so the number is that of frames waited. The counter is held by
// reference and must outlive the routine.
engine::Routine CountFrames(int& frames, int until) {
  for (; frames < until; ++frames) co_await engine::NextFrame{};
}

TEST_F(SceneFlowTest, APreparationRunsBehindTheFadeAndTheSceneWaitsForIt) {
  EnterLobby();
  constexpr int kPreparationFrames = 60;  // longer than the fade-in
  int prepared = 0;
  // The entry is a function that makes the routine, so the counting begins only when a change to
  // the game asks for it.
  scenes().preparations[SceneType::Game] = [&prepared] { return CountFrames(prepared, kPreparationFrames); };
  scenes().LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Clear());
  h().Step();
  EXPECT_GE(prepared, 1) << "it starts with the fade";
  for (int frame = 0; prepared < kPreparationFrames && frame < 600; ++frame) {
    // Checked before each step, while the count is still short of 60. The fade-in has ended by
    // then, so a covered screen alone must not let the game scene in.
    EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby) << "the game scene waits for the preparation";
    h().Step();
  }
  FinishChange();
  EXPECT_EQ(prepared, kPreparationFrames);
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Game);
}

TEST_F(SceneFlowTest, APopupOpenedInTheGameStaysOpenOverTheLobby) {
  EnterLobby();
  SceneClass* lobby = scenes().CurrentScene.Get();
  GoTo(SceneType::Game, SceneChangeEffect::Loading);
  // The popup belongs to the popup layer and not to the game scene, which is why unloading that
  // scene below does not take it along.
  engine::Ref<Popup> popup = popups().Open(PopupType::PopupCommonMessage);
  ASSERT_TRUE(popup);

  GoTo(SceneType::Lobby, SceneChangeEffect::None);
  h().Step();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(scenes().CurrentScene.Get(), lobby) << "the parked lobby is shown again";
  EXPECT_TRUE(lobby->gameObject()->activeInHierarchy());
  EXPECT_EQ(ScenesNamed("Game"), 0) << "leaving the game unloads its scene";
  ASSERT_TRUE(popup);
  EXPECT_EQ(popups().CurrentPopup.Get(), popup.Get());
  EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
  // The popup layer is drawn, and hit, after every other scene.
  EXPECT_EQ(world().Scenes().back().get(), FrontLayers::Inst()->gameObject()->scene());
}

TEST_F(SceneFlowTest, RetryReplacesTheGameSceneWithAFreshOne) {
  EnterLobby();
  GoTo(SceneType::Game, SceneChangeEffect::Loading);
  // Held as a Ref and not as a pointer, so the destruction of the old root can be seen when it
  // turns false.
  engine::Ref<SceneClass> first = scenes().CurrentScene;
  ASSERT_TRUE(first);

  GoTo(SceneType::Game, SceneChangeEffect::Loading);
  h().Step();
  EXPECT_FALSE(first) << "the old game root is destroyed";
  ASSERT_TRUE(scenes().CurrentScene);
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Game);
  EXPECT_EQ(scenes().OldSceneType, SceneType::Game);
  EXPECT_EQ(ScenesNamed("Game"), 1);
  // The dictionary has to point at the new root. An entry left over from the first round would
  // refer to a destroyed object.
  EXPECT_EQ(scenes().dicOpenedScene[SceneType::Game].Get(), scenes().CurrentScene.Get());
}

TEST_F(SceneFlowTest, ARequestDuringAChangeWaitsAndTheLatestOneRuns) {
  EnterLobby();
  scenes().LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Clear());
  h().Step(10);
  engine::LogCapture capture;
  // Only one request can wait. The game is queued first, then the lobby request takes its place,
  // so the test ends in the lobby without a second round.
  scenes().LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Clear());
  scenes().LoadScene(SceneType::Lobby, SceneChangeEffect::None, engine::Color::Clear());
  EXPECT_TRUE(capture.Contains("scene change queued: 2"));
  EXPECT_TRUE(capture.Contains("scene change replaced while another runs: 1"));
  // The running change left from the lobby, and neither waiting request may alter that record
  // before its own turn comes.
  EXPECT_EQ(scenes().OldSceneType, SceneType::Lobby) << "the running change is left alone";

  // The first change ends in the game, then the queued one goes back to the lobby.
  while (scenes().CurrentSceneType != SceneType::Game) h().Step();
  FinishChange();
  h().Step();
  EXPECT_FALSE(scenes().IsLoadingScene);
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
  EXPECT_EQ(scenes().OldSceneType, SceneType::Game);
  EXPECT_EQ(ScenesNamed("Game"), 0);
  EXPECT_EQ(ScenesNamed("Lobby"), 1);
  // Only the lobby is left in the dictionary: the game's entry goes when its scene is unloaded.
  EXPECT_EQ(scenes().dicOpenedScene.size(), 1u);
  EXPECT_TRUE(scenes().CurrentScene->gameObject()->activeInHierarchy());
}

TEST_F(SceneFlowTest, TheColourEffectTintsItsPanel) {
  EnterLobby();
  const engine::Color red{1, 0, 0, 1};
  scenes().LoadScene(SceneType::Game, SceneChangeEffect::Color, red);
  EXPECT_EQ(Overlay().ImageColorFade->color, red);
  // Index 1 is the panel for the colour effect and index 0 must stay off. No frame has been
  // stepped yet, so LoadScene has to choose and tint the panel within the call.
  EXPECT_EQ(Overlay().currentPanel.Get(), Overlay().PanelsGroupChangeEffect[1].Get());
  EXPECT_FALSE(Overlay().PanelsGroupChangeEffect[0]->gameObject()->activeSelf());
  FinishChange();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Game);
}

// Its SetUp registers the signal's clip but does not enter the lobby, so a test can set stored
// preferences before the first entry decides which popups open.
class LobbyEntryTest : public SceneFlowTest {
 protected:
  void SetUp() override {
    h().engine().clips().AddSynthesized("lumo_lobby_signal", "effects", [](engine::SynthBuffer& b) {
      b.Add(engine::Tone(engine::Waveform::Sine, 880).For(0.05f));
    });
  }
  static SceneLobby& Lobby() { return *engine::World::Current().FindObjectOfType<SceneLobby>(); }
  int SignalsPlayed() {
    auto clips = h().audio().ClipNames();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "lumo_lobby_signal"));
  }
  // The open popups, bottom first.
  std::vector<PopupType> Stack() {
    std::vector<PopupType> types;
    // The list is walked in opening order, so the last type is the one on top. An entry whose
    // popup is gone is reported as None and so fails a comparison instead of being skipped.
    for (const auto& popup : popups().listOpenedPopupObject)
      types.push_back(popup ? popup->popupType : PopupType::None);
    return types;
  }
  void CloseAll() {
    while (popups().CurrentPopup) popups().Close();
  }
};

TEST_F(LobbyEntryTest, AFreshInstallShowsTheNewSongsThenTheDailyBonusAboveThem) {
  EnterLobby();
  EXPECT_EQ(SignalsPlayed(), 1);
  // The entry stores the running version. The next test writes the same value beforehand, which
  // makes its first start look like one with no update.
  EXPECT_EQ(PrefKeys::PrevAppVersion.Get(), "1.0.0");
  EXPECT_EQ(Lobby().sceneLoadCount, 1);
  // The shipped catalogue tags songs new; the quests wait for the top menu.
  EXPECT_EQ(Stack(), (std::vector<PopupType>{PopupType::PopupNewSong, PopupType::PopupDailyBonus}));
}

TEST_F(LobbyEntryTest, AnUnchangedVersionShowsTheQuestsAndTheBonusOnlyWhileOneIsLeft) {
  PrefKeys::PrevAppVersion.Set("1.0.0");
  EnterLobby();
  EXPECT_FALSE(Lobby().OpenPopupUpdatedSong);
  EXPECT_EQ(Stack(), (std::vector<PopupType>{PopupType::PopupDailyQuest, PopupType::PopupDailyBonus}));

  // Both of today's claims taken: the next start shows only the quests.
  PrefKeys::LastDailyBonus.Set(engine::Clock::Now());
  // The last claim is dated now and none are left, so the bonus is used up for today. Preferences
  // survive Restart, and the new start has to read both.
  PrefKeys::RemainDailyBonus.Set(0);
  Restart();
  EnterLobby();
  EXPECT_EQ(Stack(), (std::vector<PopupType>{PopupType::PopupDailyQuest}));
}

TEST_F(LobbyEntryTest, AReturnFromARoundOpensNothingAndPlaysNoSignal) {
  EnterLobby();
  CloseAll();
  GoTo(SceneType::Game, SceneChangeEffect::Loading);
  CloseAll();  // the round's own first popups
  GoTo(SceneType::Lobby, SceneChangeEffect::None);
  EXPECT_EQ(SignalsPlayed(), 1);
  EXPECT_EQ(Stack(), std::vector<PopupType>{}) << "no popup opens on the way back from a round";
  // The load count rose to 2, so the lobby did handle this second entry. The missing popups and
  // the single signal are therefore its decision and not a sign that it never ran.
  EXPECT_EQ(Lobby().sceneLoadCount, 2);
  EXPECT_EQ(scenes().OldSceneType, SceneType::Game);
}

}  // namespace
