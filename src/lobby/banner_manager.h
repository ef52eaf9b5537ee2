#pragma once
#include <string>

#include "data/mono_singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "lobby/banner_list.h"
#include "lobby/banner_type.h"

class Banner;

// Opens the small banners that slide in over every screen. The banner layer is
// drawn (its "camera" on) only while at least one banner is open.
class BannerManager : public MonoSingleton<BannerManager> {
 public:
  engine::Ref<BannerList> m_BannerList;
  engine::Ref<engine::GameObject> bannerCamera;       // the banner layer, shown while a banner is open
  engine::Ref<engine::GameObject> ParentPopupGroup;   // where banners are placed
  int OpenedBannerCount = 0;
  std::string PrefabBannerList = "BannerList";

  // Null (logged) when the list has no template for the type.
  Banner* Open(BannerType type);
  void Close();
  void UpdateStoreVersionCheck();

 protected:
  void Start() override;

 private:
  // The banner list and the layer, made on first need.
  void MakeLayer();
};
