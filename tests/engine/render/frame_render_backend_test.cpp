/*
 * Draws small frames offscreen, reads the pixels back and compares them with colours and bounds
 * worked out by hand, once for each entry of kBackendCases. A test makes a backend, puts its draws
 * between BeginFrame and EndFrame, and only then calls ReadFrame or SaveScreenshot. Positions are
 * given in units of a 720x1280 canvas, so on a target of that size units and pixels are the same
 * numbers, while other sizes test the scaling. Texture counts and captured log messages cover what
 * pixels cannot show: caching and refused input.
 */
#include "engine/render/frame_render_backend.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "backend_cases.h"
#include "engine/base/log.h"
#include "engine/render/text_estimate.h"
#include "no_fonts.h"
#include "pixel_probe.h"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1};

// What every backend that draws pixels must do, each run against both.
class RenderBackendTest : public ::testing::TestWithParam<BackendCase> {
 protected:
  // ASSERT macros need a function that returns void, so this one uses EXPECT: a failed creation is
  // recorded, but the null pointer still reaches the caller.
  static std::unique_ptr<FrameRenderBackend> Make(int width, int height, FrameRenderBackend::Options options = {}) {
    auto backend = GetParam().offscreen(width, height, options);
    EXPECT_NE(backend, nullptr);
    return backend;
  }

  // One frame on a black canvas holding a single text.
  static FrameRenderBackend::Pixels DrawTextFrame(FrameRenderBackend& backend, const TextDraw& text) {
    // The black clear matters to callers, as FindLit then finds the text's own pixels and nothing
    // else.
    backend.BeginFrame(Color::Black());
    backend.DrawText(text);
    backend.EndFrame();
    return *backend.ReadFrame();
  }

  // 64 units high, centred in the box (100, 100)..(620, 300).
  static TextDraw Label(std::string_view text, Color color = Color::White()) {
    TextDraw draw;
    draw.text = text;
    draw.fontSize = 64;
    draw.color = color;
    draw.transform = Affine::TRS({100, 100}, 0, {1, 1});
    draw.size = {520, 200};
    return draw;
  }
};

TEST_P(RenderBackendTest, DrawsATriangleAtItsCanvasPlaceInAScaledTarget) {
  // Half the canvas's size each way, so a canvas point lands at half its coordinates: the corner
  // (600, 100) is drawn at pixel (300, 50).
  auto backend = Make(360, 640);
  std::vector<Vertex> triangle = {{{100, 100}, kRed, {}}, {{600, 100}, kRed, {}}, {{100, 1000}, kRed, {}}};
  backend->BeginFrame(Color::Hex(0x204060));
  backend->DrawTriangles(0, triangle);
  backend->EndFrame();
  auto pixels = backend->ReadFrame();
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->width, 360);
  ExpectRgbNear(RgbAt(*pixels, 100, 100), {255, 0, 0});        // canvas (200, 200)
  ExpectRgbNear(RgbAt(*pixels, 325, 600), {0x20, 0x40, 0x60});  // canvas (650, 1200)
  // This is canvas (500, 800). The long edge runs from (600, 100) to (100, 1000) and passes x =
  // 500 at y = 280, so the point is well outside, though within the triangle's bounding box.
  ExpectRgbNear(RgbAt(*pixels, 250, 400), {0x20, 0x40, 0x60});  // beyond the long edge
}

// A mask cuts pictures mid-texel; the cut must still show each texel where it lies,
// and nothing of the picture beyond the cut.
TEST_P(RenderBackendTest, UprightQuadCutMidTexelShowsItsTexelsInPlaceAndNothingBeyond) {
  auto backend = Make(720, 1280);
  std::vector<std::uint32_t> rgba = {0xff0000ff, 0xff0000ff, 0x00ff00ff, 0x00ff00ff};  // red red green green
  TextureId texture = backend->CreateTexture(4, 1, rgba);
  ASSERT_NE(texture, 0u);
  // From the middle of texel 1 to the right edge: 2.5 texels over 250 units.
  const Vertex a{{100, 100}, Color::White(), {0.375f, 0}}, b{{350, 100}, Color::White(), {1, 0}};
  // A u of 0.375 on a picture 4 texels wide is 1.5, the middle of texel 1. At 100 units a texel,
  // red runs from x = 100 to 150 and green from 150 to 350.
  const Vertex c{{350, 200}, Color::White(), {1, 1}}, d{{100, 200}, Color::White(), {0.375f, 1}};
  const std::vector<Vertex> quad = {a, b, c, a, c, d};
  backend->BeginFrame(Color::Black());
  backend->DrawTriangles(texture, quad);
  backend->EndFrame();
  auto pixels = backend->ReadFrame();
  ASSERT_TRUE(pixels);
  // Uncut, texel 1 would start at x = 50, so a backend that rounds the cut out to whole texels
  // would show red here.
  ExpectRgbNear(RgbAt(*pixels, 75, 150), {0, 0, 0});  // the rest of texel 1 lies beyond the cut
  // x = 110 falls at about texel 1.6, still red, and x = 300 at 3.5, in the last green texel. A
  // picture squeezed or shifted to fit the cut would move that border.
  ExpectRgbNear(RgbAt(*pixels, 110, 150), {255, 0, 0});
  ExpectRgbNear(RgbAt(*pixels, 300, 150), {0, 255, 0});
  ExpectRgbNear(RgbAt(*pixels, 360, 150), {0, 0, 0});
  ExpectRgbNear(RgbAt(*pixels, 200, 90), {0, 0, 0});
}

TEST_P(RenderBackendTest, TexturedQuadShowsStraightAlphaPixelsTintedByVertexColour) {
  auto backend = Make(720, 1280);
  // Red, green / half-transparent blue, fully transparent white.
  std::vector<std::uint32_t> rgba = {0xff0000ff, 0x00ff00ff, 0x0000ff80, 0xffffff00};
  // Texels are given row by row from the top, each as red, green, blue and alpha from the high
  // byte down.
  TextureId texture = backend->CreateTexture(2, 2, rgba);
  ASSERT_NE(texture, 0u);
  backend->BeginFrame(Color::Black());
  backend->DrawTriangles(texture, Quad({100, 100}, {300, 300}));
  backend->DrawTriangles(texture, Quad({400, 100}, {600, 300}, {1, 1, 1, 0.5f}));
  backend->EndFrame();
  auto pixels = backend->ReadFrame();
  ASSERT_TRUE(pixels);
  // Quadrant centres sample texel centres, filtered or not.
  ExpectRgbNear(RgbAt(*pixels, 150, 150), {255, 0, 0});
  ExpectRgbNear(RgbAt(*pixels, 250, 150), {0, 255, 0});
  // Alpha 0x80 over black leaves 255 * 128 / 255 = 128 of the blue.
  ExpectRgbNear(RgbAt(*pixels, 150, 250), {0, 0, 128});
  // The texel is white under zero alpha, so its colour must add nothing.
  ExpectRgbNear(RgbAt(*pixels, 250, 250), {0, 0, 0});
  ExpectRgbNear(RgbAt(*pixels, 450, 150), {128, 0, 0});
  // The texel's alpha and the vertex's multiply: 128 / 255 * 0.5 is about a quarter, which leaves
  // 64 of 255.
  ExpectRgbNear(RgbAt(*pixels, 450, 250), {0, 0, 64});
}

// A badge's picture is mostly clear around its shape: what lies under it must show there, at its
// own size and stretched, or every badge, jewel and button stands in a dark box.
TEST_P(RenderBackendTest, APictureShowsWhatLiesUnderItWhereItsTexelsAreClear) {
  auto backend = Make(720, 1280);
  // A red centre in a ring of clear texels.
  std::vector<std::uint32_t> rgba(4 * 4, 0xffffff00);
  // Sets texels 5, 6, 9 and 10, the inner two by two. The ring keeps white under zero alpha, so
  // ignoring alpha would show as white rather than the blue background.
  for (int y = 1; y < 3; ++y) {
    for (int x = 1; x < 3; ++x) rgba[static_cast<std::size_t>(y * 4 + x)] = 0xff0000ff;
  }
  const TextureId texture = backend->CreateTexture(4, 4, rgba);
  ASSERT_NE(texture, 0u);
  struct Case {
    const char* name;
    Vec2 min;
    float size;  // of the drawn square; the picture is 4 units
  };
  for (const Case c : {Case{"own size", {100, 100}, 4}, Case{"stretched", {300, 300}, 200}}) {
    backend->BeginFrame(Color{0, 0, 1, 1});
    backend->DrawTriangles(texture, Quad(c.min, {c.min.x + c.size, c.min.y + c.size}));
    backend->EndFrame();
    const auto pixels = backend->ReadFrame();
    ASSERT_TRUE(pixels);
    const float texel = c.size / 4;
    // Takes a place in texels and reads the pixel there. Stretched, a texel is 50 pixels wide, so
    // (3.5, 1.5) reads pixel (475, 375); at its own size the fraction is cut off and (103, 101) is
    // read.
    const auto at = [&](float tx, float ty) {
      return RgbAt(*pixels, static_cast<int>(c.min.x + tx * texel), static_cast<int>(c.min.y + ty * texel));
    };
    SCOPED_TRACE(c.name);
    ExpectRgbNear(at(0.5f, 0.5f), {0, 0, 255});  // a clear corner
    ExpectRgbNear(at(3.5f, 1.5f), {0, 0, 255});  // the clear ring beside the shape
    ExpectRgbNear(at(1.5f, 1.5f), {255, 0, 0});  // the shape itself
  }
}

// A target size with two pixels to read: bar lies outside the fitted canvas and canvas lies inside
// it. In 1280x720 the canvas is 720 * 720 / 1280 = 405 pixels wide, so x = 5 and x = 1275 are in
// the bars and x = 640 is not.
struct BarCase {
  const char* name;
  int width, height;
  SDL_Point bar, canvas;
};

// The canvas is cut out by the canvas renderer, which lets only a WindowSpan past it:
// the backend draws the whole target, so a wide window's sides can be the game's.
TEST_P(RenderBackendTest, TheWholeTargetIsClearedAndDrawnBeyondTheCanvasToo) {
  const BarCase cases[] = {
      {"wide", 1280, 720, {5, 360}, {640, 360}},
      {"wide, right side", 1280, 720, {1275, 700}, {640, 700}},
      {"tall", 360, 1000, {180, 10}, {180, 500}},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto backend = Make(c.width, c.height);
    // A frame with no draws shows the clear by itself; the second frame then shows that drawing
    // reaches as far.
    backend->BeginFrame(Color::White());
    backend->EndFrame();
    auto cleared = backend->ReadFrame();
    ASSERT_TRUE(cleared);
    ExpectRgbNear(RgbAt(*cleared, c.bar.x, c.bar.y), {255, 255, 255}, 0);
    backend->BeginFrame(Color::White());
    // The quad is larger than the target on all sides, so an edge seen in the result could come
    // only from clipping to the canvas.
    backend->DrawTriangles(0, Quad({-5000, -5000}, {6000, 6000}, kRed));  // far past the target
    backend->EndFrame();
    auto pixels = backend->ReadFrame();
    ASSERT_TRUE(pixels);
    ExpectRgbNear(RgbAt(*pixels, c.bar.x, c.bar.y), {255, 0, 0}, 0);
    ExpectRgbNear(RgbAt(*pixels, c.canvas.x, c.canvas.y), {255, 0, 0}, 0);
  }
}

TEST_P(RenderBackendTest, DrawsChineseAndLatinTextInsideItsBox) {
  auto backend = Make(720, 1280);
  ASSERT_TRUE(backend->HasFont());
  for (const char* text : {"你好", "Hello"}) {
    SCOPED_TRACE(text);
    LitArea lit = FindLit(DrawTextFrame(*backend, Label(text)));
    // Guards the bounds below, which say nothing useful about a frame where hardly a pixel was
    // drawn.
    EXPECT_GT(lit.count, 200);
    EXPECT_GE(lit.left, 100);
    EXPECT_LE(lit.right, 620);
    EXPECT_GE(lit.top, 100);
    EXPECT_LE(lit.bottom, 300);
    // Centred in the box.
    EXPECT_NEAR((lit.left + lit.right) / 2.0, 360, 12);
    EXPECT_NEAR((lit.top + lit.bottom) / 2.0, 200, 12);
  }
}

TEST_P(RenderBackendTest, TextShowsOnlyInsideItsMask) {
  auto backend = Make(720, 1280);
  ASSERT_TRUE(backend->HasFont());
  const LitArea whole = FindLit(DrawTextFrame(*backend, Label("Hello")));
  // The whole text must straddle x = 360, or the mask would have nothing to cut or nothing to
  // leave.
  ASSERT_LT(whole.left, 360);
  ASSERT_GT(whole.right, 360);
  TextDraw cut = Label("Hello");
  cut.clipMax = {360, kCanvasHeight};  // the left half of the canvas
  const LitArea lit = FindLit(DrawTextFrame(*backend, cut));
  EXPECT_GT(lit.count, 0);
  // The left edge must match exactly: a mask hides pixels and must not move, shrink or re-centre
  // the text.
  EXPECT_EQ(lit.left, whole.left);
  EXPECT_LT(lit.right, 360);
}

TEST_P(RenderBackendTest, TextTakesItsColour) {
  auto backend = Make(720, 1280);
  auto pixels = DrawTextFrame(*backend, Label("你好", kRed));
  int brightestRed = 0, mostGreenOrBlue = 0;
  for (int y = 100; y < 300; ++y) {
    for (int x = 100; x < 620; ++x) {
      Rgb c = RgbAt(pixels, x, y);
      // Smoothed edges make some pixels darker, so the brightest red is looked for; green and blue
      // must stay at exactly 0 even on those edges.
      brightestRed = std::max(brightestRed, c.r);
      mostGreenOrBlue = std::max({mostGreenOrBlue, c.g, c.b});
    }
  }
  EXPECT_GT(brightestRed, 200);
  EXPECT_EQ(mostGreenOrBlue, 0);
}

TEST_P(RenderBackendTest, TextAlignsToTheBoxSides) {
  auto backend = Make(720, 1280);
  TextDraw left = Label("Hello");
  left.align = TextAlign::Left;
  left.valign = TextVAlign::Top;
  TextDraw right = Label("Hello");
  right.align = TextAlign::Right;
  right.valign = TextVAlign::Bottom;
  LitArea atLeft = FindLit(DrawTextFrame(*backend, left));
  LitArea atRight = FindLit(DrawTextFrame(*backend, right));
  EXPECT_NEAR(atLeft.left, 100, 8);
  // The vertical limits are wider than the horizontal ones because a line is taller than its
  // letters, which leaves empty rows above and below them.
  EXPECT_NEAR(atLeft.top, 100, 20);
  EXPECT_NEAR(atRight.right, 620, 8);
  EXPECT_NEAR(atRight.bottom, 300, 25);
}

TEST_P(RenderBackendTest, TurnedTextTurnsItsPixels) {
  auto backend = Make(720, 1280);
  TextDraw upright = Label("Hello world");
  TextDraw turned = upright;
  // Only the transform differs from the upright text, so the two lit areas can be compared
  // directly.
  turned.transform = Affine::TRS({300, 900}, 90, {1, 1});
  LitArea flat = FindLit(DrawTextFrame(*backend, upright));
  LitArea standing = FindLit(DrawTextFrame(*backend, turned));
  EXPECT_GT(flat.Width(), 2 * flat.Height());
  EXPECT_GT(standing.Height(), 2 * standing.Width());
  // A counter-clockwise quarter turn about the box corner: the text rises from it.
  EXPECT_LT(standing.bottom, 900);
  // The box's 520-unit width now runs upward from y = 900 to 380, and this limit of 280 leaves 100
  // units to spare.
  EXPECT_GT(standing.top, 900 - 620);
  // Turning resamples the edges, so the count may shift a little, but a fifth is too little to
  // hide lost or doubled letters.
  EXPECT_NEAR(standing.count, flat.count, flat.count / 5);
}

TEST_P(RenderBackendTest, WrappedTextBreaksIntoLinesWithinTheBox) {
  auto backend = Make(720, 1280);
  TextDraw wrapped = Label("你好你好你好你好你好你好");
  // Twelve characters about 64 units wide: three take 192 of the box's 200, so they need four
  // lines, and the lit area comes out taller than three times 64.
  wrapped.size = {200, 600};
  wrapped.wrap = true;
  LitArea lit = FindLit(DrawTextFrame(*backend, wrapped));
  EXPECT_LE(lit.Width(), 200);
  EXPECT_GT(lit.Height(), 3 * 64);
}

TEST_P(RenderBackendTest, MeasureTextGrowsWithTheTextInCanvasUnits) {
  auto full = Make(720, 1280);
  auto half = Make(360, 640);
  float previous = 0;
  for (const char* text : {"你", "你好", "你好你好", "你好你好 Hello"}) {
    SCOPED_TRACE(text);
    Vec2 size = full->MeasureText(text, 40);
    // Each text is longer than the one before, so its width must be strictly greater.
    EXPECT_GT(size.x, previous);
    previous = size.x;
    EXPECT_GE(size.y, 40);
    EXPECT_LE(size.y, 56);
    // The smaller target has half the pixels to a unit, yet the answer must stay in canvas units:
    // about 80 for two characters, not 40. The tenth allows for rounding at the smaller pixel
    // size.
    EXPECT_NEAR(half->MeasureText(text, 40).x, size.x, size.x * 0.1f);
  }
  EXPECT_NEAR(full->MeasureText("你好", 40).x, 80, 8);
  EXPECT_EQ(full->MeasureText("", 40).x, 0);
  EXPECT_GT(full->MeasureText("", 40).y, 0);
}

TEST_P(RenderBackendTest, UnchangedTextsMakeNoTexturesFrameAfterFrame) {
  auto backend = Make(720, 1280);
  std::vector<std::string> texts;
  for (int i = 0; i < 20; ++i) texts.push_back("第" + std::to_string(i) + "关 Level " + std::to_string(i));
  auto frame = [&] {
    backend->BeginFrame(Color::Black());
    for (int i = 0; i < 20; ++i) {
      // Text and size both differ from one draw to the next, so the twenty draws need twenty cache
      // entries.
      TextDraw draw = Label(texts[i]);
      draw.fontSize = 24.f + i;
      draw.transform = Affine::TRS({0, 60.f * i}, 0, {1, 1});
      backend->DrawText(draw);
    }
    backend->EndFrame();
  };
  // The first frame fills the cache. After it the running total of textures must stand still for a
  // hundred frames, which shows that the same entries are found again each time.
  frame();
  FrameRenderBackend::Stats first = backend->GetStats();
  EXPECT_EQ(first.cachedTexts, 20u);
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(backend->GetStats().texturesMade, first.texturesMade);
  EXPECT_EQ(backend->GetStats().cachedTexts, 20u);
}

TEST_P(RenderBackendTest, TextCacheDropsTheLeastRecentlyUsedPastItsBound) {
  FrameRenderBackend::Options options;
  options.cachedTexts = 2;
  auto backend = Make(720, 1280, options);
  // Draws one text in a frame of its own and returns the running total of textures made, so a
  // total that does not grow means the text came from the cache.
  auto draw = [&](std::string_view text) {
    backend->BeginFrame(Color::Black());
    backend->DrawText(Label(text));
    backend->EndFrame();
    return backend->GetStats().texturesMade;
  };
  std::uint64_t start = backend->GetStats().texturesMade;
  draw("A");
  draw("B");
  // A hit that makes nothing but renews A, leaving B the older of the two. Without that renewal C
  // would push out A, and the next check would see a fourth texture.
  draw("A");
  EXPECT_EQ(draw("C"), start + 3);  // B goes
  EXPECT_EQ(draw("A"), start + 3);
  // B has to be made again, and C gives way to it because A was drawn later.
  EXPECT_EQ(draw("B"), start + 4);
  EXPECT_EQ(backend->GetStats().cachedTexts, 2u);
}

TEST_P(RenderBackendTest, ScreenshotIsAPngOfTheLastFrame) {
  auto backend = Make(360, 640);
  // One file per backend: ctest runs them side by side.
  std::string path = ::testing::TempDir() + "lumo_render_screenshot_" + GetParam().name + ".png";
  // Clears away a file left by an earlier run, so that the picture loaded below can only come from
  // this one.
  std::filesystem::remove(path);

  LogCapture capture;
  Debug::SetQuiet(true);
  // Refusing has to be reported as well as returned, so the log is checked too.
  EXPECT_FALSE(backend->SaveScreenshot(path));  // nothing drawn yet
  Debug::SetQuiet(false);
  EXPECT_TRUE(capture.Contains("no finished frame"));

  backend->BeginFrame(Color::Black());
  // Covers the left half of the canvas, which is pixels 0 to 179 of this 360-wide target.
  backend->DrawTriangles(0, Quad({0, 0}, {360, 1280}, kRed));
  backend->EndFrame();
  ASSERT_TRUE(backend->SaveScreenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 360);
  EXPECT_EQ(loaded->h, 640);
  // The loaded picture may have another pixel layout. After converting, each 32-bit value holds
  // red in its high byte and alpha in its low one, as the constants below expect.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  ASSERT_NE(rgba, nullptr);
  // The pitch counts bytes, so it is divided by 4 to step over 32-bit pixels; this is row 100.
  auto row = static_cast<const std::uint32_t*>(rgba->pixels) + 100 * rgba->pitch / 4;
  EXPECT_EQ(row[50], 0xff0000ffu);
  // Pixel 300 is canvas x = 600, outside the quad: black, but opaque, so the file must not keep
  // the background as clear.
  EXPECT_EQ(row[300], 0x000000ffu);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
}

TEST_P(RenderBackendTest, AScreenshotToAFullDiskIsAnError) {
  auto backend = Make(360, 640);
  backend->BeginFrame(Color::Black());
  backend->DrawTriangles(0, Quad({0, 0}, {360, 1280}, kRed));
  backend->EndFrame();
  LogCapture capture;
  Debug::SetQuiet(true);
  // On Linux this device can be opened but refuses each write for want of space, so the error
  // comes while writing and not from opening the file.
  EXPECT_FALSE(backend->SaveScreenshot("/dev/full"));
  Debug::SetQuiet(false);
  EXPECT_TRUE(capture.Contains("No space left on device"));
  EXPECT_FALSE(capture.Contains("screenshot saved"));
}

TEST_P(RenderBackendTest, WithoutAFontTextsAreSkippedAndMeasuredByEstimate) {
  // Comes before Make, since creating the backend is what is expected to log the missing font.
  NoFonts noFonts;
  LogCapture capture;
  Debug::SetQuiet(true);
  auto backend = Make(720, 1280);
  Debug::SetQuiet(false);
  // A missing font must not stop the backend from being made; pictures and fills can still be
  // drawn.
  ASSERT_NE(backend, nullptr);
  EXPECT_FALSE(backend->HasFont());
  EXPECT_TRUE(capture.Contains("no font found"));
  EXPECT_EQ(FindLit(DrawTextFrame(*backend, Label("你好"))).count, 0);
  Vec2 measured = backend->MeasureText("你好", 40);
  EXPECT_EQ(measured, EstimateTextSize("你好", 40));
}

TEST_P(RenderBackendTest, BadDrawDataIsDroppedNotDrawnWildly) {
  auto backend = Make(720, 1280);
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The one good shape, first in the same list as the bad ones: dropping a bad triangle must not
  // cost the whole call.
  std::vector<Vertex> triangles = Quad({100, 100}, {200, 200}, kRed);
  triangles.push_back({{nan, 0}, kRed, {}});
  triangles.push_back({{500, 500}, kRed, {}});
  triangles.push_back({{600, 500}, kRed, {}});
  // Finite, unlike the NaN above, so a check for finite numbers alone would let it through.
  triangles.push_back({{1e30f, 0}, kRed, {}});
  triangles.push_back({{500, 700}, kRed, {}});
  triangles.push_back({{600, 700}, kRed, {}});
  triangles.push_back({{10, 10}, kRed, {}});  // an incomplete triangle
  TextDraw text = Label("你好");
  text.fontSize = nan;
  TextDraw huge = Label("你好");
  // The text itself is fine here; it is the place it is drawn at that is infinite.
  huge.transform = Affine::TRS({0, 0}, 0, {inf, 1});

  backend->BeginFrame(Color::Black());
  backend->DrawTriangles(0, triangles);
  backend->DrawTriangles(12345, Quad({300, 300}, {400, 400}));  // no such texture
  backend->DrawText(text);
  backend->DrawText(huge);
  backend->EndFrame();
  LitArea lit = FindLit(*backend->ReadFrame());
  // The lit area has to be exactly the good quad, from 100 up to 200. One stray pixel from any
  // other draw would widen it, the white quad at (300, 300) included.
  EXPECT_EQ(lit.left, 100);
  EXPECT_EQ(lit.top, 100);
  EXPECT_EQ(lit.Width(), 100);
  EXPECT_EQ(lit.Height(), 100);
}

TEST_P(RenderBackendTest, RejectsBadTextureDataAndTargetSizes) {
  auto backend = Make(720, 1280);
  LogCapture capture;
  Debug::SetQuiet(true);
  std::vector<std::uint32_t> pixels(3, 0xffffffff);
  // Two by two needs four texels and three are given. The 0 returned is the id that DrawTriangles
  // takes for a plain fill, so no real texture has it.
  EXPECT_EQ(backend->CreateTexture(2, 2, pixels), 0u);
  EXPECT_EQ(GetParam().offscreen(0, 100, {}), nullptr);
  // One side is fine and the other is 1048576, so each side has to be checked by itself.
  EXPECT_EQ(GetParam().offscreen(100, 1 << 20, {}), nullptr);
  Debug::SetQuiet(false);
  EXPECT_TRUE(capture.Contains("3 pixels given for 2x2"));
  // One message for each refused target; the refused texture is reported in other words and does
  // not count here.
  EXPECT_EQ(capture.Count("offscreen target"), 2);
}

// Runs each test above once per backend and ends its name with the case's name, such as "ours" or
// "sdl".
INSTANTIATE_TEST_SUITE_P(Backends, RenderBackendTest, ::testing::ValuesIn(kBackendCases), BackendName);

}  // namespace
}  // namespace engine
