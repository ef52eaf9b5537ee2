/*
 * Turns song files into kept songs and reports the outcomes through one queue of sentences. Import
 * passes what is worth telling to Say, which queues a string table key; SayNext opens a popup for
 * the first key and runs again when that popup closes, until the queue is empty.
 */
#include "lobby/own_song_drop.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "data/localizing_string_manager.h"
#include "data/prefs.h"
#include "scores/own_song_import.h"
#include "scores/own_song_shelf.h"
#include "ui/popup_manager.h"
#include "ui/ui_popup_common_message.h"

namespace own_song_drop {
namespace {

struct State {
  std::vector<std::filesystem::path> fromCommandLine;
  std::deque<std::string> unsaid;  // string table keys
  bool saying = false;
};

State& Current() {
  static State state;
  return state;
}

void SayNext() {
  State& state = Current();
  state.saying = false;
  // With nowhere to show it yet, the sentence stays queued, and the next Say tries again.
  if (state.unsaid.empty() || !PopupManager::Exists() || !LocalizingStringManager::Exists()) return;
  Popup* opened = PopupManager::Inst()->Open(PopupType::PopupCommonMessage, {}, {}, [] { SayNext(); });
  auto* message = dynamic_cast<UIPopupCommonMessage*>(opened);
  if (!message) return;
  message->SetMessage(LocalizingStringManager::Inst()->GetLangValue(state.unsaid.front()));
  // Removed only once a popup carries it, so an opening that fails loses nothing.
  state.unsaid.pop_front();
  state.saying = true;
}

void Say(std::string_view key) {
  Current().unsaid.emplace_back(key);
  if (!Current().saying) SayNext();
}

// Imports and keeps `file`; an already kept song is told only when `toldWhenKept`.
void Import(const std::filesystem::path& file, bool toldWhenKept) {
  const std::variant<tools::OwnSong, tools::SongRefusal> imported = tools::ImportOwnSong(file);
  if (const auto* refusal = std::get_if<tools::SongRefusal>(&imported)) return Say(tools::RefusalKey(*refusal));
  const tools::OwnSong& song = std::get<tools::OwnSong>(imported);
  tools::OwnSongShelf shelf(Prefs::Folder());
  // An inbox song that is already on the shelf ends here without a word.
  if (shelf.Has(song.id) && !toldWhenKept) return;
  Say(shelf.Add(song) ? "MY_SONG_ADDED" : "MY_SONG_NOT_SAVED");
}

}  // namespace

void Add(const std::filesystem::path& file) { Import(file, true); }

void AddAtLobbyEntry(const std::filesystem::path& file) { Current().fromCommandLine.push_back(file); }

void EnterLobby() {
  // The list is emptied as it is taken, so a later lobby entry does not import these files again.
  for (const std::filesystem::path& file : std::exchange(Current().fromCommandLine, {})) Import(file, true);
  // The inbox's files stay where the player put them, so each run reads them again.
  for (const std::filesystem::path& file : tools::OwnSongShelf(Prefs::Folder()).Inbox()) Import(file, false);
}

void Reset() {
  State& state = Current();
  state.unsaid.clear();
  state.saying = false;
}

}  // namespace own_song_drop
