/*
 * Loads a JSON data sheet and hands back its names and a capped copy of its rows. Finding the
 * text, parsing it and checking its shape come in that order, and a failure is logged and ends the
 * load. SheetFile::Read then passes the rows one by one through a SheetRow, so a bad row costs
 * only itself while a bad file costs the whole sheet.
 */
#include "data/sheet_file.h"

#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"

namespace {

std::string TextMember(const nlohmann::json& object, const char* name) {
  // A missing or non-text name is not an error and reads as empty.
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<SheetFile> SheetFile::Load(std::string_view name, std::size_t maxRows) {
  SheetFile sheet;
  sheet.fileName = std::string(name) + ".json";
  std::optional<std::string> text = engine::Resources::LoadText(name);
  if (!text) {
    engine::Debug::LogError(sheet.fileName + " is missing from the data folder");
    return std::nullopt;
  }
  // The byte limit works out as 2 x 1,048,576 = 2,097,152.
  engine::JsonReader reader({.maxBytes = 2u << 20, .maxDepth = 8, .maxElements = 200'000});
  std::optional<nlohmann::json> json = reader.Parse(*text, sheet.fileName);
  if (!json) {
    engine::Debug::LogError(reader.Error());
    return std::nullopt;
  }
  if (!json->is_object()) {
    engine::Debug::LogError(sheet.fileName + " is not a sheet: expected an object with \"dataArray\"");
    return std::nullopt;
  }
  sheet.SheetName = TextMember(*json, "SheetName");
  sheet.WorksheetName = TextMember(*json, "WorksheetName");
  auto rows = json->find("dataArray");
  if (rows == json->end()) {
    engine::Debug::LogWarning(sheet.fileName + " has no \"dataArray\"; it has no rows");
    return sheet;
  }
  if (!rows->is_array()) {
    engine::Debug::LogError(sheet.fileName + ": \"dataArray\" is not an array");
    return std::nullopt;
  }
  if (rows->size() > maxRows) {
    engine::Debug::LogError(sheet.fileName + " has " + std::to_string(rows->size()) + " rows; only the first " +
                            std::to_string(maxRows) + " are read");
  }
  // Too many rows are cut, not refused: with a cap of 200, a sheet of 230 keeps positions 0 to
  // 199.
  const std::size_t count = std::min(rows->size(), maxRows);
  sheet.rows.assign(rows->begin(), rows->begin() + static_cast<std::ptrdiff_t>(count));
  return sheet;
}
