#pragma once
#include <httplib.h>

#include <string>
#include <thread>

#include "engine/web/web_test_helpers.h"

// An HTTP server on 127.0.0.1 for the test's handlers, running while it lives.
class LocalServer {
 public:
  LocalServer() { engine::BlockBrokenPipes(); }
  ~LocalServer() { Stop(); }

  httplib::Server& server() { return server_; }

  // Call once the handlers are in place.
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server that is not running yet.
    while (!server_.is_running()) std::this_thread::yield();
  }
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};
