#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "adverts/privacy_page.h"
#include "app/play_session.h"
#include "data/localizing_string_manager.h"
#include "data/song_data.h"
#include "lobby/ui_list_music.h"
#include "lobby/ui_top_menu.h"
#include "ui/front_layers.h"
#include "ui/simple_popup_manager.h"

namespace {

// The lobby of a new player, through the engine's input queue: the song list paged
// by the keys, songs unlocked by a tap, and the dialogs a player opens over it.
class LobbyDialogsTest : public PlaySession {
 protected:
  void ToTheLobby() {
    ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
    ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  }
  // The shown all-songs list's rows.
  std::vector<ItemListMusic*> Rows() {
    std::vector<ItemListMusic*> shown;
    for (const auto& scene : h().world().Scenes()) {
      std::vector<UIListMusic*> lists;
      scene->root()->GetComponentsInChildren(lists);
      for (UIListMusic* list : lists) {
        if (!list->gameObject()->activeInHierarchy() || list->tabMenu != TabMenu::Music) continue;
        for (const auto& child : list->content->Children()) {
          auto* row = child->GetComponent<ItemListMusic>();
          if (row && child->activeSelf() && row->music) shown.push_back(row);
        }
      }
    }
    return shown;
  }
  ItemListMusic* RowOf(int song) {
    for (ItemListMusic* row : Rows()) {
      if (row->Index() == song) return row;
    }
    return nullptr;
  }
  // What a finger on the row's play button lands on, when it lands on the row at all.
  const engine::GameObject* UnderThePlayButton(const ItemListMusic& row) {
    const engine::GameObject* hit = h().engine().events().Raycast(row.BtnPlay->transform().WorldPosition());
    return hit && hit->IsDescendantOf(row.gameObject()) ? hit : nullptr;
  }
  bool QuestionAsked() { return SimplePopupManager::Asking(); }
  // Taps the question box's answer once it has faded in.
  void Answer(std::size_t answer) {
    h().StepSeconds(SimplePopupManager::kFadeSeconds + 0.1f);
    TapObject(*SimplePopupManager::Instance()->buttons.at(answer).gameObject);
    h().Step();
  }
  engine::GameObject* PrivacyPage() {
    return FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Find(kPrivacyPageName);
  }
};

// On a fresh save no song has a star, so every step-open song waits under its cover.
TEST_F(LobbyDialogsTest, PagedRowsShowExactlyTheirOwnSongsLockBothWays) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  int free = 0, byJewel = 0, byAdvert = 0, stepOpen = 0;
  const auto expectOwnLocks = [&](const std::string& when) {
    for (ItemListMusic* row : Rows()) {
      const Music& song = *row->music;
      SCOPED_TRACE(when + ", song " + std::to_string(song.index));
      const bool step = song.stepOpen > 0 && song.index > 1;
      const bool locked = !step && song.isLocked;
      EXPECT_EQ(row->Index(), song.index);
      EXPECT_EQ(row->LockStepOpenBadge->activeSelf(), step);
      EXPECT_EQ(row->LockBadge->activeSelf(), locked);
      EXPECT_EQ(row->BtnUnlockJewel->activeSelf(), locked && song.price > 0);
      EXPECT_EQ(row->BtnUnlockAd->activeSelf(), locked && song.price == 0);
      // The song's own difficulty mark: its notes lit, the rest dim.
      ASSERT_GE(song.difficulty, 1);
      EXPECT_TRUE(row->Difficulty->activeSelf());
      for (std::size_t k = 0; k < row->difficultyNotes.size(); ++k) {
        const bool lit = static_cast<int>(k) < song.difficulty;
        EXPECT_EQ(row->difficultyNotes[k]->color, lit ? ItemListMusic::kDifficultyLit : ItemListMusic::kDifficultyDim) << k;
      }
      // A finger on the play button reaches what the song asks for.
      if (const engine::GameObject* hit = UnderThePlayButton(*row)) {
        const engine::GameObject* expected = step                          ? row->LockStepOpenBadge.Get()
                                             : !locked                     ? row->BtnPlay.Get()
                                             : song.price > 0 ? row->BtnUnlockJewel.Get()
                                                              : row->BtnUnlockAd.Get();
        EXPECT_TRUE(hit->IsDescendantOf(expected)) << hit->name();
        free += !step && !locked;
        byJewel += locked && song.price > 0;
        byAdvert += locked && song.price == 0;
        stepOpen += step;
      }
    }
  };
  expectOwnLocks("at first");
  for (int page = 1; page <= 12; ++page) {
    h().Key(SDLK_PAGEDOWN);
    h().Step();
    expectOwnLocks("page down " + std::to_string(page));
  }
  for (int page = 1; page <= 12; ++page) {
    h().Key(SDLK_PAGEUP);
    h().Step();
    expectOwnLocks("page up " + std::to_string(page));
  }
  EXPECT_GT(free, 0);
  EXPECT_GT(byJewel, 0);
  EXPECT_GT(byAdvert, 0);
  EXPECT_GT(stepOpen, 0);

  // Back at the top after the rows went round: a free song's button starts its round.
  ItemListMusic* row = RowOf(3);
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(row->music->isLocked);
  TapObject(*row->BtnPlay);
  EXPECT_TRUE(StepUntil([this] { return InScene(SceneType::Game); }, 5));
}

// The song whose round started last is in view when the lobby opens again, after a
// restart too, wherever it stands in the list.
TEST_F(LobbyDialogsTest, TheLastPlayedSongIsInViewAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  int song = 0;
  for (int k = 20; k <= 40 && song == 0; ++k) {
    if (SongData::Inst()->Find(k)->stepOpen == 0) song = k;
  }
  ASSERT_GT(song, 0);
  SongData::Inst()->SetLock(song, false);
  UIListMusic::RefreshAll();
  const auto inView = [this](int index) {
    ItemListMusic* row = RowOf(index);
    return row && UnderThePlayButton(*row) != nullptr;
  };
  ASSERT_FALSE(inView(song)) << "the list opens at its top";
  for (int page = 0; page < 12 && !inView(song); ++page) {
    h().Key(SDLK_PAGEDOWN);
    h().Step();
  }
  ASSERT_TRUE(inView(song));
  TapObject(*RowOf(song)->BtnPlay);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Game); }, 5));
  EXPECT_EQ(SongData::Inst()->LastPlayedSong(), song);

  Restart();
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  h().Step();
  EXPECT_TRUE(inView(song));
  EXPECT_FALSE(inView(1)) << "scrolled to it, not left at the top";
}

// The round of a song just unlocked starts after its unlock effect, unless the
// player has opened something over the lobby in that second.
enum class Opened { Nothing, Settings, AccountQuestion };

class UnlockThenDialogTest : public LobbyDialogsTest, public ::testing::WithParamInterface<Opened> {};

TEST_P(UnlockThenDialogTest, AnUnlockedSongStartsOnlyWhenNothingCoversTheLobby) {
  const Opened opened = GetParam();
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ItemListMusic* row = RowOf(6);  // 30 jewels, brought into view by the focus going down the list
  ASSERT_NE(row, nullptr);
  ASSERT_GE(Jewels(), row->music->price);
  for (int step = 0; step < 30 && !UnderThePlayButton(*row); ++step) h().Key(SDLK_DOWN);
  ASSERT_NE(UnderThePlayButton(*row), nullptr);
  TapObject(*row->BtnUnlockJewel);
  ASSERT_FALSE(row->music->isLocked);
  if (opened == Opened::Settings) TapObject(*UITopMenu::Inst()->gameObject()->Find("ButtonSettings"));
  if (opened == Opened::AccountQuestion) TapObject(*InLobby("LOBBY_DELETE_ACCOUNT"));
  h().StepSeconds(3);
  if (opened == Opened::Nothing) {
    EXPECT_TRUE(InScene(SceneType::Game)) << "the round starts after the unlock";
    return;
  }
  EXPECT_TRUE(InScene(SceneType::Lobby)) << "no round under the dialog";
  EXPECT_EQ(Top() == PopupType::PopupSettings, opened == Opened::Settings);
  EXPECT_EQ(QuestionAsked(), opened == Opened::AccountQuestion);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UnlockThenDialogTest,
                         ::testing::Values(Opened::Nothing, Opened::Settings, Opened::AccountQuestion),
                         [](const auto& info) {
                           switch (info.param) {
                             case Opened::Settings: return "Settings";
                             case Opened::AccountQuestion: return "AccountQuestion";
                             default: return "Nothing";
                           }
                         });

// Escape is the back key: it acts on the front-most dialog, and only on it.
TEST_F(LobbyDialogsTest, TheBackKeyAnswersTheAccountQuestionAndNothingBehindIt) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  const int jewels = Jewels();
  TapObject(*InLobby("LOBBY_DELETE_ACCOUNT"));
  ASSERT_TRUE(QuestionAsked());
  h().StepSeconds(SimplePopupManager::kFadeSeconds + 0.1f);
  h().Back();
  h().StepSeconds(1);
  EXPECT_FALSE(QuestionAsked()) << "the question took its way out";
  EXPECT_EQ(Top(), PopupType::None) << "the quit question behind it stays shut";
  EXPECT_EQ(PrefKeys::JewelCount.Get(), jewels) << "nothing erased";
  h().Back();
  h().Step();
  EXPECT_EQ(Top(), PopupType::PopupQuitGame) << "with nothing over the lobby the key asks to quit";
}

TEST_F(LobbyDialogsTest, TheBackKeyClosesThePrivacyPageAlone) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  TapObject(*InLobby("LOBBY_PRIVACY_POLICY"));
  ASSERT_NE(PrivacyPage(), nullptr);
  h().Back();
  h().Step();
  EXPECT_EQ(PrivacyPage(), nullptr);
  EXPECT_EQ(Top(), PopupType::None);
}

}  // namespace
