#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One of today's quests.
struct QuestData {
  std::int32_t index = 0;  // the quest number
  std::int32_t progress = 0;
  bool isRecvReward = false;  // reward claimed
};

// Today's three quests, in group order, and the all-clear claim.
struct TodayQuestData {
  std::vector<QuestData> questDatas;
  bool isAllCompleteRecvReward = false;

  // {"questDatas":[{"index":..,"progress":..,"isRecvReward":..},..],"isAllCompleteRecvReward":..}
  std::string ToJson() const;
  // Nothing when the text is not that form or does not hold `questCount` quests.
  static std::optional<TodayQuestData> FromJson(std::string_view text, std::size_t questCount);
};
