/*
 * Stores each song as a chart file named by its id, and lists what waits in the inbox. Methods
 * that take an id check its form before PathOf builds a path from it, so text with separators or
 * dots is turned away before it can name another file. No list is held in memory: each call looks
 * at the disk afresh.
 */
#include "scores/own_song_shelf.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "scores/file_output.h"
#include "scores/midi_file.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

constexpr std::size_t kIdLength = 3 + 16;  // "my_" and 16 hex digits
// The inbox is read whole at each lobby entry; a folder of thousands is not a song list.
constexpr std::size_t kMaxInboxFiles = 200;

}  // namespace

OwnSongShelf::OwnSongShelf(fs::path saveFolder) : saveFolder_(std::move(saveFolder)) {}

bool OwnSongShelf::IsOwnSongId(std::string_view id) {
  // The length test comes first, so begin() + 3 stays inside the text. Capital hex digits fail, as
  // ids are written in lowercase.
  return id.size() == kIdLength && id.starts_with("my_") &&
         std::all_of(id.begin() + 3, id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Does no check itself: the id must already have passed IsOwnSongId.
fs::path OwnSongShelf::PathOf(std::string_view id) const {
  return saveFolder_ / kFolderName / (std::string(id) + ".json");
}

bool OwnSongShelf::Add(const OwnSong& song) {
  if (!IsOwnSongId(song.id)) return false;
  if (Has(song.id)) return true;  // the id is the chart's hash: it is this song
  std::error_code ec;
  fs::create_directories(saveFolder_ / kFolderName, ec);
  if (ec) {
    engine::Debug::LogError("cannot make " + (saveFolder_ / kFolderName).string() + ": " + ec.message());
    return false;
  }
  return WriteFileAtomically(PathOf(song.id), song.chart);
}

std::vector<std::string> OwnSongShelf::Ids() const {
  std::vector<std::string> ids;
  std::error_code ec;
  // A folder that does not exist sets ec and gives an empty range, so the result is an empty list.
  for (const auto& entry : fs::directory_iterator(saveFolder_ / kFolderName, ec)) {
    const fs::path& path = entry.path();
    if (path.extension() == ".json" && IsOwnSongId(path.stem().string()) && entry.is_regular_file(ec)) {
      ids.push_back(path.stem().string());
    }
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::optional<std::string> OwnSongShelf::Chart(std::string_view id) const {
  if (!IsOwnSongId(id)) return std::nullopt;
  return engine::ReadFileCapped(PathOf(id), MidiReader::kMaxBytes);
}

bool OwnSongShelf::Remove(std::string_view id) {
  if (!IsOwnSongId(id)) return false;
  std::error_code ec;
  return fs::remove(PathOf(id), ec);
}

bool OwnSongShelf::Has(std::string_view id) const {
  std::error_code ec;
  return IsOwnSongId(id) && fs::exists(PathOf(id), ec);
}

std::vector<fs::path> OwnSongShelf::Inbox() const {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(saveFolder_ / kInboxName, ec)) {
    // Counted before sorting, so in a fuller folder the directory's own order decides which
    // entries are kept. Subfolders count too; ImportOwnSong refuses them.
    if (files.size() == kMaxInboxFiles) break;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace tools
