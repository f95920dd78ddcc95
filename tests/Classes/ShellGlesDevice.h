#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Classes/Tavro/DisplayManager.h"
#include "Classes/TavroAppController.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "platform/ios/GLContext.h"
#include "tests/support/LogCapture.h"

// The launch steps up to a GL ES device made on the shell's main context, as graphics start-up makes it: an app
// controller, the rendering API chosen, the main context current with a small back buffer, the device set. Stop (or
// the destructor) undoes them in reverse, the display manager included. Start with ASSERT_NO_FATAL_FAILURE.
class ShellGlesDevice {
public:
    ~ShellGlesDevice() { Stop(); }

    void Start() {
        m_Controller = std::make_unique<TavroAppController>();
        TavroAppController::selectRenderingAPI();
        ios::GLContext* mainContext = TavroMainGLContext();
        ASSERT_NE(mainContext, nullptr);
        ASSERT_TRUE(ios::GLContext::SetCurrent(mainContext));
        ASSERT_TRUE(mainContext->CreateBackBuffer(8, 8));
        m_SavedCaps = GetDeviceCaps();
        m_Started = true;
        ResetGlesFunctions();
        ResetGlesExtensionCache();
        {
            LogCapture quiet;
            SetGfxDevice(CreateGfxDeviceGLES(TavroSelectedRenderingAPI()));
        }
        ASSERT_NE(GetGfxDeviceGLES(), nullptr);
    }

    void Stop() {
        if (m_Controller == nullptr)
            return;
        DisplayManager::Destroy();
        if (m_Started) {
            DestroyGfxDevice();
            GetDeviceCaps() = m_SavedCaps;
            ResetGlesExtensionCache();
        }
        ios::GLContext::SetCurrent(nullptr);
        m_Controller.reset();
        m_Started = false;
    }

    TavroAppController& controller() { return *m_Controller; }

private:
    std::unique_ptr<TavroAppController> m_Controller;
    DeviceCaps m_SavedCaps;
    bool m_Started = false;
};
