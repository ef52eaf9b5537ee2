#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// No audio device: the game runs silent. Plays are accepted and end after their
// clip's length (at their pitch) of frame time has passed, so end callbacks and caps
// behave as with a device; a looped play lasts until stopped.
class NullBackend : public AudioBackend {
 public:
  bool Open() override { return true; }
  void Close() override;
  void Load(std::shared_ptr<const AudioClip> clip) override;
  VoiceId Start(std::string_view clipName, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  std::vector<VoiceId> PollEnded(float deltaSeconds) override;

 protected:
  // Frames polled so far, and the frame time they added up to.
  std::int64_t FrameCount() const { return frames_; }
  double ElapsedSeconds() const { return elapsed_; }

 private:
  struct Voice {
    double secondsLeft = 0;
    bool loop = false;
    std::int64_t startFrame = 0;
  };

  std::map<std::string, double, std::less<>> clipSeconds_;
  std::map<VoiceId, Voice> voices_;  // in start order, so ends are reported in order
  std::vector<VoiceId> stopped_;
  VoiceId nextVoice_ = 1;
  std::int64_t frames_ = 0;
  double elapsed_ = 0;
};

}  // namespace engine
