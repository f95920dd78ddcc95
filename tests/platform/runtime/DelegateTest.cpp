/*
 * Checks delegates made from methods, free functions and lambdas: how they combine, compare, get
 * removed and run. Handlers append to a log or raise a counter, so the order and number of calls
 * can be read afterwards. Targets are held weakly, which the tests show through reference counts
 * and by dropping the last reference before another call. Removal goes by equality, and what
 * counts as equal differs between methods and lambdas.
 */
#include "platform/runtime/Delegate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using System::Action;
using System::Func;

// The letter tells which method ran and the number which argument it got, so the log shows the
// order too.
class Listener : public System::Object {
public:
    std::string log;
    void OnA(int32_t v) { log += "A" + std::to_string(v); }
    void OnB(int32_t v) { log += "B" + std::to_string(v); }
};

// Shared by two tests. The first counts from the initial zero, the later one sets it back before
// it calls anything.
int32_t s_StaticCalls = 0;
void StaticHandler(int32_t) {
    ++s_StaticCalls;
}

TEST(DelegateTest, AddAndRemoveByTargetAndMethod) {
    Ref<Listener> first = MakeRef<Listener>();
    Ref<Listener> second = MakeRef<Listener>();
    Action<int32_t> handler;
    handler += Action<int32_t>(first, &Listener::OnA);
    handler += Action<int32_t>(second, &Listener::OnA);
    handler += Action<int32_t>(first, &Listener::OnB);
    handler += Action<int32_t>(first, &Listener::OnA);
    handler += &StaticHandler;
    EXPECT_EQ(handler.GetInvocationCount(), 5);
    // A freshly made delegate of the same target and method removes the last matching entry.
    handler -= Action<int32_t>(first, &Listener::OnA);
    // After these removals first has OnA once, second has OnA once and the free function remains,
    // which gives the single calls checked below.
    handler -= Action<int32_t>(first, &Listener::OnB);
    handler -= Action<int32_t>(second, &Listener::OnB); // not there: no change
    handler.Invoke(1);
    EXPECT_EQ(first->log, "A1");
    EXPECT_EQ(second->log, "A1");
    EXPECT_EQ(s_StaticCalls, 1);
    handler -= &StaticHandler;
    handler -= Action<int32_t>(second, &Listener::OnA);
    handler -= Action<int32_t>(first, &Listener::OnA);
    // Removing the last entry leaves a delegate equal to null, and invoking that throws.
    EXPECT_TRUE(handler == nullptr);
    EXPECT_THROW(handler.Invoke(2), System::NullReferenceException);
}

TEST(DelegateTest, RemovingAListRemovesItsLastContiguousOccurrence) {
    Ref<Listener> l = MakeRef<Listener>();
    const Action<int32_t> a(l, &Listener::OnA);
    const Action<int32_t> b(l, &Listener::OnB);
    Action<int32_t> all = a + b + a + b;
    // The right side is matched as a run, not entry by entry: taking the last a, b from a, b, a, b
    // leaves a, b.
    all -= a + b;
    all(3);
    EXPECT_EQ(l->log, "A3B3");
    EXPECT_TRUE(a + b == all);
    // The order of the entries is part of equality.
    EXPECT_FALSE(b + a == all);
}

TEST(DelegateTest, LambdasMatchOnlyTheirOwnCopiesAndTargetsAreHeldWeakly) {
    int32_t calls = 0;
    Action<> counter = System::Unbound([&calls]() { ++calls; });
    Action<> same = counter;
    // The same body as counter but a lambda of its own, so removing it must leave counter in the
    // list.
    Action<> other = System::Unbound([&calls]() { ++calls; });
    Action<> both = counter + other;
    both -= other;
    both();
    EXPECT_EQ(calls, 1);
    // A copy shares the identity of its source, so this removes counter and empties the list.
    both -= same;
    EXPECT_TRUE(both == nullptr);

    Func<int32_t, int32_t> twice = [](int32_t v) { return v * 2; };
    Func<int32_t, int32_t> plusOne = [](int32_t v) { return v + 1; };
    // The two results are 10 and 6. The one from the last entry is returned.
    EXPECT_EQ((twice + plusOne)(5), 6); // the last result

    Ref<Listener> target = MakeRef<Listener>();
    Action<int32_t> held(target, &Listener::OnA);
    EXPECT_EQ(target->GetRefCount(), 1) << "a delegate does not keep its target alive";
    EXPECT_EQ(held.Target(), target.Get());
    held(7);
    EXPECT_EQ(target->log, "A7");
    target = nullptr;
    held(8); // the target is gone: skipped
    // A dead target is passed over during the call, but its entry stays in the list and is still
    // counted.
    EXPECT_EQ(held.GetInvocationCount(), 1);
}

// Stands for an engine object's script side: destroyed on the engine side while the script object lives on.
class Widget : public System::Object {
public:
    bool destroyed = false;
    std::string log;
    // Lets the test switch the answer while the script object stays alive. Delegates are expected
    // to go by the object's lifetime and not by this flag.
    bool IsDestroyedEngineObject() const noexcept override { return destroyed; }
};

TEST(DelegateTest, TargetLambdasRunWhileTheirTargetLivesDestroyedOrNot) {
    Ref<Listener> listener = MakeRef<Listener>();
    Ref<Widget> widget = MakeRef<Widget>();
    // The lambda gets its target as a parameter. Capturing the Ref instead would keep the listener
    // alive and break the count check below.
    Func<int32_t, int32_t> size(listener, [](Listener& self, int32_t v) {
        self.log += "L" + std::to_string(v);
        return v + 1;
    });
    Action<int32_t> poke(widget, [](Widget& self, int32_t v) { self.log += "W" + std::to_string(v); });
    EXPECT_EQ(listener->GetRefCount(), 1) << "the target is held weakly";
    EXPECT_EQ(size.Target(), listener.Get());
    EXPECT_EQ(size(1), 2);
    poke(1);

    widget->destroyed = true;
    poke(2); // destroyed on the engine side, but the script object lives: still called
    EXPECT_EQ(widget->log, "W1W2");
    // Drops the only strong reference, so the listener is freed. The next call gives 0 where the
    // lambda would have given 4.
    listener = nullptr;
    EXPECT_EQ(size(3), 0) << "a freed target is skipped and answers the default";
}

TEST(DelegateTest, NewFormsKeepOrderAndRemoveByEquality) {
    Ref<Listener> l = MakeRef<Listener>();
    std::string trace;
    const Action<int32_t> method(l, &Listener::OnA);
    const Action<int32_t> bound(l, [](Listener& self, int32_t v) { self.log += "b" + std::to_string(v); });
    const Action<int32_t> bare([](int32_t) { s_StaticCalls += 10; });
    const Action<int32_t> unbound = System::Unbound([&trace](int32_t) { trace += "u"; });
    // Clears what the earlier test counted, so the 10 below comes from a single call of bare.
    s_StaticCalls = 0;
    Action<int32_t> all = unbound + method + bound + bare;
    all(1);
    // The method logs before the bound lambda, in the order in which they were added.
    EXPECT_EQ(l->log, "A1b1");
    EXPECT_EQ(trace, "u");
    EXPECT_EQ(s_StaticCalls, 10);

    // A lambda's identity is its delegate's: copies remove it, another lambda with the same body does not.
    all -= Action<int32_t>(l, [](Listener& self, int32_t v) { self.log += "b" + std::to_string(v); });
    // The count stays at 4 because the lambda just passed is a new one, even with the same text.
    EXPECT_EQ(all.GetInvocationCount(), 4);
    all -= Action<int32_t>(bound);
    all -= bare;
    all -= unbound;
    EXPECT_TRUE(all == method);
}

TEST(DelegateTest, BoundValuesReachTheLambdaAndWeakOnesDoNotKeepTheirObject) {
    Ref<Listener> listener = MakeRef<Listener>();
    Ref<Listener> other = MakeRef<Listener>();
    // Bound values follow the target and come before the call's own argument: slot is 3, name is
    // n, peer is the weak reference, and v arrives with each call.
    Action<int32_t> note(
        listener,
        [](Listener& self, int32_t slot, System::String name, System::WeakReference<Listener> peer, int32_t v) {
            // Holds the peer while the result is tested, and lets go of it when the call ends, so
            // the count is back to 1 afterwards.
            Ref<System::Object> keep;
            self.log += name.ToUTF8() + std::to_string(slot + v) + (peer.Lock(keep) != nullptr ? "+" : "-");
        },
        3, System::String(u"n"), System::WeakReference<Listener>(other.Get()));
    note(1);
    EXPECT_EQ(other->GetRefCount(), 1);
    other = nullptr;
    note(2);
    // The first call gives 3 + 1 with the peer alive, the second 3 + 2 with the peer gone.
    EXPECT_EQ(listener->log, "n4+n5-");
}

} // namespace
