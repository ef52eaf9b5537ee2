/*
 * Turns sheet rows into TileSheetData, range-checking the numbers and failing rows whose number or
 * lock word does not fit.
 */
#include "data/tile_sheet.h"

#include <limits>

#include "data/sheet_file.h"
#include "data/tile_sheet_custom_data.h"

TileSheet TileSheet::Load() {
  constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();
  return SheetFile::Read<TileSheet>("TileSheet", [](SheetRow& row, const TileSheet&) {
    TileSheetData data;
    data.index = row.Int("index", 1, kAny);
    data.locktype = row.Text("locktype");
    data.price = row.Int("price", 0, kMaxPrice);
    data.voice = row.Int("voice", 0, kMaxVoice);
    data.tag = row.Int("tag", -kAny, kAny);
    data.count = row.Int("count", 0, kMaxAdCount);
    // Skins are addressed by position, and the stored arrays follow it.
    const auto number = static_cast<std::int32_t>(row.position() + 1);
    // An index of 0 skips this check; any other must match, so the row at position 3 has to carry
    // 4.
    if (data.index != 0 && data.index != number) {
      row.Fail("\"index\" is " + std::to_string(data.index) + " but must be its row number " + std::to_string(number));
    }
    // Only the spelling is tested here; the parsed value is dropped and the row keeps its text.
    if (!ParseTileLockType(data.locktype)) {
      row.Fail("\"locktype\" is \"" + data.locktype + "\", not one of None, Free, Ad, Jewel");
    }
    return data;
  });
}
