/*
 * Checks that one thread may take the mutex repeatedly and must release it as often, while other
 * threads see it as held; four threads then increment a plain int under scoped locks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/threads/Mutex.h"

TEST(Mutex, IsRecursiveForItsHolderAndExclusiveForOthers) {
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock()) << "the holder may take it again";
    EXPECT_FALSE(mutex.IsLocked()) << "not locked by another thread";

    std::thread other([&] {
        EXPECT_TRUE(mutex.IsLocked());
        EXPECT_FALSE(mutex.TryLock());
    });
    other.join();

    mutex.Unlock();
    std::thread stillHeld([&] { EXPECT_TRUE(mutex.IsLocked()) << "one unlock per lock"; });
    stillHeld.join();
    mutex.Unlock();
    std::thread released([&] {
        EXPECT_FALSE(mutex.IsLocked());
        EXPECT_TRUE(mutex.TryLock());
        mutex.Unlock();
    });
    released.join();
}

TEST(Mutex, AutoLockGuardsAScope) {
    Mutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                Mutex::AutoLock lock(mutex);
                ++counter;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Four threads times 20000 rounds give 80000. The counter is not atomic, so increments that
    // overlapped could get lost and leave a smaller total.
    EXPECT_EQ(counter, 80000);
}
