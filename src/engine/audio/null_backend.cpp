/*
 * Keeps voices as countdowns instead of sounds. Load records a clip's length, Start turns it into
 * seconds left, and PollEnded takes the frame time off and returns the voices that ran out, after
 * those ended by Stop or Close since the previous poll.
 */
#include "engine/audio/null_backend.h"

#include <cmath>

namespace engine {

void NullBackend::Close() {
  for (const auto& [id, voice] : voices_) stopped_.push_back(id);
  voices_.clear();
}

void NullBackend::Load(std::shared_ptr<const AudioClip> clip) {
  if (clip) clipSeconds_[clip->name] = clip->Seconds();
}

VoiceId NullBackend::Start(std::string_view clipName, float, float pitch, bool loop) {
  auto clip = clipSeconds_.find(clipName);
  if (clip == clipSeconds_.end() || !(pitch > 0) || !std::isfinite(pitch)) return 0;
  const VoiceId id = nextVoice_++;
  // A 2 second clip at pitch 2 lasts 1 second.
  voices_[id] = Voice{clip->second / pitch, loop, frames_};
  return id;
}

void NullBackend::Stop(VoiceId voice) {
  if (voices_.erase(voice) > 0) stopped_.push_back(voice);
}

bool NullBackend::IsPlaying(VoiceId voice) const { return voices_.contains(voice); }

void NullBackend::SetVolume(VoiceId, float) {}

std::vector<VoiceId> NullBackend::PollEnded(float deltaSeconds) {
  std::vector<VoiceId> ended = std::move(stopped_);
  stopped_.clear();
  const double step = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0.0;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    // This frame's time passed before a voice started in it, so that voice does not age yet.
    if (!voice.loop && voice.startFrame < frames_) voice.secondsLeft -= step;
    if (!voice.loop && voice.secondsLeft <= 0) {
      ended.push_back(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  // Raised after the loop: a voice started from now on carries the new count, so the next poll
  // leaves it alone and the one after ages it.
  ++frames_;
  elapsed_ += step;
  return ended;
}

}  // namespace engine
