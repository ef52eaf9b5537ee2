/*
 * Forwards each call to inner_ while holding lock_, so calls from different threads reach the
 * inner backend one at a time. The lock lasts until the result has been built, and std::mutex is
 * not recursive, so the inner backend must not call back into this object from within a call.
 */
#include "engine/audio/locked_backend.h"

#include <utility>

namespace engine {

bool LockedBackend::Open() {
  std::lock_guard hold(lock_);
  return inner_->Open();
}

void LockedBackend::Close() {
  std::lock_guard hold(lock_);
  inner_->Close();
}

void LockedBackend::Load(std::shared_ptr<const AudioClip> clip) {
  std::lock_guard hold(lock_);
  inner_->Load(std::move(clip));
}

VoiceId LockedBackend::Start(std::string_view clipName, float volume, float pitch, bool loop) {
  std::lock_guard hold(lock_);
  return inner_->Start(clipName, volume, pitch, loop);
}

void LockedBackend::Stop(VoiceId voice) {
  std::lock_guard hold(lock_);
  inner_->Stop(voice);
}

bool LockedBackend::IsPlaying(VoiceId voice) const {
  std::lock_guard hold(lock_);
  return inner_->IsPlaying(voice);
}

void LockedBackend::SetVolume(VoiceId voice, float volume) {
  std::lock_guard hold(lock_);
  inner_->SetVolume(voice, volume);
}

std::vector<VoiceId> LockedBackend::PollEnded(float deltaSeconds) {
  std::lock_guard hold(lock_);
  return inner_->PollEnded(deltaSeconds);
}

}  // namespace engine
