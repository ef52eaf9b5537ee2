#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// The clip library holds one piano clip per key from A0 to C8.
inline constexpr int kLowestClipKey = 21;    // A0
inline constexpr int kHighestClipKey = 108;  // C8

// The MIDI key of a note name: a letter A-G, an optional '#' or 'b', and an
// octave from -1 to 9 ("C4" = 60, "Bb3" = 58). Nothing when malformed.
std::optional<int> KeyOfNoteName(std::string_view name);

// The clip name of a key, sharps written '#': 61 gives "C#4", 0 gives "C-1".
std::string NoteNameOfKey(int key);

// True when the clip library has a clip of that exact name: "C#4" yes;
// "Db4" and "E#4" (not how clips are named) and "C9" (out of range) no.
bool HasClip(std::string_view name);

}  // namespace tools
