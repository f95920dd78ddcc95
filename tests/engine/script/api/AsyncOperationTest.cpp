/*
 * Script wrappers around engine operations are checked here, then coroutines that wait on such
 * operations, and last the figures of the shared cache. A TestOperation finishes only when the
 * test calls Complete, which resumes the coroutine waiting on it. Each wrapper owns one reference
 * to its operation and the test owns another, so the retain count shows at every stage who still
 * holds it.
 */
#include "engine/script/api/AsyncOperation.h"

#include <gtest/gtest.h>

#include "engine/bundles/CachingManager.h"
#include "tests/support/TempDirectory.h"

#include <limits>
#include <string>

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/AsyncOperation.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/api/Caching.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptLoopFixture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace AsyncOperationTestCases {

namespace AsyncOperationTest {

// An engine operation the test completes by hand.
class TestOperation : public ::AsyncOperation {
public:
    // The count runs on across tests, so a test compares it with the value it read at its start
    // and not with zero.
    static int& Destroyed() {
        static int count = 0;
        return count;
    }
    bool IsDone() const override { return done; }
    float GetProgress() const override { return 0.25f; }
    void SetAllowSceneActivation(bool value) override { allow = value; }
    // The flag is set before the coroutine is resumed, so code running inside InvokeCoroutine
    // already finds the operation done.
    void Complete() {
        done = true;
        InvokeCoroutine();
    }
    bool done = false;
    bool allow = true;

protected:
    // Protected, so a test cannot delete an operation directly and has to give up its reference
    // with Release.
    ~TestOperation() override { ++Destroyed(); }
};

class Waiter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Waiter, TavroEngine::ScriptBehaviour)

    IEnumerator WaitTwice(Ref<TavroEngine::AsyncOperation> first, Ref<TavroEngine::AsyncOperation> second,
                          Ref<TavroEngine::WaitForSeconds> then) {
        // The arguments are taken by value, so the suspended coroutine keeps the wrappers alive.
        // An event is pushed right after each wait, and the event list shows how far the routine
        // got.
        co_yield first;
        ScriptEvents().push_back("first");
        co_yield second;
        ScriptEvents().push_back("second");
        co_yield then;
        ScriptEvents().push_back("end");
    }
};

TAVRO_REGISTER_SCRIPT_CLASS(Waiter, "AsyncOperationTest", "Tovrin1.dll") {}

} // namespace AsyncOperationTest

namespace {

using namespace AsyncOperationTest;

// Adopt takes over a reference without adding one, hence the Retain before it: the creator's 1
// plus the wrapper's 1 makes the 2 seen below.
Ref<TavroEngine::AsyncOperation> Wrap(TestOperation* operation) {
    Ref<TavroEngine::AsyncOperation> wrapper = MakeRef<TavroEngine::AsyncOperation>();
    operation->Retain(); // the wrapper's own reference
    wrapper->Adopt(operation);
    return wrapper;
}

class AsyncOperationApiTest : public ScriptLoopTest {};

TEST_F(AsyncOperationApiTest, ForwardsAndReleasesOnce) {
    const int destroyed = TestOperation::Destroyed();
    auto* operation = TAVRO_NEW(TestOperation, kMemManager)();
    {
        Ref<TavroEngine::AsyncOperation> wrapper = Wrap(operation);
        EXPECT_FALSE(wrapper->isDone());
        EXPECT_EQ(wrapper->progress(), 0.25f);
        wrapper->set_allowSceneActivation(false);
        EXPECT_FALSE(operation->allow);
        EXPECT_EQ(operation->GetRetainCount(), 2);
        // Gives back the wrapper's reference early, 2 to 1, and leaves the wrapper empty: later
        // calls on it raise.
        wrapper->InternalDestroy();
        EXPECT_EQ(operation->GetRetainCount(), 1);
        try {
            wrapper->isDone();
            FAIL();
        } catch (const System::NullReferenceException& exception) {
            EXPECT_STREQ(exception.what(), "GetRef");
        }
    } // the finaliser finds nothing left to release
    // Still 1: a second release by the finaliser would have taken the test's own reference and
    // destroyed the operation.
    EXPECT_EQ(operation->GetRetainCount(), 1);
    { Ref<TavroEngine::AsyncOperation> wrapper = Wrap(operation); }
    EXPECT_EQ(operation->GetRetainCount(), 1) << "the finaliser released the wrapper's reference";
    // The last reference goes here, and the destructor must have run exactly once.
    operation->Release();
    EXPECT_EQ(TestOperation::Destroyed(), destroyed + 1);
}

TEST_F(AsyncOperationApiTest, CoroutinesWaitOnOperationsOneAfterAnother) {
    ::ScriptBehaviour* native = AddScript(Waiter::StaticClass());
    ASSERT_NE(native, nullptr);
    auto* waiter = static_cast<Waiter*>(native->GetInstance());
    auto* first = TAVRO_NEW(TestOperation, kMemManager)();
    auto* second = TAVRO_NEW(TestOperation, kMemManager)();
    Ref<TavroEngine::Coroutine> handle = waiter->StartCoroutine(
        waiter->WaitTwice(Wrap(first), Wrap(second), MakeRef<TavroEngine::WaitForSeconds>(100.0f)));
    Frame();
    EXPECT_TRUE(ScriptEvents().empty()) << "waits for the operation, not for the next frame";
    // Complete resumes the routine within the call, so it already waits on the second operation
    // when the next line completes that one; no frame is needed between them.
    first->Complete();
    second->Complete();
    // "end" is missing because the routine now waits for its 100 seconds.
    EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"first", "second"}));
    // Each wait let go of its operation: the test's reference and the wrapper's are left.
    EXPECT_EQ(first->GetRetainCount(), 2);
    EXPECT_EQ(second->GetRetainCount(), 2);
    // Stopping it while it waits for the seconds drops what it holds once only; the wrappers go with its frame.
    waiter->StopCoroutine(handle);
    handle = nullptr;
    Frame();
    // 2 - 1 = 1: the wrapper's reference went with the stopped coroutine, and the test's own is
    // given up below.
    EXPECT_EQ(first->GetRetainCount(), 1);
    EXPECT_EQ(second->GetRetainCount(), 1);
    first->Release();
    second->Release();
}

TEST(CachingApiTest, FiguresOfTheSharedCache) {
    // A cache of its own, never the user's.
    TempDirectory root;
    // The root is set before the cache is chosen, so that the cache is created in the temporary
    // directory.
    SetCachingRootPath(root.Path());
    GetCachingManager().SetCurrentCache("Shared", std::numeric_limits<int64_t>::max(), false);
    // Waiting for the index keeps ready() and the figures from depending on timing.
    GetCachingManager().GetCurrentCache().WaitForIndex();
    EXPECT_TRUE(TavroEngine::Caching::enabled());
    EXPECT_TRUE(TavroEngine::Caching::ready());
    EXPECT_EQ(TavroEngine::Caching::maximumAvailableDiskSpace(), std::numeric_limits<int64_t>::max());
    // Free space is the limit less what is occupied, so the relation holds whatever the cache
    // contains.
    EXPECT_EQ(TavroEngine::Caching::spaceFree(),
              TavroEngine::Caching::maximumAvailableDiskSpace() - TavroEngine::Caching::spaceOccupied());
    EXPECT_GT(TavroEngine::Caching::expirationDelay(), 0);
    EXPECT_TRUE(TavroEngine::Caching::CleanCache());
    EXPECT_EQ(TavroEngine::Caching::spaceOccupied(), 0);
}

} // namespace

} // namespace AsyncOperationTestCases
