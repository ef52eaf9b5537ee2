#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_buffer.h"

namespace engine {

// The game's sounds by name, each in a group ("notes", "effects", ...). Clips are
// shared, so one replaced while it plays lives on until its voices stop.
class ClipLibrary {
 public:
  static constexpr std::string_view kNotesGroup = "notes";
  static constexpr std::string_view kCacheFileName = "piano_notes.clips";

  struct Entry {
    std::shared_ptr<const AudioClip> clip;
    std::string group;
  };

  // Adds or replaces the clip under its name.
  void Add(AudioClip clip, std::string group);
  // Runs the recipe into an empty buffer and adds the result as `name`.
  void AddSynthesized(std::string name, std::string group, const SynthRecipe& recipe);
  // Adds a clip for every piano key, A0..C8, to the notes group: read from the cache
  // folder when a cache of this SoundFont is there and intact, else rendered and cached
  // (an empty folder means no cache). A missing or unusable SoundFont is logged and
  // leaves the notes out; false then.
  bool AddPianoNotes(const std::string& soundFontPath, const std::filesystem::path& cacheFolder);

  // The clip of that name; note names are also found by another spelling ("Db4" for
  // "C#4"). Null when there is none.
  const Entry* Find(std::string_view name) const;
  std::size_t Size() const { return clips_.size(); }

 private:
  std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace engine
