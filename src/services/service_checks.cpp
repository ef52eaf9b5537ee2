#include "services/service_checks.h"

#include <string>

#include "data/global_setting.h"
#include "data/player_data_manager.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "services/market_version_checker.h"
#include "services/popup_brindle_gdpr.h"
#include "services/service_address.h"

namespace {

// The store's name as the consent server knows it; empty (left out of the form) when unknown.
std::string StoreMarketName(StoreMarket market) {
  switch (market) {
    case StoreMarket::GooglePlay:
      return "GooglePlay";
    case StoreMarket::AppStore:
      return "AppStore";
    default:
      return {};
  }
}

void StartStoreVersionCheck() {
  if (auto* checker = engine::World::Current().FindObjectOfType<MarketVersionChecker>()) {
    checker->StartCheck();
  } else {
    engine::Debug::LogWarning("store version: the banner manager made no checker");
  }
}

// Without a consent server nothing could be shown, so no module is made.
void StartConsentCheck() {
  if (ServiceAddress("services.consentHost", "/").empty()) {
    engine::Debug::Log("consent check off: no consent server set");
    return;
  }
  if (PopupBrindleGDPR* module = PopupBrindleGDPR::Instance()) {
    module->CheckGDPR(PlayerDataManager::Inst()->IsFirstPlayer, StoreMarketName(GlobalSetting::storeMarket),
                      GlobalSetting::ConfigData.AppVersion);
  }
}

}  // namespace

void StartServiceChecks() {
  StartStoreVersionCheck();
  StartConsentCheck();
}
