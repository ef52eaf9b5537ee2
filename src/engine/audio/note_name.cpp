/*
 * Converts between note names and piano key numbers by treating a key as an octave of twelve
 * semitones plus an offset above C; both directions refuse keys outside the piano's range.
 */
#include "engine/audio/note_name.h"

#include <array>

namespace engine {
namespace {

// Semitones above C of each letter A..G.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};
constexpr std::array<const char*, 12> kSharpNames = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

}  // namespace

std::optional<int> NoteKey(std::string_view name) {
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  if (name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kLetterSemitone[name[0] - 'A'];
  if (name.size() == 3) {
    if (name[1] == '#') {
      ++semitone;
    } else if (name[1] == 'b') {
      --semitone;
    } else {
      return std::nullopt;
    }
  }
  const char octave = name.back();
  if (octave < '0' || octave > '9') return std::nullopt;
  // C4 is (4 + 1) * 12 + 0 = 60. The semitone may be -1 or 12, which carries into the neighbouring
  // octave: "Cb4" gives 59, the key of B3.
  const int key = (octave - '0' + 1) * 12 + semitone;
  if (key < kLowestNoteKey || key > kHighestNoteKey) return std::nullopt;
  return key;
}

std::string NoteName(int key) {
  if (key < kLowestNoteKey || key > kHighestNoteKey) return {};
  return std::string(kSharpNames[key % 12]) + std::to_string(key / 12 - 1);
}

}  // namespace engine
