#pragma once

// The least of the mission flow's bridge out of the chase: in the offline menu mode the chase's win starts it, so
// the mission's end runs without the server. It only counts the starts until the mission flow's issue completes it
// in place. Main thread only.

#include <cstdint>

class cMissionEndBridge {
public:
    static void Start() { ++s_Started; }
    // How often Start ran (for the flow and its tests).
    static inline int32_t s_Started = 0;
};
