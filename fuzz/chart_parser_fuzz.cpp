// Feeds arbitrary bytes to the chart parser as a song's chart text. The parser
// runs as the chart check does, so no round is ever started.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "charts/song_parser.h"
#include "data/mono_singleton.h"
#include "data/music.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace {

SongParser* Parser() {
  static engine::World world;  // the parser is a manager of a world
  static SongParser* parser = [] {
    engine::Debug::SetQuiet(true);
    const MissingManagersAnswer onDemand(MissingManagers::Answer::Make);  // no start-up builds it here
    SongParser* made = SongParser::Inst();
    made->isTestTool = true;
    made->SetRandomSeed(1);
    return made;
  }();
  return parser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SongParser* parser = Parser();
  Music music;
  music.index = 1;
  music.musicFile = "charts/fuzz.json";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!parser->ParseTheSong(text, music)) return 0;
  // A chart that is taken must answer the play session's questions for any row.
  parser->ResetData();
  for (int row = -1; row < 256; ++row) {
    parser->IsEndOfSong(row);
    parser->GetChords(row);
    parser->GetUpgradePointOfTier(row);
  }
  parser->IsEndOfSong(2'147'483'647);
  parser->GetChords(2'147'483'647);
  return 0;
}
