/*
 * Joins the two parallel lists into a map on Awake, stopping at the shorter one, for lookup by
 * type.
 */
#include "lobby/banner_list.h"

void BannerList::Awake() {
  for (std::size_t i = 0; i < listBannerType.size() && i < listBannerObject.size(); ++i) {
    dicBannerList.emplace(listBannerType[i], listBannerObject[i]);
  }
}

const std::string* BannerList::GetBanner(BannerType type) const {
  auto it = dicBannerList.find(type);
  return it == dicBannerList.end() ? nullptr : &it->second;
}
