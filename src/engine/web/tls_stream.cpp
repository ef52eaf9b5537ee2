/*
 * Waits for the socket with poll, then makes a single SSL_read or SSL_write and reports the byte
 * count, 0 for an orderly end or -1 for failure. The socket and session are borrowed: nothing here
 * closes or frees them.
 */
#include "engine/web/tls_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

bool Wait(socket_t socket, short events, timeval timeout) {
  pollfd ready{socket, events, 0};
  // 2 seconds and 500,000 microseconds give 2500. The clamp keeps the value within poll's int and
  // above the negatives, which would mean waiting for ever.
  const long long millis = static_cast<long long>(timeout.tv_sec) * 1000 + timeout.tv_usec / 1000;
  return poll(&ready, 1, static_cast<int>(std::clamp(millis, 0LL, static_cast<long long>(INT_MAX)))) > 0;
}

// OpenSSL takes an int length; a larger request is served in part and the returned count says how
// much.
int Clamp(size_t size) { return static_cast<int>(std::min<size_t>(size, INT_MAX)); }

void Describe(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
    port = ntohs(v6.sin6_port);
  }
  // Another address family leaves the text empty and the port as it was.
  ip = text;
}

}  // namespace

// Bytes already decrypted inside the session no longer show on the socket, so polling alone could
// wait for data that is already here.
bool TlsStream::is_readable() const { return SSL_pending(ssl_) > 0 || Wait(socket_, POLLIN, readTimeout_); }

bool TlsStream::is_writable() const { return Wait(socket_, POLLOUT, writeTimeout_); }

ssize_t TlsStream::read(char* data, size_t size) {
  if (!is_readable()) return -1;
  const int got = SSL_read(ssl_, data, Clamp(size));
  if (got > 0) return got;
  // SSL_ERROR_ZERO_RETURN means the peer closed the session properly. A connection dropped without
  // that gives -1, so a truncated reply is not taken for a finished one.
  return SSL_get_error(ssl_, got) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
}

ssize_t TlsStream::write(const char* data, size_t size) {
  if (!is_writable()) return -1;
  const int sent = SSL_write(ssl_, data, Clamp(size));
  return sent > 0 ? sent : -1;
}

void TlsStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

void TlsStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

}  // namespace engine
