/*
 * Turns the registered popup templates into a lookup by type. ListRegisteredTemplates fills the
 * two lists, Awake copies them into the map, and GetPopup reads only the map, so the lists must be
 * filled before Awake runs.
 */
#include "ui/popup_list.h"

#include <string>

#include "engine/core/templates.h"

const std::string* PopupList::GetPopup(PopupType type) const {
  auto it = dicPopupList.find(type);
  return it == dicPopupList.end() ? nullptr : &it->second;
}

void PopupList::ListRegisteredTemplates() {
  listPopupType.clear();
  listPopupObject.clear();
  for (int i = 0; i < kPopupTypeCount; ++i) {
    const auto type = static_cast<PopupType>(i);
    const std::string name(PopupTypeName(type));
    if (!engine::Templates::Has(name)) continue;
    listPopupType.push_back(type);
    listPopupObject.push_back(name);
  }
}

void PopupList::Awake() {
  for (std::size_t i = 0; i < listPopupType.size() && i < listPopupObject.size(); ++i) {
    // A type listed twice keeps its first name.
    dicPopupList.try_emplace(listPopupType[i], listPopupObject[i]);
  }
}
