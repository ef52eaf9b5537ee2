/*
 * Fills labels from the string table by key, singly or across the loaded scenes. RefreshAll
 * gathers a scene's labels into a list before refreshing them.
 */
#include "ui/localizing_text.h"

#include <vector>

#include "data/localizing_string_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

void LocalizingText::RefreshAll() {
  for (const auto& scene : engine::World::Current().Scenes()) {
    std::vector<LocalizingText*> labels;
    scene->root()->GetComponentsInChildren(labels, true);
    for (LocalizingText* label : labels) label->Refresh();
  }
}

void LocalizingText::Refresh() {
  const auto* manager = LocalizingStringManager::Inst();
  auto* label = gameObject()->GetComponent<engine::Text>();
  // Done before the lookup, so a label gets its font even when its key has no text.
  if (label) manager->SetFont(label);
  std::string text = manager->GetLangValue(StringKey);
  if (label && !text.empty()) label->text = std::move(text);
}
