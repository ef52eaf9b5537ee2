/*
 * Builds the table from a Han character to its pinyin letter and reads whole texts through it.
 * Load fetches the resource and hands it to Parse, which keeps the well-formed lines; Of then only
 * looks characters up, so an empty table makes it give empty results.
 */
#include "data/pinyin_initials.h"

#include <optional>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/utf8.h"

PinyinInitials PinyinInitials::Load() {
  const std::optional<std::string> text = engine::Resources::LoadText("PinyinInitials.txt");
  if (!text) {
    engine::Debug::LogWarning("PinyinInitials.txt is missing; Chinese titles are found by their characters only");
    return {};
  }
  return Parse(*text);
}

PinyinInitials PinyinInitials::Parse(std::string_view text) {
  PinyinInitials table;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line.front() == '#') continue;
    std::size_t i = 0;
    const char32_t c = engine::NextCodePoint(line, i);
    // After the decode `i` stands behind the character: for a three-byte one it is 3, and the line
    // must be 5 bytes long. A trailing space or carriage return therefore gets the line skipped.
    const bool wellFormed = line.size() == i + 2 && line[i] == ' ' && line[i + 1] >= 'a' && line[i + 1] <= 'z';
    if (!wellFormed || table.initials_.size() >= kMaxEntries) {
      engine::Debug::LogWarning("PinyinInitials.txt line " + std::to_string(number) + " is skipped: " + line);
      continue;
    }
    table.initials_[c] = line[i + 1];
  }
  return table;
}

std::string PinyinInitials::Of(std::string_view text) const {
  std::string initials;
  bool anyHan = false;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = engine::NextCodePoint(text, i);
    if (const auto found = initials_.find(c); found != initials_.end()) {
      initials.push_back(found->second);
      anyHan = true;
    } else if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
      initials.push_back(static_cast<char>(c));
    } else if (c >= U'A' && c <= U'Z') {
      initials.push_back(static_cast<char>(c - U'A' + U'a'));
    }
  }
  // A purely Latin text such as "Hello 2" gives nothing, although its letters were collected.
  return anyHan ? initials : std::string();
}
