#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.hpp"

namespace {

using sk::GameObject;
using sk::World;

// Records every hook it receives into a shared log, tagged with its label.
struct Probe : sk::Behaviour {
    std::vector<std::string>* log;
    std::string label;
    Probe(std::vector<std::string>* l, std::string n) : log(l), label(std::move(n)) {}
    void Awake() override { log->push_back(label + ".Awake"); }
    void OnEnable() override { log->push_back(label + ".OnEnable"); }
    void Start() override { log->push_back(label + ".Start"); }
    void Update() override { log->push_back(label + ".Update"); }
    void OnDisable() override { log->push_back(label + ".OnDisable"); }
    void OnDestroy() override { log->push_back(label + ".OnDestroy"); }
};

struct Marker : sk::Behaviour {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};

class LifecycleTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    void Frame() { world.Step(1.f / 60.f); }
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    GameObject& o = world.Create("a");
    o.AddComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                             "a.Update"}));
}

TEST_F(LifecycleTest, PrefabFieldsAreSetBeforeAwakeOfAnyObjectInTheTree) {
    sk::Prefab prefab("thing", [](GameObject& root) {
        root.AddComponent<Marker>().value = 7;
        root.AddChild("child").AddComponent<Marker>().value = 9;
    });
    GameObject& inst = world.Instantiate(prefab, {1, 2, 3}, sk::Euler(0, 90, 0));
    EXPECT_EQ(inst.GetComponent<Marker>()->seenInAwake, 7);
    EXPECT_EQ(inst.Find("child")->GetComponent<Marker>()->seenInAwake, 9);
    EXPECT_NEAR(inst.Find("child")->transform().position().y, 2.f, 1e-6);
    // The dormant template never wakes.
    EXPECT_EQ(prefab.Get<Marker>()->seenInAwake, -1);
    EXPECT_EQ(prefab.Get<Marker>()->value, 7);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
    GameObject& o = world.Create("a");
    Probe& p = o.AddComponent<Probe>(&log, "a");
    GameObject& child = o.AddChild("child");
    sk::Ref<GameObject> handle(&o);
    sk::Ref<Probe> probe(&p);
    sk::Ref<GameObject> childHandle(&child);
    Frame();
    log.clear();

    struct Killer : sk::Behaviour {
        sk::Ref<GameObject> target;
        bool stillThereAfterDestroy = false;
        void Update() override {
            if (!target) return;
            sk::Destroy(*target);
            stillThereAfterDestroy = static_cast<bool>(target);
            target.reset();
        }
    };
    Killer& k = world.Create("killer").AddComponent<Killer>();
    k.target = handle;
    Frame();  // killer starts
    Frame();  // killer destroys
    EXPECT_TRUE(k.stillThereAfterDestroy);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(log.back(), "a.OnDestroy");
    EXPECT_NE(std::find(log.begin(), log.end(), "a.OnDisable"), log.end());
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksUntilActivated) {
    GameObject& parent = world.Create("parent");
    parent.SetActive(false);
    GameObject& child = parent.AddChild("child");
    child.AddComponent<Probe>(&log, "c");
    Frame();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
    log.clear();
    parent.SetActive(false);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNotStartedOrUpdated) {
    GameObject& o = world.Create("a");
    Probe& p = o.AddComponent<Probe>(&log, "a");
    p.SetEnabled(false);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    log.clear();
    p.SetEnabled(true);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, LookupsFindChildrenParentsAndTags) {
    GameObject& root = world.Create("Hud");
    GameObject& shooter = root.AddChild("Shooter");
    GameObject& button = shooter.AddChild("PowerButton");
    root.AddComponent<Marker>().value = 1;
    button.AddComponent<Marker>().value = 2;
    button.tag = "GameController";
    EXPECT_EQ(root.Find("Shooter/PowerButton"), &button);
    EXPECT_EQ(root.Find("Shooter/Missing"), nullptr);
    EXPECT_EQ(world.Find("Hud/Shooter/PowerButton"), &button);
    EXPECT_EQ(shooter.GetComponentInParent<Marker>()->value, 1);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(world.FindWithTag("GameController"), &button);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 2u);
    shooter.SetActive(false);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(world.FindWithTag("GameController"), nullptr);
}

TEST_F(LifecycleTest, SearchesSkipAnObjectWhoseDestructionIsPending) {
    GameObject& old = world.Create("ball");
    old.AddComponent<Marker>().value = 1;
    Frame();
    sk::Destroy(old);
    GameObject& fresh = world.Create("ball");
    fresh.AddComponent<Marker>().value = 2;
    EXPECT_EQ(world.FindObjectOfType<Marker>()->value, 2);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
}

TEST_F(LifecycleTest, WorldTransformFollowsParentChain) {
    GameObject& a = world.Create("a");
    GameObject& b = a.AddChild("b");
    a.transform().SetPosition({0, 0, 10});
    a.transform().SetRotation(sk::Euler(0, 90, 0));  // forward turns to +x
    b.transform().SetLocalPosition({0, 0, 1});
    EXPECT_NEAR(b.transform().position().x, 1.f, 1e-5);
    EXPECT_NEAR(b.transform().position().z, 10.f, 1e-5);
    b.transform().SetParent(nullptr, true);
    EXPECT_NEAR(b.transform().position().x, 1.f, 1e-5);
    EXPECT_NEAR(b.transform().forward().x, 1.f, 1e-5);
}

}  // namespace
