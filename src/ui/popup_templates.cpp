/*
 * Registers the popup framework's templates and holds the shared dialog look. RegisterDialog wraps
 * a popup class and a layout into a builder, RegisterPopupTemplate files it under the type's name
 * with a full-canvas root, and BuildPopupDialog lays out the card when the builder runs. Buttons
 * reach the popup through member pointers, and an optional wire function gives the popup its
 * message label when code has to write the text.
 */
#include "ui/popup_templates.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/render/render_backend.h"
#include "engine/ui/ui_tweens.h"
#include "ui/popup_list.h"
#include "ui/popup_open_tweener.h"
#include "ui/ui_layout.h"
#include "ui/ui_popup_common_message.h"
#include "ui/ui_popup_credits.h"
#include "ui/ui_popup_network_offline.h"
#include "ui/ui_popup_quit_game.h"
#include "ui/ui_popup_something_new.h"

using engine::GameObject;
using engine::Vec2;
using Style = UILayout::ButtonStyle;

namespace {

constexpr float kPanelWidth = 600;
constexpr Vec2 kButtonSize{240, 96};

// A popup of class T in the common look; `wire` fills T's own fields.
template <class T>
void RegisterDialog(PopupType type, PopupDialogLayout layout, std::function<void(T&, engine::Text*)> wire = {}) {
  // The builder owns its copy of the layout and runs after this call has returned. The layout's
  // string_view keys must therefore point at text that lives as long as the registration, as
  // string literals do.
  RegisterPopupTemplate(type, [layout = std::move(layout), wire](GameObject& root) {
    T* popup = root.AddComponent<T>();
    engine::Text* message = BuildPopupDialog(root, *popup, layout);
    if (wire) wire(*popup, message);
  });
}

// A pointer to a virtual member still dispatches on the object, so a popup class that overrides
// OnEventClose gets its own version called.
const PopupDialogButton kOkCloses{"COMMON_OK", Style::Primary, &Popup::OnEventClose};
const PopupDialogButton kCancel{"COMMON_CANCEL", Style::Secondary, &Popup::OnEventClose};

void BuildJewelEffect(GameObject& root) {
  constexpr Vec2 kSize{96, 96};
  root.transform().size = kSize;
  engine::Image* jewel = UILayout::Picture(root, "Jewel", {0, 0}, kSize, UIArt::Kind::Jewel);
  GameObject* o = jewel->gameObject();
  // Longer than the effect lives: the effect is cut off at 0.5 s whatever its motion.
  o->transform().localScale = {0.4f, 0.4f};
  engine::ScaleTo(o, {1.3f, 1.3f}, 0.6f).SetEase(engine::Ease::OutBack);
  engine::MoveTo(o, {0, 90}, 0.6f).SetEase(engine::Ease::OutCubic);
  // At the 0.5 s cut-off InQuad has covered (0.5 / 0.6)² ≈ 0.69 of the fade, so the jewel is still
  // faintly visible when it goes.
  engine::FadeTo(jewel, 0, 0.6f).SetEase(engine::Ease::InQuad);
}

}  // namespace

void RegisterPopupTemplate(PopupType type, engine::Templates::Builder builder) {
  engine::Templates::Register(std::string(PopupTypeName(type)), [builder = std::move(builder)](GameObject& root) {
    // The root gets its size before the builder runs, so the builder can lay out against the whole
    // canvas.
    root.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
    builder(root);
  });
}

engine::Text* BuildPopupDialog(GameObject& root, Popup& popup, const PopupDialogLayout& layout) {
  const float h = layout.panelHeight;
  GameObject* panel = UILayout::Picture(root, "MainPanel", {0, 0}, {kPanelWidth, h}, UIArt::Kind::Panel)->gameObject();
  panel->GetComponent<engine::Image>()->raycastTarget = true;  // touches on the card stay on it
  // Centred on the card's top edge, so half of the badge, 62 units, stands above the card.
  UILayout::Picture(*panel, "Badge", {0, h / 2}, {124, 124}, layout.badge);

  // The handlers hold a Ref instead of a plain pointer, so a press that arrives after the popup is
  // destroyed does nothing.
  engine::Ref<Popup> self(&popup);
  auto run = [self](void (Popup::*action)()) {
    return [self, action] {
      if (Popup* p = self.Get()) (p->*action)();
    };
  };
  UILayout::CloseButton(*panel, {kPanelWidth / 2 - 52, h / 2 - 52}, run(&Popup::OnEventClose));

  // Positions are measured from the card's centre. For a height of 480 with a title, top starts at
  // 156, the title sits at 116 and top drops to 76.
  float top = h / 2 - 84;
  if (!layout.titleKey.empty()) {
    UILayout::Label(*panel, "Title", {0, top - 40}, {kPanelWidth - 120, 64}, 44, layout.titleKey)->wrap = false;
    top -= 80;
  }
  // The upper edge of the button row. At height 480 it is -88, so with top at 76 the message is
  // centred at -6 and is 76 + 88 - 24 = 140 high. Without a title the message also takes the
  // title's room.
  const float bottom = -h / 2 + 56 + kButtonSize.y;
  engine::Text* message =
      UILayout::Label(*panel, "Message", {0, (top + bottom) / 2}, {kPanelWidth - 90, top - bottom - 24}, 32,
                      layout.messageKey, UIArt::TextSoft);

  const auto count = static_cast<float>(layout.buttons.size());
  const float gap = 28;
  // Centres the row whatever the number of buttons: one button sits at x = 0, two at -134 and 134,
  // which is 240 + 28 apart.
  float x = -(count * kButtonSize.x + (count - 1) * gap) / 2 + kButtonSize.x / 2;
  for (const PopupDialogButton& b : layout.buttons) {
    UILayout::Button(*panel, "Button" + std::string(b.labelKey), {x, -h / 2 + 56 + kButtonSize.y / 2}, kButtonSize,
                     b.style, b.labelKey, run(b.action));
    x += kButtonSize.x + gap;
  }

  // Only the card is scaled by the opening motion; the full-canvas root keeps its size.
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;
  return message;
}

void RegisterPopupTemplates() {
  // The listing runs when the catalogue is instantiated, not here, so templates registered after
  // this line are still found if they are registered before that moment.
  engine::Templates::Register("PopupList",
                              [](GameObject& root) { root.AddComponent<PopupList>()->ListRegisteredTemplates(); });
  engine::Templates::Register("GetJewelEffect", BuildJewelEffect);

  RegisterDialog<UIPopupQuitGame>(PopupType::PopupQuitGame,
                                  {"POPUP_QUIT_TITLE",
                                   "POPUP_QUIT_MESSAGE",
                                   UIArt::Kind::BadgeAlert,
                                   480,
                                   {kCancel, {"COMMON_OK", Style::Primary, &Popup::OnEventOK}}});
  RegisterDialog<UIPopupNetworkOffline>(
      PopupType::PopupNetworkOffline,
      {"POPUP_NETWORK_OFFLINE_TITLE", "POPUP_NETWORK_OFFLINE_MESSAGE", UIArt::Kind::BadgeAlert, 480, {kOkCloses}});
  RegisterDialog<UIPopupCredits>(PopupType::PopupCredit, {"POPUP_CREDITS_TITLE",
                                                          "POPUP_CREDITS_BODY",
                                                          UIArt::Kind::BadgeNote,
                                                          720,
                                                          {{"COMMON_CLOSE", Style::Primary, &Popup::OnEventClose}}});
  RegisterDialog<UIPopupSomethingNew>(
      PopupType::PopupSomethingNew,
      {"POPUP_SOMETHING_NEW_TITLE", "POPUP_SOMETHING_NEW_MESSAGE", UIArt::Kind::BadgeStar, 480, {kOkCloses}},
      [](UIPopupSomethingNew& popup, engine::Text* message) { popup.TextDesc = message; });
  // Both keys are empty: there is no title, and the popup receives the label through TextMessage
  // to fill in itself.
  RegisterDialog<UIPopupCommonMessage>(
      PopupType::PopupCommonMessage, {"", "", UIArt::Kind::BadgeAlert, 420, {kOkCloses}},
      [](UIPopupCommonMessage& popup, engine::Text* message) { popup.TextMessage = message; });
  // The base class is enough here, since the share action comes from the callback passed to Open.
  RegisterDialog<Popup>(PopupType::PopupShareWithFriends,
                        {"POPUP_SHARE_TITLE",
                         "POPUP_SHARE_MESSAGE",
                         UIArt::Kind::BadgeStar,
                         480,
                         {kCancel, {"COMMON_SHARE", Style::Primary, &Popup::OnEventOK}}});
}
