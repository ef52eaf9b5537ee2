#pragma once
#include <string>
#include <vector>

#include "data/mono_singleton.h"
#include "engine/core/ref.h"
#include "ui/popup.h"
#include "ui/popup_list.h"

// The popup stack on the popup layer, with the touch blocker kept directly
// beneath the top popup.
class PopupManager : public MonoSingleton<PopupManager> {
 public:
  engine::Ref<PopupList> popupList;
  engine::Ref<engine::GameObject> ParentPopupGroup;
  std::string prefabPopupList = "PopupList";
  engine::Ref<Popup> CurrentPopup;
  PopupType CurrentPopupType = PopupType::None;
  std::vector<engine::Ref<Popup>> listOpenedPopupObject;  // bottom first
  engine::Ref<engine::GameObject> objBlocker;

  // The popup on top already of this type is returned as it is (the new callbacks are dropped).
  // Null, logged, when the catalogue has no template for the type.
  Popup* Open(PopupType type, Popup::Action actionEvent = {}, Popup::Action actionNegativeEvent = {},
              Popup::Action actionCloseEvent = {});
  // Builds the popup once out of sight and drops it, so that its pictures are
  // painted before it first opens; nothing of it wakes.
  void BuildAhead(PopupType type);
  // Closes the top popup, whichever popup asks.
  void Close();
  // Closes that popup wherever it stands in the stack, leaving the ones above it as they are.
  void Close(Popup& popup);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void MakeCatalogue();
  void PlaceBlockerBeneath(const Popup& popup, int offset);
};
