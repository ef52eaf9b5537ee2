/*
 * Exercises a consent panel that shows two answer buttons until the player agrees and a lone close
 * button from then on, also after a restart. The fixture registers the panel's template, and the
 * helpers read button and canvas state from the one instance.
 */
#include <gtest/gtest.h>

#include "adverts/yin_si_panel.h"
#include "data/pref_keys.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas_group.h"
#include "shop/shop_fixture.h"

namespace {

class YinSiPanelTest : public ShopTest {
 protected:
  YinSiPanelTest() { RegisterYinSiPanelTemplate(); }

  YinSiPanel& panel() { return *YinSiPanel::instacne(); }
  // Visibility is read from the canvas group, because the panel object is still there to be
  // queried after it closes.
  bool Shown() { return panel().gameObject()->GetComponent<engine::CanvasGroup>()->blocksRaycasts; }
  bool AskShown() { return panel().Btns[0]->activeSelf() && panel().Btns[1]->activeSelf(); }
  bool CloseShown() { return panel().CloseBtn->activeSelf(); }
};

TEST_F(YinSiPanelTest, AgreeingIsKeptAndLeavesOnlyTheCloseButtonInThisRunAndTheNext) {
  EXPECT_TRUE(AskShown());
  EXPECT_FALSE(CloseShown());
  panel().ShowYinSiPanel();
  EXPECT_TRUE(Shown());
  int agreed = 0;
  panel().YesAction = [&] { ++agreed; };
  panel().Yes();
  EXPECT_EQ(agreed, 1);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(AskShown());
  EXPECT_TRUE(CloseShown());

  Restart();
  // Registered again for the new run, before panel() is next used.
  RegisterYinSiPanelTemplate();
  EXPECT_EQ(PrefKeys::YinSi.Get(), 1);
  EXPECT_FALSE(AskShown());
  EXPECT_TRUE(CloseShown());
  EXPECT_FALSE(panel().YesAction) << "a new panel starts without an action";
}

TEST_F(YinSiPanelTest, DecliningOnlyClosesThePanel) {
  panel().ShowYinSiPanel();
  panel().No();
  EXPECT_FALSE(Shown());
  // Nothing was stored, so the panel still has its question ready for the next showing.
  EXPECT_TRUE(AskShown());
  EXPECT_EQ(PrefKeys::YinSi.Get(), 0);
}

TEST_F(YinSiPanelTest, ASecondPanelRemovesItself) {
  YinSiPanel* first = &panel();
  engine::GameObject* layer = first->gameObject()->Parent();
  engine::Templates::Instantiate("YinSiPanel", layer);
  // The duplicate is counted only after a frame, by which time it must have removed itself and
  // left the first instance in place.
  h().Step();
  EXPECT_EQ(YinSiPanel::instacne(), first);
  int panels = 0;
  for (std::size_t i = 0; i < layer->ChildCount(); ++i) panels += layer->Child(i)->name() == "YinSiPanel";
  EXPECT_EQ(panels, 1);
}

}  // namespace
