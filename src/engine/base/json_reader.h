#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Caps for JSON from outside the game (files, stored values, web replies).
struct JsonLimits {
  std::size_t maxBytes = 8u << 20;
  int maxDepth = 64;
  std::size_t maxElements = 1'000'000;
};

// Reads untrusted JSON text. Depth and element count are checked in a pass over
// the bytes before the parser runs, so a hostile text is stopped before it
// costs stack or memory.
class JsonReader {
 public:
  explicit JsonReader(JsonLimits limits = {});

  // The parsed value, or nothing with Error() naming `source` and the byte
  // position of the problem.
  std::optional<nlohmann::json> Parse(std::string_view text, std::string_view source);
  const std::string& Error() const { return error_; }

 private:
  JsonLimits limits_;
  std::string error_;
};

// A JSON number as an integer in [min, max]: integral values only (2.0 is
// accepted, 2.5 is not); other types, NaN, infinities and out-of-range values give nothing.
std::optional<std::int64_t> ReadInt(const nlohmann::json& value, std::int64_t min, std::int64_t max);
// A JSON number as a finite double in [min, max]; other types give nothing.
std::optional<double> ReadDouble(const nlohmann::json& value, double min, double max);

}  // namespace engine
