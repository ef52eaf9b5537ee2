/*
 * Checks how the network status follows from a real HTTP reply, using a small server on the
 * loopback address. A test chooses the reply status and the expected text; Check() points the
 * settings at the server, creates a checker, steps frames until it has an answer and returns the
 * status through IRVManager. That status also decides whether the offline popup opens and the
 * caller has to stop.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "adverts/irv_manager.h"
#include "engine/base/settings.h"
#include "engine/core/world.h"
#include "shop_fixture.h"
#include "ui/popup_manager.h"
#include "ui/popup_templates.h"

namespace {

using Status = InternetReachabilityVerifier::Status;

// A known page on 127.0.0.1 that the checker asks.
class ReachabilityTest : public ShopTest {
 protected:
  ReachabilityTest() {
    server_.Get("/ping", [this](const httplib::Request&, httplib::Response& response) {
      response.status = status_;
      response.set_content(body_, "text/plain");
    });
    // Binding happens before the thread starts, so port_ is already known when Check() builds the
    // address.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ReachabilityTest() override {
    // stop() makes listen_after_bind() return, and only then can join() finish; destroying a
    // thread that is still joinable would end the process.
    server_.stop();
    thread_.join();
    engine::Settings::Set("services.reachabilityUrl", "");
    engine::Settings::Set("services.reachabilityText", "");
  }

  // A fresh checker, run until its first answer.
  Status Check(std::string expectedText) {
    engine::Settings::Set("services.reachabilityUrl", "http://127.0.0.1:" + std::to_string(port_) + "/ping");
    engine::Settings::Set("services.reachabilityText", expectedText);
    engine::GameObject* object = h().world().CreateScene("Checks").CreateObject("Reachability");
    auto* checker = object->AddComponent<InternetReachabilityVerifier>();
    IRVManager::Inst()->internetReachabilityVerifier = checker;
    // At most 600 frames are tried; if no answer comes, the status returned is still
    // PendingVerification and the caller's comparison fails.
    for (int frame = 0; frame < 600 && checker->status() == Status::PendingVerification; ++frame) {
      h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return IRVManager::Inst()->CurrentNetStatus();
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  int status_ = 200;
  std::string body_ = "lumo ok";
};

TEST_F(ReachabilityTest, TheReplyDecidesTheStatus) {
  EXPECT_EQ(Check("lumo ok"), Status::NetVerified);
  EXPECT_EQ(Check(""), Status::NetVerified) << "no text asked: any good reply";
  EXPECT_EQ(Check("captive"), Status::Mismatch) << "a portal page answers, but not ours";
  // The text still matches, so the 500 alone causes the error.
  status_ = 500;
  EXPECT_EQ(Check("lumo ok"), Status::Error);
  // With nobody listening the connection itself fails, which reads as Offline rather than Error.
  server_.stop();
  EXPECT_EQ(Check("lumo ok"), Status::Offline);

  RegisterPopupTemplates();
  EXPECT_TRUE(IRVManager::Inst()->OpenOfflinePopupIfOffline()) << "the caller stops";
  EXPECT_EQ(PopupManager::Inst()->CurrentPopupType, PopupType::PopupNetworkOffline);
}

TEST_F(ReachabilityTest, WithoutACheckerOrAPageTheNetworkCountsAsThere) {
  EXPECT_EQ(IRVManager::Inst()->CurrentNetStatus(), Status::PendingVerification);
  EXPECT_FALSE(IRVManager::Inst()->OpenOfflinePopupIfOffline());
  engine::Settings::Set("services.reachabilityUrl", "");
  engine::GameObject* object = h().world().CreateScene("Unset").CreateObject("Reachability");
  IRVManager::Inst()->internetReachabilityVerifier = object->AddComponent<InternetReachabilityVerifier>();
  h().Step(5);
  EXPECT_EQ(IRVManager::Inst()->CurrentNetStatus(), Status::PendingVerification);
}

}  // namespace
