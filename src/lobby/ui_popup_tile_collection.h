#pragma once
#include <functional>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "engine/ui/text.h"
#include "lobby/item_list_tile.h"
#include "ui/popup.h"

// The grid of every tile skin with the chosen one's name.
class UIPopupTileCollection : public Popup {
 public:
  static constexpr float kNameFadeSeconds = 2.2f;

  engine::Ref<engine::Text> TextCurrentTileName;
  engine::Ref<ItemListTile> BaseItemListTile;  // the first item
  std::string prefabItemListTile = "ItemListTile";  // the template of the others
  engine::Ref<engine::GameObject> ObjComingSoon;
  std::function<void()> onEventTileSelectedCallBack;
  int currentSelectedTileIndex = 0;
  std::map<int, engine::Ref<ItemListTile>> dicItemListTiles;
  engine::TweenHandle TweenerTileNameFade;

  void Refresh();
  void OnEventTileSelectedCallBack();
  void OnPressSelectLockedTile(int selectedTileIndex);
  void OnEventClose() override;

 protected:
  void Start() override;

 private:
  void ShowName(int index);
  void StopNameFade();
  // What its items tell it, for as long as it stands.
  ItemListTile::CollectionEvents ItemEvents();
};
