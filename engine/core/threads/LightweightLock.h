#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/threads/Semaphore.h"

// A non-recursive lock that enters the kernel only under contention: the count
// is the number of threads holding or wanting the lock, and waiters sleep on
// the semaphore. A thread must not take it twice.
class LightweightLock {
public:
    LightweightLock() : m_Count(0) {}

    void Lock() {
        if (m_Count.fetch_add(1, std::memory_order_acq_rel) + 1 != 1)
            m_Semaphore.WaitForSignal();
    }

    void Unlock() {
        if (m_Count.fetch_sub(1, std::memory_order_acq_rel) - 1 != 0)
            m_Semaphore.Signal();
    }

    // Holds the lock for a scope.
    class AutoLock {
    public:
        explicit AutoLock(LightweightLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
        ~AutoLock() { m_Lock.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        LightweightLock& m_Lock;
    };

    // The number of threads that hold or wait for the lock.
    int32_t GetContentionCount() const { return m_Count.load(std::memory_order_acquire); }

private:
    std::atomic<int32_t> m_Count;
    Semaphore m_Semaphore;
};
