// Arbitrary bytes as a server's whole reply (status line, header, body) to a
// GET of the game's web client, through a real loopback connection: the reply
// must end as a reply within the body cap or as a failure, never hang or crash.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/web/http_transfer.h"
#include "engine/web/transfer_guard.h"
#include "engine/web/url.h"

namespace {

constexpr std::size_t kMaxBodyBytes = 4096;

// Answers one connection at a time with the reply it is given, after reading the request.
class ReplyServer {
 public:
  ReplyServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      __builtin_trap();
    }
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();
  }

  int Port() const { return port_; }

  // The reply for the next connection; Finished waits until it has been served.
  void Offer(std::string reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
    served_ = false;
  }
  void Finished() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return served_; });
  }

 private:
  void Serve() {
    for (;;) {
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string reply;
      {
        std::lock_guard lock(mutex_);
        reply = reply_;
      }
      ReadRequest(connection);
      send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      // Close gently: a reset could make the client drop what it has not read yet.
      shutdown(connection, SHUT_WR);
      char sink[4096];
      while (recv(connection, sink, sizeof(sink), 0) > 0) {
      }
      close(connection);
      std::lock_guard lock(mutex_);
      served_ = true;
      changed_.notify_all();
    }
  }

  // A GET has no body: the request ends with its blank line.
  static void ReadRequest(int connection) {
    std::string request;
    char chunk[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(connection, chunk, sizeof(chunk), 0);
      if (got <= 0) return;
      request.append(chunk, static_cast<std::size_t>(got));
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string reply_;
  bool served_ = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ReplyServer server;
  static engine::TransferGuard guard;
  engine::WebJob job;
  job.url = *engine::Url::Parse("http://127.0.0.1:" + std::to_string(server.Port()) + "/reply");
  job.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  job.maxBodyBytes = kMaxBodyBytes;
  server.Offer(std::string(reinterpret_cast<const char*>(data), size));
  const engine::WebReply reply = engine::RunTransfer(job, guard);
  server.Finished();
  if (reply.failure == engine::WebFailure::TimedOut) __builtin_trap();  // a whole reply is there at once
  if (reply.failure == engine::WebFailure::None) {
    if (reply.body.size() > kMaxBodyBytes) __builtin_trap();
    if ((reply.status >= 200 && reply.status < 300) != reply.error.empty()) __builtin_trap();
  } else if (!reply.body.empty()) {
    __builtin_trap();
  }
  return 0;
}
