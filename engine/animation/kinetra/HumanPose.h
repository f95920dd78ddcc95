#pragma once

#include <cstdint>

#include "engine/animation/MuscleClip.h"

// Muscle-space pose operations: a HumanPose (root, four IK goals, look-at, two hands, 52 muscles) is what clips,
// blends and layers produce for a human avatar. Goals are numbered 0 left foot, 1 right foot, 2 left hand,
// 3 right hand. A HumanPoseMask names parts by bit: 0 root, 1..52 muscles, 53..56 goals, 57/58 hand muscles.
namespace kinetra {

struct HumanPoseMask {
    uint32_t word0 = 0;
    uint32_t word1 = 0;
    bool Test(uint32_t bit) const { return bit < 32 ? (word0 >> bit) & 1u : (word1 >> (bit - 32)) & 1u; }
    void Set(uint32_t bit) {
        if (bit < 32) word0 |= 1u << bit;
        else word1 |= 1u << (bit - 32);
    }
};

void InitHumanPose(HumanPose& pose);
void InitHandPose(HandPose& hand);
void ResetHumanPose(HumanPose& pose);
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly);
void CopyHandPoseMuscles(const HandPose& source, HandPose& destination); // the 20 finger muscles
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void AddHumanPose(HumanPose& output, const HumanPose& a, const HumanPose& b);
void SubtractHumanPose(HumanPose& output, const HumanPose& a, const HumanPose& b);
void WeightHumanPose(HumanPose& output, const HumanPose& source, float weight);
void MirrorHumanPose(HumanPose& pose);
void BlendHumanPoses(HumanPose& output, const HumanPose* const* poses, const float* weights, uint32_t count);
void OverrideHumanPose(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask);
void AddHumanPoseWeighted(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask);
xform WeightXform(const xform& x, float weight);
xform BlendXform(const xform& a, const xform& b, float weight);
bool HumanPoseMaskHasLegs(const HumanPoseMask& mask);
HumanPoseMask FullHumanPoseMask();
float4 GoalRotationOffset(int goal);

} // namespace kinetra
