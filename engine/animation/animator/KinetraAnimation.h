#pragma once

#include "engine/core/object/hooks/IAnimation.h"

// The animation module's answer to skinned meshes (IAnimation): poses and skin matrices of an Animator's avatar
// skeleton. One exists while the Animator class is initialised (InstallKinetraAnimation / ReleaseKinetraAnimation).
class KinetraAnimation final : public IAnimation {
public:
    const kinetra::SkeletonPose* GetGlobalSpaceSkeletonPose(Object& animator) override;
    bool CalculateSkinMatrices(Object& animator, const uint16_t* boneIndices, int32_t boneCount,
                               Matrix4x4f* matrices) override;
    CalculateSkinMatricesTask GetCalculateSkinMatricesTask() override;
    bool PathHashesToIndices(Object& animator, const uint32_t* boneIDs, int32_t boneCount, uint16_t* indices) override;
};

void InstallKinetraAnimation();
void ReleaseKinetraAnimation();
