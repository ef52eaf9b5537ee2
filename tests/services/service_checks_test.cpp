/*
 * Drives the lobby's store version check and consent check end to end, both with no hosts set and
 * with a local server behind them. A test sets the stored preferences and builds ServiceHosts
 * before EnterLobby(), because both must be in place when the lobby first shows. StepUntil() then
 * runs frames until the replies have taken effect, and the test compares objects in the world with
 * what the server recorded. The server's handlers run on other threads, so its counters and form
 * are shared under ServiceHosts::mutex.
 */
#include "services/service_checks.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "engine/core/world.h"
#include "lobby/banner_update_notification.h"
#include "local_server.h"
#include "services/market_version_checker.h"
#include "services/popup_brindle_gdpr.h"
#include "services_fixture.h"

namespace {

using State = MarketVersionChecker::VersionState;

template <class T>
T* Find() {
  return engine::World::Current().FindObjectOfType<T>();
}

using ServiceChecksTest = ServicesTest;

TEST_F(ServiceChecksTest, WithoutHostsBothChecksStayOffAndSaySoOnce) {
  engine::LogCapture log;
  EnterLobby();
  h().StepSeconds(1);
  EXPECT_EQ(log.Count("store version check off: no store host set"), 1);
  EXPECT_EQ(log.Count("consent check off: no consent server set"), 1);
  const MarketVersionChecker* checker = Find<MarketVersionChecker>();
  ASSERT_NE(checker, nullptr);
  EXPECT_FALSE(checker->storeVersionReady);
  EXPECT_EQ(Find<PopupBrindleGDPR>(), nullptr);
  EXPECT_EQ(Find<BannerUpdateNotification>(), nullptr);
  // An unset consent server must not count as agreement, so the stored value stays 0.
  EXPECT_EQ(PrefKeys::PPAgree.Get(), 0);

  // Back in the lobby after a round: no check again.
  auto* scenes = SceneControlManager::Inst();
  scenes->LoadScene(SceneType::Game, SceneChangeEffect::None, engine::Color::Clear());
  h().StepSeconds(1);
  ASSERT_EQ(scenes->CurrentSceneType, SceneType::Game);
  scenes->LoadScene(SceneType::Lobby, SceneChangeEffect::None, engine::Color::Clear());
  h().StepSeconds(1);
  ASSERT_EQ(scenes->CurrentSceneType, SceneType::Lobby);
  // The counts cover the whole capture, so 1 here means the return from the game scene added no
  // second line.
  EXPECT_EQ(log.Count("store version check off"), 1);
  EXPECT_EQ(log.Count("consent check off"), 1);
}

// The store page and the consent servers on one local server, answering as the case says.
class ServiceHosts {
 public:
  explicit ServiceHosts(std::string consentReply) : consentReply_(std::move(consentReply)) {
    server.server().Get("/store/apps/details", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      storeAskedFor = request.get_param_value("id");
      ++storeAsks;
      response.set_content(
          "<div>Current Version</div><span class=\"v\"><div><span class=\"v\">1.0.1</span></div></span>", "text/html");
    });
    server.server().Get("/json/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"countryCode":"DE"})", "application/json");
    });
    server.server().Post("/common/gdpr_info", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      ++consentAsks;
      for (const auto& [name, value] : request.params) form[name] = value;
      response.set_content(consentReply_, "application/json");
    });
    server.Start();
    for (const char* host : {"services.androidStoreHost", "services.geoLocationHost", "services.consentHost"}) {
      engine::Settings::Set(host, server.Host());
    }
    engine::Settings::Set("services.geoLocationKey", "Ab3dE6gH9jK2mN5");
  }

  std::mutex mutex;
  int storeAsks = 0;
  int consentAsks = 0;
  std::string storeAskedFor;
  std::map<std::string, std::string> form;

 private:
  std::string consentReply_;

 public:
  LocalServer server;  // last: it stops before what its handlers use goes
};

TEST_F(ServiceChecksTest, ConfiguredHostsAreAskedAtTheFirstLobbyShow) {
  ServiceHosts hosts(R"({"id":1,"status":1,"text_1":"Wir fragen","text_2":""})");
  EnterLobby();
  const auto shown = [] {
    const PopupBrindleGDPR* module = Find<PopupBrindleGDPR>();
    return module && module->ObjView->activeSelf();
  };
  // The two replies may arrive in either order, so the wait needs both results. The mutex is not
  // held here: a handler blocked on it could not answer, and the wait would run out after 20
  // seconds.
  ASSERT_TRUE(StepUntil([&] { return shown() && Find<BannerUpdateNotification>() != nullptr; }));

  std::lock_guard lock(hosts.mutex);
  EXPECT_EQ(hosts.storeAsks, 1);
  EXPECT_EQ(hosts.storeAskedFor, "com.lumo.piano");
  // The page offers 1.0.1 and the game reports 1.0.0, so the running version is the older one.
  EXPECT_EQ(Find<MarketVersionChecker>()->CurrentVersionState, State::OldVersion);
  // A first run: status 1 shows the view, with what the game says of itself.
  EXPECT_EQ(hosts.consentAsks, 1);
  EXPECT_EQ(hosts.form["deviceID"], PlayerDataManager::Inst()->GetDeviceID());
  EXPECT_EQ(hosts.form["storeMarket"], "GooglePlay");
  EXPECT_EQ(hosts.form["appVersion"], "1.0.0");
  EXPECT_EQ(Find<PopupBrindleGDPR>()->TextDesc1->text, "Wir fragen");
  EXPECT_EQ(PrefKeys::PPAgree.Get(), 0);
}

TEST_F(ServiceChecksTest, ReturningPlayerIsAskedButStatusOneShowsNothing) {
  // Clearing this before the lobby opens makes the player a returning one; with the same status 1
  // a first run shows the view.
  PrefKeys::FirstPlay.Set(0);
  ServiceHosts hosts(R"({"id":1,"status":1,"text_1":"","text_2":""})");
  EnterLobby();
  const PopupBrindleGDPR* module = Find<PopupBrindleGDPR>();
  ASSERT_NE(module, nullptr);
  // A hidden view proves nothing while the request is still running, so the test first waits for
  // the check to end.
  ASSERT_TRUE(StepUntil([&] { return !module->IsChecking(); }));
  EXPECT_FALSE(module->ObjView->activeSelf());
  std::lock_guard lock(hosts.mutex);
  EXPECT_EQ(hosts.consentAsks, 1);
  EXPECT_EQ(PrefKeys::PPAgree.Get(), 0);
}

TEST_F(ServiceChecksTest, StoredConsentAsksNoServerAgain) {
  PrefKeys::PPAgree.Set(1);
  ServiceHosts hosts(R"({"id":1,"status":2,"text_1":"","text_2":""})");
  EnterLobby();
  // The store check serves as the clock here: once its reply is in, the lobby has shown and a
  // consent request would have had its chance to start.
  ASSERT_TRUE(StepUntil([&] { return Find<MarketVersionChecker>()->storeVersionReady; }));
  h().Step();
  EXPECT_EQ(Find<PopupBrindleGDPR>(), nullptr);
  std::lock_guard lock(hosts.mutex);
  EXPECT_EQ(hosts.consentAsks, 0);
}

}  // namespace
