/*
 * Checks the counting on a single thread, where each Signal adds one and each successful wait
 * takes one, then a handshake between two threads over two semaphores.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/threads/Semaphore.h"

TEST(Semaphore, StartsAtZeroAndCountsSignals) {
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.TryWait());
    EXPECT_EQ(semaphore.Count(), 0);
    semaphore.Signal();
    semaphore.Signal();
    EXPECT_EQ(semaphore.Count(), 2);
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_EQ(semaphore.Count(), 1);
    semaphore.WaitForSignal(); // the second signal: returns at once
    EXPECT_FALSE(semaphore.TryWait());
    EXPECT_EQ(semaphore.Count(), 0);
}

TEST(Semaphore, AWaiterSleepsUntilSignalled) {
    Semaphore request;
    Semaphore reply;
    std::atomic<int> stage{0};
    std::thread waiter([&] {
        stage = 1;
        request.WaitForSignal();
        stage = 2;
        reply.Signal();
    });
    // Spins until the waiter has started. Stage cannot get past 1 yet, because the waiter needs
    // the request that is signalled below.
    while (stage.load() != 1)
        std::this_thread::yield();
    EXPECT_EQ(stage.load(), 1);
    request.Signal();
    reply.WaitForSignal();
    EXPECT_EQ(stage.load(), 2);
    waiter.join();
}
