/*
 * Checks how an AsyncOperation ends: which of its two coroutine callbacks run, and when its
 * reference count deletes it. The tests use a CountingOperation, whose destructor raises a static
 * counter, so a deletion can be seen without touching the freed object. Resume and Cleanup count
 * their own calls in the Calls record passed to them as data. The counter outlives each operation,
 * so a test that reads it sets it to zero first.
 */
#include <gtest/gtest.h>

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/managers/UserAuthorizationState.h"
#include "engine/player/AsyncOperation.h"
#include "tests/engine/player/LevelTestClasses.h"

namespace {

struct CountingOperation : public AsyncOperation {
    static inline int destroyed = 0;
    ~CountingOperation() override { ++destroyed; }
    bool IsDone() const override { return true; }
    float GetProgress() const override { return 1.0f; }
};

CountingOperation* MakeOperation() {
    // The new operation starts with one reference, held by the caller: one Retain and one Release
    // later the count is still 1.
    return TAVRO_NEW(CountingOperation, kMemManager)();
}

struct Calls {
    int resumed = 0;
    int cleaned = 0;
    Object* behaviour = nullptr;
};
void Resume(Object* behaviour, void* data) {
    static_cast<Calls*>(data)->resumed++;
    static_cast<Calls*>(data)->behaviour = behaviour;
}
void Cleanup(void* data) {
    static_cast<Calls*>(data)->cleaned++;
}

TEST(AsyncOperationTest, CoroutineIsResumedOnceAndOnlyWhileItsBehaviourExists) {
    LTAsset* behaviour = MakeLevelTestObject<LTAsset>();
    CountingOperation* operation = MakeOperation();
    Calls calls;
    operation->SetCoroutineCallback(&Resume, behaviour, &calls, &Cleanup);
    operation->InvokeCoroutine();
    // The first call used up the callback, so this one runs neither function and both counts stay
    // at 1.
    operation->InvokeCoroutine();
    EXPECT_EQ(calls.resumed, 1);
    EXPECT_EQ(calls.cleaned, 1);
    EXPECT_EQ(calls.behaviour, behaviour);

    // The waiting behaviour is gone: only the clean-up runs.
    Calls gone;
    operation->SetCoroutineCallback(&Resume, behaviour, &gone, &Cleanup);
    DestroySingleObject(behaviour);
    operation->InvokeCoroutine();
    EXPECT_EQ(gone.resumed, 0);
    EXPECT_EQ(gone.cleaned, 1);

    // Clean-up without resuming; an empty callback detaches without running anything.
    Calls dropped;
    operation->SetCoroutineCallback(&Resume, nullptr, &dropped, &Cleanup);
    operation->CleanupCoroutine();
    operation->SetCoroutineCallback(&Resume, nullptr, &dropped, &Cleanup);
    // Discards the callback attached just above without its clean-up: dropped.cleaned stays at the
    // 1 that CleanupCoroutine gave.
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation->InvokeCoroutine();
    EXPECT_EQ(dropped.resumed, 0);
    EXPECT_EQ(dropped.cleaned, 1);
    operation->Release();
}

TEST(AsyncOperationTest, TheLastReleaseDeletes) {
    CountingOperation::destroyed = 0;
    CountingOperation* operation = MakeOperation();
    operation->Retain();  // the loading queue's reference
    operation->Release(); // the creator lets go
    EXPECT_EQ(CountingOperation::destroyed, 0);
    EXPECT_EQ(operation->GetRetainCount(), 1);
    operation->Release();
    EXPECT_EQ(CountingOperation::destroyed, 1);
}

TEST(AsyncOperationTest, AnsweredAuthorizationRequestCompletesItsOperation) {
    InstallAsyncOperationCompletionHooks();
    CountingOperation::destroyed = 0;
    CountingOperation* operation = MakeOperation();
    LTAsset* behaviour = MakeLevelTestObject<LTAsset>();
    Calls calls;
    operation->SetCoroutineCallback(&Resume, behaviour, &calls, &Cleanup);
    GetUserAuthorizationManager().m_PendingOperation = operation;
    // The reply consumes the creator's reference: the test calls no Release, yet the operation is
    // destroyed once. The coroutine is resumed even though the answer is false.
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(false);
    EXPECT_EQ(calls.resumed, 1);
    EXPECT_EQ(CountingOperation::destroyed, 1);
    DestroySingleObject(behaviour);
}

} // namespace
