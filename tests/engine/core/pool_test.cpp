/*
 * Spawns objects from a named template through a pool, returns them and checks that they come back
 * inactive, idle and ready for reuse. Templates are process-wide, so they are registered before
 * each test and cleared after it, while the pool lives in the test's own world.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class Pooled : public Component {
 public:
  int despawns = 0;
  int ticks = 0;
  // Never ends by itself, so a count that stands still proves the pool stopped it.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }

 protected:
  void OnDespawned() override { ++despawns; }
};

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Templates::Register("Row", [](GameObject& root) {
      root.AddComponent<Pooled>();
      root.AddChild("Cell");
    });
    // Added under the name that ObjectPool::Find looks up.
    pool = scene.CreateObject("Pools")->AddComponent<ObjectPool>("TilePool");
  }
  void TearDown() override { Templates::Clear(); }
  World world;
  Scene& scene = world.CreateScene("Test");
  ObjectPool* pool = nullptr;
};

TEST_F(PoolTest, SpawnReusesDespawnedInstances) {
  EXPECT_EQ(ObjectPool::Find("TilePool"), pool);
  GameObject* a = pool->Spawn("Row");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->Find("Cell"), nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  pool->Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->GetComponent<Pooled>()->despawns, 1);
  EXPECT_EQ(pool->Spawn("Row"), a);
  // The one free instance was taken by the line above, so this call has to build another.
  EXPECT_NE(pool->Spawn("Row"), a);
}

TEST_F(PoolTest, DespawnStopsRoutinesAndTweens) {
  GameObject* a = pool->Spawn("Row");
  auto* pooled = a->GetComponent<Pooled>();
  pooled->StartRoutine(pooled->Tick());
  MoveTo(a, {100, 0}, 1.0f);
  world.Frame(0.1f);
  pool->Despawn(a);
  // Read after the despawn, so a further tick in the next frame would show.
  int ticks = pooled->ticks;
  world.Frame(0.1f);
  EXPECT_EQ(pooled->ticks, ticks);
  EXPECT_EQ(world.tweens().Count(), 0u);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(PoolTest, DelayedDespawnAndMovedInstancesComeBack) {
  GameObject* a = pool->Spawn("Row");
  GameObject* board = scene.CreateObject("Board");
  a->SetParent(board);
  // After one frame 0.1 s of 0.25 s has passed. Three more make 0.4 s, and the object must then be
  // back under the pool although it was moved to the board.
  pool->Despawn(a, 0.25f);
  world.Frame(0.1f);
  EXPECT_TRUE(pool->IsSpawned(a));
  for (int i = 0; i < 3; ++i) world.Frame(0.1f);
  EXPECT_FALSE(pool->IsSpawned(a));
  EXPECT_EQ(a->Parent(), pool->gameObject());
}

TEST_F(PoolTest, UnknownTemplateIsLoggedAndGivesNothing) {
  LogCapture capture;
  EXPECT_EQ(pool->Spawn(""), nullptr);
  EXPECT_TRUE(capture.Contains("no template named"));
  pool->Prewarm("Row", 3);
  // Prewarmed instances count as free without having been spawned.
  EXPECT_EQ(pool->FreeCount("Row"), 3);
}

}  // namespace
}  // namespace engine
