/*
 * Carries requests from the main thread to a pool of worker threads and their replies back. Submit
 * queues a WebJob, and starts a worker if too few are idle; Run takes jobs in order, makes each
 * transfer without holding the lock and puts the reply in finished_; Poll collects the replies and
 * finishes the matching requests on the main thread. mutex_ covers what the threads share, while
 * open_ stays with the main thread and needs no lock.
 */
#include "engine/web/web_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <system_error>

#include <pthread.h>

namespace engine {

WebClient::~WebClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  // Wakes workers blocked in a transfer, as notify_all below wakes those waiting for a job;
  // without both, a join could wait long. The requests are cancelled after the joins, when no
  // worker is left.
  for (const auto& guard : guards_) guard->Cancel();
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  CancelOpen();
}

std::shared_ptr<WebRequest> WebClient::Submit(std::string_view url, bool post, const FormFields& fields,
                                              double timeoutSeconds, std::size_t maxBodyBytes) {
  std::shared_ptr<WebRequest> request(new WebRequest(nextId_++, std::string(url)));
  open_.push_back(request);

  auto parsed = Url::Parse(url);
  const bool timeoutOk = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 && timeoutSeconds <= kMaxTimeoutSeconds;
  // Held to the end, as both outcomes write shared fields. A worker started below blocks on it
  // until Submit returns, and then finds the job queued.
  std::lock_guard lock(mutex_);
  if (!parsed || !timeoutOk) {
    // Still reported through Poll, like every other ending.
    WebReply invalid;
    invalid.failure = WebFailure::Invalid;
    invalid.error = parsed ? "invalid time-out" : "invalid URL";
    finished_.emplace_back(request->Id(), std::move(invalid));
    return request;
  }
  WebJob job;
  job.id = request->Id();
  job.url = std::move(*parsed);
  job.post = post;
  if (post) job.form = EncodeForm(fields);
  job.deadline = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(timeoutSeconds));
  job.maxBodyBytes = maxBodyBytes;
  jobs_.push_back(std::move(job));
  // Compares the queue with the idle workers, not just whether one is idle: with one idle worker
  // and two jobs queued before it wakes, 2 > 1 starts another.
  if (jobs_.size() > idle_ && workers_.size() < kMaxWorkers) {
    // The worker keeps a reference to its guard, which stays valid as guards_ grows because the
    // vector holds pointers.
    guards_.push_back(std::make_unique<TransferGuard>());
    try {
      workers_.emplace_back(&WebClient::Run, this, std::ref(*guards_.back()));
    } catch (const std::system_error&) {
      guards_.pop_back();  // the system has no thread to spare: the workers there are take the job
      if (workers_.empty()) {
        // The lock is still held, so the last job is the one just queued. With no worker to take
        // it, it is withdrawn and its failure reported through Poll.
        jobs_.pop_back();
        WebReply unsent;
        unsent.failure = WebFailure::Network;
        unsent.error = "no thread to send the request on";
        finished_.emplace_back(request->Id(), std::move(unsent));
        return request;
      }
    }
  }
  wake_.notify_one();
  return request;
}

void WebClient::Poll() {
  const auto now = std::chrono::steady_clock::now();
  for (const auto& guard : guards_) guard->CutIfPast(now);
  std::vector<std::pair<std::uint64_t, WebReply>> finished;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that callbacks run without the lock: one that submits a request locks mutex_
    // again, which would deadlock here.
    finished.swap(finished_);
  }
  for (auto& [id, reply] : finished) {
    // A named copy: clang 14 cannot capture a structured binding.
    const std::uint64_t finishedId = id;
    const auto it = std::find_if(open_.begin(), open_.end(),
                                 [finishedId](const auto& open) { return open->Id() == finishedId; });
    if (it == open_.end()) continue;
    const std::shared_ptr<WebRequest> request = std::move(*it);
    open_.erase(it);
    request->Finish(std::move(reply), true);
  }
}

void WebClient::Run(TransferGuard& guard) {
  // A server that hangs up while we write must not end the game with SIGPIPE.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

  std::unique_lock lock(mutex_);
  while (true) {
    // The count changes under the lock, so other threads see this worker as idle just while it
    // really waits.
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (stopping_) return;
    const WebJob job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    WebReply reply = RunTransfer(job, guard);
    lock.lock();
    finished_.emplace_back(job.id, std::move(reply));
  }
}

}  // namespace engine
