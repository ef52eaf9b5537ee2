#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// Shows or hides an object, or the object of a component; an unset
// reference (a scene without that part) is skipped.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}
