#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Renders every piano key from a General MIDI SoundFont's acoustic grand with
// FluidSynth: the key is held, released, and left to ring out, then the clip is scaled
// to a common peak so all keys play equally loud. Keys are shared among the calling
// thread and a few helpers (fewer when the system has no thread to spare), each
// with its own synthesizer.
class PianoRenderer {
 public:
  static constexpr float kHoldSeconds = 1.2f;
  static constexpr float kReleaseSeconds = 0.5f;
  static constexpr float kPeak = 0.5f;  // of full scale, leaving headroom for chords
  static constexpr int kVelocity = 100;

  // The clips A0..C8 in key order, named by NoteName; empty, with a logged error, when
  // the SoundFont does not load. `threads` 0: as many as help, at most 4; the notes are
  // the same for any number.
  static std::vector<AudioClip> RenderAll(const std::string& soundFontPath, unsigned threads = 0);

  // What the clips are made from: the SoundFont file (path, size, modification time)
  // and the settings above. A cache of clips is valid only for the same fingerprint.
  static std::uint64_t Fingerprint(const std::string& soundFontPath);
};

}  // namespace engine
