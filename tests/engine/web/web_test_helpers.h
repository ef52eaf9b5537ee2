#pragma once
#include <pthread.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "engine/web/web_client.h"

namespace engine {

// Polls as a frame loop would. The bound only keeps a broken build from hanging the run.
inline void PollUntilDone(WebClient& client, const WebRequest& request) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(request.IsDone()) << request.Url();
}

// Test servers start their threads from the calling thread, which they take
// the mask from: a client that hangs up mid-reply must not stop the run.
inline void BlockBrokenPipes() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

}  // namespace engine
