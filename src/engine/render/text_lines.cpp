/*
 * Splits a text at newlines, then takes lines off the front of each paragraph for as long as the
 * rest measures too wide. Each cut is found by measuring longer and longer prefixes and
 * remembering the last that fitted. The lines are views into the caller's text, which must outlive
 * them.
 */
#include "engine/render/text_lines.h"

#include <string>

#include "engine/base/utf8.h"

namespace engine {

namespace {

// Han, kana and their punctuation break between any two characters; Korean,
// which spaces its words, only at its spaces.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF && !(c >= 0x3130 && c <= 0x318F)) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF60);
}

// Closing punctuation stays on the line of the character before it.
bool ClosesPhrase(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、！？：；）」』】》〉…ー%!?,.:;)";
  return kClosing.find(c) != std::u32string_view::npos;
}

char32_t CodePointAt(std::string_view text, std::size_t at) { return NextCodePoint(text, at); }

std::string_view TrimEndSpaces(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line;
}

// Where a line of `paragraph` ends when it must end before `paragraph` does.
std::size_t LineEnd(std::string_view paragraph, int width, const std::function<int(std::string_view)>& measure) {
  const std::vector<std::size_t> ends = CharacterEnds(paragraph);
  // Starting from the first character means a line always takes something, even when that
  // character is too wide; otherwise BreakLines would never finish.
  std::size_t fittingBreak = 0, fittingCharacter = ends.front();
  char32_t before = CodePointAt(paragraph, 0);
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const std::size_t end = ends[i];
    const char32_t after = CodePointAt(paragraph, end);
    const bool breaks = after == U' ' || before == U' ' || ((IsWide(before) || IsWide(after)) && !ClosesPhrase(after));
    before = after;
    if (measure(TrimEndSpaces(paragraph.substr(0, end))) > width) break;
    fittingCharacter = end;
    if (breaks) fittingBreak = end;
  }
  // A proper break wins over a later character. With one unit per character and width 5, "ab cde"
  // fits up to "ab cd" but is cut after the space.
  return fittingBreak > 0 ? fittingBreak : fittingCharacter;
}

}  // namespace

std::vector<std::string_view> BreakLines(std::string_view text, int width,
                                         const std::function<int(std::string_view)>& measure) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t newline = text.find('\n', start);
    std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? text.npos : newline - start);
    bool wrapped = false;
    while (width > 0 && !paragraph.empty() && measure(TrimEndSpaces(paragraph)) > width) {
      wrapped = true;
      const std::size_t end = LineEnd(paragraph, width, measure);
      lines.push_back(TrimEndSpaces(paragraph.substr(0, end)));
      paragraph.remove_prefix(end);
      while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
    }
    // An empty paragraph still gives a line, so "a\n\nb" makes three, but nothing is added when
    // wrapping used up the paragraph.
    if (!wrapped || !paragraph.empty()) lines.push_back(paragraph);
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace engine
