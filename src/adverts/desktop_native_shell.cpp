#include "adverts/desktop_native_shell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/web/url.h"
#include "adverts/ad_manager.h"
#include "adverts/simulated_advert_card.h"
#include "ui/front_layers.h"

namespace {

constexpr double kLongestAdvertSeconds = 30;

float SecondsSetting(std::string_view setting, double fallback) {
  double seconds = engine::Settings::GetDouble(setting, fallback);
  if (!std::isfinite(seconds)) seconds = fallback;
  return static_cast<float>(std::clamp(seconds, 0.0, kLongestAdvertSeconds));
}

}  // namespace

void DesktopNativeShell::CallActivityMethod(std::string_view method) {
  if (method == "GameVideo") {
    // Watched to the end: the shell answers as the phone's does.
    ShowAdvert({"AD_VIDEO_PLAYING", "POPUP_REWARD_AD_MESSAGE", SecondsSetting("services.advertSeconds", 3)},
               [] { NativeShell::SendMessage(AdManager::kObjectName, "GameVideoCallBack"); });
  } else if (method == "KeFu") {
    OpenPage("services.customerServiceUrl");
  } else if (method == "YinSi") {
    OpenPage("services.privacyPolicyUrl");
  } else if (method == "Zhuxiao") {
    OpenPage("services.accountCancellationUrl");
  } else if (method == "More") {
    OpenPage("services.moreGamesUrl");
  } else if (method == "ChaPing" || method == "OnPanelCha") {
    // Nothing interrupts play on the desktop: the shell has no interstitial to
    // show, as a phone's has none when its network has nothing; the game counts the moment all the same.
    engine::Debug::Log("no interstitial on the desktop (" + std::string(method) + ")");
  } else {
    engine::Debug::LogError("the native shell has no method " + std::string(method));
  }
}

void DesktopNativeShell::ShowAdvert(const SimulatedAdvert& advert, std::function<void()> onWatched) {
  engine::GameObject* layer = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell);
  if (layer->Find(kSimulatedAdvertCardName)) {
    engine::Debug::LogWarning("an advert is already showing");
    return;
  }
  ShowSimulatedAdvertCard(*layer, advert, std::move(onWatched));
}

void DesktopNativeShell::OpenPage(std::string_view setting) {
  const std::string url = engine::Settings::GetString(setting);
  if (url.empty()) {
    engine::Debug::LogWarning("no page set under " + std::string(setting));
    return;
  }
  // Only web pages: a setting must not make the browser run anything else.
  if (!engine::Url::Parse(url)) {
    engine::Debug::LogError("not a web page address under " + std::string(setting));
    return;
  }
  if (opener_) opener_->OpenURL(url);
}
