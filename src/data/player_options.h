#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

// The player's choices on the settings screen, kept in the plain store. Until
// the player chooses, each reads as the game's settings (settings.json) say.
struct PlayerOptions {
  static constexpr std::string_view kChinese = "zh-CN";
  static constexpr std::string_view kEnglish = "en";
  using LaneKeyNames = std::array<std::string, 4>;

  // 0..1: the piano's notes and the sound effects.
  static float NotesVolume();
  static float EffectsVolume();
  // Each stores the volume and gives it to the sound manager at once.
  static void SetNotesVolume(float volume);
  static void SetEffectsVolume(float volume);
  // Both volumes to the sound manager, as the store has them.
  static void ApplyVolumes();

  // A code of TableLanguage::kAll; the string table serves its column. Until
  // the player chooses, the system's language (LC_ALL, LC_MESSAGES, LANG) when
  // the table has it, else kChinese.
  static std::string Language();
  static void SetLanguage(std::string_view code);
  static bool IsLanguage(std::string_view code);

  // The key names of the four lanes (SDL names, "D"); an entry may be empty
  // when nothing names it, and the lane keys then use their default.
  static LaneKeyNames LaneKeys();
  static void SetLaneKeys(const LaneKeyNames& names);

  // The window's own state: the window remembers it with its size and position.
  static bool Fullscreen();
  static void SetFullscreen(bool on);
  // What reads and changes the window; set at start-up, empty without a window.
  static inline std::function<bool()> isFullscreen;
  static inline std::function<void(bool on)> applyFullscreen;
};
