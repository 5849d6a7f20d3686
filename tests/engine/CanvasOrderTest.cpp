#include "support/AppTest.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasPass.hpp"

#include <string>
#include <vector>

using namespace cw;

namespace {

class CanvasOrder : public test::AppTest {
protected:
    Canvas* Add(const std::string& name, GameObject* parent = nullptr, int sortingOrder = 0) {
        auto* c = GameObject::Create(name, parent)->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // The layers as the next press or drawing sees them, by name.
    std::vector<std::string> Layers() const {
        std::vector<std::string> out;
        for (Canvas* c : CanvasPass::SortedCanvases(app->GetWorld()))
            out.push_back(c->gameObject()->name);
        return out;
    }
    using Names = std::vector<std::string>;
};

// Layers come in sorting order, ties in the order of the scene tree; each edit of the tree shows in
// the very next answer.
TEST_F(CanvasOrder, FollowsTheTreeAsItChanges) {
    Canvas* a = Add("a");
    Canvas* b = Add("b");
    Add("top", nullptr, 5);
    Canvas* under = Add("under", nullptr, -1);
    EXPECT_EQ(Layers(), (Names{"under", "a", "b", "top"}));

    b->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(Layers(), (Names{"under", "b", "a", "top"}));

    a->gameObject()->SetActive(false);
    EXPECT_EQ(Layers(), (Names{"under", "b", "top"}));
    a->gameObject()->SetActive(true);

    // Nested without its own sorting it draws inside its parent's layer.
    under->gameObject()->SetParent(a->gameObject());
    EXPECT_EQ(Layers(), (Names{"b", "a", "top"}));
    under->overrideSorting = true;
    EXPECT_EQ(Layers(), (Names{"under", "b", "a", "top"}));
    under->overrideSorting = false;

    // With its parent's canvas off, the nested one is a root again.
    a->SetEnabled(false);
    EXPECT_EQ(Layers(), (Names{"under", "b", "top"}));
    a->SetEnabled(true);

    // Deeper in the tree but earlier in it: a child of b comes before a.
    Canvas* inB = Add("inB", b->gameObject(), 0);
    inB->overrideSorting = true;
    EXPECT_EQ(Layers(), (Names{"b", "inB", "a", "top"}));

    app->GetWorld().DestroyImmediate(b->gameObject());
    EXPECT_EQ(Layers(), (Names{"a", "top"}));
}

} // namespace
