/*
 * Builds boxes, images and texts in a world, draws a frame into a RecordingBackend, and checks the
 * triangles and labels that arrive there. Objects are placed in world units with y up and the
 * origin at the canvas centre, while recorded positions are canvas units with y down, so world (0,
 * 0) is canvas (360, 640) and the expected numbers rest on that conversion. Images are judged by
 * their vertices and texts by the parameters passed along with the string.
 */
#include <cmath>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "recording_backend.h"
#include "ui_test.h"

namespace engine {
namespace {

class CanvasRendererTest : public UiTest {
 protected:
  // Runs one complete frame. After changing an object, call it again before reading the backend.
  void Draw() {
    backend.BeginFrame(Color::Black());
    renderer.Draw(world);
    backend.EndFrame();
  }
  // Total area of the frame's triangles, in canvas units.
  float Area() const {
    float area = 0;
    std::vector<Vertex> v = backend.AllVertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
      // Half the cross product of two edges is the triangle's area. The absolute value keeps
      // triangles of opposite winding from cancelling out; overlapping triangles count twice.
      area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
  }

  // Stays above renderer: members are built in declaration order, and renderer's initializer uses
  // it.
  RecordingBackend backend;
  CanvasRenderer renderer{backend};
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(CanvasRendererTest, TurnedAndScaledQuadsLandOnTheCanvas) {
  struct Case {
    Vec2 parentPosition;
    float parentRotation;
    Vec2 position;
    float rotation;
    Vec2 scale;
    Vec2 topLeft, topRight, bottomRight, bottomLeft;  // canvas units, y down
  };
  // A 200 × 100 image, pivot at its centre.
  const Case cases[] = {
      {{0, 0}, 0, {0, 0}, 0, {1, 1}, {260, 590}, {460, 590}, {460, 690}, {260, 690}},
      {{0, 0}, 0, {100, 200}, 90, {1, 1}, {410, 540}, {410, 340}, {510, 340}, {510, 540}},
      {{0, 0}, 0, {0, 0}, 180, {2, 1}, {560, 690}, {160, 690}, {160, 590}, {560, 590}},
      {{100, 0}, 90, {100, 0}, 0, {1, 1}, {410, 640}, {410, 440}, {510, 440}, {510, 640}},
  };
  for (const Case& c : cases) {
    GameObject* parent = Box(nullptr, "parent", c.parentPosition, {10, 10});
    // Rotations are in degrees, counter-clockwise with y up. In the last case the child's offset
    // (100, 0) turns to (0, 100), putting the image at world (100, 100); its top-left corner
    // (−100, 50) turns to (−50, −100), which gives world (50, 0) and canvas (410, 640).
    parent->transform().localRotation = c.parentRotation;
    Image* image = ImageBox(parent, "image", c.position, {200, 100});
    image->transform().localRotation = c.rotation;
    image->transform().localScale = c.scale;
    Draw();
    std::vector<Vertex> v = backend.AllVertices();
    ASSERT_EQ(v.size(), 6u);
    // Corners are named on the unturned image: vertices 0, 1 and 2 run from top left to bottom
    // right, and 5 is the bottom left. At 180° with double width the top left therefore lands at
    // the lower right, (560, 690).
    ExpectNear(v[0].position, c.topLeft, "top left");
    ExpectNear(v[1].position, c.topRight, "top right");
    ExpectNear(v[2].position, c.bottomRight, "bottom right");
    ExpectNear(v[5].position, c.bottomLeft, "bottom left");
    // Takes the image along with its parent; otherwise the next case would find more than 6
    // vertices.
    world.DestroyImmediate(parent);
  }
}

TEST_F(CanvasRendererTest, LinearFillCutsTheQuadAndItsPicture) {
  struct Case {
    FillMethod method;
    Vec2 min, max;      // canvas box drawn
    Vec2 uvMin, uvMax;  // part of the picture drawn
  };
  // A 200 × 100 image at the centre: canvas box (260, 590)..(460, 690).
  const Case cases[] = {
      {FillMethod::Horizontal, {260, 590}, {360, 690}, {0, 0}, {0.5f, 1}},
      {FillMethod::Vertical, {260, 640}, {460, 690}, {0, 0.5f}, {1, 1}},  // the lower half
  };
  Image* image = ImageBox(nullptr, "gauge", {0, 0}, {200, 100});
  image->sprite = {7, {64, 64}};
  image->fillAmount = 0.5f;
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    Draw();
    ASSERT_EQ(backend.triangles.size(), 1u);
    EXPECT_EQ(backend.triangles[0].texture, 7u);
    std::vector<Vertex> v = backend.AllVertices();
    ExpectNear(v[0].position, {c.min.x, c.min.y}, "top left");
    ExpectNear(v[2].position, {c.max.x, c.max.y}, "bottom right");
    // The picture is cut in the same proportion as the quad, not squeezed into what is left: with
    // v running down, the lower half starts at v 0.5.
    ExpectNear(v[0].uv, c.uvMin, "uv top left");
    ExpectNear(v[2].uv, c.uvMax, "uv bottom right");
    EXPECT_NEAR(Area(), 100 * 100, 0.5f);
  }
}

TEST_F(CanvasRendererTest, RadialFillSweepsClockwiseFromTheTop) {
  Image* image = ImageBox(nullptr, "countdown", {0, 0}, {200, 100});
  image->fillMethod = FillMethod::Radial360;
  struct Case {
    float amount;
    float area;
  };
  // Each area is the amount times 20000, because the sweep runs as if the rectangle were a
  // stretched square: an eighth reaches the corner, a triangle of 100 × 50 / 2 = 2500. A true 45°
  // ray would meet the top edge halfway and give 1250. An amount that is not a number draws
  // nothing.
  const Case cases[] = {{0, 0}, {0.125f, 2500}, {0.25f, 5000}, {0.5f, 10000}, {0.75f, 15000}, {1, 20000}, {NAN, 0}};
  for (const Case& c : cases) {
    image->fillAmount = c.amount;
    Draw();
    EXPECT_NEAR(Area(), c.area, 0.5f) << c.amount;
  }
  // A quarter is the upper-right quarter of the rectangle (canvas centre 360, 640).
  image->fillAmount = 0.25f;
  Draw();
  // Any quarter would have the area 5000; the positions show where the sweep starts and which way
  // it goes.
  for (const Vertex& v : backend.AllVertices()) {
    EXPECT_GE(v.position.x, 360 - 1e-3f);
    EXPECT_LE(v.position.y, 640 + 1e-3f);
  }
}

TEST_F(CanvasRendererTest, PreservedAspectFitsThePictureInsideTheRectangle) {
  Image* image = ImageBox(nullptr, "icon", {0, 0}, {200, 100});
  image->sprite = {3, {128, 64}, {0, 0}, {0.25f, 1}};  // a 32 × 64 part
  image->preserveAspect = true;
  Draw();
  std::vector<Vertex> v = backend.AllVertices();
  // The 32 × 64 part grows by the smaller of 200 / 32 and 100 / 64, becoming 50 × 100, and is
  // centred: x 335 to 385 around 360.
  ExpectNear(v[0].position, {335, 590}, "top left");
  ExpectNear(v[2].position, {385, 690}, "bottom right");
  ExpectNear(v[2].uv, {0.25f, 1}, "uv bottom right");
}

TEST_F(CanvasRendererTest, GroupsMultiplyTheirAlphaDownTheTree) {
  GameObject* outer = Box(nullptr, "outer", {0, 0}, {400, 400});
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  GameObject* inner = Box(outer, "inner", {0, 0}, {400, 400});
  inner->AddComponent<CanvasGroup>()->alpha = 0.4f;
  Image* image = ImageBox(inner, "image", {0, 0}, {100, 100});
  image->color = {1, 0, 0, 0.5f};
  Text* label = Box(inner, "label", {0, 0}, {100, 40})->AddComponent<Text>();
  label->text = "x";
  Draw();
  ASSERT_EQ(backend.AllVertices().size(), 6u);
  // The groups give 0.5 × 0.4 = 0.2, times the image's own 0.5. The label's colour is left as it
  // was made, so it shows the groups' product.
  EXPECT_NEAR(backend.AllVertices()[0].color.a, 0.1f, 1e-6f);
  ASSERT_EQ(backend.labels.size(), 1u);
  EXPECT_NEAR(backend.labels[0].draw.color.a, 0.2f, 1e-6f);
  outerGroup->alpha = 0;
  Draw();
  EXPECT_TRUE(backend.order.empty());
}

TEST_F(CanvasRendererTest, SkipsWhatCannotShowAndKeepsDrawOrder) {
  ImageBox(nullptr, "first", {0, 0}, {100, 100})->color = Color::Hex(0xff0000);
  ImageBox(nullptr, "inactive", {0, 0}, {100, 100})->gameObject()->SetActive(false);
  ImageBox(nullptr, "disabled", {0, 0}, {100, 100})->SetEnabled(false);
  ImageBox(nullptr, "clear", {0, 0}, {100, 100})->color = Color::Clear();
  ImageBox(nullptr, "offCanvas", {0, 1000}, {100, 100});
  Text* label = Box(nullptr, "label", {0, 0}, {100, 40})->AddComponent<Text>();
  label->text = "between";
  ImageBox(nullptr, "second", {0, 0}, {100, 100})->color = Color::Hex(0x00ff00);
  Scene& later = world.CreateScene("Later");
  later.CreateObject("third")->AddComponent<Image>()->color = Color::Hex(0x0000ff);
  Draw();
  EXPECT_EQ(backend.order, (std::vector<std::string>{"triangles", "between", "triangles"}));
  // The images first and second cannot share a batch, since the text has to be painted between
  // them. The images second and third follow each other directly, even across scenes, and are
  // joined.
  ASSERT_EQ(backend.triangles.size(), 2u);
  EXPECT_EQ(backend.triangles[0].vertices.size(), 6u);
  ASSERT_EQ(backend.triangles[1].vertices.size(), 12u);  // one batch for one texture
  EXPECT_EQ(backend.triangles[0].vertices[0].color.r, 1);
  EXPECT_EQ(backend.triangles[1].vertices[0].color.g, 1);
  EXPECT_EQ(backend.triangles[1].vertices[6].color.b, 1);
}

TEST_F(CanvasRendererTest, TextBoxRunsFromTheRectanglesTopLeftCorner) {
  Text* label = Box(nullptr, "title", {100, 200}, {300, 60})->AddComponent<Text>();
  label->text = "你好";
  label->fontSize = 28;
  label->align = TextAlign::Left;
  label->valign = TextVAlign::Top;
  label->wrap = true;
  label->transform().localRotation = 90;
  Draw();
  ASSERT_EQ(backend.labels.size(), 1u);
  const auto& drawn = backend.labels[0];
  EXPECT_EQ(drawn.text, "你好");
  EXPECT_EQ(drawn.draw.fontSize, 28);
  EXPECT_EQ(drawn.draw.align, TextAlign::Left);
  EXPECT_EQ(drawn.draw.valign, TextVAlign::Top);
  EXPECT_TRUE(drawn.draw.wrap);
  // The size stays that of the unturned box; the rotation is carried by the transform, which maps
  // box coordinates, y down from the top-left corner, to the canvas.
  ExpectNear(drawn.draw.size, {300, 60}, "box size");
  // Local top-left (−150, 30) turned a quarter: world (70, 50), canvas (430, 590).
  ExpectNear(drawn.draw.transform.Apply({0, 0}), {430, 590}, "box top left");
  ExpectNear(drawn.draw.transform.Apply({300, 60}), {490, 290}, "box bottom right");
}

TEST_F(CanvasRendererTest, MaskRejectsAndCutsWhatLiesOutside) {
  // A viewport 200 high around the centre: canvas y 540..740.
  GameObject* viewport = Box(nullptr, "viewport", {0, 0}, {200, 200});
  viewport->AddComponent<RectMask>();
  Image* inside = ImageBox(viewport, "inside", {0, 0}, {100, 100});
  Image* across = ImageBox(viewport, "across", {0, 100}, {100, 100});  // its lower half shows
  across->sprite = {5, {16, 16}};
  ImageBox(viewport, "outside", {0, 300}, {100, 100});
  Text* hidden = Box(viewport, "hidden", {0, -300}, {100, 40})->AddComponent<Text>();
  hidden->text = "gone";
  Text* straddling = Box(viewport, "straddling", {0, 100}, {100, 40})->AddComponent<Text>();
  straddling->text = "half";
  Draw();
  ASSERT_EQ(backend.labels.size(), 1u) << "only the text that shows in part";
  EXPECT_EQ(backend.labels[0].text, "half");
  // Text is not cut like triangles: the label is handed on whole, with the mask's rectangle as its
  // clip bounds.
  ExpectNear(backend.labels[0].draw.clipMin, {260, 540}, "cut to the mask");
  ExpectNear(backend.labels[0].draw.clipMax, {460, 740}, "cut to the mask");
  straddling->gameObject()->SetActive(false);
  backend.labels.clear();
  ASSERT_EQ(backend.triangles.size(), 2u);
  EXPECT_EQ(backend.triangles[0].vertices.size(), 6u);
  EXPECT_NEAR(Area(), 100 * 100 + 100 * 50, 0.5f);
  for (const Vertex& v : backend.triangles[1].vertices) {
    // The image across spans canvas y 490 to 590 and is cut at 540, halfway down its picture.
    EXPECT_GE(v.position.y, 540 - 1e-3f);
    // The cut edge shows the picture's lower half only.
    if (std::fabs(v.position.y - 540) < 1e-3f) {
      EXPECT_NEAR(v.uv.y, 0.5f, 1e-5f);
    }
  }
  // With these two and the straddling text off, the boxes outside and hidden are still active
  // under the mask, so an empty frame shows that both are dropped whole.
  inside->gameObject()->SetActive(false);
  across->gameObject()->SetActive(false);
  Draw();
  EXPECT_TRUE(backend.order.empty());
}

}  // namespace
}  // namespace engine
