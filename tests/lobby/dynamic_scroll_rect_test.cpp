#include "lobby/dynamic_scroll_rect.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The owner of the list: hands back the leaving object, or nothing from `refuseFrom` on.
struct Owner : IEventDynamicScrollRect {
  std::vector<std::pair<GameObject*, int>> requests;
  int refuseFrom = 1 << 30;
  GameObject* GetReplaceObject(GameObject* replaceObj, int index) override {
    requests.emplace_back(replaceObj, index);
    return index >= refuseFrom ? nullptr : replaceObj;
  }
};

class DynamicScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Debug::SetQuiet(true); }
  void TearDown() override { engine::Debug::SetQuiet(false); }

  template <class List>
  List* Make(Vec2 viewSize, int liveObjects) {
    GameObject* view = world.CreateScene("list").CreateObject("View");
    view->transform().size = viewSize;
    view->transform().pivot = {0, 1};
    GameObject* content = view->AddChild("Content");
    content->transform().pivot = {0, 1};
    auto* list = view->AddComponent<List>();
    list->content = content;
    list->inertia = false;
    for (int i = 0; i < liveObjects; ++i) objects.push_back(content->AddChild("Item" + std::to_string(i)));
    return list;
  }
  // Scrolls to distance d along the list and runs a frame.
  void ScrollTo(DynamicScrollRect& list, float d) {
    list.content->transform().localPosition = list.GetVector(d * static_cast<float>(list.ReverseOneOrMinusOne()));
    world.Frame(1.0f / 60);
  }

  engine::World world;
  Owner owner;
  std::vector<GameObject*> objects;
};

TEST_F(DynamicScrollRectTest, VerticalHundredItemsLayOutAndRecycleTheFirstLine) {
  auto* list = Make<DynamicScrollRectVertical>({720, 760}, 10);
  list->Init(&owner, objects, 100, 150, 2, 1, 0, 0);
  EXPECT_FLOAT_EQ(list->content->transform().size.y, 100 * 152);
  EXPECT_FLOAT_EQ(list->viewListSize, 1520);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(objects[i]->transform().localPosition.y, -2 - 152.0f * i) << i;

  ScrollTo(*list, 1520 - 760 - 1);
  EXPECT_TRUE(owner.requests.empty());
  ScrollTo(*list, 1520 - 760);
  ASSERT_EQ(owner.requests.size(), 1u);
  EXPECT_EQ(owner.requests[0], std::make_pair(objects[0], 10));
  EXPECT_FLOAT_EQ(objects[0]->transform().localPosition.y, -1520);
  EXPECT_FLOAT_EQ(list->viewStartPosition, 152);
  EXPECT_EQ(list->listStartIndex, 1);
  EXPECT_EQ(list->listObjects[0], nullptr);
  EXPECT_EQ(list->listObjects[10], objects[0]);
  EXPECT_EQ(list->GetFirstListItem(), objects[1]);
  EXPECT_EQ(objects[0]->SiblingIndex(), 9);
}

TEST_F(DynamicScrollRectTest, AFastScrollMovesSeveralLinesInOneFrameAndBackToTheTop) {
  auto* list = Make<DynamicScrollRectVertical>({720, 760}, 10);
  list->Init(&owner, objects, 100, 150, 2, 1, 0, 0);
  ScrollTo(*list, 152 * 30);
  EXPECT_EQ(list->listStartIndex, 26);  // the window's end reaches line 35 of 100
  EXPECT_FLOAT_EQ(list->viewStartPosition, 26 * 152);
  for (int i = 26; i < 36; ++i) {
    ASSERT_NE(list->listObjects[i], nullptr) << i;
    EXPECT_FLOAT_EQ(list->listObjects[i]->transform().localPosition.y, -152.0f * i) << i;
  }
  ScrollTo(*list, 0);
  EXPECT_EQ(list->listStartIndex, 0);
  EXPECT_FLOAT_EQ(list->viewStartPosition, 0);
  // Back at the top the lines sit without the leading spacing.
  EXPECT_FLOAT_EQ(list->listObjects[0]->transform().localPosition.y, 0);
  const std::size_t asked = owner.requests.size();
  world.Frame(1.0f / 60);
  EXPECT_EQ(owner.requests.size(), asked);  // at rest at the top: nothing more to move
}

TEST_F(DynamicScrollRectTest, ItemsPivotedAtTheirCentreSitInTheirLinesBeforeAndAfterMoving) {
  auto* list = Make<DynamicScrollRectVertical>({720, 760}, 10);
  list->itemPivotOffset = 75;
  list->Init(&owner, objects, 100, 152, 0, 1, 0, 0);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(objects[i]->transform().localPosition.y, -75 - 152.0f * i) << i;
  ScrollTo(*list, 152 * 30);
  for (int i = 26; i < 36; ++i) {
    ASSERT_NE(list->listObjects[i], nullptr) << i;
    EXPECT_FLOAT_EQ(list->listObjects[i]->transform().localPosition.y, -75 - 152.0f * i) << i;
  }
  ScrollTo(*list, 0);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(list->listObjects[i]->transform().localPosition.y, -75 - 152.0f * i) << i;
}

TEST_F(DynamicScrollRectTest, GridOfThreeMovesWholeLinesAndStopsAtTheListEnd) {
  auto* list = Make<DynamicScrollRectVertical>({600, 300}, 6);
  list->Init(&owner, objects, 10, 150, 0, 3, 200, 0);
  EXPECT_FLOAT_EQ(list->content->transform().size.y, 4 * 150);  // (10 - 1) / 3 + 1 lines
  EXPECT_EQ(objects[4]->transform().localPosition, (Vec2{200, -150}));  // line 1, column 1

  ScrollTo(*list, 0.5f);
  ASSERT_EQ(owner.requests.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(owner.requests[k], std::make_pair(objects[k], 6 + k));
    EXPECT_EQ(objects[k]->transform().localPosition, (Vec2{200.0f * k, -300}));
  }
  ScrollTo(*list, 300);  // the bottom: only item 9 is left, one object of the last line
  ASSERT_EQ(owner.requests.size(), 4u);
  EXPECT_EQ(owner.requests[3].second, 9);
  EXPECT_EQ(list->listStartIndex, 4);
  EXPECT_FLOAT_EQ(list->viewStartPosition, 150);  // the partial line leaves the window start in place
  world.Frame(1.0f / 60);
  EXPECT_EQ(owner.requests.size(), 4u);
}

TEST_F(DynamicScrollRectTest, FewerItemsThanObjectsNeverMove) {
  auto* list = Make<DynamicScrollRectVertical>({720, 1000}, 8);
  list->Init(&owner, objects, 5, 150, 2, 1, 0, 0);
  ScrollTo(*list, 0);
  ScrollTo(*list, 400);
  EXPECT_TRUE(owner.requests.empty());
}

TEST_F(DynamicScrollRectTest, HorizontalListLaysLinesRightwardsAndColumnsUpwards) {
  auto* list = Make<DynamicScrollRectHorizontal>({500, 400}, 4);
  list->Init(&owner, objects, 20, 100, 10, 2, 150, 5);
  EXPECT_FLOAT_EQ(list->content->transform().size.x, 10 * 110);
  EXPECT_EQ(objects[0]->transform().localPosition, (Vec2{10, 0}));
  EXPECT_EQ(objects[1]->transform().localPosition, (Vec2{10, 155}));
  EXPECT_EQ(objects[2]->transform().localPosition, (Vec2{120, 0}));
  // A 500-wide window over 220 of live lines: lines move until the live ones reach past its end.
  ScrollTo(*list, 0);
  ASSERT_EQ(owner.requests.size(), 6u);
  EXPECT_EQ(owner.requests[0], std::make_pair(objects[0], 4));
  EXPECT_EQ(owner.requests[5], std::make_pair(objects[1], 9));
  EXPECT_EQ(list->listStartIndex, 6);
  EXPECT_FLOAT_EQ(list->viewStartPosition, 330);
  EXPECT_EQ(objects[2]->transform().localPosition, (Vec2{330, 0}));
  EXPECT_EQ(objects[0]->transform().localPosition, (Vec2{440, 0}));
  EXPECT_EQ(objects[1]->transform().localPosition, (Vec2{440, 155}));
}

TEST_F(DynamicScrollRectTest, AnOwnerWithNothingToShowEndsTheListWithoutLoopingOrHalfAMove) {
  auto* list = Make<DynamicScrollRectVertical>({600, 300}, 6);
  list->Init(&owner, objects, 30, 150, 0, 3, 200, 0);
  owner.refuseFrom = 7;  // item 6 comes, item 7 does not
  ScrollTo(*list, 1);
  ASSERT_EQ(owner.requests.size(), 2u);
  EXPECT_EQ(list->listMaxCount, 7);
  EXPECT_EQ(list->listStartIndex, 1);
  EXPECT_FLOAT_EQ(list->viewStartPosition, 0);
  for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60);
  EXPECT_EQ(owner.requests.size(), 2u);  // never asked again
  // Scrolling back is refused too: the window stays where its objects are.
  owner.refuseFrom = -1;
  ScrollTo(*list, 0);
  EXPECT_EQ(list->listStartIndex, 1);
  EXPECT_FLOAT_EQ(list->viewStartPosition, 0);
}

TEST_F(DynamicScrollRectTest, RemovingTheObjectsStopsBothSteps) {
  auto* list = Make<DynamicScrollRectVertical>({720, 760}, 10);
  list->Init(&owner, objects, 100, 150, 2, 1, 0, 0);
  list->RemoveAllListObjects();
  EXPECT_EQ(list->GetFirstListItem(), nullptr);
  ScrollTo(*list, 5000);
  EXPECT_TRUE(owner.requests.empty());
}

}  // namespace
