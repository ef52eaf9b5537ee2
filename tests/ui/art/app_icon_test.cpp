/*
 * Checks the icon PaintAppIcon draws against the desktop's SVG file by comparing colours at chosen
 * points. Rectangles and circles are pulled out of the SVG with regular expressions and kept in
 * file order, which is also the order they are painted in. The painted picture is then sampled at
 * the middle of each shape, scaled to the icon's size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ui/art/app_icon_painter.h"

namespace {

// A filled shape of packaging/lumo.svg, in its 128 x 128 units.
struct SvgShape {
  bool circle;
  float x, y, w, h;  // a circle's centre and radius as x, y, w
  unsigned fill;
  engine::Vec2 Middle() const { return circle ? engine::Vec2{x, y} : engine::Vec2{x + w / 2, y + h / 2}; }
  // Edges are excluded and corner radii are not read, so a rectangle counts as its full box.
  bool Covers(engine::Vec2 p) const {
    if (circle) return std::hypot(p.x - x, p.y - y) < w;
    return p.x > x && p.x < x + w && p.y > y && p.y < y + h;
  }
};

// The word boundary keeps "x" from matching inside "cx" or "rx". An attribute that is absent gives
// the fallback.
float Number(const std::string& tag, const std::string& name, float fallback) {
  std::smatch m;
  const std::regex attribute("\\b" + name + "=\"([0-9.]+)\"");
  return std::regex_search(tag, m, attribute) ? std::stof(m[1]) : fallback;
}

std::vector<SvgShape> ShapesOfTheDesktopIcon() {
  std::ifstream file(std::filesystem::path(LUMO_TEST_DATA_DIR).parent_path() / "packaging" / "lumo.svg");
  std::stringstream text;
  // A file that cannot be opened leaves the text empty and so the list, which the test's count of
  // 8 reports.
  text << file.rdbuf();
  const std::string svg = text.str();
  std::vector<SvgShape> shapes;
  const std::regex element("<(rect|circle)\\b[^>]*>");
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
    const std::string tag = it->str();
    std::smatch fill;
    // Shapes without a six-digit hex fill are skipped, for example one filled with a gradient.
    if (!std::regex_search(tag, fill, std::regex("fill=\"#([0-9a-fA-F]{6})\""))) continue;
    const unsigned rgb = std::stoul(fill[1], nullptr, 16);
    if ((*it)[1] == "circle") {
      shapes.push_back({true, Number(tag, "cx", 0), Number(tag, "cy", 0), Number(tag, "r", 0), 0, rgb});
    } else {
      shapes.push_back({false, Number(tag, "x", 0), Number(tag, "y", 0), Number(tag, "width", 0),
                        Number(tag, "height", 0), rgb});
    }
  }
  return shapes;
}

// The window's icon is the menus' icon: at the middle of every shape of the
// file, the painted icon has the colour of the topmost shape there.
TEST(AppIconTest, IsThePictureOfTheDesktopsIconFile) {
  const std::vector<SvgShape> shapes = ShapesOfTheDesktopIcon();
  ASSERT_EQ(shapes.size(), 8u) << "the tile, four keys, two pressed keys and the touch";
  for (int size : {128, 64}) {
    const float scale = static_cast<float>(size) / 128;
    const engine::Picture icon = PaintAppIcon(size);
    ASSERT_EQ(icon.width(), size);
    for (const SvgShape& shape : shapes) {
      const engine::Vec2 middle = shape.Middle();
      unsigned top = 0;
      for (const SvgShape& other : shapes) {
        // No break here: later shapes lie on top, so the last match wins.
        if (other.Covers(middle)) top = other.fill;
      }
      const engine::Color want = engine::Color::Hex(top);
      // At 64 px the scale is 0.5, so a middle at (64, 40) is read from pixel (32, 20).
      const engine::Color got =
          icon.At(static_cast<int>(middle.x * scale), static_cast<int>(middle.y * scale));
      // 0.02 allows about five steps of an 8-bit channel.
      EXPECT_NEAR(got.r, want.r, 0.02f) << size << " px at " << middle.x << "," << middle.y;
      EXPECT_NEAR(got.g, want.g, 0.02f) << size << " px at " << middle.x << "," << middle.y;
      EXPECT_NEAR(got.b, want.b, 0.02f) << size << " px at " << middle.x << "," << middle.y;
      EXPECT_NEAR(got.a, 1, 0.02f) << size << " px at " << middle.x << "," << middle.y;
    }
    EXPECT_LT(icon.At(0, 0).a, 0.1f) << "the tile's corners are round";
  }
}

}  // namespace
