#pragma once
#include <functional>

namespace engine {
class GameObject;
}

// The desktop shell's stand-in for a rewarded video: a card playing a short
// clip of the game itself, with a count-down after which its close button
// appears. Pressing it removes the card and runs onClosed.
engine::GameObject* ShowSimulatedAdvertCard(engine::GameObject& parent, float seconds, std::function<void()> onClosed);
