#include "lobby/song_preview.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/play_session.h"
#include "engine/runtime/services.h"
#include "lobby/item_list_music.h"
#include "lobby/ui_top_menu.h"
#include "support/game/silent_notes.h"

namespace {

// The lobby in a window on SDL's dummy driver; the mouse moves through SDL's queue.
class SongPreviewTest : public PlaySession {
 protected:
  SongPreviewTest() : PlaySession(testing_support::Screen::DummyWindow) {
    testing_support::AddSilentNotes(h().engine().clips());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
    ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
    h().StepSeconds(1);
    h().audio().Clear();
  }

  ItemListMusic* RowOf(int song) {
    for (const auto& scene : h().world().Scenes()) {
      std::vector<ItemListMusic*> rows;
      scene->root()->GetComponentsInChildren(rows);
      for (ItemListMusic* row : rows) {
        if (row->music && row->Index() == song && row->gameObject()->activeInHierarchy()) return row;
      }
    }
    return nullptr;
  }
  SongPreview& Preview() { return *RowOf(1)->gameObject()->GetComponentInParent<SongPreview>(); }
  // Over the row's title, clear of its buttons.
  void HoverOver(int song) {
    ItemListMusic* row = RowOf(song);
    ASSERT_NE(row, nullptr) << "song " << song;
    h().PushHover(row->musicTitle->transform().WorldPosition());
    h().Step();
  }
  // The voices started since the record was cleared, and how many of them still sound.
  std::vector<engine::VoiceId> Heard() {
    std::vector<engine::VoiceId> voices;
    for (const auto& play : h().audio().Plays()) voices.push_back(play.voice);
    return voices;
  }
  int Sounding(const std::vector<engine::VoiceId>& voices) {
    int sounding = 0;
    for (engine::VoiceId voice : voices) sounding += h().audio().IsPlaying(voice);
    return sounding;
  }
  // Hovers the song's row until its phrase has begun.
  std::vector<engine::VoiceId> HearTheOpeningOf(int song) {
    HoverOver(song);
    h().StepSeconds(SongPreview::kWaitSeconds + 0.1f);
    return Heard();
  }
};

TEST_F(SongPreviewTest, AHoveredRowPlaysItsSongsOpeningQuietlyOnThePianoAfterAShortWait) {
  HoverOver(1);
  h().StepSeconds(SongPreview::kWaitSeconds - 0.2f);
  EXPECT_TRUE(Heard().empty());
  h().StepSeconds(0.3f);
  const auto& plays = h().audio().Plays();
  ASSERT_GE(plays.size(), 1u);
  EXPECT_EQ(Preview().PlayingSong(), 1);
  h().StepSeconds(2);
  ASSERT_GE(h().audio().Plays().size(), 4u);  // a phrase, not a note
  const float notes = engine::Services::sound->NotesVolume();
  for (const auto& play : h().audio().Plays()) {
    EXPECT_EQ(engine::Services::sound->GroupOfClip(play.clipName), engine::ClipLibrary::kNotesGroup) << play.clipName;
    EXPECT_NEAR(play.volume, SongPreview::kVolume * notes, 1e-4f) << play.clipName;
  }
}

struct StopCase {
  const char* what;
  std::function<void()> act;
  bool lasts = true;  // the cause holds on, so nothing starts again
};

TEST_F(SongPreviewTest, ThePhraseStopsWhenThePointerLeavesAPopupOpensThePianoIsSilencedOrTheListMoves) {
  const StopCase cases[] = {
      {"the mouse moves to another part of the lobby",
       [this] {
         h().PushHover(InLobby("BottomBar")->transform().WorldPosition());
         h().Step();
       }},
      {"the mouse leaves the window",
       [this] {
         SDL_Event leave{};
         leave.type = SDL_WINDOWEVENT;
         leave.window.event = SDL_WINDOWEVENT_LEAVE;
         SDL_PushEvent(&leave);
         h().Step();
       }},
      {"a popup opens", [this] {
         popups().Open(PopupType::PopupSettings);
         h().Step();
       }},
      {"the piano's volume goes to 0", [this] {
         engine::Services::sound->SetNotesVolume(0);
         h().Step();
       }},
      // Let go at once: a press held still for half a second is a long press (the song's practice).
      {"the button goes down to drag the list",
       [this] {
         h().PushPress(RowOf(1)->musicTitle->transform().WorldPosition());
         h().Step();
         h().PushRelease(RowOf(1)->musicTitle->transform().WorldPosition());
         h().Step();
       }, false},
      {"the wheel scrolls the list", [this] {
         h().Wheel(RowOf(1)->musicTitle->transform().WorldPosition(), {0, -1});
         h().Step();
       }, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<engine::VoiceId> phrase = HearTheOpeningOf(1);
    ASSERT_FALSE(phrase.empty());
    c.act();
    // What played stops, and what the phrase still had to play never starts.
    EXPECT_EQ(Sounding(phrase), 0);
    EXPECT_EQ(Preview().PlayingSong(), 0);
    h().audio().Clear();
    h().StepSeconds(SongPreview::kWaitSeconds - 0.1f);
    EXPECT_TRUE(Heard().empty());
    if (c.lasts) {
      h().StepSeconds(1);
      EXPECT_TRUE(Heard().empty());  // nor anything new while the cause lasts
    }
    // Back to the lobby as it was, for the next case.
    h().PushRelease(RowOf(1)->musicTitle->transform().WorldPosition());
    while (Top() != PopupType::None) popups().Close();
    engine::Services::sound->SetNotesVolume(1);
    h().PushHover(InLobby("BottomBar")->transform().WorldPosition());
    h().StepSeconds(1);
    h().audio().Clear();
  }
}

TEST_F(SongPreviewTest, OnlyOnePhrasePlaysAtATimeAndTheKeyboardsFocusPlaysOneToo) {
  const std::vector<engine::VoiceId> first = HearTheOpeningOf(1);
  ASSERT_FALSE(first.empty());
  h().audio().Clear();
  const std::vector<engine::VoiceId> second = HearTheOpeningOf(2);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(Sounding(first), 0);
  EXPECT_EQ(Preview().PlayingSong(), 2);

  h().PushHover(InLobby("BottomBar")->transform().WorldPosition());
  h().Step();
  EXPECT_EQ(Sounding(second), 0);
  h().audio().Clear();
  // Tab to a control of song 3's row: its phrase plays after the same wait.
  const auto focusedRow = [this]() -> const ItemListMusic* {
    const engine::Selectable* control = h().engine().events().navigation().focused();
    return control ? control->gameObject()->GetComponentInParent<ItemListMusic>() : nullptr;
  };
  for (int tab = 0; tab < 40 && !(focusedRow() && focusedRow()->Index() == 3); ++tab) h().Key(SDLK_TAB);
  ASSERT_TRUE(focusedRow() && focusedRow()->Index() == 3);
  h().StepSeconds(SongPreview::kWaitSeconds + 0.1f);
  const std::vector<engine::VoiceId> focused = Heard();
  ASSERT_FALSE(focused.empty());
  EXPECT_EQ(Preview().PlayingSong(), 3);
  h().Key(SDLK_TAB);  // on to the row's next control, still song 3's: the phrase plays on
  h().Step();
  EXPECT_EQ(Preview().PlayingSong(), 3) << "the same row";
  h().Key(SDLK_TAB);  // song 4's row
  h().Step();
  EXPECT_EQ(Sounding(focused), 0);
}

TEST_F(SongPreviewTest, StartingARoundStopsThePhrase) {
  const std::vector<engine::VoiceId> phrase = HearTheOpeningOf(1);
  ASSERT_FALSE(phrase.empty());
  h().audio().Clear();
  TapObject(*RowOf(1)->BtnPlay);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Game) && GameManager::Exists(); }, 5));
  EXPECT_EQ(Sounding(phrase), 0);
  // The rest of the phrase never started: the round's start row plays no note of its own.
  for (const auto& play : h().audio().Plays()) {
    EXPECT_NE(engine::Services::sound->GroupOfClip(play.clipName), engine::ClipLibrary::kNotesGroup) << play.clipName;
  }
}

}  // namespace
