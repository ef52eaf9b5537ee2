#pragma once
#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

// The name of the card's root object, one at a time on its layer.
inline constexpr const char* kSimulatedAdvertCardName = "AdvertCard";

// What the desktop shell's stand-in advert shows.
struct SimulatedAdvert {
  std::string_view headlineKey;  // the corner line ("Ad playing…")
  std::string_view footerKey;    // the line under the clip
  float seconds;                 // until the close button appears
};

// The desktop shell's stand-in for an advert: a card playing a short clip of
// the game itself, with a count-down after which its close button appears.
// Pressing it removes the card and runs onClosed.
engine::GameObject* ShowSimulatedAdvertCard(engine::GameObject& parent, const SimulatedAdvert& advert,
                                            std::function<void()> onClosed);
