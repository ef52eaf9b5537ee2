#include "engine/audio/alsa_messages.h"

namespace engine {

// The browser plays through its own audio context: there is no ALSA to quiet.
void SilenceAlsaMessages() {}

}  // namespace engine
