/*
 * Runs a small loopback server on its own thread that sends chosen bytes whatever the client asks.
 * The constructor binds and listens before the thread starts, so a client can connect as soon as
 * the object exists. Serve takes one connection at a time and hands it to Feed.
 */
#include "engine/web/raw_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace engine {

RawServer::RawServer(std::string opening, std::string drip)
    : opening_(std::move(opening)), drip_(std::move(drip)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the system picks a free one, and getsockname reads it back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("raw server: no socket");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&RawServer::Serve, this);
}

// The thread still polls the listener, so it is joined before the socket is closed. Waits are kept
// to about 10 ms so that stop_ is noticed soon.
RawServer::~RawServer() {
  stop_ = true;
  thread_.join();
  close(listener_);
}

void RawServer::Serve() {
  while (!stop_) {
    pollfd ready{listener_, POLLIN, 0};
    if (poll(&ready, 1, 10) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Feed(connection);
    close(connection);
  }
}

void RawServer::Feed(int connection) {
  if (send(connection, opening_.data(), opening_.size(), MSG_NOSIGNAL) < 0) return;
  if (drip_.empty()) {
    // Close gently: a reset could make the client drop what it has not read yet.
    shutdown(connection, SHUT_WR);
    // Reads and discards the request until the peer closes.
    char sink[4096];
    while (!stop_) {
      pollfd ready{connection, POLLIN, 0};
      if (poll(&ready, 1, 10) > 0 && recv(connection, sink, sizeof(sink), 0) <= 0) return;
    }
    return;
  }
  for (std::size_t i = 0; !stop_; i = (i + 1) % drip_.size()) {
    if (send(connection, &drip_[i], 1, MSG_NOSIGNAL) < 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace engine
