/*
 * Checks which language the game opens in, by restarting it under different locale variables and
 * asking the string manager what it serves. The order that must hold is the command line's
 * language, then the player's stored choice, then the system locale, and zh-CN where the locale
 * names nothing usable. Restarts keep the store, so within a test each start builds on the ones
 * before.
 */
#include <optional>
#include <string>

#include "app/play_session.h"
#include "data/localizing_string_manager.h"
#include "lobby/ui_top_menu.h"
#include "ui/locale_environment.h"

namespace {

// The language a start opens in: the system's until the player chooses one,
// and the command line's for its run.
class FirstLanguageTest : public PlaySession {
 protected:
  // startLanguage is static. Clearing it here also covers a test that an ASSERT ended early, which
  // would otherwise leave the next one in English.
  ~FirstLanguageTest() override { LocalizingStringManager::startLanguage.reset(); }

  void SetLocale(std::optional<std::string> all, std::optional<std::string> messages, std::optional<std::string> lang) {
    LocaleEnvironment::Set("LC_ALL", all);
    LocaleEnvironment::Set("LC_MESSAGES", messages);
    LocaleEnvironment::Set("LANG", lang);
  }
  // A start up to the lobby, on the same store.
  void StartAgain() {
    // A failed ASSERT in here returns from this helper alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    Restart();
    h().world().LoadSceneAdditive(SceneNames::FirstLoad);
    ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  }
  std::string Served() { return LocalizingStringManager::Inst()->Language(); }

  LocaleEnvironment environment_;
};

TEST_F(FirstLanguageTest, AFreshStartSpeaksTheSystemsLanguageWhenTheTableHasIt) {
  // The first variable that is not empty decides alone, in the order LC_ALL, LC_MESSAGES, LANG.
  // The region is dropped where the table has just the language, so en_GB gives en and pt_BR gives
  // pt, while zh_CN and zh_TW stay apart.
  struct Case {
    std::optional<std::string> all, messages, lang;
    const char* served;
  } cases[] = {
      {{}, {}, "en_US.UTF-8", "en"},
      {{}, {}, "en_GB", "en"},
      {{}, "en_US.UTF-8", "zh_CN.UTF-8", "en"},                // the messages' language over LANG
      {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "zh-CN"},  // LC_ALL over both
      {"C", {}, "en_US.UTF-8", "zh-CN"},                       // "C" names no language, and still decides
      {{}, "POSIX", "en_US.UTF-8", "zh-CN"},
      {"", "", "en_US.UTF-8", "en"},     // empty is unset
      {{}, {}, "de_DE.UTF-8", "zh-CN"},  // not in the table
      {{}, {}, "zh_TW.UTF-8", "zh-TW"},
      {{}, {}, "ja_JP.UTF-8", "ja"},
      {{}, "th_TH.UTF-8", "en_US.UTF-8", "th"},
      {{}, {}, "pt_BR.UTF-8", "pt"},
      {{}, {}, {}, "zh-CN"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.all.value_or("-") + " / " + c.messages.value_or("-") + " / " + c.lang.value_or("-"));
    SetLocale(c.all, c.messages, c.lang);
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    EXPECT_EQ(Served(), c.served);
    EXPECT_EQ(Song1().musicTitle, LocalizingStringManager::Inst()->GetLangValue("SONG_TITLE_1"))
        << "the lobby's song title";
    // The comparison above would also pass if the title and the table shared one wrong language,
    // so English is checked literally and Chinese must differ from it.
    if (std::string(c.served) == "en") {
      EXPECT_EQ(Song1().musicTitle, "Amazing Grace");
    } else if (std::string(c.served) == "zh-CN") {
      EXPECT_NE(Song1().musicTitle, "Amazing Grace");
    }
  }
}

TEST_F(FirstLanguageTest, ThePlayersChoiceWinsOverTheSystemAndTheCommandLineOverBoth) {
  SetLocale({}, {}, "en_US.UTF-8");
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  ASSERT_EQ(Served(), "en");
  // This popup need not be open, so a tap that finds no button is accepted. Once claimed, the OK
  // button has to follow.
  if (TapOnTop("MainPanel/ButtonClaim")) {
    ASSERT_TRUE(TapOnTop("MainPanel/ButtonOK"));
  }
  ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  TapObject(*UITopMenu::Inst()->gameObject()->Find("ButtonSettings"));
  ASSERT_EQ(Top(), PopupType::PopupSettings);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapOnTop("MainPanel/ButtonLanguagePrevious"));  // en, ru, zh-TW, zh-CN
  EXPECT_EQ(Served(), "zh-CN");

  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_EQ(Served(), "zh-CN") << "the choice is kept over the system's English";

  // The command line's language must rule its run without being stored: had this start saved "en",
  // the last expectation would not find zh-CN again.
  LocalizingStringManager::startLanguage = "en";
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_EQ(Served(), "en") << "the command line's language for its run";
  LocalizingStringManager::startLanguage.reset();
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_EQ(Served(), "zh-CN") << "and the choice again after it";
}

}  // namespace
