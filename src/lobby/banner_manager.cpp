/*
 * Opens banners by type on a layer of their own and counts the open ones, so that the layer shows
 * while the count is above zero. Open looks up the template name in the BannerList, builds the
 * banner and ties its closed event to Close, which lowers the count. List and layer are made on
 * demand, so Open does not depend on Start having run.
 */
#include "lobby/banner_manager.h"

#include "engine/base/log.h"
#include "engine/core/templates.h"
#include "lobby/banner.h"
#include "services/market_version_checker.h"
#include "ui/front_layers.h"

void BannerManager::MakeLayer() {
  if (!m_BannerList) {
    if (engine::GameObject* list = engine::Templates::Instantiate(PrefabBannerList, gameObject())) {
      m_BannerList = list->GetComponent<BannerList>();
    }
  }
  if (bannerCamera) return;
  // Over the popups and the overlays: a banner tells something whatever is on screen.
  engine::GameObject* front = FrontLayers::Inst()->gameObject();
  engine::GameObject* layer = front->AddChild("BannerLayer");
  layer->transform().size = front->transform().size;
  bannerCamera = layer;
  if (!ParentPopupGroup) ParentPopupGroup = layer;
}

void BannerManager::Start() {
  MakeLayer();
  // Goes by the count instead of simply hiding the layer, since an Open before Start may already
  // have raised it.
  bannerCamera->SetActive(OpenedBannerCount > 0);
  UpdateStoreVersionCheck();
}

void BannerManager::UpdateStoreVersionCheck() {
  auto* checker = gameObject()->AddChild("MarketVersionChecker")->AddComponent<MarketVersionChecker>();
  checker->OpenBannerUpdate = [] { BannerManager::Inst()->Open(BannerType::BannerUpdate); };
  checker->Initialize();
}

Banner* BannerManager::Open(BannerType type) {
  MakeLayer();
  const std::string* name = m_BannerList ? m_BannerList->GetBanner(type) : nullptr;
  if (!name) {
    engine::Debug::LogError("no banner template for banner type " + std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  bannerCamera->SetActive(true);
  ++OpenedBannerCount;
  engine::GameObject* banner = engine::Templates::Instantiate(*name, ParentPopupGroup.Get());
  if (!banner) {
    // The count went up before the build, so a failed build gives its place back, and the layer is
    // hidden again if no other banner is open.
    Close();
    return nullptr;
  }
  banner->transform().localPosition = {0, 0};
  Banner* shown = banner->GetComponent<Banner>();
  if (shown) {
    // Held through a Ref and tested, as the banner may close after the manager is gone.
    shown->closed.AddListener([manager = engine::Ref<BannerManager>(this)] {
      if (BannerManager* opener = manager.Get()) opener->Close();
    });
  }
  return shown;
}

void BannerManager::Close() {
  if (OpenedBannerCount <= 0) return;
  if (--OpenedBannerCount == 0 && bannerCamera) bannerCamera->SetActive(false);
}
