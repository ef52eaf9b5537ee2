/*
 * Tests the lobby's song rows and the lists that hold them, on a catalogue written by the test and
 * in a world advanced frame by frame. Some tests set up a single row and read its badges, buttons
 * and icons; others build a whole list and scroll, tap and search it through the event system.
 * Rows read the shared song data, so a test may change a song directly and set a row up again to
 * see the result. WriteSongs has to come before StartPlayerData, and both before any row or list
 * is made.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "adverts/ad_manager.h"
#include "data/localizing_string_manager.h"
#include "data/app_event_temp_box.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "lobby/item_list_music.h"
#include "lobby/song_finder.h"
#include "lobby/song_list_templates.h"
#include "lobby/song_search_bar.h"
#include "lobby/ui_list_music.h"
#include "lobby_fixture.h"

namespace {

using engine::GameObject;

// Adds helpers for single rows (Row, Icons, ExpectItsOwnLock) and for whole lists (List, Scroll,
// ShownOrder, SearchFor). The list helpers share one geometry: a window from y 400 down to y -400
// in which song cards follow each other at a fixed height.
class SongListTest : public LobbyTest {
 protected:
  void TearDown() override {
    // The search is static and shared by all lists, so a text left in it would filter the lists of
    // the next test.
    UIListMusic::search.clear();
    LobbyTest::TearDown();
  }
  // Makes a new row under the root on each call, outside any list, so there is no recycling and no
  // layout. To see how a row copes with being reused, a test must keep the pointer and call
  // SetData on it again.
  ItemListMusic* Row(int index, TabMenu tab = TabMenu::Music) {
    auto* row = Make<ItemListMusic>("ItemListMusic");
    row->SetData(index, tab);
    return row;
  }
  // Active tier icons by template name.
  static int Icons(const ItemListMusic& row, const std::string& name) {
    // Inactive icons are left out because a row set up twice within a frame can still hold the
    // earlier icons as children; they are gone by the next frame.
    int count = 0;
    for (const auto& icon : row.iconTier->Children()) count += icon->activeSelf() && icon->name() == name;
    return count;
  }
  // Looks at the object's own flag and not at its parents', so a badge in a hidden tab or under a
  // hidden parent can still count as shown.
  static bool Shown(const engine::Ref<GameObject>& o) { return o->activeSelf(); }
  // Every lock kind in turns of six, so that a recycled row (forty songs on) comes back
  // with another kind: free, jewels (10), advert, jewels, step-open on a star, advert.
  static std::vector<SongRow> MixedSongs(int count) {
    // The fields are price, locked, tag and step-open, and song n takes entry (n - 1) % 6. Forty
    // is not a multiple of six, so a row that goes from song 1 (entry 0, free) to song 41 (entry
    // 4, step-open) has to change its whole lock display.
    const SongRow turn[] = {{0, 0}, {10, 1}, {0, 1}, {10, 1}, {0, 0, 0, 1}, {0, 1}};
    std::vector<SongRow> rows;
    for (int k = 0; k < count; ++k) rows.push_back(turn[k % 6]);
    return rows;
  }
  // The row shows its own song's lock and nothing of another's. No song has a star yet,
  // so every step-open song waits under its cover.
  void ExpectItsOwnLock(const ItemListMusic& row) {
    // The expectation comes from the song the row says it shows, so it works on any row after any
    // scrolling. A step-open song has its own badge and must show neither the ordinary lock nor an
    // unlock button.
    const Music& song = Song(row.Index());
    const bool step = song.stepOpen > 0;
    const bool locked = !step && song.isLocked;
    EXPECT_EQ(Shown(row.LockStepOpenBadge), step) << song.index;
    EXPECT_EQ(Shown(row.LockBadge), locked) << song.index;
    // The price alone chooses between the two buttons of a locked song: jewels above zero, an
    // advert at zero.
    EXPECT_EQ(Shown(row.BtnUnlockJewel), locked && song.price > 0) << song.index;
    EXPECT_EQ(Shown(row.BtnUnlockAd), locked && song.price == 0) << song.index;
  }
  UIListMusic* List(TabMenu tab) {
    // The list's top edge is at y 400 and it is 800 high, so its window reaches down to y -400.
    // Scroll's finger positions and InView's limits are written for exactly this place.
    GameObject* view = BuildSongList(*Root(), tab == TabMenu::Music ? "Music" : "Like", tab, {0, 400}, {720, 800});
    return view->GetComponent<UIListMusic>();
  }
  static int Rows(const UIListMusic& list) {
    int rows = 0;
    // The content also holds the trailer row, which has no ItemListMusic and so is not counted.
    for (const auto& child : list.content->Children()) rows += child->activeSelf() && child->GetComponent<ItemListMusic>();
    return rows;
  }
  // As the player touches it: down and up through the event system.
  void Tap(const engine::GameObject& control) {
    const engine::Vec2 at = control.transform().WorldPosition();
    Events().PointerDown(0, at);
    Events().PointerUp(0, at);
    Frame();
  }
  // Finger strokes over the list until it has moved `distance` towards its end (back for a
  // negative one); the finger rests before each lift, so the list stops where it was left.
  void Scroll(float distance) {
    while (distance != 0) {
      const float stroke = std::clamp(distance, -600.0f, 600.0f);
      // y grows upwards, so going towards the list's end means starting low and dragging up.
      const float from = stroke > 0 ? -300 : 300;
      Events().PointerDown(0, {0, from});
      // Ten small moves with a frame before each make this a drag that the list can follow, not a
      // single jump.
      for (int step = 1; step <= 10; ++step) {
        Frame();
        Events().PointerMove(0, {0, from + stroke * static_cast<float>(step) / 10});
      }
      Frame(30);
      Events().PointerUp(0, {0, from + stroke});
      Frame();
      distance -= stroke;
    }
    Seconds(1);
  }
  // How far below the list's top the row's card begins: song k's place is (k - 1) rows down.
  static float TopInList(const UIListMusic& list, const ItemListMusic& row) {
    // The content's position is its top edge and a row's position is its centre, so half the row's
    // height is taken off. The third row's card should give 304, two rows of 152.
    const float fromTop = list.content->transform().WorldPosition().y - row.transform().WorldPosition().y;
    return fromTop - row.transform().size.y / 2;
  }
  // Holds only for an unfiltered list sorted by number. With a search, a song's place is its
  // position among the songs found.
  static float PlaceOfSong(int song) { return static_cast<float>(song - 1) * UIListMusic::kRowHeight; }
  // The songs of the list's shown rows, from its top down.
  static std::vector<int> ShownOrder(const UIListMusic& list) {
    // Recycling moves rows without keeping the children in screen order, so the rows are sorted by
    // their measured place; pairs compare by the place first.
    std::vector<std::pair<float, int>> rows;
    for (const auto& child : list.content->Children()) {
      auto* row = child->GetComponent<ItemListMusic>();
      if (child->activeSelf() && row) rows.emplace_back(TopInList(list, *row), row->Index());
    }
    std::sort(rows.begin(), rows.end());
    std::vector<int> songs;
    for (const auto& [place, song] : rows) songs.push_back(song);
    return songs;
  }
  // The string table key the list's trailer row shows.
  static std::string TrailerKey(const UIListMusic& list) {
    // The trailer is recognised as the active child without an ItemListMusic. An empty string
    // means that no such row with a text was found.
    for (const auto& child : list.content->Children()) {
      if (child->activeSelf() && !child->GetComponent<ItemListMusic>()) {
        if (auto* text = child->GetComponentInChildren<LocalizingText>()) return text->StringKey;
      }
    }
    return "";
  }
  // The search bar's box tapped, emptied by backspace and `search` typed into it as the platform sends text.
  void SearchFor(const std::string& search) {
    if (!searchBar_) searchBar_ = BuildSongSearchBar(*Root(), {0, 560});
    auto* box = searchBar_->GetComponentInChildren<engine::TextBox>();
    Tap(*box->gameObject());
    // The tap must have given the box the cursor before keys are sent to it. The key and text
    // events go straight to the box and not through the engine's queue.
    ASSERT_TRUE(box->HasCursor());
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::KeyDown;
    key.key = SDLK_BACKSPACE;
    while (!box->value().empty()) box->OnKey(key);
    engine::InputEvent typed;
    typed.type = engine::InputEvent::Type::Text;
    typed.text = search;
    box->OnText(typed);
    Frame();
  }
  // Belongs to the current world. A test that restarts the game and wants a bar again has to reset
  // this first.
  engine::Ref<GameObject> searchBar_;
  // Inside the list's 800-high window.
  static bool InView(const ItemListMusic& row) {
    // Keeps the row's centre at least 75 from both edges of the window, so that a tap on one of
    // its buttons lands inside the list.
    const float y = row.transform().WorldPosition().y;
    return y < 400 - 75 && y > -400 + 75;
  }
};

TEST_F(SongListTest, TierIconsFollowTheTier) {
  WriteSongs(OpenSongs(2));
  StartPlayerData();
  struct Case {
    int tier;
    int starsOn, starsOff, crownsOn, crownsOff;
  };
  // Tiers 0 to 2 are one to three stars and tiers 3 to 5 one to three crowns; -1 is a song without
  // a star. The icons add up to three in each case, the missing ones drawn as "off".
  const Case cases[] = {{-1, 0, 3, 0, 0}, {0, 1, 2, 0, 0}, {1, 2, 1, 0, 0}, {2, 3, 0, 0, 0},
                        {3, 0, 0, 1, 2},  {4, 0, 0, 2, 1}, {5, 0, 0, 3, 0}};
  // One row serves all the cases, so an icon left over from the tier before would spoil the next
  // count.
  ItemListMusic* row = Row(2);
  for (const Case& c : cases) {
    Song(2).tier = c.tier;
    row->SetData(2, TabMenu::Music);  // set up again on the same row: the old icons go
    EXPECT_EQ(Icons(*row, "TierStarOn"), c.starsOn) << c.tier;
    EXPECT_EQ(Icons(*row, "TierStarOff"), c.starsOff) << c.tier;
    EXPECT_EQ(Icons(*row, "TierCrownOn"), c.crownsOn) << c.tier;
    EXPECT_EQ(Icons(*row, "TierCrownOff"), c.crownsOff) << c.tier;
    EXPECT_EQ(Shown(row->StarBadge), c.tier <= 2) << c.tier;
    EXPECT_EQ(Shown(row->CrownBadge), c.tier > 2) << c.tier;
    EXPECT_EQ(row->gridLayout->cellSize, c.tier <= 2 ? (engine::Vec2{32, 30}) : (engine::Vec2{40, 32}));
    Frame();
  }
  // Counts inactive children too, so this finds icons that were merely hidden and not removed.
  EXPECT_EQ(row->iconTier->ChildCount(), 3u);  // earlier icons are gone by the next frame
}

TEST_F(SongListTest, LockButtonsFollowThePrice) {
  // Song 4 has a price but no lock: a price by itself must not show a lock or a button.
  WriteSongs({{0, 0}, {0, 1}, {30, 1}, {30, 0}});
  StartPlayerData();
  struct Case {
    int song;
    bool lock, byAd, byJewel;
  };
  for (const Case& c : {Case{1, false, false, false}, Case{2, true, true, false}, Case{3, true, false, true},
                        Case{4, false, false, false}}) {
    ItemListMusic* row = Row(c.song);
    EXPECT_EQ(Shown(row->LockBadge), c.lock) << c.song;
    EXPECT_EQ(Shown(row->BtnUnlockAd), c.byAd) << c.song;
    EXPECT_EQ(Shown(row->BtnUnlockJewel), c.byJewel) << c.song;
    EXPECT_FALSE(Shown(row->LockStepOpenBadge)) << c.song;
  }
  EXPECT_EQ(Row(3)->textPrice->text, "30");
}

TEST_F(SongListTest, StepOpenSongsNameTheSongBeforeAndHideOnceItIsReached) {
  std::vector<SongRow> rows = OpenSongs(5);
  // Song 1 has no song before it whose tier could open it, so its step is ignored and its locked
  // flag with price 0 gives the advert button.
  rows[0] = {0, 1, 0, 3};  // song 1 with a step: an ordinary lock
  WriteSongs(rows);
  StartPlayerData();
  struct Case {
    int stepOpen, previousTier;
    bool badge;
    std::string text;
  };
  // Step n is reached when the song before has tier n - 1. Step 3 asks for three stars, so tier 1
  // is too low and tier 2 opens it; step 5 asks for two crowns, which is tier 4. The text is
  // filled in even when the badge is hidden.
  const Case cases[] = {{3, 1, true, "《Song 4》达到3星解锁"},
                        {3, 2, false, "《Song 4》达到3星解锁"},
                        {5, 3, true, "《Song 4》达到2皇冠解锁"},
                        {5, 4, false, "《Song 4》达到2皇冠解锁"},
                        {1, -1, true, "《Song 4》达到1星解锁"}};
  for (const Case& c : cases) {
    // The steps are changed in the loaded song data, so one catalogue serves all the cases; the
    // row made next reads the new values.
    Song(5).stepOpen = c.stepOpen;
    Song(4).tier = c.previousTier;
    ItemListMusic* row = Row(5);
    EXPECT_EQ(Shown(row->LockStepOpenBadge), c.badge) << c.stepOpen << "/" << c.previousTier;
    EXPECT_FALSE(Shown(row->LockBadge));
    EXPECT_EQ(row->textStepOpenDesc->text, c.text);
  }
  ItemListMusic* first = Row(1);
  EXPECT_TRUE(Shown(first->LockBadge));
  EXPECT_TRUE(Shown(first->BtnUnlockAd));
  EXPECT_FALSE(Shown(first->LockStepOpenBadge));
}

TEST_F(SongListTest, BadgesFollowTheTag) {
  // The third number is the tag: 0 shows no badge, 1 the new badge and 2 the hot one.
  WriteSongs({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
  StartPlayerData();
  for (int song = 1; song <= 3; ++song) {
    ItemListMusic* row = Row(song);
    EXPECT_EQ(Shown(row->NewBadge), song == 2);
    EXPECT_EQ(Shown(row->HotBadge), song == 3);
    EXPECT_EQ(row->textIndex->text, std::to_string(song));
    EXPECT_EQ(row->musicTitle->text, "Song " + std::to_string(song));
    EXPECT_EQ(row->musicComposer->text, "Composer " + std::to_string(song));
  }
}

TEST_F(SongListTest, FortySongsMakeAContentOf6232) {
  WriteSongs(OpenSongs(40));
  StartPlayerData();
  UIListMusic* list = List(TabMenu::Music);
  Frame();
  EXPECT_EQ(Rows(*list), 40);
  // Forty songs and the trailer make 41 rows of 152, which is 6232.
  EXPECT_FLOAT_EQ(list->content->transform().size.y, 6232);
  EXPECT_EQ(list->content->Children().back()->name(), "ItemListMusicNew");
}

TEST_F(SongListTest, ALongListRecyclesItsRowsAndARecycledRowPlaysTheSongItShows) {
  WriteSongs(MixedSongs(200));
  StartPlayerData();
  // Song 151 takes entry 150 % 6 = 0, the free kind, so its play button works without an unlock.
  // Its chart gets a content of its own, by which the song played can be told from any other.
  ASSERT_FALSE(Song(151).isLocked);
  WriteData(Song(151).musicFile, "{\"of\":151}");
  UIListMusic* list = List(TabMenu::Music);
  Events();
  Frame();
  // Only this many rows exist for the 200 songs, while the content is as high as if all of them
  // and the trailer did.
  EXPECT_EQ(Rows(*list), UIListMusic::kLiveRows);
  EXPECT_FLOAT_EQ(list->content->transform().size.y, 201 * 152);

  // With song 148 at the top, song 151 lies three rows down, 456 from the top and well inside the
  // window of 800.
  Scroll(147 * UIListMusic::kRowHeight);  // song 148 at the top
  EXPECT_EQ(Rows(*list), UIListMusic::kLiveRows);
  ItemListMusic* target = nullptr;
  for (const auto& child : list->content->Children()) {
    auto* shown = child->GetComponent<ItemListMusic>();
    if (!shown) continue;
    // Every live row is checked, also those outside the window, since they come into view without
    // being set up again.
    EXPECT_NEAR(TopInList(*list, *shown), PlaceOfSong(shown->Index()), 0.01f) << shown->Index();
    EXPECT_EQ(shown->musicTitle->text, "Song " + std::to_string(shown->Index()));
    EXPECT_EQ(shown->textIndex->text, std::to_string(shown->Index()));
    ExpectItsOwnLock(*shown);
    if (shown->Index() == 151) target = shown;
  }
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(InView(*target));
  Tap(*target->BtnPlay);
  // The row was first set up for another song. The chart it loads must be that of the song it
  // shows now.
  EXPECT_EQ(target->musicData, "{\"of\":151}");

  Scroll(-147 * UIListMusic::kRowHeight);  // back at the top: the rows came round again
  for (const auto& child : list->content->Children()) {
    if (auto* shown = child->GetComponent<ItemListMusic>()) ExpectItsOwnLock(*shown);
  }
}

TEST_F(SongListTest, ARecycledRowLeavesTheLastSongsHintPulseAndUnlockFlipBehind) {
  WriteSongs(MixedSongs(200));  // song 1 open: its row pulses and shows the hint; song 2 for 10 jewels
  PlayerDataManager* player = StartPlayerData();
  UIListMusic* list = List(TabMenu::Music);
  Events();
  Frame();
  // These pointers stay good while the list scrolls: recycling changes the song a row shows, not
  // the row object.
  auto* first = list->content->Child(0)->GetComponent<ItemListMusic>();
  auto* second = list->content->Child(1)->GetComponent<ItemListMusic>();
  ASSERT_EQ(first->Index(), 1);
  ASSERT_TRUE(first->objTouchThis);
  Seconds(0.5f);  // half-way through a pulse
  Tap(*second->BtnUnlockJewel);
  // The player starts with 25 jewels, and song 2 costs 10.
  ASSERT_EQ(player->JewelCount.Get(), 15);
  Seconds(0.5f);  // half-way through the flip

  Scroll(100 * UIListMusic::kRowHeight);
  // An index beyond the number of live rows proves that the row was reused and not just moved out
  // of the window.
  ASSERT_GT(first->Index(), UIListMusic::kLiveRows);
  ASSERT_GT(second->Index(), UIListMusic::kLiveRows);
  Frame();
  for (const auto& child : first->gameObject()->Children()) EXPECT_NE(child->name(), "TouchThis");
  EXPECT_FALSE(first->btnPlayTweener.IsActive());
  // Pulse and flip both change a scale. Stopping them is not enough: a scale caught half-way would
  // stay on the next song, so it must be back at 1.
  EXPECT_EQ(first->BtnPlay->transform().localScale, (engine::Vec2{1, 1}));
  EXPECT_EQ(second->BtnUnlockJewel->transform().localScale, (engine::Vec2{1, 1}));
  EXPECT_EQ(second->LockBadge->transform().localScale, (engine::Vec2{1, 1}));
  Seconds(1);  // the old flip does not come back to hide the new song's lock
  for (const auto& child : list->content->Children()) {
    if (auto* shown = child->GetComponent<ItemListMusic>()) ExpectItsOwnLock(*shown);
  }
  // The row began at song 2 and moves on in steps of forty. Near song 101 it shows song 82 or 122,
  // which are both of the jewel kind, so its button can be tried again.
  EXPECT_TRUE(Shown(second->LockBadge));
  ASSERT_TRUE(Shown(second->BtnUnlockJewel));

  // Song 101 is at the top now. For song 122 this scrolls 20 rows more, which puts 121 at the top
  // and 122 right below it.
  Scroll(static_cast<float>(second->Index() - 102) * UIListMusic::kRowHeight);  // its row second from the top
  const int song = second->Index();
  ASSERT_NEAR(TopInList(*list, *second), PlaceOfSong(song), 0.01f);
  ASSERT_TRUE(InView(*second));
  Tap(*second->BtnUnlockJewel);  // its button takes touches again
  // The second purchase takes 10 of the 15 left and unlocks the song shown now, while song 2 keeps
  // the unlock it was given before.
  EXPECT_EQ(player->JewelCount.Get(), 5);
  EXPECT_FALSE(Song(song).isLocked);
  EXPECT_FALSE(Song(2).isLocked);
}

TEST_F(SongListTest, UnlikingInTheLikedTabRemovesTheRowAndTheOtherTabRefreshes) {
  WriteSongs(OpenSongs(4));
  StartPlayerData();
  Song(2).isLike = Song(3).isLike = true;
  UIListMusic* all = List(TabMenu::Music);
  UIListMusic* liked = List(TabMenu::Like);
  Frame();
  ASSERT_EQ(Rows(*liked), 2);
  EXPECT_FLOAT_EQ(liked->content->transform().size.y, 3 * 152);
  // Hidden, the tab of all songs does not redraw its row when the like changes. It has to catch up
  // when it is shown again.
  all->gameObject()->SetActive(false);

  ItemListMusic* row = liked->content->Child(0)->GetComponent<ItemListMusic>();
  ASSERT_EQ(row->Index(), 2);
  row->ToggleLike->SetIsOn(false);  // the player's touch
  Frame();
  // The row leaves the list at once, but the content keeps its height of two songs and the
  // trailer.
  EXPECT_EQ(Rows(*liked), 1);
  EXPECT_FLOAT_EQ(liked->content->transform().size.y, 3 * 152);  // until the next rebuild
  // The flag tells the other tab that its likes are out of date. Showing that tab redraws its rows
  // and clears the flag.
  EXPECT_TRUE(SongData::Inst()->likeMusicDirtyChanged);

  all->gameObject()->SetActive(true);
  EXPECT_FALSE(SongData::Inst()->likeMusicDirtyChanged);
  auto* second = all->content->Child(1)->GetComponent<ItemListMusic>();
  EXPECT_FALSE(second->ToggleLike->isOn());

  RestartGame();  // the like was stored
  EXPECT_FALSE(Song(2).isLike);
  EXPECT_TRUE(Song(3).isLike);
}

TEST_F(SongListTest, SettingUpARowStoresNoLikes) {
  WriteSongs(OpenSongs(2));
  StartPlayerData();
  Song(2).isLike = true;
  ItemListMusic* row = Row(2);
  // Setting up the row switches the toggle on from code. If that counted as a player's touch,
  // merely drawing a liked song would mark the likes as changed and store them.
  EXPECT_TRUE(row->ToggleLike->isOn());
  EXPECT_FALSE(SongData::Inst()->likeMusicDirtyChanged);
  // The like above was set in memory without saving, so anything found here would have been
  // written by the row.
  EXPECT_TRUE(PrefKeys::ListLike.Get().empty());
}

TEST_F(SongListTest, TheFirstSongPulsesUntilItIsPlayed) {
  WriteSongs(OpenSongs(2));
  PlayerDataManager* player = StartPlayerData();
  ASSERT_EQ(player->TotalPlayCount, 0);
  ItemListMusic* first = Row(1);
  ItemListMusic* second = Row(2);
  EXPECT_TRUE(first->btnPlayTweener.IsActive());
  ASSERT_TRUE(first->objTouchThis);
  EXPECT_EQ(first->objTouchThis->transform().localPosition, (engine::Vec2{152, -1.2f}));
  EXPECT_FALSE(second->objTouchThis);
  // Setting the row up again must not add a second hint. The children are counted by name because
  // objTouchThis refers to one hint at most.
  first->SetData(1, TabMenu::Music);
  int hints = 0;
  for (const auto& child : first->gameObject()->Children()) hints += child->name() == "TouchThis";
  EXPECT_EQ(hints, 1);

  // Stops in the middle of a pulse, so the button's scale is away from 1 when it is pressed and
  // the check below means something.
  Seconds(0.5f);
  first->OnPressButtonPlay();
  EXPECT_FALSE(first->btnPlayTweener.IsActive());
  EXPECT_EQ(first->BtnPlay->transform().localScale, (engine::Vec2{1, 1}));

  player->TotalPlayCount = 1;
  first->SetData(1, TabMenu::Music);
  // The hint is removed with the frame, after which the reference to it reads as empty.
  Frame();
  EXPECT_FALSE(first->objTouchThis);
}

TEST_F(SongListTest, UnlockingByJewelsTakesThemStoresTheUnlockAndStartsTheSong) {
  WriteSongs({{0, 0}, {0, 0}, {20, 1}});
  PlayerDataManager* player = StartPlayerData();
  ASSERT_EQ(player->JewelCount.Get(), 25);
  ItemListMusic* row = Row(3);
  row->OnPressButtonUnlockJewel();
  EXPECT_EQ(player->JewelCount.Get(), 5);
  EXPECT_FALSE(Song(3).isLocked);
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.UnlockedSongsCount, 1);
  EXPECT_EQ(PrefKeys::UnlockedSongsCount.Get(), 1);
  EXPECT_TRUE(Shown(row->BtnUnlockJewel));  // the flip runs for a second
  // Slightly more than the second the flip takes, so rounding to whole frames cannot end the wait
  // before it.
  Seconds(1.05f);
  EXPECT_FALSE(Shown(row->BtnUnlockJewel));
  EXPECT_FALSE(Shown(row->LockBadge));
  EXPECT_EQ(row->musicData, "{}");  // no offer on the first unlock: the song's chart went to the parser
  RestartGame();
  // Song looks its song up anew at each call, so this reads the catalogue loaded after the restart
  // and not the one changed above.
  EXPECT_FALSE(Song(3).isLocked);
}

// A song unlocked in one tab still has its unlock button in the other until that tab
// shows again: it must redraw there, and never charge a second time.
TEST_F(SongListTest, ASongUnlockedInOneTabIsNotSoldAgainInTheOther) {
  WriteSongs({{0, 0}, {0, 0}, {10, 1}});
  PlayerDataManager* player = StartPlayerData();
  // Liked, so that the same song has a row in both tabs.
  Song(3).isLike = true;
  UIListMusic* all = List(TabMenu::Music);
  UIListMusic* liked = List(TabMenu::Like);
  Frame(2);  // laid out
  const auto rowOf = [](UIListMusic& list, int song) -> ItemListMusic* {
    for (const auto& child : list.content->Children()) {
      auto* row = child->GetComponent<ItemListMusic>();
      if (row && row->Index() == song) return row;
    }
    return nullptr;
  };
  ItemListMusic* staleRow = rowOf(*liked, 3);
  ASSERT_NE(staleRow, nullptr);
  // The hidden tab's row keeps the button from when it was drawn, which is the stale state this
  // test needs.
  liked->gameObject()->SetActive(false);
  Frame();
  Tap(*rowOf(*all, 3)->BtnUnlockJewel);
  EXPECT_EQ(player->JewelCount.Get(), 15);
  Seconds(1.05f);

  // Called directly because a hidden row cannot be touched. The press must look at the song's lock
  // as it is now and not at the button's state: the jewels stay at 15 and the count of unlocks at
  // 1.
  staleRow->OnPressButtonUnlockJewel();  // the other tab's row, not yet redrawn
  EXPECT_EQ(player->JewelCount.Get(), 15);
  EXPECT_EQ(PrefKeys::UnlockedSongsCount.Get(), 1);

  all->gameObject()->SetActive(false);  // the player turns to the liked tab
  // Showing the tab sets its rows up again. The row is looked up anew because the song may now be
  // shown by another one.
  liked->gameObject()->SetActive(true);
  Frame();
  ItemListMusic* shown = rowOf(*liked, 3);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(Shown(shown->BtnUnlockJewel));
}

// The list reuses its rows as it scrolls: an advert watched for a song unlocks that
// song, even when its row has since been set to another.
TEST_F(SongListTest, AnAdvertUnlocksItsSongEvenWhenTheRowNowShowsAnother) {
  WriteSongs({{0, 0}, {0, 1}, {0, 1}});
  StartPlayerData();
  ItemListMusic* row = Row(3);
  // The reward arrives later, through the callback, so the song has to be remembered at the press.
  // Reading the row's song when the callback comes would unlock song 2.
  row->OnPressButtonUnlockAd();
  row->SetData(2, TabMenu::Music);  // recycled while the advert plays
  AdManager::instance()->GameVideoCallBack();  // the shell: the advert was watched
  EXPECT_FALSE(Song(3).isLocked);
  EXPECT_TRUE(Song(2).isLocked);
  EXPECT_EQ(PrefKeys::UnlockedSongsCount.Get(), 1);
}

TEST_F(SongListTest, TooFewJewelsOpenTheShopAndKeepTheSongLocked) {
  WriteSongs({{0, 0}, {90, 1}});
  PlayerDataManager* player = StartPlayerData();
  // The price of 90 is above the 25 jewels the player starts with, so nothing is taken.
  Row(2)->OnPressButtonUnlockJewel();
  EXPECT_EQ(player->JewelCount.Get(), 25);
  EXPECT_TRUE(Song(2).isLocked);
  // The reason for the missing jewels is recorded along with opening the shop.
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.jewelCategory, AppEventManager::NeededJewelsForWhat::Unlock_Song);
  EXPECT_EQ(TopPopup(), PopupType::PopupJewelShopDiscount);
}

}  // namespace

namespace {

// "Song 1" is in 111 of 200 titles (1, 10-19, 100-199): more than the live rows, so the
// filtered list recycles; each row must show its own song, lock and place both ways.
TEST_F(SongListTest, AFilteredListRecyclesItsRowsBothWaysAndEachRowShowsItsOwnSong) {
  WriteSongs(MixedSongs(200));
  StartPlayerData();
  UIListMusic* list = List(TabMenu::Music);
  Events();
  Frame();
  // Typed in capitals while the titles read "Song 1", so this also covers the search ignoring case
  // through the box.
  SearchFor("SONG 1");
  std::vector<int> found{1};
  for (int k = 10; k <= 19; ++k) found.push_back(k);
  for (int k = 100; k <= 199; ++k) found.push_back(k);
  EXPECT_EQ(Rows(*list), UIListMusic::kLiveRows);
  // The content follows the songs found and not the catalogue: 111 songs and the trailer make 112
  // rows.
  EXPECT_FLOAT_EQ(list->content->transform().size.y, static_cast<float>(found.size() + 1) * 152);
  auto expectRowsInPlace = [&] {
    for (const auto& child : list->content->Children()) {
      auto* shown = child->GetComponent<ItemListMusic>();
      if (!shown || !child->activeSelf()) continue;
      const auto at = std::find(found.begin(), found.end(), shown->Index());
      ASSERT_NE(at, found.end()) << shown->Index() << " is not found by the search";
      // A row's place is its song's position among those found. Song 100 is the twelfth, so it
      // belongs 11 rows down, at 1672, and not 99 rows down.
      EXPECT_NEAR(TopInList(*list, *shown), static_cast<float>(at - found.begin()) * UIListMusic::kRowHeight, 0.01f);
      EXPECT_EQ(shown->musicTitle->text, "Song " + std::to_string(shown->Index()));
      ExpectItsOwnLock(*shown);
    }
  };
  expectRowsInPlace();
  EXPECT_EQ(ShownOrder(*list).front(), 1);
  EXPECT_EQ(ShownOrder(*list)[1], 10);

  // The content is 112 * 152 = 17024 high and the window 800, so the end lies about 106.7 rows
  // down and 107 rows just reach it.
  Scroll(107 * UIListMusic::kRowHeight);  // to the end
  expectRowsInPlace();
  const std::vector<int> far = ShownOrder(*list);
  EXPECT_NE(std::find(far.begin(), far.end(), 199), far.end()) << "the last song found came into view";
  Scroll(-107 * UIListMusic::kRowHeight);
  expectRowsInPlace();
  EXPECT_EQ(ShownOrder(*list).front(), 1);

  // Leaves the list far from its top, so that the next search has a position to reset; otherwise
  // the few songs found could lie above the window.
  Scroll(30 * UIListMusic::kRowHeight);
  SearchFor("song 19");  // 19 and 190-199: fewer than the live rows
  EXPECT_FLOAT_EQ(list->content->transform().localPosition.y, 0) << "what the search finds shows from the top";
  EXPECT_EQ(ShownOrder(*list), (std::vector<int>{19, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199}));
  EXPECT_EQ(TrailerKey(*list), "LOBBY_LIST_MORE_SONGS");
  SearchFor("song 2000");
  EXPECT_TRUE(ShownOrder(*list).empty());
  EXPECT_EQ(TrailerKey(*list), "LOBBY_SEARCH_NO_SONG");
  // Only the trailer is left, and it now says that no song was found.
  EXPECT_FLOAT_EQ(list->content->transform().size.y, 152);
  SearchFor("");
  EXPECT_EQ(Rows(*list), UIListMusic::kLiveRows);
  EXPECT_EQ(TrailerKey(*list), "LOBBY_LIST_MORE_SONGS");
  // Without a search, places follow the song numbers again. Rows hidden while few songs were found
  // must be back in use and show the right songs.
  Scroll(150 * UIListMusic::kRowHeight);
  for (const auto& child : list->content->Children()) {
    auto* shown = child->GetComponent<ItemListMusic>();
    if (!shown || !child->activeSelf()) continue;
    EXPECT_NEAR(TopInList(*list, *shown), PlaceOfSong(shown->Index()), 0.01f);
    ExpectItsOwnLock(*shown);
  }
}

TEST_F(SongListTest, TheSortButtonStepsThroughTheOrdersInBothTabsAndTheChoiceIsKept) {
  WriteSongs(OpenSongs(6));
  StartPlayerData();
  const int difficulty[] = {3, 1, 0, 2, 1, 5};
  // Song 3 has difficulty 0, which is unrated and goes last, not first. Songs 2 and 5 tie and stay
  // in the order of their numbers.
  for (int k = 1; k <= 6; ++k) Song(k).difficulty = difficulty[k - 1];
  Song(1).tier = 0, Song(1).highestScore = 100;
  Song(2).tier = 2, Song(2).highestScore = 500;
  Song(5).tier = 2, Song(5).highestScore = 900;
  Song(2).isLike = Song(4).isLike = Song(5).isLike = true;
  // SearchFor builds a second bar at the same place, so all taps on this bar's sort button come
  // before the first search.
  GameObject* bar = BuildSongSearchBar(*Root(), {0, 560});
  UIListMusic* all = List(TabMenu::Music);
  UIListMusic* liked = List(TabMenu::Like);
  Events();
  Frame();
  struct Step {
    const char* name;
    std::vector<int> all, liked;
  };
  // In the order by best, songs 5 and 2 share a tier and the higher score leads. Songs 3, 4 and 6
  // have no result and follow by number. The fifth step shows that the button comes round to the
  // first order.
  const Step steps[] = {{"LOBBY_SORT_NUMBER", {1, 2, 3, 4, 5, 6}, {2, 4, 5}},
                        {"LOBBY_SORT_DIFFICULTY", {2, 5, 4, 1, 6, 3}, {2, 5, 4}},
                        {"LOBBY_SORT_BEST", {5, 2, 1, 3, 4, 6}, {5, 2, 4}},
                        {"LOBBY_SORT_NEWEST", {6, 5, 4, 3, 2, 1}, {5, 4, 2}},
                        {"LOBBY_SORT_NUMBER", {1, 2, 3, 4, 5, 6}, {2, 4, 5}}};
  GameObject* sort = bar->Find("BtnSort");
  ASSERT_NE(sort, nullptr);
  for (std::size_t k = 0; k < std::size(steps); ++k) {
    const Step& step = steps[k];
    SCOPED_TRACE(step.name);
    // The first step is checked without a tap: it is the order a new player starts with.
    if (k > 0) Tap(*sort);
    Frame();
    EXPECT_EQ(sort->GetComponentInChildren<LocalizingText>()->StringKey, step.name);
    EXPECT_EQ(ShownOrder(*all), step.all);
    EXPECT_EQ(ShownOrder(*liked), step.liked);
  }
  Tap(*sort);  // by difficulty, and a search on top of it
  SearchFor("song 5");
  EXPECT_EQ(ShownOrder(*all), (std::vector<int>{5}));
  EXPECT_EQ(ShownOrder(*liked), (std::vector<int>{5}));
  SearchFor("song 3");
  // Song 3 exists but is not liked, so the search finds it in the other tab and nothing here.
  EXPECT_TRUE(ShownOrder(*liked).empty());
  EXPECT_EQ(TrailerKey(*liked), "LOBBY_SEARCH_NO_SONG");
  SearchFor("");
  EXPECT_EQ(TrailerKey(*liked), "LOBBY_LIST_LIKED_EMPTY");

  // The bar belongs to the world that the restart ends, so the reference is dropped first.
  searchBar_.Reset();
  RestartGame();
  // The one tap after the full round left the order at difficulty. After the restart both the
  // stored value and a newly built button must say so.
  EXPECT_EQ(song_finder::StoredSort(), SongSort::Difficulty);
  GameObject* again = BuildSongSearchBar(*Root(), {0, 560});
  EXPECT_EQ(again->Find("BtnSort")->GetComponentInChildren<LocalizingText>()->StringKey, "LOBBY_SORT_DIFFICULTY");
}

}  // namespace
