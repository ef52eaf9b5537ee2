#pragma once
#include <map>
#include <tuple>

#include "data/mono_singleton.h"
#include "engine/base/math.h"
#include "engine/render/render_backend.h"
#include "engine/ui/sprite.h"

// The screens' pictures, drawn by code at the size they are shown and uploaded
// once per size. The palette follows the title art: night blue and purple,
// white text and a warm accent.
class UIArt : public MonoSingleton<UIArt> {
 public:
  enum class Kind {
    Panel,            // a dialog's rounded card
    PrimaryButton,    // accent pill
    SecondaryButton,  // outlined pill
    CloseButton,      // round button with a cross
    Jewel,            // the gem of the jewel gain effect
    BadgeStar,        // round badge with a star
    BadgeNote,        // round badge with a note
    BadgeAlert,       // round badge with an exclamation mark
    Spinner,          // a ring of dots, brightest at the top
    Backdrop,         // night sky with the four lanes: drawn small, shown stretched
    RoundedWhite,     // a plain white rounded card, for tinting
    Ring,             // an accent ring, for count-down gauges
    Count,
  };

  static constexpr engine::Color Night = engine::Color::Hex(0x1d1f4a);
  static constexpr engine::Color Purple = engine::Color::Hex(0x5a3f8c);
  static constexpr engine::Color Accent = engine::Color::Hex(0xffc65c);
  static constexpr engine::Color TextLight = engine::Color::Hex(0xffffff);
  static constexpr engine::Color TextSoft = engine::Color::Hex(0xe8dcff);
  static constexpr engine::Color TextOnAccent = engine::Color::Hex(0x3b2a12);
  static constexpr engine::Color Dim = engine::Color::Hex(0x0b0b1e, 0.62f);

  // An empty sprite (plain colour) when nothing can draw it.
  const engine::Sprite& Get(Kind kind, engine::Vec2 size);

 protected:
  void OnDestroy() override;

 private:
  engine::RenderBackend* renderer_ = nullptr;
  std::map<std::tuple<int, int, int>, engine::Sprite> cache_;
};
