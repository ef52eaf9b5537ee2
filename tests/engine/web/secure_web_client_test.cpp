#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/web/test_certificate.h"
#include "engine/web/web_client.h"
#include "engine/web/web_test_helpers.h"

namespace engine {
namespace {

// An https server with a certificate the client is told to trust (through
// OpenSSL's SSL_CERT_FILE, which the default trust paths honour), and one
// whose certificate nobody vouches for.
class SecureWebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BlockBrokenPipes();
    // Named by process and test: tests run side by side, and under the sanitizer
    // two processes may hold their fixtures at the same address.
    folder_ = std::filesystem::temp_directory_path() /
              ("lumo-web-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    trusted_ = TestCertificate::Make(folder_, "trusted");
    const TestCertificate stranger = TestCertificate::Make(folder_, "stranger");
    if (const char* previous = getenv("SSL_CERT_FILE")) previousTrust_ = previous;
    setenv("SSL_CERT_FILE", trusted_.certFile.c_str(), 1);

    good_.emplace(trusted_.certFile.c_str(), trusted_.keyFile.c_str());
    unknown_.emplace(stranger.certFile.c_str(), stranger.keyFile.c_str());
    for (httplib::SSLServer* server : {&*good_, &*unknown_}) {
      server->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret hello", "text/plain");
      });
      server->Post("/form", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_param_value("a") + "|" + request.get_param_value("b"), "text/plain");
      });
    }
    goodPort_ = good_->bind_to_any_port("127.0.0.1");
    unknownPort_ = unknown_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(goodPort_, 0);
    ASSERT_GT(unknownPort_, 0);
    threads_[0] = std::thread([this] { good_->listen_after_bind(); });
    threads_[1] = std::thread([this] { unknown_->listen_after_bind(); });
    while (!good_->is_running() || !unknown_->is_running()) std::this_thread::yield();
  }

  void TearDown() override {
    good_->stop();
    unknown_->stop();
    for (std::thread& thread : threads_) {
      // A failed assertion in SetUp skips the test but not TearDown, and the threads may then
      // never have been started.
      if (thread.joinable()) thread.join();
    }
    if (previousTrust_) {
      setenv("SSL_CERT_FILE", previousTrust_->c_str(), 1);
    } else {
      unsetenv("SSL_CERT_FILE");
    }
    std::filesystem::remove_all(folder_);
  }

  static std::string At(int port, const char* path) {
    return "https://127.0.0.1:" + std::to_string(port) + path;
  }

  std::filesystem::path folder_;
  TestCertificate trusted_;
  std::optional<std::string> previousTrust_;
  std::optional<httplib::SSLServer> good_;
  std::optional<httplib::SSLServer> unknown_;
  int goodPort_ = 0;
  int unknownPort_ = 0;
  std::thread threads_[2];
};

TEST_F(SecureWebClientTest, GetAndPostOverTls) {
  ASSERT_TRUE(good_->is_valid());
  WebClient client;
  auto get = client.Get(At(goodPort_, "/hello"), 10);
  // The space, & and = have special meaning in a form body, so they arrive intact only if the
  // client escapes them.
  auto post = client.PostForm(At(goodPort_, "/form"), {{"a", "x y"}, {"b", "&="}}, 10);
  PollUntilDone(client, *get);
  PollUntilDone(client, *post);
  EXPECT_TRUE(get->Ok()) << get->Error();
  EXPECT_EQ(get->Body(), "secret hello");
  EXPECT_TRUE(post->Ok()) << post->Error();
  EXPECT_EQ(post->Body(), "x y|&=");
}

TEST_F(SecureWebClientTest, UntrustedCertificateIsRefused) {
  WebClient client;
  auto request = client.Get(At(unknownPort_, "/hello"), 10);
  PollUntilDone(client, *request);
  // The handshake fails before a response is read, so it counts as a network failure, not an HTTP
  // status, and the body stays empty.
  EXPECT_EQ(request->Failure(), WebFailure::Network);
  EXPECT_EQ(request->Error(), "network error: SSLServerVerification");
  EXPECT_TRUE(request->Body().empty());
}

}  // namespace
}  // namespace engine
