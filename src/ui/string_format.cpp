/*
 * Fills composite format texts with whole numbers and strings. FormatList copies plain characters
 * and hands each item to FormatItem, which parses it, has FormatNumber write a number, and pads
 * the result. FormatNumber handles D and N itself and passes other patterns to FormatCustom. The
 * parsers share the cursor `at`, which moves past what they have read. A failure comes back as an
 * empty optional with its reason in `problem`, and FormatList then logs it and returns the input
 * unchanged.
 */
#include "ui/string_format.h"

#include <charconv>
#include <optional>

#include "data/localizing_string_manager.h"
#include "data/table_languages.h"
#include "engine/base/log.h"

namespace {

// Limits on the numbers a text may contain; a larger one makes the item malformed instead of
// producing huge padding.
constexpr int kMaxIndex = 999;
constexpr int kMaxWidth = 1000;
constexpr int kMaxPrecision = 30;

// Reads a decimal number of at most `max` at `at`; nothing when there is no digit or it is too large.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at, int max) {
  // Checked first because from_chars would accept a minus sign.
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;  // no sign
  int value = 0;
  auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  // An overflowing number sets ec and is refused like one above `max`; `at` moves only on success.
  if (ec != std::errc() || value > max) return std::nullopt;
  at = static_cast<std::size_t>(end - text.data());
  return value;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
}

std::string Digits(std::int64_t value) {
  // The magnitude as unsigned, so the smallest int64 has one too.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return std::to_string(magnitude);
}

// What the language served writes between groups of digits; "," without a string table.
std::string_view GroupSeparator() {
  const TableLanguage* served =
      LocalizingStringManager::Exists() ? TableLanguage::Find(LocalizingStringManager::Inst()->Language()) : nullptr;
  return served ? served->groupSeparator : ",";
}

// A language that groups with "," marks decimals with "."; the others with ",".
std::string_view DecimalSeparator() { return GroupSeparator() == "," ? "." : ","; }

// Expects bare digits, since a sign would be counted as one: "-123" would become "-,123". For
// "1234567" a separator goes in where 6 and 3 digits remain, giving "1,234,567" with a comma.
std::string Grouped(const std::string& digits) {
  const std::string_view separator = GroupSeparator();
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string Signed(std::int64_t value, std::string body) { return value < 0 ? "-" + body : body; }

// A custom pattern of digit placeholders: '0' forces a digit from the leftmost
// '0' on, '#' shows one only when there is one, ',' between placeholders groups.
std::optional<std::string> FormatCustom(std::int64_t value, std::string_view pattern) {
  // With "#,0", 1234 gives minDigits 1 and grouping, so "1,234" where the separator is a comma.
  // With "00", 5 becomes "05".
  int placeholders = 0, minDigits = 0;
  bool grouping = false, seenZero = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '0' || c == '#') {
      ++placeholders;
      seenZero = seenZero || c == '0';
      // Once a '0' has been seen, a later '#' forces a digit too, so "0#" asks for two.
      if (seenZero) ++minDigits;
    } else if (c == ',' && placeholders > 0 && i + 1 < pattern.size() &&
               (pattern[i + 1] == '0' || pattern[i + 1] == '#')) {
      grouping = true;
    } else {
      return std::nullopt;
    }
  }
  if (placeholders == 0) return std::nullopt;
  // Zero starts with no digits, so "#" shows nothing for it and "0" pads it to "0".
  std::string digits = value == 0 ? "" : Digits(value);
  // Padding comes before grouping, so the added zeros are grouped as well.
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return Signed(value, grouping ? Grouped(digits) : digits);
}

std::optional<std::string> FormatNumber(std::int64_t value, std::string_view numberFormat) {
  // Without a format the number is written plainly, with no grouping.
  if (numberFormat.empty()) return std::to_string(value);
  char kind = numberFormat[0];
  if (kind == 'D' || kind == 'd' || kind == 'N' || kind == 'n') {
    bool grouped = kind == 'N' || kind == 'n';
    // Precision means decimals for N, two by default, and the least number of digits for D. With
    // comma grouping, 1234 gives "1,234.00" for "N" and "1,234" for "N0"; -42 with "D5" gives
    // "-00042".
    int precision = grouped ? 2 : 0;
    if (numberFormat.size() > 1) {
      std::size_t at = 1;
      auto read = ReadNumber(numberFormat, at, kMaxPrecision);
      // Anything left after the number, as in "D5x", makes the format unknown.
      if (!read || at != numberFormat.size()) return std::nullopt;
      precision = *read;
    }
    std::string digits = Digits(value);
    if (grouped) {
      std::string body = Grouped(digits);
      // Values are whole, so the decimals are zeros.
      if (precision > 0) body += std::string(DecimalSeparator()) + std::string(precision, '0');
      return Signed(value, body);
    }
    if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
    return Signed(value, digits);
  }
  return FormatCustom(value, numberFormat);
}

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  // Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so a two-byte letter counts
  // as one when padding.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// One item "{index[,alignment][:format]}" starting after its '{'; moves `at` past its '}'.
std::optional<std::string> FormatItem(std::string_view format, std::size_t& at, std::span<const FormatArg> args,
                                      std::string& problem) {
  // For "{0,5:00}" and the value 7, the index is 0, the width 5 and the format "00"; "07" is then
  // padded to "   07".
  auto index = ReadNumber(format, at, kMaxIndex);
  if (!index) {
    problem = "a '{' without an argument number";
    return std::nullopt;
  }
  SkipBlanks(format, at);
  int width = 0;
  if (at < format.size() && format[at] == ',') {
    ++at;
    SkipBlanks(format, at);
    bool left = at < format.size() && format[at] == '-';
    if (left) ++at;
    auto read = ReadNumber(format, at, kMaxWidth);
    if (!read) {
      problem = "a bad alignment";
      return std::nullopt;
    }
    // The sign carries the side: a negative width puts the text left and the padding after it.
    width = left ? -*read : *read;
    SkipBlanks(format, at);
  }
  std::string_view numberFormat;
  if (at < format.size() && format[at] == ':') {
    std::size_t start = ++at;
    while (at < format.size() && format[at] != '}' && format[at] != '{') ++at;
    // A '{' also ends the format, so an item that was never closed does not swallow the next one;
    // the check below reports it.
    numberFormat = format.substr(start, at - start);
  }
  if (at >= format.size() || format[at] != '}') {
    problem = "an unclosed '{'";
    return std::nullopt;
  }
  ++at;
  // Tested before args is indexed; with one argument, {1} is reported as "argument {1} of 1".
  if (*index >= static_cast<int>(args.size())) {
    problem = "argument {" + std::to_string(*index) + "} of " + std::to_string(args.size());
    return std::nullopt;
  }
  std::optional<std::string> text;
  if (const auto* number = std::get_if<std::int64_t>(&args[*index].Value())) {
    text = FormatNumber(*number, numberFormat);
    if (!text) {
      problem = "the number format \"" + std::string(numberFormat) + "\"";
      return std::nullopt;
    }
  } else {
    text = std::string(std::get<std::string_view>(args[*index].Value()));
  }
  std::size_t length = CodePoints(*text);
  std::size_t wanted = static_cast<std::size_t>(width < 0 ? -width : width);
  // Width is a minimum: longer text is kept whole.
  if (length < wanted) {
    std::string pad(wanted - length, ' ');
    *text = width < 0 ? *text + pad : pad + *text;
  }
  return text;
}

}  // namespace

std::string StringFormat::FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size());
  std::string problem;
  // Stops at the first problem, since the partly built text is then discarded.
  for (std::size_t at = 0; at < format.size() && problem.empty();) {
    char c = format[at];
    bool doubled = at + 1 < format.size() && format[at + 1] == c;
    // Doubled braces are tested before items, so "{{0}}" becomes the literal "{0}" and uses no
    // argument.
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      at += 2;
    } else if (c == '{') {
      ++at;
      if (auto item = FormatItem(format, at, args, problem)) out += *item;
    } else if (c == '}') {
      problem = "a '}' without its '{'";
    } else {
      out += c;
      ++at;
    }
  }
  if (problem.empty()) return out;
  engine::Debug::LogWarning("format \"" + std::string(format) + "\" has " + problem + "; shown as it is");
  return std::string(format);
}
