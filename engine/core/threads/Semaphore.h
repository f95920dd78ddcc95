#pragma once

// A counting semaphore that starts at 0. Failures of the system calls are
// reported through the log and otherwise ignored.
class Semaphore {
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Blocks until the count is above 0, then takes one.
    void WaitForSignal();
    // Adds one to the count, waking one waiter.
    void Signal();
    // Takes one without blocking; false when the count is 0.
    bool TryWait();
    // The count now (0 when the semaphore could not be made); it may change at once under other threads.
    int Count();

private:
    alignas(16) unsigned char m_Storage[32];
    bool m_Valid;
};
