/*
 * Keeps a map of named clips, filled with finished clips, synthesized recipes and piano notes that
 * come from a cache file or a fresh render. Background makers leave futures in making_, and Add,
 * Find, Size and HasGroup first call TakeMade, which waits for those futures and passes their
 * clips through Add. A lookup can therefore block until pending makers finish.
 */
#include "engine/audio/clip_library.h"

#include <system_error>
#include <utility>

#include "engine/audio/clip_cache.h"
#include "engine/audio/note_name.h"
#include "engine/audio/piano_renderer.h"
#include "engine/base/background.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// A cache is only used whole: every key, in key order, under its own name.
bool HoldsEveryKey(const std::vector<AudioClip>& clips) {
  // Keys 21 to 108 make 88 clips; index 0 must carry the name of key 21 and index 87 that of key
  // 108.
  if (clips.size() != static_cast<std::size_t>(kHighestNoteKey - kLowestNoteKey + 1)) return false;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != NoteName(kLowestNoteKey + static_cast<int>(i))) return false;
  }
  return true;
}

}  // namespace

ClipLibrary::~ClipLibrary() {
  for (auto& making : making_) making.wait();
}

void ClipLibrary::AddInBackground(Maker make) {
  try {
    making_.push_back(std::async(BackgroundLaunch(), make));  // a copy: `make` is kept for the fall-back
  } catch (const std::system_error&) {
    // The system has no thread to spare: the clips are made when the library is next used.
    making_.push_back(std::async(std::launch::deferred, std::move(make)));
  }
}

void ClipLibrary::TakeMade() const {
  if (making_.empty()) return;  // only reads: a library nobody adds to may be shared among threads
  // Taken out first: adding goes through Add, which takes what is made.
  for (auto& making : std::exchange(making_, {})) {
    // get() blocks until the maker is done, or runs a deferred one on this thread. Add calls
    // TakeMade again, which returns at once because the exchange has already emptied making_.
    for (Made& made : making.get()) const_cast<ClipLibrary*>(this)->Add(std::move(made.clip), std::move(made.group));
  }
}

std::size_t ClipLibrary::Size() const {
  TakeMade();
  return clips_.size();
}

bool ClipLibrary::HasGroup(std::string_view group) const {
  TakeMade();
  return std::any_of(clips_.begin(), clips_.end(), [group](const auto& entry) { return entry.second.group == group; });
}

void ClipLibrary::Add(AudioClip clip, std::string group) {
  // Clips asked for earlier go in first, so this one replaces a pending clip of the same name and
  // not the other way round.
  TakeMade();
  if (clip.name.empty()) {
    Debug::LogWarning("a sound clip without a name was not added");
    return;
  }
  // Copied out because the right side of the assignment moves the clip away before the map key is
  // evaluated.
  std::string name = clip.name;
  clips_[std::move(name)] = Entry{std::make_shared<const AudioClip>(std::move(clip)), std::move(group)};
}

void ClipLibrary::AddSynthesized(std::string name, std::string group, const SynthRecipe& recipe) {
  SynthBuffer buffer;
  recipe(buffer);
  Add(buffer.ToClip(std::move(name)), std::move(group));
}

bool ClipLibrary::AddPianoNotes(const std::string& soundFontPath, const std::filesystem::path& cacheFolder) {
  std::optional<std::vector<AudioClip>> clips = PianoNotes(soundFontPath, cacheFolder);
  if (!clips) return false;
  for (AudioClip& clip : *clips) Add(std::move(clip), std::string(kNotesGroup));
  return true;
}

// Touches no member, so a background maker can call it while the library is in use.
std::optional<std::vector<AudioClip>> ClipLibrary::PianoNotes(const std::string& soundFontPath,
                                                              const std::filesystem::path& cacheFolder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(soundFontPath, error)) {
    Debug::LogError("SoundFont not found: " + soundFontPath + "; notes will be silent");
    return std::nullopt;
  }
  const std::uint64_t fingerprint = PianoRenderer::Fingerprint(soundFontPath);
  // An empty path switches off both reading and writing below; joining the file name to an empty
  // folder would give a path in the working directory.
  const std::filesystem::path cacheFile = cacheFolder.empty() ? cacheFolder : cacheFolder / kCacheFileName;
  std::optional<std::vector<AudioClip>> clips;
  if (!cacheFile.empty()) clips = ClipCache::Read(cacheFile, fingerprint);
  if (clips && !HoldsEveryKey(*clips)) {
    Debug::LogWarning("clip cache " + cacheFile.string() + " does not hold every piano key; making the clips again");
    clips.reset();
  }
  if (!clips) {
    clips = PianoRenderer::RenderAll(soundFontPath);
    // An empty result is how RenderAll reports failure; returning here keeps it out of the cache.
    if (clips->empty()) return std::nullopt;
    if (!cacheFile.empty()) std::filesystem::create_directories(cacheFolder, error);
    if (!cacheFile.empty() && !ClipCache::Write(cacheFile, fingerprint, *clips)) {
      Debug::LogWarning("cannot write the clip cache " + cacheFile.string());
    }
  }
  return clips;
}

const ClipLibrary::Entry* ClipLibrary::Find(std::string_view name) const {
  TakeMade();
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    // The exact name is tried first; then "Db4" becomes key 61, which is looked up as "C#4".
    const std::optional<int> key = NoteKey(name);
    if (key) it = clips_.find(NoteName(*key));
  }
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
