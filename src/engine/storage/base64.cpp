/*
 * Converts byte blocks to padded Base64 text and back, three bytes to four characters at a time.
 * Encode and Decode both rest on one alphabet, the reverse table being built from it at compile
 * time, so the two directions cannot drift apart. Each packs a group into the low 24 bits of an
 * integer and cuts it up by shifts.
 */
#include "engine/storage/base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kInvalid);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  }
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() / 3 * 4 + (bytes.size() % 3 != 0 ? 4 : 0));
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += kAlphabet[(group >> 6) & 0x3F];
    text += kAlphabet[group & 0x3F];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes remain, and the absent ones count as zero bits. The single byte 0x4D gives
    // group 0x4D0000, whose first two digits are 19 and 16, so the text is "TQ==".
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text, std::size_t maxBytes) {
  if (text.size() % 4 != 0) return std::nullopt;
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // size/4*3 cannot overflow; padding <= 2 and text is non-empty whenever it is non-zero.
  const std::size_t size = text.size() / 4 * 3 - padding;
  if (size > maxBytes) return std::nullopt;

  std::vector<std::uint8_t> bytes;
  bytes.reserve(size);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding is excused in the last group alone; an '=' anywhere else is looked up like a digit
    // and rejected as kInvalid.
    const std::size_t digits = last ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      std::uint8_t value = 0;
      if (j < digits) {
        value = kDecode[static_cast<unsigned char>(text[i + j])];
        if (value == kInvalid) return std::nullopt;
      }
      // Padding places shift in zeros, which keeps the bytes at bits 16, 8 and 0.
      group = (group << 6) | value;
    }
    // "==" leaves 4 unused bits and "=" leaves 2; canonical text has them clear.
    if (last && padding > 0 && (group & (padding == 2 ? 0xFFFFu : 0xFFu)) != 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (digits > 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (digits > 3) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace engine
