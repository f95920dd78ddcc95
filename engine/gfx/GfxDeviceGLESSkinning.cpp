#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GLES3VBO.h"
#include "engine/gfx/gles/TransformFeedbackSkinning.h"

void GfxDeviceGLES::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    delete info;
}

void GfxDeviceGLES::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    // A mesh buffer as destination: the skinned vertices go into its first stream's transform-feedback buffer,
    // taken afresh from its ring when the current one may still be read by the GPU.
    if (auto* skinning = dynamic_cast<TransformFeedbackSkinningInfo*>(info); skinning != nullptr)
        if (auto* mesh = dynamic_cast<GLES3VBO*>(skinning->GetDestVBO()); mesh != nullptr)
            skinning->SetDestBuffer(mesh->GetTransformFeedbackBuffer(0));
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
