#pragma once

#include <cstdint>

class Object;

// One legacy animation state as it travels between peers: enabled (0 or 1), weight and time.
struct AnimationStateNetworkRecord {
    uint8_t enabled = 0;
    float weight = 0.0f;
    float time = 0.0f;
};

// How the network side reads and writes the states of a legacy Animation component without knowing the animation
// module (reached through GetIAnimationStateNetworkProvider; null while the module is absent). `animation` is an
// Animation component. Main thread.
class IAnimationStateNetworkProvider {
public:
    virtual ~IAnimationStateNetworkProvider() = default;
    // The number of states, after building them from the clip list.
    virtual int GetAnimationStateCount(Object& animation) = 0;
    // The first `count` states into `records`.
    virtual void GetAnimationStates(Object& animation, AnimationStateNetworkRecord* records, int count) = 0;
    // The first `count` states from `records`: enabled, weight (as it stands, no fade) and time.
    virtual void SetAnimationStates(Object& animation, const AnimationStateNetworkRecord* records, int count) = 0;
};
