#pragma once

#include <string>

// The engine's graphics device: what the player loop and the shell's surfaces need of it. One device exists on the
// main thread once graphics have started; tests and tools without graphics run without one (GetGfxDevicePtr is
// null) and the loop then skips every step that draws.
class GfxDevice {
public:
    virtual ~GfxDevice();

    // Rendering API code: 2 GL ES 2, 3 GL ES 3, 4 Metal, 0 the null device.
    virtual int GetRenderer() const = 0;

    // False while the device is lost; HandleInvalidState tries to recover it once and reports whether it did.
    virtual bool IsValidState() { return true; }
    virtual bool HandleInvalidState() { return true; }

    bool IsInsideFrame() const { return m_InsideFrame; }
    // Starts drawing a frame into the back buffer.
    virtual void BeginFrame() { m_InsideFrame = true; }
    virtual void EndFrame() { m_InsideFrame = false; }
    // Shows the drawn frame (through the shell's present callback).
    virtual void PresentFrame() {}
    // Per-frame statistics: whether they begin at the end of a frame (true on every device of this platform).
    virtual bool GetFrameStatsAtEnd() const { return true; }
    virtual void BeginFrameStats() {}
    // Waits until the GPU has finished everything queued.
    virtual void FinishRendering() {}
    // Why the GPU cannot run the engine; empty when it can.
    virtual std::string GetUnsupportedReason() const { return std::string(); }

protected:
    bool m_InsideFrame = false;
};

// A device that draws nothing (batch runs and tests).
class GfxNullDevice : public GfxDevice {
public:
    int GetRenderer() const override { return 0; }
};

// The main thread's device, or null before graphics start and after shut-down.
GfxDevice* GetGfxDevicePtr();
// Installs a device (the caller passes ownership); a previous one is deleted.
void SetGfxDevice(GfxDevice* device);
void DestroyGfxDevice();
