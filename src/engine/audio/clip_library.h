#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_buffer.h"

namespace engine {

// The game's sounds by name, each in a group ("notes", "effects", ...). Clips are
// shared, so one replaced while it plays lives on until its voices stop. Used on the
// main thread; clips made in the background join it, in the order they were asked
// for, before it is next used, so they read as if they had been added at once.
class ClipLibrary {
 public:
  static constexpr std::string_view kNotesGroup = "notes";
  static constexpr std::string_view kCacheFileName = "piano_notes.clips";

  struct Entry {
    std::shared_ptr<const AudioClip> clip;
    std::string group;
  };
  struct Made {
    AudioClip clip;
    std::string group;
  };
  using Maker = std::function<std::vector<Made>()>;

  ClipLibrary() = default;
  ~ClipLibrary();  // waits for the clips still being made
  ClipLibrary(ClipLibrary&&) = default;
  ClipLibrary& operator=(ClipLibrary&&) = default;

  // Adds or replaces the clip under its name.
  void Add(AudioClip clip, std::string group);
  // Runs `make` on a thread of its own, so start-up goes on meanwhile (or, when no
  // thread can be made, on the next use); its clips are added before the library is next used.
  void AddInBackground(Maker make);
  // Runs the recipe into an empty buffer and adds the result as `name`.
  void AddSynthesized(std::string name, std::string group, const SynthRecipe& recipe);
  // Adds a clip for every piano key, A0..C8, to the notes group: read from the cache
  // folder when a cache of this SoundFont is there and intact, else rendered and cached
  // (an empty folder means no cache). A missing or unusable SoundFont is logged and
  // leaves the notes out; false then.
  bool AddPianoNotes(const std::string& soundFontPath, const std::filesystem::path& cacheFolder);
  // The same clips without adding them (any thread); nothing when the SoundFont is unusable.
  static std::optional<std::vector<AudioClip>> PianoNotes(const std::string& soundFontPath,
                                                          const std::filesystem::path& cacheFolder);

  // The clip of that name; note names are also found by another spelling ("Db4" for
  // "C#4"). Null when there is none.
  const Entry* Find(std::string_view name) const;
  std::size_t Size() const;
  // True when a clip of that group is there (once the clips being made are in).
  bool HasGroup(std::string_view group) const;

 private:
  // Waits for the clips being made and adds them; const, as finding a clip needs them.
  void TakeMade() const;

  mutable std::map<std::string, Entry, std::less<>> clips_;
  mutable std::vector<std::future<std::vector<Made>>> making_;
};

}  // namespace engine
