/*
 * Writes the jewel balance into a label at the start, whatever the shared switch says, then at
 * each update while it is on.
 */
#include "ui/jewel_update.h"

#include <string>

#include "data/player_data_manager.h"
#include "engine/core/game_object.h"

void JewelUpdate::Start() {
  if (!textJewel) textJewel = gameObject()->GetComponent<engine::Text>();
  Refresh();
}

void JewelUpdate::Update() {
  if (update) Refresh();
}

void JewelUpdate::Refresh() {
  engine::Text* text = textJewel.Get();
  if (!text) return;
  std::string shown = std::to_string(PlayerDataManager::Inst()->JewelCount.Get());
  // An unchanged balance leaves the label's text alone.
  if (text->text != shown) text->text = std::move(shown);
}
