/*
 * Places a recursive pthread mutex inside the object's opaque byte storage and forwards each
 * operation to it.
 */
#include "engine/core/threads/Mutex.h"

#include <pthread.h>

static_assert(sizeof(pthread_mutex_t) <= 64 && alignof(pthread_mutex_t) <= 16, "Mutex storage too small");

static pthread_mutex_t* Native(unsigned char* storage) { return reinterpret_cast<pthread_mutex_t*>(storage); }

Mutex::Mutex() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(Native(m_Storage), &attr);
    pthread_mutexattr_destroy(&attr);
}

Mutex::~Mutex() { pthread_mutex_destroy(Native(m_Storage)); }

void Mutex::Lock() { pthread_mutex_lock(Native(m_Storage)); }

void Mutex::Unlock() { pthread_mutex_unlock(Native(m_Storage)); }

bool Mutex::TryLock() { return pthread_mutex_trylock(Native(m_Storage)) == 0; }

bool Mutex::IsLocked() {
    // Probes by taking the lock. The try also succeeds for a thread that already owns the mutex,
    // so an owner gets false, and the unlock below undoes just the probe's own level.
    if (pthread_mutex_trylock(Native(m_Storage)) != 0)
        return true;
    pthread_mutex_unlock(Native(m_Storage));
    return false;
}
