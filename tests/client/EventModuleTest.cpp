/*
 * Tests the event bus, first on its own and then through the client. Listeners add a letter to a
 * shared trace, so one string shows which of them ran, how often and in what order. The bus keeps
 * a separate chain of listeners for each event, found by the event's id. The last test uses the
 * calls on ClientEvent itself, which reach the bus of the current client and do nothing while
 * there is none.
 */
#include "ClientFixture.hpp"

#include "client/ClientEvent.hpp"
#include "client/EventModule.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// Listeners that write their name into one shared trace.
struct Trace {
    // The listeners hold a pointer to this object, so the trace must outlive every trigger that
    // can reach them.
    std::string calls;
    ClientEventListener Named(char name) {
        return ClientEventListener([this, name](const ClientEvent&, const EventArgs&) { calls += name; });
    }
};

} // namespace

TEST(EventModule, ChainsCallInRegistrationOrderAndRemoveTheLastOccurrence) {
    struct Row {
        const char* what;
        std::function<void(EventModule&, const ClientEvent&, ClientEventListener&, ClientEventListener&)>
            edit;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"order", [](auto& m, auto& e, auto& a, auto& b) { m.Register(e, a), m.Register(e, b); }, "ab"},
        {"twice is called twice",
         [](auto& m, auto& e, auto& a, auto& b) { m.Register(e, a), m.Register(e, b), m.Register(e, a); },
         "aba"},
        {"remove drops the last one",
         [](auto& m, auto& e, auto& a, auto& b) {
             // From "aba" the last a goes, which leaves "ab". Removing the first one would leave
             // "ba".
             m.Register(e, a), m.Register(e, b), m.Register(e, a), m.Remove(e, a);
         },
         "ab"},
        {"remove twice drops both",
         [](auto& m, auto& e, auto& a, auto& b) {
             m.Register(e, a), m.Register(e, b), m.Register(e, a), m.Remove(e, a), m.Remove(e, a);
         },
         "b"},
        {"removing an unregistered listener",
         [](auto& m, auto& e, auto& a, auto& b) { m.Register(e, a), m.Remove(e, b); }, "a"},
        {"chain may become empty", [](auto& m, auto& e, auto& a, auto&) { m.Register(e, a), m.Remove(e, a); },
         ""},
        {"a copy is the same listener",
         [](auto& m, auto& e, auto& a, auto&) {
             // Remove recognises a listener by an identity that copies share, so a caller may keep
             // a copy and remove with it later.
             ClientEventListener copy = a;
             m.Register(e, a), m.Register(e, a), m.Remove(e, copy);
         },
         "a"},
        {"RemoveAll of the event",
         [](auto& m, auto& e, auto& a, auto& b) { m.Register(e, a), m.Register(e, b), m.RemoveAll(e); }, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets its own bus, event and trace, so no chain carries over to the next row.
        EventModule bus;
        ClientEvent evt;
        Trace trace;
        ClientEventListener a = trace.Named('a'), b = trace.Named('b');
        row.edit(bus, evt, a, b);
        bus.Trigger(evt, {});
        EXPECT_EQ(trace.calls, row.expected);
    }
}

TEST(EventModule, EventsAreKeptApartAndRemoveAllDropsEveryChain) {
    EventModule bus;
    ClientEvent first, second;
    Trace trace;
    auto a = trace.Named('a'), b = trace.Named('b');
    bus.Register(first, a);
    bus.Register(second, b);
    // The temporary event has an id of its own, so this must leave a's registration on the first
    // event alone.
    bus.Remove(ClientEvent(), a); // an event without a chain
    bus.Trigger(first, {});
    bus.Trigger(second, {});
    bus.RemoveAll(first);
    bus.Trigger(first, {});
    bus.Trigger(second, {});
    bus.RemoveAll();
    bus.Trigger(second, {});
    // The first two triggers give "a" and "b". After RemoveAll(first) only the second event still
    // answers, with another "b", and after RemoveAll() nothing does.
    EXPECT_EQ(trace.calls, "abb");
}

TEST(EventModule, ListenersGetTheEventAndTheArguments) {
    EventModule bus;
    ClientEvent evt;
    int seenId = 0;
    std::vector<std::string> seen;
    bus.Register(evt, ClientEventListener([&](const ClientEvent& e, const EventArgs& args) {
                     seenId = e.ID();
                     seen.push_back(std::to_string(std::any_cast<int>(args.at(0))) + "/" +
                                    std::any_cast<std::string>(args.at(1)));
                 }));
    // The any_cast in the listener needs the exact type, so the text is passed as a std::string: a
    // plain literal would be stored as a const char pointer and the cast would throw.
    bus.Trigger(evt, {std::any(7), std::any(std::string("coins"))});
    EXPECT_EQ(seenId, evt.ID());
    EXPECT_EQ(seen, std::vector<std::string>{"7/coins"});
}

TEST(EventModule, AFailingListenerIsLoggedAndTheOthersStillRun) {
    EventModule bus;
    ClientEvent evt;
    Trace trace;
    LogCapture log;
    bus.Register(evt, trace.Named('a'));
    // The event is triggered without arguments, so at(5) throws std::out_of_range, a failure that
    // comes from the listener's own access.
    bus.Register(evt, ClientEventListener([](const ClientEvent&, const EventArgs& args) {
                     (void)std::any_cast<int>(args.at(5)); // out of range
                 }));
    bus.Register(evt, ClientEventListener([](const ClientEvent&, const EventArgs&) {
                     throw std::runtime_error("broken popup");
                 }));
    bus.Register(evt, trace.Named('b'));
    bus.Trigger(evt, {});
    EXPECT_EQ(trace.calls, "ab");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[EventModule] listener of event " + std::to_string(evt.ID()) +
                                                  " failed: broken popup"));
    int errors = 0;
    for (const auto& e : log.Entries())
        errors += e.level == LogLevel::Error;
    // One error for each of the two failing listeners. Neither is dropped and neither is reported
    // twice.
    EXPECT_EQ(errors, 2);
}

TEST(EventModule, ATriggerCallsTheChainItStartedWith) {
    EventModule bus;
    ClientEvent evt;
    Trace trace;
    ClientEventListener late = trace.Named('l');
    ClientEventListener b = trace.Named('b');
    bus.Register(evt, ClientEventListener([&](const ClientEvent& e, const EventArgs&) {
                     trace.calls += 'a';
                     // Changes the chain while it is being called. b still runs in this trigger,
                     // because the trigger keeps to the listeners it began with.
                     bus.Remove(e, b);
                     bus.Register(e, late);
                 }));
    bus.Register(evt, b);
    bus.Trigger(evt, {});
    EXPECT_EQ(trace.calls, "ab");
    trace.calls.clear();
    bus.Trigger(evt, {}); // the listener added during this trigger waits for the next one
    // b is gone now and the late listener runs once. The first listener registers it again during
    // this trigger, but that second entry would count only from the next one.
    EXPECT_EQ(trace.calls, "al");
}

TEST(ClientEvent, EventsMadeInSequenceHaveConsecutiveIds) {
    ClientEvent a;
    ClientEvent b;
    ClientEvent c;
    // Holds only while no other event is created between these three, since each new event takes
    // the next id.
    EXPECT_EQ(b.ID(), a.ID() + 1);
    EXPECT_EQ(c.ID(), b.ID() + 1);
    EXPECT_GE(a.ID(), 1);
}

class ClientEventBus : public ClientFixture {};

TEST_F(ClientEventBus, EventCallsGoToTheClientsBusAndAreIgnoredWithoutOne) {
    ClientEvent evt;
    Trace trace;
    auto a = trace.Named('a');
    // Without a client the registration is dropped, not kept for later: the chain built after
    // StartClient holds only the two entries made there.
    evt.Register(a); // no client yet
    evt.Trigger(1);
    ASSERT_TRUE(StartClient());
    evt.Register(a);
    evt.Register(a);
    evt.Trigger(1, std::string("x"));
    evt.Remove(a);
    evt.Trigger();
    // Two calls from the first trigger with a client, then one more after a single entry was
    // removed.
    EXPECT_EQ(trace.calls, "aaa");
    evt.RemoveAll();
    evt.Trigger();
    evt.Register(a);
    Client::Ins()->Destroy();
    // The client is destroyed at the end of the frame, so the bus is gone only after this step.
    // The trigger that follows finds no client and does nothing.
    Frames(1);
    ASSERT_EQ(Client::Ins(), nullptr);
    evt.Trigger();
    EXPECT_EQ(trace.calls, "aaa");
}
