/*
 * Chooses a plain or a TLS client by the URL's secure flag. Both override process_socket to wrap
 * the connection's stream in a HeadCappedStream before the request reads from it, so the caller
 * can use either one as an ordinary ClientImpl.
 */
#include "engine/web/http_clients.h"

#include "engine/web/head_capped_stream.h"
#include "engine/web/tls_stream.h"

namespace engine {
namespace {

// Each client overrides the library's hook that hands a connection's stream to
// the request, to put the head cap in between.
class PlainClient final : public httplib::ClientImpl {
 public:
  using ClientImpl::ClientImpl;

 private:
  bool process_socket(const Socket& socket, std::function<bool(httplib::Stream&)> callback) override {
    return httplib::detail::process_client_socket(
        socket.sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_, write_timeout_usec_,
        [&callback](httplib::Stream& stream) {
          // The wrapper lives on the stack for this one callback, and its counts start from zero
          // each time.
          HeadCappedStream capped(stream);
          return callback(capped);
        });
  }
};

class SecureClient final : public httplib::SSLClient {
 public:
  using SSLClient::SSLClient;

 private:
  bool process_socket(const Socket& socket, std::function<bool(httplib::Stream&)> callback) override {
    TlsStream tls(socket.sock, socket.ssl, timeval{read_timeout_sec_, read_timeout_usec_},
                  timeval{write_timeout_sec_, write_timeout_usec_});
    // Holds a reference to tls, so tls must be declared first and outlive it. The session in
    // socket.ssl is already established here.
    HeadCappedStream capped(tls);
    return callback(capped);
  }
};

}  // namespace

std::unique_ptr<httplib::ClientImpl> MakeHttpClient(const Url& url) {
  if (!url.secure) return std::make_unique<PlainClient>(url.host, url.port);
  auto client = std::make_unique<SecureClient>(url.host, url.port);
  client->enable_server_certificate_verification(true);
  return client;
}

}  // namespace engine
