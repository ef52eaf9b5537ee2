/*
 * Reads and writes the settings screen's choices, falling back when a stored value is absent or
 * unusable. Volumes are kept as whole percents but handled as 0..1; setting one stores it, then
 * reads both back and passes them to the sound manager. Language and lane keys go to the store
 * alone, while fullscreen bypasses it through two callbacks.
 */
#include "data/player_options.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "data/pref_keys.h"
#include "data/prefs.h"
#include "data/table_languages.h"
#include "engine/audio/sound_manager.h"
#include "engine/base/device_language.h"
#include "engine/base/settings.h"
#include "engine/runtime/services.h"

namespace {

// Tells a stored 100 from an absent key, which Get would also report as 100, so that the settings
// file can supply the starting volume.
bool Chosen(const IntPref& pref) { return Prefs::Plain().HasKey(pref.key); }

float StoredVolume(const IntPref& pref, std::string_view setting) {
  // A stored 70 gives 0.7; 250 is clamped to 100 and gives 1.0.
  if (Chosen(pref)) return static_cast<float>(std::clamp(pref.Get(), 0, 100)) / 100;
  const double fallback = engine::Settings::GetDouble(setting, 1);
  // The finite check is needed because clamp passes NaN through unchanged.
  return std::isfinite(fallback) ? static_cast<float>(std::clamp(fallback, 0.0, 1.0)) : 1.0f;
}

void StoreVolume(const IntPref& pref, float volume) {
  const float clamped = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  // Rounds to the nearest percent: 0.456 is stored as 46, where a plain cast would give 45.
  pref.Set(static_cast<int>(std::lround(clamped * 100)));
}

// The string table's column for the system's language; Simplified Chinese
// when the table has none for it.
std::string_view SystemLanguageCode() {
  using engine::SystemLanguage;
  switch (engine::DeviceLanguage()) {
    case SystemLanguage::English: return PlayerOptions::kEnglish;
    case SystemLanguage::Korean: return "ko";
    case SystemLanguage::Japanese: return "ja";
    case SystemLanguage::Vietnamese: return "vi";
    case SystemLanguage::Indonesian: return "id";
    case SystemLanguage::Portuguese: return "pt";
    case SystemLanguage::Spanish: return "es";
    case SystemLanguage::Thai: return "th";
    case SystemLanguage::Turkish: return "tr";
    case SystemLanguage::ChineseTraditional: return "zh-TW";
    case SystemLanguage::Russian: return "ru";
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::Unknown:
    case SystemLanguage::Other: break;
  }
  return PlayerOptions::kChinese;
}

}  // namespace

float PlayerOptions::NotesVolume() { return StoredVolume(PrefKeys::NotesVolume, "audio.noteVolume"); }
float PlayerOptions::EffectsVolume() { return StoredVolume(PrefKeys::EffectsVolume, "audio.effectVolume"); }

void PlayerOptions::SetNotesVolume(float volume) {
  StoreVolume(PrefKeys::NotesVolume, volume);
  ApplyVolumes();
}

void PlayerOptions::SetEffectsVolume(float volume) {
  StoreVolume(PrefKeys::EffectsVolume, volume);
  ApplyVolumes();
}

void PlayerOptions::ApplyVolumes() {
  engine::SoundManager* sound = engine::Services::sound;
  if (!sound) return;
  sound->SetNotesVolume(NotesVolume());
  sound->SetEffectsVolume(EffectsVolume());
}

bool PlayerOptions::IsLanguage(std::string_view code) { return TableLanguage::Find(code) != nullptr; }

std::string PlayerOptions::Language() {
  std::string code = PrefKeys::Language.Get();
  // A stored code the table does not list is passed over but stays in the store.
  return IsLanguage(code) ? code : std::string(SystemLanguageCode());
}

void PlayerOptions::SetLanguage(std::string_view code) {
  if (IsLanguage(code)) PrefKeys::Language.Set(code);
}

PlayerOptions::LaneKeyNames PlayerOptions::LaneKeys() {
  std::vector<std::string> names;
  std::istringstream stored(PrefKeys::LaneKeys.Get());
  for (std::string line; std::getline(stored, line);) names.push_back(line);
  // Any count but four drops the stored names as a whole; if the settings do not give four either,
  // the result is four empty names.
  if (names.size() != 4) names = engine::Settings::GetStrings("keys.lanes");
  LaneKeyNames result;
  if (names.size() == 4) std::copy(names.begin(), names.end(), result.begin());
  return result;
}

void PlayerOptions::SetLaneKeys(const LaneKeyNames& names) {
  std::string text;
  // The newline after each name, even an empty one, keeps the count at four when LaneKeys splits
  // the text, so a name must not contain one.
  for (const std::string& name : names) text += name + "\n";
  PrefKeys::LaneKeys.Set(text);
}

// Calling an empty std::function throws, so without a window this reads false.
bool PlayerOptions::Fullscreen() { return isFullscreen && isFullscreen(); }

void PlayerOptions::SetFullscreen(bool on) {
  if (applyFullscreen) applyFullscreen(on);
}
