#include "engine/gfx/GfxDeviceGLES30.h"

#include "engine/gfx/gles/DynamicGLES3VBO.h"
#include "engine/gfx/gles/FramebufferCacheGLES30.h"
#include "engine/gfx/gles/GLES3VBO.h"
#include "engine/gfx/gles/RenderSurfaceGLES30.h"
#include "engine/gfx/gles/TransformFeedbackSkinning.h"

GfxDeviceGLES30::GfxDeviceGLES30()
    : GfxDeviceGLES(3), m_Framebuffers(new FramebufferCacheGLES30()),
      m_BackColorDummy(CreateDummyBackBufferColorSurfaceGLES30()),
      m_BackDepthDummy(CreateDummyBackBufferDepthSurfaceGLES30()) {
    InstallBackBufferPlaceholders(m_BackColorDummy, m_BackDepthDummy);
}

GfxDeviceGLES30::~GfxDeviceGLES30() {
    ReleaseTransformFeedbackPrograms();
    // The probed back buffer's framebuffer is the platform's: only the record goes.
    delete m_BackBufferFramebuffer;
    delete m_Framebuffers;
    DestroyRenderSurfaceGLES30(m_BackColorDummy);
    DestroyRenderSurfaceGLES30(m_BackDepthDummy);
}

VBO* GfxDeviceGLES30::CreateVBO() {
    // GL ES 3 meshes draw from pooled buffers that are never rewritten while the GPU may read them.
    VBO* vbo = new GLES3VBO(*this);
    AddBuffer(vbo);
    return vbo;
}

DynamicVBO& GfxDeviceGLES30::GetDynamicVBO() {
    return GetDynamicVBOGLES3();
}

GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo() {
    if (!GetDeviceCaps().hasTransformFeedbackSkinning)
        return nullptr;
    return new TransformFeedbackSkinningInfo();
}
