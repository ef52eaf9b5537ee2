#pragma once
#include <string_view>

namespace engine {

// The languages a player's system may be set to, as far as the game cares.
enum class SystemLanguage {
  Unknown,
  English,
  Korean,
  Japanese,
  Vietnamese,
  Indonesian,
  Portuguese,
  Spanish,
  Thai,
  Turkish,
  ChineseSimplified,
  ChineseTraditional,
  Russian,
  Other,
};

// The language of a POSIX locale name ("ja_JP.UTF-8", "zh_TW", "pt-BR", "ko").
// Empty, "C" and "POSIX" say nothing about the player's language: Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The system language from the environment: LC_ALL, then LC_MESSAGES, then
// LANG (the first that is set and not empty), as the C library picks them.
SystemLanguage DeviceLanguage();

}  // namespace engine
