/*
 * Checks that a notifier calls its listeners in the order they subscribed, for as long as their
 * Subscription handles hold. The tests subscribe lambdas that record or count their calls, then
 * reset, move or outlive the handles and the notifier, partly from inside a running Notify.
 */
#include "engine/notifier.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Notifier, ListenersHearInOrderUntilTheirSubscriptionGoes) {
  engine::Notifier<int> n;
  std::vector<std::string> heard;
  engine::Subscription a = n.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
  std::optional<engine::Subscription> b = n.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
  n.Notify(1);
  b.reset();
  n.Notify(2);
  // The move carries the subscription along: call 3 still reaches a, and resetting the new handle
  // ends it before call 4.
  engine::Subscription moved = std::move(a);
  n.Notify(3);
  moved.Reset();
  n.Notify(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
  EXPECT_EQ(n.listenerCount(), 0u);
}

// During a call a listener leaves, takes a later one with it and brings a new one, which
// first hears the next call.
TEST(Notifier, TheListChangesSafelyDuringACall) {
  engine::Notifier<> n;
  std::vector<std::string> heard;
  engine::Subscription first, second, third, late;
  first = n.Subscribe([&] {
    heard.push_back("first");
    first.Reset();
    third.Reset();
    late = n.Subscribe([&] { heard.push_back("late"); });
  });
  second = n.Subscribe([&] { heard.push_back("second"); });
  third = n.Subscribe([&] { heard.push_back("third"); });
  // This call gives "first" and "second", since third is dropped before its turn; the next gives
  // "second" and "late".
  n.Notify();
  n.Notify();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second", "late"}));
  EXPECT_EQ(n.listenerCount(), 2u);
}

TEST(Notifier, ASubscriptionMayOutliveItsNotifierAndANotifierMayGoDuringACall) {
  engine::Subscription kept;
  {
    engine::Notifier<> n;
    kept = n.Subscribe([] {});
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
  kept.Reset();  // nothing to do, nothing to crash

  auto owner = std::make_unique<engine::Notifier<>>();
  int calls = 0;
  engine::Subscription ender = owner->Subscribe([&] {
    ++calls;
    // Destroys the notifier while its own Notify is still running.
    owner.reset();
  });
  engine::Subscription after = owner->Subscribe([&] { ++calls; });
  owner->Notify();
  EXPECT_EQ(calls, 2) << "the listeners of that call still hear it";
}

}  // namespace
