/*
 * Runs one job on the calling thread and turns its outcome into a WebReply. RunTransfer opens the
 * guard, lets Send make the exchange, closes the guard and then decides which failure to report.
 * The order of those checks matters, because a cut by the guard reaches Send only as a failed
 * connection.
 */
#include "engine/web/http_transfer.h"

#include <httplib.h>

#include <exception>
#include <memory>

#include <fmt/format.h>

#include "engine/web/http_clients.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

WebReply Failed(WebFailure failure, std::string error) {
  WebReply reply;
  reply.failure = failure;
  reply.error = std::move(error);
  return reply;
}

// Every wait of the library is bounded by what is left of the total time-out;
// the guard takes care of a server that keeps each single wait short.
void SetTimeouts(httplib::ClientImpl& client, Clock::duration left) {
  // With 2.5 seconds left, 2,500,000 microseconds split into 2 seconds and 500,000 microseconds.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
  const time_t seconds = static_cast<time_t>(micros / 1'000'000);
  const time_t rest = static_cast<time_t>(micros % 1'000'000);
  client.set_connection_timeout(seconds, rest);
  client.set_read_timeout(seconds, rest);
  client.set_write_timeout(seconds, rest);
}

struct Exchange {
  bool sent = false;
  bool tooLarge = false;
  httplib::Error error = httplib::Error::Success;
  int status = 0;
  std::string body;
};

Exchange Send(const WebJob& job, TransferGuard& guard) {
  Exchange exchange;
  auto client = MakeHttpClient(job.url);
  SetTimeouts(*client, job.deadline - Clock::now());
  client->set_url_encode(false);  // Url::Parse has already made the target safe
  // The library calls this for a socket before connecting it, so the guard knows the socket from
  // the start of the attempt.
  client->set_socket_options([&guard](int socket) { guard.Watch(socket); });

  httplib::Request request;
  request.method = job.post ? "POST" : "GET";
  request.path = job.url.target;
  request.headers.emplace("User-Agent", "lumo/" LUMO_VERSION);
  if (job.post) {
    request.headers.emplace("Content-Type", "application/x-www-form-urlencoded");
    request.body = job.form;
  }
  request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
    // The body never exceeds the cap, so the subtraction cannot wrap, while adding the sizes
    // could. With a cap of 1000 and 900 bytes held, 100 more are taken and 101 refused. Returning
    // false makes the library abort, and tooLarge tells that apart from a network error.
    if (size > job.maxBodyBytes - exchange.body.size()) {
      exchange.tooLarge = true;
      return false;
    }
    exchange.body.append(data, size);
    return true;
  };
  httplib::Response response;
  exchange.sent = client->send(request, response, exchange.error);
  exchange.status = response.status;
  return exchange;
}

}  // namespace

WebReply RunTransfer(const WebJob& job, TransferGuard& guard) {
  // The endings that carry no reply of their own: time-out, cancel, too large.
  const auto failed = [&job](WebFailure failure) {
    if (failure == WebFailure::TooLarge) {
      return Failed(failure, fmt::format("reply larger than {} bytes", job.maxBodyBytes));
    }
    return Failed(failure, failure == WebFailure::Cancelled ? "cancelled" : "timed out");
  };
  // Begin refuses only when the guard was cancelled before the transfer started.
  if (!guard.Begin(job.deadline)) return failed(WebFailure::Cancelled);
  Exchange exchange;
  std::string thrown;
  // A job already past its deadline sends nothing; sent stays false and the checks below report a
  // time-out.
  if (Clock::now() < job.deadline) {
    try {
      exchange = Send(job, guard);
    } catch (const std::exception& e) {
      thrown = e.what();
    }
  }
  // The guard's reason comes first: it explains the broken connection, and it also overrides a
  // reply that completed just before the cut.
  if (const WebFailure cut = guard.End(); cut != WebFailure::None) return failed(cut);
  if (exchange.tooLarge) return failed(WebFailure::TooLarge);
  // The library's own waits can run out before the guard is asked to cut, and that too is a
  // time-out.
  if (!exchange.sent && Clock::now() >= job.deadline) return failed(WebFailure::TimedOut);
  if (!thrown.empty()) return Failed(WebFailure::Network, "network error: " + thrown);
  if (!exchange.sent) return Failed(WebFailure::Network, "network error: " + httplib::to_string(exchange.error));

  WebReply reply;
  reply.status = exchange.status;
  reply.body = std::move(exchange.body);
  // A status such as 404 sets the error text "HTTP 404" but keeps the status and body, and failure
  // is not set.
  if (reply.status < 200 || reply.status >= 300) reply.error = fmt::format("HTTP {}", reply.status);
  return reply;
}

}  // namespace engine
