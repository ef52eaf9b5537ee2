#include "data/localizing_string_manager.h"

#include <utility>
#include <vector>

#include "data/lang_sheet.h"
#include "data/player_options.h"
#include "data/prefs.h"
#include "data/table_languages.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/render/font_finder.h"
#include "engine/runtime/services.h"

namespace {

// Labels draw with the renderer's one font until the engine's Text can name a
// family; from then on it takes the default family here.
template <class Label>
void ApplyFontFamily(Label& label, const std::string& family) {
  if constexpr (requires { label.font = family; }) label.font = family;
}

}  // namespace

void LocalizingStringManager::Awake() {
  MonoSingleton::Awake();
  FontDefault = engine::Settings::GetString("font.family", engine::kDefaultFontFamily);
  // Without a player's store (tools, the table's own tests) the default language.
  if (startLanguage && PlayerOptions::IsLanguage(*startLanguage)) {
    language = *startLanguage;
  } else {
    language = Prefs::IsOpen() ? PlayerOptions::Language() : std::string(PlayerOptions::kChinese);
  }
  Load();
  ShowLanguageForms();
}

void LocalizingStringManager::ShowLanguageForms() const {
  if (engine::Services::renderer) engine::Services::renderer->SetTextLanguage(language);
}

void LocalizingStringManager::SetLanguage(std::string_view code) {
  if (!PlayerOptions::IsLanguage(code) || code == language) return;
  language = code;
  PlayerOptions::SetLanguage(code);
  Load();
  ShowLanguageForms();
  if (languageChanged) languageChanged();
}

void LocalizingStringManager::Load() {
  dicStringByKey.clear();
  auto sheet = LangSheet::Load();
  if (!sheet) return;  // logged by the loader; every lookup misses
  std::string LangSheetData::*const column = TableLanguage::Find(language)->column;
  // A key listed twice keeps its later row, and is named, since one of the two
  // rows is then an editing slip. A cell left empty shows the English, or else the Chinese.
  std::vector<std::pair<std::string, std::string>> desktopTexts;
  for (auto& row : sheet->dataArray) {
    std::string& text = !(row.*column).empty() ? row.*column : !row.en.empty() ? row.en : row.zhcn;
    if (row.key.ends_with(kDesktopSuffix)) {
      // A variant without text in the served language leaves the key's own row.
      std::string& own = row.*column;
      if (mouseAndKeys && !own.empty()) {
        desktopTexts.emplace_back(row.key.substr(0, row.key.size() - kDesktopSuffix.size()), std::move(own));
      }
      continue;
    }
    auto [at, added] = dicStringByKey.insert_or_assign(std::move(row.key), std::move(text));
    if (!added) engine::Debug::LogWarning("LangSheet: key " + at->first + " is listed twice; the later row is used");
  }
  for (auto& [key, text] : desktopTexts) {
    auto at = dicStringByKey.find(key);
    if (at == dicStringByKey.end()) {
      engine::Debug::LogWarning("LangSheet: " + key + std::string(kDesktopSuffix) + " has no row " + key + " to stand in for");
    } else {
      at->second = std::move(text);
    }
  }
}

std::string LocalizingStringManager::GetLangValue(const std::string& key) const {
  auto it = dicStringByKey.find(key);
  if (it != dicStringByKey.end()) return it->second;
  engine::Debug::Log("key is null : " + key);
  return std::string();
}

void LocalizingStringManager::SetLangValue(engine::Text* label, const std::string& key) const {
  SetFont(label);
  std::string text = GetLangValue(key);
  if (label) label->text = std::move(text);
}

void LocalizingStringManager::SetFont(engine::Text* label) const {
  if (label) ApplyFontFamily(*label, FontDefault);
}
