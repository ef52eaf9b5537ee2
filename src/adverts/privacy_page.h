#pragma once

namespace engine {
class GameObject;
}

// The name of the page's root object, one at a time on its layer.
inline constexpr const char* kPrivacyPageName = "PrivacyPage";

// The desktop edition's own privacy page, over everything: what the game
// stores, in which folder, and that nothing leaves the machine unless a
// service host is set. Its close button and the back key take it away.
engine::GameObject* ShowPrivacyPage(engine::GameObject& layer);
