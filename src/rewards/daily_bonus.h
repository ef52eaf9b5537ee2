#pragma once

// The daily bonus counter of the player data: two claims per local day, the
// first free (step 0), the second after an advert (step 1).
struct DailyBonus {
  static constexpr int kClaimsPerDay = 2;

  // Claims left today (0, 1 or 2), rolling the day over first.
  static int GetDailyBonusRemainCount();
  // The jewels of the next claim today.
  static int NextRewardJewelCount();
  // Pays the next step and stores the claim; false, paying nothing, when none is left today.
  static bool RecvDailyBonus();
};
