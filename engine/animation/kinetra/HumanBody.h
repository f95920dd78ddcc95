#pragma once

#include <cstdint>

#include "engine/animation/kinetra/HumanPose.h"
#include "engine/animation/kinetra/Skeleton.h"

// The human body every human avatar shares: 24 bones, 52 muscles, fingers, which muscles drive which bone axis and
// the segment masses; and the computations over them (muscles to bone rotations and back, centre of mass, body
// orientation, the human pose turned into a skeleton pose). Bones an avatar lacks are -1 in m_HumanBoneIndex and
// are skipped.
namespace kinetra {

enum HumanBone : int32_t {
    kHips = 0, kLeftUpperLeg, kRightUpperLeg, kLeftLowerLeg, kRightLowerLeg, kLeftFoot, kRightFoot, kSpine, kChest,
    kNeck, kHead, kLeftShoulder, kRightShoulder, kLeftUpperArm, kRightUpperArm, kLeftLowerArm, kRightLowerArm,
    kLeftHand, kRightHand, kLeftToes, kRightToes, kLeftEye, kRightEye, kJaw, kHumanBoneCount
};

constexpr int kHandBoneCount = 15;
constexpr int kMuscleCount = 52;

struct Hand {
    int32_t m_HandBoneIndex[kHandBoneCount];
};

struct Handle {
    xform m_X;
    uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    uint32_t m_ID = 0xFFFFFFFFu;
};

struct HumanCollider {
    xform m_X;
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0, m_YMotionType = 0, m_ZMotionType = 0;
    float m_MinLimitX = 0, m_MaxLimitX = 0, m_MaxLimitY = 0, m_MaxLimitZ = 0;
};

struct Human {
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    BlobArray<Handle> m_Handles;
    BlobArray<HumanCollider> m_ColliderArray;
    int32_t m_HumanBoneIndex[kHumanBoneCount];
    float m_HumanBoneMass[kHumanBoneCount];
    int32_t m_ColliderIndex[kHumanBoneCount];
    float m_Scale;
    float m_ArmTwist, m_ForeArmTwist, m_UpperLegTwist, m_LegTwist;
    float m_ArmStretch, m_LegStretch;
    float m_FeetSpacing;
    bool m_HasLeftHand, m_HasRightHand;
};

const char* HumanBoneName(int bone);
const char* MuscleName(int muscle);
const char* FingerName(int finger);
const char* PhalanxName(int phalanx);
const char* FingerMuscleName(int muscle);
// The muscle driving each axis lane (x twist, y and z bends) of a bone, -1 for none.
void BoneMuscles(int bone, int32_t lanes[3]);

void InitHuman(Human& human);
void InitHand(Hand& hand);
// The defaults the stored forms give a human or hand record they allocate.
inline void InitBlobDefault(Human& human) { InitHuman(human); }
inline void InitBlobDefault(Hand& hand) { InitHand(hand); }

void MusclesToBoneRotation(const Human& human, const HumanPose& pose, SkeletonPose& local, int bone);
void MusclesToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& local);
void FingerMusclesToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                                 SkeletonPose& local);
// The reverse: each mapped bone's local rotation (bones 1 to 23) into its muscles.
void SkeletonPoseToMuscles(const Human& human, const SkeletonPose& local, HumanPose& pose);
void MoveMissingBoneMuscles(const Human& human, HumanPose& pose);
float4 HumanSegmentCenter(const Human& human, const SkeletonPose& global, int segment);
float4 HumanCenterOfMass(const Human& human, const SkeletonPose& global);
float4 HumanBodyOrientation(const Human& human, const SkeletonPose& global);
// The frame of human-skeleton node n from its rotation q (normalise(q x m_PostQ) of the node's axes), and back
// (normalise(q x conj(m_PostQ))); a node without axes has the identity post rotation.
float4 ApplyAxesPostRotation(const Human& human, int32_t node, const float4& q);
float4 RemoveAxesPostRotation(const Human& human, int32_t node, const float4& q);

// A human pose (root, goals, muscles) into a local and a global pose of the human skeleton, in the animator's
// space given by offset and the human's scale. muscleSource (may be null) supplies the goals and the muscles below
// the hips. work receives the pose brought into animator space.
void BuildHumanSkeletonPose(const Human& human, const HumanPose& source, const HumanPose* muscleSource,
                            const xform& offset, HumanPose& work, SkeletonPose& local, SkeletonPose& global);
// Whether a human can be retargeted: its skeleton well formed, hips, feet and the bones the body computations read
// mapped to nodes with axes. A human failing this is played as generic.
bool IsHumanPlayable(const Human& human);

} // namespace kinetra
