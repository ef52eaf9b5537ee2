/*
 * Builds small object trees in a world and steps it by hand, checking when component hooks run and
 * when objects really go away. Probes write their hooks to one shared list, which the tests
 * compare and clear between steps. Adding a component or changing activation calls hooks at once,
 * while Start and Update wait for a frame. Destroy and UnloadScene are deferred to the end of a
 * frame, and DestroyImmediate is not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Global, so it outlives the components that write to it, including those torn down with the
// world.
std::vector<std::string> calls;

// Logs each hook as "tag.Hook". Updates are counted instead, which keeps the list the same however
// many frames run.
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  int updates = 0;

 protected:
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

// Overrides nothing, so it has no reason to stay on the update list.
class Idle : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  World world;
  // Initialised from world, so it must stay declared after it.
  Scene& scene = world.CreateScene("Test");
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossActivationAndDestruction) {
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = parent->AddChild("child");
  parent->AddComponent<Probe>("p");
  child->AddComponent<Probe>("c");
  // Both hooks run inside AddComponent, and Start is missing until the first frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  calls.clear();
  world.Frame(1 / 60.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "c.Start"}));
  calls.clear();
  parent->SetActive(false);
  // Disabling goes from child to parent and enabling from parent to child, so a child's hooks run
  // while its parent is still enabled.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "p.OnDisable"}));
  calls.clear();
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
  calls.clear();
  world.DestroyImmediate(parent);
  // The child finishes both of its hooks before the parent begins, rather than all disables coming
  // first.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* o = scene.CreateObject("o");
  o->SetActive(false);
  o->AddComponent<Probe>("x");
  // Even Awake is held back while the object is inactive.
  EXPECT_TRUE(calls.empty());
  o->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(LifecycleTest, OnlyComponentsThatUpdateStayOnTheUpdateList) {
  GameObject* o = scene.CreateObject("o");
  auto* probe = o->AddComponent<Probe>("u");
  for (int i = 0; i < 50; ++i) o->AddChild("idle")->AddComponent<Idle>();
  world.Frame(0.016f);
  world.Frame(0.016f);
  // 51 components exist, but after two frames just the probe is listed.
  EXPECT_EQ(world.UpdatingCount(), 1u);
  EXPECT_EQ(probe->updates, 2);
  // Disabling pauses the count at 2, and enabling resumes it without a new Start being needed.
  probe->SetEnabled(false);
  world.Frame(0.016f);
  EXPECT_EQ(probe->updates, 2);
  probe->SetEnabled(true);
  world.Frame(0.016f);
  EXPECT_EQ(probe->updates, 3);
}

TEST_F(LifecycleTest, RefReadsNullOnlyAfterDeferredDestruction) {
  GameObject* o = scene.CreateObject("o");
  Ref<GameObject> ref(o);
  Ref<Component> comp(o->AddComponent<Idle>());
  world.Destroy(o);
  world.Destroy(o);  // twice is harmless
  // Destroy merely marks the object, so the handle stays good for the rest of the frame.
  EXPECT_TRUE(ref);
  world.Frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(scene.root()->ChildCount(), 0u);
}

// A new object may take the dead one's slot and even its address: the old handle stays stale.
TEST_F(LifecycleTest, RefToADeadObjectStaysNullWhenItsSlotIsReused) {
  GameObject* first = scene.CreateObject("first");
  Ref<GameObject> stale(first);
  world.Destroy(first);
  world.Frame(0.016f);
  std::vector<Ref<GameObject>> fresh;
  // Creates many objects so that reuse of the freed slot is likely.
  for (int i = 0; i < 64; ++i) fresh.emplace_back(scene.CreateObject("again"));
  EXPECT_FALSE(stale);
  EXPECT_EQ(stale.Get(), nullptr);
  for (const auto& ref : fresh) EXPECT_TRUE(ref);
  // A copied handle must follow the object's death just like the one it came from.
  Ref<GameObject> copy = fresh.front();
  world.Destroy(fresh.front().Get());
  world.Frame(0.016f);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(fresh.back());
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsSafe) {
  // Destroys another object and then its own from inside Update, while the world is walking its
  // components.
  class Killer : public Component {
   public:
    Ref<GameObject> victim;
   protected:
    void Update() override {
      World::Current().Destroy(victim.Get());
      World::Current().Destroy(gameObject());
    }
  };
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  b->AddComponent<Probe>("b");
  // The victim can be set after AddComponent because Update does not run before the next frame.
  a->AddComponent<Killer>()->victim = b;
  world.Frame(0.016f);
  EXPECT_EQ(scene.root()->ChildCount(), 0u);
}

TEST_F(LifecycleTest, UnloadedSceneGoesAtEndOfFrame) {
  Scene& other = world.CreateScene("Other");
  other.CreateObject("x")->AddComponent<Probe>("x");
  world.UnloadScene(&other);
  // The scene can no longer be found by name at once, though its objects live until the frame
  // ends.
  EXPECT_EQ(world.FindScene("Other"), nullptr);
  world.Frame(0.016f);
  EXPECT_EQ(world.Scenes().size(), 1u);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "x.OnDestroy"), calls.end());
}

TEST_F(LifecycleTest, RegisteredScenesLoadAdditivelyByName) {
  world.RegisterScene("Lobby", [](Scene& s) { s.CreateObject("LobbyRoot")->AddComponent<Probe>("lobby"); });
  Scene* lobby = world.LoadSceneAdditive("Lobby");
  ASSERT_NE(lobby, nullptr);
  EXPECT_NE(lobby->root()->Find("LobbyRoot"), nullptr);
  // The fixture's own scene holds no Probe, so the search must reach the added scene.
  EXPECT_EQ(world.FindObjectOfType<Probe>(), lobby->root()->Find("LobbyRoot")->GetComponent<Probe>());
  EXPECT_EQ(world.LoadSceneAdditive("Nowhere"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsOrderAndRefusesCycles) {
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  GameObject* c = a->AddChild("c");
  // Index 0 puts b ahead of c, which moves to 1.
  b->SetParent(a, 0);
  EXPECT_EQ(a->Child(0), b);
  EXPECT_EQ(a->Child(1), c);
  // c is a child of a, so this would close a loop. The call changes nothing and a stays under the
  // root.
  a->SetParent(c);
  EXPECT_EQ(a->Parent(), scene.root());
  c->SetAsFirstSibling();
  EXPECT_EQ(a->Find("c"), c);
  EXPECT_EQ(c->SiblingIndex(), 0);
}

TEST_F(LifecycleTest, ZeroScaleCoversNoPointAndLeavesChildrenInPlace) {
  GameObject* o = scene.CreateObject("o");
  o->transform().localPosition = {300, 300};
  o->transform().localScale = {0, 0};
  // A zero scale has no inverse. Falling back to zero would map each world point to the local
  // origin and make the object cover everything.
  EXPECT_FALSE(o->transform().ContainsWorldPoint({0, 0}));
  EXPECT_FALSE(o->transform().ContainsWorldPoint({300, 300}));
  GameObject* child = o->AddChild("child");
  child->transform().localPosition = {5, 5};
  // With a zero parent scale no local position can reach the requested point, so the old one is
  // kept.
  child->transform().SetWorldPosition({10, 10});
  EXPECT_EQ(child->transform().localPosition, (Vec2{5, 5}));
}

TEST_F(LifecycleTest, FrameTimeIsClampedAndScaled) {
  world.time().timeScale = 0.5f;
  world.Frame(5.0f);
  // Five seconds are cut to a third of a second before scaling, and half of that is the sixth
  // below. Negative time becomes zero.
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 6.0f);
  world.Frame(-1.0f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
}

}  // namespace
}  // namespace engine
