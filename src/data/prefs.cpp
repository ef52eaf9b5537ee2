/*
 * Owns the single set of preference stores and hands out references into it. The accessors go
 * through Current, which builds throwaway stores when none are open; Save, Trouble and Folder look
 * at the pointer directly and so never create them. Open, Close and Clear destroy the current set,
 * so references taken earlier must not be kept across them.
 */
#include "data/prefs.h"

#include <memory>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/storage/database.h"
#include "engine/storage/protected_prefs.h"

namespace {

std::unique_ptr<engine::PreferenceStores>& Stores() {
  static std::unique_ptr<engine::PreferenceStores> stores;
  return stores;
}

engine::PreferenceStores& Current() {
  auto& stores = Stores();
  if (!stores) {
    auto folder = std::filesystem::temp_directory_path() / ("lumo-unsaved-" + std::to_string(::getpid()));
    engine::Debug::LogError("preference stores used before they were opened; using " + folder.string());
    // Kept in the static pointer, so later calls find it and the error is not logged again.
    stores = std::make_unique<engine::PreferenceStores>(folder);
  }
  return *stores;
}

}  // namespace

void Prefs::Open(const std::filesystem::path& saveFolder) {
  // Destroys the old stores before the new ones are built; assignment alone would have both alive
  // at once.
  Stores().reset();
  Stores() = std::make_unique<engine::PreferenceStores>(saveFolder);
}

void Prefs::Close() { Stores().reset(); }
bool Prefs::IsOpen() { return Stores() != nullptr; }
engine::PlainPrefs& Prefs::Plain() { return Current().Plain(); }
engine::ProtectedPrefs& Prefs::Protected() { return Current().Protected(); }
engine::ArrayPrefs& Prefs::Arrays() { return Current().Arrays(); }
void Prefs::Clear() {
  // Copied first, because Open destroys the stores the path comes from.
  const std::filesystem::path folder = Folder();
  Current().database().Clear();
  Open(folder);  // drops what the protected store held in memory
}

void Prefs::Save() {
  if (Stores()) Stores()->Save();
}

engine::SaveTrouble Prefs::Trouble() { return Stores() ? Stores()->Trouble() : engine::SaveTrouble::None; }

std::filesystem::path Prefs::Folder() { return Stores() ? Stores()->database().Folder() : std::filesystem::path(); }
