#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Why a request ended without a usable reply.
enum class WebFailure {
  None,       // a reply arrived (its status may still be an HTTP error)
  Invalid,    // bad address or time-out; nothing was sent
  Network,    // no connection, or the connection broke
  TimedOut,
  TooLarge,   // the reply passed the body cap and was dropped
  Cancelled,  // the client was shut down first
};

// What a finished transfer hands back.
struct WebReply {
  WebFailure failure = WebFailure::None;
  int status = 0;
  std::string body;
  std::string error;  // empty for a 2xx reply
};

// One GET or POST made through a WebClient. Its state changes only inside
// WebClient::Poll on the main thread, so game code and routines can read it
// at any time without locks; all of it is meant for the main thread.
class WebRequest {
 public:
  using Callback = std::function<void(const WebRequest&)>;

  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_; }
  // Done, answered, and the status is 2xx.
  bool Ok() const;
  // The HTTP status, 0 when no reply arrived.
  int Status() const { return reply_.status; }
  // The reply's bytes as received (not checked as text).
  const std::string& Body() const { return reply_.body; }
  // Empty when Ok; otherwise what went wrong, e.g. "HTTP 404" or "timed out".
  const std::string& Error() const { return reply_.error; }
  WebFailure Failure() const { return reply_.failure; }

  // Runs on the main thread when the request is done (at once if it already is).
  void OnDone(Callback callback);

 private:
  friend class WebClient;
  WebRequest(std::uint64_t id, std::string url);
  std::uint64_t Id() const { return id_; }
  void Finish(WebReply reply, bool notify);

  std::uint64_t id_;
  std::string url_;
  bool done_ = false;
  WebReply reply_;
  Callback callback_;
};

}  // namespace engine
