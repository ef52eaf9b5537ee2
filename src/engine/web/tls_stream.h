#pragma once
#include <httplib.h>

#include <ctime>
#include <string>

namespace engine {

// Reads and writes application data over an established TLS session, each
// wait bounded by the client's time-outs. (The library's own TLS stream is
// not part of its public interface, and the reply head has to be capped.)
class TlsStream final : public httplib::Stream {
 public:
  TlsStream(socket_t socket, SSL* ssl, timeval readTimeout, timeval writeTimeout)
      : socket_(socket), ssl_(ssl), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* data, size_t size) override;
  ssize_t write(const char* data, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  socket_t socket_;
  SSL* ssl_;
  timeval readTimeout_;
  timeval writeTimeout_;
};

}  // namespace engine
