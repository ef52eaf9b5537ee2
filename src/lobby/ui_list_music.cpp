#include "lobby/ui_list_music.h"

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
  if (started_ && likeMusicDirtyChanged) Refresh();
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
  if (!area) return;
  const auto& songs = SongData::Inst()->dicMusic;
  for (const auto& [number, song] : songs) {
    if (GameObject* row = engine::Templates::Instantiate(prefabItemListMusic, area)) {
      row->GetComponent<ItemListMusic>()->SetData(song.index, tabMenu);
    }
  }
  engine::Templates::Instantiate(prefabItemListMusicNew, area);
  SetContentHeight(static_cast<int>(songs.size()) + 1);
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
  likeMusicDirtyChanged = false;
}

void UIListMusic::RefreshAll() {
  for (const auto& scene : engine::World::Current().Scenes()) {
    std::vector<UIListMusic*> lists;
    scene->root()->GetComponentsInChildren(lists);
    for (UIListMusic* list : lists) list->Refresh();
  }
  likeMusicDirtyChanged = true;
}
