/*
 * Draws triangles, textures and layers with known colours into an offscreen software backend and
 * compares the pixels read back. The fixture builds a new 720 by 1280 backend for each test, and
 * its Draw helper runs one whole frame on black: begin, draw, end, read. Texture id 0 means no
 * texture, so the vertex colour alone paints the shape. The tests cover mirroring, sampling,
 * shared edges, clipping, layers and screenshots; the clipping test makes its own wide target to
 * get bars beside the canvas.
 */
#include "engine/render/software_render_backend.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pixel_probe.h"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1};
// Texels are packed as 0xRRGGBBAA, the same order in which frame.At reports pixels, so the two can
// be compared directly.
constexpr std::uint32_t kRedTexel = 0xff0000ff, kGreenTexel = 0x00ff00ff;

class SoftwareRenderBackendTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test goes on with a null backend.
  void SetUp() override {
    backend = SoftwareRenderBackend::Offscreen(720, 1280, {});
    ASSERT_NE(backend, nullptr);
  }
  // The frame starts black and opaque, so a pixel the triangles miss reads 0x000000ff. Reading
  // comes after EndFrame, when the drawing is complete.
  FrameRenderBackend::Pixels Draw(TextureId texture, const std::vector<Vertex>& vertices) {
    backend->BeginFrame(Color::Black());
    backend->DrawTriangles(texture, vertices);
    backend->EndFrame();
    return *backend->ReadFrame();
  }
  // A quad whose corners run a→b→c→d, each with its own uv.
  static std::vector<Vertex> Corners(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color = Color::White()) {
    const Vertex a{p[0], color, uv[0]}, b{p[1], color, uv[1]}, c{p[2], color, uv[2]}, d{p[3], color, uv[3]};
    // Both triangles use the diagonal from a to c, so the points must go round the outline in
    // order; swapping two neighbours would fold the quad over itself.
    return {a, b, c, a, c, d};
  }
  std::unique_ptr<SoftwareRenderBackend> backend;
};

// Three corners are enough to tell the four orientations apart, so the bottom right is not listed.
struct FlipCase {
  const char* name;
  Vec2 uv[4];  // corners top-left, top-right, bottom-right, bottom-left
  std::uint32_t topLeft, topRight, bottomLeft;  // 0xRRGGBBAA at the quad's corners
};

TEST_F(SoftwareRenderBackendTest, MirroredQuadsShowTheirTexelsMirrored) {
  // Red, green / blue, white.
  const std::vector<std::uint32_t> rgba = {kRedTexel, kGreenTexel, 0x0000ffff, 0xffffffff};
  const TextureId texture = backend->CreateTexture(2, 2, rgba);
  const FlipCase cases[] = {
      {"as is", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0xff0000ff, 0x00ff00ff, 0x0000ffff},
      {"across", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, 0x00ff00ff, 0xff0000ff, 0xffffffff},
      {"down", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 0x0000ffff, 0xffffffff, 0xff0000ff},
      {"both", {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, 0xffffffff, 0x0000ffff, 0x00ff00ff},
  };
  // In the "across" case the top-left corner has uv (1, 0), which is the green texel, so pixel
  // (300, 300) must be green and its right neighbour red.
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drawn at the picture's size: every pixel is a whole texel.
    const auto frame = Draw(texture, Corners({{300, 300}, {302, 300}, {302, 302}, {300, 302}}, c.uv));
    EXPECT_EQ(frame.At(300, 300), c.topLeft);
    EXPECT_EQ(frame.At(301, 300), c.topRight);
    EXPECT_EQ(frame.At(300, 301), c.bottomLeft);
    // The right edge is exclusive: the quad ends at x = 302, so this column keeps the background.
    EXPECT_EQ(frame.At(302, 300), 0x000000ffu);
  }
}

// Pixel 101 has its centre at 101.5, which is 1.1 texels into the picture. Linear filtering would
// mix 40% red into the green there; an unscaled picture must show the pure texel instead.
TEST_F(SoftwareRenderBackendTest, AnUnscaledPictureOffTheWholePixelsStaysSharp) {
  const std::vector<std::uint32_t> rgba = {kRedTexel, kGreenTexel, kRedTexel, kGreenTexel};
  const TextureId texture = backend->CreateTexture(4, 1, rgba);
  const auto frame = Draw(texture, Quad({100.4f, 50.3f}, {104.4f, 51.3f}));
  const std::uint32_t expected[] = {0xff0000ff, 0x00ff00ff, 0xff0000ff, 0x00ff00ff};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(frame.At(100 + x, 50), expected[x]) << x;
  // Centres decide coverage: 104.5 lies past the right edge at 104.4, and 51.5 past the bottom
  // edge at 51.3.
  EXPECT_EQ(frame.At(104, 50), 0x000000ffu);
  EXPECT_EQ(frame.At(100, 51), 0x000000ffu);
}

TEST_F(SoftwareRenderBackendTest, AStretchedPictureIsFilteredLinearlyBetweenItsTexels) {
  const std::vector<std::uint32_t> rgba = {kRedTexel, kGreenTexel};
  const TextureId texture = backend->CreateTexture(2, 1, rgba);
  // Two texels over 200 pixels: texel centres at 150 and 250, clamped beyond.
  const auto frame = Draw(texture, Quad({100, 100}, {300, 200}));
  ExpectRgbNear(RgbAt(frame, 100, 150), {255, 0, 0}, 0);
  // The centre of pixel 200 is 200.5, or 0.505 of the way from 150 to 250: red is about 126 and
  // green about 129, both within the tolerance of 2.
  ExpectRgbNear(RgbAt(frame, 200, 150), {128, 127, 0}, 2);
  ExpectRgbNear(RgbAt(frame, 299, 150), {0, 255, 0}, 0);
  // One above the largest channel value, so the first comparison passes for whatever red is found.
  int previousRed = 256;
  for (int x = 140; x < 260; ++x) {
    const Rgb c = RgbAt(frame, x, 150);
    EXPECT_LE(c.r, previousRed) << x;
    // The two texel weights add up to one, so what red loses green must gain, give or take
    // rounding.
    EXPECT_NEAR(c.r + c.g, 255, 2) << x;
    previousRed = c.r;
  }
}

// The used part starts at u = 0.5, right on the border between a red and a green texel. Plain
// linear filtering just inside that border would blend in almost half of the red one, so sampling
// has to stay within the uv range the quad uses.
TEST_F(SoftwareRenderBackendTest, TurnedQuadsWithPartOfTheirPictureShowOnlyThatPart) {
  const std::vector<std::uint32_t> rgba = {kRedTexel, kRedTexel, kGreenTexel, kGreenTexel};
  const TextureId texture = backend->CreateTexture(4, 1, rgba);
  const Affine turn = Affine::TRS({360, 640}, 30, {1, 1});
  std::vector<Vertex> quad = Quad({-100, -100}, {100, 100});
  for (Vertex& v : quad) {
    v.position = turn.Apply(v.position);
    v.uv.x = 0.5f + v.uv.x / 2;  // the green half only
  }
  const auto frame = Draw(texture, quad);
  int green = 0;
  // The turned quad reaches about 137 pixels from its centre along each axis, and this box reaches
  // 240, so it holds the whole quad and some background.
  for (int y = 400; y < 880; ++y) {
    for (int x = 120; x < 600; ++x) {
      const Rgb c = RgbAt(frame, x, y);
      EXPECT_EQ(c.r, 0) << x << "," << y;
      green += c.g == 255;
    }
  }
  // The perimeter is 800 pixels, so the tolerance allows two pixels of rim all the way round.
  EXPECT_NEAR(green, 200 * 200, 2 * 800);  // the quad's area, give or take its rim
}

// Half-transparent white over black gives 128. A diagonal pixel drawn by both triangles would come
// out near 191, and one drawn by neither would stay 0.
TEST_F(SoftwareRenderBackendTest, TrianglesThatShareAnEdgeBlendItOnce) {
  const Affine turn = Affine::TRS({360, 640}, 17, {1, 1});
  std::vector<Vertex> quad = Quad({-150, -90}, {150, 90}, Color::Hex(0xffffff, 0.5f));
  for (Vertex& v : quad) v.position = turn.Apply(v.position);
  const auto frame = Draw(0, quad);
  // Well inside the turned quad, across its diagonal.
  for (int y = 580; y < 700; ++y) {
    for (int x = 300; x < 420; ++x) ExpectRgbNear(RgbAt(frame, x, y), {128, 128, 128}, 1);
  }
}

// The colours in vertices do not matter, as the test overwrites them before each draw.
struct WildCase {
  const char* name;
  std::vector<Vertex> vertices;
  bool coversTopLeft, coversBottomRight;  // the target's corners, beside the canvas
};

// Drawing reaches beside the canvas but never past the target, however far out or
// large a shape is: the target's corners show what of the shape lies there.
TEST_F(SoftwareRenderBackendTest, ShapesFarOutsideTheCanvasLandOnlyInsideTheTarget) {
  // The canvas is scaled by 720 / 1280 = 0.5625 to 405 pixels wide, leaving 437.5 on each side.
  // The first pixel centre is therefore at (0.5 - 437.5) / 0.5625, about -777 in canvas units.
  auto letterboxed = SoftwareRenderBackend::Offscreen(1280, 720, {});  // sides left and right
  ASSERT_NE(letterboxed, nullptr);
  const std::vector<std::uint32_t> rgba(16, 0xff0000ff);
  const TextureId texture = letterboxed->CreateTexture(4, 4, rgba);
  const Affine turn = Affine::TRS({0, 0}, 45, {1, 1});
  std::vector<Vertex> turned = Quad({-30000, -30000}, {30000, 30000});
  for (Vertex& v : turned) v.position = turn.Apply(v.position);
  // The target's corners are canvas points (-777, 0) and (1497, 1279).
  const WildCase cases[] = {
      {"past the top left", Quad({-5000, -5000}, {10, 10}), true, false},
      {"past the bottom right", Quad({700, 1270}, {9000, 9000}), false, true},
      {"nearly as far as is drawn", Quad({-30000, -30000}, {30000, 30000}), true, true},
      {"mirrored across the corner", Corners({{100, -50}, {-50, -50}, {-50, 100}, {100, 100}},
                                             {{0, 0}, {1, 0}, {1, 1}, {0, 1}}), false, false},
      {"turned, far larger than the canvas", turned, true, true},
      {"a sliver", Quad({-100, 600}, {900, 600.01f}), false, false},
  };
  for (const WildCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each shape is drawn plain and textured, since both must be clipped to the same result.
    for (TextureId id : {TextureId{0}, texture}) {
      letterboxed->BeginFrame(Color::White());
      std::vector<Vertex> tinted = c.vertices;
      // White leaves the red texels unchanged, while the untextured draw needs the red in its
      // vertices; both then expect the same colour.
      for (Vertex& v : tinted) v.color = id ? Color::White() : kRed;
      letterboxed->DrawTriangles(id, tinted);
      letterboxed->EndFrame();
      const auto frame = *letterboxed->ReadFrame();
      const Rgb red{255, 0, 0}, white{255, 255, 255};
      ExpectRgbNear(RgbAt(frame, 0, 0), c.coversTopLeft ? red : white, 0);
      ExpectRgbNear(RgbAt(frame, frame.width - 1, frame.height - 1), c.coversBottomRight ? red : white, 0);
    }
  }
}

TEST_F(SoftwareRenderBackendTest, ALayerReplacesOnlyTheBoxItIsCopiedInto) {
  const TextureId layer = backend->CreateLayer();
  ASSERT_NE(layer, 0u);
  backend->BeginFrame(Color::Black());
  // Until EndLayer, drawing goes into the layer and not the frame. The frame is then filled with
  // red, so any blue in it can only come from DrawLayer.
  backend->BeginLayer(layer);
  backend->DrawTriangles(0, Quad({0, 0}, {720, 1280}, Color::Hex(0x2040ff)));
  backend->EndLayer();
  backend->DrawTriangles(0, Quad({0, 0}, {720, 1280}, kRed));
  EXPECT_TRUE(backend->DrawLayer(layer, {100, 200}, {300, 400}));
  backend->EndFrame();
  const auto frame = *backend->ReadFrame();
  ExpectRgbNear(RgbAt(frame, 100, 200), {0x20, 0x40, 0xff}, 0);
  // The box's far corner is exclusive: (299, 399) is the last pixel copied, while column 300 and
  // row 400 stay red.
  ExpectRgbNear(RgbAt(frame, 299, 399), {0x20, 0x40, 0xff}, 0);
  ExpectRgbNear(RgbAt(frame, 99, 200), {255, 0, 0}, 0);
  ExpectRgbNear(RgbAt(frame, 300, 399), {255, 0, 0}, 0);
  ExpectRgbNear(RgbAt(frame, 150, 400), {255, 0, 0}, 0);
}

TEST_F(SoftwareRenderBackendTest, AScreenshotKeepsEveryPixelOfTheFrame) {
  // The channels differ within most texels, so a swapped channel order in the file would show up.
  const std::vector<std::uint32_t> rgba = {0x123456ff, 0xfedcbaff, 0x0080ff80, 0x7f7f7fff};
  const TextureId texture = backend->CreateTexture(2, 2, rgba);
  const auto frame = Draw(texture, Quad({10, 10}, {12, 12}));
  const std::string path = ::testing::TempDir() + "lumo_software_screenshot.png";
  ASSERT_TRUE(backend->SaveScreenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // This format packs red into the highest byte of a 32-bit value, as frame.At does, so whole
  // pixels can be compared.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, frame.width);
  ASSERT_EQ(shot->h, frame.height);
  int differing = 0;
  for (int y = 0; y < shot->h; ++y) {
    // The pitch is in bytes and may include padding, so the row is found through a byte pointer
    // before the cast to texels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch);
    // Mismatches are counted, so a broken image gives one failure and not one per pixel.
    for (int x = 0; x < shot->w; ++x) differing += row[x] != frame.At(x, y);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(frame.At(11, 10), 0xfedcbaffu);
  ExpectRgbNear(RgbAt(frame, 10, 11), {0, 64, 128}, 1);  // half-transparent over black
  // The conversion made a second surface, so both have to be freed.
  SDL_FreeSurface(shot);
  SDL_FreeSurface(loaded);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
