#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/play_session.h"
#include "engine/ui/selectable.h"
#include "ui/simple_popup_manager.h"

namespace {

// Every screen of a new player's session walked with the keyboard alone: Tab (and
// Shift+Tab) round each dialog and the lobby, Enter to press, Escape to leave. Each
// walk checks that the focus stood on every control a finger could have pressed
// while it went round, and prints what it reached.
class KeyboardWalkTest : public PlaySession {
 protected:
  explicit KeyboardWalkTest(testing_support::Screen screen = testing_support::Screen::None) : PlaySession(screen) {}

  engine::FocusNavigator& Navigation() { return h().engine().events().navigation(); }

  // Its name, with "#n" for the n-th after the first of its siblings of the same name.
  static std::string NameAmongSiblings(const engine::GameObject& object) {
    int earlier = 0;
    for (const auto& sibling : object.Parent()->Children()) {
      if (sibling.get() == &object) break;
      if (sibling->name() == object.name()) ++earlier;
    }
    return earlier == 0 ? object.name() : object.name() + "#" + std::to_string(earlier);
  }
  // A control by what it is to the player: a song row's by its song, others by their path.
  static std::string NameOf(const engine::Selectable& control) {
    const engine::GameObject* object = control.gameObject();
    std::string path;
    for (const engine::GameObject* o = object; o && o->Parent(); o = o->Parent()) {
      if (const auto* row = o->GetComponent<ItemListMusic>(); row && row->music) {
        return "song " + std::to_string(row->Index()) + (path.empty() ? "" : "/" + path);
      }
      path = path.empty() ? NameAmongSiblings(*o) : NameAmongSiblings(*o) + "/" + path;
    }
    for (std::string_view screen : {"FrontLayers/PopupLayer/", "SceneLobby/UILobby/"}) {
      if (path.starts_with(screen)) return path.substr(screen.size());
    }
    return path;
  }
  std::set<std::string> walked_;  // what the last walk reached

  std::string Focused() {
    const engine::Selectable* control = Navigation().focused();
    return control ? NameOf(*control) : "";
  }
  // The controls a finger in their middle would press now.
  std::set<std::string> UnderAFinger() {
    std::set<std::string> found;
    for (const auto& scene : h().world().Scenes()) {
      std::vector<engine::Selectable*> controls;
      scene->root()->GetComponentsInChildren(controls);
      for (const engine::Selectable* control : controls) {
        const engine::GameObject* object = control->gameObject();
        if (!control->IsInteractable()) continue;
        const engine::Transform& t = object->transform();
        const engine::GameObject* hit =
            h().engine().events().Raycast(t.LocalToWorld().Apply(t.RectMin() + t.size * 0.5f));
        if (hit && (hit == object || hit->IsDescendantOf(object))) found.insert(NameOf(*control));
      }
    }
    return found;
  }

  // Tab round from where the focus starts until it is back there, then Shift+Tab the
  // other way round; every control a finger could press on the way was reached both ways.
  void Walk(std::string screen) {
    h().StepSeconds(0.6f);  // a dialog's opening settles
    h().Key(SDLK_TAB);
    const std::string first = Focused();
    ASSERT_FALSE(first.empty()) << screen << ": the focus shows";
    std::vector<std::string> reached{first};
    std::set<std::string> seen = UnderAFinger();
    for (int guard = 0; guard < 600; ++guard) {
      h().Key(SDLK_TAB);
      seen.merge(UnderAFinger());
      if (Focused() == first) break;
      reached.push_back(Focused());
    }
    ASSERT_EQ(Focused(), first) << screen << ": Tab comes round";
    std::vector<std::string> back;
    for (int guard = 0; guard < 600; ++guard) {
      h().Key(SDLK_TAB, true);
      seen.merge(UnderAFinger());
      if (Focused() == first) break;
      back.push_back(Focused());
    }
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, std::vector<std::string>(reached.begin() + 1, reached.end())) << screen << ": Shift+Tab the same way back";
    const std::set<std::string> all(reached.begin(), reached.end());
    walked_ = all;
    for (const std::string& control : seen) EXPECT_TRUE(all.count(control)) << screen << ": never reached " << control;
    std::cout << screen << " (" << reached.size() << ") →";
    for (const std::string& control : reached) std::cout << " " << control << ";";
    std::cout << "\n";
  }
  // Tab (or Shift+Tab) to the control, named as NameOf names it, then Enter on it.
  void PressByKeys(const std::string& control, bool shift = false) {
    h().StepSeconds(0.6f);
    for (int guard = 0; guard < 600 && Focused() != control; ++guard) h().Key(SDLK_TAB, shift);
    ASSERT_EQ(Focused(), control);
    PressKey("Return");
  }
  // A lobby dialog opened by its button and left by Escape.
  void WalkDialogOf(const std::string& button, const std::string& screen) {
    ASSERT_NO_FATAL_FAILURE(PressByKeys(button));
    ASSERT_TRUE(Top() != PopupType::None || SimplePopupManager::Asking()) << button << " opens a dialog";
    ASSERT_NO_FATAL_FAILURE(Walk(screen));
    h().Back();
    h().StepSeconds(0.6f);
    EXPECT_EQ(Top(), PopupType::None) << screen;
    EXPECT_FALSE(SimplePopupManager::Asking()) << screen;
  }
};

TEST_F(KeyboardWalkTest, EveryScreenIsWalkedAndPressedWithKeysAlone) {
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby) && Top() == PopupType::PopupDailyBonus; }, 6));
  ASSERT_NO_FATAL_FAILURE(Walk("daily bonus"));
  const int jewels = Jewels();
  ASSERT_NO_FATAL_FAILURE(PressByKeys("PopupDailyBonus/MainPanel/ButtonClaim"));
  EXPECT_GT(Jewels(), jewels) << "claimed by Enter";
  ASSERT_EQ(Top(), PopupType::PopupRewardJewel);
  ASSERT_NO_FATAL_FAILURE(Walk("jewel reward"));
  ASSERT_NO_FATAL_FAILURE(PressByKeys("PopupRewardJewel/MainPanel/ButtonOK"));
  h().StepSeconds(0.6f);  // the reward's closing
  for (int guard = 0; Top() != PopupType::None && guard < 5; ++guard) {
    ASSERT_NO_FATAL_FAILURE(Walk(popups().CurrentPopup->gameObject()->name()));
    h().Back();
    h().StepSeconds(0.6f);
  }
  ASSERT_EQ(Top(), PopupType::None);

  ASSERT_NO_FATAL_FAILURE(Walk("lobby"));
  for (const auto& [number, song] : SongData::Inst()->dicMusic) {
    EXPECT_TRUE(walked_.count("song " + std::to_string(song.index) + "/ToggleLike")) << "song " << song.index;
  }
  ASSERT_NO_FATAL_FAILURE(WalkDialogOf("UITopMenu/ButtonSettings", "settings"));
  ASSERT_NO_FATAL_FAILURE(WalkDialogOf("UITopMenu/ButtonDailyQuest", "quests"));
  ASSERT_NO_FATAL_FAILURE(WalkDialogOf("UITopMenu/ButtonCredits", "credits"));
  ASSERT_NO_FATAL_FAILURE(WalkDialogOf("UITopMenu/Jewels/Plus", "shop"));
  ASSERT_NO_FATAL_FAILURE(WalkDialogOf("LOBBY_DELETE_ACCOUNT", "account question"));
  h().Back();  // Escape in the lobby asks whether to quit
  ASSERT_EQ(Top(), PopupType::PopupQuitGame);
  ASSERT_NO_FATAL_FAILURE(Walk("quit question"));
  h().Back();
  h().StepSeconds(0.6f);
  ASSERT_EQ(Top(), PopupType::None);

  // A round by keys: Enter on song 1's play button, a lane key on the start row.
  ASSERT_NO_FATAL_FAILURE(PressByKeys("song 1/BtnPlay", true));  // back up the list from its end
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Game) && GameManager::Exists(); }, 5));
  ASSERT_NO_FATAL_FAILURE(GoThroughTheTutorial());
  PressKey("D");
  ASSERT_TRUE(Round().isPlaying);
  h().Back();
  h().Step();
  ASSERT_FALSE(Round().isPlaying) << "Escape pauses";
  ASSERT_NO_FATAL_FAILURE(Walk("pause card"));
  h().Back();
  h().Step();
  PressKey("D");
  ASSERT_TRUE(Round().isPlaying) << "Escape left the card for the board, D resumed";

  // Untouched, the round fails: the continue offer, given up by Escape, then the result.
  ASSERT_TRUE(StepUntil([this] { return ContinueOffered(); }, 20));
  ASSERT_NO_FATAL_FAILURE(Walk("continue offer"));
  h().Back();
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupGameResult && InScene(SceneType::Lobby); }, 10));
  h().StepSeconds(0.6f);
  PressKey("Return");
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Game) && GameManager::Exists(); }, 5))
      << "Enter on the result is Retry";
  h().StepSeconds(1);
  ASSERT_FALSE(Round().isPlaying) << "the start row waits";
  h().Back();
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5)) << "Escape on the start row is the way back";
  EXPECT_EQ(Top(), PopupType::None);

  ASSERT_NO_FATAL_FAILURE(PressByKeys("song 1/BtnPlay", true));
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Game) && GameManager::Exists(); }, 5));
  h().StepSeconds(1);
  PressKey("D");
  ASSERT_TRUE(Round().isPlaying);
  ASSERT_TRUE(StepUntil([this] { return ContinueOffered(); }, 30));
  h().Back();
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupGameResult && InScene(SceneType::Lobby); }, 10));
  ASSERT_NO_FATAL_FAILURE(Walk("result"));
}

// The song list refills a few rows as it scrolls: the focus stays with its song, not with the row.
TEST_F(KeyboardWalkTest, TheFocusStaysWithItsSongWhileTheListRefillsItsRows) {
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  const std::string song3 = "song 3/ToggleLike";
  for (int guard = 0; guard < 100 && Focused() != song3; ++guard) h().Key(SDLK_TAB);
  ASSERT_EQ(Focused(), song3);
  const engine::Vec2 list = Song1Row()->transform().WorldPosition();
  const auto showsSong3 = [this] {
    for (const auto& scene : h().world().Scenes()) {
      std::vector<ItemListMusic*> rows;
      scene->root()->GetComponentsInChildren(rows);
      for (const ItemListMusic* row : rows) {
        if (row->Index() == 3) return true;
      }
    }
    return false;
  };

  h().Wheel(list, {0, -50});  // far down: song 3's row is refilled with a later song
  h().Step();
  ASSERT_FALSE(showsSong3());
  EXPECT_EQ(Focused(), "") << "the refilled row does not keep the focus";
  EXPECT_FALSE(Navigation().ringShown()) << "the wheel hid it";
  h().Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), song3) << "a key brings the song back into view, focused";
  EXPECT_TRUE(Navigation().ringShown());
  EXPECT_TRUE(UnderAFinger().count(song3));

  h().Wheel(list, {0, -50});
  h().Step();
  ASSERT_FALSE(showsSong3());
  h().Wheel(list, {0, 50});
  h().Step();
  EXPECT_EQ(Focused(), song3) << "scrolled back by the wheel, its row takes the focus again";
  h().Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), song3) << "the first key shows the ring where the focus is";
  h().Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), "song 4/BtnUnlockAd");
}

// Keys and typed text as the platform sends them, through SDL's queue of a window.
class KeyboardWindowTest : public KeyboardWalkTest {
 protected:
  KeyboardWindowTest() : KeyboardWalkTest(testing_support::Screen::DummyWindow) {}
};

// Takes the text typed while it holds the key focus, as a text box with its cursor would.
class TypedText : public engine::KeyReceiver {
 public:
  std::string typed;
  bool OnKey(const engine::InputEvent& event) override {
    if (event.type != engine::InputEvent::Type::Text) return false;
    typed += event.text;
    return true;
  }
};

TEST_F(KeyboardWindowTest, TabShiftTabAndTypedTextComeThroughTheWindow) {
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  h().PushKey(SDLK_TAB);
  h().Step();
  const std::string first = Focused();
  ASSERT_EQ(first, "UITopMenu/Jewels/Plus");
  h().PushKey(SDLK_TAB);
  h().PushKey(SDLK_TAB);
  h().Step();
  EXPECT_EQ(Focused(), "UITopMenu/ButtonCredits");
  h().PushKey(SDLK_TAB, true);
  h().Step();
  EXPECT_EQ(Focused(), "UITopMenu/ToggleSound") << "Shift+Tab goes back";

  TypedText box;
  engine::EventSystem& events = h().engine().events();
  events.AddKeyReceiver(box, -1000);  // last of all: the key focus puts it first
  events.SetKeyFocus(&box);
  h().PushText("月光");
  h().PushText("曲");
  h().Step();
  events.RemoveKeyReceiver(box);
  EXPECT_EQ(box.typed, "月光曲");
}

}  // namespace
