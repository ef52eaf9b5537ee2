// The lobby's search box and sort button played through the engine's input
// queue: taps, text as the platform sends it, and keys.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/play_session.h"
#include "data/localizing_string_manager.h"
#include "engine/base/text_input.h"
#include "engine/ui/text.h"
#include "engine/ui/text_box.h"
#include "lobby/song_finder.h"
#include "lobby/ui_list_music.h"
#include "ui/simple_popup_manager.h"

namespace {

// Starts a test from the lobby with no popup open, so that taps reach the search box and the sort
// button. The helpers read the rows and texts of the scene's own objects, so a test sees the list
// as it stands after the input, not what the search was asked for.
class LobbySearchTest : public PlaySession {
 protected:
  void SetUp() override {
    PlaySession::SetUp();
    // A failed ASSERT returns from the helper alone; the wrapper makes SetUp stop there too.
    ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
    ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  }
  void TearDown() override {
    // The search is static and outlives the session: text left here would filter the next test's
    // list.
    UIListMusic::search.clear();
    PlaySession::TearDown();
  }
  engine::GameObject* SearchBox() { return InLobby("SongSearch/SearchPlate/Search"); }
  // The songs of the all-songs list's rows on screen, from the top down.
  std::vector<int> ShownSongs() {
    engine::GameObject* list = InLobby("ListMusic/Content");
    std::vector<std::pair<float, int>> rows;
    for (const auto& child : list->Children()) {
      auto* row = child->GetComponent<ItemListMusic>();
      // y grows upward, so it is negated to sort from the top down: rows at -100 and -200 become
      // 100 and 200. A child without ItemListMusic, such as the trailer, is no row.
      if (row && child->activeSelf()) rows.emplace_back(-child->transform().localPosition.y, row->Index());
    }
    std::sort(rows.begin(), rows.end());
    std::vector<int> songs;
    for (const auto& [place, song] : rows) songs.push_back(song);
    return songs;
  }
  // The texts drawn in the all-songs list, the trailer's among them.
  std::vector<std::string> ListTexts() {
    std::vector<engine::Text*> texts;
    InLobby("ListMusic/Content")->GetComponentsInChildren(texts);
    std::vector<std::string> shown;
    for (const engine::Text* text : texts) shown.push_back(text->text);
    return shown;
  }
  bool Shows(const std::string& text) {
    const std::vector<std::string> texts = ListTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The key's name is turned back into the same key code by PressKey, which also sends the
  // release.
  void PressAndRelease(std::int32_t key) { PressKey(SDL_GetKeyName(key)); }
  std::string Lang(const char* key) { return LocalizingStringManager::Inst()->GetLangValue(key); }
  // A question can come from either popup manager, so both are looked at.
  bool Asking() { return Top() != PopupType::None || SimplePopupManager::Asking(); }
};

TEST_F(LobbySearchTest, TypingFiltersTheListAndTheBoxKeepsItsKeysUntilEscape) {
  const std::vector<int> everySong = ShownSongs();
  ASSERT_GT(everySong.size(), 5u);
  h().Type("jingle");
  EXPECT_EQ(ShownSongs(), everySong) << "no text goes anywhere before the box is tapped";
  EXPECT_FALSE(engine::text_input::IsOn());

  ASSERT_NE(SearchBox(), nullptr);
  TapObject(*SearchBox());
  EXPECT_TRUE(engine::text_input::IsOn());
  // Capitals find the song though the box keeps them as typed: after Backspace its value is
  // "JINGL".
  h().Type("JINGLE");
  EXPECT_EQ(ShownSongs(), (std::vector<int>{13}));  // Jingle Bells
  PressAndRelease(SDLK_BACKSPACE);
  EXPECT_EQ(SearchBox()->GetComponent<engine::TextBox>()->value(), "JINGL");
  // Five letters are left, and emptying the box brings the whole list back.
  for (int k = 0; k < 5; ++k) PressAndRelease(SDLK_BACKSPACE);
  EXPECT_EQ(ShownSongs(), everySong);

  h().Compose("mo li");  // an input method's composition finds nothing yet
  EXPECT_EQ(ShownSongs(), everySong);
  // The composition is drawn in the box's Text although the list is not yet filtered by it.
  EXPECT_EQ(SearchBox()->GetComponent<engine::Text>()->text, "mo li");
  h().Compose("");
  h().Type("茉莉");
  EXPECT_EQ(ShownSongs(), (std::vector<int>{19})) << "Mo Li Hua by its Chinese title";
  // Two presses for two characters of three UTF-8 bytes each: Backspace has to take a whole
  // character, or the remains would spoil the next search.
  for (int k = 0; k < 2; ++k) PressAndRelease(SDLK_BACKSPACE);
  h().Type("聖誕鈴聲");  // Jingle Bells in Traditional Chinese
  EXPECT_EQ(ShownSongs(), (std::vector<int>{13}));
  for (int k = 0; k < 4; ++k) PressAndRelease(SDLK_BACKSPACE);
  h().Type("mlh");
  EXPECT_EQ(ShownSongs(), (std::vector<int>{19})) << "茉莉花 by its pinyin initials";
  for (int k = 0; k < 3; ++k) PressAndRelease(SDLK_BACKSPACE);
  h().Type("beethoven");
  const std::vector<int> beethoven = ShownSongs();
  ASSERT_FALSE(beethoven.empty());
  for (int song : beethoven) EXPECT_NE(SongData::Inst()->Find(song)->searchText.find("beethoven"), std::string::npos);
  // The text is added to what is there, so the search is now "beethovenzzz".
  h().Type("zzz");
  EXPECT_TRUE(ShownSongs().empty());
  EXPECT_TRUE(Shows(Lang("LOBBY_SEARCH_NO_SONG")));

  h().Back();  // Escape leaves the box, and only that
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(engine::text_input::IsOn());
  EXPECT_TRUE(ShownSongs().empty()) << "the search stays";
  h().Type("x");
  EXPECT_EQ(SearchBox()->GetComponent<engine::TextBox>()->value(), "beethovenzzz");
  // With the box left, the same key now reaches the lobby, which asks its question.
  h().Back();
  h().StepSeconds(0.5f);
  EXPECT_TRUE(Asking()) << "Escape is the lobby's back key again";
}

TEST_F(LobbySearchTest, EnterLeavesTheBoxAndTheListScrollsByKeysWhileTyping) {
  TapObject(*SearchBox());
  h().Type("s");
  const std::vector<int> found = ShownSongs();
  // The list must be longer than a few rows, or Page Down would have nowhere to scroll.
  ASSERT_GT(found.size(), 5u);
  engine::GameObject* content = InLobby("ListMusic/Content");
  const float top = content->transform().localPosition.y;
  PressAndRelease(SDLK_PAGEDOWN);  // not the box's key: the list's
  // Scrolling down moves the content up, so its y grows.
  EXPECT_GT(content->transform().localPosition.y, top);
  PressAndRelease(SDLK_RETURN);
  EXPECT_FALSE(SearchBox()->GetComponent<engine::TextBox>()->HasCursor());
  EXPECT_FALSE(engine::text_input::IsOn());
  EXPECT_FALSE(Asking());
  EXPECT_EQ(ShownSongs(), found);
}

TEST_F(LobbySearchTest, TheSortButtonOrdersTheListAndTheOrderIsKeptAcrossARestart) {
  engine::GameObject* sort = InLobby("SongSearch/BtnSort");
  ASSERT_NE(sort, nullptr);
  auto* name = sort->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(name->text, Lang("LOBBY_SORT_NUMBER"));
  TapObject(*sort);
  // The label and the rows are read a frame after the tap.
  h().Step();
  EXPECT_EQ(name->text, Lang("LOBBY_SORT_DIFFICULTY"));
  std::vector<int> marks;
  for (int song : ShownSongs()) marks.push_back(SongData::Inst()->Find(song)->difficulty);
  ASSERT_GT(marks.size(), 3u);
  EXPECT_TRUE(std::is_sorted(marks.begin(), marks.end())) << ::testing::PrintToString(marks);
  // Equal marks would count as sorted too, so the ends must differ for the check above to mean
  // anything.
  EXPECT_GT(marks.back(), marks.front()) << "the shipped songs differ in difficulty";
  // One order lies between difficulty and newest, so it takes two taps.
  TapObject(*sort);
  TapObject(*sort);
  h().Step();
  EXPECT_EQ(name->text, Lang("LOBBY_SORT_NEWEST"));
  // Song indexes start at 1, so the number of songs is also the index of the newest, expected on
  // top.
  const int songs = static_cast<int>(SongData::Inst()->listMusic.size());
  EXPECT_EQ(ShownSongs().front(), songs);

  Restart();
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  h().StepSeconds(1);
  EXPECT_EQ(song_finder::StoredSort(), SongSort::Newest);
  // The button is looked up again because `sort` and `name` belong to the world before the
  // restart.
  EXPECT_EQ(InLobby("SongSearch/BtnSort")->GetComponentInChildren<engine::Text>()->text, Lang("LOBBY_SORT_NEWEST"));
  EXPECT_EQ(ShownSongs().front(), songs);
}

}  // namespace
