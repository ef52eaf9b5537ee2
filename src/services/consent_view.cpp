/*
 * Builds the consent popup in code: a card with two descriptions, a link, an accept box and an OK
 * button. BuildConsentView puts the PopupBrindleGDPR module on the root first, because the
 * handlers need it, and then stores in it the objects it will work with. Presses run the module's
 * methods through references checked at the time of the press, so a late press after the module is
 * gone does nothing. RegisterBrindleGDPRTemplate makes the builder available under the module's
 * template name.
 */
#include "services/consent_view.h"

#include "data/localizing_string_manager.h"
#include "engine/core/templates.h"
#include "engine/render/render_backend.h"
#include "services/popup_brindle_gdpr.h"
#include "services/service_card.h"
#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kPanel{620, 880};
constexpr Vec2 kOkSize{260, 96};
constexpr Vec2 kBoxSize{56, 56};

// Runs a method of the module while it lives.
auto Call(PopupBrindleGDPR* module, void (PopupBrindleGDPR::*method)()) {
  return [self = engine::Ref<PopupBrindleGDPR>(module), method] {
    if (PopupBrindleGDPR* m = self.Get()) (m->*method)();
  };
}

// Builds the box, its tick and the label beside it, and returns the toggle for the module to keep.
// `y` is the shared height of box and label on the panel.
engine::Toggle* AcceptBox(GameObject& panel, PopupBrindleGDPR* module, float y) {
  GameObject* box = UILayout::Place(panel, "ToggleAccept", {-200, y}, kBoxSize);
  auto* frame = box->AddComponent<engine::Image>();
  frame->sprite = UIArt::Inst()->Get(UIArt::Kind::RoundedWhite, kBoxSize);
  frame->color = UIArt::TextSoft;
  GameObject* tick = UILayout::Place(*box, "Tick", {0, 0}, {36, 36});
  auto* mark = tick->AddComponent<engine::Image>();
  mark->sprite = UIArt::Inst()->Get(UIArt::Kind::RoundedWhite, {36, 36});
  mark->color = UIArt::Purple;
  // The tick lies on top of the box; left out of ray casts, it does not take the presses meant for
  // the toggle underneath.
  mark->raycastTarget = false;
  auto* toggle = box->AddComponent<engine::Toggle>();
  toggle->SetGraphic(mark);
  // Starts unticked, so consent takes an act of the player. No listener is told; BuildConsentView
  // sets the matching state of the OK button itself.
  toggle->SetIsOnWithoutNotify(false);
  toggle->onValueChanged.AddListener([self = engine::Ref<PopupBrindleGDPR>(module)](bool isOn) {
    if (PopupBrindleGDPR* m = self.Get()) m->OnToggleValueChagned(isOn);
  });
  // The words beside the box tick it too.
  GameObject* words = UILayout::Place(panel, "AcceptLabel", {40, y}, {400, 64});
  // The alpha of 0 keeps this image invisible; it gives the button beside the box its 400 by 64
  // area. The link further down is built the same way.
  words->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
  words->AddComponent<engine::Button>()->onClick.AddListener(Call(module, &PopupBrindleGDPR::OnPressAccept));
  UILayout::Label(*words, "Text", {0, 0}, {400, 64}, 30, "POPUP_GDPR_ACCEPT")->align = engine::TextAlign::Left;
  return toggle;
}

}  // namespace

void BuildConsentView(GameObject& root) {
  auto* module = root.AddComponent<PopupBrindleGDPR>();
  root.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  GameObject* view = UILayout::Blocker(root, "ObjView");
  module->ObjView = view;
  GameObject* panel = BuildServiceCard(*view, kPanel, "POPUP_GDPR_TITLE", {});

  // Heights are measured from the middle of the panel, so its edges are at 440 and -440, and `top
  // - 230` is 210.
  const float top = kPanel.y / 2;
  // The template's texts, which the consent server's texts replace: written
  // here rather than when the labels start, which is only once the view shows.
  const LocalizingStringManager& lang = *LocalizingStringManager::Inst();
  engine::Text* desc1 = UILayout::Label(*panel, "TextDesc1", {0, top - 230}, {kPanel.x - 80, 240}, 28, "", UIArt::TextSoft);
  desc1->text = lang.GetLangValue("GDPR_DESC_1");
  engine::Text* desc2 = UILayout::Label(*panel, "TextDesc2", {0, top - 430}, {kPanel.x - 80, 140}, 28, "", UIArt::TextSoft);
  desc2->text = lang.GetLangValue("GDPR_DESC_2");
  module->TextDesc1 = desc1;
  module->TextDesc2 = desc2;

  GameObject* link = UILayout::Place(*panel, "OutLinkPP", {0, top - 545}, {kPanel.x - 80, 56});
  link->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
  link->AddComponent<engine::Button>()->onClick.AddListener(Call(module, &PopupBrindleGDPR::OnPressOutLinkPP));
  module->TextOutLinkPP = UILayout::Label(*link, "Text", {0, 0}, {kPanel.x - 80, 56}, 26, "", UIArt::Accent);

  module->ToggleAccept = AcceptBox(*panel, module, top - 640);

  // Puts the lower edge of the button 60 above the panel's: -440 + 60 + 48 is a centre at -332,
  // and half the button's height below that is -380.
  const Vec2 okPosition{0, -top + 60 + kOkSize.y / 2};
  // Two objects share one place and size. This one runs OnPressOK; the faded one below is a
  // picture with a label and has no handler, so pressing it cannot confirm.
  module->ObjButtonOKEnabled = UILayout::Button(*panel, "ButtonOKEnabled", okPosition, kOkSize,
                                                UILayout::ButtonStyle::Primary, "COMMON_OK",
                                                Call(module, &PopupBrindleGDPR::OnPressOK))
                                   ->gameObject();
  GameObject* disabled =
      UILayout::Picture(*panel, "ButtonOKDisabled", okPosition, kOkSize, UIArt::Kind::SecondaryButton)->gameObject();
  disabled->GetComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0.45f};
  UILayout::Label(*disabled, "Label", {0, 0}, kOkSize, kOkSize.y * 0.42f, "COMMON_OK", engine::Color{1, 1, 1, 0.45f});
  module->ObjButtonOKDisabled = disabled;
  // Comes last because both OK objects must be assigned by now; false agrees with the unticked
  // box.
  module->SetButtonOKInteracable(false);
}

// The builder is passed as a function and not called here.
void RegisterBrindleGDPRTemplate() { engine::Templates::Register(PopupBrindleGDPR::kTemplateName, BuildConsentView); }
