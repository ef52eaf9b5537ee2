#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// An event's parameters: text keys to whole numbers or texts, in the order they
// were first set; setting a key again keeps its place and takes the new value.
class AppEventParameters {
 public:
  using Value = std::variant<std::int64_t, std::string>;
  using Entry = std::pair<std::string, Value>;

  void Set(std::string_view key, Value value);
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};
