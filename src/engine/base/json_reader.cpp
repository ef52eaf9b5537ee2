#include "engine/base/json_reader.h"

#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

#include <fmt/format.h>

namespace engine {
namespace {

// Walks the text for the parser and remembers how far the parser has read,
// so that a limit hit inside the parser callback can name its position.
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

// Thrown from the parser callback to stop the parse.
struct LimitHit {
  std::string what;
};

}  // namespace

JsonReader::JsonReader(JsonLimits limits) : limits_(limits) {}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string_view source) {
  error_.clear();
  if (text.size() > limits_.maxBytes) {
    error_ = fmt::format("{}: {} bytes, more than the {} allowed", source, text.size(), limits_.maxBytes);
    return std::nullopt;
  }
  const char* furthest = text.data();
  std::size_t elements = 0;
  const auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start || event == Event::array_start) {
      if (depth >= limits_.maxDepth) throw LimitHit{fmt::format("nested deeper than {} levels", limits_.maxDepth)};
    } else if (event != Event::value) {
      return true;
    }
    if (++elements > limits_.maxElements) throw LimitHit{fmt::format("more than {} elements", limits_.maxElements)};
    return true;
  };
  std::string problem;
  try {
    return nlohmann::json::parse(TrackedIterator(text.data(), &furthest),
                                 TrackedIterator(text.data() + text.size(), &furthest), callback);
  } catch (LimitHit& hit) {
    problem = std::move(hit.what);
  } catch (const nlohmann::json::out_of_range&) {
    problem = "number out of range";  // e.g. 2e308, which a double cannot hold
  } catch (const nlohmann::json::exception&) {
    // Not e.what(): it quotes the offending bytes, which may be anything.
    problem = "not valid JSON";
  } catch (const std::exception& e) {
    problem = fmt::format("unreadable ({})", e.what());
  }
  error_ = fmt::format("{}: {} at byte {}", source, problem, furthest - text.data() + 1);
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
