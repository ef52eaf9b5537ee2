#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class PlayerDataManager;

// The balance text of the top menu: it shows the balance when it starts, then each
// balance the player data tells it (which holds it while the result banks a round).
class JewelUpdate : public engine::Component {
 public:
  engine::Ref<engine::Text> textJewel;

  // Listens to the balance for as long as this counter stands.
  void Follow(PlayerDataManager& player);
  // Shows the current balance.
  void Refresh();

 protected:
  void Start() override;

 private:
  void Show(int balance);
};
