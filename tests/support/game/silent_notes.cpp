/*
 * Fills a clip library with 98 equally long silent clips: seven letters, each plain and sharp,
 * over octaves 1 to 7, so unusual names such as E#4 and B#4 are present too.
 */
#include "support/game/silent_notes.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"

namespace testing_support {

void AddSilentNotes(engine::ClipLibrary& clips) {
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
    for (int octave = 1; octave <= 7; ++octave) {
      for (const char* accidental : {"", "#"}) {
        engine::AudioClip clip;
        clip.name = std::string(name) + accidental + std::to_string(octave);
        // All samples are zero, and their number is a fifth of kSampleRate.
        clip.samples.assign(2 * engine::AudioClip::kSampleRate / 10, 0);
        clips.Add(std::move(clip), std::string(engine::ClipLibrary::kNotesGroup));
      }
    }
  }
}

}  // namespace testing_support
