#pragma once
#include <string>

#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text_box.h"
#include "ui/localizing_text.h"

// Above the song lists: the search box, which filters both lists as the player
// types, and the sort button, which steps through the orders and keeps the choice.
class SongSearchBar : public engine::Component {
 public:
  engine::Ref<engine::TextBox> searchBox;
  engine::Ref<LocalizingText> sortName;

  void OnSearchChanged(const std::string& search);
  void OnPressSort();
  // The sort button names the order the lists show.
  void ShowSort();
};

// The bar, centred on `position` of `screen`.
engine::GameObject* BuildSongSearchBar(engine::GameObject& screen, engine::Vec2 position);
