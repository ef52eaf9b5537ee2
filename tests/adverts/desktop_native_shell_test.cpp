/*
 * Drives AdManager against the desktop shell and checks what the player gets: a countdown card for
 * a rewarded video, nothing for an interstitial, web pages through an opener, and a privacy page
 * drawn by the game. The fixture makes the shell the current activity, so calls on AdManager reach
 * it. Tests then step frames, look up cards by name in the shell layer and tap their buttons.
 */
#include "adverts/desktop_native_shell.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "adverts/ad_manager.h"
#include "adverts/privacy_page.h"
#include "adverts/simulated_advert_card.h"
#include "adverts/ui_popup_reward_ad.h"
#include "adverts/url_opener.h"
#include "data/prefs.h"
#include "engine/base/settings.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "shop/shop_fixture.h"
#include "ui/front_layers.h"

namespace {

// Keeps the addresses and reports success, so tests can check what would have been opened without
// starting a browser.
class RecordingOpener final : public UrlOpener {
 public:
  std::vector<std::string> opened;
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

class DesktopNativeShellTest : public ShopTest {
 protected:
  DesktopNativeShellTest() : opener_(std::make_shared<RecordingOpener>()) {
    // The shell shares the opener with the fixture, which reads the recorded addresses from its
    // own pointer.
    NativeShell::SetCurrentActivity(std::make_shared<DesktopNativeShell>(opener_));
  }
  // The current activity is static, so it is cleared here or the next test would find this shell.
  // This body runs before the base fixture is torn down.
  ~DesktopNativeShellTest() override { NativeShell::SetCurrentActivity(nullptr); }

  // Looks the card up afresh on each call and gives null once it is gone. Countdown() and
  // PressClose() dereference the result, so call them only while a card is open.
  engine::GameObject* Card() {
    return FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Find(kSimulatedAdvertCardName);
  }
  UIPopupRewardAd& Countdown() { return *Card()->GetComponentInChildren<UIPopupRewardAd>(); }
  void PressClose() { h().Tap(Countdown().btnClose->transform().WorldPosition()); }
  // The seconds shown, frame by frame, until the close button appears.
  std::vector<std::string> RunCountdown() {
    std::vector<std::string> shown;
    // The limit of 600 frames ends the loop if the button never appears. If it is already there,
    // the list comes back empty.
    for (int frame = 0; frame < 600 && !Countdown().btnClose->activeSelf(); ++frame) {
      h().Step();
      const std::string& text = Countdown().textRemainTime->text;
      // Text is added only when it changes, so many frames showing 3 give one entry. The frame
      // that reveals the button is sampled too, so a final 0 would turn up in the list.
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    return shown;
  }

  std::shared_ptr<RecordingOpener> opener_;
};

TEST_F(DesktopNativeShellTest, ARewardedVideoCountsDownThenAnswersTheGameWhenClosed) {
  int paid = 0;
  AdManager::instance()->ShowVideo([&] { ++paid; });
  ASSERT_NE(Card(), nullptr);
  h().Step();
  EXPECT_FALSE(Countdown().btnClose->activeSelf()) << "no way out before the advert has run";
  EXPECT_EQ(RunCountdown(), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(paid, 0) << "the reward waits for the player to close the card";

  PressClose();
  h().Step();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Card(), nullptr);
}

TEST_F(DesktopNativeShellTest, TheCloseButtonAppearsOnTheFirstFrameAfterTheTimeRanOut) {
  AdManager::instance()->ShowVideo(nullptr);
  float elapsed = 0;
  while (!Countdown().btnClose->activeSelf() && elapsed < 10) {
    // A quarter second is exact in binary floating point, so the sum carries no rounding error
    // into the comparison below.
    h().Step(1, 0.25f);
    elapsed += 0.25f;
  }
  // 12 frames of 0.25 s use the 3 s up; the 13th finds nothing left.
  EXPECT_FLOAT_EQ(elapsed, 3.25f);
  EXPECT_FLOAT_EQ(Countdown().imgGaugeTime->fillAmount, 0);
}

TEST_F(DesktopNativeShellTest, ASecondVideoWhileOneShowsIsRefused) {
  int first = 0, second = 0;
  AdManager::instance()->ShowVideo([&] { ++first; });
  engine::LogCapture log;
  // The refused request opens no card but still replaces the stored callback, so the single close
  // pays the second caller and the first gets nothing.
  AdManager::instance()->ShowVideo([&] { ++second; });
  EXPECT_TRUE(log.Contains("an advert is already showing"));
  RunCountdown();
  PressClose();
  h().Step();
  EXPECT_EQ(first + second, 1) << "one card, one answer: the last callback";
  EXPECT_EQ(second, 1);
}

TEST_F(DesktopNativeShellTest, AnInterstitialShowsNothingAndPaysNothing) {
  int paid = 0;
  // A finished rewarded video leaves its callback behind, which gives the interstitials below
  // something they could wrongly run again.
  AdManager::instance()->ShowVideo([&] { ++paid; });
  RunCountdown();
  PressClose();
  h().Step();
  ASSERT_EQ(paid, 1);

  for (bool shielded : {true, false}) {
    engine::LogCapture log;
    // The flag picks between two interstitial kinds, told apart here by the name in the log line:
    // true gives ChaPing, false OnPanelCha.
    AdManager::instance()->ShowYuanSheng(shielded);
    h().Step();
    EXPECT_EQ(Card(), nullptr) << "nothing interrupts play";
    EXPECT_TRUE(log.Contains(shielded ? "no interstitial on the desktop (ChaPing)"
                                      : "no interstitial on the desktop (OnPanelCha)"));
  }
  EXPECT_EQ(paid, 1) << "the last reward is not run again";
}

TEST_F(DesktopNativeShellTest, ServicePagesOpenFromTheSettingsAndOnlyWebPages) {
  engine::Settings::Set("services.customerServiceUrl", "https://help.example.org/kefu");
  engine::Settings::Set("services.moreGamesUrl", "file:///etc/passwd");
  const std::shared_ptr<NativeShell> shell = NativeShell::CurrentActivity();
  EXPECT_TRUE(shell->Offers("KeFu"));
  EXPECT_FALSE(shell->Offers("More")) << "not a web page: no button for it";
  engine::LogCapture log;
  AdManager::instance()->KeFu();
  // Called although the page is not offered: the address is checked again on opening, so the
  // opener receives one address and the log names the rejected setting.
  AdManager::instance()->More();
  EXPECT_EQ(opener_->opened, (std::vector<std::string>{"https://help.example.org/kefu"}));
  EXPECT_TRUE(log.Contains("not a web page address under services.moreGamesUrl"));
  // An empty address withdraws the customer service page, while the two pages checked last stay
  // offered with both addresses empty.
  engine::Settings::Set("services.customerServiceUrl", "");
  engine::Settings::Set("services.moreGamesUrl", "");
  EXPECT_FALSE(shell->Offers("KeFu"));
  EXPECT_TRUE(shell->Offers("YinSi")) << "the privacy page is the game's own";
  EXPECT_TRUE(shell->Offers("Zhuxiao"));
}

TEST_F(DesktopNativeShellTest, ThePrivacyPolicyIsTheGamesOwnPageNamingTheSaveFolder) {
  // An address is configured on purpose, to show that even then the page is drawn in the game and
  // the opener stays unused.
  engine::Settings::Set("services.privacyPolicyUrl", "https://example.org/privacy");
  AdManager::instance()->YinSi();
  h().Step();
  EXPECT_TRUE(opener_->opened.empty()) << "no browser";
  engine::GameObject* page = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Find(kPrivacyPageName);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Find("Panel/Folder")->GetComponent<engine::Text>()->text, Prefs::Folder().string());
  EXPECT_FALSE(Prefs::Folder().empty());
  h().Tap(page->Find("Panel/ButtonOK")->transform().WorldPosition());
  h().Step();
  EXPECT_EQ(FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Find(kPrivacyPageName), nullptr);
  // Settings are changed through a static call, so the address is emptied rather than left for a
  // later test.
  engine::Settings::Set("services.privacyPolicyUrl", "");
}

}  // namespace
