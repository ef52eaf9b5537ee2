#include "engine/web/web_client.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/web/raw_server.h"
#include "engine/web/web_test_helpers.h"
#include "support/no_spare_threads.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kHugeBytes = 50u << 20;
constexpr std::size_t kChunkBytes = 64u << 10;

class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BlockBrokenPipes();

    server_.Get("/hello", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello there", "text/plain");
      std::call_once(servedOnce_, [this] { served_.set_value(); });
    });
    server_.Get("/bytes", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string("\xff\xfe\0abc\xc3", 7), "application/octet-stream");
    });
    server_.Get("/huge", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(kHugeBytes, "application/octet-stream",
          [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::string chunk(std::min(length, kChunkBytes), 'x');
            if (!sink.write(chunk.data(), chunk.size())) return false;
            hugeSent_ = offset + chunk.size();
            return true;
          });
    });
    server_.Post("/form", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(formMutex_);
      contentType_ = request.get_header_value("Content-Type");
      for (const auto& [name, value] : request.params) form_.emplace(name, value);
      response.set_content("thanks", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server that is not running yet.
    while (!server_.is_running()) std::this_thread::yield();
  }

  void TearDown() override {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string At(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::promise<void> served_;
  std::once_flag servedOnce_;
  std::atomic<std::size_t> hugeSent_{0};
  std::mutex formMutex_;
  std::string contentType_;
  std::multimap<std::string, std::string> form_;
};

TEST_F(WebClientTest, GetReturnsStatusAndBody) {
  WebClient client;
  auto request = client.Get(At("/hello"), 10);
  PollUntilDone(client, *request);
  EXPECT_TRUE(request->Ok());
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Body(), "hello there");
  EXPECT_EQ(request->Error(), "");
}

TEST_F(WebClientTest, MissingPageIsAnHttpError) {
  WebClient client;
  auto request = client.Get(At("/missing"), 10);
  PollUntilDone(client, *request);
  EXPECT_FALSE(request->Ok());
  EXPECT_EQ(request->Failure(), WebFailure::None);
  EXPECT_EQ(request->Status(), 404);
  EXPECT_EQ(request->Error(), "HTTP 404");
}

TEST_F(WebClientTest, PostedFieldsArriveDecoded) {
  const FormFields fields = {
      {"product_id", "12345678"}, {"channel_id", "2"}, {"belonging_province", ""},
      {"odd name", "a&b=c+d %"}, {"city", "广东省"}};
  WebClient client;
  auto request = client.PostForm(At("/form"), fields, 10);
  PollUntilDone(client, *request);
  EXPECT_TRUE(request->Ok());
  EXPECT_EQ(request->Body(), "thanks");
  std::lock_guard lock(formMutex_);
  EXPECT_EQ(contentType_, "application/x-www-form-urlencoded");
  ASSERT_EQ(form_.size(), fields.size());
  for (const auto& [name, value] : fields) {
    ASSERT_EQ(form_.count(name), 1u) << name;
    EXPECT_EQ(form_.find(name)->second, value) << name;
  }
}

TEST_F(WebClientTest, BytesThatAreNotTextArriveUnchanged) {
  WebClient client;
  auto request = client.Get(At("/bytes"), 10);
  PollUntilDone(client, *request);
  EXPECT_TRUE(request->Ok());
  EXPECT_EQ(request->Body(), std::string("\xff\xfe\0abc\xc3", 7));
}

TEST_F(WebClientTest, HugeReplyIsCutWhileArriving) {
  WebClient client;
  auto request = client.Get(At("/huge"), 30);
  PollUntilDone(client, *request);
  EXPECT_EQ(request->Failure(), WebFailure::TooLarge);
  EXPECT_EQ(request->Error(), "reply larger than 4194304 bytes");
  EXPECT_TRUE(request->Body().empty());
  // The server could not push it all: the client stopped reading at the cap.
  EXPECT_LT(hugeSent_.load(), kHugeBytes);
}

TEST_F(WebClientTest, CapCanBeSetPerRequest) {
  WebClient client;
  auto small = client.Get(At("/hello"), 10, 5);
  auto exact = client.Get(At("/hello"), 10, 11);
  PollUntilDone(client, *small);
  PollUntilDone(client, *exact);
  EXPECT_EQ(small->Failure(), WebFailure::TooLarge);
  EXPECT_EQ(exact->Body(), "hello there");
}

TEST_F(WebClientTest, ClosedPortIsANetworkError) {
  // Bound but never listening: connections are refused, and no one else can take the port.
  const int holder = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);

  WebClient client;
  auto request = client.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", 10);
  PollUntilDone(client, *request);
  close(holder);
  EXPECT_EQ(request->Failure(), WebFailure::Network);
  EXPECT_EQ(request->Status(), 0);
  EXPECT_EQ(request->Error().rfind("network error", 0), 0u) << request->Error();
}

TEST_F(WebClientTest, BadRequestsFailWithoutSending) {
  struct Case {
    const char* url;
    double timeout;
    const char* error;
  };
  const Case cases[] = {
      {"ftp://127.0.0.1/file", 5, "invalid URL"},
      {"not a url", 5, "invalid URL"},
      {"http://127.0.0.1/\r\nX-Evil: 1", 5, "invalid URL"},
      {"http://127.0.0.1:99999/", 5, "invalid URL"},
      {"http://127.0.0.1/", std::nan(""), "invalid time-out"},
      {"http://127.0.0.1/", 0, "invalid time-out"},
      {"http://127.0.0.1/", 1e300, "invalid time-out"},
  };
  WebClient client;
  for (const Case& c : cases) {
    auto request = client.Get(c.url, c.timeout);
    EXPECT_FALSE(request->IsDone());
    client.Poll();
    ASSERT_TRUE(request->IsDone()) << c.url;
    EXPECT_EQ(request->Failure(), WebFailure::Invalid) << c.url;
    EXPECT_EQ(request->Error(), c.error) << c.url;
  }
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own mappings do not fit under such a cap
// The exit code of a request made when no thread can be made to send it.
[[noreturn]] void RequestWithoutAThread() {
  if (!testing_support::LeaveNoRoomForThreads()) std::_Exit(2);
  WebClient client;
  auto request = client.Get("http://127.0.0.1:9/", 5);
  client.Poll();
  std::_Exit(request->IsDone() && request->Failure() == WebFailure::Network ? 0 : 1);
}

TEST_F(WebClientTest, ARequestNoThreadCanSendFailsAsANetworkError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RequestWithoutAThread(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(WebClientTest, DoneOnlyOnceThePollPublishesIt) {
  WebClient client;
  int calls = 0;
  auto request = client.Get(At("/hello"), 10);
  request->OnDone([&](const WebRequest& done) {
    EXPECT_EQ(done.Body(), "hello there");
    ++calls;
  });
  served_.get_future().wait();
  // Give the worker ample time to finish; without a Poll nothing may show.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(request->IsDone());
  EXPECT_TRUE(request->Body().empty());
  EXPECT_EQ(calls, 0);
  PollUntilDone(client, *request);
  EXPECT_EQ(calls, 1);
  client.Poll();
  EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, ASlowHostDoesNotHoldUpTheOthers) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  httplib::Server slowHost;
  slowHost.Get("/slow", [released](const httplib::Request&, httplib::Response& response) {
    released.wait_for(30s);  // the bound only keeps a broken build from hanging the run
    response.set_content("at last", "text/plain");
  });
  const int slowPort = slowHost.bind_to_any_port("127.0.0.1");
  ASSERT_GT(slowPort, 0);
  std::thread serving([&] { slowHost.listen_after_bind(); });
  while (!slowHost.is_running()) std::this_thread::yield();

  WebClient client;
  auto slow = client.Get("http://127.0.0.1:" + std::to_string(slowPort) + "/slow", 60);
  std::vector<std::shared_ptr<WebRequest>> fast;
  for (int i = 0; i < 6; ++i) fast.push_back(client.Get(At("/hello"), 60));
  for (const auto& request : fast) {
    PollUntilDone(client, *request);
    EXPECT_EQ(request->Body(), "hello there");
  }
  EXPECT_FALSE(slow->IsDone());
  release.set_value();
  PollUntilDone(client, *slow);
  EXPECT_EQ(slow->Body(), "at last");
  slowHost.stop();
  serving.join();
}

// Servers that keep every single wait short but never finish.
struct SlowCase {
  const char* name;
  const char* opening;
  const char* drip;
};

class SlowServerTest : public ::testing::TestWithParam<SlowCase> {};

TEST_P(SlowServerTest, TotalTimeOutHolds) {
  RawServer slow(GetParam().opening, GetParam().drip);
  WebClient client;
  auto request = client.Get(slow.Url(), 0.3);
  PollUntilDone(client, *request);
  EXPECT_EQ(request->Failure(), WebFailure::TimedOut);
  EXPECT_EQ(request->Error(), "timed out");
  EXPECT_TRUE(request->Body().empty());
}

INSTANTIATE_TEST_SUITE_P(Trickle, SlowServerTest,
    ::testing::Values(SlowCase{"Headers", "HTTP/1.1 200 OK\r\n", "X-Slow: 1\r\n"},
                      SlowCase{"Body", "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reply head is capped while it arrives: an endless status line would
// otherwise overflow the stack in the HTTP library's status-line matching.
TEST(WebClientHeadTest, OverlongHeadsAreRefused) {
  const std::string ok = "Content-Length: 2\r\n\r\nok";
  std::string manyHeaders = "HTTP/1.1 200 OK\r\n";
  while (manyHeaders.size() < 70'000) manyHeaders += "X-Filler: 0123456789012345678901234567890123456789\r\n";
  const struct {
    const char* name;
    std::string reply;
    bool readable;
  } cases[] = {
      {"plain", "HTTP/1.1 200 OK\r\n" + ok, true},
      {"long header within the cap", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(8000, 'a') + "\r\n" + ok, true},
      {"continue, then the reply", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n" + ok, true},
      {"endless status line", "HTTP/1.1 200 " + std::string(1u << 20, 'a') + "\r\n" + ok, false},
      {"endless header", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(1u << 20, 'a') + "\r\n" + ok, false},
      {"continue, then an endless status line",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 " + std::string(1u << 20, 'a') + "\r\n" + ok, false},
      {"too many headers", manyHeaders + ok, false},
  };
  for (const auto& c : cases) {
    RawServer server(c.reply);
    WebClient client;
    auto request = client.Get(server.Url(), 10);
    PollUntilDone(client, *request);
    if (c.readable) {
      EXPECT_TRUE(request->Ok()) << c.name << ": " << request->Error();
      EXPECT_EQ(request->Body(), "ok") << c.name;
    } else {
      EXPECT_EQ(request->Failure(), WebFailure::Network) << c.name;
    }
  }
}

TEST(WebClientShutdownTest, OpenRequestsEndCancelled) {
  RawServer slow("HTTP/1.1 200 OK\r\n", "X-Slow: 1\r\n");
  const std::string url = slow.Url();
  std::shared_ptr<WebRequest> running;
  std::shared_ptr<WebRequest> waiting;
  int calls = 0;
  {
    WebClient client;
    running = client.Get(url, 600);
    waiting = client.Get(url, 600);
    running->OnDone([&](const WebRequest&) { ++calls; });
    client.Poll();
  }
  for (const auto& request : {running, waiting}) {
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Failure(), WebFailure::Cancelled);
    EXPECT_EQ(request->Error(), "cancelled");
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
