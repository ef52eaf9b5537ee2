/*
 * Stores integer and boolean arrays as Base64 text in a string store. Each block starts with a
 * kind byte, so an array read back as the wrong kind is refused instead of misread. Writers check
 * the length before they encode, and readers check kind and size before they unpack. A refused
 * read is logged and gives an empty array.
 */
#include "engine/storage/array_prefs.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "engine/storage/base64.h"
#include "engine/storage/little_endian.h"

namespace engine {
namespace {

// Element kinds of byte 0: 0 float, 1 integer, 2 boolean, 3 text, 4 two-vector,
// 5 three-vector, 6 rotation, 7 colour. Only integer and boolean arrays are kept.
constexpr std::uint8_t kIntegerKind = 1;
constexpr std::uint8_t kBooleanKind = 2;
// The kind byte and a four-byte count, needed because the last byte of packed bits may be only
// partly used.
constexpr std::size_t kBoolHeaderBytes = 5;
constexpr std::size_t kMaxBlockBytes = 1 + 4 * ArrayPrefs::kMaxElements;

void LogCorrupt(std::string_view key) { Debug::LogError("Corrupt preference file for " + std::string(key)); }

// The setters return on true before touching the store, so an earlier value under the key stays.
bool TooLong(std::string_view key, std::size_t size) {
  if (size <= ArrayPrefs::kMaxElements) return false;
  Debug::LogError("Array preference " + std::string(key) + " not stored: " + std::to_string(size) +
                  " elements is too many");
  return true;
}

// The block of `text` when it decodes and is of `kind`; otherwise logged, nothing.
std::optional<std::vector<std::uint8_t>> DecodeBlock(std::string_view key, std::string_view text, std::uint8_t kind,
                                                     std::string_view kindName) {
  std::optional<std::vector<std::uint8_t>> block = Base64::Decode(text, kMaxBlockBytes);
  if (!block || block->empty()) {
    LogCorrupt(key);
    return std::nullopt;
  }
  if (block->front() != kind) {
    Debug::LogError(std::string(key) + " is not a " + std::string(kindName) + " array");
    return std::nullopt;
  }
  return block;
}

}  // namespace

// One kind byte, then four bytes a value, lowest first: {1, −1} becomes 01, 01 00 00 00, FF FF FF
// FF. The count is not stored; it follows from the length.
void ArrayPrefs::SetIntArray(std::string_view key, std::span<const std::int32_t> values) {
  if (TooLong(key, values.size())) return;
  std::vector<std::uint8_t> block{kIntegerKind};
  block.reserve(1 + 4 * values.size());
  for (std::int32_t value : values) AppendInt32Le(block, value);
  store_.SetString(key, Base64::Encode(block));
}

std::vector<std::int32_t> ArrayPrefs::GetIntArray(std::string_view key) { return GetIntArray(key, 0, 0); }

// The default applies only when the key is missing; a damaged or wrong-kind entry gives an empty
// array. A negative default size counts as 0.
std::vector<std::int32_t> ArrayPrefs::GetIntArray(std::string_view key, std::int32_t defaultValue, int defaultSize) {
  const std::optional<std::string> text = store_.FindString(key);
  if (!text) {
    const int size = std::clamp(defaultSize, 0, static_cast<int>(kMaxElements));
    return std::vector<std::int32_t>(static_cast<std::size_t>(size), defaultValue);
  }
  const auto block = DecodeBlock(key, *text, kIntegerKind, "integer");
  if (!block) return {};
  // DecodeBlock has ruled out an empty block, so the subtraction cannot wrap. Nine bytes hold two
  // values; eight leave a remainder of 3 and are refused.
  if ((block->size() - 1) % 4 != 0) {
    LogCorrupt(key);
    return {};
  }
  std::vector<std::int32_t> values((block->size() - 1) / 4);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = ReadInt32Le(block->data() + 1 + 4 * i);
  return values;
}

void ArrayPrefs::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
  if (TooLong(key, values.size())) return;
  std::vector<std::uint8_t> block{kBooleanKind};
  AppendInt32Le(block, static_cast<std::int32_t>(values.size()));
  // The added bytes are zero, so only true values need a bit set. Ten values take 5 + 2 bytes, and
  // value 9 is bit 1 of byte 6.
  block.resize(kBoolHeaderBytes + (values.size() + 7) / 8);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i]) block[kBoolHeaderBytes + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  }
  store_.SetString(key, Base64::Encode(block));
}

// A missing key and a refused block both come back empty; only the latter is logged.
std::vector<bool> ArrayPrefs::GetBoolArray(std::string_view key) {
  const std::optional<std::string> text = store_.FindString(key);
  if (!text) return {};
  const auto block = DecodeBlock(key, *text, kBooleanKind, "boolean");
  if (!block) return {};
  // The stored count must be non-negative, capped, and agree with the bytes that follow.
  const std::int32_t count = block->size() >= kBoolHeaderBytes ? ReadInt32Le(block->data() + 1) : -1;
  // A block too short for its header arrives here as −1. The sign is tested first, since a
  // negative count cast to an unsigned size would become huge.
  if (count < 0 || static_cast<std::size_t>(count) > kMaxElements ||
      block->size() != kBoolHeaderBytes + (static_cast<std::size_t>(count) + 7) / 8) {
    LogCorrupt(key);
    return {};
  }
  std::vector<bool> values(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = ((*block)[kBoolHeaderBytes + i / 8] >> (i % 8)) & 1;
  return values;
}

}  // namespace engine
