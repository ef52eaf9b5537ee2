/*
 * Reads typed, range-checked fields from one JSON row and remembers the first thing wrong with it.
 * Once a problem is set, Field returns null and the readers give 0 or an empty value without
 * looking further. A caller can therefore read its fields in sequence without checking each, then
 * ask Accept once before using the result.
 */
#include "data/sheet_row.h"

#include "engine/base/json_reader.h"
#include "engine/base/log.h"

// The JSON row is held by reference and must outlive this object; the file name is copied.
SheetRow::SheetRow(std::string_view fileName, std::size_t position, const nlohmann::json& row)
    : fileName_(fileName), position_(position), row_(row) {
  if (!row_.is_object()) Fail("not an object");
}

const nlohmann::json* SheetRow::Field(std::string_view field) {
  if (!problem_.empty()) return nullptr;
  auto it = row_.find(field);
  if (it == row_.end()) {
    Fail("\"" + std::string(field) + "\" is missing");
    return nullptr;
  }
  return &*it;
}

std::int32_t SheetRow::Int(std::string_view field, std::int32_t min, std::int32_t max) {
  const nlohmann::json* value = Field(field);
  if (!value) return 0;
  if (auto number = engine::ReadInt(*value, min, max)) return static_cast<std::int32_t>(*number);
  Fail("\"" + std::string(field) + "\" must be an integer from " + std::to_string(min) + " to " + std::to_string(max));
  return 0;
}

std::string SheetRow::Text(std::string_view field) {
  const nlohmann::json* value = Field(field);
  if (!value) return {};
  if (value->is_string() && value->get_ref<const std::string&>().size() <= kMaxTextBytes) {
    return value->get<std::string>();
  }
  Fail("\"" + std::string(field) + "\" must be a text of at most " + std::to_string(kMaxTextBytes) + " bytes");
  return {};
}

std::vector<std::int32_t> SheetRow::IntList(std::string_view field, std::int32_t min, std::int32_t max) {
  const nlohmann::json* value = Field(field);
  if (!value) return {};
  std::vector<std::int32_t> list;
  if (value->is_array() && value->size() <= kMaxListLength) {
    for (const nlohmann::json& element : *value) {
      auto number = engine::ReadInt(element, min, max);
      if (!number) break;
      list.push_back(static_cast<std::int32_t>(*number));
    }
    // A bad element ends the loop early and leaves the list short: with a range of 1 to 3, [1, 9,
    // 2] stops at one element against three, so the whole list is refused.
    if (list.size() == value->size()) return list;
  }
  Fail("\"" + std::string(field) + "\" must be a list of at most " + std::to_string(kMaxListLength) +
       " integers from " + std::to_string(min) + " to " + std::to_string(max));
  return {};
}

// Records no problem when the field is absent, unlike the readers.
bool SheetRow::Has(std::string_view field) const { return row_.is_object() && row_.contains(field); }

void SheetRow::Fail(std::string problem) {
  // Later problems are dropped, as they may only follow from the first.
  if (problem_.empty()) problem_ = std::move(problem);
}

bool SheetRow::Accept() const {
  if (problem_.empty()) return true;
  // The position counts from 0 and the log from 1.
  engine::Debug::LogError(fileName_ + " row " + std::to_string(position_ + 1) + ": " + problem_ + "; row skipped");
  return false;
}
