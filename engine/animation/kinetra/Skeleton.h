#pragma once

#include <cstdint>

#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/MuscleClip.h"

// Skeletons and their poses: nodes with parents before children (node 0 the root), one path ID per node, joint
// axes with limits for the nodes a human skeleton drives. A SkeletonPose holds one xform per node, local or global
// depending on who made it. The chain operations touch only the nodes from a start node up to a stop node; the limb
// operations bend a three-bone limb (top, middle, end) towards a goal. Nothing here allocates except Create.
namespace kinetra {

struct Node {
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;
};

struct Limit {
    float4 m_Min{1, 1, 1, 1};
    float4 m_Max{-1, -1, -1, -1};
};

struct Axes {
    float4 m_PreQ{0, 0, 0, 1};
    float4 m_PostQ{0, 0, 0, 1};
    float4 m_Sgn{1, 1, 1, 1};
    Limit m_Limit;
    float m_Length = 1;
    uint32_t m_Type = 3;
};

struct Skeleton {
    uint32_t m_Count = 0; // shared by m_Node and m_ID
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    BlobArray<Axes> m_AxesArray;
};

struct SkeletonPose {
    uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;
    xform& operator[](uint32_t i) const { return m_X.Get()[i]; }
};

using memory::Allocator;

Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, Allocator& allocator);
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, Allocator& allocator);
void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination);
void CopySkeletonPoseByIndex(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* map);
int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id);
void MapSkeletonNodesByID(int32_t* output, const Skeleton& source, const Skeleton& target);
void InvertNodeIndexMap(int32_t* output, const int32_t* map, const Skeleton& source, const Skeleton& target);
void SkeletonPoseLocalToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// Whether the node table can be walked: parents precede children, node 0 the only root, axes indices in range.
bool IsSkeletonWellFormed(const Skeleton& skeleton);

void ComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t start,
                        int32_t stop);
void ComputeGlobalChainQ(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t start,
                         int32_t stop);
void ComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t start,
                       int32_t stop);
void ComputeLocalChainQ(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t start,
                        int32_t stop);

// A bone rotation as one value per joint axis (angle over the limit on that side); w is 0.
void RotationToAxes(float4& values, const Skeleton& skeleton, const SkeletonPose& local, int32_t node);
void AxesToRotation(const Skeleton& skeleton, SkeletonPose& local, const float4& values, int32_t node);

void RealignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node);
void StretchLimb(int32_t top, int32_t middle, int32_t end, const float4& goal, const float4& stretch,
                 SkeletonPose& local, const SkeletonPose& global);
void SolveTwoBoneLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
                      float weight, SkeletonPose& local, SkeletonPose& global);

} // namespace kinetra
