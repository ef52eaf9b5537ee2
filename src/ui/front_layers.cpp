/*
 * Builds the overlay layers under one object and keeps that object in the scene loaded last. The
 * check runs at each update; when another scene has come in later, the object moves to a newly
 * created one.
 */
#include "ui/front_layers.h"

#include "engine/core/world.h"
#include "engine/render/render_backend.h"

namespace {

constexpr const char* kSceneName = "FrontLayers";
// In the order of Layer: Awake uses the same index for name and slot.
constexpr const char* kLayerNames[] = {"PopupLayer", "ModalLoadingLayer", "SceneLoadingLayer", "SimplePopupLayer",
                                       "ShellLayer"};

engine::Scene* LastLoadedScene(engine::World& world) {
  const auto& scenes = world.Scenes();
  // Searched from the back; a scene on its way out does not count as last.
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
    if (!(*it)->unloading()) return it->get();
  }
  return nullptr;
}

}  // namespace

engine::GameObject* FrontLayers::Get(Layer layer) { return layers_[static_cast<int>(layer)].Get(); }

void FrontLayers::BringToFront() {
  auto& world = engine::World::Current();
  engine::Scene* current = gameObject()->scene();
  // Layers that are going with their scene stay with it.
  if (current && (current->unloading() || current == LastLoadedScene(world))) return;
  engine::Scene& front = world.CreateScene(kSceneName);
  gameObject()->SetParent(front.root());
  // A scene made only to hold the layers is left empty: drop it.
  if (current && current->name() == kSceneName) world.UnloadScene(current);
}

void FrontLayers::Awake() {
  MonoSingleton::Awake();
  gameObject()->transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  for (int i = 0; i < static_cast<int>(Layer::Count); ++i) {
    layers_[i] = gameObject()->AddChild(kLayerNames[i]);
    layers_[i]->transform().size = gameObject()->transform().size;
  }
}
