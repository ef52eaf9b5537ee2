/*
 * Runs WebClient's requests on Emscripten's fetch. Submit starts a fetch and files a Transfer
 * under its handle; when the fetch ends, the callback Ended turns the two into an Arrival, which
 * waits until Poll matches it by id to an open request and finishes that. The two containers are
 * shared by the clients of the whole program, so each record carries its client, and Poll and the
 * destructor pick out their own.
 */
#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>

#include <fmt/format.h>

#include "engine/web/web_client.h"

// The browser's fetch makes the requests: it runs them beside the page's one thread and calls
// back between frames, so there are no workers here; Poll hands the replies over as on the desktop.
// The page's own origin rules apply: a service host must send CORS headers.
namespace engine {
namespace {

// What Ended needs to know about a running fetch, since the callback is handed just the fetch
// itself.
struct Transfer {
  const WebClient* client = nullptr;
  std::uint64_t id = 0;
  std::size_t maxBodyBytes = 0;
  std::chrono::steady_clock::time_point deadline;
};

struct Arrival {
  const WebClient* client = nullptr;
  std::uint64_t id = 0;
  WebReply reply;
};

std::map<emscripten_fetch_t*, Transfer>& InFlight() {
  static std::map<emscripten_fetch_t*, Transfer> transfers;
  return transfers;
}

std::vector<Arrival>& Arrived() {
  static std::vector<Arrival> arrived;
  return arrived;
}

WebReply ReplyOf(const emscripten_fetch_t& fetch, const Transfer& transfer) {
  WebReply reply;
  // Status 0 means that no HTTP answer came. Time-outs and broken connections both end up here, so
  // the clock tells them apart.
  if (fetch.status == 0) {
    const bool late = std::chrono::steady_clock::now() >= transfer.deadline;
    reply.failure = late ? WebFailure::TimedOut : WebFailure::Network;
    reply.error = late ? "timed out" : "network error: the browser's fetch failed";
  } else if (fetch.numBytes > transfer.maxBodyBytes) {
    // The reply's status stays 0 and its body empty here, so a caller sees the failure and not a
    // part of the body.
    reply.failure = WebFailure::TooLarge;
    reply.error = fmt::format("reply larger than {} bytes", transfer.maxBodyBytes);
  } else {
    reply.status = fetch.status;
    reply.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    // An HTTP error still counts as a reply: a 404 keeps its body and failure None, and gets the
    // error "HTTP 404".
    if (reply.status < 200 || reply.status >= 300) reply.error = fmt::format("HTTP {}", reply.status);
  }
  return reply;
}

// Serves as both the success and the error callback. The reply is built before the close, because
// closing frees the fetch and the body it holds.
void Ended(emscripten_fetch_t* fetch) {
  const auto it = InFlight().find(fetch);
  if (it != InFlight().end()) {
    Arrived().push_back({it->second.client, it->second.id, ReplyOf(*fetch, it->second)});
    InFlight().erase(it);
  }
  emscripten_fetch_close(fetch);
}

}  // namespace

WebClient::~WebClient() {
  for (auto it = InFlight().begin(); it != InFlight().end();) {
    if (it->second.client != this) {
      ++it;
      continue;
    }
    emscripten_fetch_t* fetch = it->first;
    // The entry is erased before the close, and erase returns the next iterator, so the loop can
    // go on after the removal.
    it = InFlight().erase(it);
    emscripten_fetch_close(fetch);  // cancels it: its callbacks find no transfer
  }
  // Replies that no Poll has collected go too: records are matched by the client's address, which
  // a later client could be given again.
  std::erase_if(Arrived(), [this](const Arrival& arrival) { return arrival.client == this; });
  CancelOpen();
}

std::shared_ptr<WebRequest> WebClient::Submit(std::string_view url, bool post, const FormFields& fields,
                                              double timeoutSeconds, std::size_t maxBodyBytes) {
  std::shared_ptr<WebRequest> request(new WebRequest(nextId_++, std::string(url)));
  // Listed before the checks, because Poll looks the request up here by id even when it ends as
  // invalid.
  open_.push_back(request);
  const bool timeoutOk = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 && timeoutSeconds <= kMaxTimeoutSeconds;
  if (!Url::Parse(url) || !timeoutOk) {
    // Still reported through Poll, like every other ending.
    WebReply invalid;
    invalid.failure = WebFailure::Invalid;
    invalid.error = timeoutOk ? "invalid URL" : "invalid time-out";
    Arrived().push_back({this, request->Id(), std::move(invalid)});
    return request;
  }
  Transfer transfer;
  transfer.client = this;
  transfer.id = request->Id();
  transfer.maxBodyBytes = maxBodyBytes;
  transfer.deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                             std::chrono::duration<double>(timeoutSeconds));
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
  attr.onsuccess = Ended;
  attr.onerror = Ended;
  // Names and values alternate, and the null pointer ends the list.
  static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
  // Declared outside the `if` below because requestData points into it until emscripten_fetch has
  // been called.
  const std::string form = post ? EncodeForm(fields) : std::string();
  if (post) {
    attr.requestHeaders = kFormHeaders;
    attr.requestData = form.data();  // copied when the fetch starts
    attr.requestDataSize = form.size();
  }
  // Its callbacks come between frames, never inside this call, so the transfer is kept after.
  if (emscripten_fetch_t* fetch = emscripten_fetch(&attr, std::string(url).c_str())) {
    InFlight().emplace(fetch, transfer);
  }
  return request;
}

void WebClient::Poll() {
  // This client's arrivals are taken out before a callback runs. A callback may submit a request
  // that ends at once as invalid, which appends to Arrived(); that one is delivered by the next
  // Poll.
  std::vector<Arrival> arrived;
  std::erase_if(Arrived(), [&](Arrival& arrival) {
    if (arrival.client != this) return false;
    arrived.push_back(std::move(arrival));
    return true;
  });
  for (Arrival& arrival : arrived) {
    const std::uint64_t id = arrival.id;
    const auto it = std::find_if(open_.begin(), open_.end(), [id](const auto& open) { return open->Id() == id; });
    if (it == open_.end()) continue;
    // The request leaves open_ before its callback runs, so the callback can submit more and grow
    // open_ without harm to an iterator in use, while this pointer keeps the request alive.
    const std::shared_ptr<WebRequest> request = std::move(*it);
    open_.erase(it);
    request->Finish(std::move(arrival.reply), true);
  }
}

}  // namespace engine
