/*
 * Blends from one tier's background picture to another's. The background fades to half while an
 * overlay with the new picture rises from half to full; then the background takes the picture at
 * full opacity and the overlay is hidden.
 */
#include "play/background_fader.h"

#include "engine/ui/ui_tweens.h"
#include "play/game_manager.h"
#include "play/shown.h"

void BackgroundFader::FadeTo(int tier) {
  const GameManager* game = GameManager::Inst();
  // A tier without a picture is ignored, and a fade already running goes on.
  if (tier < 0 || tier >= static_cast<int>(game->arraySpriteBG.size())) return;
  // The old routine is stopped along with its fades; left running, it would later put its own
  // picture over the new one.
  fading_.Stop();
  fadeOut_.Kill();
  fadeIn_.Kill();
  fading_ = StartRoutine(ProcessFadeBG(tier));
}

engine::Routine BackgroundFader::ProcessFadeBG(int tier) {
  const GameManager* game = GameManager::Inst();
  const engine::Sprite picture = game->arraySpriteBG[static_cast<std::size_t>(tier)];
  engine::Image* background = game->ImgBG.Get();
  engine::Image* overlay = game->ImgTierChageEffectBG.Get();
  if (background) fadeOut_ = engine::FadeTo(background, 0.5f, kFadeSeconds);
  if (overlay) {
    SetShown(game->ImgTierChageEffectBG, true);
    overlay->sprite = picture;
    overlay->color = {1, 1, 1, 0.5f};
    fadeIn_ = engine::FadeTo(overlay, 1, kFadeSeconds);
  }
  co_await engine::Seconds{kFadeSeconds};
  // The fades end in this same frame; stopped first, so their last step cannot
  // leave the new background half transparent.
  fadeOut_.Kill();
  fadeIn_.Kill();
  if (game->ImgBG) {
    game->ImgBG->sprite = picture;
    game->ImgBG->color = engine::Color::White();
  }
  SetShown(game->ImgTierChageEffectBG, false);
}
