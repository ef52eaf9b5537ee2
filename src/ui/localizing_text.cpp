#include "ui/localizing_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "data/localizing_string_manager.h"

void LocalizingText::Refresh() {
  const auto* manager = LocalizingStringManager::Inst();
  auto* label = gameObject()->GetComponent<engine::Text>();
  if (label) manager->SetFont(label);
  std::string text = manager->GetLangValue(StringKey);
  if (label && !text.empty()) label->text = std::move(text);
}
