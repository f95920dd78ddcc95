#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/TransformFeedbackSkinning.h"

GPUSkinningInfo* GfxDeviceGLES::CreateGPUSkinningInfo() {
    return m_Api >= 3 ? new TransformFeedbackSkinningInfo() : nullptr;
}

void GfxDeviceGLES::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    delete info;
}

void GfxDeviceGLES::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    if (info != nullptr)
        info->SkinOnGPU(lastThisFrame);
    else if (lastThisFrame && m_Api >= 3)
        FlushTransformFeedbackSkinning();
    // The skinning draws changed the program, vertex array and buffer bindings behind the state cache.
    if (m_Api >= 3 && lastThisFrame)
        InvalidateState();
}

void GfxDeviceGLES::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* influences,
                                         bool dirty) {
    if (info != nullptr)
        info->UpdateSourceData(vertData, influences, dirty);
}

void GfxDeviceGLES::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) {
    if (info != nullptr)
        info->UpdateBonePoses(boneCount, poses);
}
