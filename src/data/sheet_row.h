#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// Reads the fields of one sheet row. The first problem is kept, so that a row
// of the wrong shape is reported once, naming the file, the row and the field.
class SheetRow {
 public:
  static constexpr std::size_t kMaxTextBytes = 1000;
  static constexpr std::size_t kMaxListLength = 1000;

  // `position` is the row's place in "dataArray", from 0.
  SheetRow(std::string_view fileName, std::size_t position, const nlohmann::json& row);

  // The field as an integer in [min, max]; 0 when it is not.
  std::int32_t Int(std::string_view field, std::int32_t min, std::int32_t max);
  std::string Text(std::string_view field);
  // An array of integers, each in [min, max]; empty when it is not one.
  std::vector<std::int32_t> IntList(std::string_view field, std::int32_t min, std::int32_t max);
  // For fields that a row may leave out.
  bool Has(std::string_view field) const;
  // A rule of the sheet that the row breaks.
  void Fail(std::string problem);
  // True when the row read whole; otherwise logs the problem and the row is skipped.
  bool Accept() const;

  std::size_t position() const { return position_; }

 private:
  const nlohmann::json* Field(std::string_view field);

  std::string fileName_;
  std::size_t position_;
  const nlohmann::json& row_;
  std::string problem_;
};
