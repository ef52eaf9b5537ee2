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
//
// The privacy policy is the game's own page, and account cancellation runs
// startAfresh once the player confirms it (the progress on this computer is
// erased and the app starts again at the title). Customer service and more
// games are offered only when their page is set.
class DesktopNativeShell final : public NativeShell {
 public:
  explicit DesktopNativeShell(std::shared_ptr<UrlOpener> opener, std::function<void()> startAfresh = nullptr)
      : opener_(std::move(opener)), startAfresh_(std::move(startAfresh)) {}
  void CallActivityMethod(std::string_view method) override;
  bool Offers(std::string_view method) const override;

  // A web page address is set under the setting.
  static bool HasPage(std::string_view setting);

 private:
  void ShowAdvert(const SimulatedAdvert& advert, std::function<void()> onWatched);
  void OpenPage(std::string_view setting);
  void AskToDeleteProgress();

  std::shared_ptr<UrlOpener> opener_;
  std::function<void()> startAfresh_;
};
