/*
 * Extends the silent backend's Start so that each voice it grants is logged with the frames and
 * seconds polled so far, and keeps the latest volume of each voice in a map.
 */
#include "engine/audio/recording_backend.h"

namespace engine {

VoiceId RecordingBackend::Start(std::string_view clipName, float volume, float pitch, bool loop) {
  const VoiceId voice = NullBackend::Start(clipName, volume, pitch, loop);
  if (voice != 0) {
    plays_.push_back(Play{std::string(clipName), volume, pitch, loop, FrameCount(), ElapsedSeconds(), voice});
    volumes_[voice] = volume;
  }
  return voice;
}

void RecordingBackend::SetVolume(VoiceId voice, float volume) {
  // A voice that has ended keeps its last volume, so VolumeOf still answers for it.
  if (IsPlaying(voice)) volumes_[voice] = volume;
}

float RecordingBackend::VolumeOf(VoiceId voice) const {
  auto it = volumes_.find(voice);
  return it == volumes_.end() ? 0.0f : it->second;
}

std::vector<std::string> RecordingBackend::ClipNames() const {
  std::vector<std::string> names;
  names.reserve(plays_.size());
  for (const Play& play : plays_) names.push_back(play.clipName);
  return names;
}

}  // namespace engine
