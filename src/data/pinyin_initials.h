#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// The first letter of the pinyin of each Han character the songs' Chinese texts
// use, from "PinyinInitials.txt" (written by tools/pinyin from the Unicode Han
// database), so that the lobby's search finds 茉莉花 by "mlh".
class PinyinInitials {
 public:
  static constexpr std::size_t kMaxEntries = 50000;

  // Empty (logged) when the file is missing.
  static PinyinInitials Load();
  // The file's lines: "#" comments, or a character, a space and a letter a to z;
  // any other line is logged and skipped.
  static PinyinInitials Parse(std::string_view text);

  // The text's initials in order: a letter for each Han character of the table,
  // Latin letters (lower-cased) and digits as they are, nothing for the rest;
  // empty when no character of the text is in the table.
  std::string Of(std::string_view text) const;
  std::size_t size() const { return initials_.size(); }

 private:
  std::unordered_map<char32_t, char> initials_;
};
