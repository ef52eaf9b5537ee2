#pragma once

namespace engine {

class Component;

// What a component is to the canvas walk. Found by dynamic_cast once per
// concrete type and remembered: the walk asks for every component of every
// object, every frame, and a failing dynamic_cast costs string compares.
enum class CanvasRole { Other, Graphic, Group, Mask, Layer, Span };

CanvasRole RoleOf(const Component& component);

}  // namespace engine
