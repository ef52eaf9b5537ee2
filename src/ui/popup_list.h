#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "ui/popup_type.h"

// The catalogue of popup templates by type; the two lists are parallel.
class PopupList : public engine::Component {
 public:
  std::map<PopupType, std::string> dicPopupList;
  std::vector<std::string> listPopupObject;  // template names
  std::vector<PopupType> listPopupType;

  // The template for the type, or null when the catalogue lacks it.
  const std::string* GetPopup(PopupType type) const;

  // Lists every type whose template is registered (under the type's name).
  void ListRegisteredTemplates();

 protected:
  void Awake() override;
};
