// The asynchronous delegate call: the delegate runs off the caller's thread, the callback after it with the handle
// and the caller's state, EndInvoke gives the result or what the call threw, and a handle ends once.
#include "platform/runtime/AsyncResult.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// These tests start delegate calls with BeginInvoke and collect them with EndInvoke, which returns
// the call's value or throws its exception. The counter records the thread and number of calls, so
// a test can tell that the work left its own thread and that no call was lost or repeated.
class Counter : public System::Object {
public:
    std::atomic<int> calls{0};
    std::thread::id lastThread;
    int32_t Twice(int32_t v) {
        lastThread = std::this_thread::get_id();
        ++calls;
        return v * 2;
    }
};

TEST(AsyncResultTest, TheCallRunsOnThePoolAndEndGivesItsResult) {
    Ref<Counter> counter = MakeRef<Counter>();
    System::Func<int32_t, int32_t> twice(counter, &Counter::Twice);
    Ref<System::Object> state = MakeRef<System::Object>();
    std::atomic<bool> calledBack{false};
    std::atomic<bool> completeInCallback{false};
    // The callback writes to locals by reference, so the test must not return before it has run.
    // completeInCallback is set first: whoever sees calledBack true can rely on it.
    System::AsyncCallback callback = System::AsyncCallback(System::Unbound([&](Ref<System::IAsyncResult> r) {
        completeInCallback = r->IsCompleted() && r->AsyncState() == state;
        calledBack = true;
    }));
    Ref<System::IAsyncResult> result = twice.BeginInvoke(21, callback, state);
    EXPECT_EQ(twice.EndInvoke(result), 42);
    EXPECT_TRUE(result->IsCompleted());
    EXPECT_NE(counter->lastThread, std::this_thread::get_id()) << "run on a thread of the pool";
    // EndInvoke waits for the call but not for the callback, hence this polling, which gives up
    // after 2000 sleeps of a millisecond.
    for (int i = 0; i < 2000 && !calledBack; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(calledBack);
    EXPECT_TRUE(completeInCallback) << "the callback sees the finished call and the caller's state";

    // Many at once, ended in any order.
    std::vector<Ref<System::IAsyncResult>> results;
    for (int32_t i = 0; i < 20; ++i)
        results.push_back(twice.BeginInvoke(i, System::AsyncCallback(), nullptr));
    // Ended in reverse order, so each result has to come from its own handle and not from the
    // order of finishing.
    for (int32_t i = 19; i >= 0; --i)
        EXPECT_EQ(twice.EndInvoke(results[size_t(i)]), i * 2);
    // One call from the first part and twenty from the loop.
    EXPECT_EQ(counter->calls.load(), 21);
}

TEST(AsyncResultTest, EndRethrowsWhatTheCallThrewAndEndsEachHandleOnce) {
    System::Action<> failing(System::Unbound([] { throw System::FormatException(); }));
    Ref<System::IAsyncResult> result = failing.BeginInvoke(System::AsyncCallback(), nullptr);
    EXPECT_THROW(failing.EndInvoke(result), System::FormatException);
    // An EndInvoke that threw has used up the handle just like one that returned.
    EXPECT_THROW(failing.EndInvoke(result), System::InvalidOperationException);
    EXPECT_THROW(failing.EndInvoke(nullptr), System::ArgumentNullException);
    System::Action<> none;
    // An empty delegate fails at once in BeginInvoke, on the caller's thread, so there is no
    // handle to end.
    EXPECT_THROW(none.BeginInvoke(System::AsyncCallback(), nullptr), System::NullReferenceException);
}

} // namespace
