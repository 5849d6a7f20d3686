#pragma once

#include "engine/app/App.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace cw::test {

// A fresh headless App per test, stepped on a virtual clock of 0.02 s frames.
class AppTest : public ::testing::Test {
protected:
    AppTest() : app(std::make_unique<App>()), clock(*app) {}

    World& world() { return app->GetWorld(); }
    void Frames(int n) { clock.Frames(n); }

    std::unique_ptr<App> app;
    VirtualClock clock;
};

} // namespace cw::test
