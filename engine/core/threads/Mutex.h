#pragma once

// A recursive lock: the same thread may take it again and releases it after as
// many unlocks. The POSIX object is kept in opaque storage so that this header
// stays free of system headers.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    // True when the calling thread now holds the lock (also when it already did).
    bool TryLock();
    // True when another thread holds the lock.
    bool IsLocked();

    // Holds the mutex for the lifetime of a scope.
    class AutoLock {
    public:
        explicit AutoLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
        ~AutoLock() { m_Mutex.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        Mutex& m_Mutex;
    };

private:
    alignas(16) unsigned char m_Storage[64];
};
