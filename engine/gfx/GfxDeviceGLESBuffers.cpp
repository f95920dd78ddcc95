// The GL ES device's dynamic vertex buffer.
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/DynamicGLES2VBO.h"
#include "engine/gfx/gles/DynamicGLES3VBO.h"
#include "engine/gfx/gles/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"

DynamicGLES3VBO& GfxDeviceGLES::GetDynamicVBOGLES3() {
    if (m_DynamicVBOGLES3 == nullptr)
        m_DynamicVBOGLES3 = new DynamicGLES3VBO(*this);
    return *m_DynamicVBOGLES3;
}

DynamicGLES2VBO& GfxDeviceGLES::GetDynamicVBOGLES() {
    if (m_DynamicVBOGLES == nullptr)
        m_DynamicVBOGLES = new DynamicGLES2VBO(*this);
    return *m_DynamicVBOGLES;
}

void GfxDeviceGLES::RecreateAllBuffers() {
    GfxDevice::RecreateAllBuffers();
    if (m_DynamicVBOGLES3 != nullptr)
        m_DynamicVBOGLES3->Recreate();
}

void GfxDeviceGLES::ReloadResources() {
    // A context loss is the only reason to reload on these devices, and flushing the dynamic state is what a new
    // context needs.
    FlushDynamicState();
}

void GfxDeviceGLES::FlushDynamicState() {
    // The framebuffers died with the context: forgotten first, never deleted (the names may be the new context's),
    // so that what is made again below (render textures released while the back buffer is bound) binds and deletes
    // nothing by a dead name. The platform's own framebuffer, found bound by the probe, stays the back buffer's;
    // one the device built over the platform's surfaces is made again at its next use.
    ClearFramebufferCache();
    RenderTargetStateGLES& t = TargetState();
    if (t.backBufferProbed && t.backColorSource == nullptr)
        t.framebuffers[t.backBufferSet] = CachedFramebufferGLES{t.defaultFramebuffer, false};
    t.framebufferNames[0] = t.framebufferNames[1] = 0;
    t.framebufferNamesMade = false;
    t.isApplied = false;
    // Immediate mode's quad indices died with the context: forgotten, never deleted (the name may be the new
    // context's), and made again at the next quad draw.
    ImmediateBufferGLES& im = m_State->immediate;
    im.quadIndexBuffer = 0;
    if (im.quadIndexData != nullptr) {
        im.quadIndexData->ForgetName();
        delete im.quadIndexData;
        im.quadIndexData = nullptr;
    }
    if (m_Api >= 3) {
        // The pooled buffers' names died with the context too; forgotten first, so that the buffers made again
        // below cannot be handed a dead name from the pool.
        GetDataBufferPoolGLES30().ForgetAll();
        RecreateAllBuffers();
    } else {
        ReloadAllBuffers();
    }
    // The GL ES 2 dynamic buffer (GL ES 2's own, and immediate mode's lender on both).
    if (m_DynamicVBOGLES != nullptr)
        m_DynamicVBOGLES->Recreate();
    ReloadGpuResources(kReloadTextures | kReloadShaders | kReloadRenderTextures);
    GetFixedFunctionCachesGLES(m_Api).Clear();
    InvalidateState();
}
