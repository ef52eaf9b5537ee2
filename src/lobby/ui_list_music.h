#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "lobby/dynamic_scroll_rect.h"
#include "lobby/tab_menu.h"

// One tab's song list: every song, or the liked ones, that the lobby's search
// finds, in the player's order (song_finder.h), then a trailer row. The
// all-songs list builds at most kLiveRows rows and refills them as they scroll
// out of view, so a long catalogue costs no more per frame than a short one.
class UIListMusic : public engine::Component, public IEventDynamicScrollRect {
 public:
  static constexpr float kRowHeight = 152;
  static constexpr int kLiveRows = 40;
  // The lobby's search, one for both lists, kept for the run; set by the search bar.
  static inline std::string search;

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
  // Shows what the search and the sort find now, from the top.
  void ShowFound();
  // ShowFound on every list of the loaded scenes, shown or not.
  static void ShowFoundInAll();
  engine::GameObject* GetReplaceObject(engine::GameObject* replaceObj, int index) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void SetContentHeight(int rows);
  // Scrolls so the song's row shows with the row before it above; a song not in the list leaves the top.
  void ScrollToSong(int songIndex);
  std::vector<int> Found() const;
  // The trailer says so when the search finds nothing, else what it always says.
  void ShowTrailer(engine::GameObject* trailer, bool nothingFound);
  bool started_ = false;
  std::vector<int> songIndices_;  // the all-songs list's song at each position
  std::vector<engine::Ref<engine::GameObject>> liveRows_;  // the all-songs list's rows, shown or not
  engine::Ref<engine::GameObject> trailer_;                 // the all-songs list's
  std::string trailerKey_;  // what the trailer says when the search is not empty-handed
};
