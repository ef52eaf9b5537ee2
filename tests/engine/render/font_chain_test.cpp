/*
 * Draws one line of Thai through a chain of two fonts and compares its coverage, pixel by pixel,
 * with the same text drawn directly by SDL_ttf in the Thai font. The reference is drawn twice,
 * with the script named and without, so the test shows both that the Thai font was taken and that
 * its shaping was applied. The fixture brackets each test with TTF_Init and TTF_Quit, and a static
 * ascent carries the reference's baseline to the comparison.
 */
#include "engine/render/font_chain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kNotoSansThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr int kPixels = 48;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class FontChainTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override { TTF_Quit(); }

  // The Thai font alone, drawn by SDL_ttf with the script named or not.
  static Surface ThaiDrawnAlone(const char* text, const char* script) {
    TTF_Font* font = TTF_OpenFont(kNotoSansThai, kPixels);
    if (script) TTF_SetFontScriptName(font, script);
    Surface drawn(TTF_RenderUTF8_Blended(font, text, {255, 255, 255, 255}));
    // Read before the font is closed, since the surface itself does not carry its baseline.
    ascent = TTF_FontAscent(font);
    TTF_CloseFont(font);
    return drawn;
  }
  // Whether two white texts have the same coverage, laid on a common baseline.
  static bool SameInk(const SDL_Surface& line, int lineAscent, const SDL_Surface& alone, int aloneAscent) {
    if (line.w != alone.w) return false;
    for (int y = 0; y < line.h; ++y) {
      // Row y lies y - lineAscent below the baseline. With ascents 50 and 45, row 60 is compared
      // with row 55 of the other picture.
      const int aloneY = y - lineAscent + aloneAscent;
      for (int x = 0; x < line.w; ++x) {
        const Uint32 a = static_cast<const Uint32*>(line.pixels)[y * line.pitch / 4 + x] >> 24;
        const Uint32 b = aloneY >= 0 && aloneY < alone.h
                             ? static_cast<const Uint32*>(alone.pixels)[aloneY * alone.pitch / 4 + x] >> 24
                             : 0;
        if (a != b) return false;
      }
    }
    return true;
  }
  static inline int ascent = 0;
};

TEST_F(FontChainTest, ThaiTakesTheThaiFontAndIsShapedAsThai) {
  FontChain chain({{kNotoSans, 0}, {kNotoSansThai, 0}});
  ASSERT_FALSE(chain.Empty());
  chain.UsePixels(kPixels);
  const char* text = "ตั้งค่า";  // a tone mark stacked on a vowel above
  EXPECT_EQ(chain.Missing(text), U"");
  // Missing gives back just the characters without a glyph: the space and the A are left out.
  EXPECT_EQ(FontChain({{kNotoSans, 0}}).Missing("ไทย A"), U"ไทย") << "Noto Sans alone has no Thai";

  Surface line(chain.RenderLine(text));
  ASSERT_TRUE(line);
  // The line's baseline is expected at the ascent of the chain's first font, though its glyphs
  // come from the second.
  TTF_Font* lead = TTF_OpenFont(kNotoSans, kPixels);
  const int lineAscent = TTF_FontAscent(lead);
  TTF_CloseFont(lead);
  Surface shaped = ThaiDrawnAlone(text, "Thai");
  EXPECT_TRUE(SameInk(*line, lineAscent, *shaped, ascent)) << "drawn as the Thai font shapes Thai";
  Surface unshaped = ThaiDrawnAlone(text, nullptr);
  EXPECT_FALSE(SameInk(*line, lineAscent, *unshaped, ascent)) << "the marks differ when not shaped as Thai";
}

}  // namespace
}  // namespace engine
