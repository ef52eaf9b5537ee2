/*
 * Checks the popups that lead out to web pages: two promotion popups and the privacy one. The
 * fixture puts known links in the settings, the tests press the popup's handler, and a recording
 * opener keeps the address together with the popup on top at that moment. That second value is how
 * the tests prove the order of closing and opening, which the end state alone would not show.
 */
#include "services/ui_popup_cross_promotion.h"

#include <set>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "services/ui_popup_gdpr.h"
#include "services_fixture.h"
#include "ui/sound_sfx.h"

namespace {

class CrossPromotionTest : public ServicesTest {
 protected:
  CrossPromotionTest() {
    // Every key gets an address that ends in the key itself, so a test can see from the opened
    // link which game was chosen.
    for (std::string_view key : UIPopupCrossPromotion2::kGameKeys) {
      engine::Settings::Set("services.crossPromotionLinks." + std::string(key),
                            "https://go.example.org/lumo/" + std::string(key));
    }
    engine::Settings::Set("services.crossPromotionUrl", "https://go.example.org/lumo/1a2b3c4d");
  }
};

TEST_F(CrossPromotionTest, EveryGameButtonCarriesAKeyOfTheTable) {
  auto* popup = dynamic_cast<UIPopupCrossPromotion2*>(PopupManager::Inst()->Open(PopupType::PopupCrossPromotion2));
  ASSERT_NE(popup, nullptr);
  std::vector<engine::Button*> buttons;
  popup->gameObject()->GetComponentsInChildren(buttons);
  std::set<std::string> keys;
  for (engine::Button* button : buttons) {
    const std::string& name = button->gameObject()->name();
    if (name == "ButtonClose") continue;
    ASSERT_TRUE(name.starts_with("Button")) << name;
    // Drops the six letters of "Button": "ButtonLumoViolin" leaves "LumoViolin", the form in which
    // the table holds its keys.
    keys.insert(name.substr(6));
  }
  std::set<std::string> table;
  for (const auto& [key, url] : popup->dicUrl) table.insert(key);
  // Comparing whole sets catches a mismatch both ways: a button without a link, and a link no
  // button leads to.
  EXPECT_EQ(keys, table);
  EXPECT_EQ(table.size(), 6u);
}

TEST_F(CrossPromotionTest, GameButtonClosesWithAClickBeforeTheLinkOpens) {
  auto* popup = dynamic_cast<UIPopupCrossPromotion2*>(PopupManager::Inst()->Open(PopupType::PopupCrossPromotion2));
  ASSERT_NE(popup, nullptr);
  // Other clicks may have sounded by now, so the test counts from here instead of from zero.
  const int clicksBefore = Clicks();
  popup->OnPressCrossPromotion("LumoViolin");
  h().Step();
  ASSERT_EQ(opener().opened.size(), 1u);
  EXPECT_EQ(opener().opened[0].url, "https://go.example.org/lumo/LumoViolin");
  EXPECT_EQ(opener().opened[0].topPopup, PopupType::None);  // already closed
  EXPECT_EQ(Clicks(), clicksBefore + 1);
}

TEST_F(CrossPromotionTest, UnknownKeyIsADataErrorAndOpensNothing) {
  auto* popup = dynamic_cast<UIPopupCrossPromotion2*>(PopupManager::Inst()->Open(PopupType::PopupCrossPromotion2));
  ASSERT_NE(popup, nullptr);
  engine::LogCapture log;
  popup->OnPressCrossPromotion("SomeoneElsesGame");
  EXPECT_TRUE(log.Contains("no promoted game SomeoneElsesGame"));
  EXPECT_TRUE(opener().opened.empty());
  // The popup closes even though the key leads nowhere, so the player is not left with a dead
  // button.
  EXPECT_EQ(PopupManager::Inst()->CurrentPopupType, PopupType::None);
}

TEST_F(CrossPromotionTest, LinksThatAreNotWebPagesAreNotOpened) {
  // These include schemes other than the web's and a host with a space in it. Every round must
  // also close its popup, and the opener is checked once at the end for the whole list.
  for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b/c"}) {
    SCOPED_TRACE(link);
    engine::Settings::Set("services.crossPromotionUrl", link);
    auto* popup = dynamic_cast<UIPopupCrossPromotion*>(PopupManager::Inst()->Open(PopupType::PopupCrossPromotion));
    ASSERT_NE(popup, nullptr);
    popup->OnPressCrossPromotion();
    EXPECT_EQ(PopupManager::Inst()->CurrentPopupType, PopupType::None);
  }
  EXPECT_TRUE(opener().opened.empty());
}

TEST_F(CrossPromotionTest, SingleGamePopupClosesThenOpensItsLink) {
  auto* popup = dynamic_cast<UIPopupCrossPromotion*>(PopupManager::Inst()->Open(PopupType::PopupCrossPromotion));
  ASSERT_NE(popup, nullptr);
  popup->OnPressCrossPromotion();
  // No frame is run between the press and this check: the link opens within the call.
  ASSERT_EQ(opener().opened.size(), 1u);
  EXPECT_EQ(opener().opened[0].url, "https://go.example.org/lumo/1a2b3c4d");
  EXPECT_EQ(opener().opened[0].topPopup, PopupType::None);
}

TEST_F(CrossPromotionTest, PrivacyPopupOpensThePolicyAndClosesWithAClick) {
  engine::Settings::Set("services.privacyPolicyUrl", "https://example.org/privacy");
  auto* popup = dynamic_cast<UIPopupGDPR*>(PopupManager::Inst()->Open(PopupType::PopupGDPR));
  ASSERT_NE(popup, nullptr);
  const int clicksBefore = Clicks();
  popup->OnPressButtonShowDetails();
  ASSERT_EQ(opener().opened.size(), 1u);
  EXPECT_EQ(opener().opened[0].url, "https://example.org/privacy");
  // Unlike the promotions, the policy opens while its popup is still up, so the player comes back
  // to the same question.
  EXPECT_EQ(opener().opened[0].topPopup, PopupType::PopupGDPR);
  popup->OnEventClose();
  h().Step();
  EXPECT_EQ(PopupManager::Inst()->CurrentPopupType, PopupType::None);
  // One click is for showing the details, the other for closing.
  EXPECT_EQ(Clicks(), clicksBefore + 2);
}

}  // namespace
