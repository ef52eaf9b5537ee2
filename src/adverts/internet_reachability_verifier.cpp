/*
 * Asks a web page again and again in a coroutine and turns each finished request into the status
 * that others read. Awake takes the address and the expected text from the settings and has to run
 * before OnEnable starts the loop. Each round waits for its answer, judges it and pauses before
 * the next request, and between checks the last result stands.
 */
#include "adverts/internet_reachability_verifier.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/runtime/services.h"
#include "engine/web/web_client.h"

namespace {

constexpr double kTimeoutSeconds = 5;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
// Lower bound for the pause between checks: a recheckSeconds of 1, a negative one or NaN all wait
// 5 seconds, because the comparison with this value is then false.
constexpr float kShortestRecheckSeconds = 5;

// Only a network failure or a timeout means Offline. A reply with a bad status is Error, and a
// good reply without the expected text is Mismatch, as when a login page answers in place of the
// page asked for.
InternetReachabilityVerifier::Status Judge(const engine::WebRequest& request, const std::string& expected) {
  using Status = InternetReachabilityVerifier::Status;
  switch (request.Failure()) {
    case engine::WebFailure::None:
      if (!request.Ok()) return Status::Error;
      return expected.empty() || request.Body().find(expected) != std::string::npos ? Status::NetVerified
                                                                                     : Status::Mismatch;
    case engine::WebFailure::Network:
    case engine::WebFailure::TimedOut:
      return Status::Offline;
    default:
      return Status::Error;
  }
}

}  // namespace

void InternetReachabilityVerifier::Awake() {
  checkUrl = engine::Settings::GetString("services.reachabilityUrl");
  expectedText = engine::Settings::GetString("services.reachabilityText");
}

void InternetReachabilityVerifier::OnEnable() { StartRoutine(Verify()); }

engine::Routine InternetReachabilityVerifier::Verify() {
  if (checkUrl.empty()) {
    engine::Debug::Log("no reachability page set: the network counts as reachable");
    co_return;
  }
  for (;;) {
    engine::WebClient* web = engine::Services::web;
    // Without a web client the loop ends and the status keeps its last value.
    if (!web) co_return;
    std::shared_ptr<engine::WebRequest> request = web->Get(checkUrl, kTimeoutSeconds, kMaxBodyBytes);
      // The condition shares ownership of the request, so the request stays alive for as long as
      // the wait needs it.
      engine::Until answered{[request] { return request->IsDone(); }};
    co_await answered;
    // A cancelled request tells nothing about the network, so the status is left alone and the
    // loop ends until OnEnable starts another.
    if (request->Failure() == engine::WebFailure::Cancelled) co_return;
    status_ = Judge(*request, expectedText);
    // Never a request every frame, whatever the field says.
    co_await engine::SecondsRealtime{recheckSeconds > kShortestRecheckSeconds ? recheckSeconds : kShortestRecheckSeconds};
  }
}
