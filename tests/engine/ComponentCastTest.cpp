// Component lookups by type remember dynamic_cast's answers: they must stay its answers, for
// bases at a shifted address, for classes that are none, and when more classes are asked about
// than the remembered answers hold.
#include "engine/app/App.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace cw;

namespace {

struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
struct Focusable {
    virtual ~Focusable() = default;
    int focus = 0;
};

// Odd ones are clickable, every third focusable: the interfaces sit after the component part.
template <int N> struct Numbered : Component {};
template <int N> struct Clicky : Numbered<N>, Clickable {};
template <int N> struct Both : Numbered<N>, Focusable, Clickable {};

template <int N> std::unique_ptr<Component> Make() {
    if constexpr (N % 3 == 0)
        return std::make_unique<Both<N>>();
    else if constexpr (N % 2 == 1)
        return std::make_unique<Clicky<N>>();
    else
        return std::make_unique<Numbered<N>>();
}

template <int... N> std::vector<std::unique_ptr<Component>> MakeAll(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Component>> all;
    (all.push_back(Make<N>()), ...);
    return all;
}

constexpr int kClasses = 600; // far more pairs than the remembered answers hold

TEST(ComponentCast, GivesDynamicCastsAnswerForEveryClassAskedAgainAndAgain) {
    App app;
    GameObject* o = GameObject::Create("Many");
    std::vector<Component*> components;
    for (auto& c : MakeAll(std::make_integer_sequence<int, kClasses>{}))
        components.push_back(o->AddComponent(std::move(c)));
    for (int round = 0; round < 3; ++round) {
        for (Component* c : components) {
            ASSERT_EQ(GameObject::As<Clickable>(c), dynamic_cast<Clickable*>(c));
            ASSERT_EQ(GameObject::As<Focusable>(c), dynamic_cast<Focusable*>(c));
            ASSERT_EQ(GameObject::As<const Clickable>(c), dynamic_cast<const Clickable*>(c));
            ASSERT_EQ(GameObject::As<Numbered<7>>(c), dynamic_cast<Numbered<7>*>(c));
            ASSERT_EQ(GameObject::As<Component>(c), c);
        }
    }
    // The shifted bases are real: writes land in the object's own parts.
    auto* both = dynamic_cast<Both<9>*>(components[9]);
    ASSERT_NE(both, nullptr);
    GameObject::As<Clickable>(components[9])->clicks = 4;
    GameObject::As<Focusable>(components[9])->focus = 2;
    EXPECT_EQ(both->clicks, 4);
    EXPECT_EQ(both->focus, 2);
    EXPECT_EQ(o->GetComponent<Numbered<598>>(), components[598]);
    EXPECT_EQ(o->GetComponents<Focusable>().size(), static_cast<size_t>(kClasses / 3));
    EXPECT_EQ(GameObject::As<Clickable>(static_cast<Component*>(nullptr)), nullptr);
}

} // namespace
