/*
 * Wraps an unnamed POSIX semaphore, private to the process, kept in the object's opaque storage.
 * Whether it could be made is remembered in m_Valid, which the other operations test before they
 * touch the storage.
 */
#include "engine/core/threads/Semaphore.h"

#include <cerrno>
#include <cstdio>
#include <semaphore.h>

#include "engine/core/log/Log.h"

static_assert(sizeof(sem_t) <= 32 && alignof(sem_t) <= 16, "Semaphore storage too small");

static sem_t* Native(unsigned char* storage) { return reinterpret_cast<sem_t*>(storage); }

static void ReportSemaphoreError(const char* action, int error) {
    char text[128];
    std::snprintf(text, sizeof(text), "Failed to %s a semaphore (errno:%d)\n", action, error);
    ErrorString(text);
}

Semaphore::Semaphore() {
    m_Valid = sem_init(Native(m_Storage), 0, 0) == 0;
    if (!m_Valid)
        ReportSemaphoreError("open", errno);
}

Semaphore::~Semaphore() {
    if (m_Valid && sem_destroy(Native(m_Storage)) != 0)
        ReportSemaphoreError("close", errno);
}

void Semaphore::WaitForSignal() {
    if (!m_Valid) {
        ReportSemaphoreError("wait on", EINVAL);
        return;
    }
    // A signal handler interrupting the wait is not a failure: wait again.
    while (sem_wait(Native(m_Storage)) != 0) {
        // Other errors end the wait without a signal having been taken, so a return from here does
        // not prove that someone signalled.
        if (errno != EINTR) {
            ReportSemaphoreError("wait on", errno);
            return;
        }
    }
}

void Semaphore::Signal() {
    if (!m_Valid || sem_post(Native(m_Storage)) != 0)
        ReportSemaphoreError("post to", m_Valid ? errno : EINVAL);
}

bool Semaphore::TryWait() {
    if (!m_Valid)
        return false;
    // A count of 0 comes back as EAGAIN and gives false at once; an interrupted call says nothing
    // about the count and is tried again.
    while (sem_trywait(Native(m_Storage)) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

int Semaphore::Count() {
    int value = 0;
    if (!m_Valid || sem_getvalue(Native(m_Storage), &value) != 0)
        return 0;
    return value;
}
