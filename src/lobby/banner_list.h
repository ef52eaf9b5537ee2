#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "lobby/banner_type.h"

// The banner templates by type; the two lists are parallel, each type at most once.
class BannerList : public engine::Component {
 public:
  std::map<BannerType, std::string> dicBannerList;
  std::vector<std::string> listBannerObject{"BannerUpdateNotification", "BannerQuestProgress"};
  std::vector<BannerType> listBannerType{BannerType::BannerUpdate, BannerType::QuestProgress};

  // Null when the list has no template for the type.
  const std::string* GetBanner(BannerType type) const;

 protected:
  void Awake() override;
};
