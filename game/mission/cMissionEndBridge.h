#pragma once

// The least of the mission flow's end bridge: the reply of the last end-of-mission request (null before one
// arrived), which the result panels read. Header-only until the mission flow's issue completes it in place.

#include <memory>

namespace Tovrin1::Network {
class EndMissionResponse;
}

class cMissionEndBridge {
public:
    static inline std::shared_ptr<Tovrin1::Network::EndMissionResponse> endMissionRes;
};
