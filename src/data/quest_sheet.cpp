/*
 * Reads the quest sheet through SheetFile::Read, whose callback fills one quest per row, and adds
 * two checks of its own: the condition name must be known and the quest number new.
 */
#include "data/quest_sheet.h"

#include <algorithm>
#include <limits>

#include "data/sheet_file.h"
#include "data/sheet_row.h"

QuestSheet QuestSheet::Load() {
  return SheetFile::Read<QuestSheet>("QuestSheet", [](SheetRow& row, const QuestSheet& sheet) {
    QuestSheetCustomData data;
    data.index = row.Int("index", 1, std::numeric_limits<std::int32_t>::max());
    data.type = row.Int("type", 1, 3);
    data.cleartype = row.Text("cleartype");
    data.jewel = row.Int("jewel", 0, kMaxJewel);
    data.param1 = row.Int("param1", 1, kMaxTarget);
    if (auto clearType = ParseQuestClearType(data.cleartype)) {
      data.questClearType = *clearType;
    } else {
      row.Fail("\"cleartype\" \"" + data.cleartype + "\" is not a quest condition");
    }
    // The sheet holds just the rows accepted so far, so a number from a rejected row can be used
    // again by a later one.
    const bool repeated = std::any_of(sheet.dataArray.begin(), sheet.dataArray.end(),
                                      [&](const QuestSheetCustomData& d) { return d.index == data.index; });
    if (repeated) row.Fail("quest " + std::to_string(data.index) + " is already given by an earlier row");
    return data;
  });
}
