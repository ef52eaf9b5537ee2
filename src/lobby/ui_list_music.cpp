/*
 * Fills a tab's scroll area with the songs that search, sort and tab select, and keeps it current.
 * The two tabs work differently: the all-songs list creates a fixed pool of rows once and hands it
 * to DynamicScrollRect, which gets them refilled through GetReplaceObject, while the liked list
 * destroys and rebuilds its rows each time. Both end in a trailer row and size the content to
 * match. Start must run before a list is shown again or refreshed on enable, and SongData's
 * likeMusicDirtyChanged flag tells a list enabled later that likes have changed.
 */
#include "lobby/ui_list_music.h"

#include <algorithm>
#include <vector>

#include "data/song_data.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "lobby/item_list_music.h"
#include "lobby/song_finder.h"
#include "ui/localizing_text.h"

using engine::GameObject;

void UIListMusic::Start() {
  started_ = true;
  if (tabMenu == TabMenu::Music) {
    CreateMusicList();
  } else {
    CreateLikeList();
  }
}

void UIListMusic::OnEnable() {
  // Before Start there are no rows to refresh, so the first enabling is left to Start, which
  // builds the list from current data anyway.
  if (started_ && SongData::Inst()->likeMusicDirtyChanged) Refresh();
}

void UIListMusic::SetContentHeight(int rows) {
  GameObject* area = content.Get();
  if (!area) return;
  const GameObject* view = area->Parent();
  // The height counts the trailer as one row: 10 songs give 11 * 152 = 1672. The width follows the
  // parent, or stays as it is without one.
  area->transform().size = {view ? view->transform().size.x : area->transform().size.x,
                            static_cast<float>(rows) * kRowHeight};
}

void UIListMusic::CreateMusicList() {
  GameObject* area = content.Get();
  if (!area || !gameObject()->GetComponent<DynamicScrollRect>()) return;
  const int rows = std::min(static_cast<int>(SongData::Inst()->dicMusic.size()), kLiveRows);
  for (int k = 0; k < rows; ++k) {
    if (GameObject* row = engine::Templates::Instantiate(prefabItemListMusic, area)) liveRows_.emplace_back(row);
  }
  trailer_ = engine::Templates::Instantiate(prefabItemListMusicNew, area);
  // The pool and the trailer must exist by now, as ShowFound only fills and places them;
  // ScrollToSong in turn searches the songIndices_ that ShowFound sets.
  ShowFound();
  ScrollToSong(SongData::Inst()->LastPlayedSong());
}

std::vector<int> UIListMusic::Found() const {
  return song_finder::Find(SongData::Inst()->dicMusic, search, song_finder::StoredSort(), tabMenu == TabMenu::Like);
}

void UIListMusic::ShowFound() {
  GameObject* area = content.Get();
  if (!area) return;
  // Leftover scroll speed would carry the new result away from the top that the next line sets.
  if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
  area->transform().localPosition = {area->transform().localPosition.x, 0};
  if (tabMenu == TabMenu::Like) return CreateLikeList();
  auto* scroll = gameObject()->GetComponent<DynamicScrollRect>();
  if (!scroll) return;
  songIndices_ = Found();
  const int songs = static_cast<int>(songIndices_.size());
  std::vector<GameObject*> rows;
  for (const auto& live : liveRows_) {
    GameObject* row = live.Get();
    if (!row) continue;
    // The count of rows filled so far is also the next song position, so a row that is gone leaves
    // no gap. With 3 songs found, rows 0 to 2 are filled and the rest switched off.
    const bool used = rows.size() < songIndices_.size();
    row->SetActive(used);
    if (!used) continue;
    row->GetComponent<ItemListMusic>()->SetData(songIndices_[rows.size()], tabMenu);
    rows.push_back(row);
  }
  // Rows are pivoted at their centre; the list lays out lines from their top.
  const float halfRow = rows.empty() ? 0 : rows.front()->transform().size.y / 2;
  scroll->itemPivotOffset = halfRow;
  scroll->Init(this, rows, songs, kRowHeight, 0, 1, 0, 0);
  if (GameObject* trailer = trailer_.Get()) {
    // Positions run downward from the content's top: after 10 songs the trailer's upper edge is at
    // -1520, and half its own height more brings its centre into place.
    trailer->transform().localPosition = {0, -static_cast<float>(songs) * kRowHeight - trailer->transform().size.y / 2};
    ShowTrailer(trailer, songs == 0);
  }
  SetContentHeight(songs + 1);
}

void UIListMusic::ShowTrailer(GameObject* trailer, bool nothingFound) {
  auto* text = trailer->GetComponentInChildren<LocalizingText>(true);
  if (!text) return;
  static constexpr std::string_view kNothingFound = "LOBBY_SEARCH_NO_SONG";
  // Remembers the usual key before it is first overwritten, so that a later search with results
  // can put it back. An empty list without a search keeps the usual text too.
  if (trailerKey_.empty()) trailerKey_ = text->StringKey;
  const std::string key(nothingFound && !search.empty() ? kNothingFound : std::string_view(trailerKey_));
  if (text->StringKey == key) return;
  text->StringKey = key;
  text->Refresh();
}

void UIListMusic::ScrollToSong(int songIndex) {
  auto* scroll = gameObject()->GetComponent<DynamicScrollRect>();
  const auto found = std::find(songIndices_.begin(), songIndices_.end(), songIndex);
  if (!scroll || found == songIndices_.end()) return;
  // One row less than the song's position, so its predecessor stays visible: position 5 scrolls 4
  // * 152 = 608 units, turned into steps by the division. Positions 0 and 1 both stay at the top.
  const int rowsAbove = std::max(0, static_cast<int>(found - songIndices_.begin()) - 1);
  scroll->ScrollSteps(static_cast<float>(rowsAbove) * kRowHeight / scroll->scrollSensitivity);
}

GameObject* UIListMusic::GetReplaceObject(GameObject* replaceObj, int index) {
  auto* row = replaceObj->GetComponent<ItemListMusic>();
  // A position outside the found songs gets no row, and the row offered keeps its data.
  if (!row || index < 0 || index >= static_cast<int>(songIndices_.size())) return nullptr;
  row->SetData(songIndices_[static_cast<std::size_t>(index)], tabMenu);
  return replaceObj;
}

void UIListMusic::CreateLikeList() {
  GameObject* area = content.Get();
  if (!area) return;
  for (const auto& row : objLists) {
    if (GameObject* o = row.Get()) {
      o->SetActive(false);  // out of the layout at once; freed at the end of the frame
      engine::World::Current().Destroy(o);
    }
  }
  objLists.clear();
  int count = 0;
  for (const int song : Found()) {
    if (GameObject* row = engine::Templates::Instantiate(prefabItemListMusic, area)) {
      row->GetComponent<ItemListMusic>()->SetData(song, tabMenu);
      ++count;
      objLists.emplace_back(row);
    }
  }
  GameObject* trailer = engine::Templates::Instantiate(prefabItemListMusicLike, area);
  if (trailer) ShowTrailer(trailer, count == 0);
  objLists.emplace_back(trailer);
  SetContentHeight(count + 1);
}

void UIListMusic::Refresh() {
  if (tabMenu == TabMenu::Like) {
    CreateLikeList();
  } else if (GameObject* area = content.Get()) {
    std::vector<ItemListMusic*> rows;
    area->GetComponentsInChildren(rows, true);
    // Each row is given its own song again, which redraws it without moving anything; inactive
    // pool rows are included.
    for (ItemListMusic* row : rows) row->SetData(row->Index(), tabMenu);
  }
  SongData::Inst()->likeMusicDirtyChanged = false;
}

void UIListMusic::ShowFoundInAll() {
  for (const auto& scene : engine::World::Current().Scenes()) {
    std::vector<UIListMusic*> lists;
    scene->root()->GetComponentsInChildren(lists, true);
    for (UIListMusic* list : lists) {
      // A list that has not started has no pool yet and will run its own search in Start.
      if (list->started_) list->ShowFound();
    }
  }
}

void UIListMusic::RefreshAll() {
  for (const auto& scene : engine::World::Current().Scenes()) {
    std::vector<UIListMusic*> lists;
    scene->root()->GetComponentsInChildren(lists);
    for (UIListMusic* list : lists) list->Refresh();
  }
  // Set after the loop because each Refresh clears it; lists the loop did not reach then refresh
  // in OnEnable.
  SongData::Inst()->likeMusicDirtyChanged = true;
}
