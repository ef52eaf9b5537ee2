#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_backend.h"

namespace engine {

// The mixer on the audio device, open. When no device opens the game runs silent:
// one log line says why and the null backend is returned.
std::unique_ptr<AudioBackend> OpenAudioBackend(const MixerSettings& settings = {});

}  // namespace engine
