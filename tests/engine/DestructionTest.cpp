/*
 * Pins down when objects and components die and which callbacks they get on the way. Destroy waits
 * for the end of a frame or for a delay, while DestroyImmediate and DestroyScene act before they
 * return. Handles show whether a target still exists, and a shared list records the order of
 * OnDisable and OnDestroy.
 */
#include "support/AppTest.hpp"

#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

using namespace cw;

namespace {

// Lives outside the components, so the record can still be read after they are gone.
std::vector<std::string> calls;

struct Noted : Component {
    std::string tag;
    explicit Noted(std::string t) : tag(std::move(t)) {}
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class Destruction : public test::AppTest {
protected:
    // The list outlasts each test, so entries of the previous one have to go first.
    Destruction() { calls.clear(); }
};

TEST_F(Destruction, DeferredUntilEndOfFrameThenHandlesReadEmpty) {
    struct DestroysInUpdate : Component {
        Handle<GameObject> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // Once the target is gone its handle reads empty, and later updates do nothing.
            if (!target) return;
            gameObject()->GetWorld().Destroy(target.Get());
            // Asked in the same Update, right after Destroy: the object and its components must
            // still be usable.
            sawAliveAfterDestroy = static_cast<bool>(target) && target->GetComponent<Noted>() != nullptr;
        }
    };
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Noted>("v");
    GameObject::Create("child", victim)->AddComponent<Noted>("c");
    auto* killer = GameObject::Create("killer")->AddComponent<DestroysInUpdate>();
    killer->target = victim;
    Handle<GameObject> handle(victim);
    Frames(1);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(handle);
    // The whole subtree is disabled, parent first, before the first OnDestroy runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(world().Find("victim"), nullptr);
}

TEST_F(Destruction, ImmediateDestroysNowAndChildrenWithIt) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* comp = child->AddComponent<Noted>("c");
    Handle<GameObject> hp(parent), hc(child);
    Handle<Noted> hcomp(comp);
    world().DestroyImmediate(parent);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hcomp);
    EXPECT_TRUE(world().Roots().empty());
}

TEST_F(Destruction, InactiveObjectGetsOnDestroyWithoutOnDisable) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Noted>("n");
    o->SetActive(false);
    // SetActive(false) has already caused an OnDisable; clearing leaves just what the destruction
    // itself calls.
    calls.clear();
    world().DestroyImmediate(o);
    EXPECT_EQ(calls, (std::vector<std::string>{"n.OnDestroy"}));
}

TEST_F(Destruction, OnDestroyThatDestroysOthersIsSafe) {
    struct TakesOthers : Component {
        Handle<GameObject> other;
        void OnDestroy() override {
            // Destroying b empties this handle, so a repeated call would stop here. The second
            // destroy reaches back to the parent of the object that is being destroyed.
            if (other) {
                gameObject()->GetWorld().DestroyImmediate(other.Get());
                gameObject()->GetWorld().DestroyImmediate(gameObject()->Parent());
            }
        }
    };
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Noted>("b");
    a->AddComponent<TakesOthers>()->other = b;
    Handle<GameObject> hb(b), hparent(parent);
    world().DestroyImmediate(a);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hparent);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
}

TEST_F(Destruction, DelayedDestroyWaitsGameTime) {
    Handle<GameObject> o(GameObject::Create("popup"));
    // Alive after 24 frames and gone after 25 fits a step of 0.02: 25 * 0.02 = 0.5.
    world().Destroy(o.Get(), 0.5);
    Frames(24);
    EXPECT_TRUE(o);
    Frames(1);
    EXPECT_FALSE(o);
}

TEST_F(Destruction, DestroyingAComponentKeepsTheObject) {
    GameObject* o = GameObject::Create("o");
    Handle<Noted> n(o->AddComponent<Noted>("n"));
    world().Destroy(n.Get());
    // Destroying a component is deferred like destroying an object.
    EXPECT_TRUE(n);
    Frames(1);
    EXPECT_FALSE(n);
    EXPECT_EQ(o->GetComponent<Noted>(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"n.OnDisable", "n.OnDestroy"}));
}

TEST_F(Destruction, SceneChangeKeepsPersistentRoots) {
    GameObject* keep = GameObject::Create("Client");
    GameObject* keptChild = GameObject::Create("module", keep);
    world().DontDestroyOnLoad(keptChild); // marks the root, as the engine users know it
    Handle<GameObject> hk(keep), gone(GameObject::Create("MapScene"));
    // No frame follows, so the unmarked root has to be gone when this returns.
    world().DestroyScene();
    EXPECT_TRUE(hk);
    EXPECT_FALSE(gone);
}

} // namespace
