#pragma once
#include "engine/core/component.h"

// Plays one of the three jewel-gain sounds, for animation and interface events.
class GetJewelSound : public engine::Component {
 public:
  // 0 to 2: GetJewelInShop1 to GetJewelInShop3; any other number logs "not set sound index".
  void PlaySoundGetJewel(int index);
};
