#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/StackAllocator.h"
#include "engine/core/threads/BackgroundWork.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/PreloadManager.h"

namespace {

std::mutex gLogMutex;
std::vector<std::string> gPerformed;

std::vector<std::string> Performed() {
    std::lock_guard<std::mutex> lock(gLogMutex);
    return gPerformed;
}

class FakeOperation : public PreloadManagerOperation {
public:
    explicit FakeOperation(std::string name, int32_t priority = 0) : m_Name(std::move(name)) { SetPriority(priority); }
    void Perform() override {
        if (m_DuringPerform)
            m_DuringPerform();
        {
            std::lock_guard<std::mutex> lock(gLogMutex);
            gPerformed.push_back(m_Name);
        }
        if (m_Integrate) {
            SetProgress(0.9f);
        } else {
            SetProgress(1.0f);
            SetDone();
        }
    }
    void IntegrateMainThread() override {
        ++m_Integrations;
        if (m_DuringIntegration)
            m_DuringIntegration();
        SetProgress(1.0f);
        SetDone();
    }
    bool HasIntegrateMainThread() const override { return m_Integrate; }
    bool MustCompleteNextFrame() const override { return m_MustComplete; }
    bool GetAllowSceneActivation() const override { return m_Allow.load(); }
    void SetAllowSceneActivation(bool allow) override { m_Allow.store(allow); }

    std::string m_Name;
    bool m_Integrate = true;
    bool m_MustComplete = false;
    std::atomic<bool> m_Allow{true};
    int m_Integrations = 0;
    std::function<void()> m_DuringIntegration; // script code the integration runs
    std::function<void()> m_DuringPerform;     // runs on the loading thread
};

FakeOperation* Make(const char* name, int32_t priority = 0) {
    return TAVRO_NEW(FakeOperation, kMemManager)(name, priority);
}

struct CoroutineRecord {
    int resumed = 0;
    int cleaned = 0;
};

class PreloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::lock_guard<std::mutex> lock(gLogMutex);
        gPerformed.clear();
    }
    void TearDown() override {
        m_Manager.Stop();
        for (FakeOperation* operation : m_Owned)
            operation->Release();
    }
    FakeOperation* Queue(const char* name, int32_t priority = 0) {
        FakeOperation* operation = Make(name, priority);
        m_Owned.push_back(operation);
        m_Manager.AddToQueue(operation);
        return operation;
    }

    PreloadManager m_Manager;
    std::vector<FakeOperation*> m_Owned;
};

TEST_F(PreloadManagerTest, HighestPriorityFirstQueueOrderAmongEquals) {
    Queue("a");
    Queue("b");
    Queue("urgent", 2);
    Queue("c");
    // Queued work counts as loading before the thread has picked anything.
    EXPECT_TRUE(m_Manager.IsLoadingOrQueued());
    EXPECT_FALSE(m_Manager.IsThreadRunning());
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_EQ(Performed(), (std::vector<std::string>{"urgent", "a", "b", "c"}));
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
    for (FakeOperation* operation : m_Owned) {
        EXPECT_TRUE(operation->IsDone());
        EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
        EXPECT_EQ(operation->m_Integrations, 1);
        EXPECT_EQ(operation->GetRetainCount(), 1); // the manager let go of its reference
    }
}

TEST_F(PreloadManagerTest, TheLoadingThreadHasA256KiBTemporaryBuffer) {
    FakeOperation* operation = Queue("sized");
    operation->m_Integrate = false;
    size_t bufferSize = 0;
    operation->m_DuringPerform = [&bufferSize] {
        TLSAllocator<StackAllocator>* temp = GetMemoryManager().GetTempAllocator();
        StackAllocator* own = temp != nullptr ? temp->GetCurrentAllocator() : nullptr;
        bufferSize = own != nullptr ? own->GetBufferSize() : 0;
    };
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_EQ(bufferSize, size_t(262144));
}

thread_local uintptr_t t_AttachedDomain = 0;

// The step that starts the thread remembers the script domain; the thread performs attached to it and detaches when
// it ends; stopping forgets the domain.
TEST_F(PreloadManagerTest, TheLoadingThreadRunsAttachedToTheScriptDomain) {
    const PlayerHooks saved = GetPlayerHooks();
    static std::atomic<int> s_Detached{0};
    s_Detached = 0;
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.getScriptDomain = [] { return uintptr_t(7); };
    hooks.attachScriptThread = [](uintptr_t domain) { t_AttachedDomain = domain; };
    hooks.detachScriptThread = [] {
        t_AttachedDomain = 0;
        ++s_Detached;
    };
    FakeOperation* operation = Queue("attached");
    operation->m_Integrate = false;
    uintptr_t seen = 0;
    operation->m_DuringPerform = [&seen] { seen = t_AttachedDomain; };
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_EQ(seen, uintptr_t(7));
    EXPECT_EQ(m_Manager.GetScriptDomain(), uintptr_t(7));
    m_Manager.Stop();
    EXPECT_EQ(s_Detached.load(), 1);
    EXPECT_EQ(m_Manager.GetScriptDomain(), uintptr_t(0));
    GetPlayerHooks() = saved;
}

TEST_F(PreloadManagerTest, HeldBackActivationWaitsUntilAllowedAndWaitingForAllDoesNotHang) {
    FakeOperation* held = Queue("held");
    held->SetAllowSceneActivation(false);
    CoroutineRecord record;
    for (int i = 0; i < 200 && !(held->GetProgress() >= 0.9f); ++i) {
        m_Manager.UpdatePreloadingSingleStep(false);
        Thread::Sleep(0.005);
    }
    for (int i = 0; i < 5; ++i)
        m_Manager.UpdatePreloadingSingleStep(false);
    EXPECT_FLOAT_EQ(held->GetProgress(), 0.9f);
    EXPECT_FALSE(held->IsDone());
    EXPECT_EQ(held->m_Integrations, 0);
    EXPECT_TRUE(m_Manager.IsLoadingOrQueued());
    held->SetAllowSceneActivation(true);
    m_Manager.UpdatePreloadingSingleStep(false);
    EXPECT_TRUE(held->IsDone());

    // Waiting for everything integrates an operation whose activation is held back instead of waiting forever.
    FakeOperation* second = Queue("second");
    second->SetAllowSceneActivation(false);
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(second->m_Integrations, 1);
    (void)record;
}

// Script code an integration runs may step the manager again (a bundle's unload locks preloading, and the lock steps
// while it waits): the nested step leaves the operation in hand alone instead of integrating it a second time.
TEST_F(PreloadManagerTest, AStepInsideAnIntegrationDoesNotIntegrateTheSameOperationAgain) {
    FakeOperation* level = Queue("level");
    int nested = 0;
    level->m_DuringIntegration = [&] {
        ++nested;
        m_Manager.UpdatePreloadingSingleStep(true);
        m_Manager.UpdatePreloadingSingleStep(false);
    };
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(level->IsDone());
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(level->m_Integrations, 1);
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
}

TEST_F(PreloadManagerTest, AnOperationThatMustCompleteMakesTheFrameWaitForAll) {
    FakeOperation* first = Queue("first");
    FakeOperation* urgent = Queue("sync");
    urgent->m_MustComplete = true;
    m_Manager.UpdatePreloading();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(urgent->IsDone());
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
}

TEST_F(PreloadManagerTest, OperationsWithoutMainThreadStepAndCompletionCallbacks) {
    FakeOperation* plain = Queue("plain");
    plain->m_Integrate = false;
    CoroutineRecord record;
    plain->SetCoroutineCallback([](Object*, void*) {}, nullptr, &record,
                                [](void* data) { static_cast<CoroutineRecord*>(data)->cleaned++; });
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(plain->IsDone());
    EXPECT_EQ(plain->m_Integrations, 0);
    EXPECT_EQ(record.cleaned, 1);
}

TEST_F(PreloadManagerTest, StopFinishesTheOperationInHandAndDropsTheQueue) {
    FakeOperation* inHand = Queue("in hand");
    inHand->SetAllowSceneActivation(false);
    for (int i = 0; i < 400 && Performed().empty(); ++i) {
        m_Manager.UpdatePreloadingSingleStep(false);
        Thread::Sleep(0.005);
    }
    ASSERT_EQ(Performed(), std::vector<std::string>{"in hand"});
    FakeOperation* queued = Queue("queued");
    CoroutineRecord record;
    queued->SetCoroutineCallback([](Object*, void* data) { static_cast<CoroutineRecord*>(data)->resumed++; }, nullptr,
                                 &record, [](void* data) { static_cast<CoroutineRecord*>(data)->cleaned++; });
    m_Manager.Stop();
    EXPECT_TRUE(inHand->IsDone()); // integrated, forced
    EXPECT_FALSE(queued->IsDone());
    EXPECT_EQ(record.resumed, 0);
    EXPECT_EQ(record.cleaned, 1);
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
    EXPECT_EQ(queued->GetRetainCount(), 1);

    // The manager works again afterwards.
    FakeOperation* later = Queue("later");
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(later->IsDone());
}

TEST_F(PreloadManagerTest, LockingExcludesTheLoadingThread) {
    m_Manager.LockPreloading();
    FakeOperation* operation = Queue("blocked");
    for (int i = 0; i < 10; ++i) {
        m_Manager.UpdatePreloadingSingleStep(false);
        Thread::Sleep(0.002);
    }
    EXPECT_TRUE(Performed().empty());
    m_Manager.UnlockPreloading();
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
}

// With the clock waiting for the loading thread, one step integrates one operation: a lock asked for right after
// the step (an asset bundle's unloading, as a finished download's callback does) is free at once and steps nothing
// more. When the thread counted as waiting before it let the lock go, the lock sometimes stepped the queue again
// and a second operation came in the same frame.
TEST_F(PreloadManagerTest, WithTheClockWaitingTheLockAfterAStepIntegratesNothingMore) {
    // The window was a few instructions wide: enough operations that a run meets it.
    SetBackgroundWorkWaits(true);
    std::vector<FakeOperation*> operations;
    for (int i = 0; i < 2000; ++i)
        operations.push_back(Queue("queued"));
    for (int step = 1; step <= int(operations.size()); ++step) {
        m_Manager.UpdatePreloadingSingleStep(false);
        m_Manager.LockPreloading();
        m_Manager.UnlockPreloading();
        int integrated = 0;
        for (const FakeOperation* operation : operations)
            integrated += operation->m_Integrations;
        if (integrated != step) {
            SetBackgroundWorkWaits(false);
            FAIL() << integrated << " operations integrated after step " << step;
        }
    }
    SetBackgroundWorkWaits(false);
}

// Whoever takes the integration lock while an operation is current finds it either not performed yet or waiting
// for integration: the loading thread publishes the waiting operation before it lets the lock go. When it let the
// lock go first, a lock taken in between met a performed operation that was not waiting.
TEST_F(PreloadManagerTest, TheIntegrationLockIsFreeOnlyOnceThePerformedOperationWaits) {
    for (int round = 0; round < 300; ++round) {
        FakeOperation* operation = Queue("held back");
        operation->SetAllowSceneActivation(false);
        m_Manager.UpdatePreloadingSingleStep(false); // starts the thread when it is not running
        for (;;) {
            // Taken the moment it is free, which is where a lock let go too early would be met.
            while (m_Manager.IsPerforming()) {
            }
            m_Manager.LockPreloading();
            const bool performed = operation->GetProgress() == 0.9f;
            PreloadManagerOperation* waiting = m_Manager.GetWaitingOperation();
            m_Manager.UnlockPreloading();
            if (performed && waiting != operation)
                FAIL() << "round " << round << ": performed but not waiting when the lock was free";
            if (waiting == operation)
                break;
        }
        operation->SetAllowSceneActivation(true);
        while (m_Manager.IsLoadingOrQueued())
            m_Manager.UpdatePreloadingSingleStep(false);
        ASSERT_TRUE(operation->IsDone());
    }
}

TEST(PreloadManagerBudgetTest, IntegrationBudgetFollowsThePriority) {
    const struct {
        int32_t priority;
        float seconds;
    } cases[] = {{0, 0.002f}, {1, 0.004f}, {2, 0.010f}, {4, 0.050f}, {3, 0.004f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PreloadManager::IntegrationBudgetForPriority(c.priority), c.seconds) << c.priority;
}

int32_t gGeneration = 0;
int gGenerationAsked = 0;

// Every step asks the platform's generation; on generations 3 and 8 it yields at least 1 ms before its work.
TEST(PreloadManagerYieldTest, StepsOnTwoDeviceGenerationsYieldFirst) {
    for (int32_t generation = -1; generation <= 40; ++generation)
        EXPECT_EQ(PreloadManager::YieldsForDeviceGeneration(generation), generation == 3 || generation == 8)
            << generation;

    SetPreloadDeviceGenerationFunction([] {
        ++gGenerationAsked;
        return gGeneration;
    });
    PreloadManager manager;
    for (int32_t generation : {3, 8}) {
        gGeneration = generation;
        gGenerationAsked = 0;
        const auto start = std::chrono::steady_clock::now();
        manager.UpdatePreloadingSingleStep(false);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1)) << generation;
        EXPECT_EQ(gGenerationAsked, 1);
    }
    SetPreloadDeviceGenerationFunction(nullptr);
    manager.UpdatePreloadingSingleStep(false); // no platform answer: no yield, no call
    EXPECT_EQ(gGenerationAsked, 1);
}

} // namespace
