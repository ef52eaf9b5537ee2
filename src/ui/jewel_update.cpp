/*
 * Writes the player's jewel balance into a text label, once at start and on each change signalled
 * by the PlayerDataManager passed to Follow.
 */
#include "ui/jewel_update.h"

#include <string>

#include "data/player_data_manager.h"
#include "engine/core/game_object.h"

void JewelUpdate::Start() {
  if (!textJewel) textJewel = gameObject()->GetComponent<engine::Text>();
  Refresh();
}

void JewelUpdate::Follow(PlayerDataManager& player) {
  player.shownJewelsChanged.Connect(*this, [this](int balance) { Show(balance); });
}

void JewelUpdate::Refresh() { Show(PlayerDataManager::Inst()->JewelCount.Get()); }

void JewelUpdate::Show(int balance) {
  engine::Text* text = textJewel.Get();
  if (!text) return;
  std::string shown = std::to_string(balance);
  // An unchanged balance leaves the label untouched.
  if (text->text != shown) text->text = std::move(shown);
}
