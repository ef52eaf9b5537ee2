#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {

// A world with one scene and an event system; objects are placed by their
// centre (pivot 0.5) in world units.
class UiTest : public ::testing::Test {
 protected:
  World world;
  Scene& scene = world.CreateScene("Ui");
  EventSystem events{world};

  GameObject* Box(GameObject* parent, std::string name, Vec2 position, Vec2 size) {
    GameObject* o = parent ? parent->AddChild(std::move(name)) : scene.CreateObject(std::move(name));
    o->transform().localPosition = position;
    o->transform().size = size;
    return o;
  }
  Image* ImageBox(GameObject* parent, std::string name, Vec2 position, Vec2 size) {
    return Box(parent, std::move(name), position, size)->AddComponent<Image>();
  }
  // A button with an image, counting its clicks into `clicks`.
  Button* CountingButton(GameObject* parent, std::string name, Vec2 position, Vec2 size, int& clicks) {
    Image* image = ImageBox(parent, std::move(name), position, size);
    Button* button = image->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
  void Tap(Vec2 at, std::int64_t pointer = 0) {
    events.PointerDown(pointer, at);
    events.PointerUp(pointer, at);
  }
  void Frames(int count, float dt = 1 / 60.f) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }
};

}  // namespace engine
