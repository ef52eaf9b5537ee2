/*
 * Checks the lobby's top menu, tabs, pack button and new song popup, and the banners that slide in
 * over the screen. The menu tests write the songs, start the player data and then build the lobby,
 * in that order, since the screen takes its state from them when it shows. A change made behind
 * the menu's back appears after it is switched off and on again. The banner tests open banners
 * through the manager and step time, comparing positions and the open count with the slide's
 * timetable. Settings, stored preferences and the singletons are shared state that the tests set
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/app_event_temp_box.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/quest_sheet.h"
#include "engine/base/settings.h"
#include "lobby/banner.h"
#include "lobby/banner_manager.h"
#include "lobby/banner_quest_progress.h"
#include "lobby/lobby_screen.h"
#include "lobby/ui_lobby.h"
#include "lobby/ui_popup_new_song.h"
#include "lobby/ui_top_menu.h"
#include "lobby_fixture.h"

namespace {

using engine::Vec2;

// Stands in for the system's link opener: it keeps each link in order and reports success, so a
// test can read the link or count how many were opened.
struct RecordingOpener final : UrlOpener {
  std::vector<std::string> opened;
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

class TopMenuTest : public LobbyTest {
 protected:
  // Built inactive and then shown, as the lobby scene's template makes it.
  UITopMenu* BuildLobby() {
    engine::GameObject* screen = Root()->AddChild("UILobby");
    // Switched off before the children are added, so code that runs on being shown finds the whole
    // screen in place.
    screen->SetActive(false);
    BuildUILobby(*screen);
    screen->SetActive(true);
    Frame();
    return screen->GetComponentInChildren<UITopMenu>();
  }
  // Hiding and showing makes the menu read its state again without building a new lobby.
  static void Reenable(UITopMenu& menu) {
    menu.gameObject()->SetActive(false);
    menu.gameObject()->SetActive(true);
  }
};

TEST_F(TopMenuTest, TheMailButtonComesWithTheThirtiethAdvertOrAPayment) {
  engine::Settings::Set("services.supportMail", "help@example.org");
  WriteSongs(OpenSongs(2));
  StartPlayerData();
  AppEventManager::Inst()->m_TempBox.RewardAdCount = 29;
  UITopMenu* menu = BuildLobby();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->objVIPMail->activeSelf());
  AppEventManager::Inst()->m_TempBox.RewardAdCount = 30;
  EXPECT_FALSE(menu->objVIPMail->activeSelf());  // read when the menu next shows
  Reenable(*menu);
  EXPECT_TRUE(menu->objVIPMail->activeSelf());
  // With the advert count back at 0, the payment alone has to bring the button.
  AppEventManager::Inst()->m_TempBox.RewardAdCount = 0;
  PrefKeys::DidPlayerEverPay.Set(true);
  Reenable(*menu);
  EXPECT_TRUE(menu->objVIPMail->activeSelf());
  EXPECT_FALSE(menu->objGoogleRank->activeSelf());  // the leaderboard is the phone's
  // Without a mailbox to write to the button is not shown at all.
  engine::Settings::Set("services.supportMail", "");
  Reenable(*menu);
  EXPECT_FALSE(menu->objVIPMail->activeSelf());
}

TEST_F(TopMenuTest, TheTabsShowOneListAtATime) {
  WriteSongs(OpenSongs(3));
  StartPlayerData();
  // The menu sits on a child of the screen object, and UILobby is found on that parent.
  UILobby* lobby = BuildLobby()->gameObject()->Parent()->GetComponent<UILobby>();
  ASSERT_NE(lobby, nullptr);
  auto shown = [lobby](std::size_t i) { return lobby->ObjListMenus[i]->activeSelf(); };
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  lobby->ToggleTabMenu[1]->SetIsOn(true);
  // Turning one tab on turns the other off, and the lists follow the tabs.
  EXPECT_FALSE(lobby->ToggleTabMenu[0]->isOn());
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(1));
  lobby->ToggleTabMenu[1]->SetIsOn(false);  // touching the open tab again keeps it open
  EXPECT_TRUE(lobby->ToggleTabMenu[1]->isOn());
  EXPECT_TRUE(shown(1));
}

TEST_F(TopMenuTest, TheVipButtonGrantsThePackAndGoesAndNoAdFreeButtonIsShown) {
  WriteSongs({{}, {0, 1}});
  StartPlayerData();
  UILobby* lobby = BuildLobby()->gameObject()->Parent()->GetComponent<UILobby>();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(lobby->objBuyAdFreeButton) << "the desktop has no adverts to remove";
  ASSERT_TRUE(lobby->objBuyVIPPackageButton);
  Tap(*lobby->objBuyVIPPackageButton);
  ASSERT_EQ(TopPopup(), PopupType::PopupBuyVIPPackage);
  // The button is looked up inside the popup on top, so the tap cannot land on a control of the
  // same name in the lobby behind it.
  Tap(*Control(*PopupManager::Inst()->CurrentPopup->gameObject(), "ButtonBuy"));
  EXPECT_EQ(TopPopup(), PopupType::None);
  EXPECT_FALSE(Song(2).isLocked);
  EXPECT_FALSE(lobby->objBuyVIPPackageButton->activeSelf()) << "taken, it has nothing more to give";

  RestartGame();
  StartPlayerData();
  lobby = BuildLobby()->gameObject()->Parent()->GetComponent<UILobby>();
  // Here the reference itself is empty, whereas right after the purchase the button still existed
  // and was merely inactive.
  EXPECT_FALSE(lobby->objBuyVIPPackageButton);
}

TEST_F(TopMenuTest, TheFirstTouchInTheLobbyIsReportedOnce) {
  WriteSongs(OpenSongs(1));
  StartPlayerData();
  engine::EventSystem& events = Events();
  BuildLobby();
  const std::string step = AppEventManager::Inst()->IntialLaunchFunnel_Steps_Dic.at(2);
  auto reported = [&step] {
    const auto& past = AppEventManager::Inst()->pastStep;
    // Counts the entries instead of looking for one, so a step reported twice would show as 2.
    return std::count(past.begin(), past.end(), step);
  };
  EXPECT_EQ(reported(), 0);
  events.PointerDown(0, {0, -200});
  Frame();
  // Reported while the finger is still down. It is then lifted before the second press, so that
  // press is a touch of its own.
  EXPECT_EQ(reported(), 1);
  events.PointerUp(0, {0, -200});
  Frame();
  events.PointerDown(0, {0, -200});
  Frame();
  EXPECT_EQ(reported(), 1);
}

TEST_F(TopMenuTest, TurningSoundOffIsStoredAndShownNextTime) {
  WriteSongs(OpenSongs(2));
  PlayerDataManager* player = StartPlayerData();
  UITopMenu* menu = BuildLobby();
  EXPECT_EQ(menu->toggleSound->isOn(), player->IsOnSoundEffect);
  menu->toggleSound->SetIsOn(false);
  EXPECT_FALSE(player->IsOnSoundEffect);
  EXPECT_FALSE(PrefKeys::SoundEffect.Get());
  // Puts the toggle out of step with the stored setting without running its handler. When the menu
  // shows again it must return to off, which proves that it reads the stored value.
  menu->toggleSound->SetIsOnWithoutNotify(true);
  Reenable(*menu);
  EXPECT_FALSE(menu->toggleSound->isOn());
}

TEST_F(TopMenuTest, TheMailLinkCarriesTheSubjectAndTheDevice) {
  WriteSongs(OpenSongs(1));
  StartPlayerData();
  UITopMenu* menu = BuildLobby();
  auto opener = std::make_shared<RecordingOpener>();
  // Must be replaced before the button is pressed, or the link would go to the menu's own opener.
  menu->mailOpener = opener;
  engine::Settings::Set("services.supportMail", "help@lumo.example");
  menu->OnPressVIPMail();
  ASSERT_EQ(opener->opened.size(), 1u);
  const std::string& link = opener->opened[0];
  const std::string head = "mailto:help@lumo.example?subject=Lumo%20";
  EXPECT_EQ(link.substr(0, head.size()), head);
  // The line breaks in the body have to be written as %0D%0A, because a link cannot hold them raw.
  EXPECT_NE(link.find("&body=请描述问题%0D%0A%0D%0ADevice Model : "), std::string::npos) << link;
  EXPECT_NE(link.find("%0D%0ADevice OS : "), std::string::npos);
  EXPECT_NE(link.find("%0D%0AGame Version : " + GlobalSetting::ConfigData.AppVersion + "%0D%0A"), std::string::npos);

  // A setting that would add fields to the link makes none.
  for (const char* bad : {"", "help", "a@b.example?cc=x@y.example", "a@b.example&bcc=c", "a b@c.example"}) {
    // In a mailto link a question mark starts the fields and an ampersand adds another, so an
    // address holding either could slip in a cc or bcc. The other values are no usable address.
    engine::Settings::Set("services.supportMail", bad);
    menu->OnPressVIPMail();
  }
  // Still the one link from the good address; none of the five bad ones opened anything.
  EXPECT_EQ(opener->opened.size(), 1u);
  engine::Settings::Set("services.supportMail", "");
}

class BannerTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    WriteSongs(OpenSongs(1));
    manager = BannerManager::Inst();
    Frame();
  }
  // The layer's camera is on while at least one banner is open, so it tells whether the layer is
  // drawn.
  bool LayerOn() { return manager->bannerCamera->activeSelf(); }
  BannerManager* manager = nullptr;
};

TEST_F(BannerTest, ABannerSlidesInRestsAndSlidesOut) {
  EXPECT_FALSE(LayerOn());
  Banner* banner = manager->Open(BannerType::QuestProgress);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(LayerOn());
  Frame();  // it starts hidden above the edge and comes down
  // After one frame the view has left its start at 55 but is still above 30; it comes to rest at
  // -55.
  EXPECT_LT(banner->ObjectMainView->transform().localPosition.y, 55);
  EXPECT_GT(banner->ObjectMainView->transform().localPosition.y, 30);
  Seconds(0.45f);
  EXPECT_FLOAT_EQ(banner->ObjectMainView->transform().localPosition.y, -55);
  EXPECT_TRUE(banner->isShowing);
  Seconds(2.0f);
  EXPECT_FALSE(banner->isShowing);
  // Taken while the banner still exists. The reference turns false once the object is destroyed,
  // where the plain pointer could no longer be asked.
  engine::Ref<Banner> alive(banner);
  Seconds(0.5f);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(LayerOn());
  EXPECT_EQ(manager->OpenedBannerCount, 0);
}

TEST_F(BannerTest, OverlappingBannersKeepTheLayerOnUntilTheLastHides) {
  manager->Open(BannerType::QuestProgress);
  Seconds(1.0f);
  manager->Open(BannerType::QuestProgress);
  EXPECT_EQ(manager->OpenedBannerCount, 2);
  // The second opened 1 s after the first, so at 3 s it is still up. It goes at about 3.85 s,
  // before the check at 4 s.
  Seconds(2.0f);  // the first has gone at 2.85 s
  EXPECT_EQ(manager->OpenedBannerCount, 1);
  EXPECT_TRUE(LayerOn());
  Seconds(1.0f);
  EXPECT_EQ(manager->OpenedBannerCount, 0);
  EXPECT_FALSE(LayerOn());
}

TEST_F(BannerTest, TheQuestBannerWritesTheQuestAndItsProgress) {
  QuestSheetCustomData quest;
  quest.cleartype = "PLAY_SONG";
  quest.param1 = 3;
  // Open returns the base type; the cast gives null for another kind of banner, and the assertion
  // stops the test there.
  auto* banner = dynamic_cast<BannerQuestProgress*>(manager->Open(BannerType::QuestProgress));
  ASSERT_NE(banner, nullptr);
  banner->SetQuestIndex(quest, 3);
  EXPECT_EQ(banner->TextTitle->text, "音乐时光");
  EXPECT_EQ(banner->TextDesc->text, "弹奏任意歌曲3次");
  EXPECT_EQ(banner->TextProgress->text, "3 / 3");
}

TEST(BannerEdges, LandscapeInsetsTheBackgroundAndPortraitSpansIt) {
  // The pair is the left and right offset: 300 in from both sides leaves 680 of the 1280 width.
  EXPECT_EQ(Banner::HorizontalEdges({1280, 720}), (Vec2{300, -300}));
  EXPECT_EQ(Banner::HorizontalEdges({720, 1280}), (Vec2{0, 0}));
}

TEST_F(TopMenuTest, TheNewSongPopupListsTheFirstFiveNewSongs) {
  std::vector<SongRow> rows = OpenSongs(10);
  // Rows count from 0 and titles from 1, so row 1 is Song 2. The tagged songs are 2, 3, 5, 6, 7, 9
  // and 10; the first five are listed, and 9 and 10 are left out.
  for (int k : {1, 2, 4, 5, 6, 8, 9}) rows[static_cast<std::size_t>(k)].tag = 1;  // seven new songs
  WriteSongs(rows);
  StartPlayerData();
  auto* popup = Make<UIPopupNewSong>("PopupNewSong");
  Frame();
  const char* expected[] = {"Song 2", "Song 3", "Song 5", "Song 6", "Song 7"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(popup->TextNewSongTitles[i]->text, expected[i]);
}

TEST_F(TopMenuTest, TheNewSongPopupShowsNoEmptyRows) {
  std::vector<SongRow> rows = OpenSongs(4);
  rows[2].tag = 1;  // one new song
  WriteSongs(rows);
  StartPlayerData();
  auto* popup = Make<UIPopupNewSong>("PopupNewSong");
  Frame();
  EXPECT_EQ(popup->TextNewSongTitles[0]->text, "Song 3");
  EXPECT_TRUE(popup->TextNewSongTitles[0]->gameObject()->activeInHierarchy());
  for (std::size_t i = 1; i < popup->TextNewSongTitles.size(); ++i) {
    // Asked through the hierarchy, so a title counts as hidden whether it or the row holding it
    // was switched off.
    EXPECT_FALSE(popup->TextNewSongTitles[i]->gameObject()->activeInHierarchy()) << "row " << i;
  }
}

}  // namespace
