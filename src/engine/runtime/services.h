#pragma once

namespace engine {

class SoundManager;
class WebClient;
class RenderBackend;

// The process's engine facilities, for game code that reaches them the way a
// phone engine's static APIs are reached. Set by the runtime (or a test
// harness) for its lifetime; null before that. The world and the event system
// are reached through their own Current().
struct Services {
  static inline SoundManager* sound = nullptr;
  static inline WebClient* web = nullptr;
  static inline RenderBackend* renderer = nullptr;
};

}  // namespace engine
