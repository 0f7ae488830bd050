/*
 * Tests the order in which EventDispatcher calls its listeners and what happens when they change
 * the dispatcher under it. Dispatch is synchronous: the listeners write to a local list or
 * counter, which is complete once dispatchEvent returns. The later tests remove, add, dispatch and
 * destroy from inside a running listener, where the dispatcher must not lose its place or free the
 * closure being run.
 */
#include "platform/Events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(EventsTest, ListenersRunInOrderForTheirTypeOnly) {
    EventDispatcher d;
    std::vector<std::string> calls;
    d.addEventListener("a", [&](Event&) { calls.push_back("a1"); });
    d.addEventListener("b", [&](Event&) { calls.push_back("b"); });
    ListenerId second = d.addEventListener("a", [&](Event&) { calls.push_back("a2"); });
    d.dispatchEvent("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2"}));

    d.removeEventListener(second);
    d.removeEventListener(second);  // twice: harmless
    EXPECT_TRUE(d.hasEventListener("a"));
    calls.clear();
    d.dispatchEvent("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));

    d.removeEventListeners("a");
    EXPECT_FALSE(d.hasEventListener("a"));
    EXPECT_TRUE(d.hasEventListener("b"));
    d.removeAllEventListeners();
    EXPECT_FALSE(d.hasEventListener("b"));
}

TEST(EventsTest, ChangesDuringDispatchTakeEffectSafely) {
    EventDispatcher d;
    std::vector<std::string> calls;
    // Declared ahead and captured by reference, because an id is known only once addEventListener
    // has returned, after the closure was made.
    ListenerId self = 0, later = 0;
    self = d.addEventListener("e", [&](Event&) {
        calls.push_back("self");
        d.removeEventListener(self);   // removes itself while running
        // The closure still reads its captures after removing itself, so the dispatcher has to
        // keep it alive until it returns.
        d.removeEventListener(later);  // and one that has not run yet
        d.addEventListener("e", [&](Event&) { calls.push_back("added"); });
    });
    later = d.addEventListener("e", [&](Event&) { calls.push_back("later"); });
    d.addEventListener("e", [&](Event&) { calls.push_back("last"); });

    d.dispatchEvent("e");
    // A removal counts at once, so "later" is skipped, while an addition waits for the next
    // dispatch.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    d.dispatchEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
}

TEST(EventsTest, DispatchInsideTheCallThatCausedIt) {
    EventDispatcher d;
    std::vector<std::string> calls;
    d.addEventListener("outer", [&](Event&) {
        calls.push_back("outer-start");
        d.dispatchEvent("inner");
        // Each nested dispatch runs its listeners to the end before returning, so their entries
        // fall between outer-start and outer-end.
        d.dispatchEvent("outer-again");
        calls.push_back("outer-end");
    });
    d.addEventListener("inner", [&](Event&) { calls.push_back("inner"); });
    d.addEventListener("outer-again", [&](Event& e) {
        calls.push_back("again");
        EXPECT_EQ(e.type, "outer-again");
    });
    d.dispatchEvent("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-start", "inner", "again", "outer-end"}));
}

TEST(EventsTest, DispatcherDestroyedInsideItsOwnListener) {
    auto owner = std::make_unique<EventDispatcher>();
    int calls = 0;
    std::string captured = "still alive";
    // text is a copy stored inside the closure, so reading it after the reset shows that the
    // closure itself outlived its dispatcher.
    owner->addEventListener("done", [&, text = captured](Event&) {
        ++calls;
        owner.reset();  // the listener's own dispatcher goes away
        EXPECT_EQ(text, "still alive");  // the running listener is intact
    });
    owner->addEventListener("done", [&](Event&) { ++calls; });  // never runs: its dispatcher is gone
    owner->dispatchEvent("done");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner, nullptr);
}

}  // namespace
}  // namespace platform
