/*
 * Pins down how events behave when listeners come and go, including during a raise, and how
 * connections tie a listener's life to its owner's.
 */
#include "core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tessivo {

TEST(Event, CallsInOrderOverASnapshot)
{
    Event<int> event;
    std::vector<int> calls;
    Event<int>::Id second = 0;
    event.Add([&](int v) { calls.push_back(v * 10 + 1); });
    // Raise 1 runs the three listeners it started with, giving 11, 12, 13. Raise 2 finds the
    // second gone and the added one last, giving 21, 23, 24.
    second = event.Add([&](int v) {
        calls.push_back(v * 10 + 2);
        event.Remove(second); // removes itself during dispatch
        event.Add([&](int w) { calls.push_back(w * 10 + 4); }); // waits for the next raise
    });
    event.Add([&](int v) { calls.push_back(v * 10 + 3); });

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int> { 11, 12, 13 }));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int> { 21, 23, 24 }));
}

TEST(Event, ListenerRemovedByAnEarlierOneIsNotCalled)
{
    Event<> event;
    int late = 0;
    Event<>::Id lateId = 0;
    // The id is captured by reference because it exists only once the next listener has been
    // added.
    event.Add([&] { event.Remove(lateId); });
    lateId = event.Add([&] { ++late; });
    event.Invoke();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, ConnectionDisconnectsWhenItGoes)
{
    Event<bool, const std::string&> event;
    Sink<bool, const std::string&> sink { event }; // how a manager hands out its static events
    int calls = 0;
    {
        Connections bag;
        bag.Add(event, [&](bool, const std::string&) { ++calls; });
        bag.Add(sink, [&](bool, const std::string&) { ++calls; });
        // The sink adds to the event's own list, so both listeners count and one raise calls them
        // both.
        EXPECT_EQ(sink.ListenerCount(), 2u);
        event.Invoke(true, "MainMenu");
    }
    EXPECT_FALSE(sink.HasListeners());
    event.Invoke(false, "MainMenu");
    EXPECT_EQ(calls, 2);
}

TEST(Event, ConnectionOutlivingItsEventLeavesOthersAlone)
{
    // A screen's connection to a child button's OnClick, the button freed first.
    auto button = std::make_unique<Event<>>();
    Connection screen(*button, [] {});
    button.reset();
    auto next = std::make_unique<Event<>>(); // may well take the freed memory
    int calls = 0;
    next->Add([&] { ++calls; });
    // The connection must notice that its event is gone; going by the address alone could remove
    // the listener of the new event.
    screen.Reset();
    next->Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(screen.Connected());
}

} // namespace tessivo
