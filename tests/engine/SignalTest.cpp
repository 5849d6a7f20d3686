/*
 * Checks callback lists whose listeners live as long as the connection object returned for them,
 * and a provider that asks one listener for an answer. Leaving a scope, disconnecting or assigning
 * over a connection removes its listener. Changes made while a signal is emitting are covered too,
 * since listeners here disconnect and connect others from inside their callbacks.
 */
#include "engine/core/Signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace cw;

namespace {

TEST(Signal, ListenersHearInConnectionOrderUntilTheirConnectionGoes) {
    Signal<int> signal;
    std::vector<std::string> heard;
    ScopedConnection a = signal.Connect([&](int v) { heard.push_back("a" + std::to_string(v)); });
    {
        ScopedConnection b = signal.Connect([&](int v) { heard.push_back("b" + std::to_string(v)); });
        signal.Emit(1);
    }
    signal.Emit(2);
    a.Disconnect();
    signal.Emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(signal.ListenerCount(), 0);
    EXPECT_FALSE(a.Connected());
}

TEST(Signal, AListenerDisconnectedDuringEmitIsNotCalledAfterwards) {
    Signal<> signal;
    std::vector<std::string> heard;
    // Declared before the listener that captures it by reference; it is filled in further down,
    // before the first emit.
    ScopedConnection second;
    ScopedConnection first = signal.Connect([&] {
        heard.push_back("first");
        second.Disconnect();
    });
    second = signal.Connect([&] { heard.push_back("second"); });
    ScopedConnection late;
    ScopedConnection third = signal.Connect([&] {
        heard.push_back("third");
        // Connected in the middle of the first emit, so it is first heard in the second. The check
        // keeps the second emit from connecting it again.
        if (!late.Connected()) late = signal.Connect([&] { heard.push_back("late"); });
    });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "first", "third", "late"}));
}

TEST(Signal, MovingAConnectionMovesItsOwnershipAndReplacingOneDisconnectsTheOld) {
    Signal<> signal;
    int a = 0;
    int b = 0;
    ScopedConnection held = signal.Connect([&] { ++a; });
    ScopedConnection moved = std::move(held);
    EXPECT_FALSE(held.Connected());
    signal.Emit();
    // Assigning drops the old connection: the second emit raises b and leaves a at 1.
    moved = signal.Connect([&] { ++b; });
    signal.Emit();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(signal.ListenerCount(), 1);
}

TEST(Signal, AConnectionOutlivingItsSignalDisconnectsSafely) {
    auto signal = std::make_unique<Signal<int>>();
    ScopedConnection connection = signal->Connect([](int) {});
    signal.reset();
    // Connected tells whether the connection was let go, not whether its signal still exists.
    EXPECT_TRUE(connection.Connected());
    connection.Disconnect();
    EXPECT_FALSE(connection.Connected());
}

TEST(Provider, TheNewestAnswerIsAskedAndTheOneBeforeReturnsWhenItGoes) {
    Provider<std::string(int)> provider;
    EXPECT_EQ(provider.Ask(1), std::nullopt);
    ScopedConnection older = provider.Connect([](int v) { return "older" + std::to_string(v); });
    {
        ScopedConnection newer = provider.Connect([](int v) { return "newer" + std::to_string(v); });
        // Only the newest listener answers; the older one stays connected behind it and takes over
        // when this scope ends.
        EXPECT_EQ(provider.Ask(2), "newer2");
    }
    EXPECT_EQ(provider.Ask(3), "older3");
    older.Disconnect();
    EXPECT_FALSE(provider.Connected());
    EXPECT_EQ(provider.Ask(4), std::nullopt);
}

} // namespace
