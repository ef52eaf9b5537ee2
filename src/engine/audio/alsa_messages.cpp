#include "engine/audio/alsa_messages.h"

#include <alsa/asoundlib.h>

namespace engine {
namespace {

void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                       const char* /*fmt*/, ...) {}

}  // namespace

// SDL loads the same libasound that we link, so the handler holds for its use too.
void SilenceAlsaMessages() { snd_lib_error_set_handler(&IgnoreAlsaMessage); }

}  // namespace engine
