#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One row of the string table: a key and its text in each language.
struct LangSheetData {
  std::string key, en, kr, jp, vn, id, pt, es, th, tr, zhcn, zhtw, ru;
};

// The string table "LangSheet", as exported from the translators' spreadsheet.
struct LangSheet {
  static constexpr std::size_t kMaxRows = 5000;  // two rows per song, one per skin, and the screens' texts
  std::string SheetName;
  std::string WorksheetName;
  std::vector<LangSheetData> dataArray;

  // Nothing (logged once) when the sheet is missing or unreadable; rows of the
  // wrong shape are logged and left out.
  static std::optional<LangSheet> Load();
};
