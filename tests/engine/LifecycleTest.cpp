/*
 * Checks the order in which the engine calls a component's lifecycle methods, then the rules for
 * hierarchy, transforms, component lookup and singletons. Recorder appends one tagged entry per
 * callback to the shared list calls, and the tests compare that list with the exact sequence they
 * expect. The list outlives a single test, so the fixture empties it before each one. Callbacks
 * are set off by adding, showing or enabling a component, by ending a build and by running frames.
 */
#include "support/AppTest.hpp"

#include "engine/scene/Component.hpp"
#include "engine/scene/Singleton.hpp"

#include <string>
#include <vector>

using namespace cw;

namespace {

std::vector<std::string> calls;

// Arguments given to AddComponent reach this constructor, so a test with two recorders can tell
// their entries apart; without one they start with "r".
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class Lifecycle : public test::AppTest {
protected:
    Lifecycle() { calls.clear(); }
};

using Calls = std::vector<std::string>;

// AddComponent runs Awake and OnEnable before it returns. Start waits for the next frame, where it
// comes ahead of even FixedUpdate.
TEST_F(Lifecycle, AwakeAndEnableOnAddStartBeforeFirstUpdate) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls,
              (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, FixedUpdateRunsPerFixedStepAfterStart) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    Frames(1);
    // Drops the entries of the first frame, Start among them, so that the list holds just the step
    // below.
    calls.clear();
    app->Step(0.05); // 0.05 s: two whole fixed steps, 0.01 s carried over
    EXPECT_EQ(calls, (Calls{"r.FixedUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilShown) {
    GameObject* parent = GameObject::Create("p");
    // The child's own active flag is never touched; it is the hidden parent that holds back its
    // Awake.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    // Showing the parent wakes the child within the call. Start is absent because no frame has run
    // since.
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
    GameObject* o = GameObject::Create("o");
    // Outside a build AddComponent would call OnEnable at once. The build holds the callbacks back
    // until the component has been disabled.
    world().BeginBuild();
    auto* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    world().EndBuild(o);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"r.Awake"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(calls,
              (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, BuildDefersAwakeUntilTreeIsComplete) {
    world().BeginBuild();
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>("a");
    GameObject::Create("child", root)->AddComponent<Recorder>("b");
    EXPECT_TRUE(calls.empty());
    world().EndBuild(root);
    // Ending the build goes from parent to child, and one object gets both Awake and OnEnable
    // before the next gets either.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // The new recorder wakes at once but misses the rest of this frame, LateUpdate
            // included. The flag keeps the second frame from adding another.
            if (!spawned) gameObject()->AddComponent<Recorder>();
            spawned = true;
        }
    };
    GameObject::Create("o")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls,
              (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, HierarchyAndSiblingOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    // The children now stand as c, a, b; moving a to the end below gives c, b, a.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    GameObject::Create("deep", b);
    // A path searched from an object leaves out that object's own name, while the world's path
    // starts at the root.
    EXPECT_EQ(root->Find("b/deep")->Path(), "root/b/deep");
    EXPECT_EQ(world().Find("/root/b/deep"), root->Find("b/deep"));
    EXPECT_EQ(world().Find("deep"), root->Find("b/deep"));
    b->SetActive(false);
    EXPECT_EQ(world().Find("deep"), nullptr);        // by name: active objects only
    EXPECT_NE(world().Find("root/b/deep"), nullptr); // by path: inactive too
}

TEST_F(Lifecycle, WorldTransformThroughParents) {
    GameObject* parent = GameObject::Create("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(90);
    GameObject* child = GameObject::Create("c", parent);
    child->SetLocalPosition({1, 0, 0});
    // The local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the parent
    // to (10, 2).
    const Vector3 p = child->Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->Position().x, 0, 1e-5);
    EXPECT_NEAR(child->Position().y, 0, 1e-5);
    // Reparenting keeps the world position unless told otherwise.
    child->SetPosition({3, 4, 0});
    child->SetParent(nullptr);
    EXPECT_NEAR(child->LocalPosition().x, 3, 1e-5);
    EXPECT_NEAR(child->LocalPosition().y, 4, 1e-5);
    // With false the local (3, 4) is kept instead, so the object moves in the world.
    child->SetParent(parent, false);
    EXPECT_NEAR(child->LocalPosition().x, 3, 1e-5);
}

TEST_F(Lifecycle, GetComponentVariants) {
    struct Marker : Component {};
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid", root);
    auto* hidden = GameObject::Create("hidden", root)->AddComponent<Marker>();
    hidden->gameObject()->SetActive(false);
    auto* m = kid->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    // The search skips the hidden child unless true is passed, as in the last count below.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search upwards starts at the object itself.
    EXPECT_EQ(kid->GetComponentInParent<Marker>(), m);
}

struct Board : SceneSingleton<Board> {};
struct Keeper : PersistentSingleton<Keeper> {};

TEST_F(Lifecycle, SingletonClearedOnlyByItsOwnInstance) {
    GameObject* first = GameObject::Create("first");
    auto* a = first->AddComponent<Board>();
    EXPECT_EQ(Board::Ins(), a);
    GameObject* second = GameObject::Create("second");
    auto* b = second->AddComponent<Board>();
    EXPECT_EQ(Board::Ins(), b);
    // Destroying the older board must not clear the instance, which by now is the newer one.
    world().DestroyImmediate(first);
    EXPECT_EQ(Board::Ins(), b);
    world().DestroyImmediate(second);
    EXPECT_EQ(Board::Ins(), nullptr);
}

TEST_F(Lifecycle, SecondPersistentInstanceDestroysItself) {
    auto* keeper = GameObject::Create("Keeper")->AddComponent<Keeper>();
    // A handle turns false once its object is destroyed, so it can still be tested after the
    // duplicate has removed itself inside AddComponent.
    Handle<GameObject> dup(GameObject::Create("Duplicate"));
    dup->AddComponent<Keeper>();
    EXPECT_FALSE(dup);
    EXPECT_EQ(Keeper::Ins(), keeper);
    EXPECT_TRUE(keeper->gameObject()->IsPersistent());
    // Ending the scene spares persistent objects; DestroyAll takes them too and clears the
    // instance.
    world().DestroyScene();
    EXPECT_EQ(Keeper::Ins(), keeper);
    world().DestroyAll();
    EXPECT_EQ(Keeper::Ins(), nullptr);
}

} // namespace
