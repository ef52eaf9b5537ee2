/*
 * Checks the import of a player's own MIDI file and the shelf that stores the result.
 * ImportOwnSong returns either an OwnSong, with an id that follows its chart, or a SongRefusal
 * that gives the reason. The shelf adds, lists, reads and removes songs by that id, and lists the
 * files waiting in its songs folder. The tests work on real files in a temporary folder that is
 * made and deleted around each of them.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scores/midi_file.h"
#include "scores/own_song_import.h"
#include "scores/own_song_shelf.h"
#include "tools/midi_bytes.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using testing::MidiFileBytes;
using testing::MidiTrackBytes;

using testing::Tune;

constexpr int kEighth = testing::kTuneRowTicks;

class OwnSongTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  // Missing parent folders are made as well, so a name may hold a subfolder. The stream is closed
  // before the path is returned, so the caller can read the file at once.
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  const fs::path folder_ = fs::temp_directory_path() / ("lumo_own_song_" + std::to_string(::getpid()));
};

TEST_F(OwnSongTest, AMidiFileBecomesAChartUnderAnIdOfItsChart) {
  const auto imported = ImportOwnSong(Write("tune.mid", Tune(160)));
  // The refusal is fetched only when the assertion fails; on success std::get would throw, as the
  // variant then holds a song.
  ASSERT_TRUE(std::holds_alternative<OwnSong>(imported)) << RefusalKey(std::get<SongRefusal>(imported));
  const OwnSong& song = std::get<OwnSong>(imported);
  EXPECT_TRUE(OwnSongShelf::IsOwnSongId(song.id)) << song.id;
  EXPECT_EQ(song.title, "Evening Tune");
  const nlohmann::json chart = nlohmann::json::parse(song.chart);
  EXPECT_EQ(chart["id"], song.id);
  EXPECT_EQ(chart["title"], "Evening Tune");
  EXPECT_EQ(chart["tracks"][0]["duration"], 40.0);

  // The same music under another file name is the same song; other music is another.
  EXPECT_EQ(std::get<OwnSong>(ImportOwnSong(Write("copy.mid", Tune(160)))).id, song.id);
  EXPECT_NE(std::get<OwnSong>(ImportOwnSong(Write("longer.mid", Tune(168)))).id, song.id);
}

TEST_F(OwnSongTest, TheShelfKeepsEachSongUnderItsIdUntilItIsRemoved) {
  OwnSongShelf shelf(folder_ / "save");
  const OwnSong first = std::get<OwnSong>(ImportOwnSong(Write("first.mid", Tune(160))));
  const OwnSong second = std::get<OwnSong>(ImportOwnSong(Write("second.mid", Tune(200, "Morning Tune"))));
  ASSERT_TRUE(shelf.Add(first));
  ASSERT_TRUE(shelf.Add(second));
  ASSERT_TRUE(shelf.Add(first));
  // The ids come back sorted and the repeated Add leaves no second entry. Which id is smaller
  // depends on the charts, hence min and max.
  EXPECT_EQ(shelf.Ids(), (std::vector<std::string>{std::min(first.id, second.id), std::max(first.id, second.id)}));
  EXPECT_EQ(shelf.Chart(second.id), second.chart);

  EXPECT_TRUE(shelf.Remove(first.id));
  EXPECT_FALSE(shelf.Remove(first.id));
  EXPECT_EQ(shelf.Ids(), std::vector<std::string>{second.id});
  EXPECT_FALSE(shelf.Chart(first.id));
  // Only the shelf's own names are taken, so no id reaches outside it.
  EXPECT_FALSE(shelf.Remove("../first"));
  EXPECT_FALSE(shelf.Chart("my_../../etc/passwd"));
}

// The name is relative to the inbox folder and may contain a subfolder; the refusal is the one
// expected for its first component.
struct RefusedFile {
  std::string name;
  std::string bytes;
  SongRefusal refusal;
};

TEST_F(OwnSongTest, EveryFileThatGivesNoSongIsRefusedForItsReasonAndNothingIsKept) {
  MidiTrackBytes crowded;
  // The "<=" makes kMaxNotes + 1 notes, one more than the limit.
  for (std::size_t i = 0; i <= MidiReader::kMaxNotes; ++i) crowded.Line(0, {72}, 1);
  MidiTrackBytes silent;
  silent.Name("Silence").End(4 * kEighth);
  // The names must stay in ascending order, since the inbox is compared with them index by index
  // below.
  const std::vector<RefusedFile> cases = {
      {"a.mid", "RIFF0000WAVEfmt ", SongRefusal::NotMidi},
      {"b.mid", Tune(160).substr(0, 40), SongRefusal::NotMidi},
      {"c.mid", MidiFileBytes(0, 480, {silent}), SongRefusal::NoMelody},
      {"d.mid", Tune(16), SongRefusal::TooShort},
      {"e.mid", Tune(1200), SongRefusal::TooLong},
      {"e2.mid", Tune(15000), SongRefusal::TooLong},  // longer than any score may be
      {"f.mid", MidiFileBytes(0, 480, {crowded.End()}), SongRefusal::TooManyNotes},
      {"g.mid", std::string(MidiReader::kMaxBytes + 1, 'M'), SongRefusal::TooBig},
      {"h.score", "title only\n", SongRefusal::NoMelody},
      {"i.mid/inner.mid", Tune(160), SongRefusal::NotAFile},
  };
  for (const RefusedFile& refused : cases) {
    Write("save/songs/" + refused.name, refused.bytes);
    // Takes the first component of the name: for "i.mid/inner.mid" that is "i.mid", a folder in
    // spite of its ending, which must be refused as NotAFile.
    const fs::path path = folder_ / "save/songs" / fs::path(refused.name).begin()->string();
    const auto imported = ImportOwnSong(path);
    ASSERT_TRUE(std::holds_alternative<SongRefusal>(imported)) << refused.name;
    EXPECT_EQ(RefusalKey(std::get<SongRefusal>(imported)), RefusalKey(refused.refusal)) << refused.name;
  }
  const auto vanished = ImportOwnSong(folder_ / "vanished.mid");
  ASSERT_TRUE(std::holds_alternative<SongRefusal>(vanished));
  EXPECT_EQ(std::get<SongRefusal>(vanished), SongRefusal::Unreadable);

  OwnSongShelf shelf(folder_ / "save");
  const std::vector<fs::path> inbox = shelf.Inbox();
  ASSERT_EQ(inbox.size(), cases.size());
  for (std::size_t i = 0; i < inbox.size(); ++i) EXPECT_EQ(inbox[i], folder_ / "save/songs" / *fs::path(cases[i].name).begin());
  EXPECT_TRUE(shelf.Ids().empty());
  // Neither a refused import nor a look into the empty shelf may create the folder for kept songs.
  EXPECT_FALSE(fs::exists(folder_ / "save" / OwnSongShelf::kFolderName));
}

}  // namespace
}  // namespace tools
