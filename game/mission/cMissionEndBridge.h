#pragma once

// The least of the mission flow's end bridge, until the mission flow's issue completes it in place. In the offline
// menu mode the chase's win starts it, so the mission's end runs without the server: here it only counts the
// starts. The result panels read the reply of the last end-of-mission request (null before one arrived).
// Main thread only.

#include <cstdint>
#include <memory>

namespace Tovrin1::Network {
class EndMissionResponse;
}

class cMissionEndBridge {
public:
    static void Start() { ++s_Started; }
    // How often Start ran (for the flow and its tests).
    static inline int32_t s_Started = 0;
    static inline std::shared_ptr<Tovrin1::Network::EndMissionResponse> endMissionRes;
};
