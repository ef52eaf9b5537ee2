/*
 * Builds two popups that advertise other games and sends a pressed button to a store page. The
 * constructors read the links from the settings, and the press handlers close the popup and hand
 * the link to WebPageOpener. In the six-game popup one key from kGameKeys ties everything
 * together: it names the setting, the button, the button's text and the dicUrl entry.
 */
#include "services/ui_popup_cross_promotion.h"

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "services/service_card.h"
#include "services/text_check.h"
#include "services/web_page_opener.h"
#include "ui/popup_templates.h"
#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kGameButton{272, 110};  // wide enough for "Lumo Скрипка"

void BuildCrossPromotion(GameObject& root) {
  BuildPopupDialog(root, *root.AddComponent<UIPopupCrossPromotion>(),
                   {"POPUP_CROSS_PROMOTION_TITLE", "CROSS_PROMOTION_MESSAGE", UIArt::Kind::BadgeStar, 480,
                    {{"POPUP_CROSS_PROMOTION_GET", UILayout::ButtonStyle::Primary, &Popup::OnEventOK}}});
}

void BuildCrossPromotion2(GameObject& root) {
  constexpr Vec2 kPanel{620, 760};
  auto* popup = root.AddComponent<UIPopupCrossPromotion2>();
  // The callbacks hold a Ref and test it at each press, so they do nothing once it yields null.
  engine::Ref<UIPopupCrossPromotion2> self(popup);
  GameObject* panel = BuildServiceCard(root, kPanel, "POPUP_CROSS_PROMOTION_TITLE", [self] {
    if (UIPopupCrossPromotion2* p = self.Get()) p->OnEventClose();
  });
  const auto& keys = UIPopupCrossPromotion2::kGameKeys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Two columns at x = -144 and 144 (272 / 2 + 8) leave a gap of 16; rows step down by 146, so
    // the six buttons sit at y = 170, 24 and -122.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kGameButton.x / 2 + 8);
    const float y = 170 - static_cast<float>(i / 2) * (kGameButton.y + 36);
    const std::string key(keys[i]);
    UILayout::Button(*panel, "Button" + key, {x, y}, kGameButton, UILayout::ButtonStyle::Secondary, FamilyKey("CROSS_PROMOTION_", key),
                     [self, key] {
                       if (UIPopupCrossPromotion2* p = self.Get()) p->OnPressCrossPromotion(key);
                     });
  }
}

}  // namespace

UIPopupCrossPromotion::UIPopupCrossPromotion()
    : downloadLink(engine::Settings::GetString("services.crossPromotionUrl")) {}

void UIPopupCrossPromotion::OnPressCrossPromotion() {
  // Kept first: closing destroys the popup.
  const std::string link = downloadLink;
  // The qualified call runs the base class's close and bypasses any override.
  Popup::OnEventClose();
  WebPageOpener::Open(link);
}

UIPopupCrossPromotion2::UIPopupCrossPromotion2() {
  // Each key gets an entry even when its setting is empty, so a lookup fails only for a name
  // outside kGameKeys.
  for (std::string_view key : kGameKeys) {
    dicUrl[std::string(key)] = engine::Settings::GetString("services.crossPromotionLinks." + std::string(key));
  }
}

bool UIPopupCrossPromotion2::HasAnyGame() {
  // Reads the settings rather than dicUrl, because a static method has to answer without a popup.
  for (std::string_view key : kGameKeys) {
    if (!engine::Settings::GetString("services.crossPromotionLinks." + std::string(key)).empty()) return true;
  }
  return false;
}

void UIPopupCrossPromotion2::OnPressCrossPromotion(const std::string& name) {
  auto it = dicUrl.find(name);
  // A button key outside the table is a data error of the template.
  if (it == dicUrl.end()) engine::Debug::LogError("no promoted game " + name.substr(0, 64));
  const std::string link = it == dicUrl.end() ? std::string() : it->second;
  OnEventClose();
  if (it != dicUrl.end()) WebPageOpener::Open(link);
}

void RegisterCrossPromotionPopups() {
  RegisterPopupTemplate(PopupType::PopupCrossPromotion, BuildCrossPromotion);
  RegisterPopupTemplate(PopupType::PopupCrossPromotion2, BuildCrossPromotion2);
}
