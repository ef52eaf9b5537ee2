#pragma once
#include <map>
#include <tuple>

#include "data/mono_singleton.h"
#include "engine/base/math.h"
#include "engine/render/render_backend.h"
#include "engine/ui/sprite.h"

// The lobby's and the shop's icons (what UIArt lacks), drawn by code at the size they are shown,
// in the palette of UIArt, and uploaded once per size.
class LobbyArt : public MonoSingleton<LobbyArt> {
 public:
  enum class Kind {
    RowCard,      // a song row's or a grid item's card
    SelectedFrame,
    PointerHint,  // the first-play hint's arrow, pointing right
    Speaker, SpeakerOff, Trophy, Share, Mail, Info, Plus,
    Cat, TopBar,
    Count,
  };

  // An empty sprite (plain colour) when nothing can draw it.
  const engine::Sprite& Get(Kind kind, engine::Vec2 size);

 protected:
  void OnDestroy() override;

 private:
  engine::RenderBackend* renderer_ = nullptr;
  std::map<std::tuple<int, int, int>, engine::Sprite> cache_;
};
