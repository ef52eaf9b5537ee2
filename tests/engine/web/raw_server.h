#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace engine {

// A server on 127.0.0.1 that answers every connection with bytes of the
// test's choosing, well-formed or not: `opening` at once, then, when `drip`
// is given, one byte of it every few milliseconds, over and over, until the
// peer goes away or the server is destroyed. Without `drip` it closes after
// the opening.
class RawServer {
 public:
  explicit RawServer(std::string opening, std::string drip = "");
  ~RawServer();
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  void Serve();
  void Feed(int connection);

  std::string opening_;
  std::string drip_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace engine
