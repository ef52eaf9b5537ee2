// Untrusted sheet text through every sheet loader of the catalogues, the quests,
// the packages and the string table, and through the song order list.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_sheet.h"
#include "data/lang_sheet.h"
#include "data/quest_sheet.h"
#include "data/song_list.h"
#include "data/song_sheet.h"
#include "data/tile_sheet.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "shop/in_app_package_sheet.h"

namespace {

// Writes one input under every sheet's file name in a temporary folder of this process, then runs
// the loaders one after another. Their results are discarded, so the run looks for crashes, not
// wrong values. The folder is made on the first call, which also points the resource root at it,
// so the writes have to come before the loads.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("lumo-sheet-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "charts");
    std::ofstream(path / "charts" / "a.json") << "{}";
    engine::Resources::SetRoot(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"SongSheet.json", "TileSheet.json", "DataSheet.json", "LangSheet.json", "QuestSheet.json",
                           "InAppPackageSheet.json", "SongList.txt"}) {
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // loader runs; truncation removes the previous input.
    std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc) << text;
  }
  (void)SongSheet::Load();
  (void)TileSheet::Load();
  (void)DataSheet::Load();
  (void)LangSheet::Load();
  (void)QuestSheet::Load();
  (void)InAppPackageSheet::Load();
  (void)SongList::Load();
  return 0;
}
