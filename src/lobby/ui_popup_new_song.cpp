#include "lobby/ui_popup_new_song.h"

#include "data/localizing_string_manager.h"
#include "data/song_data.h"

// The panel's opening motion comes with the template's PopupOpenTweener.
void UIPopupNewSong::Start() {
  std::size_t next = 0;
  for (const auto& [number, song] : SongData::Inst()->dicMusic) {
    if (next == TextNewSongTitles.size()) break;
    if (song.Tag != 1) continue;
    if (engine::Text* label = TextNewSongTitles[next++].Get()) {
      LocalizingStringManager::Inst()->SetFont(label);
      label->text = song.musicTitle;
    }
  }
  // Fewer new songs than rows: the rows left over are not shown as empty plates.
  for (std::size_t i = next; i < TextNewSongTitles.size(); ++i) {
    engine::Text* label = TextNewSongTitles[i].Get();
    if (engine::GameObject* plate = label ? label->gameObject()->Parent() : nullptr) plate->SetActive(false);
  }
}
