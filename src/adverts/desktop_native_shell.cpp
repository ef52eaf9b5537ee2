/*
 * Answers the shell methods the game calls by name on a desktop. CallActivityMethod compares the
 * name with a fixed list and either builds something on the Shell front layer, hands a web address
 * to the opener or writes a log line. The reward path goes through ShowAdvert: the callback it
 * hands on runs when the card is closed and sends GameVideoCallBack to the advert manager's
 * object. Page addresses are read from the settings at each use and not kept, so Offers and
 * OpenPage judge them by the same test, HasPage.
 */
#include "adverts/desktop_native_shell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "adverts/ad_manager.h"
#include "adverts/privacy_page.h"
#include "adverts/simulated_advert_card.h"
#include "data/localizing_string_manager.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/web/url.h"
#include "ui/front_layers.h"
#include "ui/game_question.h"

namespace {

// Upper limit for the advert time taken from the settings, so that a mistyped value cannot hold
// the close button back for minutes.
constexpr double kLongestAdvertSeconds = 30;

// Reads a time in seconds and holds it to 0..30: a setting of 45 becomes 30 and -2 becomes 0.
float SecondsSetting(std::string_view setting, double fallback) {
  double seconds = engine::Settings::GetDouble(setting, fallback);
  // The finite test has to come before the clamp: NaN compares false with both bounds and would
  // pass through it unchanged.
  if (!std::isfinite(seconds)) seconds = fallback;
  return static_cast<float>(std::clamp(seconds, 0.0, kLongestAdvertSeconds));
}

}  // namespace

// Names match exactly, including case; an unknown one is logged as an error and has no other
// effect.
void DesktopNativeShell::CallActivityMethod(std::string_view method) {
  if (method == "GameVideo") {
    // Watched to the end: the shell answers as the phone's does.
    ShowAdvert({"AD_VIDEO_PLAYING", "POPUP_REWARD_AD_MESSAGE", SecondsSetting("services.advertSeconds", 3)},
               [] { NativeShell::SendMessage(AdManager::kObjectName, "GameVideoCallBack"); });
  } else if (method == "KeFu") {
    OpenPage("services.customerServiceUrl");
  } else if (method == "YinSi") {
    ShowPrivacyPage(*FrontLayers::Inst()->Get(FrontLayers::Layer::Shell));
  } else if (method == "Zhuxiao") {
    AskToDeleteProgress();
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

// At most one card stands on the Shell layer, recognised by the name of its root object. A request
// made while one is showing is dropped together with its onWatched, so one viewing sends one
// reward message.
void DesktopNativeShell::ShowAdvert(const SimulatedAdvert& advert, std::function<void()> onWatched) {
  engine::GameObject* layer = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell);
  if (layer->Find(kSimulatedAdvertCardName)) {
    engine::Debug::LogWarning("an advert is already showing");
    return;
  }
  ShowSimulatedAdvertCard(*layer, advert, std::move(onWatched));
}

// A name without a line here counts as offered, so a new method that depends on a setting needs
// its own test.
bool DesktopNativeShell::Offers(std::string_view method) const {
  if (method == "KeFu") return HasPage("services.customerServiceUrl");
  if (method == "More") return HasPage("services.moreGamesUrl");
  return true;
}

bool DesktopNativeShell::HasPage(std::string_view setting) {
  // Only web pages: a setting must not make the browser run anything else.
  const std::string url = engine::Settings::GetString(setting);
  // An empty setting is ruled out before parsing. Parse serves only as a yes or no; the address
  // goes to the browser as it was written.
  return !url.empty() && engine::Url::Parse(url);
}

void DesktopNativeShell::OpenPage(std::string_view setting) {
  // The check is repeated here because a caller need not have asked Offers first; the warning
  // tells an empty setting from one that is not a web address.
  if (!HasPage(setting)) {
    engine::Debug::LogWarning(engine::Settings::GetString(setting).empty()
                                  ? "no page set under " + std::string(setting)
                                  : "not a web page address under " + std::string(setting));
    return;
  }
  if (opener_) opener_->OpenURL(engine::Settings::GetString(setting));
}

// Nothing is erased by this call itself: startAfresh runs only from the confirm answer, and cancel
// carries no action.
void DesktopNativeShell::AskToDeleteProgress() {
  const LocalizingStringManager* strings = LocalizingStringManager::Inst();
  // The confirm handler holds its own copy of startAfresh_ rather than this, so it stays valid if
  // the shell is replaced while the question is open.
  AskQuestion(strings->GetLangValue("ACCOUNT_DELETE_QUESTION"),
              {{strings->GetLangValue("ACCOUNT_DELETE_CONFIRM"),
                [startAfresh = startAfresh_] {
                  if (startAfresh) startAfresh();
                }},
               {strings->GetLangValue("COMMON_CANCEL"), nullptr}});
}
