#pragma once
#include "data/mono_singleton.h"
#include "engine/base/math.h"
#include "engine/ui/sprite.h"
#include "ui/art/sprite_cache.h"

// The lobby's and the shop's icons that UIArt lacks, drawn by code in the palette
// of UIArt, one pixel per canvas unit, and uploaded once per size.
class LobbyArt : public MonoSingleton<LobbyArt> {
 public:
  enum class Kind {
    RowCard,      // a song row's or a grid item's card
    SelectedFrame,
    PointerHint,  // the first-play hint's arrow, pointing right
    Speaker, SpeakerOff, Trophy, Share, Mail, Info, Plus,
    TopBar,
    Count,
  };

  // An empty sprite (plain colour) when nothing can draw it.
  const engine::Sprite& Get(Kind kind, engine::Vec2 size);

 protected:
  void OnDestroy() override;

 private:
  SpriteCache cache_{"LobbyArt"};
};
