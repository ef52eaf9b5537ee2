#pragma once
#include "data/mono_singleton.h"
#include "engine/ui/sprite.h"
#include "ui/art/sprite_cache.h"

// The board's pictures in the chosen skin. The tiles are UIArt's skin pictures at
// the size a row shows them; the round's own effects are drawn here in the skin's colours.
class TileArt : public MonoSingleton<TileArt> {
 public:
  enum class Kind { Single, Long, Bar, SoundSpot, LongBody, Track, Wrong, Count };  // Wrong: a wrong touch's cell

  // Skins from 1, as UIArt::Skin numbers them.
  const engine::Sprite& Get(Kind kind, int skin);

 protected:
  void OnDestroy() override;

 private:
  SpriteCache cache_{"TileArt"};
};
