#pragma once
#include <string_view>
#include <vector>

#include "engine/core/templates.h"
#include "engine/ui/text.h"
#include "ui/popup.h"
#include "ui/popup_type.h"
#include "ui/ui_art.h"
#include "ui/ui_layout.h"

// How a popup gets its template.
//
// PopupManager makes a popup from the template registered under its type's
// name (PopupTypeName). The catalogue lists the templates registered when the
// first-load scene starts, so every area registers its popups from one
// function of its own, called from RegisterTemplates() in ui/game_scenes.cpp:
//
//   void RegisterResultPopupTemplates() {
//     RegisterPopupTemplate(PopupType::PopupGameResult, [](engine::GameObject& root) {
//       auto* popup = root.AddComponent<UIPopupGameResult>();  // the class its callers use
//       ...  // its layout; wire its controls to popup->OnEventOK() / OnEventClose()
//     });
//   }
//
// The root is laid out over the whole canvas; the manager places it on the
// popup layer and the blocker beneath it. A popup in the common look (card,
// badge, title, message, a row of buttons, a close cross, the opening
// motion) is one call to BuildPopupDialog inside the builder.
void RegisterPopupTemplate(PopupType type, engine::Templates::Builder builder);

struct PopupDialogButton {
  std::string_view labelKey;
  UILayout::ButtonStyle style;
  void (Popup::*action)();
};

struct PopupDialogLayout {
  std::string_view titleKey;    // empty: no title
  std::string_view messageKey;  // empty: the code writes the message
  UIArt::Kind badge;
  float panelHeight;
  std::vector<PopupDialogButton> buttons;  // left to right
};

// Lays the dialog out under `root` for `popup`; returns the message label.
engine::Text* BuildPopupDialog(engine::GameObject& root, Popup& popup, const PopupDialogLayout& layout);

// Registers the popups of the popup framework (quit, offline, credits,
// something new, common message, share), the catalogue ("PopupList") and the
// jewel gain effect ("GetJewelEffect").
void RegisterPopupTemplates();
