/*
 * Shows the consent panel, keeps its single instance and records the answer. instacne builds the
 * panel from the registered template and Awake stores it in instance_; after that it is shown and
 * hidden through its CanvasGroup while the object stays alive. Yes saves the agreement and runs
 * YesAction, whereas No hides the panel and calls the advert manager's QuitGame.
 * RegisterYinSiPanelTemplate has to run before the first call of instacne.
 */
#include "adverts/yin_si_panel.h"

#include "adverts/ad_manager.h"
#include "data/pref_keys.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "engine/ui/canvas_group.h"
#include "ui/front_layers.h"
#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

// The result of Instantiate is not used: the new panel's Awake fills instance_, which the return
// then reads.
YinSiPanel* YinSiPanel::instacne() {
  if (!instance_) {
    engine::Templates::Instantiate("YinSiPanel", FrontLayers::Inst()->Get(FrontLayers::Layer::SimplePopup));
  }
  return instance_.Get();
}

void YinSiPanel::Awake() {
  // A second panel destroys its own object and leaves the first in place; if instance_ is empty,
  // the new panel takes it over.
  if (instance_ && instance_.Get() != this) {
    engine::World::Current().Destroy(gameObject());
    return;
  }
  instance_ = this;
  // Awake clears the handler, so a caller has to set YesAction after the panel has been made.
  YesAction = nullptr;
  RefreshYinSi();
}

// Reads interactable, which SetShown switches, because a hidden panel's object stays active.
// Asking does not create a panel; without one the answer is false.
bool YinSiPanel::IsShown() {
  const YinSiPanel* panel = instance_.Get();
  const auto* group = panel ? panel->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
  return group && group->interactable;
}

void YinSiPanel::ShowYinSiPanel() { SetShown(true); }

void YinSiPanel::CloseYinSi() { SetShown(false); }

// The preference is written first because RefreshYinSi reads it back to swap the buttons.
// YesAction runs last, when the panel is already hidden.
void YinSiPanel::Yes() {
  PrefKeys::YinSi.Set(1);
  CloseYinSi();
  RefreshYinSi();
  if (YesAction) YesAction();
}

void YinSiPanel::No() {
  CloseYinSi();
  AdManager::instance()->QuitGame();
}

// Before consent the panel has its two answer buttons and no close button, so it cannot be
// dismissed without an answer. Once the preference is 1 only the close button remains, for reading
// the panel again.
void YinSiPanel::RefreshYinSi() {
  const bool agreed = PrefKeys::YinSi.Get() == 1;
  for (const auto& button : Btns) {
    if (button) button->SetActive(!agreed);
  }
  if (CloseBtn) CloseBtn->SetActive(agreed);
}

// The three values change together: with alpha alone, a hidden panel would still catch taps meant
// for what lies beneath it.
void YinSiPanel::SetShown(bool shown) {
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
    group->alpha = shown ? 1 : 0;
    group->interactable = shown;
    group->blocksRaycasts = shown;
  }
}

namespace {

void BuildYinSiPanel(GameObject& root) {
  root.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  auto* group = root.AddComponent<engine::CanvasGroup>();
  // The same hidden state that SetShown(false) writes, so making the panel does not yet show it.
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* panel = root.AddComponent<YinSiPanel>();
  engine::Ref<YinSiPanel> self(panel);
  // Turns a member function into a button handler that looks the panel up at each press and does
  // nothing once it is gone.
  auto run = [self](void (YinSiPanel::*action)()) {
    return [self, action] {
      if (YinSiPanel* p = self.Get()) (p->*action)();
    };
  };

  UILayout::Blocker(root, "Dim");
  constexpr Vec2 kCard{620, 620};
  GameObject* card = UILayout::Picture(root, "Card", {0, 0}, kCard, UIArt::Kind::Panel)->gameObject();
  card->GetComponent<engine::Image>()->raycastTarget = true;
  UILayout::Picture(*card, "Badge", {0, kCard.y / 2}, {124, 124}, UIArt::Kind::BadgeAlert);
  UILayout::Label(*card, "Title", {0, 190}, {kCard.x - 100, 64}, 42, "PRIVACY_PANEL_TITLE")->wrap = false;
  UILayout::Label(*card, "Message", {0, 60}, {kCard.x - 90, 180}, 32, "PRIVACY_PANEL_MESSAGE", UIArt::TextSoft);
  UILayout::Button(*card, "ButtonPolicy", {0, -70}, {300, 72}, UILayout::ButtonStyle::Secondary,
                   "LOBBY_PRIVACY_POLICY", [] { AdManager::instance()->YinSi(); });
  constexpr Vec2 kButton{240, 96};
  panel->Btns = {
      UILayout::Button(*card, "ButtonAgree", {135, -220}, kButton, UILayout::ButtonStyle::Primary,
                       "PRIVACY_PANEL_AGREE", run(&YinSiPanel::Yes))
          ->gameObject(),
      UILayout::Button(*card, "ButtonDecline", {-135, -220}, kButton, UILayout::ButtonStyle::Secondary,
                       "PRIVACY_PANEL_DECLINE", run(&YinSiPanel::No))
          ->gameObject(),
  };
  panel->CloseBtn =
      UILayout::CloseButton(*card, {kCard.x / 2 - 52, kCard.y / 2 - 52}, run(&YinSiPanel::CloseYinSi))->gameObject();
}

}  // namespace

// Stores the builder only; the panel's objects are made when the template is instantiated.
void RegisterYinSiPanelTemplate() { engine::Templates::Register("YinSiPanel", BuildYinSiPanel); }
