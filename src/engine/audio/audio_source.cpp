/*
 * Each call reaches the manager through the weak owner and asks it about slot and generation
 * together, so a default-made or stale handle reads as false and its Stop does nothing.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/sound_manager.h"

namespace engine {

SoundManager* AudioSource::Owner() const {
  // The lock covers only the cell holding the manager's pointer; it does not keep the manager
  // itself alive.
  const std::shared_ptr<SoundManager* const> owner = owner_.lock();
  return owner ? *owner : nullptr;
}

AudioSource::operator bool() const {
  const SoundManager* owner = Owner();
  return owner && owner->IsLive(slot_, generation_);
}

bool AudioSource::IsPlaying() const {
  const SoundManager* owner = Owner();
  return owner && owner->IsSounding(slot_, generation_);
}

void AudioSource::Stop() const {
  if (SoundManager* owner = Owner(); owner && owner->IsLive(slot_, generation_)) owner->Stop(slot_);
}

}  // namespace engine
