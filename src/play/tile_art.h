#pragma once
#include <map>
#include <utility>

#include "data/mono_singleton.h"
#include "engine/render/render_backend.h"
#include "engine/ui/sprite.h"

// The board's pictures in the chosen skin: the tile catalogue's own art when it
// has a picture for the skin, otherwise drawn here in the skin's colours.
class TileArt : public MonoSingleton<TileArt> {
 public:
  enum class Kind { Single, Long, White, Bonus, Bar, SoundSpot, Star, Crown, Background, LongBody, Track, Count };

  // Skins from 1; a skin past the palette wraps around it.
  const engine::Sprite& Get(Kind kind, int skin);
  // The board's background for a tier: -1 before the first star, then 0 to 2.
  const engine::Sprite& Background(int tier);

 protected:
  void OnDestroy() override;

 private:
  const engine::Sprite* CatalogueArt(Kind kind, int skin) const;
  const engine::Sprite& Cached(Kind kind, int entry);

  engine::RenderBackend* renderer_ = nullptr;
  std::map<std::pair<int, int>, engine::Sprite> cache_;
};
