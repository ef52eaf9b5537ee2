#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/quest_clear_type.h"

// One row of the quest sheet.
struct QuestSheetData {
  std::int32_t index = 0;   // unique quest number
  std::int32_t type = 0;    // the group: 1, 2 or 3
  std::string cleartype;    // a QuestClearType name, as the sheet writes it
  std::int32_t jewel = 0;   // reward
  std::int32_t param1 = 0;  // target count

  std::int32_t Index() const { return index; }
  std::int32_t Type() const { return type; }
  const std::string& Cleartype() const { return cleartype; }
  std::int32_t Jewel() const { return jewel; }
  std::int32_t Param1() const { return param1; }
};

// A row with its clear type read.
struct QuestSheetCustomData : QuestSheetData {
  QuestClearType questClearType = QuestClearType::PLAY_SONG;
};

// The quest sheet "QuestSheet". Rows of the wrong shape (an unknown clear type,
// a repeated number, a target below 1) are logged and left out.
struct QuestSheet {
  static constexpr std::size_t kMaxRows = 200;
  static constexpr std::int32_t kMaxJewel = 100'000;
  static constexpr std::int32_t kMaxTarget = 10'000;

  std::string SheetName;
  std::string WorksheetName;
  std::vector<QuestSheetCustomData> dataArray;

  static QuestSheet Load();
};
