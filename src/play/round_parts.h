#pragma once

class GameManager;
class PauseOverlay;

// Adds bonus time, the tier, jewel and description effects, the failure and
// the pause to the round's object and plugs them into its hooks; a pause shows pauseOverlay.
void InstallRoundParts(GameManager& game, PauseOverlay& pauseOverlay);

// The effect templates the round's parts make: "EffStarOn", "EffCrownOn", "EffDecreaseJewel".
void RegisterRoundEffectTemplates();
