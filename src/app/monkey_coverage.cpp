/*
 * Turns what is on screen into names: the scene, the open popups and the visible front panels,
 * each read from its manager. Record gathers these names in sets over a run, and ScreenNow strings
 * the same names into one line for a failure message. The All lists and NotReachable give the
 * names a report compares the sets with, so a name has to be spelled alike on both sides.
 */
#include "app/monkey_coverage.h"

#include "engine/core/templates.h"
#include "engine/ui/canvas_group.h"
#include "ui/front_layers.h"
#include "ui/popup_manager.h"
#include "ui/popup_type.h"
#include "ui/scene_control_manager.h"

namespace {

// "Title" stands for more than one state: no scene manager yet, and each scene type other than the
// lobby and the game.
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

// Keeps the order of the manager's list. Empty references and popups inactive in the hierarchy are
// skipped, so being in the list is not enough to count as shown.
std::vector<std::string> PopupsShown() {
  std::vector<std::string> shown;
  if (!PopupManager::Exists()) return shown;
  for (const engine::Ref<Popup>& popup : PopupManager::Inst()->listOpenedPopupObject) {
    if (popup && popup->gameObject()->activeInHierarchy()) shown.emplace_back(PopupTypeName(popup->popupType));
  }
  return shown;
}

}  // namespace

// Looks at the direct children of two layers only, SimplePopup before Shell, and names a panel by
// its object's name.
std::vector<std::string> PanelsShown() {
  std::vector<std::string> shown;
  if (!FrontLayers::Exists()) return shown;
  for (FrontLayers::Layer layer : {FrontLayers::Layer::SimplePopup, FrontLayers::Layer::Shell}) {
    for (const auto& child : FrontLayers::Inst()->Get(layer)->Children()) {
      // The question box and the privacy panel stay on their layer, hidden by their group.
      const auto* group = child->GetComponent<engine::CanvasGroup>();
      // Without a CanvasGroup, being active is enough. With one, the group must also block
      // raycasts: an active panel whose group lets them through is left out.
      if (child->activeInHierarchy() && (!group || group->blocksRaycasts)) shown.push_back(child->name());
    }
  }
  return shown;
}

void MonkeyCoverage::Record() {
  screens_.insert(ScreenName());
  // The returned vector lives until the loop ends and nobody else holds it, so its strings can be
  // moved into the set.
  for (std::string& popup : PopupsShown()) popups_.insert(std::move(popup));
  for (std::string& panel : PanelsShown()) panels_.insert(std::move(panel));
}

// Must hold the same strings as ScreenName returns, or a visited screen would be reported as
// missed.
std::vector<std::string> MonkeyCoverage::AllScreens() { return {"Title", "Lobby", "Round"}; }

// Reads the templates at the time of the call, so they must be registered before. The cast relies
// on the popup types being numbered from 0 to kPopupTypeCount - 1.
std::vector<std::string> MonkeyCoverage::AllPopups() {
  std::vector<std::string> all;
  for (int type = 0; type < kPopupTypeCount; ++type) {
    const std::string_view name = PopupTypeName(static_cast<PopupType>(type));
    if (engine::Templates::Has(name)) all.emplace_back(name);
  }
  return all;
}

// Written by hand from object names, path-like ones included. A panel missing here can still be
// recorded, but the report walks this list and would not print it.
std::vector<std::string> MonkeyCoverage::AllPanels() {
  return {"AdvertCard", "YinSiPanel", "SimplePopupResources/Canvas", "GamesServiceScreen", "PopupBrindleGDPR",
          "DebugPanel"};
}

// Popups and panels share this one list, built on the first call and returned by reference.
const std::vector<MonkeyCoverage::Unreachable>& MonkeyCoverage::NotReachable() {
  static const std::vector<Unreachable> list{
      {"PopupJewelShop", "nothing opens it: the shop button opens PopupJewelShopDiscount"},
      {"PopupJewelShopFree", "nothing opens it"},
      {"PopupGDPR", "nothing opens it"},
      {"PopupSomethingNew", "nothing opens it"},
      {"PopupCrossPromotion", "nothing opens it: the lobby's more-games button opens PopupCrossPromotion2"},
      {"PopupCrossPromotion2",
       "the lobby's more-games button shows only with a game's page set (services.crossPromotionLinks), and the "
       "shipped settings set none"},
      {"PopupShareWithFriends", "the desktop has no share button"},
      {"PopupNetworkOffline",
       "only when the network check finds no network, and the shipped settings name no page to check "
       "(services.reachabilityUrl), so it never does"},
      {"PopupCommonMessage",
       "only for a chart the game refuses (every shipped chart is checked by the suite) or a notice that the "
       "piano is silent or progress is not saved, which a run in a fresh folder of an installed game never gets"},
      {"PopupSpecialPack_1", "a tile package: only the developer's debug panel opens it"},
      {"PopupSpecialPack_2", "a tile package: only the developer's debug panel opens it"},
      {"PopupSpecialPack_3", "a tile package: only the developer's debug panel opens it"},
      {"YinSiPanel", "nothing shows it: the lobby's privacy link opens the policy page instead"},
      {"GamesServiceScreen", "the leaderboard button that opens it is hidden off Android"},
      {"PopupBrindleGDPR",
       "the consent check runs only with a consent server set (services.consentHost), and the shipped settings set none"},
      {"DebugPanel", "the developer's: F12 with debug.panel set in the save folder's settings"},
  };
  return list;
}

// With PopupCommonMessage open in the lobby and an advert card over it, the line is "Lobby >
// PopupCommonMessage + AdvertCard".
std::string ScreenNow() {
  std::string line = ScreenName();
  if (SceneControlManager::Exists() && SceneControlManager::Inst()->IsLoadingScene) line += " (loading)";
  for (const std::string& popup : PopupsShown()) line += " > " + popup;
  for (const std::string& panel : PanelsShown()) line += " + " + panel;
  return line;
}
