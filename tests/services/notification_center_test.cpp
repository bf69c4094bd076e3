/*
 * Checks how the notification center matches posts to observers by name, and observers to their
 * targets. Callbacks write to local lists or counters, and the tests compare these with the exact
 * order expected, including when a callback changes the registrations during a post.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/notify/notification_center.h"

namespace {

class Target : public engine::Ref {};

TEST(NotificationCenter, DeliversByNameWithTheObject) {
    engine::NotificationCenter center;
    Target screen, payload;
    std::vector<engine::Ref*> received;
    center.addObserver(&screen, "event_come_to_foreground", [&](engine::Ref* object) { received.push_back(object); });

    center.post("event_come_to_foreground");
    center.post("something else", &payload);
    center.post("event_come_to_foreground", &payload);
    // The first post carries no object, so null arrives; the one under another name leaves no
    // trace.
    EXPECT_EQ(received, (std::vector<engine::Ref*>{nullptr, &payload}));
}

TEST(NotificationCenter, ASecondObserverForTheSameTargetAndNameIsIgnored) {
    engine::NotificationCenter center;
    Target screen;
    int calls = 0;
    center.addObserver(&screen, "n", [&](engine::Ref*) { ++calls; });
    // Adding 100 makes mistakes visible: a replaced observer would give 100, and two active ones
    // 101.
    center.addObserver(&screen, "n", [&](engine::Ref*) { calls += 100; });
    center.post("n");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, RemovesOneNameOrEverythingOfATarget) {
    engine::NotificationCenter center;
    Target a, b;
    std::vector<std::string> calls;
    center.addObserver(&a, "x", [&](engine::Ref*) { calls.push_back("a.x"); });
    center.addObserver(&a, "y", [&](engine::Ref*) { calls.push_back("a.y"); });
    center.addObserver(&b, "x", [&](engine::Ref*) { calls.push_back("b.x"); });

    center.removeObserver(&a, "x");
    center.post("x");
    center.post("y");
    center.removeAllObservers(&a);
    center.post("y");
    center.post("x");
    // The first x reaches only b, y still reaches a, and after removeAllObservers only b's x is
    // left.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.x", "a.y", "b.x"}));
}

TEST(NotificationCenter, ObserversMayRemoveThemselvesAndOthersWhileBeingCalled) {
    engine::NotificationCenter center;
    Target first, second, third;
    std::vector<std::string> calls;
    center.addObserver(&first, "n", [&](engine::Ref*) {
        calls.push_back("first");
        center.removeObserver(&first, "n");   // itself: its own callback is still running
        center.removeAllObservers(&second);   // one that would come later in this post
        center.addObserver(&second, "n", [&](engine::Ref*) { calls.push_back("second again"); });
    });
    center.addObserver(&second, "n", [&](engine::Ref*) { calls.push_back("second"); });
    center.addObserver(&third, "n", [&](engine::Ref*) { calls.push_back("third"); });

    center.post("n");
    // The second target was removed before its turn, and its new observer must not run in the post
    // that added it.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    center.post("n");
    // Registering again puts the second target behind the third.
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second again"}));
}

}  // namespace
