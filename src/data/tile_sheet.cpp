#include "data/tile_sheet.h"

#include <limits>

#include "data/sheet_file.h"
#include "data/sheet_row.h"
#include "data/tile_sheet_custom_data.h"

TileSheet TileSheet::Load() {
  TileSheet sheet;
  std::optional<SheetFile> file = SheetFile::Load("TileSheet");
  if (!file) return sheet;
  sheet.SheetName = file->SheetName;
  sheet.WorksheetName = file->WorksheetName;
  constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();
  for (std::size_t k = 0; k < file->rows.size(); ++k) {
    SheetRow row(file->fileName, k, file->rows[k]);
    TileSheetData data;
    data.index = row.Int("index", 1, kAny);
    data.locktype = row.Text("locktype");
    data.price = row.Int("price", 0, kMaxPrice);
    data.voice = row.Int("voice", 0, kMaxVoice);
    data.tag = row.Int("tag", -kAny, kAny);
    data.count = row.Int("count", 0, kMaxAdCount);
    // Skins are addressed by position, and the stored arrays follow it.
    if (data.index != 0 && data.index != static_cast<std::int32_t>(k + 1)) {
      row.Fail("\"index\" is " + std::to_string(data.index) + " but must be its row number " + std::to_string(k + 1));
    }
    if (!ParseTileLockType(data.locktype)) {
      row.Fail("\"locktype\" is \"" + data.locktype + "\", not one of None, Free, Ad, Jewel");
    }
    if (row.Accept()) sheet.dataArray.push_back(data);
  }
  return sheet;
}
