#pragma once

#include "engine/app/App.hpp"

namespace cw {

// State that belongs to one running game, not to the process: the current App's instance of T, made
// on first use and destroyed with the App, so the next App (the next test, the next simulated game)
// starts without it. A tool that runs no App gets one instance for the process.
template <typename T> T& AppLocal() {
    if (App* app = App::Current()) return app->Local<T>();
    static T detached;
    return detached;
}

} // namespace cw
