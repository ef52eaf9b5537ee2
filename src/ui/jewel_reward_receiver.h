#pragma once

// Implemented by the jewel reward popup: the jewels a screen has already paid, to confirm.
class JewelRewardReceiver {
 public:
  enum class ByWhere : int { DailyBonus = 0, RewardDailyQuest = 1, ETC = 2 };

  virtual ~JewelRewardReceiver() = default;
  virtual void SetData(int recvJewelCount, ByWhere byWhere) = 0;
};
