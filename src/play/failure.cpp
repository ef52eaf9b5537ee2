#include "play/failure.h"

#include "engine/base/log.h"
#include "play/continue_game.h"
#include "play/game_manager.h"
#include "play/jewel_effect.h"
#include "ui/sound_sfx.h"

void RoundFailure::StartFailure() { StartRoutine(ProcessGameFail()); }

engine::Routine RoundFailure::ProcessGameFail() {
  GameManager* game = GameManager::Inst();
  SoundSFX::Play("C1");
  game->model().Stop();
  co_await engine::Seconds{kOfferDelaySeconds};
  if (game->retryCount < kRetryLimit) {
    // The offer lives on the popup layer and may outlast the game scene.
    const engine::Ref<GameManager> round(game);
    const engine::Ref<JewelEffect> payment(gameObject()->GetComponent<JewelEffect>());
    const auto restart = [round] {
      if (round) RestartGame(*round);
    };
    const auto paid = [payment] {
      if (payment) payment->PlayEffectDecreaseJewel();
    };
    if (continueOffer && continueOffer(game->RoundData(), restart, paid)) co_return;
    // Without the offer the round would wait for ever: it ends here.
    engine::Debug::LogWarning("RoundFailure: the continue offer did not open; the round ends");
  }
  game->EndRound();
}
