#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/null_backend.h"

namespace engine {

// A silent backend that writes down every play, in order, so tests and the headless
// harness can check what was heard.
class RecordingBackend final : public NullBackend {
 public:
  struct Play {
    std::string clipName;
    float volume = 0;
    float pitch = 0;
    bool loop = false;
    std::int64_t frame = 0;  // frames polled before the request
    double seconds = 0;      // frame time polled before the request
    VoiceId voice = 0;
  };

  VoiceId Start(std::string_view clipName, float volume, float pitch, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;

  // The voice's volume now (after any master volume or mute change); 0 if never started.
  float VolumeOf(VoiceId voice) const;

  const std::vector<Play>& Plays() const { return plays_; }
  std::vector<std::string> ClipNames() const;
  void Clear() { plays_.clear(); }  // the record only; voices play on

 private:
  std::vector<Play> plays_;
  std::map<VoiceId, float> volumes_;
};

}  // namespace engine
