/*
 * Converts between note names and MIDI keys, and uses both directions together to decide whether a
 * name is spelled the way clips are.
 */
#include "scores/note_name.h"

#include <array>

namespace tools {
namespace {

constexpr std::array<std::string_view, 12> kPitchNames = {"C", "C#", "D", "D#", "E", "F",
                                                          "F#", "G", "G#", "A", "A#", "B"};

std::optional<int> PitchOfLetter(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<int> KeyOfNoteName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::optional<int> pitch = PitchOfLetter(name.front());
  if (!pitch) return std::nullopt;
  std::string_view rest = name.substr(1);
  // An accidental may take the pitch outside 0 to 11: "Cb4" gives pitch -1 and so key 59, the same
  // as "B3".
  if (!rest.empty() && (rest.front() == '#' || rest.front() == 'b')) {
    *pitch += rest.front() == '#' ? 1 : -1;
    rest.remove_prefix(1);
  }
  int octave = 0;
  if (rest == "-1") {
    octave = -1;
  } else if (rest.size() == 1 && rest.front() >= '0' && rest.front() <= '9') {
    octave = rest.front() - '0';
  } else {
    return std::nullopt;
  }
  return (octave + 1) * 12 + *pitch;
}

std::string NoteNameOfKey(int key) {
  // Integer division rounds toward zero, so negative keys are shifted first: -1 gives octave -2
  // and pitch 11, where plain division would give index -1.
  const int octave = (key >= 0 ? key / 12 : (key - 11) / 12) - 1;
  const int pitch = key - (octave + 1) * 12;
  return std::string(kPitchNames[static_cast<std::size_t>(pitch)]) + std::to_string(octave);
}

bool HasClip(std::string_view name) {
  // Naming the key again rejects other spellings: "Db4" gives 61, which comes back as "C#4".
  const std::optional<int> key = KeyOfNoteName(name);
  return key && *key >= kLowestClipKey && *key <= kHighestClipKey && NoteNameOfKey(*key) == name;
}

}  // namespace tools
