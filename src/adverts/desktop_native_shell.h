#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "adverts/native_shell.h"
#include "adverts/simulated_advert_card.h"
#include "adverts/url_opener.h"

// The native shell of the desktop edition: a rewarded video is a short
// simulated advert card that then answers as the phone's shell would, an
// interstitial shows nothing, and the service pages open in the browser.
// Settings: "services.advertSeconds"; the pages "services.customerServiceUrl",
// "services.privacyPolicyUrl", "services.accountCancellationUrl", "services.moreGamesUrl".
class DesktopNativeShell final : public NativeShell {
 public:
  explicit DesktopNativeShell(std::shared_ptr<UrlOpener> opener) : opener_(std::move(opener)) {}
  void CallActivityMethod(std::string_view method) override;

 private:
  void ShowAdvert(const SimulatedAdvert& advert, std::function<void()> onWatched);
  void OpenPage(std::string_view setting);

  std::shared_ptr<UrlOpener> opener_;
};
