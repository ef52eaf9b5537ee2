#include "play/get_jewel_sound.h"

#include "engine/base/log.h"
#include "ui/sound_sfx.h"

void GetJewelSound::PlaySoundGetJewel(int index) {
  // Past 2 the sum would name another effect, so it is refused rather than played.
  if (index < 0 || index > 2) {
    engine::Debug::LogWarning("not set sound index");
    return;
  }
  SoundSFX::Play(static_cast<SFXIndex>(static_cast<int>(SFXIndex::GetJewelInShop1) + index));
}
