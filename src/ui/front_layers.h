#pragma once
#include "data/mono_singleton.h"
#include "engine/core/game_object.h"

// The layers that lie over every screen: popups, the loading overlays, the
// question box and the native shell's own panels. The engine draws scenes in
// load order, so the layers live in a scene of their own that is moved to the
// front whenever another scene comes in after it.
class FrontLayers : public MonoSingleton<FrontLayers> {
 public:
  // In drawing order, bottom first.
  enum class Layer { Popup, ModalLoading, SceneLoading, SimplePopup, Shell, Count };

  engine::GameObject* Get(Layer layer);
  // Makes the layers' scene the last one loaded; a no-op when it already is.
  void BringToFront();

 protected:
  void Awake() override;
  void Update() override { BringToFront(); }

 private:
  engine::Ref<engine::GameObject> layers_[static_cast<int>(Layer::Count)];
};
