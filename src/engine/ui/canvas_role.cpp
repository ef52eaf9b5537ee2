/*
 * Sorts a component into the role that drawing and hit testing act on, testing its base classes
 * once per concrete type and answering from a table after that.
 */
#include "engine/ui/canvas_role.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/cached_layer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/window_span.h"

namespace engine {

CanvasRole RoleOf(const Component& component) {
  // Main thread only, like the rest of the tree.
  static std::unordered_map<const std::type_info*, CanvasRole> known;
  // Names the concrete class, so two subclasses of Graphic get an entry each.
  const std::type_info* type = &typeid(component);
  auto it = known.find(type);
  if (it != known.end()) return it->second;
  CanvasRole role = CanvasRole::Other;
  // The first match wins: a class that is both a Graphic and a CanvasGroup counts as a Graphic.
  if (dynamic_cast<const Graphic*>(&component)) {
    role = CanvasRole::Graphic;
  } else if (dynamic_cast<const CanvasGroup*>(&component)) {
    role = CanvasRole::Group;
  } else if (dynamic_cast<const RectMask*>(&component)) {
    role = CanvasRole::Mask;
  } else if (dynamic_cast<const CachedLayer*>(&component)) {
    role = CanvasRole::Layer;
  } else if (dynamic_cast<const WindowSpan*>(&component)) {
    role = CanvasRole::Span;
  }
  known.emplace(type, role);
  return role;
}

}  // namespace engine
