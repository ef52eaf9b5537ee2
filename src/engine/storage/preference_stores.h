#pragma once
#include <filesystem>

#include "engine/storage/array_prefs.h"
#include "engine/storage/database.h"
#include "engine/storage/plain_prefs.h"
#include "engine/storage/protected_prefs.h"

namespace engine {

// Both preference stores and the array layer, on one database in the save folder.
class PreferenceStores {
 public:
  explicit PreferenceStores(const std::filesystem::path& folder)
      : database_(folder), plain_(database_), protected_(database_), arrays_(protected_) {}

  PlainPrefs& Plain() { return plain_; }
  ProtectedPrefs& Protected() { return protected_; }
  ArrayPrefs& Arrays() { return arrays_; }
  Database& database() { return database_; }
  // Why this run's changes may not all be kept (the database's reason first).
  SaveTrouble Trouble() const {
    if (database_.Trouble() != SaveTrouble::None) return database_.Trouble();
    return protected_.IsSaving() ? SaveTrouble::None : SaveTrouble::Failed;
  }
  // Flushes the write-ahead log into the database file.
  void Save() { database_.Save(); }

 private:
  Database database_;
  PlainPrefs plain_;
  ProtectedPrefs protected_;
  ArrayPrefs arrays_;
};

}  // namespace engine
