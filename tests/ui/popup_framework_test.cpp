/*
 * Drives the popup stack in a running lobby and game: opening, closing, the dimming blocker, the
 * back key and button taps, then the loading panel, input switch and pause handling around it.
 * Popups are opened by a call or by the back key, and frames are stepped by hand wherever an
 * animation, a sound or an effect has to advance. Many are held in engine::Ref, which turns false
 * once the popup is removed, so closing can be checked on the handle itself. The shared fixture
 * leaves the lobby entered and the stack empty before a test body begins.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "ui/ui_art.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adverts/ad_manager.h"
#include "adverts/simulated_advert_card.h"
#include "adverts/yin_si_panel.h"
#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/song_data.h"
#include "data/tile_data.h"
#include "engine/audio/oscillator.h"
#include "engine/audio/synth_buffer.h"
#include "engine/base/clock.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "lobby/item_list_tile.h"
#include "lobby/ui_popup_tile_collection.h"
#include "lobby/ui_tile_selector.h"
#include "play/game_manager.h"
#include "scene_harness.h"
#include "ui/front_layers.h"
#include "ui/popup_open_tweener.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_common_message.h"

namespace {

class PopupFrameworkTest : public SceneTest {
 protected:
  void SetUp() override {
    // Clicks() finds the sound by its clip name, so a short tone is registered under that name
    // before the lobby is entered.
    h().engine().clips().AddSynthesized("lumo_common_click", "effects", [](engine::SynthBuffer& b) {
      b.Add(engine::Tone(engine::Waveform::Sine, 660).For(0.02f));
    });
    EnterLobby();
    while (popups().CurrentPopup) popups().Close();  // the lobby's own greeting popups
  }

  engine::GameObject& Blocker() { return *popups().objBlocker; }
  engine::Color BlockerColor() { return Blocker().GetComponent<engine::Image>()->color; }
  int IndexOf(const Popup& popup) { return popup.gameObject()->SiblingIndex(); }
  // The path starts below the popup's MainPanel. Press checks the result for null before using it.
  engine::GameObject* Control(const Popup& popup, const std::string& path) {
    return popup.gameObject()->Find("MainPanel/" + path);
  }
  // Taps the control's position instead of calling its handler, so the tap takes the real input
  // path and a disabled event system stops it. A failed ASSERT here only returns from this helper;
  // the calling test carries on.
  void Press(engine::GameObject* control) {
    ASSERT_NE(control, nullptr);
    h().Tap(control->transform().WorldPosition());
  }
  // The shell's advert to its end, closed by its cross.
  void WatchAdvert() {
    engine::GameObject* advert = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Find(kSimulatedAdvertCardName);
    ASSERT_NE(advert, nullptr);
    engine::GameObject* close = advert->Find("Card/ButtonClose");
    // The cross is inactive at first, so frames are stepped until it appears. The cap of 1200
    // keeps the test from hanging if it never does.
    for (int frame = 0; !close->activeSelf() && frame < 1200; ++frame) h().Step();
    Press(close);
  }
  // This is the total since the start, not since the last call, so tests take the number just
  // before an action and compare with that number plus one.
  int Clicks() {
    auto clips = h().audio().ClipNames();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "lumo_common_click"));
  }
  // Returns only after FinishChange, so callers find the new scene settled and can open popups or
  // press back straight away.
  void GoTo(SceneType type, SceneChangeEffect effect) {
    scenes().LoadScene(type, effect, engine::Color::Clear());
    FinishChange();
  }
};

TEST_F(PopupFrameworkTest, TheBlockerLiesDirectlyBeneathTheTopPopup) {
  engine::Ref<Popup> a = popups().Open(PopupType::PopupCommonMessage);
  engine::Ref<Popup> b = popups().Open(PopupType::PopupCredit);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(popups().CurrentPopup.Get(), b.Get());
  EXPECT_EQ(popups().listOpenedPopupObject.size(), 2u);
  EXPECT_TRUE(a->gameObject()->activeInHierarchy()) << "the popup below stays on screen";
  EXPECT_TRUE(Blocker().activeSelf());
  // With two popups the sibling order is a, blocker, b, for example 0, 1 and 2. The blocker thus
  // covers a and leaves b free. After b closes it has to move beneath a, giving blocker 0 and a 1.
  EXPECT_EQ(IndexOf(*a) + 1, Blocker().SiblingIndex());
  EXPECT_EQ(Blocker().SiblingIndex() + 1, IndexOf(*b));
  EXPECT_EQ(BlockerColor(), UIArt::DimStacked) << "the popup below hardly shows through";

  // No frame is stepped before the checks, so Close has to drop the popup, move the blocker and
  // restore the single-popup dim within the call.
  popups().Close();
  EXPECT_FALSE(b);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupCommonMessage);
  EXPECT_EQ(Blocker().SiblingIndex() + 1, IndexOf(*a));
  EXPECT_EQ(BlockerColor(), UIArt::Dim);
  popups().Close();
  EXPECT_FALSE(Blocker().activeSelf());
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  popups().Close();  // an empty stack only resets
  EXPECT_FALSE(Blocker().activeSelf());
  EXPECT_EQ(popups().CurrentPopup.Get(), nullptr);
}

TEST_F(PopupFrameworkTest, TheSameTypeOnTopIsReturnedAndItsNewCallbacksDropped) {
  int first = 0, second = 0;
  Popup* popup = popups().Open(PopupType::PopupQuitGame, [&] { ++first; });
  // The second request must hand back the same object and leave one entry in the stack. The first
  // callback stays wired, so the OK below raises first to 1 and leaves second at 0.
  EXPECT_EQ(popups().Open(PopupType::PopupQuitGame, [&] { ++second; }), popup);
  EXPECT_EQ(popups().listOpenedPopupObject.size(), 1u);
  popup->OnEventOK();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(PopupFrameworkTest, APopupBuiltAheadLeavesNothingBehindAndStillOpens) {
  engine::GameObject& manager = *popups().gameObject();
  popups().BuildAhead(PopupType::PopupNewSong);  // the catalogue may be made here, once
  // The baseline is taken after the first BuildAhead, so a catalogue made by that call is already
  // counted. The second call must then leave both child counts as they were.
  const std::size_t managerChildren = manager.ChildCount();
  const std::size_t shownPopups = popups().ParentPopupGroup->ChildCount();
  popups().BuildAhead(PopupType::PopupDailyBonus);
  // The frame gives work put off until the next update a chance to show, either as a leftover
  // child or as a popup that opened by itself.
  h().Step();
  EXPECT_EQ(manager.ChildCount(), managerChildren);
  EXPECT_EQ(popups().ParentPopupGroup->ChildCount(), shownPopups);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  EXPECT_TRUE(popups().listOpenedPopupObject.empty());
  Popup* bonus = popups().Open(PopupType::PopupDailyBonus);
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(bonus->gameObject()->activeInHierarchy());
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupDailyBonus);
}

TEST_F(PopupFrameworkTest, TheCloseCallbackRunsAfterRemovalAndMayOpenTheNext) {
  // The callbacks after the type are for OK, negative and close, in that order. The lambda
  // captures first by reference, so it reads the handle as it is when the popup closes, after Open
  // has assigned it.
  engine::Ref<Popup> first = popups().Open(PopupType::PopupSomethingNew, {}, {}, [&] {
    EXPECT_FALSE(first) << "already removed";
    popups().Open(PopupType::PopupCredit);
  });
  first->OnEventClose();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupCredit);
  // The credit popup was opened from inside the close callback. A count of one shows that the
  // closing popup had left the stack before the new one was pushed.
  EXPECT_EQ(popups().listOpenedPopupObject.size(), 1u);
}

TEST_F(PopupFrameworkTest, OkClicksAndKeepsThePopupNegativeOnlyRunsItsAction) {
  int ok = 0, negative = 0;
  engine::Ref<Popup> popup = popups().Open(
      PopupType::PopupCommonMessage, [&] { ++ok; }, [&] { ++negative; });
  const int clicks = Clicks();
  popup->OnEventOK();
  popup->OnEventNegative();
  // One frame passes before the clicks are counted, so a sound asked for by either handler would
  // be in the list by then. Both handlers ran, hence a rise of one belongs to one of them.
  h().Step();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(negative, 1);
  EXPECT_EQ(Clicks(), clicks + 1) << "only OK plays the click";
  EXPECT_TRUE(popup);
}

TEST_F(PopupFrameworkTest, ThePanelGrowsFromFortyPercentWithAnOvershoot) {
  engine::Ref<Popup> popup = popups().Open(PopupType::PopupNetworkOffline);
  engine::GameObject* panel = popup->gameObject()->GetComponent<PopupOpenTweener>()->ObjMainPanel.Get();
  h().Step();
  // The peak has to be recorded during the growth, since the final scale of 1.0 says nothing of
  // the overshoot. The panel must pass 1.01 and settle back within these 30 frames.
  float largest = 0;
  EXPECT_LT(panel->transform().localScale.x, 0.6f) << "one frame into the growth from 0.4";
  for (int frame = 0; frame < 30; ++frame) {
    h().Step();
    largest = std::max(largest, panel->transform().localScale.x);
  }
  EXPECT_GT(largest, 1.01f);
  EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1.0f);
}

// The back key, as the table of the framework has it.
TEST_F(PopupFrameworkTest, BackClosesTheTopThenTheNextThenAsksToQuitInTheLobby) {
  engine::Ref<Popup> a = popups().Open(PopupType::PopupCommonMessage);
  engine::Ref<Popup> b = popups().Open(PopupType::PopupCredit);
  // Each press does one thing: it closes b, then a, then opens the quit question over the empty
  // stack, then closes that question. Even the last press must not ask the engine to quit.
  h().Back();
  EXPECT_FALSE(b);
  EXPECT_TRUE(a);
  h().Back();
  EXPECT_FALSE(a);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  h().Back();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupQuitGame);
  h().Back();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None) << "back closes the question too";
  EXPECT_FALSE(h().engine().QuitRequested());
}

// On the desktop the back key in a round is Escape: from the start row it leaves for the lobby.
TEST_F(PopupFrameworkTest, BackIsIgnoredDuringAChangeAndLeavesARoundsStartRowForTheLobby) {
  scenes().LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Clear());
  // Five frames into the fade the lobby is still the current scene, where back with an empty stack
  // would normally open the quit question. The running change has to hold that off.
  h().Step(5);
  ASSERT_TRUE(scenes().IsLoadingScene);
  h().Back();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None) << "still in the lobby, but changing";
  FinishChange();
  ASSERT_EQ(scenes().CurrentSceneType, SceneType::Game);
  while (popups().CurrentPopup) popups().Close();  // the round's own first popups
  h().Back();
  // Leaving the round is a scene change and not a popup, so the stack stays empty after this frame
  // and FinishChange then carries the change through to the lobby.
  h().Step();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  FinishChange();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
  EXPECT_FALSE(h().engine().QuitRequested());
}

TEST_F(PopupFrameworkTest, BackOnTheContinueOfferGivesTheRoundUpInsteadOfClosingIt) {
  GoTo(SceneType::Game, SceneChangeEffect::Loading);
  while (popups().CurrentPopup) popups().Close();
  // The offer is built from a template, so a missing one is reported here and not as a popup that
  // failed to open.
  ASSERT_TRUE(engine::Templates::Has("PopupContinueGame"));
  engine::Ref<Popup> offer = popups().Open(PopupType::PopupContinueGame);
  ASSERT_TRUE(offer);
  // For this popup back means giving up. The offer goes and the result takes its place within the
  // same key press, before the change to the lobby has finished.
  h().Back();
  EXPECT_FALSE(offer);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupGameResult) << "the result opens on the way to the lobby";
  FinishChange();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
}

TEST_F(PopupFrameworkTest, BackWhileTheShellShowsAnAdvertIsTheShells) {
  engine::Ref<Popup> below = popups().Open(PopupType::PopupCredit);
  AdManager::instance()->ShowVideo(nullptr);
  h().Back();
  EXPECT_TRUE(below) << "the popup under the advert stays";
  // Switching off the shell layer's first child takes the advert off the screen without playing it
  // to its end, so the next back reaches the popup again.
  FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Child(0)->SetActive(false);
  h().Back();
  EXPECT_FALSE(below);
}

TEST_F(PopupFrameworkTest, BackWhileThePrivacyPanelShowsIsThePanels) {
  YinSiPanel::instacne()->ShowYinSiPanel();
  h().Back();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None) << "no quit question behind the panel";
  // The key is tried with an empty stack and again with a popup beneath the panel, because back
  // has a different effect in each case and the panel must hold off both.
  engine::Ref<Popup> below = popups().Open(PopupType::PopupCredit);
  h().Back();
  EXPECT_TRUE(below) << "the popup under the panel stays";
  YinSiPanel::instacne()->CloseYinSi();
  h().Back();
  EXPECT_FALSE(below);
}

TEST_F(PopupFrameworkTest, BackIsIgnoredWhileInputIsBlocked) {
  engine::Ref<Popup> popup = popups().Open(PopupType::PopupCredit);
  // Disabling the event system has to stop the back key as well as taps. Both outcomes are tried,
  // closing the top popup here and the quit question on an empty stack further down.
  UIManager::Inst()->DisableEventSystem();
  h().Back();
  EXPECT_TRUE(popup);
  UIManager::Inst()->EnableEventSystem();
  h().Back();
  EXPECT_FALSE(popup);
  UIManager::Inst()->DisableEventSystem();
  h().Back();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None) << "no quit question either";
  UIManager::Inst()->EnableEventSystem();
}

// The skin's unlock is paid before its effect starts; back during the effect
// neither closes the collection nor loses the payment.
TEST_F(PopupFrameworkTest, BackDuringATileUnlockWaitsAndTheUnlockCompletes) {
  struct Case {
    int skin;
    bool byAd;
  };
  // Tops up the balance so that the jewel skin can be paid for. Its price comes from the sheet, so
  // the check below works with the difference and not with a fixed balance.
  PlayerDataManager::Inst()->IncreaseJewel(1000, AppEventManager::EarnedBy::ETC);
  for (const Case c : {Case{4, false}, Case{3, true}}) {
    TileSheetCustomData& skin = *TileData::Inst()->dicTileSheetData.at(c.skin);
    // Skin 4 has to be sold for jewels and skin 3 for adverts. If the sheet says otherwise the
    // test stops here, before it looks for the wrong button.
    ASSERT_EQ(skin.LockType, c.byAd ? TileLockType::Ad : TileLockType::Jewel) << c.skin;
    // Both amounts are read before the unlock, because the payment is proved by what is missing
    // afterwards: one from AdCount, or Price from the jewels.
    const int adverts = skin.AdCount;
    const int jewels = PlayerDataManager::Inst()->JewelCount;
    Press(world().FindObjectOfType<UITileSelector>()->gameObject());
    engine::Ref<Popup> collection = popups().CurrentPopup;
    ASSERT_EQ(popups().CurrentPopupType, PopupType::PopupTileCollection);
    h().StepSeconds(0.5f);  // opened
    ItemListTile& item = *dynamic_cast<UIPopupTileCollection&>(*collection).dicItemListTiles.at(c.skin);
    Press((c.byAd ? item.ObjButtonAd : item.ObjButtonJewel).Get());
    if (c.byAd) WatchAdvert();
    // The effect disables the event system while it plays, and that is what makes back wait.
    // Without this check, the next lines could pass or fail for a reason unrelated to the effect.
    ASSERT_FALSE(engine::EventSystem::Current()->enabled()) << "the effect plays";
    h().Back();
    EXPECT_TRUE(collection) << c.skin;
    // The second lets the effect finish. The collection must still be open then, which shows that
    // the earlier back press was dropped and not kept for later.
    h().StepSeconds(1);
    EXPECT_TRUE(collection) << c.skin;
    if (c.byAd) {
      // One advert lowers the remaining count by one, but this skin needs more than one, so it is
      // not owned yet. The jewel skin in the other branch is paid in full, owned and selected at
      // once.
      EXPECT_EQ(skin.AdCount, adverts - 1);
      EXPECT_FALSE(TileData::Inst()->OwnedTile(c.skin));
    } else {
      EXPECT_EQ(PlayerDataManager::Inst()->JewelCount, jewels - skin.Price);
      EXPECT_TRUE(TileData::Inst()->OwnedTile(c.skin));
      EXPECT_EQ(PlayerDataManager::Inst()->TileIndex.Get(), c.skin);
    }
    h().Back();
    EXPECT_FALSE(collection) << "back works again once the effect is over";
  }
}

TEST_F(PopupFrameworkTest, TheQuitQuestionsOkClicksAndQuitsItsCrossCloses) {
  h().Back();
  engine::Ref<Popup> quit = popups().CurrentPopup;
  ASSERT_EQ(popups().CurrentPopupType, PopupType::PopupQuitGame);
  h().StepSeconds(0.5f);  // opened
  Press(Control(*quit, "ButtonClose"));
  EXPECT_FALSE(quit);
  EXPECT_FALSE(h().engine().QuitRequested());

  h().Back();
  // The cross removed the first question and left the handle empty, so it has to be pointed at the
  // newly opened one before its OK button can be found.
  quit = popups().CurrentPopup;
  h().StepSeconds(0.5f);
  const int clicks = Clicks();
  Press(Control(*quit, "ButtonCOMMON_OK"));
  h().Step();
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(h().engine().QuitRequested());
}

TEST_F(PopupFrameworkTest, TheSmallPopupsClickWhenTheyClose) {
  for (PopupType type : {PopupType::PopupNetworkOffline, PopupType::PopupCredit, PopupType::PopupSomethingNew}) {
    Popup* popup = popups().Open(type);
    ASSERT_NE(popup, nullptr) << PopupTypeName(type);
    // Counted after opening, so a sound made by the opening itself would not be taken for the
    // closing click.
    const int clicks = Clicks();
    popup->OnEventClose();
    h().Step();
    EXPECT_EQ(Clicks(), clicks + 1) << PopupTypeName(type);
    EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  }
}

TEST_F(PopupFrameworkTest, TheCommonMessageShowsWhatTheCallerWrites) {
  // Open returns the base class. The cast gives null both when nothing opened and when the popup
  // is of another class, so the one assertion covers both.
  auto* popup = dynamic_cast<UIPopupCommonMessage*>(popups().Open(PopupType::PopupCommonMessage));
  ASSERT_NE(popup, nullptr);
  popup->SetMessage("曲库已更新");
  h().Step();
  EXPECT_EQ(popup->TextMessage->text, "曲库已更新");
}

TEST_F(PopupFrameworkTest, EveryTypeExistsAndTheCatalogueHoldsEachOnce) {
  const PopupList& list = *popups().popupList;
  // The two lists run in parallel, one for types and one for objects, so their lengths must match.
  // The dictionary is keyed by type, so a type listed twice would leave it shorter than the lists.
  EXPECT_EQ(list.listPopupType.size(), list.listPopupObject.size());
  EXPECT_EQ(list.dicPopupList.size(), list.listPopupType.size());
  for (PopupType type :
       {PopupType::PopupQuitGame, PopupType::PopupNetworkOffline, PopupType::PopupCredit, PopupType::PopupSomethingNew,
        PopupType::PopupCommonMessage, PopupType::PopupShareWithFriends}) {
    EXPECT_NE(list.GetPopup(type), nullptr) << PopupTypeName(type);
  }
  // Every value of the table has its name, even those no flow opens.
  const std::pair<int, std::string_view> table[] = {{0, "PopupContinueGame"},   {11, "PopupOutOfAds"},
                                                    {17, "PopupSpecialPack_1"}, {23, "PopupSpecialPack_7"},
                                                    {24, "PopupNewSong"},       {28, "PopupKoreaThanksGivingDay"},
                                                    {31, "PopupBuyVIPPackage"},  {32, "PopupSettings"}};
  for (const auto& [value, name] : table) EXPECT_EQ(PopupTypeName(static_cast<PopupType>(value)), name);
  std::set<std::string_view> names;
  // Values 0 to 31 must give 32 different names. Two values sharing a name would shrink the set,
  // and so would two that fall back to the same text. Value 32 is covered by the table above.
  for (int value = 0; value <= 31; ++value) names.insert(PopupTypeName(static_cast<PopupType>(value)));
  EXPECT_EQ(names.size(), 32u);
  EXPECT_EQ(names.count("None"), 0u);
  EXPECT_EQ(PopupTypeName(PopupType::None), "None");
}

// Inherits the popup fixture's SetUp, so these tests also start in the lobby with an empty stack.
class UIManagerTest : public PopupFrameworkTest {
 protected:
  UIManager& ui() { return *UIManager::Inst(); }
  UIModalLoading& modal() { return *ui().modalLoading; }
};

TEST_F(UIManagerTest, TheModalLoadingFadesInAndOutOnceEach) {
  ui().HideLoading();
  EXPECT_FALSE(modal().gameObject()->activeSelf()) << "hiding what is not shown does nothing";
  ui().ShowLoading();
  EXPECT_TRUE(ui().IsModalLoading);
  EXPECT_TRUE(modal().gameObject()->activeSelf());
  h().StepSeconds(0.2f);
  const float half = modal().PanelObject->alpha;
  // Half the opacity after 0.2 seconds means the whole fade takes about 0.4.
  EXPECT_NEAR(half, 0.5f, 0.05f);
  // The second call comes halfway through. If it began the fade again from zero, the panel would
  // reach only about 0.5 after the next 0.2 seconds instead of 1.0.
  ui().ShowLoading();  // shown already: the fade goes on
  h().StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(modal().PanelObject->alpha, 1.0f);
  ui().HideLoading();
  EXPECT_FALSE(ui().IsModalLoading);
  // IsModalLoading drops at once, while the panel stays active until its fade is over. Waiting
  // 0.41 seconds goes just past the 0.4 of the fade, so the panel has been switched off.
  h().StepSeconds(0.41f);
  EXPECT_FLOAT_EQ(modal().PanelObject->alpha, 0.0f);
  EXPECT_FALSE(modal().gameObject()->activeSelf());
}

TEST_F(UIManagerTest, NoControlReactsWhileTheEventSystemIsDisabled) {
  engine::Ref<Popup> popup = popups().Open(PopupType::PopupCredit);
  // Lets the opening growth finish, so the button is at its final place when it is tapped.
  h().StepSeconds(0.5f);
  ui().DisableEventSystem();
  Press(Control(*popup, "ButtonClose"));
  EXPECT_TRUE(popup);
  ui().EnableEventSystem();
  Press(Control(*popup, "ButtonClose"));
  EXPECT_FALSE(popup);
}

TEST_F(UIManagerTest, TheJewelEffectIsGoneAfterHalfASecond) {
  engine::GameObject* parent = FrontLayers::Inst()->Get(FrontLayers::Layer::Popup);
  ui().ShowGetJewelEffect(parent, {10, 20});
  engine::Ref<engine::GameObject> effect = parent->Find("GetJewelEffect");
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->transform().localPosition, (engine::Vec2{10, 20}));
  // The two waits bracket the half second: the effect is still there at 0.45 and gone at 0.55.
  h().StepSeconds(0.45f);
  EXPECT_TRUE(effect);
  h().StepSeconds(0.1f);
  EXPECT_FALSE(effect);
}

TEST_F(UIManagerTest, ThirtyMinutesAwayEndsTheFirstSession) {
  auto* player = PlayerDataManager::Inst();
  h().Pause();
  // The engine clock is moved by hand, so the test does not wait. 29 minutes keep the first
  // session and exactly 30 end it, so the limit itself counts as away.
  engine::Clock::Advance(std::chrono::minutes(29));
  h().Resume();
  EXPECT_TRUE(player->IsFirstSession);
  EXPECT_FALSE(ui().IsAppPause);
  h().Resume();  // without a pause: nothing
  // A new pause starts its own measure. The 29 minutes before it belong to a pause already ended
  // by Resume.
  h().Pause();
  engine::Clock::Advance(std::chrono::minutes(30));
  h().Resume();
  EXPECT_FALSE(player->IsFirstSession);
}

TEST_F(UIManagerTest, PausingAPlayingRoundPausesIt) {
  GoTo(SceneType::Game, SceneChangeEffect::Loading);
  int paused = 0;
  // The round's pause hook is swapped for a counter, so the test sees whether the call is made
  // without depending on what pausing does.
  GameManager::Inst()->hooks.pauseGame = [&] { ++paused; };
  h().Pause();
  h().Resume();
  EXPECT_EQ(paused, 0) << "not playing yet";
  // The same app pause is repeated once the round is playing. The counter goes from 0 to 1, so the
  // round's state decides whether the hook runs.
  GameManager::Inst()->model().Play();
  h().Pause();
  EXPECT_EQ(paused, 1);
}

TEST_F(UIManagerTest, ANewVersionWithMoreSongsShowsTheNewSongNoticeOnce) {
  bool updated = true;  // a new version, as the lobby finds it
  PrefKeys::PrevSongCount.Set(0);
  // The expected answer is worked out from the catalogue itself, as whether any song has Tag 1, so
  // the test holds when the song list changes.
  const bool anyNew = std::any_of(SongData::Inst()->dicMusic.begin(), SongData::Inst()->dicMusic.end(),
                                  [](const auto& entry) { return entry.second.Tag == 1; });
  // The flag goes in by reference. With 0 stored, the catalogue counts as grown: the new size is
  // saved and the flag is cleared.
  EXPECT_EQ(ui().CheckNewSongUpdated(updated), anyNew);
  EXPECT_EQ(PrefKeys::PrevSongCount.Get(), static_cast<int>(SongData::Inst()->dicMusic.size()));
  EXPECT_FALSE(updated);

  // The stored count now equals the catalogue's size, so a second new version brings no notice and
  // leaves the flag for the caller.
  updated = true;
  EXPECT_FALSE(ui().CheckNewSongUpdated(updated)) << "the same song count";
  EXPECT_TRUE(updated) << "the flag stays set";
}

}  // namespace
