#pragma once

// The wait of the loopback server programs (assetserver, gameserver, deviceservices) for their end: SIGINT, SIGTERM
// or the end of their lifetime (or, for a lifetime of 0, the end of the process that started them). The signal handler posts a semaphore (async-signal-safe), so a stopped server ends at
// once: the test scripts stop two servers after every player run, and a polling loop cost each stop up to its
// interval.

#include <cerrno>
#include <csignal>
#include <ctime>
#include <semaphore.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace tavro_server_stop {
inline sem_t gSignalled;
inline void OnStopSignal(int) {
    sem_post(&gSignalled);
}
} // namespace tavro_server_stop

// Installs the handlers for SIGINT and SIGTERM; call before the server announces itself.
inline void InstallServerStopSignals() {
    sem_init(&tavro_server_stop::gSignalled, 0, 0);
    std::signal(SIGINT, tavro_server_stop::OnStopSignal);
    std::signal(SIGTERM, tavro_server_stop::OnStopSignal);
}

// Returns once a stop signal has come or `lifetimeSeconds` (at most a year, kMaxServerLifetime) have passed. A
// lifetime of 0 is none of its own: the server stops when the process that started it ends (the kernel sends it
// SIGTERM then), so the servers of a person's play in a window last as long as that play, however long, and never
// outlive the script that started them, even one killed outright.
inline void WaitForServerStop(long lifetimeSeconds) {
    if (lifetimeSeconds <= 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A starter that ended before the request was made has left the server to init: it stops at once.
        if (getppid() == 1)
            return;
        while (sem_wait(&tavro_server_stop::gSignalled) != 0 && errno == EINTR) {
        }
        return;
    }
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += lifetimeSeconds;
    while (sem_timedwait(&tavro_server_stop::gSignalled, &deadline) != 0 && errno == EINTR) {
    }
}
