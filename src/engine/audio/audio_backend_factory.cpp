/*
 * Hands callers a non-null backend either way: a mixer that fails to open is dropped, after its
 * error is logged, for a NullBackend.
 */
#include "engine/audio/audio_backend_factory.h"

#include "engine/audio/null_backend.h"
#include "engine/base/log.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenAudioBackend(const MixerSettings& settings) {
  auto mixer = std::make_unique<MixerBackend>(settings);
  if (mixer->Open()) return mixer;
  Debug::LogWarning("no audio device (" + mixer->OpenError() + "); the game runs silent");
  return std::make_unique<NullBackend>();
}

}  // namespace engine
