/*
 * Checks where a grid layout group puts its children and what size it asks for. The fixture builds
 * one grid with fixed measures; each test adds cells, then calls Layout itself or lets a world
 * frame do it. Expected positions are those of a child's pivot, measured from the grid's centre.
 */
#include "engine/ui/grid_layout_group.h"
#include "ui_test.h"

namespace engine {
namespace {

// A 400 × 400 grid around the origin: cells 100 × 50, gaps 10 × 20, padding 5 left and 8 top.
class GridLayoutGroupTest : public UiTest {
 protected:
  void SetUp() override {
    grid = Box(nullptr, "grid", {0, 0}, {400, 400})->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 7, 8, 9};
    grid->constraintCount = 3;
  }
  GameObject* AddCell() { return Box(grid->gameObject(), "cell", {0, 0}, {1, 1}); }
  GridLayoutGroup* grid = nullptr;
};

TEST_F(GridLayoutGroupTest, SevenChildrenFillThreeColumnsRowByRow) {
  for (int i = 0; i < 7; ++i) AddCell();
  grid->Layout();
  // The first centre is -200 + 5 + 50 = -145 across and 200 - 8 - 25 = 167 up; columns step by 100
  // + 10, rows by 50 + 20.
  const Vec2 expected[] = {{-145, 167}, {-35, 167}, {75, 167}, {-145, 97}, {-35, 97}, {75, 97}, {-145, 27}};
  for (int i = 0; i < 7; ++i) {
    const Transform& t = grid->gameObject()->Child(i)->transform();
    EXPECT_EQ(t.localPosition, expected[i]) << i;
    EXPECT_EQ(t.size, (Vec2{100, 50}));
  }
  // The third row counts in full though it holds one cell: 3 × 50 + 2 × 20 = 190.
  EXPECT_EQ(grid->PreferredSize(), (Vec2{5 + 7 + 320, 8 + 9 + 190}));
}

TEST_F(GridLayoutGroupTest, PlacesByEachChildsPivotAndSkipsHiddenChildren) {
  GameObject* hidden = AddCell();
  hidden->SetActive(false);
  GameObject* corner = AddCell();
  corner->transform().pivot = {0, 1};
  grid->Layout();
  EXPECT_EQ(corner->transform().localPosition, (Vec2{-195, 192}));  // the first cell's top-left corner
  EXPECT_EQ(hidden->transform().localPosition, (Vec2{0, 0}));
}

TEST_F(GridLayoutGroupTest, ChangedChildrenSettleByTheNextFrame) {
  GameObject* first = AddCell();
  GameObject* second = AddCell();
  world.Frame(1 / 60.f);
  EXPECT_EQ(second->transform().localPosition, (Vec2{-35, 167}));
  GameObject* third = AddCell();
  // The sibling order is now second, third, first, and the cells follow it.
  first->SetAsLastSibling();
  world.Frame(1 / 60.f);
  EXPECT_EQ(second->transform().localPosition, (Vec2{-145, 167}));
  EXPECT_EQ(third->transform().localPosition, (Vec2{-35, 167}));
  EXPECT_EQ(first->transform().localPosition, (Vec2{75, 167}));
}

}  // namespace
}  // namespace engine
