#pragma once
#include <string>

#include "lobby/banner.h"

// "A new version is out": its button opens the store page.
class BannerUpdateNotification : public Banner {
 public:
  std::string strAndroidURL;
  std::string strIOSUrl;

  void PressGoToMarketButton();
};
