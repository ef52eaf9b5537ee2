/*
 * Tests the debug panel through the same key event the application would deliver, and its options
 * both through their buttons and by direct call. The panel follows the `debug.panel` setting, so a
 * test that wants it must turn that on before PressF12(). Where an option changes saved data, the
 * test calls Reopen() before reading, so the value comes from the store.
 */
#include "services/debug_panel.h"

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "engine/base/clock.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "services/debug_options.h"
#include "services_fixture.h"
#include "ui/front_layers.h"

namespace {

class DebugPanelTest : public ServicesTest {
 protected:
  void PressF12() {
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::KeyDown;
    key.key = DebugPanel::kToggleKey;
    HandleServiceAppEvent(key);
    // The frame lets the panel finish appearing or going away before a test looks at it.
    h().Step();
  }
  // Returns null both when the panel is not in the shell layer and when no button has that name,
  // so callers check that the panel shows first.
  engine::Button* OptionButton(const std::string& name) {
    engine::GameObject* panel = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Find("DebugPanel");
    if (!panel) return nullptr;
    std::vector<engine::Button*> buttons;
    panel->GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons) {
      if (button->gameObject()->name() == name) return button;
    }
    return nullptr;
  }
};

TEST_F(DebugPanelTest, PlayersNeverSeeThePanel) {
  ASSERT_FALSE(DebugPanel::Enabled());  // the shipped setting
  PressF12();
  EXPECT_FALSE(DebugPanel::IsShowing());
}

TEST_F(DebugPanelTest, F12ShowsEveryOptionAsAButtonAndHidesThePanelAgain) {
  engine::Settings::Set("debug.panel", true);
  PressF12();
  ASSERT_TRUE(DebugPanel::IsShowing());
  for (const DebugOptions::Option& option : DebugOptions::Options()) {
    EXPECT_NE(OptionButton(std::string(option.name)), nullptr) << option.name;
  }
  PressF12();
  EXPECT_FALSE(DebugPanel::IsShowing());
}

TEST_F(DebugPanelTest, PressingAnOptionRunsItAndClosesThePanel) {
  engine::Settings::Set("debug.panel", true);
  PlayerDataManager::Inst();
  h().Step();  // it reads the stored balance in its first frame
  // The starting balance is read rather than assumed, and the expected value is built on it.
  const int jewels = PrefKeys::JewelCount.Get();
  PressF12();
  engine::Button* button = OptionButton("IncreaseJewel100");
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
  h().Step();
  EXPECT_FALSE(DebugPanel::IsShowing());
  Reopen();
  EXPECT_EQ(PrefKeys::JewelCount.Get(), jewels + 100);
}

TEST_F(DebugPanelTest, DayResetsStoreYesterday) {
  engine::Clock::Set(engine::FromLocal({2026, 12, 22, 10, 0, 0}));
  DebugOptions::Current().ResetDailyQuest();
  Reopen();
  // Exactly one day back with the time of day kept: 22 December 10:00 becomes 21 December 10:00.
  EXPECT_EQ(PrefKeys::LastDailyQuestDate.Get(), engine::FromLocal({2026, 12, 21, 10, 0, 0}));
  engine::Clock::Reset();
}

TEST_F(DebugPanelTest, PackageOptionsOpenTheirSpecialPackPopups) {
  std::vector<std::string> asked;
  for (int n = 1; n <= 7; ++n) {
    // Relies on the seven pack types having consecutive values: n = 3 gives the first one plus 2.
    const auto type = static_cast<PopupType>(static_cast<int>(PopupType::PopupSpecialPack_1) + n - 1);
    // A bare popup under each type's name is enough for Open() to succeed, so the test does not
    // depend on the real pack screens.
    engine::Templates::Register(std::string(PopupTypeName(type)), [](engine::GameObject& root) { root.AddComponent<Popup>(); });
  }
  const DebugOptions::Option* options = DebugOptions::Options().data();
  for (int n = 1; n <= 7; ++n) {
    // The package options are expected at indexes 7 to 13. An option added ahead of them shifts
    // the list, and the name check below then stops the test before a wrong option runs.
    const DebugOptions::Option& option = options[6 + n];
    ASSERT_EQ(option.name, "PopupPackage_" + std::to_string(n));
    (DebugOptions::Current().*option.run)();
    EXPECT_EQ(PopupManager::Inst()->CurrentPopupType,
              static_cast<PopupType>(static_cast<int>(PopupType::PopupSpecialPack_1) + n - 1));
    PopupManager::Inst()->Close();
  }
}


}  // namespace
