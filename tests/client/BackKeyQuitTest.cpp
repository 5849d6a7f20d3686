#include "ClientFixture.hpp"

#include "client/BackKeyQuit.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// Closes the open dialog when the back key is released, as a dialog's back button does.
struct Dialog : Component {
    bool open = false;
    void Update() override {
        if (open && Input::GetKeyUp(KeyCode::Escape)) open = false;
    }
};

class BackKey : public ClientFixture {
protected:
    BackKey()
        : presentation(Presentation::Open(*app, PresentationOptions::Headless(), nullptr)), input(clock) {}
    // Closes the presentation before the members go; left to the default order, the injector,
    // declared later, would be destroyed first.
    ~BackKey() override { presentation.reset(); }

    // Counts recorded calls by name, so other host calls made during the client's start don't
    // matter.
    int Quits() const {
        int n = 0;
        for (const auto& name : host->Names())
            n += name == "quit";
        return n;
    }

    std::unique_ptr<Presentation> presentation;
    InputInjector input;
};

} // namespace

TEST_F(BackKey, TheBackKeyQuitsThroughTheHostOnceNoDialogTakesIt) {
    ASSERT_TRUE(StartClient());
    auto* dialog = GameObject::Create("Dialog")->AddComponent<Dialog>();
    auto* back = Client::Ins()->gameObject()->AddComponent<BackKeyQuit>();
    // Reads the dialog's live state. The dialog closes itself in its own Update on the same
    // release, so an already closed dialog must still count as having taken that press.
    back->screenTakesBack = [dialog] { return dialog->open; };
    Frames(1);

    input.PressBack();
    EXPECT_EQ(Quits(), 1) << "nothing on screen: the press leaves the game";

    dialog->open = true;
    // Lets a frame pass with the dialog open before the key goes down.
    Frames(1);
    input.PressBack();
    EXPECT_FALSE(dialog->open);
    EXPECT_EQ(Quits(), 1) << "the press that closed the dialog does not also quit";
    input.KeyDown(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(Quits(), 1) << "holding the key is not a press";
    input.KeyUp(KeyCode::Escape);
    Frames(1);
    // The quit comes with the release, raising the count from 1 to 2.
    EXPECT_EQ(Quits(), 2);
}

TEST_F(BackKey, WithoutAStartedClientTheBackKeyDoesNothing) {
    GameObject::Create("Back")->AddComponent<BackKeyQuit>();
    Frames(1);
    // A BackKeyQuit exists here but StartClient was not called, so the press must reach no host
    // call.
    input.PressBack();
    EXPECT_TRUE(host->calls.empty());
}
