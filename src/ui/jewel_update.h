#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// The balance text of the top menu. While `update` is true every counter
// follows the balance; the result screen freezes them while it banks a round.
class JewelUpdate : public engine::Component {
 public:
  static inline bool update = true;
  engine::Ref<engine::Text> textJewel;

  // Shows the current balance.
  void Refresh();

 protected:
  void Start() override;
  void Update() override;
};
