/*
 * Decides which charts are songs and in what order, and so what number each song has.
 * SongList::Load gathers the chart files, then follows SongList.txt if it can be read, or the
 * sorted file names if not. FromList numbers songs by accepted lines, so a skipped line takes no
 * number while a listed chart without a file does.
 */
#include "data/song_list.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/resources.h"

namespace {

constexpr const char* kListFile = "SongList.txt";

// The length test refuses a bare ".json".
bool IsChartFile(const std::string& name) { return name.size() > 5 && name.ends_with(".json"); }

std::string Trimmed(const std::string& line) {
  // Without a '#', find gives npos and substr keeps the whole line. "  a.json # new" becomes
  // "a.json", and the \r of a Windows line ending is trimmed too.
  const std::size_t comment = line.find('#');
  const std::string text = line.substr(0, comment);
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> FromFolder(const std::vector<std::string>& charts) {
  std::vector<std::string> songs;
  for (const std::string& name : charts) {
    // Tested before adding, so exactly kMaxSongs charts pass without an error.
    if (songs.size() == SongList::kMaxSongs) {
      engine::Debug::LogError("more than " + std::to_string(SongList::kMaxSongs) + " charts; the rest are left out");
      break;
    }
    songs.push_back("charts/" + name);
  }
  return songs;
}

std::vector<std::string> FromList(const std::string& text, const std::vector<std::string>& charts) {
  std::vector<std::string> songs;
  std::set<std::string> listed;
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so that logged numbers match the text file.
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string name = Trimmed(line);
    if (name.empty()) continue;
    const std::string where = std::string(kListFile) + " line " + std::to_string(number) + ": ";
    // A '/' is refused because names are matched against the plain names in charts/ and get that
    // prefix below.
    if (!IsChartFile(name) || name.find('/') != std::string::npos) {
      engine::Debug::LogError(where + "\"" + name + "\" is not a chart file name; line skipped");
      continue;
    }
    // A repeat would give one chart two song numbers.
    if (!listed.insert(name).second) {
      engine::Debug::LogError(where + name + " is listed twice; line skipped");
      continue;
    }
    if (songs.size() == SongList::kMaxSongs) {
      engine::Debug::LogError(where + "more than " + std::to_string(SongList::kMaxSongs) + " songs; the rest are left out");
      break;
    }
    // A missing chart keeps its number, so that the songs after it keep theirs.
    if (!std::binary_search(charts.begin(), charts.end(), name)) {
      engine::Debug::LogError(where + "charts/" + name + " is missing; song " + std::to_string(songs.size() + 1) +
                              " cannot be played");
    }
    songs.push_back("charts/" + name);
  }
  for (const std::string& name : charts) {
    if (!listed.contains(name)) engine::Debug::LogWarning("charts/" + name + " is not in " + kListFile + "; it is not a song");
  }
  return songs;
}

}  // namespace

std::vector<std::string> SongList::Load() {
  std::vector<std::string> charts = engine::Resources::List("charts");  // sorted
  // Erasing keeps the sorted order, which binary_search in FromList and the numbering in
  // FromFolder need.
  std::erase_if(charts, [](const std::string& name) { return !IsChartFile(name); });
  if (!engine::Resources::Exists(kListFile)) return FromFolder(charts);
  std::optional<std::string> text = engine::Resources::LoadText(kListFile);
  if (!text) {
    engine::Debug::LogError(std::string(kListFile) + " cannot be read; songs follow the chart file names");
    return FromFolder(charts);
  }
  return FromList(*text, charts);
}
