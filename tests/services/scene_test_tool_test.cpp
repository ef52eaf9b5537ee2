/*
 * Shows that SceneTestTool supplies the object pools that SpawnString needs when the game screen
 * runs without the rest of the game. The same spawn is tried before and after the tool is added,
 * so the null result turning into objects can be put down to the tool.
 */
#include "services/scene_test_tool.h"

#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "play/game_screen.h"
#include "play/spawn_string.h"
#include "services_fixture.h"

namespace {

class SceneTestToolTest : public ServicesTest {
 protected:
  SceneTestToolTest() { GameScreen::RegisterTemplates(); }
};

TEST_F(SceneTestToolTest, GameScreenRunOnItsOwnGetsThePoolsItSpawnsFrom) {
  // Without the tool nothing provides the pools.
  EXPECT_EQ(SpawnString::Spawn(SpawnStringType::TileRow), nullptr);

  engine::GameObject* root = h().world().CreateScene("SceneTest").CreateObject("SceneTestTool");
  auto* tool = root->AddComponent<SceneTestTool>();
  // No frame has been stepped, so the pool must be set up while AddComponent runs and not at a
  // later start.
  ASSERT_TRUE(tool->ObjPoolGame);
  EXPECT_EQ(tool->ObjPoolGame->Parent(), root);
  for (SpawnStringType type : {SpawnStringType::TileRow, SpawnStringType::LongTileSoundSpot}) {
    SCOPED_TRACE(SpawnString::Get(type));
    engine::GameObject* spawned = SpawnString::Spawn(type);
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->activeInHierarchy());
  }
  EXPECT_NE(engine::ObjectPool::Find(SpawnString::kObjectPool), nullptr);
}

}  // namespace
