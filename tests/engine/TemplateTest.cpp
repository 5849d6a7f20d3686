/*
 * Builds object trees and scenes from fixture files and compares them with the values written
 * there. Probe is the component those files fill in: its Bind gives the field names they use, and
 * its Awake records whether references were already set by then. The Templating fixture points
 * Resources at the fixture folder for the length of a test, so paths such as "Prefabs/Panel" are
 * found there. Templates are built at once, while a scene change takes effect only when the frame
 * ends, so that test has to step a frame before it looks.
 */
#include "support/AppTest.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/Component.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"

using namespace cw;

namespace {

// The plain fields start at values that differ from those in the Panel fixture, so a field that
// was not bound shows up as its default.
struct Probe : Component {
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string title;
    Vector2 offset;
    Color tint;
    std::vector<int> levels;
    Handle<GameObject> label, self;
    Handle<Probe> peer;
    std::vector<Handle<GameObject>> stars;
    // What Awake saw: references are bound before it runs.
    bool labelBoundAtAwake = false;

    // These names are what the template files and the logged errors use, so renaming one here
    // means renaming it in the fixtures too. Field reads a plain value; Ref resolves a path to an
    // object or a component.
    static void Bind(FieldBinder& b, Probe& p) {
        b.Field("count", p.count);
        b.Field("speed", p.speed);
        b.Field("on", p.on);
        b.Field("title", p.title);
        b.Field("offset", p.offset);
        b.Field("tint", p.tint);
        b.Field("levels", p.levels);
        b.Ref("label", p.label);
        b.Ref("self", p.self);
        b.Ref("peer", p.peer);
        b.Ref("stars", p.stars);
    }
    void Awake() override { labelBoundAtAwake = static_cast<bool>(label); }
};
CW_REGISTER_COMPONENT(Probe);

class Templating : public test::AppTest {
protected:
    Templating() {
        // The cache is cleared after each change of root, because the same template path means
        // another file under the other root.
        Resources::SetRoot(CRUMBWISE_FIXTURE_DIR "/assets");
        Templates::ClearCache();
    }
    // The root outlives the test, so it is put back for the tests that run later in the same
    // process.
    ~Templating() override {
        Resources::SetRoot(CRUMBWISE_ASSET_DIR);
        Templates::ClearCache();
    }
};

TEST_F(Templating, BuildsTreeBindsFieldsAndReferences) {
    GameObject* panel = Templates::Instantiate("Prefabs/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(panel->LocalScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(panel->renderLayer, "On Top UI");
    EXPECT_EQ(panel->renderOrder, 7);
    auto* p = panel->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->on);
    EXPECT_EQ(p->title, "你好");
    EXPECT_EQ(p->offset, Vector2(0.5f, -1));
    // An 8-bit channel of 128 gives 0.50196, which the tolerance of 1e-6 tells apart from a plain
    // 0.5.
    EXPECT_NEAR(p->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->levels, (std::vector<int>{1, 2, 3}));
    // The path is looked up from the template's own root, and it finds the title although that
    // object is inactive.
    EXPECT_EQ(p->label.Get(), panel->Find("Body/Title"));
    EXPECT_FALSE(p->label->ActiveSelf());
    EXPECT_EQ(p->self.Get(), panel);
    EXPECT_TRUE(p->labelBoundAtAwake);
    ASSERT_EQ(p->stars.size(), 2u);
    EXPECT_EQ(p->stars[1].Get(), panel->Find("Star2"));
}

TEST_F(Templating, NestedTemplatesKeepTheirOwnReferencesAndTakeOverrides) {
    GameObject* panel = Templates::Instantiate("Prefabs/Panel");
    GameObject* star1 = panel->Find("Star1");
    GameObject* star2 = panel->Find("Star2");
    ASSERT_NE(star1, nullptr);
    EXPECT_EQ(star1->LocalPosition(), Vector3(-1, 0, 0));
    auto* starProbe = star1->GetComponent<Probe>();
    // The star's label leads to a child of the star, not to the panel's title of the same field
    // name: paths in a nested template start at its own root.
    EXPECT_EQ(starProbe->label.Get(), star1->Find("Glow"));
    EXPECT_FLOAT_EQ(starProbe->speed, 2.5f);
    // The panel, in turn, can refer to a component inside the nested instance.
    EXPECT_EQ(panel->GetComponent<Probe>()->peer.Get(), starProbe);
    // An inactive nested instance has not woken yet.
    EXPECT_FALSE(star2->ActiveSelf());
    EXPECT_FALSE(star2->GetComponent<Probe>()->labelBoundAtAwake);
}

TEST_F(Templating, BadEntriesAreLoggedAndSkipped) {
    LogCapture log;
    GameObject* broken = Templates::Instantiate("Prefabs/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component type \"NoSuchThing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field \"count\" should be a whole number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field \"label\" refers to \"Missing/Child\": no object"));
    // A value of the wrong type leaves the field at its default, and the rest of the object is
    // still built.
    EXPECT_EQ(broken->GetComponent<Probe>()->count, 0);
    EXPECT_EQ(Templates::Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Template] no template at \"Prefabs/Nothing\""));
    // Nesting is cut off at a depth limit; without one, this call would not come back.
    Templates::Instantiate("Prefabs/Loop");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "templates nested too deep"));
}

TEST_F(Templating, SceneLoadReplacesSceneKeepsPersistentAndCrossesRoots) {
    GameObject* client = GameObject::Create("Client");
    world().DontDestroyOnLoad(client);
    Handle<GameObject> old(GameObject::Create("OldScene"));
    EXPECT_TRUE(SceneManager::LoadScene("Test"));
    EXPECT_TRUE(old); // the change waits for the end of the frame
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_NE(world().Find("Client"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene(), "Test");
    auto* logic = world().Find("Logic")->GetComponent<Probe>();
    // Logic and Canvas are separate roots, so a scene's references are looked up across all of it,
    // unlike a template's.
    EXPECT_EQ(logic->label.Get(), world().Find("Canvas/Title"));
    EXPECT_FALSE(logic->peer); // Main Camera has no Probe
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
}

TEST_F(Templating, ResourcePathsStayInsideTheAssetsFolder) {
    EXPECT_FALSE(Resources::LoadText("../CMakeLists"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    // This one has to succeed, or the two refusals above could come from a wrong root folder.
    EXPECT_TRUE(Resources::LoadText("Prefabs/Star"));
}

} // namespace
