/*
 * Keeps parameters in a list searched from the front, so each key appears once and order survives
 * overwriting.
 */
#include "analytics/app_event_parameters.h"

#include <algorithm>

void AppEventParameters::Set(std::string_view key, Value value) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  if (it != entries_.end()) {
    it->second = std::move(value);
  } else {
    entries_.emplace_back(std::string(key), std::move(value));
  }
}
