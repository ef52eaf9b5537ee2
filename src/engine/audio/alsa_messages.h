#pragma once

namespace engine {

// ALSA prints its own lines to stderr when it finds no device; the game says
// that once, clearly, itself. Call before the audio device is opened.
void SilenceAlsaMessages();

}  // namespace engine
