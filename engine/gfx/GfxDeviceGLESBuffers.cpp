// The GL ES device's dynamic vertex buffer.
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/DynamicGLES2VBO.h"
#include "engine/gfx/gles/FixedFunctionProgramGLES.h"

DynamicVBO& GfxDeviceGLES::GetDynamicVBO() {
    return GetDynamicVBOGLES();
}

DynamicGLES2VBO& GfxDeviceGLES::GetDynamicVBOGLES() {
    if (m_DynamicVBOGLES == nullptr)
        m_DynamicVBOGLES = new DynamicGLES2VBO(*this);
    return *m_DynamicVBOGLES;
}

void GfxDeviceGLES::FlushDynamicState() {
    ReloadAllBuffers();
    if (m_DynamicVBOGLES != nullptr)
        m_DynamicVBOGLES->ForgetGLBuffers();
    GetFixedFunctionCachesGLES(m_Api).Clear();
    InvalidateState();
}
