#pragma once

// One sample of the course: where the rail's rig camera stood at one frame (1/60 s of clip time) of a road part's
// camera clip, which way the course ran, how the rig was turned and how high the road lay under the five lanes.
// The stage manager samples every road-part kind the course uses once at the stage start (cMakeMap::FloorSetup)
// and every course query reads these records afterwards; they are plain values, copied freely.

#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Vector3.h"

#include <array>

struct cFloorInfo {
    TavroEngine::Vector3 cameraPos;
    // The road point under the middle lane (lane 0).
    TavroEngine::Vector3 pos;
    // The course direction: the rig camera's right axis negated.
    TavroEngine::Vector3 direction;
    TavroEngine::Quaternion camRot;
    // Road height (world y) under lanes -2 .. 2, index = lane + 2.
    std::array<float, 5> laneY{};
    // Whether the branch's floor lay under the middle lane (the ray down from above the rig hit it): false where the
    // branch has no road, as over the gap a jump crosses, where `pos` is only the floor's nearest point.
    bool ground = false;

    cFloorInfo() = default;
    // The blend of two samples by `rate` (vectors, rotation and heights, each clamped to 0..1); ground where both
    // have it.
    cFloorInfo(const cFloorInfo& v1, const cFloorInfo& v2, float rate);
};
