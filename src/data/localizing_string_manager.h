#pragma once
#include <string>
#include <unordered_map>

#include "data/mono_singleton.h"
#include "engine/ui/text.h"

// The string table: every player-visible text the code sets comes from here,
// by upper-case key, in the Simplified Chinese column.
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

 protected:
  // Registers the instance and loads "LangSheet", once: the catalogues resolve
  // their titles when they are created, so this manager must come first.
  void Awake() override;
};
