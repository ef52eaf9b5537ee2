/*
 * Gives the lobby music files, dropped through the input queue or left for the next start, and
 * compares the sentence the player reads with the songs kept on disk. Write makes a file outside
 * the save folder, and SaidAndClosed reads and closes the message that answers it, so repeated
 * calls walk through several messages in turn. Kept reads the shelf in the save folder, which
 * outlasts Restart, so a song announced twice can be told from one stored twice.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/play_session.h"
#include "data/localizing_string_manager.h"
#include "data/prefs.h"
#include "lobby/own_song_drop.h"
#include "scores/midi_file.h"
#include "scores/own_song_shelf.h"
#include "tools/midi_bytes.h"
#include "ui/ui_popup_common_message.h"

namespace {

namespace fs = std::filesystem;

// Files dropped on the lobby's window, through the engine's input queue.
class OwnSongDropTest : public PlaySession {
 protected:
  void SetUp() override {
    // Set before the game reaches its title and lobby; being static, it is reset in TearDown for
    // the tests that follow.
    LocalizingStringManager::startLanguage = "ru";  // the sentences are the player's language's
    ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
    ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
    fs::create_directories(Dropped());
  }
  void TearDown() override {
    fs::remove_all(Dropped());
    LocalizingStringManager::startLanguage.reset();
  }

  // Beside the save folder, as a player's own folder is.
  fs::path Dropped() const { return Prefs::Folder().parent_path() / (Prefs::Folder().filename().string() + "-dropped"); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is handed out.
    std::ofstream(Dropped() / name, std::ios::binary) << bytes;
    return Dropped() / name;
  }
  // The sentence of the message on top, which the player closes.
  std::string SaidAndClosed() {
    // An empty string matches none of the expected sentences, so a missing message fails the
    // caller's comparison.
    if (Top() != PopupType::PopupCommonMessage) return "";
    auto* message = dynamic_cast<UIPopupCommonMessage*>(popups().CurrentPopup.Get());
    const std::string said = message && message->TextMessage ? message->TextMessage->text : "";
    h().StepSeconds(0.5f);
    // The close button is tried when there is no OK button on screen.
    EXPECT_TRUE(TapOnTop("MainPanel/ButtonOK") || TapOnTop("MainPanel/ButtonClose"));
    // The result is ignored on purpose: when another message follows, the wait may run its two
    // seconds, and the next call reads that message.
    StepUntil([this] { return Top() == PopupType::None; }, 2);
    return said;
  }
  static std::string Text(const std::string& key) { return LocalizingStringManager::Inst()->GetLangValue(key); }
  std::vector<std::string> Kept() const { return tools::OwnSongShelf(Prefs::Folder()).Ids(); }
};

TEST_F(OwnSongDropTest, ADroppedMidiFileIsKeptAsTheirSongAndSaidSo) {
  h().Drop(Write("evening.mid", tools::testing::Tune(160)).string());
  // Spelled out, not looked up by key, which also shows that Russian is in use.
  EXPECT_EQ(SaidAndClosed(), "Мелодия добавлена в ваши мелодии.");
  ASSERT_EQ(Kept().size(), 1u);
  // The same music again is the same song.
  h().Drop(Write("evening copy.mid", tools::testing::Tune(160)).string());
  // The player gets the same answer as for a new song, while the shelf still holds one.
  EXPECT_EQ(SaidAndClosed(), Text("MY_SONG_ADDED"));
  EXPECT_EQ(Kept().size(), 1u);
}

// A file to drop and the language key of the sentence that must refuse it.
struct Hostile {
  std::string name;
  std::string bytes;
  std::string key;
};

TEST_F(OwnSongDropTest, EveryFileThatGivesNoSongIsRefusedInOneSentenceAndNothingIsKept) {
  std::vector<Hostile> cases;
  for (const tools::testing::BrokenFile& broken : tools::testing::DamagedMidiFiles()) {
    // The count so far numbers the files: damaged0.mid, damaged1.mid and so on.
    cases.push_back({"damaged" + std::to_string(cases.size()) + ".mid", broken.bytes, "MY_SONG_NOT_MIDI"});
  }
  cases.push_back({"short.mid", tools::testing::Tune(16), "MY_SONG_TOO_SHORT"});
  cases.push_back({"long.mid", tools::testing::Tune(1200), "MY_SONG_TOO_LONG"});
  // One byte over the limit. The content is no MIDI either, so this sentence comes only if the
  // size is judged first.
  cases.push_back({"huge.mid", std::string(tools::MidiReader::kMaxBytes + 1, 'M'), "MY_SONG_TOO_BIG"});
  for (const Hostile& hostile : cases) {
    h().Drop(Write(hostile.name, hostile.bytes).string());
    EXPECT_EQ(SaidAndClosed(), Text(hostile.key)) << hostile.name;
  }
  // A folder whose name ends like a song's gets a sentence of its own.
  fs::create_directories(Dropped() / "folder.mid");
  h().Drop((Dropped() / "folder.mid").string());
  EXPECT_EQ(SaidAndClosed(), "Это папка, а не файл мелодии.");
  // This path was not created, as if the file had vanished before it was read.
  h().Drop((Dropped() / "gone.mid").string());
  EXPECT_EQ(SaidAndClosed(), Text("MY_SONG_UNREADABLE"));

  EXPECT_TRUE(Kept().empty());
  // A refusal leaves no trace: not even the shelf's folder is made.
  EXPECT_FALSE(fs::exists(Prefs::Folder() / tools::OwnSongShelf::kFolderName));
}

// The inbox of the save folder and the command line's files are read at a start's first lobby.
TEST_F(OwnSongDropTest, TheInboxIsReadAtTheFirstLobbyAndOnlyItsNewSongsAndRefusalsAreTold) {
  const fs::path inbox = Prefs::Folder() / tools::OwnSongShelf::kInboxName;
  fs::create_directories(inbox);
  std::ofstream(inbox / "a evening.mid", std::ios::binary) << tools::testing::Tune(160);
  // The first 40 bytes of a good tune, so the file breaks off early.
  std::ofstream(inbox / "b broken.mid", std::ios::binary) << tools::testing::Tune(160).substr(0, 40);
  // Handed over before the restart and taken up by the first lobby after it.
  own_song_drop::AddAtLobbyEntry(Write("morning.mid", tools::testing::Tune(200, "Morning Tune")));
  Restart();
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby) && Top() == PopupType::PopupCommonMessage; }, 5));
  // The order is part of the check: the command line's song, then the inbox's new song, then its
  // refusal.
  EXPECT_EQ(SaidAndClosed(), Text("MY_SONG_ADDED"));  // the command line's
  EXPECT_EQ(SaidAndClosed(), Text("MY_SONG_ADDED"));  // the inbox's tune
  EXPECT_EQ(SaidAndClosed(), Text("MY_SONG_NOT_MIDI"));
  // The morning and the evening tune; the broken file adds nothing.
  EXPECT_EQ(Kept().size(), 2u);
  // The inbox keeps its files, so the next start reads them again.
  EXPECT_TRUE(fs::exists(inbox / "a evening.mid"));

  // The next start tells only the refusal again.
  Restart();
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby) && Top() == PopupType::PopupCommonMessage; }, 5));
  // The evening tune is already on the shelf and passes in silence, while the broken file is
  // refused anew.
  EXPECT_EQ(SaidAndClosed(), Text("MY_SONG_NOT_MIDI"));
  EXPECT_NE(Top(), PopupType::PopupCommonMessage);
  EXPECT_EQ(Kept().size(), 2u);
}

}  // namespace
