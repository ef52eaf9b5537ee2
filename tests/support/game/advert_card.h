#pragma once
#include "support/headless_engine.h"

namespace engine {
class GameObject;
}

namespace testing_support {

// The desktop shell's advert card on screen, or null.
engine::GameObject* ShownAdvertCard();
// Waits (up to 1 s) for a card and (up to 30 s) for its close button, and taps it;
// false when no card came or it stayed.
bool CloseTheAdvertCard(HeadlessEngine& h);

}  // namespace testing_support
