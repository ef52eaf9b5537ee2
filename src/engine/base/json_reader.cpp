#include "engine/base/json_reader.h"

#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

#include <fmt/format.h>

namespace engine {
namespace {

// Walks the text for the parser and remembers how far the parser has read;
// used only to name the position of a problem.
class TrackedIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedIterator(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}

  reference operator*() const {
    *furthest_ = at_;
    return *at_;
  }
  TrackedIterator& operator++() {
    ++at_;
    return *this;
  }
  TrackedIterator operator++(int) {
    TrackedIterator before = *this;
    ++at_;
    return before;
  }
  bool operator==(const TrackedIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** furthest_;
};

struct LimitHit {
  std::string what;
  std::size_t at = 0;  // byte index of the bracket or value that went past the limit
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The index of the quote that closes the string opened at `open`, or npos.
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
  for (std::size_t i = text.find_first_of("\"\\", open + 1); i != std::string_view::npos;
       i = text.find_first_of("\"\\", i + 2)) {
    if (text[i] == '"') return i;
  }
  return std::string_view::npos;
}

// Depth and element count as the parser would meet them (every array, object
// and scalar value counts, keys do not), in one pass over the bytes before the
// parser runs: a hostile text is stopped before it costs stack or memory, and
// a good one is parsed by the plain parser, which is linear. On text that is
// not JSON the counts only need to cover what the parser reads before it stops.
std::optional<LimitHit> CheckLimits(std::string_view text, const JsonLimits& limits) {
  int depth = 0;
  std::size_t elements = 0;
  bool valueMayStart = true;  // after [ { , : or at the start
  const auto count = [&](std::size_t at) -> std::optional<LimitHit> {
    if (++elements > limits.maxElements) return LimitHit{fmt::format("more than {} elements", limits.maxElements), at};
    return std::nullopt;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsBlank(c)) continue;
    switch (c) {
      case '[':
      case '{':
        if (depth >= limits.maxDepth) return LimitHit{fmt::format("nested deeper than {} levels", limits.maxDepth), i};
        ++depth;
        if (auto hit = count(i)) return hit;
        valueMayStart = true;
        break;
      case ']':
      case '}':
        --depth;
        valueMayStart = false;
        break;
      case ',':
      case ':':
        valueMayStart = true;
        break;
      case '"': {
        const std::size_t open = i;
        i = ClosingQuote(text, open);
        if (i == std::string_view::npos) return std::nullopt;  // unterminated: the parser stops there
        std::size_t next = i + 1;
        while (next < text.size() && IsBlank(text[next])) ++next;
        const bool isKey = next < text.size() && text[next] == ':';
        if (!isKey) {
          if (auto hit = count(open)) return hit;
        }
        valueMayStart = false;
        break;
      }
      default:  // a number or literal: counted at its first byte
        if (valueMayStart) {
          if (auto hit = count(i)) return hit;
        }
        valueMayStart = false;
        break;
    }
  }
  return std::nullopt;
}

// How far the parser gets into text it refuses: the byte it stopped at.
std::size_t StopPosition(std::string_view text) {
  const char* furthest = text.data();
  const bool accepted = nlohmann::json::accept(TrackedIterator(text.data(), &furthest),
                                               TrackedIterator(text.data() + text.size(), &furthest));
  return accepted ? text.size() : static_cast<std::size_t>(furthest - text.data());
}

}  // namespace

JsonReader::JsonReader(JsonLimits limits) : limits_(limits) {}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string_view source) {
  error_.clear();
  if (text.size() > limits_.maxBytes) {
    error_ = fmt::format("{}: {} bytes, more than the {} allowed", source, text.size(), limits_.maxBytes);
    return std::nullopt;
  }
  if (const std::optional<LimitHit> hit = CheckLimits(text, limits_)) {
    error_ = fmt::format("{}: {} at byte {}", source, hit->what, hit->at + 1);
    return std::nullopt;
  }
  std::string problem;
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::out_of_range&) {
    problem = "number out of range";  // e.g. 2e308, which a double cannot hold
  } catch (const nlohmann::json::exception&) {
    // Not e.what(): it quotes the offending bytes, which may be anything.
    problem = "not valid JSON";
  } catch (const std::exception& e) {
    problem = fmt::format("unreadable ({})", e.what());
  }
  error_ = fmt::format("{}: {} at byte {}", source, problem, StopPosition(text) + 1);
  return std::nullopt;
}

std::optional<std::int64_t> ReadInt(const nlohmann::json& value, std::int64_t min, std::int64_t max) {
  std::int64_t number = 0;
  if (value.is_number_unsigned()) {
    const auto unsigned_number = value.get<std::uint64_t>();
    if (unsigned_number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    number = static_cast<std::int64_t>(unsigned_number);
  } else if (value.is_number_integer()) {
    number = value.get<std::int64_t>();
  } else if (value.is_number_float()) {
    const double real = value.get<double>();
    // Checked as a double before the cast, so NaN and values past the range never reach it.
    if (!std::isfinite(real) || std::trunc(real) != real || real < -0x1p63 || real >= 0x1p63) return std::nullopt;
    number = static_cast<std::int64_t>(real);
  } else {
    return std::nullopt;
  }
  if (number < min || number > max) return std::nullopt;
  return number;
}

std::optional<double> ReadDouble(const nlohmann::json& value, double min, double max) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < min || number > max) return std::nullopt;
  return number;
}

}  // namespace engine
