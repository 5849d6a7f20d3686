/*
 * Each test builds windows from small JSON files in a temporary folder, opens and closes them
 * through a UIStack, and compares the messages the windows received with an expected list.
 * StackProbe and ArgsProbe append their lines to one shared list, which a test empties with Take()
 * before the steps it wants to judge. The fixture points the resource root at its folder and
 * clears the template cache, then undoes this afterwards, so a test starts from its own files.
 * Errors are checked through a LogCapture created just before the call expected to log.
 */
#include "startup/TempFolder.hpp"
#include "support/AppTest.hpp"

#include "startup/ModMenu.hpp"
#include "ui/UIBehaviour.hpp"
#include "ui/UIMod.hpp"
#include "ui/UIStack.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cw;

namespace {

// The list lives outside the windows, so the lines of a despawned or destroyed window can still be
// read.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// A window that writes down every message it gets, as "<label> <message>".
class StackProbe : public UIBehaviour {
public:
    // Filled from the JSON through Bind, so one component type can play windows A, B and C.
    std::string label;
    void OnUISpawned() override { Heard().push_back(label + " spawned"); }
    void OnUIDespawn() override { Heard().push_back(label + " despawn"); }
    // The number of arguments is added only when there are some: "A show" without arguments, "A
    // show +2" with two.
    void OnUIShow(const UIArgs& args) override {
        Heard().push_back(label + " show" + (args.empty() ? "" : " +" + std::to_string(args.size())));
    }
    void OnUIClose() override { Heard().push_back(label + " close"); }
    // The flag is written out because being overlaid and being covered by a new page must be told
    // apart.
    void OnUIPause(bool cover) override { Heard().push_back(label + (cover ? " pause cover" : " pause")); }
    void OnUIResume(bool fromCover) override {
        Heard().push_back(label + (fromCover ? " resume cover" : " resume"));
    }
    static void Bind(FieldBinder& b, StackProbe& p) { b.Field("label", p.label); }
};

// A dialog declaring its own show parameters.
class ArgsProbe : public UIShowArgs<ArgsProbe, std::string, int> {
public:
    // Called with typed values, so {"app-7", 2} is recorded as "app-7 2". No other message is
    // recorded here, which keeps the expected lists for Login short.
    void OnUIShowArgs(const std::string& appId, int type) {
        Heard().push_back(appId + " " + std::to_string(type));
    }
};

// The window files name these types by string in "type", so both must be registered under the same
// names.
CW_REGISTER_COMPONENT(StackProbe);
CW_REGISTER_COMPONENT(ArgsProbe);

class UIStackTest : public test::AppTest {
protected:
    // The old root is saved in the initialiser, before the body replaces it. For "A" the loop
    // writes {"name":"A","components":[{"type":"StackProbe","label":"A"}]} to Windows/A.json. The
    // cache is cleared after the root changes, so that templates are read from this folder.
    UIStackTest() : previousRoot_(Resources::Root()) {
        for (const char* name : {"A", "B", "C"})
            folder.Write(std::string("Windows/") + name + ".json",
                         std::string(R"({"name":")") + name +
                             R"(","components":[{"type":"StackProbe","label":")" + name + R"("}]})");
        folder.Write("Windows/Login.json", R"({"name":"Login","components":[{"type":"ArgsProbe"}]})");
        Resources::SetRoot(folder.Path());
        Templates::ClearCache();
        Heard().clear();
        stack = GameObject::Create("Stack")->AddComponent<UIStack>();
    }
    // This body runs before the members are destroyed, so the root has already left the temporary
    // folder when folder goes away.
    ~UIStackTest() override {
        Templates::ClearCache();
        Resources::SetRoot(previousRoot_);
    }
    // Returns the lines heard so far and leaves the list empty, so the next check sees only newer
    // messages.
    std::vector<std::string> Take() { return std::exchange(Heard(), {}); }

    TempFolder folder;
    UIStack* stack = nullptr;

private:
    std::filesystem::path previousRoot_;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(UIStackTest, OverlayAndBackTellWindowsInOrder) {
    stack->Overlay({"Windows/A"});
    stack->Overlay({"Windows/B"});
    // The order matters: A is paused before B is spawned.
    EXPECT_EQ(Take(), (Lines{"A spawned", "A show", "A pause", "B spawned", "B show"}));
    ASSERT_EQ(stack->Pages.size(), 1u);
    // Overlay adds a group to the current page instead of opening a new one: one page, two groups.
    EXPECT_EQ(stack->Pages.back().size(), 2u);

    stack->Back(false);
    EXPECT_EQ(Take(), (Lines{"B close", "B despawn", "A resume"}));
    stack->Back(false);
    EXPECT_EQ(Take(), (Lines{"A close", "A despawn"}));
    // Removing the last group removes its page too.
    EXPECT_TRUE(stack->Pages.empty());

    LogCapture log;
    // Going back on an empty stack logs an error and sends no message.
    stack->Back(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有任何界面可以回退"));
    EXPECT_TRUE(Take().empty());
}

TEST_F(UIStackTest, CoverHidesThePageBelowUntilItIsBack) {
    auto a = stack->Overlay({"Windows/A"});
    auto b = stack->Overlay({"Windows/B"});
    Take();
    stack->Cover({"Windows/C"}, false);
    // Cover opens a second page. Both groups of the page below are paused, bottom one first, and
    // their windows are switched off.
    EXPECT_EQ(Take(), (Lines{"A pause cover", "B pause cover", "C spawned", "C show"}));
    EXPECT_FALSE(a->front().Instance->ActiveSelf());
    EXPECT_FALSE(b->front().Instance->ActiveSelf());
    EXPECT_EQ(stack->Pages.size(), 2u);

    stack->Back(true);
    // C is closed and despawned before the page below resumes, again from the bottom up.
    EXPECT_EQ(Take(), (Lines{"C close", "C despawn", "A resume cover", "B resume cover"}));
    EXPECT_TRUE(a->front().Instance->ActiveSelf());
    EXPECT_TRUE(b->front().Instance->ActiveSelf());
}

TEST_F(UIStackTest, AWindowGivenBackIsReusedAndADestroyedOneIsNot) {
    auto first = stack->Overlay({"Windows/A"});
    // The raw pointer may be used after Back(false) because that call keeps the window for reuse,
    // switched off and parented to the stack.
    GameObject* instance = first->front().Instance.Get();
    stack->Back(false);
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(instance->Parent(), stack->gameObject());
    Take();
    auto again = stack->Overlay({"Windows/A"});
    EXPECT_EQ(again->front().Instance.Get(), instance);
    // A reused window is told it was spawned again, just like a new one.
    EXPECT_EQ(Take(), (Lines{"A spawned", "A show"}));

    stack->Back(true);
    // A frame is run before the handle is expected to read as empty.
    Frames(1);
    EXPECT_FALSE(again->front().Instance);
    auto fresh = stack->Overlay({"Windows/A"});
    EXPECT_TRUE(fresh->front().Instance);
    // The destroyed window did not join the waiting list, and the fresh one is in use.
    EXPECT_EQ(stack->ListOf("Windows/A")->_despawned.size(), 0u);
}

TEST_F(UIStackTest, AWaitingInstanceDestroyedBehindThePoolsBackIsLoggedAndSkipped) {
    GameObject* a = stack->Spawn("Windows/A");
    stack->Despawn(a, false);
    // Destroys the window while it waits for reuse, so the next Spawn meets an empty entry and has
    // to make a new instance.
    world().DestroyImmediate(a);
    LogCapture log;
    GameObject* made = stack->Spawn("Windows/A");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "生成物体:A时出错，回收池中的一个实例为空，你是否手动的销毁了该物体"));
    // Unknown instances are ignored.
    GameObject* stranger = GameObject::Create("Stranger");
    stack->Despawn(stranger, true);
    stack->Despawn(nullptr, true);
    EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(UIStackTest, BackToRemovesGroupsAboveTheOneAsked) {
    auto a = stack->Overlay({"Windows/A"});
    stack->Overlay({"Windows/B"});
    stack->Overlay({"Windows/C"});
    Take();
    stack->BackTo(a, false);
    // Groups go from the top down. B is closed without being resumed first, and only the group
    // asked for resumes.
    EXPECT_EQ(Take(), (Lines{"C close", "C despawn", "B close", "B despawn", "A resume"}));

    // The pages are now [A] and [B, C], so going back to A crosses a page and A resumes from
    // cover.
    stack->Cover({"Windows/B"}, false);
    stack->Overlay({"Windows/C"});
    Take();
    stack->BackTo(a, false);
    EXPECT_EQ(Take(), (Lines{"C close", "C despawn", "B close", "B despawn", "A resume cover"}));
    EXPECT_TRUE(a->front().Instance->ActiveSelf());

    // Takes A off the stack, so the next BackTo asks for a group that is no longer there.
    stack->Back(false);
    LogCapture log;
    stack->BackTo(a, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fail"));
}

TEST_F(UIStackTest, ShowArgumentsReachTheDialogsOwnParameters) {
    stack->Overlay({"Windows/Login"}, {std::string("app-7"), 2});
    EXPECT_EQ(Take(), (Lines{"app-7 2"}));
    LogCapture log;
    // One argument is too few, and the next call has two but gives 7 where a string is expected.
    // Neither reaches OnUIShowArgs, so nothing is heard.
    stack->Overlay({"Windows/Login"}, {std::string("app-7")});
    stack->Overlay({"Windows/Login"}, {7, 2});
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnUIShowArgs takes 2 arguments, shown with 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "an argument has the wrong type"));
}

TEST_F(UIStackTest, GroupsGetAContainerWhenTheStackAsks) {
    stack->CreateGroupGameObject = true;
    auto group = stack->Overlay({"Windows/A", "Windows/B"});
    ASSERT_TRUE(group->gameObject);
    EXPECT_EQ(group->gameObject->name, "Group");
    EXPECT_EQ(group->size(), 2u);
    EXPECT_EQ(group->at(1).Instance->Parent(), group->gameObject.Get());
    // A handle of its own lets the test see the container disappear after the group has left the
    // stack.
    Handle<GameObject> container = group->gameObject;
    stack->Back(false);
    Frames(1);
    EXPECT_FALSE(container);
    // The windows went back to the pool, not with the container.
    EXPECT_EQ(stack->ListOf("Windows/B")->_despawned.size(), 1u);
    // The pooled window must still be alive one frame after its container was destroyed, so it has
    // to leave the container first.
    EXPECT_TRUE(stack->ListOf("Windows/B")->_despawned.front());
}

TEST_F(UIStackTest, AWindowMissingFromTheModuleIsLoggedAndLeftOut) {
    auto* mod = GameObject::Create("Mod")->AddComponent<ModTip>();
    LogCapture log;
    // One bad path does not stop the rest: A is still opened and the group holds just that window.
    auto group = mod->Overlay({"Windows/A", "Windows/Nowhere"});
    EXPECT_EQ(group->size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Windows/Nowhere"));
}
