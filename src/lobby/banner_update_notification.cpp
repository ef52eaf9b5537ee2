/*
 * Opens the store page that fits the build's platform when the update button is pressed; with
 * kPlatform set to Desktop, the press does nothing.
 */
#include "lobby/banner_update_notification.h"

#include "data/global_setting.h"
#include "services/web_page_opener.h"

namespace {

// Store pages exist only on the phones' stores.
enum class Platform { Android, IOS, Desktop };
constexpr Platform kPlatform = Platform::Desktop;

}  // namespace

void BannerUpdateNotification::PressGoToMarketButton() {
  if (kPlatform == Platform::IOS) {
    WebPageOpener::Open(strIOSUrl);
  } else if (kPlatform == Platform::Android && GlobalSetting::storeMarket == StoreMarket::GooglePlay) {
    WebPageOpener::Open(strAndroidURL);
  }
}
