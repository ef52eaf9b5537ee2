/*
 * Drives the settings screen with simulated taps, drags and keys, then checks what the card shows,
 * what is stored and how the rest of the game behaves afterwards. The fixture's helpers build on
 * one another: the lobby has to be reached with no popup over it before the settings can be
 * opened, and the accessors for the card read whichever popup is on top at that moment. A failed
 * ASSERT inside a helper returns from that helper alone, so callers wrap it in
 * ASSERT_NO_FATAL_FAILURE to stop the test too. Later tests leave the card: they play a round,
 * restart the game or reset its progress and look at what survived.
 */
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/play_session.h"
#include "data/localizing_string_manager.h"
#include "data/player_options.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "lobby/ui_popup_settings.h"
#include "lobby/ui_tile_selector.h"
#include "lobby/ui_top_menu.h"
#include "support/game/silent_notes.h"
#include "ui/simple_popup_manager.h"

namespace {

// The settings screen as a player uses it: the gear of the top menu, taps,
// drags along the sliders and keys through the engine's input queue.
class SettingsTest : public PlaySession {
 protected:
  // The screen is a parameter so that a derived fixture can ask for a window; the other tests run
  // without one.
  explicit SettingsTest(testing_support::Screen screen = testing_support::Screen::None) : PlaySession(screen) {
    testing_support::AddSilentNotes(h().engine().clips());
  }

  // The start, up to the lobby with nothing over it; a waiting daily bonus is claimed.
  void ToTheLobby() {
    h().world().LoadSceneAdditive(SceneNames::FirstLoad);
    ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
    h().StepSeconds(0.5f);
    // The tap doubles as the question whether a bonus is waiting: false means there is no claim
    // button and nothing to confirm. Once claimed, the OK button must be there.
    if (TapOnTop("MainPanel/ButtonClaim")) {
      ASSERT_TRUE(TapOnTop("MainPanel/ButtonOK"));
    }
    // The guard limits this to five closes, so a popup that refuses to go, or keeps coming back,
    // fails the check below instead of hanging the test.
    for (int guard = 0; Top() != PopupType::None && guard < 5; ++guard) {
      ASSERT_TRUE(TapOnTop("MainPanel/ButtonClose")) << PopupTypeName(Top());
    }
    ASSERT_EQ(Top(), PopupType::None);
  }
  // From the lobby, the settings' Reset Progress: the question, faded in.
  void AskToResetProgress(SimplePopupManager*& box) {
    // The box comes back through a reference parameter because ASSERT macros need a function that
    // returns void.
    ASSERT_NO_FATAL_FAILURE(ToTheLobby());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(TapOnTop("MainPanel/ButtonResetProgress"));
    box = SimplePopupManager::Instance();
    ASSERT_NE(box, nullptr);
    // Steps a little past the fade, so that the caller's tap meets a question that is fully shown.
    h().StepSeconds(SimplePopupManager::kFadeSeconds + 0.1f);
  }
  // Taps a control of the top menu; false when it is not there.
  bool TapTopMenu(std::string_view path) {
    // The path is looked up below the top menu's own object, not in the popup on top, which is
    // where TapOnTop looks.
    engine::GameObject* control = UITopMenu::Inst()->gameObject()->Find(path);
    if (!control) return false;
    TapObject(*control);
    return true;
  }
  void OpenSettings() {
    ASSERT_TRUE(TapTopMenu("ButtonSettings"));
    ASSERT_EQ(Top(), PopupType::PopupSettings);
    // Taps and drags depend on where the controls stand, so wait until the card is at rest.
    h().StepSeconds(0.6f);  // the card has opened
  }
  // Valid only while the settings card is the top popup: with another on top, or none, the cast
  // gives null and this dereferences it. Call it after OpenSettings and before the card closes.
  UIPopupSettings& Settings() { return *dynamic_cast<UIPopupSettings*>(popups().CurrentPopup.Get()); }
  // Presses the slider's track at `from` (0..1), drags to `to` and lets go.
  void Drag(engine::Slider& slider, float from, float to) {
    const engine::Transform& t = slider.transform();
    auto at = [&](float value) {
      // Maps a slider value to a point along the track in local space, then to the world. With a
      // left edge of -100 and a width of 200, the value 0.25 lands at x = -50.
      return t.LocalToWorld().Apply({t.RectMin().x + t.size.x * value, 0});
    };
    h().Press(at(from));
    // The stop halfway makes this a drag with movement in between rather than a jump: from 0.9 to
    // 0.25 it passes 0.575.
    h().Move(at((from + to) / 2));
    h().Move(at(to));
    h().Release(at(to));
  }
  // Lanes count from 0 here, while the button names on the card count from 1.
  std::string KeyShown(int lane) { return Settings().textLaneKeys[static_cast<std::size_t>(lane)]->text; }
  std::string Text(const std::string& key) { return LocalizingStringManager::Inst()->GetLangValue(key); }
  engine::SoundManager& Sound() { return h().engine().sound(); }
  // The lane of the row to clear that holds its tile.
  int TargetLane() {
    TileRow* row = Round().FindRow(Round().clearRow);
    // A missing row ends the loop before its tiles are read, and empty slots are skipped. Both
    // cases end in -1, which callers must rule out before using the lane as an index.
    for (std::size_t lane = 0; row && lane < row->tiles.size(); ++lane) {
      if (row->tiles[lane] && row->tiles[lane]->isTargetTile) return static_cast<int>(lane);
    }
    return -1;
  }
  // A round of song 1 after the tutorial, not started yet.
  void EnterARound() {
    ASSERT_NO_FATAL_FAILURE(PlaySong1FromTheLobby());
    ASSERT_NO_FATAL_FAILURE(GoThroughTheTutorial());
  }
};

TEST_F(SettingsTest, RebindingTheLanesIsUsedByTheNextRound) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  EXPECT_EQ(KeyShown(0), "D");
  // None of these is a default key (D, F, J, K), so no rebinding on the way is refused because
  // another lane still holds the key.
  const std::array<std::string, 4> keys{"Q", "W", "E", "R"};
  for (int lane = 0; lane < 4; ++lane) {
    ASSERT_TRUE(TapOnTop("MainPanel/ButtonLaneKey" + std::to_string(lane + 1)));
    EXPECT_EQ(Settings().WaitingLane(), lane);
    EXPECT_EQ(Settings().textMessage->text, Text("SETTINGS_PRESS_A_KEY"));
    PressKey(keys[static_cast<std::size_t>(lane)]);
    // -1 means that no lane waits: an accepted key ends the waiting by itself.
    EXPECT_EQ(Settings().WaitingLane(), -1);
    EXPECT_EQ(KeyShown(lane), keys[static_cast<std::size_t>(lane)]);
  }
  EXPECT_EQ(PlayerOptions::LaneKeys(), (PlayerOptions::LaneKeyNames{"Q", "W", "E", "R"}));
  h().Back();
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::None; }, 1));

  ASSERT_NO_FATAL_FAILURE(EnterARound());
  PressKey("D");
  EXPECT_FALSE(Round().isPlaying) << "the old key no longer presses start";
  PressKey("W");  // the new key of a lane under Start
  ASSERT_TRUE(Round().isPlaying);
  const int lane = TargetLane();
  ASSERT_GE(lane, 0);
  // Picks the lane's default key, for example J for lane 2. The press must count neither as a hit
  // nor as a miss, so the score stays 0 and no continue is offered.
  PressKey(std::string_view("DFJK").substr(static_cast<std::size_t>(lane), 1));
  EXPECT_EQ(Round().curScore, 0);
  EXPECT_FALSE(ContinueOffered());
  PressKey(keys[static_cast<std::size_t>(lane)]);
  EXPECT_EQ(Round().curScore, 1) << "the new key touched the tile";
}

TEST_F(SettingsTest, AKeyInUseOrKeptByTheGameIsRefusedWithItsReason) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLaneKey1"));
  struct Case {
    const char* key;
    // F and K are refused because lanes 1 and 3 hold them by default; the other four are keys the
    // game keeps for itself. The two kinds show different messages.
    const char* reason;
  } cases[] = {{"F", "SETTINGS_KEY_TAKEN"},    {"K", "SETTINGS_KEY_TAKEN"}, {"P", "SETTINGS_KEY_RESERVED"},
               {"F11", "SETTINGS_KEY_RESERVED"}, {"Return", "SETTINGS_KEY_RESERVED"}, {"Pause", "SETTINGS_KEY_RESERVED"}};
  // One tap on the lane button serves all the cases, because a refusal leaves lane 0 waiting.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PressKey(c.key);
    EXPECT_EQ(Settings().textMessage->text, Text(c.reason));
    // Without this, a text missing from the language table could pass the comparison above as
    // empty against empty.
    EXPECT_FALSE(Settings().textMessage->text.empty());
    EXPECT_EQ(Settings().WaitingLane(), 0) << "still waiting for a key it can use";
    EXPECT_EQ(KeyShown(0), "D");
  }
  EXPECT_EQ(PrefKeys::LaneKeys.Get(), "") << "nothing refused was kept";
  // A free key is still accepted after six refusals, and it clears the last reason from the card.
  PressKey("A");
  EXPECT_EQ(KeyShown(0), "A");
  EXPECT_EQ(Settings().textMessage->text, "");
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonResetKeys"));
  EXPECT_EQ(KeyShown(0), "D");
  EXPECT_EQ(PlayerOptions::LaneKeys(), (PlayerOptions::LaneKeyNames{"D", "F", "J", "K"}));
}

TEST_F(SettingsTest, ALanesOwnKeyIsTakenAgainNotRefused) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  // The third button is lane 2, whose default key is already J. The check for keys in use must
  // leave out the lane that is asking.
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLaneKey3"));
  PressKey("J");
  EXPECT_EQ(Settings().WaitingLane(), -1) << Settings().textMessage->text;
  EXPECT_EQ(Settings().textMessage->text, "");
  EXPECT_EQ(KeyShown(2), "J");
  EXPECT_EQ(PlayerOptions::LaneKeys(), (PlayerOptions::LaneKeyNames{"D", "F", "J", "K"}));
}

// Escape is the back key, and a key the game keeps: while a lane waits it is refused
// like F11, and the screen stays; with no lane waiting it closes the screen.
TEST_F(SettingsTest, EscapeWhileALaneWaitsIsRefusedAndTheScreenStays) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLaneKey2"));
  h().Back();
  // The back key is handled in a frame, so one has to pass before the card is examined.
  h().Step();
  ASSERT_EQ(Top(), PopupType::PopupSettings);
  EXPECT_EQ(Settings().textMessage->text, Text("SETTINGS_KEY_RESERVED"));
  EXPECT_EQ(Settings().WaitingLane(), 1) << "still waiting for a key it can use";
  // No second tap on the lane button: the refusal left lane 1 waiting, and G ends that. The next
  // back key then finds no lane waiting and closes the card.
  PressKey("G");
  EXPECT_EQ(KeyShown(1), "G");
  h().Back();
  EXPECT_TRUE(StepUntil([this] { return Top() == PopupType::None; }, 1));
}

// Keys are the settings screen's only while a lane waits for one.
TEST_F(SettingsTest, WithNoLaneWaitingKeysAreNotTakenForALane) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  // One key of each kind: A is free, F belongs to lane 1 and P is reserved. With a lane waiting,
  // the first would be bound and the other two refused with a message.
  for (const char* key : {"A", "F", "P"}) {
    SCOPED_TRACE(key);
    PressKey(key);
    EXPECT_EQ(Settings().textMessage->text, "") << "nothing refused: no lane asked for a key";
    EXPECT_EQ(Settings().WaitingLane(), -1);
  }
  for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(KeyShown(lane), std::string(1, "DFJK"[lane]));
  EXPECT_EQ(PrefKeys::LaneKeys.Get(), "") << "no binding stored";
}

TEST_F(SettingsTest, TheBackKeyAnswersTheResetQuestionNoAndLeavesTheSettingsOpen) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  // Taken after the daily bonus has been claimed, so it is the balance that an unwanted reset
  // would change.
  const int jewels = Jewels();
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonResetProgress"));
  ASSERT_TRUE(SimplePopupManager::Asking());
  h().StepSeconds(SimplePopupManager::kFadeSeconds + 0.1f);
  h().Back();
  // Leaves time for the question to go, and for an erasure or a closing card to show itself if the
  // key had done more than answer no.
  h().StepSeconds(1);
  EXPECT_FALSE(SimplePopupManager::Asking()) << "the question is answered no";
  EXPECT_EQ(Top(), PopupType::PopupSettings) << "the card under the question stays";
  EXPECT_EQ(PrefKeys::JewelCount.Get(), jewels) << "nothing erased";
  h().Back();
  EXPECT_TRUE(StepUntil([this] { return Top() == PopupType::None; }, 1)) << "then the key closes the card";
}

// With a window: the fullscreen button switches to the other state and back.
class FullscreenSettingTest : public SettingsTest {
 protected:
  FullscreenSettingTest() : SettingsTest(testing_support::Screen::DummyWindow) {}
};

TEST_F(FullscreenSettingTest, TheButtonSwitchesTheWindowEachTap) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_FALSE(h().engine().IsFullscreen());
  // Starting from a window, three taps give on, off, on, so the way into fullscreen is also tried
  // after a return from it.
  for (bool fullscreen : {true, false, true}) {
    ASSERT_TRUE(TapOnTop("MainPanel/ButtonFullscreen"));
    EXPECT_EQ(h().engine().IsFullscreen(), fullscreen);
    EXPECT_EQ(Settings().textFullscreen->text, Text(fullscreen ? "SETTINGS_ON" : "SETTINGS_OFF"));
  }
}

TEST_F(SettingsTest, VolumesAndLanguageApplyAtOnceAndAreKeptAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  Drag(*Settings().sliderNotesVolume, 0.9f, 0.25f);
  EXPECT_NEAR(Sound().NotesVolume(), 0.25f, 0.01f);
  Drag(*Settings().sliderEffectsVolume, 0.5f, 0.75f);
  EXPECT_NEAR(Sound().EffectsVolume(), 0.75f, 0.01f);
  // Compared exactly, without a tolerance: the sound manager and the stored option must hold the
  // very same value, even after the other slider has moved.
  EXPECT_EQ(Sound().NotesVolume(), PlayerOptions::NotesVolume()) << "the effects slider left the piano alone";

  // Remembered in the starting language, to show later that the song's title really changed.
  const std::string chineseTitle = Song1().musicTitle;
  // The arrows step through the list, round, each language by its own name.
  const std::pair<const char*, const char*> steps[] = {
      {"ButtonLanguageNext", "Bahasa Indonesia"}, {"ButtonLanguagePrevious", "Tiếng Việt"},
      {"ButtonLanguage", "Bahasa Indonesia"},  // the name itself steps on
  };
  EXPECT_EQ(Settings().textLanguage->text, "简体中文");
  // English is last in the list, with Simplified Chinese three places before it and Vietnamese
  // nine, so six steps back lead from one to the other.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(TapOnTop("MainPanel/ButtonLanguagePrevious"));
  EXPECT_EQ(Settings().textLanguage->text, "Tiếng Việt");
  EXPECT_EQ(LocalizingStringManager::Inst()->Language(), "vi");
  for (const auto& [button, shown] : steps) {
    ASSERT_TRUE(TapOnTop(std::string("MainPanel/") + button));
    EXPECT_EQ(Settings().textLanguage->text, shown) << button;
  }
  // The three steps above end on Bahasa Indonesia, eight places before English. One more step from
  // English wraps round to the first language.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(TapOnTop("MainPanel/ButtonLanguageNext"));
  EXPECT_EQ(Settings().textLanguage->text, "English");
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLanguageNext"));
  EXPECT_EQ(Settings().textLanguage->text, "한국어") << "after the last, the first";
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLanguagePrevious"));
  EXPECT_EQ(LocalizingStringManager::Inst()->Language(), "en");
  EXPECT_EQ(Settings().gameObject()->Find("MainPanel/Title")->GetComponent<engine::Text>()->text, "Settings");
  EXPECT_EQ(Song1().musicTitle, "Amazing Grace");
  EXPECT_NE(Song1().musicTitle, chineseTitle);
  h().Back();
  h().Step(2);
  ItemListMusic* row = Song1Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->musicTitle->text, "Amazing Grace") << "the shown row re-resolved its title";
  EXPECT_EQ(UITopMenu::Inst()->uiTileSelector->textSelectedTileName->text, "Tangerine");

  // From here on the values can only come from what was stored, so the checks are repeated on the
  // new run and then on the sliders of a newly opened card.
  Restart();
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  EXPECT_NEAR(Sound().NotesVolume(), 0.25f, 0.01f);
  EXPECT_NEAR(Sound().EffectsVolume(), 0.75f, 0.01f);
  EXPECT_EQ(LocalizingStringManager::Inst()->Language(), "en");
  EXPECT_EQ(Song1().musicTitle, "Amazing Grace");
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  EXPECT_NEAR(Settings().sliderNotesVolume->value(), 0.25f, 0.01f);
  EXPECT_NEAR(Settings().sliderEffectsVolume->value(), 0.75f, 0.01f);
}

TEST_F(SettingsTest, ResettingProgressAsksThenStartsOverAtTheTitleWithNothingKept) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  // 25 is the balance a new game starts with, as the checks after the reset show. Having more now
  // proves that there is something to erase.
  EXPECT_GT(Jewels(), 25) << "the daily bonus was claimed";
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  // Moves off the starting language, so that finding zh-CN after the reset shows that the choice
  // was erased too.
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLanguagePrevious"));  // Traditional Chinese
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonResetProgress"));
  SimplePopupManager* box = SimplePopupManager::Instance();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->buttons.size(), 2u);
  EXPECT_EQ(box->_message, Text("SETTINGS_RESET_PROGRESS_QUESTION"));
  h().StepSeconds(SimplePopupManager::kFadeSeconds + 0.1f);
  // The box belongs to the run that this tap ends, so its pointer must not be used afterwards.
  TapObject(*box->buttons[0].gameObject);  // yes
  h().Step(2);
  ASSERT_TRUE(scenes().ObjTitle && scenes().ObjTitle->activeInHierarchy()) << "the title shows again";
  EXPECT_EQ(PrefKeys::JewelCount.Get(), 25);
  EXPECT_EQ(LocalizingStringManager::Inst()->Language(), "zh-CN");
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  EXPECT_EQ(Jewels(), 25);
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupDailyBonus; }, 1)) << "a first day again";
  // Nothing of the question outlives the run it was asked in: the new one takes taps.
  h().StepSeconds(1);
  EXPECT_TRUE(TapOnTop("MainPanel/ButtonClaim"));
  EXPECT_GT(Jewels(), 25);
}

// The frame after the reset has no managers until the title builds them again: what the
// player does then reaches no one, and no manager is made out of turn to hear it.
TEST_F(SettingsTest, InputInTheFrameTheGameStartsOverReachesNoManager) {
  SimplePopupManager* box = nullptr;
  ASSERT_NO_FATAL_FAILURE(AskToResetProgress(box));
  TapObject(*box->buttons[0].gameObject);  // yes: the run's scenes go
  using Type = engine::InputEvent::Type;
  for (const Type type : {Type::KeyDown, Type::KeyUp, Type::Back, Type::Pause, Type::Resume}) {
    engine::InputEvent event;
    event.type = type;
    event.key = SDL_GetKeyFromName("D");
    // Injected before the next step, so that the events are waiting when the frame without
    // managers runs.
    h().engine().Inject(event);
  }
  h().Step();
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  // A manager made out of turn would leave a scene of this name behind, so its absence shows that
  // none was.
  for (const auto& scene : h().engine().world().Scenes()) EXPECT_NE(scene->name(), "Singletons");
}

TEST_F(SettingsTest, ResettingWhileAScreenIsOnItsWayStartsOneGameOver) {
  SimplePopupManager* box = nullptr;
  ASSERT_NO_FATAL_FAILURE(AskToResetProgress(box));
  // Read once, so that press and release land on the same spot and count as a tap. The two halves
  // are sent apart to let a scene load begin between them.
  const engine::Vec2 yes = box->buttons[0].gameObject->transform().WorldPosition();
  h().Press(yes);
  // A round is being loaded as the finger lifts: the old run must not finish loading it.
  scenes().LoadScene(SceneType::Game, SceneChangeEffect::None, engine::Color::Clear());
  h().Release(yes);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  std::vector<std::string> names;
  for (const auto& scene : h().engine().world().Scenes()) names.push_back(scene->name());
  // Two of these would mean that the game had started over twice, and a Game scene that the old
  // run's load had still gone through.
  EXPECT_EQ(std::count(names.begin(), names.end(), "FrontLayers"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Game"), 0);
  ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupDailyBonus; }, 1));
  h().StepSeconds(1);
  EXPECT_TRUE(TapOnTop("MainPanel/ButtonClaim")) << "the old question is gone and taps land";
}

TEST_F(SettingsTest, TheSpeakerSilencesThePianoAsWellAsTheEffects) {
  ASSERT_NO_FATAL_FAILURE(ToTheLobby());
  ASSERT_TRUE(TapTopMenu("ToggleSound"));
  EXPECT_FALSE(PlayerDataManager::Inst()->IsOnSoundEffect);
  // Losing and regaining focus also touches the sound, and must not undo the mute chosen by the
  // player.
  h().Pause();
  h().Resume();
  EXPECT_TRUE(Sound().EffectsMuted()) << "coming back into focus keeps the speaker's silence";
  ASSERT_NO_FATAL_FAILURE(EnterARound());
  PressKey("D");
  ASSERT_TRUE(Round().isPlaying);
  const int lane = TargetLane();
  ASSERT_GE(lane, 0);
  // Forgets what played up to the start of the round, so that only the sounds of the tile's touch
  // are examined.
  h().audio().Clear();
  PressKey(std::string_view("DFJK").substr(static_cast<std::size_t>(lane), 1));
  ASSERT_EQ(Round().curScore, 1);
  int notes = 0;
  for (const auto& play : h().audio().Plays()) {
    if (Sound().GroupOfClip(play.clipName) != engine::ClipLibrary::kNotesGroup) continue;
    ++notes;
    // The notes are still started when the speaker is off; it is their volume that has to be 0.
    EXPECT_EQ(h().audio().VolumeOf(play.voice), 0) << play.clipName << " is heard";
  }
  // Without this count, a tile that played no notes at all would pass the loop unchecked.
  EXPECT_GT(notes, 0) << "the tile played its notes";
}

}  // namespace

