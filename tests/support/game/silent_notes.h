#pragma once

namespace engine {
class ClipLibrary;
}

namespace testing_support {

// A short silent clip for every piano key A1 to G#7, in the notes group, so a
// round's notes are heard by the recording backend without a SoundFont.
void AddSilentNotes(engine::ClipLibrary& clips);

}  // namespace testing_support
