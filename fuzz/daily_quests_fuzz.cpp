// Arbitrary text as the stored progress of today's quests: what is taken must
// hold the asked number of quests within their ranges and store back as itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/log.h"
#include "rewards/today_quest_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::size_t count : {std::size_t{0}, std::size_t{3}}) {
    const std::optional<TodayQuestData> read = TodayQuestData::FromJson(text, count);
    if (!read) continue;
    if (read->questDatas.size() != count) __builtin_trap();
    for (const QuestData& quest : read->questDatas) {
      if (quest.index < 1 || quest.progress < 0) __builtin_trap();
    }
    const std::optional<TodayQuestData> again = TodayQuestData::FromJson(read->ToJson(), count);
    if (!again || again->ToJson() != read->ToJson()) __builtin_trap();
  }
  return 0;
}
