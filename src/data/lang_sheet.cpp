/*
 * Fills typed rows from the raw sheet through one table that pairs column names with member
 * pointers, so a new language needs a field in LangSheetData and an entry in that table. Load
 * reads the cells by name, then asks the row whether to keep it.
 */
#include "data/lang_sheet.h"

#include "data/sheet_file.h"
#include "data/sheet_row.h"

namespace {

constexpr struct {
  const char* name;
  std::string LangSheetData::*cell;
} kColumns[] = {
    {"key", &LangSheetData::key}, {"en", &LangSheetData::en},     {"kr", &LangSheetData::kr},
    {"jp", &LangSheetData::jp},   {"vn", &LangSheetData::vn},     {"id", &LangSheetData::id},
    {"pt", &LangSheetData::pt},   {"es", &LangSheetData::es},     {"th", &LangSheetData::th},
    {"tr", &LangSheetData::tr},   {"zhcn", &LangSheetData::zhcn}, {"zhtw", &LangSheetData::zhtw},
    {"ru", &LangSheetData::ru},
};

}  // namespace

std::optional<LangSheet> LangSheet::Load() {
  std::optional<SheetFile> file = SheetFile::Load("LangSheet", kMaxRows);
  if (!file) return std::nullopt;
  LangSheet sheet{file->SheetName, file->WorksheetName, {}};
  sheet.dataArray.reserve(file->rows.size());
  for (std::size_t i = 0; i < file->rows.size(); ++i) {
    SheetRow row(file->fileName, i, file->rows[i]);
    LangSheetData data;
    for (const auto& column : kColumns) data.*column.cell = row.Text(column.name);
    // Asked after the last cell is read, so the verdict can cover every column.
    if (row.Accept()) sheet.dataArray.push_back(std::move(data));
  }
  return sheet;
}
