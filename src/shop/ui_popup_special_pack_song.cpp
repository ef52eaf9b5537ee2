/*
 * Extends the package offer with the titles of the songs still to be granted, and decides on
 * closing whether the action waiting behind the offer may run.
 */
#include "shop/ui_popup_special_pack_song.h"

#include "data/localizing_string_manager.h"
#include "shop/in_app_package_data.h"

void UIPopupSpecialPackSong::Start() {
  UIPopupSpecialPack::Start();
  const InAppPackageSheetData* package = Package();
  if (!package) return;
  auto* strings = LocalizingStringManager::Inst();
  const std::vector<int> songs = InAppPackageData::Inst()->StillToGrant(*package);
  for (std::size_t i = 0; i < TextSongLists.size(); ++i) {
    engine::Text* label = TextSongLists[i].Get();
    if (!label) continue;
    // Labels beyond the remaining songs are hidden: with three labels and two songs left, the
    // third goes.
    label->gameObject()->SetActive(i < songs.size());
    if (i < songs.size()) strings->SetLangValue(label, "SONG_TITLE_" + std::to_string(songs[i]));
  }
}

void UIPopupSpecialPackSong::OnEventClose() {
  // Only an offer of songs goes on with what the unlock was for.
  const InAppPackageSheetData* package = Package();
  // The action must be dropped before the base class closes the popup.
  if (!package || package->category != "music") eventClose = nullptr;
  Popup::OnEventClose();
}
