#include "engine/app/AppLocal.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace cw;

namespace {

int destroyed = 0;

struct Tally {
    std::string name;
    ~Tally() { ++destroyed; }
};

// Each game keeps its own, a game started inside another does not touch the outer one's, and the
// state goes with its game: the next one starts without it.
TEST(AppLocal, EachAppHasItsOwnAndItGoesWithTheApp) {
    destroyed = 0;
    {
        App outer;
        AppLocal<Tally>().name = "outer";
        {
            App inner;
            EXPECT_EQ(AppLocal<Tally>().name, "");
            AppLocal<Tally>().name = "inner";
        }
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(AppLocal<Tally>().name, "outer");
    }
    EXPECT_EQ(destroyed, 2);
    App next;
    EXPECT_EQ(AppLocal<Tally>().name, "");
}

} // namespace
