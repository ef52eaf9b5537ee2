/*
 * Asks Resources for each sheet and for a chart and collects the names it lacks, so Resources'
 * root must be set before the call.
 */
#include "app/game_data_check.h"

#include <algorithm>

#include "engine/base/resources.h"

namespace {

constexpr const char* kSheets[] = {"DataSheet", "InAppPackageSheet", "LangSheet", "QuestSheet", "SongSheet", "TileSheet"};

}  // namespace

std::vector<std::string> MissingGameData() {
  std::vector<std::string> missing;
  for (const char* sheet : kSheets) {
    if (!engine::Resources::Exists(sheet)) missing.push_back(std::string(sheet) + ".json");
  }
  const std::vector<std::string> charts = engine::Resources::List("charts");
  // none_of is true for an empty list, so having no charts at all is reported too.
  if (std::none_of(charts.begin(), charts.end(), [](const std::string& name) { return name.ends_with(".json"); })) {
    missing.push_back("charts/*.json");
  }
  return missing;
}
