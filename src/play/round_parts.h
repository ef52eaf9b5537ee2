#pragma once

class GameManager;

// Adds bonus time, the tier, jewel and description effects, the failure and
// the pause to the round's object and plugs them into its hooks.
void InstallRoundParts(GameManager& game);

// The effect templates the round's parts make: "EffStarOn", "EffCrownOn", "EffDecreaseJewel".
void RegisterRoundEffectTemplates();
