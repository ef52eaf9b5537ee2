#include "lobby/ui_list_music.h"

#include <algorithm>
#include <vector>

#include "data/song_data.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "lobby/item_list_music.h"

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
  if (started_ && SongData::Inst()->likeMusicDirtyChanged) Refresh();
}

void UIListMusic::SetContentHeight(int rows) {
  GameObject* area = content.Get();
  if (!area) return;
  const GameObject* view = area->Parent();
  area->transform().size = {view ? view->transform().size.x : area->transform().size.x,
                            static_cast<float>(rows) * kRowHeight};
}

void UIListMusic::CreateMusicList() {
  GameObject* area = content.Get();
  auto* scroll = gameObject()->GetComponent<DynamicScrollRect>();
  if (!area || !scroll) return;
  songIndices_.clear();
  for (const auto& [number, song] : SongData::Inst()->dicMusic) songIndices_.push_back(song.index);
  const int songs = static_cast<int>(songIndices_.size());
  std::vector<GameObject*> rows;
  for (int k = 0; k < std::min(songs, kLiveRows); ++k) {
    if (GameObject* row = engine::Templates::Instantiate(prefabItemListMusic, area)) {
      row->GetComponent<ItemListMusic>()->SetData(songIndices_[static_cast<std::size_t>(k)], tabMenu);
      rows.push_back(row);
    }
  }
  // Rows are pivoted at their centre; the list lays out lines from their top.
  const float halfRow = rows.empty() ? 0 : rows.front()->transform().size.y / 2;
  scroll->itemPivotOffset = halfRow;
  scroll->Init(this, rows, songs, kRowHeight, 0, 1, 0, 0);
  if (GameObject* trailer = engine::Templates::Instantiate(prefabItemListMusicNew, area)) {
    trailer->transform().localPosition = {0, -static_cast<float>(songs) * kRowHeight - trailer->transform().size.y / 2};
  }
  SetContentHeight(songs + 1);
  ScrollToSong(SongData::Inst()->LastPlayedSong());
}

void UIListMusic::ScrollToSong(int songIndex) {
  auto* scroll = gameObject()->GetComponent<DynamicScrollRect>();
  const auto found = std::find(songIndices_.begin(), songIndices_.end(), songIndex);
  if (!scroll || found == songIndices_.end()) return;
  const int rowsAbove = std::max(0, static_cast<int>(found - songIndices_.begin()) - 1);
  scroll->ScrollSteps(static_cast<float>(rowsAbove) * kRowHeight / scroll->scrollSensitivity);
}

GameObject* UIListMusic::GetReplaceObject(GameObject* replaceObj, int index) {
  auto* row = replaceObj->GetComponent<ItemListMusic>();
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
  for (const auto& [number, song] : SongData::Inst()->dicMusic) {
    if (!song.isLike) continue;
    if (GameObject* row = engine::Templates::Instantiate(prefabItemListMusic, area)) {
      row->GetComponent<ItemListMusic>()->SetData(song.index, tabMenu);
      ++count;
      objLists.emplace_back(row);
    }
  }
  objLists.emplace_back(engine::Templates::Instantiate(prefabItemListMusicLike, area));
  SetContentHeight(count + 1);
}

void UIListMusic::Refresh() {
  if (tabMenu == TabMenu::Like) {
    CreateLikeList();
  } else if (GameObject* area = content.Get()) {
    std::vector<ItemListMusic*> rows;
    area->GetComponentsInChildren(rows, true);
    for (ItemListMusic* row : rows) row->SetData(row->Index(), tabMenu);
  }
  SongData::Inst()->likeMusicDirtyChanged = false;
}

void UIListMusic::RefreshAll() {
  for (const auto& scene : engine::World::Current().Scenes()) {
    std::vector<UIListMusic*> lists;
    scene->root()->GetComponentsInChildren(lists);
    for (UIListMusic* list : lists) list->Refresh();
  }
  SongData::Inst()->likeMusicDirtyChanged = true;
}
