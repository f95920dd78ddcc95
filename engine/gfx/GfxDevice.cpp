#include "engine/gfx/GfxDevice.h"

namespace {
GfxDevice* g_Device = nullptr;
} // namespace

GfxDevice::~GfxDevice() = default;

GfxDevice* GetGfxDevicePtr() {
    return g_Device;
}

void SetGfxDevice(GfxDevice* device) {
    if (g_Device == device)
        return;
    delete g_Device;
    g_Device = device;
}

void DestroyGfxDevice() {
    SetGfxDevice(nullptr);
}
