// A label shows its text in its box: shrunk when too wide, then cut after a
// whole character with an ellipsis. The recording backend measures half the
// font size per byte (a CJK character is three bytes) and a line as the size.
#include <string>

#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"
#include "recording_backend.h"
#include "ui_test.h"

namespace engine {
namespace {

class TextFitTest : public UiTest {
 protected:
  // The label as drawn in a frame.
  const RecordingBackend::Label& Drawn(const std::string& text, float fontSize, Vec2 box, bool wrap) {
    Text* label = Box(nullptr, "label", {0, 0}, box)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->wrap = wrap;
    backend.BeginFrame(Color::Black());
    renderer.Draw(world);
    backend.EndFrame();
    return backend.labels.back();
  }

  RecordingBackend backend;
  CanvasRenderer renderer{backend};
};

TEST_F(TextFitTest, ATextKeepsItsSizeShrinksToItsBoxOrEndsInAnEllipsisAtTheSmallestSize) {
  struct Case {
    const char* name;
    std::string text;
    float fontSize;
    Vec2 box;
    bool wrap;
    std::string shown;
    float smallest, largest;  // the size it is shown at
  };
  const float floor = 20 * FittedText::kSmallestShrink;
  const Case cases[] = {
      {"fits", "abcd", 20, {100, 30}, false, "abcd", 20, 20},
      {"a tenth too wide: shrunk", "abcdefghijk", 20, {100, 30}, false, "abcdefghijk", floor, 20 * 100 / 110.0f},
      {"far too wide: cut", std::string(30, 'a'), 20, {100, 30}, false, std::string(13, 'a') + "…", floor, floor},
      {"Chinese: whole characters", "你好世界你好世界", 20, {60, 30}, false, "你好…", floor, floor},
      {"Thai: a vowel mark stays on its letter", "กิกิกิกิ", 20, {80, 30}, false, "กิ…", floor, floor},
      {"wrapped onto more lines than the box holds", "aaaa bbbb cccc dddd", 20, {100, 20}, true,
       "aaaa bbbb ccc…", floor, floor},
      {"wrapped within its box", "aaaa bbbb cccc dddd", 20, {100, 40}, true, "aaaa bbbb cccc dddd", 20, 20},
  };
  for (const Case& c : cases) {
    const RecordingBackend::Label& drawn = Drawn(c.text, c.fontSize, c.box, c.wrap);
    EXPECT_EQ(drawn.text, c.shown) << c.name;
    EXPECT_GE(drawn.draw.fontSize, c.smallest - 1e-3f) << c.name;
    EXPECT_LE(drawn.draw.fontSize, c.largest + 1e-3f) << c.name;
  }
}

}  // namespace
}  // namespace engine
