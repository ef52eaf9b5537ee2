#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tools {

// The low `count` bytes of `value`, least significant first, added to `bytes`.
void AppendLittle(std::string& bytes, std::uint32_t value, int count);

// The header of a 16-bit PCM WAV file of that many frames in the game's clip format
// (48 kHz stereo). The game's caps keep a score's preview within about two hours,
// well inside the format's 4 GB.
std::string WavHeader(std::size_t frames);

}  // namespace tools
