/*
 * Checks how a locale name becomes a language, and which environment variable supplies that name.
 * Both tests walk a table; the second changes the variables of the real process, so it holds a
 * LocaleEnvironment that restores them at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/device_language.h"
#include "locale_environment.h"

namespace {

TEST(DeviceLanguageTest, LocaleNamesGiveTheirLanguage) {
  using engine::SystemLanguage;
  // Underscore and hyphen both separate, letter case does not matter, and a suffix after a dot or
  // an at sign is ignored. Chinese is split by region or script. A real language without a value
  // of its own gives Other, while C, POSIX and an empty name give Unknown.
  struct Case {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"ja_JP.UTF-8", SystemLanguage::Japanese},
      {"ja", SystemLanguage::Japanese},
      {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en_GB@euro", SystemLanguage::English},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      {"pt-BR", SystemLanguage::Portuguese},
      {"ZH_cn", SystemLanguage::ChineseSimplified},
      {"de_DE.UTF-8", SystemLanguage::Other},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceLanguageTest, FirstSetVariableDecides) {
  using engine::SystemLanguage;
  LocaleEnvironment environment;
  struct Case {
    std::optional<std::string> all, messages, lang;
    SystemLanguage language;
  } cases[] = {
      {{}, {}, "ja_JP.UTF-8", SystemLanguage::Japanese},
      {"ko_KR.UTF-8", {}, "ja_JP.UTF-8", SystemLanguage::Korean},
      {"", "ko_KR.UTF-8", "ja_JP.UTF-8", SystemLanguage::Korean},  // empty counts as unset
      {{}, {}, {}, SystemLanguage::Unknown},
  };
  for (const auto& c : cases) {
    // All three variables are written for each row, so neither the machine's own locale nor the
    // row before can decide the result.
    LocaleEnvironment::Set("LC_ALL", c.all);
    LocaleEnvironment::Set("LC_MESSAGES", c.messages);
    LocaleEnvironment::Set("LANG", c.lang);
    EXPECT_EQ(engine::DeviceLanguage(), c.language) << c.lang.value_or("(unset)");
  }
}

}  // namespace
