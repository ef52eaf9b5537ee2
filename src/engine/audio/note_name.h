#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The piano's keys as MIDI numbers: A0 = 21 to C8 = 108, middle C (C4) = 60.
constexpr int kLowestNoteKey = 21;
constexpr int kHighestNoteKey = 108;

// The key of a note name: a letter A-G, an optional '#' or 'b', an octave digit.
// Enharmonic spellings count ("Db4" and "C#4" are 61, "B#3" is C4); names outside
// the piano or in any other form give nothing.
std::optional<int> NoteKey(std::string_view name);

// The sharp spelling of a piano key, the name note clips are stored under: 61 → "C#4".
std::string NoteName(int key);

}  // namespace engine
