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
  // Forgets everything the player stored, then reopens the stores on the same folder.
  static void Clear();
  // Why progress may not be saved this run; None before Open.
  static engine::SaveTrouble Trouble();
  // The save folder the stores were opened on; empty before Open.
  static std::filesystem::path Folder();
};
