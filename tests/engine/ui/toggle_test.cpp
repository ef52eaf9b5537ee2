/*
 * Checks that a toggle keeps its value, its check graphic and its listeners in step, whether it is
 * set from code or by a tap. The fixture hooks up the graphic and records each reported value in
 * `heard`, so the tests can tell a silent change from a reported one.
 */
#include <vector>

#include "engine/ui/toggle.h"
#include "ui_test.h"

namespace engine {
namespace {

class ToggleTest : public UiTest {
 protected:
  void SetUp() override {
    toggle = ImageBox(nullptr, "like", {0, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
    check = ImageBox(toggle->gameObject(), "check", {0, 0}, {50, 50});
    toggle->SetGraphic(check);
    toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
  }
  Toggle* toggle = nullptr;
  Image* check = nullptr;
  std::vector<bool> heard;
};

TEST_F(ToggleTest, SetWithoutNotifyChangesValueAndGraphicSilently) {
  EXPECT_FALSE(check->enabled());
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  EXPECT_TRUE(heard.empty());
  toggle->SetIsOn(true);  // unchanged: nothing to tell
  EXPECT_TRUE(heard.empty());
  toggle->SetIsOn(false);
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  EXPECT_FALSE(check->enabled());
}

TEST_F(ToggleTest, ClickFlipsItUnlessItCannotReact) {
  Tap({0, 0});  // on the check mark: the click goes up to the toggle
  EXPECT_TRUE(toggle->isOn());
  // Beside the check mark, which reaches only 25 from the centre, but still on the toggle, which
  // reaches 50.
  Tap({40, 40});
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  toggle->interactable = false;
  Tap({0, 0});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace engine
