/*
 * Checks how MarketVersionChecker reads a version from a store page and compares it with the
 * installed one. The fixture creates a checker in a scene, and Fetch points the store host setting
 * at a local server and steps the game until the fetch routine ends. Handlers must be registered
 * before Fetch, because it starts the server. Bad, oversized, late or failed answers must leave
 * the state at None and the version not ready.
 */
#include "services/market_version_checker.h"

#include <atomic>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "local_server.h"
#include "services_fixture.h"

namespace {

using State = MarketVersionChecker::VersionState;

// The version goes in unescaped, so broken UTF-8 and control bytes reach the checker as they are.
std::string StorePage(const std::string& version) {
  return "<html><div class=\"hAyfc\"><div class=\"BgcNfc\">Current Version</div><span class=\"htlgb\"><div>"
         "<span class=\"htlgb\">" + version + "</span></div></span></div></html>";
}

class MarketVersionCheckerTest : public ServicesTest {
 protected:
  MarketVersionCheckerTest() {
    // One second keeps the slow-store test short; the huge-page test raises it.
    engine::Settings::Set("services.storeCheckTimeoutSeconds", 1.0);
    checker = h().world().CreateScene("Checks").CreateObject("Checker")->AddComponent<MarketVersionChecker>();
    checker->OpenBannerUpdate = [this] { ++banners; };
  }

  // Runs the fetch of `target` against `store` to its end.
  void Fetch(MarketVersionChecker& target, LocalServer& store) {
    // The port is chosen when the server binds, so Host() is right only after Start.
    store.Start();
    engine::Settings::Set("services.androidStoreHost", store.Host());
    target.Initialize();
    auto handle = target.StartRoutine(target.ProcessGettingStoreVersion());
    // A failed ASSERT here leaves this helper, not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }));
  }
  void Fetch() { Fetch(*checker, server); }

  void ServePage(std::string page) {
    // The handler runs on a server thread and keeps its own copy of the page. The asked fields are
    // read by the test after the fetch has ended.
    server.server().Get("/store/apps/details", [this, page](const httplib::Request& request, httplib::Response& response) {
      askedId = request.get_param_value("id");
      askedLanguage = request.get_param_value("hl");
      response.set_content(page, "text/html");
    });
  }

  MarketVersionChecker* checker = nullptr;
  int banners = 0;
  LocalServer server;
  std::string askedId, askedLanguage;
};

TEST_F(MarketVersionCheckerTest, VersionsCompareByTheirFirstThreeNumbers) {
  // Parts compare as numbers: 3 is below 10, so 1.2.3 is older than 1.2.10, though as text it
  // would sort after it. A fourth part is ignored. With fewer than three parts on either side the
  // state is None, even for 1.2 against 1.2.3. A part that is no number reads as 0, which makes
  // 1.2.x equal to 1.2.0.
  const struct {
    const char* installed;
    const char* store;
    State state;
  } cases[] = {
      {"1.2.3", "1.2.10", State::OldVersion},  {"1.3.0", "1.2.9", State::None},
      {"1.2.3", "1.2.3.4", State::EqualMarketVersion}, {"1.2.3", "1.2", State::None},
      {"1.2", "1.2.3", State::None},           {"2.0.0", "10.0.0", State::OldVersion},
      {"1.2.3", "1.2.x", State::None},         {"1.2.0", "1.2.x", State::EqualMarketVersion},
      {"1.2.3", "1.99999999999.0", State::None},  // a part past the integers reads as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.installed) + " vs " + c.store);
    banners = 0;
    MarketVersionChecker::currentVersion = c.installed;
    // Calling the callback directly tests the comparison without a server.
    checker->versionReady(c.store);
    EXPECT_EQ(checker->CurrentVersionState, c.state);
    EXPECT_EQ(banners, c.state == State::OldVersion ? 1 : 0);
  }
}

TEST_F(MarketVersionCheckerTest, StateIsNoneUntilAStoreVersionIsKnown) {
  checker->UpdateVersionState();
  EXPECT_EQ(checker->CurrentVersionState, State::None);
  EXPECT_EQ(checker->GetStoreVersion(), std::nullopt);
}

TEST_F(MarketVersionCheckerTest, StorePageWithANewerVersionShowsTheBanner) {
  ServePage(StorePage("1. 0. 7"));  // spaces between the parts are dropped
  engine::LogCapture log;
  Fetch();
  EXPECT_EQ(askedId, "com.lumo.piano");
  EXPECT_EQ(askedLanguage, "en");
  EXPECT_EQ(checker->GetStoreVersion(), "1.0.7");
  EXPECT_EQ(checker->CurrentVersionState, State::OldVersion);
  EXPECT_EQ(banners, 1);
  EXPECT_TRUE(log.Contains("current version : 1.0.0"));
  EXPECT_TRUE(log.Contains("version of application on store : 1.0.7"));
}

TEST_F(MarketVersionCheckerTest, HostileStorePagesChangeNothing) {
  const struct {
    const char* name;
    std::string page;
  } cases[] = {
      {"no version on the page", "<html>maintenance</html>"},
      {"invalid UTF-8 around the pattern", "\xff\xfe" + StorePage("\xc3\x28\x80") + "\xc0"},
      {"a version too long to be one", StorePage(std::string(5000, '9'))},
      {"control bytes in the version", StorePage("1.0.9\x1b[2J")},
      {"binary garbage", std::string("\0\x01\x02Current Version</div>\0", 25)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new checker and server for each page, so a version or state left by one case cannot hide a
    // failure in the next.
    MarketVersionChecker* fresh =
        h().world().CreateScene(c.name).CreateObject("Checker")->AddComponent<MarketVersionChecker>();
    LocalServer local;
    local.server().Get("/store/apps/details", [&](const httplib::Request&, httplib::Response& response) {
      response.set_content(c.page, "text/html");
    });
    Fetch(*fresh, local);
    EXPECT_FALSE(fresh->storeVersionReady);
    EXPECT_EQ(fresh->CurrentVersionState, State::None);
  }
}

TEST_F(MarketVersionCheckerTest, HugePageIsCutAndChangesNothing) {
  // Written on a server thread and read by the test, hence atomic.
  std::atomic<std::size_t> sent{0};
  server.server().Get("/store/apps/details", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(50u << 20, "text/html",
                                  [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                    const std::string chunk(std::min<std::size_t>(length, 64 << 10), 'x');
                                    // The write fails once the client has closed the connection,
                                    // and returning false ends the stream.
                                    if (!sink.write(chunk.data(), chunk.size())) return false;
                                    sent = offset + chunk.size();
                                    return true;
                                  });
  });
  // With 20 s allowed, the fetch should end because of the page's size, not because time ran out.
  engine::Settings::Set("services.storeCheckTimeoutSeconds", 20.0);
  Fetch();
  EXPECT_FALSE(checker->storeVersionReady);
  // Less than the full 52,428,800 bytes sent shows that the download was broken off, not read
  // whole and then rejected.
  EXPECT_LT(sent.load(), 50u << 20);
}

TEST_F(MarketVersionCheckerTest, SlowStorePastTheTimeOutChangesNothing) {
  server.server().Get("/store/apps/details", [](const httplib::Request&, httplib::Response& response) {
    // The answer comes 2.5 s after the request and the time-out is 1 s, so the 2.4 s bound below
    // fails if the checker waits for the server.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    response.set_content(StorePage("9.9.9"), "text/html");
  });
  const auto started = std::chrono::steady_clock::now();
  Fetch();  // a time-out of 1 s
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2400));
  EXPECT_FALSE(checker->storeVersionReady);
  EXPECT_EQ(banners, 0);
}

TEST_F(MarketVersionCheckerTest, ErrorPageWithAVersionIsNotRead) {
  server.server().Get("/store/apps/details", [](const httplib::Request&, httplib::Response& response) {
    // The body is well formed and holds a newer version, so the status code alone must stop it
    // from being read.
    response.status = 503;
    response.set_content(StorePage("9.9.9"), "text/html");
  });
  Fetch();
  EXPECT_FALSE(checker->storeVersionReady);
}

TEST_F(MarketVersionCheckerTest, AppIdThatCouldChangeTheQueryIsNotSent) {
  ServePage(StorePage("9.9.9"));
  // Pasted into the query, this id would add a second hl parameter. The handler's fields staying
  // empty shows that no request arrived.
  engine::Settings::Set("services.appBundleId", "com.lumo&hl=xx");
  Fetch();
  EXPECT_EQ(askedId, "");
  EXPECT_FALSE(checker->storeVersionReady);
}

}  // namespace
