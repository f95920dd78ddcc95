/*
 * Checks the lock's mutual exclusion and its contention count, which covers the holder as well as
 * the threads waiting. The tests go from one thread, to a waiter behind a holder, to six threads
 * competing, and each ends with the count back at 0.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/threads/LightweightLock.h"

TEST(LightweightLock, AnIdleLockIsTakenWithoutWaiting) {
    LightweightLock lock;
    lock.Lock();
    EXPECT_EQ(lock.GetContentionCount(), 1);
    lock.Unlock();
    EXPECT_EQ(lock.GetContentionCount(), 0);
    // No signal was left behind: the next holder is alone again.
    lock.Lock();
    EXPECT_EQ(lock.GetContentionCount(), 1);
    lock.Unlock();
}

TEST(LightweightLock, ASecondThreadWaitsUntilTheFirstUnlocks) {
    LightweightLock lock;
    std::atomic<bool> acquired{false};
    lock.Lock();
    std::thread second([&] {
        lock.Lock();
        acquired = true;
        lock.Unlock();
    });
    // A count of 2 means the second thread has entered Lock(), so the check below cannot pass
    // merely because that thread had not started.
    while (lock.GetContentionCount() != 2)
        std::this_thread::yield();
    EXPECT_FALSE(acquired.load());
    lock.Unlock();
    second.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_EQ(lock.GetContentionCount(), 0);
}

TEST(LightweightLock, KeepsManyThreadsOutOfEachOthersWay) {
    LightweightLock lock;
    // These are deliberately not atomic: only the lock protects them, so overlapping holders could
    // lose increments and miss 6 * 20000 = 120000.
    long counter = 0;
    int inside = 0;
    bool overlapped = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                lock.Lock();
                if (++inside != 1)
                    overlapped = true;
                ++counter;
                --inside;
                lock.Unlock();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(counter, 120000);
    EXPECT_EQ(lock.GetContentionCount(), 0);
}
