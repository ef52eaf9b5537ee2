#pragma once
#include <array>
#include <string>
#include <string_view>

#include "data/lang_sheet.h"

// A language the string table serves: its code (the command line's --lang and
// the player's store), its name in itself (as the settings list it), its column,
// and what it writes between groups of three digits ("1,234", "1.234", "1 234").
struct TableLanguage {
  std::string_view code;
  std::string_view ownName;
  std::string LangSheetData::*column;
  std::string_view groupSeparator;

  // In the order the settings list them.
  static const std::array<TableLanguage, 12> kAll;
  // Null for a code the table has no column for.
  static const TableLanguage* Find(std::string_view code);
};
