/*
 * Passes the game's requests to the native shell by method name and turns the shell's named
 * messages back into member calls. Separately, two coroutines fetch a web reply, keep its text in
 * GetjsonText and hand it to an Apply method that may change ShieldAddress. Both write the same
 * two members, so a later reply overwrites the text of an earlier one. Replies are parsed under
 * tight limits, and a missing or mistyped member reads as empty text.
 */
#include "adverts/ad_manager.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "data/player_data_manager.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/runtime/services.h"
#include "engine/web/web_client.h"

namespace {

constexpr const char* kPersistentScene = "DontDestroyOnLoad";
constexpr double kRegionTimeoutSeconds = 2;
constexpr std::size_t kMaxReplyBytes = 64 * 1024;

engine::Ref<AdManager>& Instance() {
  static engine::Ref<AdManager> instance;
  return instance;
}

// A service address from the settings; without a scheme it is reached over HTTPS.
std::string ServiceUrl(std::string_view setting) {
  std::string value = engine::Settings::GetString(setting);
  if (!value.empty() && value.find("://") == std::string::npos) value = "https://" + value;
  return value;
}

// A text member of a reply object; anything else reads as absent.
std::string TextOf(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return {};
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Parses under the same 64 KiB cap that the requests use. A refused body is logged and comes back
// as nullopt, which both callers turn into a null JSON value.
std::optional<nlohmann::json> ReadReply(const std::string& body, std::string_view source) {
  engine::JsonReader reader({.maxBytes = kMaxReplyBytes, .maxDepth = 8, .maxElements = 512});
  auto json = reader.Parse(body, source);
  if (!json) engine::Debug::LogWarning(reader.Error());
  return json;
}

bool IsEightDigits(std::string_view text) {
  return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// False when the request ended without anything to judge (the client shut down).
bool Answered(const engine::WebRequest& request) {
  return request.IsDone() && request.Failure() != engine::WebFailure::Cancelled;
}

}  // namespace

AdManager* AdManager::instance() {
  auto& instance = Instance();
  if (!instance) {
    auto& world = engine::World::Current();
    engine::Scene* home = world.FindScene(kPersistentScene);
    if (!home) home = &world.CreateScene(kPersistentScene);
    instance = home->CreateObject(std::string(kObjectName))->AddComponent<AdManager>();
  }
  return instance.Get();
}

void AdManager::Awake() {
  postUrl = ServiceUrl("services.remoteSwitchUrl");
  // The hook looks the instance up when it runs instead of capturing this one.
  PlayerDataManager::showShieldedInterstitial = [] { AdManager::instance()->ShowYuanSheng(true); };
}

void AdManager::ShowVideo(std::function<void()> callback) {
  // Stored before the shell is called, so that it is in place when GameVideoCallBack arrives. A
  // later ShowVideo replaces it.
  actionCallBack = std::move(callback);
  CallShell("GameVideo");
}

void AdManager::KeFu() {
  engine::Debug::Log("联系客服");
  CallShell("KeFu");
}

void AdManager::More() {
  engine::Debug::Log("更多精彩");
  CallShell("More");
}

void AdManager::YinSi() {
  engine::Debug::Log("隐私政策");
  CallShell("YinSi");
}

void AdManager::ZhuXiao() {
  engine::Debug::Log("注销");
  CallShell("Zhuxiao");
}

void AdManager::ShowYuanSheng(bool isSheild) { CallShell(isSheild ? "ChaPing" : "OnPanelCha"); }

void AdManager::GameVideoCallBack() {
  if (actionCallBack) actionCallBack();
}

void AdManager::ShowYuanShengSelf() { engine::Debug::Log("原生模版调用"); }

bool AdManager::ReceiveShellMessage(std::string_view method) {
  using Handler = void (AdManager::*)();
  // Names are matched exactly, including case. A new shell message needs a row here, or
  // ReceiveShellMessage returns false for it.
  static constexpr std::pair<std::string_view, Handler> kMessages[] = {
      {"GameVideoCallBack", &AdManager::GameVideoCallBack}, {"ShowYuanShengSelf", &AdManager::ShowYuanShengSelf},
      {"SelfShow", &AdManager::SelfShow},                   {"QuitGame", &AdManager::QuitGame},
      {"HideYuanSheng", &AdManager::HideYuanSheng},         {"AddTable", &AdManager::AddTable},
  };
  for (const auto& [name, handler] : kMessages) {
    if (name == method) {
      (this->*handler)();
      return true;
    }
  }
  return false;
}

void AdManager::CallShell(std::string_view method) {
  // The shared pointer keeps the shell alive until the call returns.
  std::shared_ptr<NativeShell> activity = NativeShell::CurrentActivity();
  if (!activity) {
    engine::Debug::LogError("no native shell to run " + std::string(method));
    return;
  }
  activity->CallActivityMethod(method);
}

engine::Routine AdManager::GetUrlText() {
  engine::WebClient* web = engine::Services::web;
  const std::string host = ServiceUrl("services.regionLookupHost");
  if (!web || host.empty()) {
    engine::Debug::LogWarning("region lookup: no web client or no host set");
    co_return;
  }
  std::shared_ptr<engine::WebRequest> request = web->Get(host + "/getIp", kRegionTimeoutSeconds, kMaxReplyBytes);
  // The lambda holds its own share of the request, so the request outlives the suspension.
  engine::Until answered{[request] { return request->IsDone(); }};
  co_await answered;
  // A cancelled request says nothing about the region and leaves the flag alone; any other failure
  // turns the shield on below.
  if (!Answered(*request)) co_return;
  if (!request->Ok()) {
    ShieldAddress = true;
    co_return;
  }
  GetjsonText = request->Body();
  ApplyRegionReply(GetjsonText);
}

void AdManager::ApplyRegionReply(const std::string& body) {
  const nlohmann::json reply = ReadReply(body, "region lookup reply").value_or(nlohmann::json());
  // The contains check has to come first, because reading a missing key from a const JSON object
  // is not allowed.
  const nlohmann::json data = reply.is_object() && reply.contains("data") ? reply["data"] : nlohmann::json();
  const std::string province = TextOf(data, "province");
  const std::string city = TextOf(data, "city");
  for (std::string_view place : PinBiAddress) {
    // Tested before any assignment, so this province leaves the flag as it was on entry. Otherwise
    // a city on the list sets it, and a city that matches no entry, an empty one included, ends
    // with it cleared.
    if (province == "广东省") return;
    if (city == place) {
      engine::Debug::Log("当前处于屏蔽区域内");
      ShieldAddress = true;
      return;
    }
    ShieldAddress = false;
  }
}

engine::Routine AdManager::GetSwitchText() {
  engine::WebClient* web = engine::Services::web;
  const std::string product = engine::Settings::GetString("services.switchProductId");
  // The product id is checked before sending: 12345678 passes, while 1234567 or an empty setting
  // ends the lookup without a request.
  if (!web || postUrl.empty() || !IsEightDigits(product)) {
    engine::Debug::LogWarning("remote switch: no web client, no endpoint, or a product id that is not 8 digits");
    co_return;
  }
  const engine::FormFields form = {{std::string(productId), product},
                                   {std::string(channelId), "2"},
                                   {std::string(belonging_province), ""}};
  std::shared_ptr<engine::WebRequest> request =
      web->PostForm(postUrl, form, engine::WebClient::kDefaultTimeoutSeconds, kMaxReplyBytes);
  engine::Until answered{[request] { return request->IsDone(); }};
  co_await answered;
  // Unlike the region lookup, a failed request here keeps the flag's present value.
  if (!Answered(*request) || !request->Ok()) co_return;
  GetjsonText = request->Body();
  ApplySwitchReply(GetjsonText);
}

void AdManager::ApplySwitchReply(const std::string& body) {
  // Only text counts: the string "1" clears the flag and "2" sets it, while the number 1 reads as
  // empty and changes nothing.
  const std::string ifopen = TextOf(ReadReply(body, "remote switch reply").value_or(nlohmann::json()), "ifopen");
  if (ifopen == "1") {
    ShieldAddress = false;
  } else if (ifopen == "2") {
    ShieldAddress = true;
  }
}
