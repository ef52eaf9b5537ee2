/*
 * Connects the search box and sort button to the song lists. The search text lives in a static of
 * UIListMusic and the order in the preferences, so the bar holds neither itself. Each handler
 * stores the new choice first and then has the lists show their songs again.
 */
#include "lobby/song_search_bar.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "lobby/song_finder.h"
#include "lobby/ui_list_music.h"
#include "ui/lobby_layout.h"
#include "ui/reward_layout.h"
#include "ui/ui_layout.h"

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;

void SongSearchBar::OnSearchChanged(const std::string& search) {
  // Stored before the refresh, which takes no argument and so has to find the text here.
  UIListMusic::search = search;
  UIListMusic::ShowFoundInAll();
}

void SongSearchBar::OnPressSort() {
  // Steps on from the stored order, so a press on Newest wraps round to Number. ShowSort reads the
  // preference back, so it must follow the store.
  song_finder::StoreSort(song_finder::NextSort(song_finder::StoredSort()));
  ShowSort();
  UIListMusic::ShowFoundInAll();
}

void SongSearchBar::ShowSort() {
  LocalizingText* name = sortName.Get();
  // The label may be unset or already gone; the order is stored all the same.
  if (!name) return;
  name->StringKey = std::string(song_finder::SortNameKey(song_finder::StoredSort()));
  name->Refresh();
}

GameObject* BuildSongSearchBar(GameObject& screen, Vec2 position) {
  GameObject* bar = UILayout::Place(screen, "SongSearch", position, {680, 52});
  auto* self = bar->AddComponent<SongSearchBar>();

  engine::Image* plate = UILayout::Picture(*bar, "SearchPlate", {-110, 0}, {460, 52}, UIArt::Kind::RoundedWhite);
  plate->color = Color::Hex(0x000000, 0.25f);
  constexpr Vec2 kField{424, 52};
  engine::Text* placeholder = LobbyLayout::Label(*plate->gameObject(), "Placeholder", {0, 0}, kField, 26,
                                                 "LOBBY_SEARCH_PLACEHOLDER", TextAlign::Left, UIArt::TextSoft);
  placeholder->color.a = 0.6f;
  engine::Text* value = LobbyLayout::Label(*plate->gameObject(), "Search", {0, 0}, kField, 26, "", TextAlign::Left);
  auto* box = value->gameObject()->AddComponent<engine::TextBox>();
  box->color = UIArt::Accent;
  box->Attach(value, placeholder->gameObject());
  // Puts back a search kept from an earlier bar. It is set without notice, and before the listener
  // is added, so building the bar does not refilter the lists.
  box->SetValueWithoutNotify(UIListMusic::search);
  box->onValueChanged.AddListener(reward_layout::Call(*self, &SongSearchBar::OnSearchChanged));
  self->searchBox = box;
  // A control for the keyboard's focus: Enter on it gives the box the cursor, as a click does.
  value->gameObject()->AddComponent<engine::Selectable>()->transition = engine::Selectable::Transition::None;

  engine::Button* sort =
      UILayout::Button(*bar, "BtnSort", {235, 0}, {210, 52}, UILayout::ButtonStyle::Secondary,
                       song_finder::SortNameKey(song_finder::StoredSort()),
                       reward_layout::Call(*self, &SongSearchBar::OnPressSort));
  // Kept so that ShowSort can swap the key on the button's own label.
  self->sortName = sort->gameObject()->GetComponentInChildren<LocalizingText>(true);
  return bar;
}
