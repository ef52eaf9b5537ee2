#pragma once
#include <memory>
#include <mutex>

#include "engine/audio/audio_backend.h"

namespace engine {

// Another backend behind one lock, so that a press can start its notes from the thread
// that delivers it while the main thread goes on using the backend.
class LockedBackend final : public AudioBackend {
 public:
  explicit LockedBackend(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}

  bool Open() override;
  void Close() override;
  void Load(std::shared_ptr<const AudioClip> clip) override;
  VoiceId Start(std::string_view clipName, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  std::vector<VoiceId> PollEnded(float deltaSeconds) override;

 private:
  std::unique_ptr<AudioBackend> inner_;
  mutable std::mutex lock_;
};

}  // namespace engine
