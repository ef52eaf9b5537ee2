#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The lobby's view of the chosen tile skin; touching it opens the collection.
class UITileSelector : public engine::Component {
 public:
  engine::Ref<engine::Image> imgSelectedTile;
  engine::Ref<engine::Text> textSelectedTileName;

  void Refresh();
  void OnPressTileSelect();

 protected:
  void Start() override;
};
