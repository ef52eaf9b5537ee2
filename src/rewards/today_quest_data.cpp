/*
 * Turns the day's quest state into JSON text and back. Reading is all or nothing: one missing
 * field, wrong type or out-of-range number rejects the whole text, so the caller never receives a
 * half-filled day.
 */
#include "rewards/today_quest_data.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/base/json_reader.h"
#include "engine/base/log.h"

namespace {

std::optional<QuestData> ReadQuest(const nlohmann::json& node) {
  if (!node.is_object()) return std::nullopt;
  auto index = node.find("index");
  auto progress = node.find("progress");
  auto claimed = node.find("isRecvReward");
  if (index == node.end() || progress == node.end() || claimed == node.end() || !claimed->is_boolean()) {
    return std::nullopt;
  }
  // Quest numbers start at 1 and progress at 0. The INT32_MAX bound makes the narrowing casts
  // below lossless.
  auto indexValue = engine::ReadInt(*index, 1, INT32_MAX);
  auto progressValue = engine::ReadInt(*progress, 0, INT32_MAX);
  if (!indexValue || !progressValue) return std::nullopt;
  return QuestData{static_cast<std::int32_t>(*indexValue), static_cast<std::int32_t>(*progressValue),
                   claimed->get<bool>()};
}

}  // namespace

std::string TodayQuestData::ToJson() const {
  // The ordered variant keeps keys in the order they are added, so equal data gives equal text.
  nlohmann::ordered_json quests = nlohmann::ordered_json::array();
  for (const QuestData& q : questDatas) {
    quests.push_back({{"index", q.index}, {"progress", q.progress}, {"isRecvReward", q.isRecvReward}});
  }
  nlohmann::ordered_json root;
  root["questDatas"] = std::move(quests);
  root["isAllCompleteRecvReward"] = isAllCompleteRecvReward;
  return root.dump();
}

std::optional<TodayQuestData> TodayQuestData::FromJson(std::string_view text, std::size_t questCount) {
  // The form nests three deep (root, list, quest), which fits within the depth limit of 4.
  engine::JsonReader reader({.maxBytes = 64 * 1024, .maxDepth = 4, .maxElements = 256});
  std::optional<nlohmann::json> json = reader.Parse(text, "DailyQuestProgress");
  if (!json) return std::nullopt;
  if (!json->is_object()) return std::nullopt;
  auto quests = json->find("questDatas");
  auto allClear = json->find("isAllCompleteRecvReward");
  // The count is checked before any quest is read, so code indexing by group can rely on a full
  // list.
  if (quests == json->end() || !quests->is_array() || quests->size() != questCount) return std::nullopt;
  if (allClear == json->end() || !allClear->is_boolean()) return std::nullopt;
  TodayQuestData data;
  data.isAllCompleteRecvReward = allClear->get<bool>();
  for (const nlohmann::json& node : *quests) {
    std::optional<QuestData> quest = ReadQuest(node);
    if (!quest) return std::nullopt;
    data.questDatas.push_back(*quest);
  }
  return data;
}
