/*
 * Builds the 44-byte header that goes before raw 16-bit samples, writing each number byte by byte
 * so the host's byte order doesn't matter.
 */
#include "tools/wav_header.h"

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace tools {

void AppendLittle(std::string& bytes, std::uint32_t value, int count) {
  // Keep `count` at 4 or less, since shifting a 32-bit value by 32 is undefined.
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string WavHeader(std::size_t frames) {
  constexpr int kBytesPerSample = 2;
  constexpr std::uint32_t kChannels = engine::AudioClip::kChannels;
  const auto dataBytes = static_cast<std::uint32_t>(frames * kChannels * kBytesPerSample);
  std::string bytes = "RIFF";
  // Counts everything after this field: 36 more header bytes, then the samples.
  AppendLittle(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  AppendLittle(bytes, 16, 4);  // the format chunk's size
  AppendLittle(bytes, 1, 2);   // PCM
  AppendLittle(bytes, kChannels, 2);
  AppendLittle(bytes, engine::AudioClip::kSampleRate, 4);
  // Bytes per second: 48000 * 2 * 2 = 192000.
  AppendLittle(bytes, engine::AudioClip::kSampleRate * kChannels * kBytesPerSample, 4);
  AppendLittle(bytes, kChannels * kBytesPerSample, 2);
  AppendLittle(bytes, 8 * kBytesPerSample, 2);
  bytes += "data";
  AppendLittle(bytes, dataBytes, 4);
  return bytes;
}

}  // namespace tools
