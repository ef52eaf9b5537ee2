#pragma once
#include <filesystem>

#include "engine/storage/preference_stores.h"

// The game's preference stores, opened once at start-up on the save folder.
class Prefs {
 public:
  // Opens (or reopens) the stores on the folder's database.
  static void Open(const std::filesystem::path& saveFolder);
  static void Close();
  static bool IsOpen();
  // Before Open these log once and use a throwaway folder, so nothing is lost silently.
  static engine::PlainPrefs& Plain();
  static engine::ProtectedPrefs& Protected();
  static engine::ArrayPrefs& Arrays();
  static void Save();
  // The save folder the stores were opened on; empty before Open.
  static std::filesystem::path Folder();
  // Deletes the stored progress (the database, its log and the sealing key)
  // and starts empty stores on the same folder. Settings and caches stay.
  static void DeleteProgress();
};
