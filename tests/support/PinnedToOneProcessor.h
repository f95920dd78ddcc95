#pragma once

#include <sched.h>

// Pins the calling thread to the first processor it may run on (as taskset or a container's share pins a process)
// for the object's life, then gives the thread its earlier set back. `pinned` is false when the set could not be
// changed.
class PinnedToOneProcessor {
public:
    PinnedToOneProcessor() {
        CPU_ZERO(&m_Saved);
        if (sched_getaffinity(0, sizeof(m_Saved), &m_Saved) != 0)
            return;
        int first = 0;
        while (!CPU_ISSET(first, &m_Saved))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        pinned = sched_setaffinity(0, sizeof(one), &one) == 0;
    }
    ~PinnedToOneProcessor() {
        if (pinned)
            sched_setaffinity(0, sizeof(m_Saved), &m_Saved);
    }
    PinnedToOneProcessor(const PinnedToOneProcessor&) = delete;
    PinnedToOneProcessor& operator=(const PinnedToOneProcessor&) = delete;

    // The set the thread had before.
    const cpu_set_t& saved() const { return m_Saved; }
    bool pinned = false;

private:
    cpu_set_t m_Saved;
};
