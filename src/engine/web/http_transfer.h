#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/web/transfer_guard.h"
#include "engine/web/url.h"
#include "engine/web/web_request.h"

namespace engine {

// One request as the worker sees it.
struct WebJob {
  std::uint64_t id = 0;
  Url url;
  bool post = false;
  std::string form;  // the encoded form of a POST
  std::chrono::steady_clock::time_point deadline{};
  std::size_t maxBodyBytes = 0;
};

// Makes the request and waits for its reply (blocking; run on the worker).
// The body is cut at job.maxBodyBytes while it arrives; `guard` lets the main
// thread cut the transfer off.
WebReply RunTransfer(const WebJob& job, TransferGuard& guard);

}  // namespace engine
