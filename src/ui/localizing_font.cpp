/*
 * Passes the label on the same object to the string manager for its font; without one it does
 * nothing.
 */
#include "ui/localizing_font.h"

#include "data/localizing_string_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

void LocalizingFont::Refresh() {
  if (auto* label = gameObject()->GetComponent<engine::Text>()) LocalizingStringManager::Inst()->SetFont(label);
}
