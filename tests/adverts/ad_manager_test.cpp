/*
 * Tests AdManager from both sides. RecordingShell stands for the phone's shell and notes the
 * methods the game calls, while Answer sends messages the other way. LookupTest adds a local HTTP
 * server on its own thread; a test sets the answer with Reply, drives the lookup routine with Run
 * and then checks ShieldAddress.
 */
#include "adverts/ad_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

#include "adverts/native_shell.h"
#include "data/player_data_manager.h"
#include "engine/base/settings.h"
#include "shop/shop_fixture.h"

namespace {

// Records the methods the game asks the shell for.
class RecordingShell final : public NativeShell {
 public:
  std::vector<std::string> calls;
  // The view is copied into a string, so the record does not depend on the caller's text.
  void CallActivityMethod(std::string_view method) override { calls.emplace_back(method); }
};

class AdManagerTest : public ShopTest {
 protected:
  AdManagerTest() : shell_(std::make_shared<RecordingShell>()) { NativeShell::SetCurrentActivity(shell_); }
  // The current shell is global state, so it is taken out again before the next test.
  ~AdManagerTest() override { NativeShell::SetCurrentActivity(nullptr); }

  AdManager& ads() { return *AdManager::instance(); }
  // Also checks that the message found a receiver, so a test that only calls Answer still proves
  // something.
  void Answer(std::string_view method) { ASSERT_TRUE(NativeShell::SendMessage(AdManager::kObjectName, method)); }

  std::shared_ptr<RecordingShell> shell_;
};

TEST_F(AdManagerTest, TheBridgeLivesOnAndroidObjAcrossSceneChanges) {
  AdManager* made = &ads();
  EXPECT_EQ(made->gameObject()->name(), "AndroidObj");
  engine::Scene& lobby = h().world().CreateScene("Lobby");
  h().world().UnloadScene(&lobby);
  h().Step();
  EXPECT_EQ(AdManager::instance(), made);
}

TEST_F(AdManagerTest, TheCallbackMessageRunsTheLastVideosRewardEveryTime) {
  int a = 0, b = 0;
  ads().ShowVideo([&] { ++a; });
  // Replaces the first reward, although both requests reach the shell. That is why the answer
  // below raises b and leaves a at 0.
  ads().ShowVideo([&] { ++b; });
  Answer("GameVideoCallBack");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  Answer("GameVideoCallBack");
  EXPECT_EQ(b, 2) << "the callback is kept after it runs";
  EXPECT_EQ(shell_->calls, (std::vector<std::string>{"GameVideo", "GameVideo"}));
}

TEST_F(AdManagerTest, EachOperationCallsItsShellMethodAfterItsLogLine) {
  engine::LogCapture log;
  ads().KeFu();
  ads().More();
  ads().YinSi();
  ads().ZhuXiao();
  // True is expected to ask the shell for ChaPing and false for OnPanelCha. Neither writes a log
  // line, so six calls stand against four lines.
  ads().ShowYuanSheng(true);
  ads().ShowYuanSheng(false);
  EXPECT_EQ(shell_->calls, (std::vector<std::string>{"KeFu", "More", "YinSi", "Zhuxiao", "ChaPing", "OnPanelCha"}));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"联系客服", "更多精彩", "隐私政策", "注销"}));
}

TEST_F(AdManagerTest, ThePlayerDatasInterstitialCheckIsTheShieldedInterstitialMoment) {
  ads();  // made at start-up, before any round
  PlayerDataManager::Inst()->CheckInterstitalAD();
  EXPECT_EQ(shell_->calls, (std::vector<std::string>{"ChaPing"}));
}

TEST_F(AdManagerTest, TheShellsOtherMessagesAreTakenAndAnUnknownOneIsNot) {
  ads();
  engine::LogCapture log;
  for (const char* message : {"ShowYuanShengSelf", "SelfShow", "QuitGame", "HideYuanSheng", "AddTable"})
    Answer(message);
  EXPECT_TRUE(log.Contains("原生模版调用"));
  EXPECT_FALSE(NativeShell::SendMessage(AdManager::kObjectName, "Nothing"));
}

// A local stand-in for the region and switch services.
class LookupTest : public AdManagerTest {
 protected:
  LookupTest() {
    server_.Get("/getIp", [this](const httplib::Request&, httplib::Response& response) {
      response.status = status_;
      response.set_content(body_, "application/json");
    });
    server_.Post("/switch", [this](const httplib::Request& request, httplib::Response& response) {
      form_ = request.params;
      response.status = status_;
      response.set_content(body_, "application/json");
    });
    // The system picks a free port, so the tests do not depend on a fixed one. The handlers are
    // registered before the thread starts listening.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string base = "http://127.0.0.1:" + std::to_string(port_);
    engine::Settings::Set("services.regionLookupHost", base);
    engine::Settings::Set("services.switchProductId", "12345678");
    // Set on the instance itself, in place of the address it took from the settings.
    ads().postUrl = base + "/switch";
  }
  ~LookupTest() override {
    // Stopping makes listen_after_bind return, which lets the join finish. The thread has to be
    // joined before its member is destroyed, or the program would terminate.
    server_.stop();
    thread_.join();
    engine::Settings::Set("services.regionLookupHost", "");
    engine::Settings::Set("services.switchProductId", "");
  }

  // Both routes give this same answer. The server's thread reads these fields during a request, so
  // set them before Run starts the lookup.
  void Reply(int status, std::string body) {
    status_ = status;
    body_ = std::move(body);
  }
  static std::string Region(const std::string& province, const std::string& city) {
    return R"({"code":"200","data":{"country":"中国","province":")" + province + R"(","city":")" + city +
           R"(","ip":"1.2.3.4","server_time":"0"}})";
  }
  // Runs a lookup to its end, frame by frame.
  void Run(engine::Routine lookup) {
    engine::RoutineHandle handle = ads().StartRoutine(std::move(lookup));
    // The request needs real time as well as frames, hence the short sleep. The limit of 600
    // frames, at least 1.2 seconds of sleeping, makes a stuck lookup fail instead of hanging the
    // test.
    for (int frame = 0; frame < 600 && handle.IsRunning(); ++frame) {
      h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(handle.IsRunning());
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  int status_ = 200;
  std::string body_;
  httplib::Params form_;
};

TEST_F(LookupTest, TheRegionDecidesTheShield) {
  struct Case {
    const char* province;
    const char* city;
    bool before;
    bool after;
  };
  // City names must match exactly: 石家庄 shields and 石家庄市 does not. The city alone is not enough
  // either, as 北京市 under 广东省 stays unshielded. Where before and after differ, a lookup that left
  // the flag alone would fail.
  const Case cases[] = {
      {"北京市", "北京市", false, true},  {"河北省", "石家庄市", true, false},  // the list has 石家庄 without 市
      {"江苏省", "苏州市", true, false},  {"广东省", "深圳市", true, true},
      {"广东省", "北京市", false, false}, {"河北省", "石家庄", false, true},
  };
  for (const Case& c : cases) {
    ads().ShieldAddress = c.before;
    Reply(200, Region(c.province, c.city));
    // A new capture for each row, so a line logged by an earlier row is not counted. The line is
    // expected only when the flag goes from false to true, so not for 深圳市, which starts shielded.
    engine::LogCapture log;
    Run(ads().GetUrlText());
    EXPECT_EQ(ads().ShieldAddress, c.after) << c.province << " " << c.city;
    EXPECT_EQ(log.Contains("当前处于屏蔽区域内"), c.after && !c.before) << c.city;
    EXPECT_EQ(ads().GetjsonText, body_);
  }
}

TEST_F(LookupTest, ARegionErrorMeansShielded) {
  ads().ShieldAddress = false;
  // The body names a city that does not shield, so the result can only come from the status 500.
  Reply(500, Region("江苏省", "苏州市"));
  Run(ads().GetUrlText());
  EXPECT_TRUE(ads().ShieldAddress);

  // Reset, since the first half left the flag true and would hide a second lookup that did
  // nothing.
  ads().ShieldAddress = false;
  server_.stop();
  Run(ads().GetUrlText());
  EXPECT_TRUE(ads().ShieldAddress) << "no answer at all";
}

TEST_F(LookupTest, AReplyThatIsNotJsonMatchesNoCity) {
  // Starts as true to show that the flag is really cleared: with status 200, an unreadable body
  // counts as no match and not as an error.
  ads().ShieldAddress = true;
  Reply(200, "<html>busy</html>");
  Run(ads().GetUrlText());
  EXPECT_FALSE(ads().ShieldAddress);
}

TEST_F(LookupTest, TheSwitchSendsItsFormAndReadsIfopen) {
  struct Case {
    const char* body;
    bool before;
    bool after;
  };
  // The text "1" lifts the shield and "2" raises it. With "0", a missing ifopen or a number the
  // flag keeps its value, so those rows have equal before and after.
  const Case cases[] = {
      {R"({"ifopen":"1"})", true, false}, {R"({"ifopen":"2"})", false, true},
      {R"({"ifopen":"0"})", true, true},  {R"({"ifopen":"0"})", false, false},
      {R"({"group":"a"})", false, false}, {R"({"ifopen":1})", true, true},  // a number is not the text "1"
  };
  for (const Case& c : cases) {
    ads().ShieldAddress = c.before;
    Reply(200, c.body);
    Run(ads().GetSwitchText());
    EXPECT_EQ(ads().ShieldAddress, c.after) << c.body;
  }
  // form_ holds the fields of the last request only. The product id is the one the fixture put
  // into the settings.
  const httplib::Params expected = {{"belonging_province", ""}, {"channel_id", "2"}, {"product_id", "12345678"}};
  EXPECT_EQ(form_, expected);
}

TEST_F(LookupTest, ASwitchErrorLeavesTheShieldAlone) {
  for (bool before : {true, false}) {
    ads().ShieldAddress = before;
    // With status 200 this body would lift the shield, so the run that starts with true shows that
    // the status is checked first.
    Reply(503, R"({"ifopen":"1"})");
    Run(ads().GetSwitchText());
    EXPECT_EQ(ads().ShieldAddress, before);
  }
}

TEST(AdManagerSettingsTest, TheSwitchEndpointWithoutASchemeIsReachedOverHttps) {
  engine::World world;
  // Set before instance() is first called in this world, so the new manager can take its address
  // from it. Emptied at the end because settings outlast the test.
  engine::Settings::Set("services.remoteSwitchUrl", "switch.example.org/api");
  EXPECT_EQ(AdManager::instance()->postUrl, "https://switch.example.org/api");
  engine::Settings::Set("services.remoteSwitchUrl", "");
}

}  // namespace
