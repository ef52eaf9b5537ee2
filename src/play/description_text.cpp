/*
 * Swaps a timed text in for the score through one routine, whose handle lets a new call end the
 * old one.
 */
#include "play/description_text.h"

#include "play/game_manager.h"
#include "play/shown.h"

void DescriptionText::Show(std::string text) {
  // Otherwise a text shown 2 s after another would vanish 1 s later.
  showing_.Stop();
  showing_ = StartRoutine(ProcessShowingTextDesc(std::move(text)));
}

engine::Routine DescriptionText::ProcessShowingTextDesc(std::string text) {
  GameManager* game = GameManager::Inst();
  SetShown(game->textScore, false);
  SetShown(game->UITier, false);
  if (game->textDesc) game->textDesc->text = text;
  SetShown(game->textDesc, true);
  co_await engine::Seconds{kShowingSeconds};
  SetShown(game->textScore, true);
  SetShown(game->textDesc, false);
}
