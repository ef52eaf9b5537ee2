#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/mono_singleton.h"
#include "engine/ui/text.h"

// The string table: every player-visible text the code sets comes from here,
// by upper-case key, in the player's language (PlayerOptions), or the one the
// command line asked for: a column of TableLanguage::kAll.
class LocalizingStringManager : public MonoSingleton<LocalizingStringManager> {
 public:
  // The font family of every localized label.
  std::string FontDefault;
  std::unordered_map<std::string, std::string> dicStringByKey;

  // The text for `key` (which may be empty); a key the table lacks is logged
  // as "key is null : " + key and gives the empty text.
  std::string GetLangValue(const std::string& key) const;
  // The label gets the default font and the text of `key`.
  void SetLangValue(engine::Text* label, const std::string& key) const;
  void SetFont(engine::Text* label) const;

  // A code of TableLanguage::kAll.
  const std::string& Language() const { return language; }
  // Serves the column of `code`, keeps the choice and tells languageChanged; an
  // unknown code or the language already served changes nothing.
  void SetLanguage(std::string_view code);

  // The language of this run when set (the command line's), over the player's choice.
  static inline std::optional<std::string> startLanguage;
  // The player plays with a mouse and keys, as on this desktop edition: a key
  // with a row KEY + kDesktopSuffix then serves that row, worded for clicks and
  // key presses instead of taps. An edition on a touch screen sets it false
  // before the manager is created. The variant rows are not keys of their own.
  static inline bool mouseAndKeys = true;
  static constexpr std::string_view kDesktopSuffix = "_DESKTOP";
  // Told after the language changed, so that whatever shows texts shows them anew.
  static inline std::function<void()> languageChanged;

 protected:
  // Registers the instance and loads "LangSheet", once: the catalogues resolve
  // their titles when they are created, so this manager must come first.
  void Awake() override;

 private:
  void Load();
  // The renderer draws Han characters as the language served writes them.
  void ShowLanguageForms() const;

  std::string language;
};
