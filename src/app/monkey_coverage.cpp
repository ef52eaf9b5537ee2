#include "app/monkey_coverage.h"

#include "engine/core/templates.h"
#include "engine/ui/canvas_group.h"
#include "ui/front_layers.h"
#include "ui/popup_manager.h"
#include "ui/popup_type.h"
#include "ui/scene_control_manager.h"

namespace {

const char* ScreenName() {
  if (!SceneControlManager::Exists()) return "Title";
  switch (SceneControlManager::Inst()->CurrentSceneType) {
    case SceneType::Lobby:
      return "Lobby";
    case SceneType::Game:
      return "Round";
    default:
      return "Title";
  }
}

std::vector<std::string> PopupsShown() {
  std::vector<std::string> shown;
  if (!PopupManager::Exists()) return shown;
  for (const engine::Ref<Popup>& popup : PopupManager::Inst()->listOpenedPopupObject) {
    if (popup && popup->gameObject()->activeInHierarchy()) shown.emplace_back(PopupTypeName(popup->popupType));
  }
  return shown;
}

}  // namespace

std::vector<std::string> PanelsShown() {
  std::vector<std::string> shown;
  if (!FrontLayers::Exists()) return shown;
  for (FrontLayers::Layer layer : {FrontLayers::Layer::SimplePopup, FrontLayers::Layer::Shell}) {
    for (const auto& child : FrontLayers::Inst()->Get(layer)->Children()) {
      // The question box and the privacy panel stay on their layer, hidden by their group.
      const auto* group = child->GetComponent<engine::CanvasGroup>();
      if (child->activeInHierarchy() && (!group || group->blocksRaycasts)) shown.push_back(child->name());
    }
  }
  return shown;
}

void MonkeyCoverage::Record() {
  screens_.insert(ScreenName());
  for (std::string& popup : PopupsShown()) popups_.insert(std::move(popup));
  for (std::string& panel : PanelsShown()) panels_.insert(std::move(panel));
}

std::vector<std::string> MonkeyCoverage::AllScreens() { return {"Title", "Lobby", "Round"}; }

std::vector<std::string> MonkeyCoverage::AllPopups() {
  std::vector<std::string> all;
  for (int type = 0; type < kPopupTypeCount; ++type) {
    const std::string_view name = PopupTypeName(static_cast<PopupType>(type));
    if (engine::Templates::Has(name)) all.emplace_back(name);
  }
  return all;
}

std::vector<std::string> MonkeyCoverage::AllPanels() {
  return {"AdvertCard", "YinSiPanel", "SimplePopupResources/Canvas", "GamesServiceScreen", "PopupBrindleGDPR",
          "DebugPanel"};
}

std::string ScreenNow() {
  std::string line = ScreenName();
  if (SceneControlManager::Exists() && SceneControlManager::Inst()->IsLoadingScene) line += " (loading)";
  for (const std::string& popup : PopupsShown()) line += " > " + popup;
  for (const std::string& panel : PanelsShown()) line += " + " + panel;
  return line;
}
