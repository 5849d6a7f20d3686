/*
 * Pins down how AsyncExt::ForEachAsync walks a list whose items answer through a "next" callback,
 * at once, later, twice or not at all. A trace string or counters record the order of items and
 * the final callback.
 */
#include "client/AsyncExt.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace cw;

TEST(AsyncExt, ItemsRunOneAfterAnotherAsEachCallsNext) {
    std::string trace;
    // Keeps each item's callback so the test decides when, and how often, it answers.
    std::vector<std::function<void()>> pending;
    AsyncExt::ForEachAsync<char>(
        {'a', 'b', 'c'},
        [&](char& item, std::function<void()> next) {
            trace += item;
            pending.push_back(std::move(next));
        },
        [&] { trace += '!'; });
    EXPECT_EQ(trace, "a");
    pending.at(0)();
    EXPECT_EQ(trace, "ab");
    pending.at(0)(); // a second answer from the first item does not skip the second
    EXPECT_EQ(trace, "ab");
    pending.at(1)();
    EXPECT_EQ(trace, "abc");
    pending.at(2)();
    EXPECT_EQ(trace, "abc!");
    // A repeated answer from the last item must not run the final callback again.
    pending.at(2)();
    EXPECT_EQ(trace, "abc!");
}

TEST(AsyncExt, ImmediateAnswersFinishInOrderAndEmptyListsFinishAtOnce) {
    struct Row {
        int count;
    };
    // The long row guards against recursion: if each immediate next() started the following item
    // inside itself, 200000 nested calls could exhaust the stack. The row of 0 expects the final
    // callback with no item run.
    for (Row row : {Row{0}, Row{1}, Row{8}, Row{200000}}) {
        SCOPED_TRACE(row.count);
        std::vector<int> items(row.count);
        for (int i = 0; i < row.count; ++i)
            items[i] = i;
        int expectedNext = 0;
        bool ordered = true;
        int done = 0;
        AsyncExt::ForEachAsync<int>(
            items,
            [&](int& item, std::function<void()> next) {
                // After the first wrong item the short circuit stops the counter, so the count
                // check below fails too.
                ordered = ordered && item == expectedNext++;
                next();
            },
            [&] { ++done; });
        EXPECT_TRUE(ordered);
        EXPECT_EQ(expectedNext, row.count);
        EXPECT_EQ(done, 1);
    }
}

TEST(AsyncExt, AnItemThatNeverAnswersHaltsTheLoop) {
    std::string trace;
    AsyncExt::ForEachAsync<char>(
        {'a', 'b'}, [&](char& item, std::function<void()>) { trace += item; }, [&] { trace += '!'; });
    EXPECT_EQ(trace, "a");
}

TEST(AsyncExt, ABlockThatAnswersAtOnceFinishesBeforeTheNextItemStarts) {
    std::string trace;
    AsyncExt::ForEachAsync<char>(
        {'a', 'b'},
        [&](char& item, std::function<void()> next) {
            trace += item;
            next();
            // Written after next() returns: "aA" before "b" shows that an immediate answer is only
            // noted until the block has ended.
            trace += static_cast<char>(item - 'a' + 'A');
        },
        [&] { trace += '!'; });
    EXPECT_EQ(trace, "aAbB!");
}
