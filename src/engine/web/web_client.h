#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/web/http_transfer.h"
#include "engine/web/transfer_guard.h"
#include "engine/web/url.h"
#include "engine/web/web_request.h"

namespace engine {

// GET and form POST requests, made on a small pool of worker threads (each
// started when a request finds every worker busy) so that a slow host never
// holds up the others, and handed back to the main thread by Poll. Requests
// still open when the client is destroyed end "cancelled", without callbacks.
//
// Every method is for the main thread.
class WebClient {
 public:
  static constexpr double kDefaultTimeoutSeconds = 30.0;
  static constexpr double kMaxTimeoutSeconds = 3600.0;
  static constexpr std::size_t kDefaultMaxBodyBytes = 4u << 20;
  // Requests beyond this many in flight wait for a worker.
  static constexpr std::size_t kMaxWorkers = 4;

  WebClient() = default;
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // timeoutSeconds covers the whole request (waiting in line, connecting,
  // sending, receiving) and must lie in (0, kMaxTimeoutSeconds].
  std::shared_ptr<WebRequest> Get(std::string_view url, double timeoutSeconds = kDefaultTimeoutSeconds,
                                  std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
  std::shared_ptr<WebRequest> PostForm(std::string_view url, const FormFields& fields,
                                       double timeoutSeconds = kDefaultTimeoutSeconds,
                                       std::size_t maxBodyBytes = kDefaultMaxBodyBytes);

  // Once per frame: cuts off a transfer past its time-out, then marks the
  // finished requests done and runs their callbacks, in the order they finished.
  void Poll();

 private:
  // Every open request ends "cancelled", without callbacks (their owners may be gone at shutdown).
  void CancelOpen();
  std::shared_ptr<WebRequest> Submit(std::string_view url, bool post, const FormFields& fields,
                                     double timeoutSeconds, std::size_t maxBodyBytes);
  void Run(TransferGuard& guard);

  // Main thread only.
  std::vector<std::shared_ptr<WebRequest>> open_;
  std::uint64_t nextId_ = 1;
  // One guard per worker, for the transfer that worker is in.
  std::vector<std::unique_ptr<TransferGuard>> guards_;
  std::vector<std::thread> workers_;

  std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  bool stopping_ = false;
  std::size_t idle_ = 0;  // workers waiting for a job
  std::deque<WebJob> jobs_;
  std::vector<std::pair<std::uint64_t, WebReply>> finished_;
};

}  // namespace engine
