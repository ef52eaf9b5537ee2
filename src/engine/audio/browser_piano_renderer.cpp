#include "engine/audio/piano_renderer.h"

#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/audio/clip_cache.h"
#include "engine/audio/note_name.h"
#include "engine/base/log.h"

// The browser has no FluidSynth. The page's data holds the desktop's notes, rendered from the
// SoundFont when the page was built and encoded as Ogg Vorbis, one file a key named by NoteName,
// beside an index file that stands where the desktop names its SoundFont. The mixer, already open
// in the clips' format, decodes them.
namespace engine {
namespace {

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

std::string IndexText(const std::string& indexPath) {
  std::ifstream in(indexPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<AudioClip> PianoRenderer::RenderAll(const std::string& soundFontPath, unsigned /*threads*/) {
  const std::filesystem::path folder = std::filesystem::path(soundFontPath).parent_path();
  std::vector<AudioClip> clips;
  for (int key = kLowestNoteKey; key <= kHighestNoteKey; ++key) {
    AudioClip clip;
    clip.name = NoteName(key);
    const std::string file = (folder / (clip.name + ".ogg")).string();
    const std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
      Debug::LogError("cannot decode the note " + file + ": " + Mix_GetError() + "; notes will be silent");
      return {};
    }
    clip.samples.resize(chunk->alen / sizeof(std::int16_t));
    std::memcpy(clip.samples.data(), chunk->abuf, clip.samples.size() * sizeof(std::int16_t));
    clips.push_back(std::move(clip));
  }
  return clips;
}

// The index holds the fingerprint of the SoundFont the notes were rendered from.
std::uint64_t PianoRenderer::Fingerprint(const std::string& soundFontPath) { return Fnv1a(IndexText(soundFontPath)); }

}  // namespace engine
