// The picture tests of the graphics script API (tests/engine/render_api/ScriptPictureTest.cpp) run a second time in
// this program on a GL ES 3 device: the shared fixture's set-up makes the GL ES 3 context and device instead.
#include <GLES3/gl3.h>

#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"
#include "tests/support/LogCapture.h"

bool MakeGles2TestContextCurrent() {
    return MakeGles3TestContextCurrent();
}

void ResetGlesTestState() {
    for (GLenum capability :
         {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        glDisable(capability);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GlesDeviceTest::SetUp() {
    if (!MakeGles3TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
    ResetGlesTestState();
    m_SavedCaps = GetDeviceCaps();
    ResetGlesFunctions();
    LogCapture quiet;
    m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(3)));
    FinishDeviceCaps();
}

void GlesDeviceTest::TearDown() {
    m_Device.reset();
    GetDeviceCaps() = m_SavedCaps;
    ResetGlesExtensionCache();
}
