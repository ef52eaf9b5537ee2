#pragma once

namespace engine {
class GameObject;
}

// The offers' opening: the panel grows from 0.2 of its size over 0.5 s, in-out-back.
void ScaleOfferPanelIn(engine::GameObject* panel);
