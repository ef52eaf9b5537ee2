/*
 * Keeps integers and texts in the plain table of the database and reads them back by kind. Each
 * getter fetches the stored variant and falls back to the default when the key is absent or holds
 * the other alternative. No state is kept here, so a read sees what the database holds at that
 * moment.
 */
#include "engine/storage/plain_prefs.h"

#include <limits>

namespace engine {

std::int32_t PlainPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const std::optional<StoredValue> value = database_.Get(PrefTable::Plain, key);
  const auto* number = value ? std::get_if<std::int64_t>(&*value) : nullptr;
  // Integers are stored as 64 bits, so the range is tested before narrowing: 3000000000 gives the
  // default, not a wrapped negative.
  if (number == nullptr || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max()) {
    return defaultValue;
  }
  return static_cast<std::int32_t>(*number);
}

void PlainPrefs::SetInt(std::string_view key, std::int32_t value) {
  database_.Set(PrefTable::Plain, key, std::int64_t{value});
}

std::string PlainPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::optional<StoredValue> value = database_.Get(PrefTable::Plain, key);
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

void PlainPrefs::SetString(std::string_view key, std::string_view value) {
  database_.Set(PrefTable::Plain, key, std::string(value));
}

bool PlainPrefs::HasKey(std::string_view key) const { return database_.Has(PrefTable::Plain, key); }

void PlainPrefs::DeleteKey(std::string_view key) { database_.Delete(PrefTable::Plain, key); }

void PlainPrefs::Save() { database_.Save(); }

}  // namespace engine
