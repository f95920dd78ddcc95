#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/files/File.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/threads/BackgroundWork.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/serialize/PersistentManager.h"
#include "tests/engine/serialize/SerializedFileFixture.h"

namespace {

// "assets.data" holds five assets at local IDs 1, 2, 3, 7 and 9 (the last names the first) and an object of a
// class that cannot be produced at local ID 11; the manager is fresh and has loaded nothing.
class PersistentManagerLoadingTest : public SerializedFileFixture {
protected:
    void SetUp() override {
        SerializedFileFixture::SetUp();
        std::vector<SerializedObjectToWrite> objects;
        const int32_t ids[] = {1, 2, 3, 7, 9};
        for (int32_t localID : ids) {
            SFTestAsset* asset = Make<SFTestAsset>();
            asset->m_Name = "asset" + std::to_string(localID);
            objects.push_back({asset, localID});
        }
        static_cast<SFTestAsset*>(objects.back().object)->m_Other = objects.front().object;
        ASSERT_TRUE(Save("assets.data", objects));
        DestroyTestObjects();
        CleanupPersistentManager();
        InitPersistentManager();
    }

    int32_t IDOf(int32_t localID) { return Manager().InstanceIDFromPathAndLocalID("assets.data", localID); }
    static SFTestAsset* Loaded(int32_t id) { return dynamic_object_cast<SFTestAsset>(Object::IDToPointer(id)); }
};

TEST_F(PersistentManagerLoadingTest, LoadingThreadReadsBecomeMainThreadObjects) {
    PersistentManager& manager = Manager();
    const int32_t id = IDOf(2);
    Object* first = manager.ReadObject(id);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.ReadObject(id), first); // the pending record answers, the file is not read again
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(static_cast<SFTestAsset*>(first)->afterLoadCount, 1);
    EXPECT_TRUE(manager.IsObjectAvailable(id));
    EXPECT_TRUE(manager.HasPendingObjects());

    // The main thread activates it: registered, awakened with mode 3, no second read.
    EXPECT_EQ(manager.ReadAndActivateObject(id), first);
    EXPECT_EQ(Object::IDToPointer(id), first);
    EXPECT_EQ(static_cast<SFTestAsset*>(first)->lastAwakeMode, kPersistentManagerAwakeFromLoadMode);
    EXPECT_FALSE(manager.HasPendingObjects());
    EXPECT_EQ(manager.ReadAndActivateObject(id), first);
    EXPECT_EQ(static_cast<SFTestAsset*>(first)->awakeCount, 1);
}

// Pending records live in nodes of the two fixed-block pools, not in general allocations.
TEST_F(PersistentManagerLoadingTest, PendingRecordsTakeTheirNodesFromThePools) {
    ASSERT_NE(Manager().ReadObject(IDOf(2)), nullptr);
    ASSERT_TRUE(Manager().HasPendingObjects());
    for (MemoryPool* pool : {&PendingListNodePool(0), &PendingMapNodePool(0)}) {
        EXPECT_GE(pool->GetBubbleCount(), 1u);
        EXPECT_EQ(pool->GetBubbleSize(), 16384);
        EXPECT_GE(pool->GetBlockSize(), 24);
    }
    EXPECT_NE(Manager().ReadAndActivateObject(IDOf(2)), nullptr);
}

// Every way an object comes in from its file awakens it, then repairs it once (CheckConsistency).
TEST_F(PersistentManagerLoadingTest, LoadedObjectsAreAwakenedThenRepairedOnce) {
    PersistentManager& manager = Manager();
    const auto expectAwakenedThenRepaired = [](Object* object, const char* road) {
        auto* asset = dynamic_object_cast<SFTestAsset>(object);
        ASSERT_NE(asset, nullptr) << road;
        EXPECT_EQ(asset->checkCount, 1) << road;
        EXPECT_TRUE(asset->checkedAfterAwake) << road;
        EXPECT_EQ(asset->awakeCount, 1) << road;
    };
    expectAwakenedThenRepaired(manager.ReadAndActivateObject(IDOf(1)), "read on the main thread");
    ASSERT_NE(manager.ReadObject(IDOf(2)), nullptr);
    expectAwakenedThenRepaired(manager.ReadAndActivateObject(IDOf(2)), "pending record activated");
    const int32_t batch[] = {IDOf(3)};
    manager.LoadObjectsThreaded(batch, 1, nullptr);
    manager.IntegrateThreadedObjects();
    expectAwakenedThenRepaired(Object::IDToPointer(IDOf(3)), "batch integrated");

    SFTestAsset* reloaded = Loaded(IDOf(1));
    reloaded->checkCount = reloaded->awakeCount = 0;
    ASSERT_TRUE(manager.ReloadFromDisk(*reloaded));
    expectAwakenedThenRepaired(reloaded, "reloaded");
}

TEST_F(PersistentManagerLoadingTest, BatchLoadsSkipWhatIsLoadedPendingOrRequested) {
    PersistentManager& manager = Manager();
    const int32_t loaded = IDOf(1);
    ASSERT_NE(manager.ReadAndActivateObject(loaded), nullptr);
    const int32_t pending = IDOf(2);
    ASSERT_NE(manager.ReadObject(pending), nullptr);
    // Read on demand since the last batch: requested, and already pending.
    const int32_t requested = IDOf(3);
    Object* onDemand = manager.ReadObject(requested);
    const int32_t fresh = IDOf(7);
    const int32_t ids[] = {0, loaded, pending, requested, fresh};
    float progressValue = -1;
    LoadProgress progress{&progressValue, 0.9f, 5.0f, 0.0f};
    manager.LoadObjectsThreaded(ids, 5, &progress);
    EXPECT_FLOAT_EQ(progress.done, 5.0f);
    EXPECT_FLOAT_EQ(progressValue, 0.9f);
    EXPECT_EQ(manager.FindPendingObject(requested), onDemand);
    ASSERT_NE(manager.FindPendingObject(fresh), nullptr);
    EXPECT_EQ(static_cast<SFTestAsset*>(manager.FindPendingObject(fresh))->afterLoadCount, 1);
    // The requested set lives until the end of a batch.
    EXPECT_TRUE(manager.IsPendingOrRequested(requested));

    manager.IntegrateThreadedObjects();
    EXPECT_FALSE(manager.HasPendingObjects());
    for (int32_t id : {pending, requested, fresh}) {
        ASSERT_NE(Loaded(id), nullptr);
        EXPECT_EQ(Loaded(id)->awakeCount, 1);
        EXPECT_EQ(Loaded(id)->lastAwakeMode, kPersistentManagerAwakeFromLoadMode);
    }
    EXPECT_EQ(Loaded(loaded)->awakeCount, 1);
}

TEST_F(PersistentManagerLoadingTest, WholeFileLoads) {
    PersistentManager& manager = Manager();
    LoadProgress progress;
    EXPECT_FALSE(manager.LoadFileCompletelyThreaded("assets.data", nullptr, nullptr, -1, false, &progress));
    EXPECT_FLOAT_EQ(progress.total, 5.0f);
    EXPECT_FLOAT_EQ(progress.done, 5.0f);
    manager.IntegrateThreadedObjects();
    SFTestAsset* last = Loaded(IDOf(9));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_Other.GetInstanceID(), IDOf(1));
    EXPECT_TRUE(last->IsPersistent());

    // A missing file fails and registers its path; the progress does not move.
    LoadProgress untouched;
    EXPECT_TRUE(manager.LoadFileCompletelyThreaded("absent.data", nullptr, nullptr, -1, false, &untouched));
    EXPECT_NE(manager.InsertPathName("absent.data", false), -1);
    EXPECT_FLOAT_EQ(untouched.total, 0.0f);

    // A progress record with nothing to do reports 1.
    float value = 0;
    LoadProgress empty{&value, 0.5f, 0.0f, 0.0f};
    empty.Step();
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(PersistentManagerLoadingTest, ReservedRangeForLevelFiles) {
    PersistentManager& manager = Manager();
    manager.AdvanceInstanceIDCounters();
    const int32_t localIDs[] = {1, 2, 7};
    int32_t instanceIDs[3] = {};
    EXPECT_FALSE(manager.LoadFileCompletelyThreaded("assets.data", localIDs, instanceIDs, 3, true, nullptr));
    EXPECT_EQ(instanceIDs[0], 10004);
    EXPECT_EQ(instanceIDs[1], 10006);
    EXPECT_EQ(instanceIDs[2], 10016);
    EXPECT_EQ(manager.GetRemapper().GetCounter(), 10016);
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(manager.InstanceIDToSerializedObjectIdentifier(10006, identifier));
    AwakeFromLoadQueue queue(kMemTempAlloc);
    manager.MoveThreadedObjectsToAwakeQueue(queue);
    queue.RegisterObjectInstanceIDs();
    manager.AwakeThreadedObjects(queue);
    ASSERT_NE(Loaded(10006), nullptr);
    EXPECT_FALSE(Loaded(10006)->IsPersistent());
    EXPECT_EQ(Loaded(10006)->lastAwakeMode, kPersistentManagerAwakeFromLoadMode);
    // A second load of the level gets a new range.
    const int32_t again[] = {1};
    int32_t againIDs[1] = {};
    EXPECT_FALSE(manager.LoadFileCompletelyThreaded("assets.data", again, againIDs, 1, true, nullptr));
    EXPECT_EQ(againIDs[0], 10020); // base 10018, local ID 1
    manager.IntegrateThreadedObjects();
}

TEST_F(PersistentManagerLoadingTest, ReloadingAndDetaching) {
    PersistentManager& manager = Manager();
    LogCapture log;
    SFTestAsset* runtime = Make<SFTestAsset>();
    EXPECT_FALSE(manager.ReloadFromDisk(*runtime));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));

    const int32_t id = IDOf(3);
    SFTestAsset* asset = Loaded(manager.ReadAndActivateObject(id) != nullptr ? id : 0);
    ASSERT_NE(asset, nullptr);
    asset->m_Name = "changed";
    EXPECT_TRUE(manager.ReloadFromDisk(*asset));
    EXPECT_EQ(asset->m_Name, "asset3");
    EXPECT_EQ(asset->awakeCount, 2);

    // Destroying a persistent object removes it from its file: it is gone for good.
    DestroySingleObject(asset);
    EXPECT_EQ(manager.GetClassIDFromPathAndLocalID("assets.data", 3), -1);
    EXPECT_NE(IDOf(3), id);
    EXPECT_EQ(manager.ReadAndActivateObject(IDOf(3)), nullptr);

    // Mode 0 only detaches: the file still has the object.
    SFTestAsset* other = Loaded(IDOf(7));
    ASSERT_EQ(other, nullptr);
    other = static_cast<SFTestAsset*>(manager.ReadAndActivateObject(IDOf(7)));
    const int32_t otherID = other->GetInstanceID();
    manager.MakeObjectUnpersistent(otherID, false);
    EXPECT_FALSE(other->IsPersistent());
    EXPECT_EQ(manager.GetClassIDFromPathAndLocalID("assets.data", 7), SFTestAsset::kClassID);
    EXPECT_NE(IDOf(7), otherID);
}

TEST_F(PersistentManagerLoadingTest, PendingRecordsWithoutObjectsAndIncompleteRecords) {
    PersistentManager& manager = Manager();
    // A class that cannot be produced leaves a completed record without an object.
    {
        std::vector<uint8_t> bytes;
        SFTestAsset* asset = Make<SFTestAsset>();
        ASSERT_TRUE(WriteSerializedFile("broken.data", {{asset, 1}}, bytes));
        bytes[20 + 8 + 16 + 16] = 0x13; // the entry's class ID becomes 1299 (low byte), which is not registered
        bytes[20 + 8 + 16 + 17] = 0x05;
        ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), PathIn("broken.data")));
        DestroyTestObjects();
    }
    LogCapture log;
    const int32_t brokenID = manager.InstanceIDFromPathAndLocalID("broken.data", 1);
    EXPECT_EQ(manager.ReadObject(brokenID), nullptr);
    EXPECT_TRUE(log.Contains("Could not produce class with ID 1299"));
    EXPECT_TRUE(manager.HasPendingObjects());
    EXPECT_EQ(manager.ActivatePendingObject(brokenID), nullptr);
    EXPECT_FALSE(manager.HasPendingObjects());

    // While an object is being read its record is incomplete: activation refuses it, timed integration stalls.
    const int32_t id = IDOf(2);
    SFTestAsset::s_AfterLoadHook = [&](SFTestAsset&) {
        EXPECT_EQ(manager.ActivatePendingObject(id), nullptr);
        manager.SetIntegrationAllowed(true);
        manager.IntegrateThreadedObjectsWithTimeout(1.0f);
        manager.SetIntegrationAllowed(false);
    };
    Object* object = manager.ReadObject(id);
    SFTestAsset::s_AfterLoadHook = nullptr;
    EXPECT_TRUE(
        log.Contains("Internal thread activation error. Activating object that has not been fully thread loaded."));
    EXPECT_TRUE(log.Contains("Stalling Integration because ThreadAwake for object is not completed"));
    EXPECT_EQ(manager.ReadAndActivateObject(id), object);
}

TEST_F(PersistentManagerLoadingTest, TimedIntegrationRunsOnlyWhileTheLoadingThreadWaits) {
    PersistentManager& manager = Manager();
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("assets.data", nullptr, nullptr, -1, false, nullptr));
    // Nobody waits: nothing is integrated.
    manager.IntegrateThreadedObjectsWithTimeout(1.0f);
    EXPECT_EQ(Loaded(IDOf(1)), nullptr);

    // With a budget of 0 each call still integrates at least the first record, in the order they were added.
    manager.SetIntegrationAllowed(true);
    manager.IntegrateThreadedObjectsWithTimeout(0.0f);
    ASSERT_NE(Loaded(IDOf(1)), nullptr);
    EXPECT_TRUE(manager.HasPendingObjects());
    manager.SetIntegrationAllowed(false);

    // A real loading thread: it loads and waits while the main thread integrates frame by frame.
    std::atomic<bool> done{false};
    std::thread loader([&] {
        manager.WaitUntilIntegrated();
        done = true;
    });
    int frames = 0;
    while (!done && frames < 100000) {
        manager.IntegrateThreadedObjectsWithTimeout(0.002f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++frames;
    }
    loader.join();
    EXPECT_TRUE(done);
    EXPECT_FALSE(manager.HasPendingObjects());
    EXPECT_FALSE(manager.IsIntegrationAllowed());
    for (int32_t localID : {1, 2, 3, 7, 9}) {
        ASSERT_NE(Loaded(IDOf(localID)), nullptr) << localID;
        EXPECT_EQ(Loaded(IDOf(localID))->awakeCount, 1);
    }
}

// The loading thread waiting for integration returns once the main thread has emptied the pending list, which it
// looks at between its sleeps; a wait that never saw the list empty would hang the round (the test's time-out).
TEST_F(PersistentManagerLoadingTest, WaitUntilIntegratedReturnsOnceTheListEmpties) {
    PersistentManager& manager = Manager();
    for (int32_t localID : {1, 2, 3, 7}) {
        const int32_t id = IDOf(localID);
        std::atomic<bool> read{false};
        std::atomic<bool> woke{false};
        std::thread loader([&] {
            ASSERT_NE(manager.ReadObject(id), nullptr);
            read = true;
            manager.WaitUntilIntegrated();
            woke = true;
        });
        while (!read || !manager.IsIntegrationAllowed())
            std::this_thread::yield();
        EXPECT_FALSE(woke) << localID;
        // The main thread only tries the integration lock, as a frame does; the loading thread may hold it for a
        // moment while it checks the list, so integrate frame by frame until it wakes.
        while (!woke) {
            manager.IntegrateThreadedObjectsWithTimeout(1.0f);
            std::this_thread::yield();
        }
        loader.join();
        EXPECT_TRUE(woke) << localID;
        ASSERT_NE(Loaded(id), nullptr) << localID;
        EXPECT_FALSE(manager.IsIntegrationAllowed());
    }
}

// With a virtual clock, the loading thread that sleeps between its looks at the pending list waits for the main
// thread: the clock's wait for background work does not wait for it (each waiting for the other, both would stand
// until the time-out). Once the main thread has emptied the list, the clock's next wait waits for the thread's next
// step, whenever its sleep ends.
TEST_F(PersistentManagerLoadingTest, TheIntegrationWaitNeitherHoldsBackNorOutrunsAVirtualClock) {
    PersistentManager& manager = Manager();
    const int32_t id = IDOf(1);
    SetBackgroundWorkWaits(true);
    std::atomic<bool> read{false};
    std::atomic<bool> after{false};
    std::thread loader([&] {
        BackgroundWork work("integration wait test");
        manager.ReadObject(id);
        read = true;
        manager.WaitUntilIntegrated();
        after = true;
    });
    while (!read || !manager.IsIntegrationAllowed())
        std::this_thread::yield();
    EXPECT_TRUE(WaitForBackgroundWork(kBackgroundWorkTimeout)) << "the waiting thread held the clock back";
    EXPECT_FALSE(after);
    while (manager.HasPendingObjects())
        manager.IntegrateThreadedObjectsWithTimeout(1.0f);
    EXPECT_TRUE(WaitForBackgroundWork(kBackgroundWorkTimeout));
    EXPECT_TRUE(after) << "the clock moved on before the thread's next step";
    loader.join();
    SetBackgroundWorkWaits(false);
    ASSERT_NE(Loaded(id), nullptr);
}

TEST_F(PersistentManagerLoadingTest, ConcurrentLoadingThreadAndMainThreadReads) {
    PersistentManager& manager = Manager();
    const int32_t first = IDOf(1);
    const int32_t last = IDOf(9);
    std::atomic<bool> loaded{false};
    std::thread loader([&] {
        manager.LoadFileCompletelyThreaded("assets.data", nullptr, nullptr, -1, false, nullptr);
        loaded = true;
        manager.WaitUntilIntegrated();
    });
    // Main-thread resolution meanwhile: either integrates the loading thread's object or reads its own.
    Object* resolved = PPtrResolve(last);
    ASSERT_NE(resolved, nullptr);
    // `loaded` first: once it is set every record exists, so an empty list then means all were integrated.
    while (!loaded || manager.HasPendingObjects())
        manager.IntegrateThreadedObjectsWithTimeout(0.01f);
    loader.join();
    EXPECT_EQ(Object::IDToPointer(last), resolved);
    ASSERT_NE(Loaded(first), nullptr);
    EXPECT_EQ(static_cast<SFTestAsset*>(resolved)->m_Other.GetInstanceID(), first);
}

} // namespace
