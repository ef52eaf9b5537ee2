/*
 * Exercises a text box with taps, keys and input-method events, and checks its value, label, caret
 * and hold on the platform's text input. Text and key events go straight to the box's own
 * handlers, while taps give or take the cursor, without which the box refuses text. The fixture
 * records two streams for the checks: the on and off calls to the platform, and the values the box
 * announces.
 */
#include "engine/ui/text_box.h"

#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/base/text_input.h"
#include "engine/ui/canvas_renderer.h"
#include "recording_backend.h"
#include "ui_test.h"

namespace engine {
namespace {

class TextBoxTest : public UiTest {
 protected:
  void SetUp() override {
    // Installing the switch calls it at once with the current state, so platform already holds one
    // false before a test begins.
    text_input::SetPlatformSwitch([this](bool on) { platform.push_back(on); });
    GameObject* field = Box(nullptr, "Search", {0, 0}, {400, 60});
    field->AddComponent<Image>();  // the box's plate
    label = field->AddComponent<Text>();
    label->align = TextAlign::Left;
    // The recording backend measures half the font size per byte, so each byte is 10 units wide;
    // the caret positions checked below rest on this.
    label->fontSize = 20;
    box = field->AddComponent<TextBox>();
    hint = Box(field, "Placeholder", {0, 0}, {400, 60});
    hint->AddComponent<Text>()->text = "Search";
    box->Attach(label, hint);
    box->onValueChanged.AddListener([this](const std::string& value) { heard.push_back(value); });
  }
  // The installed switch captures the fixture, so it has to be cleared before the fixture is
  // destroyed.
  void TearDown() override { text_input::SetPlatformSwitch(nullptr); }

  static InputEvent Event(InputEvent::Type type, std::int32_t key = 0, std::string text = {}) {
    InputEvent event;
    event.type = type;
    event.key = key;
    event.text = std::move(text);
    return event;
  }
  bool Type(const std::string& text) { return box->OnText(Event(InputEvent::Type::Text, 0, text)); }
  bool Compose(const std::string& text) { return box->OnText(Event(InputEvent::Type::TextEditing, 0, text)); }
  bool Press(std::int32_t key) { return box->OnKey(Event(InputEvent::Type::KeyDown, key)); }
  // The quads drawn over the label: the caret, and the composition's underline first when there is one.
  // Each as its left edge, in canvas units.
  std::vector<float> Marks() {
    RecordingBackend backend;
    CanvasRenderer renderer(backend);
    backend.BeginFrame(Color::Black());
    renderer.Draw(world);
    backend.EndFrame();
    const std::vector<Vertex> all = backend.AllVertices();
    constexpr std::size_t kQuad = 6;  // two triangles
    std::vector<float> lefts;
    // The first quad is the plate's image, so the marks start at the second. Label and hint are
    // drawn as text calls and add no vertices.
    for (std::size_t at = kQuad; at + kQuad <= all.size(); at += kQuad) {  // after the plate
      float left = all[at].position.x;
      for (std::size_t k = at; k < at + kQuad; ++k) left = std::min(left, all[k].position.x);
      lefts.push_back(left);
    }
    return lefts;
  }

  Text* label = nullptr;
  TextBox* box = nullptr;
  GameObject* hint = nullptr;
  std::vector<bool> platform;
  std::vector<std::string> heard;
};

TEST_F(TextBoxTest, ATapGivesTheCursorAndTextInputEnterAndEscapeTakeThemAway) {
  EXPECT_EQ(platform, (std::vector<bool>{false})) << "the platform is told at once that text input is off";
  EXPECT_FALSE(Type("a")) << "no cursor, no text";
  Tap({0, 0});
  EXPECT_TRUE(box->HasCursor());
  EXPECT_TRUE(text_input::IsOn());
  EXPECT_TRUE(Press(SDLK_RETURN));
  EXPECT_FALSE(box->HasCursor());
  Tap({0, 0});
  EXPECT_TRUE(box->OnKey(Event(InputEvent::Type::Back)));
  EXPECT_FALSE(box->HasCursor());
  EXPECT_FALSE(box->OnKey(Event(InputEvent::Type::Back))) << "without the cursor, Back is the screen's";
  // The first false comes from installing the switch; each tap then adds a true, and Return and
  // the first Back add a false each. The second Back finds no cursor and switches nothing.
  EXPECT_EQ(platform, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(TextBoxTest, TypedTextGoesInAtTheCaretAndBackspaceTakesWholeCharacters) {
  Tap({0, 0});
  ASSERT_TRUE(Type("mo"));
  EXPECT_FALSE(hint->activeSelf());
  ASSERT_TRUE(Type("茉莉"));
  EXPECT_EQ(box->value(), "mo茉莉");
  Press(SDLK_LEFT);
  Press(SDLK_LEFT);  // between "mo" and "茉"
  Type("e\u0301");   // e and a combining accent
  EXPECT_EQ(box->value(), "moe\u0301茉莉");
  Press(SDLK_BACKSPACE);  // the accented e, both code points
  EXPECT_EQ(box->value(), "mo茉莉");
  // The caret is still right after "mo", so Delete takes the character that follows it.
  Press(SDLK_DELETE);
  EXPECT_EQ(box->value(), "mo莉");
  Press(SDLK_END);
  Press(SDLK_BACKSPACE);  // three bytes, one character
  Press(SDLK_HOME);
  Press(SDLK_BACKSPACE);  // nothing before the caret
  EXPECT_EQ(box->value(), "mo");
  Press(SDLK_END);
  Press(SDLK_BACKSPACE);
  Press(SDLK_BACKSPACE);
  EXPECT_TRUE(hint->activeSelf());
  // Each change told once, the refused backspace not at all.
  EXPECT_EQ(heard, (std::vector<std::string>{"mo", "mo茉莉", "moe\u0301茉莉", "mo茉莉", "mo莉", "mo", "m", ""}));
}

TEST_F(TextBoxTest, ACompositionShowsUnderlinedAndOnlyItsCommitChangesTheValue) {
  Tap({0, 0});
  Type("ab");
  Press(SDLK_LEFT);
  // The caret stands between a and b, so the label shows the composition there while the value
  // stays as it was.
  ASSERT_TRUE(Compose("mo"));
  EXPECT_EQ(label->text, "amob");
  EXPECT_EQ(box->value(), "ab");
  EXPECT_TRUE(Press(SDLK_BACKSPACE)) << "the input method's key";
  EXPECT_EQ(box->value(), "ab");
  const std::vector<float> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  // The label starts at x = 160 (canvas), and one byte measures 10 units here.
  EXPECT_FLOAT_EQ(marks[0], 160 + 10) << "the underline starts under the composition";
  EXPECT_FLOAT_EQ(marks[1], 160 + 30) << "the caret follows the composition";
  // Ends the composition with an empty one before the chosen text arrives as ordinary typed text.
  Compose("");
  Type("茉");
  EXPECT_EQ(box->value(), "a茉b");
  EXPECT_EQ(heard.back(), "a茉b");
  ASSERT_EQ(Marks().size(), 1u) << "no composition, no underline";
  // The a is one byte and 茉 three, so the caret stands 4 * 10 units in.
  EXPECT_FLOAT_EQ(Marks()[0], 160 + 40);
  Press(SDLK_RETURN);
  EXPECT_TRUE(Marks().empty()) << "no caret without the cursor";
}

TEST_F(TextBoxTest, KeysTakenAreTheBoxsOwnAndTextKeysTheOthersPass) {
  struct KeyCase {
    std::int32_t key;
    bool taken;
  };
  // Keys that type are taken even though the press inserts nothing, since their characters come as
  // separate text events; passed on, they would also act elsewhere. The release has to get the
  // same answer as the press.
  const KeyCase cases[] = {{SDLK_d, true}, {SDLK_SPACE, true}, {SDLK_1, true},   {SDLK_BACKSPACE, true},
                           {SDLK_LEFT, true}, {SDLK_UP, false}, {SDLK_PAGEDOWN, false}, {SDLK_F11, false},
                           {SDLK_TAB, false}};
  Tap({0, 0});
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Press(c.key), c.taken);
    EXPECT_EQ(box->OnKey(Event(InputEvent::Type::KeyUp, c.key)), c.taken);
  }
  Press(SDLK_RETURN);
  EXPECT_FALSE(Press(SDLK_d)) << "without the cursor the lane keys are the round's";
}

TEST_F(TextBoxTest, TheBoxKeepsItsLengthAndDropsControlCharacters) {
  box->maxCharacters = 4;
  Tap({0, 0});
  Type("ab\n\tc");
  // The newline and tab were dropped, so "abc" uses three of the four places and one character
  // still fits. 茉 is three bytes long, which shows that the limit counts characters, not bytes.
  Type("茉莉花");
  EXPECT_EQ(box->value(), "abc茉");
}

TEST_F(TextBoxTest, APressElsewhereTakesTheCursorAwayAndOneOnTheBoxKeepsIt) {
  ImageBox(nullptr, "Plate", {0, 300}, {200, 100});
  Tap({0, 0});
  // Still on the box, which reaches 200 to each side and 30 up and down from its centre.
  Tap({100, 10});
  EXPECT_TRUE(box->HasCursor());
  Tap({0, 300});
  EXPECT_FALSE(box->HasCursor());
  EXPECT_FALSE(text_input::IsOn());
  Tap({0, 0});
  Tap({0, -500});  // on nothing at all
  EXPECT_FALSE(box->HasCursor());
}

TEST_F(TextBoxTest, AHiddenBoxLetsGoOfTheCursorAndAnotherBoxTakesIt) {
  GameObject* other = Box(nullptr, "Other", {0, 200}, {400, 60});
  other->AddComponent<Image>();
  auto* second = other->AddComponent<TextBox>();
  Tap({0, 0});
  Tap({0, 200});
  EXPECT_TRUE(second->HasCursor());
  EXPECT_FALSE(box->HasCursor());
  // The cursor passes from one box to the other, and the first one's letting go must not leave
  // text input off for the second.
  EXPECT_TRUE(text_input::IsOn());
  // Hiding the object must also release the cursor, or the platform would keep text input on for a
  // box nobody can see.
  other->SetActive(false);
  EXPECT_EQ(TextBox::WithCursor(), nullptr);
  EXPECT_FALSE(text_input::IsOn());
}

}  // namespace
}  // namespace engine
