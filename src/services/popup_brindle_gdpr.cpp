/*
 * Decides whether the player must be asked for consent, and runs the view that asks. CheckGDPR
 * ends at once when consent is stored; otherwise a routine looks up the country, then asks the
 * consent server, and shows the view if the reply calls for it. PrefKeys::PPAgree carries the
 * outcome between runs: it becomes 1 through OK or through a country outside the list. When a step
 * gives no decision it stays unset, so a later check starts again.
 */
#include "services/popup_brindle_gdpr.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/runtime/services.h"
#include "engine/web/web_client.h"
#include "services/consent_replies.h"
#include "services/service_address.h"
#include "services/web_page_opener.h"
#include "ui/front_layers.h"

namespace {

constexpr double kDefaultTimeoutSeconds = 10;

// A failed lookup still counts as answered and continues with the European default; a cancelled
// one ends the check.
bool Answered(const engine::WebRequest& request) { return request.Failure() != engine::WebFailure::Cancelled; }

}  // namespace

PopupBrindleGDPR* PopupBrindleGDPR::Instance() {
  // An existing object is reused, so repeated calls don't stack up several consent views.
  if (auto* found = engine::World::Current().FindObjectOfType<PopupBrindleGDPR>()) return found;
  engine::GameObject* made =
      engine::Templates::Instantiate(kTemplateName, FrontLayers::Inst()->Get(FrontLayers::Layer::Shell));
  return made ? made->GetComponent<PopupBrindleGDPR>() : nullptr;
}

void PopupBrindleGDPR::Awake() { URLOutLinkForPP = engine::Settings::GetString("services.privacyPolicyUrl"); }

void PopupBrindleGDPR::Start() {
  if (ObjView) ObjView->SetActive(false);
}

void PopupBrindleGDPR::CheckGDPR(bool firstUser, const std::string& storeMarket, const std::string& appVersion) {
  if (PrefKeys::PPAgree.Get() != 0) {
    Finish();
    return;
  }
  checking_ = StartRoutine(ProcessCheckGDPR(firstUser, storeMarket, appVersion));
}

// The strings are taken by value because the routine goes on after CheckGDPR has returned, when
// references to its arguments could dangle.
engine::Routine PopupBrindleGDPR::ProcessCheckGDPR(bool firstUser, std::string storeMarket, std::string appVersion) {
  engine::WebClient* web = engine::Services::web;
  if (!web) {
    engine::Debug::LogWarning("consent check: no web client");
    co_return;
  }
  const double timeout = ServiceTimeout("services.consentTimeoutSeconds", kDefaultTimeoutSeconds);

  // Starts as true so that doubt leads to asking: without a host, a usable key or a readable
  // reply, the check still goes on to the consent server. Only a country that was read and is not
  // listed clears it.
  bool european = true;
  const std::string key = engine::Settings::GetString("services.geoLocationKey");
  const std::string geoUrl = ServiceAddress("services.geoLocationHost", "/json/?fields=49155&key=");
  // The key is appended to the address unescaped, so it must not contain characters with a meaning
  // in a query.
  if (geoUrl.empty() || !IsQueryWord(key)) {
    engine::Debug::LogWarning("consent check: no geolocation host, or its key is not letters and digits");
  } else {
    std::shared_ptr<engine::WebRequest> lookup = web->Get(geoUrl + key, timeout, kMaxConsentReplyBytes);
    // A named awaiter, not a temporary: GCC 12 can destroy a temporary awaited here twice.
    engine::Until located{[lookup] { return lookup->IsDone(); }};
    co_await located;
    if (!Answered(*lookup)) co_return;
    const std::optional<std::string> code = lookup->Ok() ? ReadCountryCode(lookup->Body()) : std::nullopt;
    if (code) {
      engine::Debug::Log("CountryCode = " + *code);
      // "FR" is listed and leads on to the consent server; "US" is not, so consent is stored below
      // without that request.
      european = std::find(listEUCountryCode.begin(), listEUCountryCode.end(), *code) != listEUCountryCode.end();
    } else {
      engine::Debug::Log(lookup->Ok() ? "geolocation reply is not a location" : lookup->Error());
    }
  }
  if (!european) {
    PrefKeys::PPAgree.Set(1);
    co_return;
  }

  const std::string consentUrl = ServiceAddress("services.consentHost", "/common/gdpr_info");
  if (consentUrl.empty()) {
    engine::Debug::LogWarning("consent check: no consent server set");
    co_return;
  }
  engine::FormFields form = {{"deviceID", PlayerDataManager::Inst()->GetDeviceID()}};
  // Unknown values are left out of the form instead of being sent empty.
  if (!storeMarket.empty()) form.emplace_back("storeMarket", storeMarket);
  if (!appVersion.empty()) form.emplace_back("appVersion", appVersion);
  std::shared_ptr<engine::WebRequest> consent = web->PostForm(consentUrl, form, timeout, kMaxConsentReplyBytes);
  // The lambda holds its own shared pointer, which keeps the request alive for as long as it is
  // polled.
  engine::Until answered{[consent] { return consent->IsDone(); }};
  co_await answered;
  if (!consent->Ok() || consent->Body().empty()) co_return;
  const std::optional<ConsentReply> reply = ReadConsentReply(consent->Body());
  if (!reply) co_return;
  // Status 2 shows the view to everyone, status 1 to first-time users only: 1 with firstUser false
  // shows nothing, like any other status.
  if (reply->status == 2 || (reply->status == 1 && firstUser)) ShowView(reply->text1, reply->text2);
}

void PopupBrindleGDPR::ShowView(const std::string& text1, const std::string& text2) {
  if (!ObjView) return;
  ObjView->SetActive(true);
  // An empty text from the server leaves the label's existing words in place.
  if (TextDesc1 && !text1.empty()) TextDesc1->text = text1;
  if (TextDesc2 && !text2.empty()) TextDesc2->text = text2;
  if (TextOutLinkPP) TextOutLinkPP->text = URLOutLinkForPP;
  // The box is cleared without its change event, so the OK button has to be set separately on the
  // next line. Each showing thus starts unticked.
  if (ToggleAccept) ToggleAccept->SetIsOnWithoutNotify(false);
  SetButtonOKInteracable(false);
}

void PopupBrindleGDPR::OnPressOutLinkPP() { WebPageOpener::Open(URLOutLinkForPP); }

void PopupBrindleGDPR::OnPressAccept() {
  if (!ToggleAccept) return;
  // Flips the box by hand, again without the event, and passes the new state to the OK button
  // itself.
  const bool isOn = !ToggleAccept->isOn();
  ToggleAccept->SetIsOnWithoutNotify(isOn);
  SetButtonOKInteracable(isOn);
}

void PopupBrindleGDPR::OnToggleValueChagned(bool isOn) { SetButtonOKInteracable(isOn); }

void PopupBrindleGDPR::OnPressOK() {
  // Tests the box itself rather than relying on which OK button is visible, so consent is not
  // stored while it is unticked.
  if (!ToggleAccept || !ToggleAccept->isOn()) return;
  PrefKeys::PPAgree.Set(1);
  Finish();
}

void PopupBrindleGDPR::SetButtonOKInteracable(bool isOn) {
  // The two looks are separate objects and get opposite states, so one shows at a time.
  if (ObjButtonOKEnabled) ObjButtonOKEnabled->SetActive(isOn);
  if (ObjButtonOKDisabled) ObjButtonOKDisabled->SetActive(!isOn);
}

void PopupBrindleGDPR::Finish() { engine::World::Current().Destroy(gameObject()); }
