/*
 * Keeps a stack of popups in listOpenedPopupObject, with CurrentPopup and CurrentPopupType
 * mirroring its top. Open() builds a popup from its catalogue template, hands it the callbacks and
 * a closeTop that leads back to Close(), then pushes it. Close() destroys the top and makes the
 * popup below current again. One blocker is shared by the whole stack and moves with the top,
 * switched off when the stack empties.
 */
#include "ui/popup_manager.h"

#include "engine/base/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "ui/front_layers.h"
#include "ui/ui_layout.h"

Popup* PopupManager::Open(PopupType type, Popup::Action actionEvent, Popup::Action actionNegativeEvent,
                          Popup::Action actionCloseEvent) {
  if (type == CurrentPopupType && CurrentPopup) return CurrentPopup.Get();
  // Open() may run before Start(), so the catalogue is made on demand.
  if (!popupList) MakeCatalogue();
  const std::string* name = popupList ? popupList->GetPopup(type) : nullptr;
  engine::GameObject* made = name ? engine::Templates::Instantiate(*name, ParentPopupGroup.Get()) : nullptr;
  if (!made) {
    engine::Debug::LogError("no popup template for " + std::string(PopupTypeName(type)));
    return nullptr;
  }
  made->SetActive(true);
  auto* popup = made->GetComponent<Popup>();
  if (!popup) {
    engine::Debug::LogError("the template " + *name + " has no popup component");
    engine::World::Current().DestroyImmediate(made);
    return nullptr;
  }
  made->transform().localPosition = {0, 0};
  popup->Open(type, std::move(actionEvent), std::move(actionNegativeEvent), std::move(actionCloseEvent));
  // Holds a Ref rather than a bare pointer, so a popup closed after the manager is gone does
  // nothing here.
  popup->closeTop = [stack = engine::Ref<PopupManager>(this)] {
    if (PopupManager* manager = stack.Get()) manager->Close();
  };
  // Pushed before the blocker is placed, because the dimming there depends on the stack's size.
  listOpenedPopupObject.push_back(popup);
  CurrentPopup = popup;
  CurrentPopupType = popup->popupType;
  PlaceBlockerBeneath(*popup, -1);
  return popup;
}

void PopupManager::BuildAhead(PopupType type) {
  if (!popupList) MakeCatalogue();
  const std::string* name = popupList ? popupList->GetPopup(type) : nullptr;
  if (!name) return;
  engine::GameObject* hidden = gameObject()->AddChild("BuiltAhead");
  // Switched off before the template is built under it; the other order would let its components
  // wake.
  hidden->SetActive(false);
  engine::Templates::Instantiate(*name, hidden);
  engine::World::Current().DestroyImmediate(hidden);
}

void PopupManager::Close() {
  if (Popup* top = CurrentPopup.Get()) engine::World::Current().DestroyImmediate(top->gameObject());
  if (!listOpenedPopupObject.empty()) listOpenedPopupObject.pop_back();
  if (!listOpenedPopupObject.empty() && listOpenedPopupObject.back()) {
    Popup* below = listOpenedPopupObject.back().Get();
    below->gameObject()->SetActive(true);
    CurrentPopup = below;
    CurrentPopupType = below->popupType;
    // The blocker lies above it now: taking its index puts the blocker just beneath it.
    PlaceBlockerBeneath(*below, 0);
    return;
  }
  if (objBlocker) objBlocker->SetActive(false);
  CurrentPopup.Reset();
  CurrentPopupType = PopupType::None;
}

void PopupManager::Close(Popup& popup) {
  if (&popup == CurrentPopup.Get()) {
    Close();
    return;
  }
  // The entry is matched through its live Ref, so it goes before the popup is destroyed. The top
  // popup stays current.
  std::erase_if(listOpenedPopupObject, [&popup](const engine::Ref<Popup>& opened) { return opened.Get() == &popup; });
  engine::World::Current().DestroyImmediate(popup.gameObject());
}

void PopupManager::Awake() {
  MonoSingleton::Awake();
  if (!ParentPopupGroup) ParentPopupGroup = FrontLayers::Inst()->Get(FrontLayers::Layer::Popup);
  if (!objBlocker) {
    objBlocker = UILayout::Blocker(*ParentPopupGroup, "Blocker");
    UILayout::SpanWindow(*objBlocker);  // a popup dims the wide window's sides too
    objBlocker->SetActive(false);
  }
}

void PopupManager::Start() {
  if (!popupList) MakeCatalogue();
  // A popup opened before Start() keeps its blocker.
  if (listOpenedPopupObject.empty() && objBlocker) objBlocker->SetActive(false);
}

void PopupManager::MakeCatalogue() {
  if (engine::GameObject* made = engine::Templates::Instantiate(prefabPopupList, gameObject())) {
    popupList = made->GetComponent<PopupList>();
  }
}

// Moving the blocker out shifts the siblings above it down by one, hence the offset: with the
// blocker at 1 and a new popup at 3, -1 asks for index 2, and the popup ends at 3, right above it.
void PopupManager::PlaceBlockerBeneath(const Popup& popup, int offset) {
  if (!objBlocker) return;
  objBlocker->SetActive(true);
  objBlocker->SetSiblingIndex(popup.gameObject()->SiblingIndex() + offset);
  // Popups left open beneath the top one are dimmed further, so that their
  // texts do not show through the one the player is reading.
  if (auto* dim = objBlocker->GetComponent<engine::Image>()) {
    dim->color = listOpenedPopupObject.size() > 1 ? UIArt::DimStacked : UIArt::Dim;
  }
}
