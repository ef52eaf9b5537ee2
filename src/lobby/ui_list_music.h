#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "lobby/dynamic_scroll_rect.h"
#include "lobby/tab_menu.h"

// One tab's song list: every song, or the liked ones, then a trailer row. The
// all-songs list builds at most kLiveRows rows and refills them as they scroll
// out of view, so a long catalogue costs no more per frame than a short one.
class UIListMusic : public engine::Component, public IEventDynamicScrollRect {
 public:
  static constexpr float kRowHeight = 152;
  static constexpr int kLiveRows = 40;

  std::string prefabItemListMusic = "ItemListMusic";
  std::string prefabItemListMusicNew = "ItemListMusicNew";
  std::string prefabItemListMusicLike = "ItemListMusicLike";
  engine::Ref<engine::GameObject> content;
  TabMenu tabMenu = TabMenu::Music;
  std::vector<engine::Ref<engine::GameObject>> objLists;

  void CreateMusicList();
  void CreateLikeList();
  void Refresh();
  // Every list on screen, as after a like change.
  static void RefreshAll();
  engine::GameObject* GetReplaceObject(engine::GameObject* replaceObj, int index) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void SetContentHeight(int rows);
  // Scrolls so the song's row shows with the row before it above; a song not in the list leaves the top.
  void ScrollToSong(int songIndex);
  bool started_ = false;
  std::vector<int> songIndices_;  // the all-songs list's song at each position
};
