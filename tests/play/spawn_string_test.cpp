/*
 * Checks that a spawn kind resolves to a template name, that the instance comes from the right one
 * of two pools, and that despawning hands it back for reuse. SpawnString is called without a pool
 * argument, so the fixture has to build the scene and name both pools before any test body runs.
 * The last test uses a bare world, where the calls must log and return null.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "play/spawn_string.h"

namespace {

// The game scene's two pools, holding the four pooled templates.
class SpawnStringTest : public ::testing::Test {
 protected:
  SpawnStringTest() {
    // The builders are empty because the tests look only at an instance's name, active state and
    // pool.
    for (const char* name : {"TileRow", "sound_spot", "face_eff", "BonusTile_eff"}) {
      engine::Templates::Register(name, [](engine::GameObject&) {});
    }
    engine::GameObject* holder = world.CreateScene("Game").CreateObject("ObjPoolGame");
    tilePool = holder->AddChild("Tiles")->AddComponent<engine::ObjectPool>("TilePool");
    objectPool = holder->AddChild("Objects")->AddComponent<engine::ObjectPool>("ObjectPool");
  }
  // Registration goes through static calls, so it would outlive this fixture's world and reach the
  // next test.
  ~SpawnStringTest() override { engine::Templates::Clear(); }

  engine::World world;
  engine::ObjectPool* tilePool = nullptr;
  engine::ObjectPool* objectPool = nullptr;
};

TEST_F(SpawnStringTest, SpawnsEachKindFromItsPool) {
  struct Case {
    SpawnStringType type;
    const char* name;
    bool fromTilePool;
  };
  const Case cases[] = {
      {SpawnStringType::TileRow, "TileRow", true},
      {SpawnStringType::LongTileSoundSpot, "sound_spot", true},
      {SpawnStringType::ClickTileEffect, "face_eff", false},
      {SpawnStringType::ClickBonusTileEffect, "BonusTile_eff", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SpawnString::Get(c.type), c.name);
    engine::GameObject* spawned = SpawnString::Spawn(c.type);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name(), c.name);
    EXPECT_TRUE(spawned->activeInHierarchy());
    // Both pools are asked, so an instance that neither or both of them count as theirs fails too.
    EXPECT_EQ(tilePool->IsSpawned(spawned), c.fromTilePool);
    EXPECT_EQ(objectPool->IsSpawned(spawned), !c.fromTilePool);
  }
}

TEST_F(SpawnStringTest, AnUnknownKindHasNoName) {
  engine::LogCapture capture;
  const auto unknown = static_cast<SpawnStringType>(4);
  EXPECT_EQ(SpawnString::Get(unknown), "");
  EXPECT_EQ(SpawnString::Spawn(unknown), nullptr);  // the pool has nothing without a name
  // One message comes from Get and one from Spawn, which looks the name up as well.
  EXPECT_EQ(capture.Count("not set string type"), 2);
}

TEST_F(SpawnStringTest, DespawnReturnsEffectsToTheObjectPool) {
  engine::GameObject* now = SpawnString::Spawn(SpawnStringType::ClickTileEffect);
  engine::GameObject* later = SpawnString::Spawn(SpawnStringType::ClickBonusTileEffect);
  SpawnString::Despawn(now);
  SpawnString::Despawn(later, 0.5f);
  EXPECT_FALSE(objectPool->IsSpawned(now));
  EXPECT_FALSE(now->activeSelf());
  // 5 * 0.05 = 0.25 s is half the delay, so the effect is still out; ten more frames bring 0.75 s,
  // past the 0.5 s.
  for (int i = 0; i < 5; ++i) world.Frame(0.05f);
  EXPECT_TRUE(objectPool->IsSpawned(later));
  for (int i = 0; i < 10; ++i) world.Frame(0.05f);
  EXPECT_FALSE(objectPool->IsSpawned(later));
  // A free instance is taken again rather than a new one made.
  EXPECT_EQ(SpawnString::Spawn(SpawnStringType::ClickTileEffect), now);
}

TEST(SpawnStringWithoutPoolsTest, NothingIsSpawned) {
  engine::World world;
  engine::LogCapture capture;
  EXPECT_EQ(SpawnString::Spawn(SpawnStringType::TileRow), nullptr);
  EXPECT_EQ(SpawnString::Spawn(SpawnStringType::ClickTileEffect), nullptr);
  SpawnString::Despawn(nullptr);
  EXPECT_TRUE(capture.Contains("no pool TilePool"));
  // One is from the effect's spawn, the other from Despawn, which reaches for the pool even with a
  // null instance.
  EXPECT_EQ(capture.Count("no pool ObjectPool"), 2);
}

}  // namespace
