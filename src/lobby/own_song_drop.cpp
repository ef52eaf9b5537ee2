#include "lobby/own_song_drop.h"

#include <string>
#include <string_view>
#include <variant>

#include "data/localizing_string_manager.h"
#include "data/prefs.h"
#include "scores/own_song_import.h"
#include "scores/own_song_shelf.h"
#include "ui/popup_manager.h"
#include "ui/ui_popup_common_message.h"

namespace own_song_drop {
namespace {

void Say(std::string_view key) {
  if (!PopupManager::Exists() || !LocalizingStringManager::Exists()) return;
  auto* message = dynamic_cast<UIPopupCommonMessage*>(PopupManager::Inst()->Open(PopupType::PopupCommonMessage));
  if (message) message->SetMessage(LocalizingStringManager::Inst()->GetLangValue(std::string(key)));
}

}  // namespace

void Add(const std::filesystem::path& file) {
  const std::variant<tools::OwnSong, tools::SongRefusal> imported = tools::ImportOwnSong(file);
  if (const auto* refusal = std::get_if<tools::SongRefusal>(&imported)) return Say(tools::RefusalKey(*refusal));
  tools::OwnSongShelf shelf(Prefs::Folder());
  Say(shelf.Add(std::get<tools::OwnSong>(imported)) ? "MY_SONG_ADDED" : "MY_SONG_NOT_SAVED");
}

}  // namespace own_song_drop
