/*
 * Runs the consent check of PopupBrindleGDPR from country lookup to shown view against one local
 * server that plays both remote services. A test sets the replies, starts a check and steps frames
 * until it ends, then looks at the view, the stored PPAgree value and what the server was sent.
 * Consent already stored ends the check before any request; a readable country outside the list
 * stores consent without asking the consent server; other lookup results lead to the consent
 * request, whose reply decides whether the view shows. Replies and counters are shared with the
 * server's threads under a mutex.
 */
#include "services/popup_brindle_gdpr.h"

#include <mutex>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "engine/core/game_object.h"
#include "local_server.h"
#include "services_fixture.h"

namespace {

constexpr const char* kKey = "Ab3dE6gH9jK2mN5";

// The geolocation service and the consent server, answering as the test says.
class ConsentServers {
 public:
  // Both handlers are registered before Start, as the server needs its routes in place when it
  // begins to listen.
  ConsentServers() {
    server.server().Get("/json/", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      ++lookups;
      lookupKey = request.get_param_value("key");
      lookupFields = request.get_param_value("fields");
      response.status = geoStatus;
      response.set_content(geoReply, "application/json");
    });
    server.server().Post("/common/gdpr_info", [this](const httplib::Request& request, httplib::Response& response) {
      // Sleeps before taking the lock, so a slow answer does not block a test that reads or
      // changes the fields meanwhile.
      std::this_thread::sleep_for(consentDelay);
      std::lock_guard lock(mutex);
      ++consentAsks;
      // Emptied first, so the map holds the fields of the latest request and a field left out
      // there cannot be left over from an earlier one.
      form.clear();
      for (const auto& [name, value] : request.params) form[name] = value;
      if (consentPadding == 0) {
        response.set_content(consentReply, "application/json");
        return;
      }
      // The provider runs after this handler has returned and released the lock, so it gets its
      // own copy of the reply.
      const std::string reply = consentReply;
      response.set_content_provider(reply.size() + consentPadding, "application/json",
                                    [reply](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      std::string chunk = offset == 0 ? reply : std::string();
                                      // The first chunk is the reply filled up with spaces, the
                                      // later ones are spaces alone. Spaces after a JSON value are
                                      // still valid JSON, so the size is the one thing wrong with
                                      // the reply.
                                      chunk.resize(std::min<std::size_t>(length, 64 << 10), ' ');
                                      return sink.write(chunk.data(), chunk.size());
                                    });
    });
    server.Start();
  }
  // Stopping waits for a slow answer still running, before what it writes to is gone.
  ~ConsentServers() { server.Stop(); }

  LocalServer server;
  std::mutex mutex;
  int geoStatus = 200;
  std::string geoReply;
  std::string consentReply;
  std::size_t consentPadding = 0;  // this many spaces follow the reply, streamed
  std::chrono::milliseconds consentDelay{0};
  int lookups = 0;
  int consentAsks = 0;
  std::string lookupKey, lookupFields;
  std::map<std::string, std::string> form;
};

class PopupBrindleGDPRTest : public ServicesTest {
 protected:
  PopupBrindleGDPRTest() {
    // The servers member is built and listening before this body runs, so its port is known. Both
    // hosts are the same server; the paths tell the two services apart.
    engine::Settings::Set("services.geoLocationHost", servers.server.Host());
    engine::Settings::Set("services.geoLocationKey", kKey);
    engine::Settings::Set("services.consentHost", servers.server.Host());
    engine::Settings::Set("services.privacyPolicyUrl", "https://example.org/privacy");
    engine::Settings::Set("services.consentTimeoutSeconds", 1.0);
  }

  // Starts a check and runs it to its end; the module, which may be gone.
  engine::Ref<PopupBrindleGDPR> Check(bool firstUser, const std::string& storeMarket = "GooglePlay",
                                      const std::string& appVersion = "1.0.0") {
    engine::Ref<PopupBrindleGDPR> module(PopupBrindleGDPR::Instance());
    h().Step();  // it starts, hiding its view
    module->CheckGDPR(firstUser, storeMarket, appVersion);
    // A check may end by destroying the module, which empties the Ref, so that is tested before
    // IsChecking is called.
    EXPECT_TRUE(StepUntil([&] { return !module || !module->IsChecking(); }));
    h().Step();
    return module;
  }

  // A module that is gone counts as not shown.
  static bool Shown(const engine::Ref<PopupBrindleGDPR>& module) { return module && module->ObjView->activeSelf(); }

  ConsentServers servers;
};

TEST_F(PopupBrindleGDPRTest, CountryDecidesWhetherTheConsentServerIsAsked) {
  // Doubt leads to asking: a failed lookup, broken JSON, a country of the wrong type and invalid
  // UTF-8 all go on to the consent server. The United States is the one case here that skips it.
  const struct {
    const char* name;
    int geoStatus;
    const char* geoReply;
    bool asked;
  } cases[] = {
      {"Germany", 200, R"({"countryCode":"DE"})", true},
      {"Norway, outside the union but listed", 200, R"({"countryCode":"NO"})", true},
      {"United States", 200, R"({"countryCode":"US"})", false},
      {"failed lookup", 500, "", true},
      {"reply that is not a location", 200, R"({"countryCode":42})", true},
      {"broken reply", 200, R"({"countryCode":"D)", true},
      {"invalid UTF-8", 200, "{\"countryCode\":\"\xff\xfe\"}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case for the United States stores 1, and a stored 1 would end the next case's check
    // before its lookup.
    PrefKeys::PPAgree.Set(0);
    {
      // Held for this block alone. If it were still held during Check, the handlers would wait for
      // it and the requests could not be answered.
      std::lock_guard lock(servers.mutex);
      servers.geoStatus = c.geoStatus;
      servers.geoReply = c.geoReply;
      servers.consentReply = "";
      servers.consentAsks = 0;
      servers.lookups = 0;
    }
    engine::Ref<PopupBrindleGDPR> module = Check(true);
    std::lock_guard lock(servers.mutex);
    EXPECT_EQ(servers.consentAsks, c.asked ? 1 : 0);
    EXPECT_EQ(PrefKeys::PPAgree.Get(), c.asked ? 0 : 1);
    EXPECT_FALSE(Shown(module));  // an empty consent reply shows nothing
    // Removes the module left by this case, so the next one starts with a new one and not with old
    // state.
    if (module) engine::World::Current().DestroyImmediate(module->gameObject());
  }
}

TEST_F(PopupBrindleGDPRTest, LookupSendsItsFieldsAndTheKeyNeverReachesTheLog) {
  servers.geoReply = R"({"countryCode":"FR"})";
  servers.consentReply = R"({"id":1,"status":0,"text_1":"","text_2":""})";
  engine::LogCapture log;
  Check(true, "GooglePlay", "1.0.0");
  std::lock_guard lock(servers.mutex);
  EXPECT_EQ(servers.lookupKey, kKey);
  EXPECT_EQ(servers.lookupFields, "49155");
  EXPECT_EQ(servers.form["deviceID"], PlayerDataManager::Inst()->GetDeviceID());
  EXPECT_EQ(servers.form["storeMarket"], "GooglePlay");
  EXPECT_EQ(servers.form["appVersion"], "1.0.0");
  EXPECT_TRUE(log.Contains("CountryCode = FR"));
  // The capture began before the check, so all the lines logged during it are searched for the
  // key.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(PopupBrindleGDPRTest, EmptyStoreMarketAndVersionAreLeftOut) {
  servers.geoReply = R"({"countryCode":"IT"})";
  servers.consentReply = "";
  Check(false, "", "");
  std::lock_guard lock(servers.mutex);
  // Uses count because operator[] would insert a missing field and hide the difference between a
  // field left out and one sent empty.
  EXPECT_EQ(servers.form.count("storeMarket"), 0u);
  EXPECT_EQ(servers.form.count("appVersion"), 0u);
  EXPECT_EQ(servers.form.count("deviceID"), 1u);
}

TEST_F(PopupBrindleGDPRTest, ConsentReplyDecidesWhetherTheViewShows) {
  // Status 2 shows the view even to a returning player, status 1 shows it to a first user alone,
  // and status 0 does not show it. A reply that is empty, malformed or of the wrong type counts as
  // nothing to show, even when a 2 can be seen in it, as in the string "2".
  const struct {
    const char* name;
    std::string reply;
    bool firstUser;
    bool shown;
  } cases[] = {
      {"status 2, returning player", R"({"id":7,"status":2,"text_1":"Wir","text_2":"Daten"})", false, true},
      {"status 1, first user", R"({"id":7,"status":1,"text_1":"","text_2":""})", true, true},
      {"status 1, returning player", R"({"id":7,"status":1,"text_1":"","text_2":""})", false, false},
      {"status 0", R"({"id":7,"status":0})", true, false},
      {"empty reply", "", true, false},
      {"broken reply", R"({"status":2,)", true, false},
      {"status of the wrong type", R"({"status":"2"})", true, false},
      {"not an object", "[2]", true, false},
      {"invalid UTF-8", "{\"status\":2,\"text_1\":\"\xc3\x28\"}", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(servers.mutex);
      servers.geoReply = R"({"countryCode":"DE"})";
      servers.consentReply = c.reply;
      servers.consentAsks = 0;
    }
    engine::Ref<PopupBrindleGDPR> module = Check(c.firstUser);
    // Gives a view that opens a few frames late the time to appear, so the cases expecting none
    // are not passed too early.
    h().Step(3);
    EXPECT_EQ(Shown(module), c.shown);
    EXPECT_EQ(PrefKeys::PPAgree.Get(), 0);  // only OK stores consent
    if (module) engine::World::Current().DestroyImmediate(module->gameObject());
  }
}

TEST_F(PopupBrindleGDPRTest, ShownViewTakesTheServersTextsAndThePolicyLink) {
  servers.geoReply = R"({"countryCode":"DE"})";
  servers.consentReply = R"({"id":7,"status":2,"text_1":"Wir schützen Ihre Daten.","text_2":["wrong"]})";
  engine::Ref<PopupBrindleGDPR> module = Check(false);
  ASSERT_TRUE(Shown(module));
  EXPECT_EQ(module->TextDesc1->text, "Wir schützen Ihre Daten.");
  // text_2 is an array here, so it is passed over by itself: text_1 and the status of the same
  // reply are still used.
  EXPECT_FALSE(module->TextDesc2->text.empty());  // the template's text stays
  EXPECT_EQ(module->TextOutLinkPP->text, "https://example.org/privacy");
  module->OnPressOutLinkPP();
  ASSERT_EQ(opener().opened.size(), 1u);
  EXPECT_EQ(opener().opened[0].url, "https://example.org/privacy");
}

TEST_F(PopupBrindleGDPRTest, OkWorksOnlyAfterTheBoxIsTicked) {
  servers.geoReply = R"({"countryCode":"DE"})";
  servers.consentReply = R"({"status":2})";
  engine::Ref<PopupBrindleGDPR> module = Check(false);
  ASSERT_TRUE(Shown(module));
  // OK is drawn by two objects, one for each state, and the tick decides which is active.
  EXPECT_TRUE(module->ObjButtonOKDisabled->activeSelf());
  EXPECT_FALSE(module->ObjButtonOKEnabled->activeSelf());

  // Pressing OK with the box empty must neither close the module nor store consent.
  module->OnPressOK();
  h().Step();
  ASSERT_TRUE(module);
  EXPECT_EQ(PrefKeys::PPAgree.Get(), 0);

  module->OnPressAccept();
  EXPECT_TRUE(module->ToggleAccept->isOn());
  EXPECT_TRUE(module->ObjButtonOKEnabled->activeSelf());
  // A second press unticks the box and takes the enabled button away again.
  module->OnPressAccept();
  EXPECT_FALSE(module->ObjButtonOKEnabled->activeSelf());
  // Changes the toggle itself without OnPressAccept, so the button has to follow the toggle's
  // value and not just that method.
  module->ToggleAccept->SetIsOn(true);  // the box's own click
  EXPECT_TRUE(module->ObjButtonOKEnabled->activeSelf());

  module->OnPressOK();
  h().Step();
  EXPECT_FALSE(module);
  Reopen();
  EXPECT_EQ(PrefKeys::PPAgree.Get(), 1);
}

TEST_F(PopupBrindleGDPRTest, StoredConsentEndsTheCheckAtOnce) {
  PrefKeys::PPAgree.Set(1);
  engine::Ref<PopupBrindleGDPR> module(PopupBrindleGDPR::Instance());
  // Called before a frame has run, unlike in Check. One step is then enough for the module to go,
  // and the lookup count stays 0.
  module->CheckGDPR(true, "", "");
  h().Step();
  EXPECT_FALSE(module);
  std::lock_guard lock(servers.mutex);
  EXPECT_EQ(servers.lookups, 0);
}

TEST_F(PopupBrindleGDPRTest, HugeConsentReplyIsCutAndShowsNothing) {
  servers.geoReply = R"({"countryCode":"DE"})";
  servers.consentReply = R"({"status":2})";
  servers.consentPadding = 50u << 20;
  // A long time-out, so that the size of the reply ends the check and not the clock. The 12-byte
  // reply by itself would show the view.
  engine::Settings::Set("services.consentTimeoutSeconds", 20.0);
  engine::Ref<PopupBrindleGDPR> module = Check(true);
  EXPECT_FALSE(Shown(module));
  EXPECT_EQ(PrefKeys::PPAgree.Get(), 0);
}

TEST_F(PopupBrindleGDPRTest, SlowConsentServerPastTheTimeOutShowsNothing) {
  servers.geoReply = R"({"countryCode":"DE"})";
  servers.consentReply = R"({"status":2})";
  servers.consentDelay = std::chrono::milliseconds(2500);
  engine::Ref<PopupBrindleGDPR> module(PopupBrindleGDPR::Instance());
  h().Step();
  module->CheckGDPR(true, "", "");
  const auto started = std::chrono::steady_clock::now();
  // The predicate uses the module without testing it, which needs a module that outlives its
  // time-out; the last check of this test confirms that.
  ASSERT_TRUE(StepUntil([&] { return !module->IsChecking(); }));
  // The time-out is 1 s: the check ends well before the server answers.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2300));
  EXPECT_FALSE(Shown(module));
  EXPECT_EQ(PrefKeys::PPAgree.Get(), 0);
  EXPECT_TRUE(module);
}

}  // namespace
