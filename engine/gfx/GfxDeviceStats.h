#pragma once

#include <cstdint>

// Per-frame counters and times of a graphics device. The device's stats operations (BeginFrameStats, EndFrameStats,
// EndRenderStats, SaveStats, RestoreStats) forward here; the GLES devices hand the draw and batch counters to the
// shell's present call.
class GfxDeviceStats {
public:
    // The render-state counter the devices count render-target (framebuffer) changes in.
    static constexpr int kRenderTargetChanges = 4;

    struct Counters {
        int32_t stateChanges[5] = {};
        int32_t drawCalls = 0;
        int32_t triangles = 0;
        int32_t primitives = 0;
        int32_t vertices = 0;
        int32_t batches = 0;
        int32_t batchedObjects = 0;
        int32_t batchedTriangles = 0;
        int32_t batchedVertices = 0;
        int64_t drawTicks = 0;     // host clock ticks spent in buffer draw calls
        int64_t batchingTicks = 0; // ticks spent inside batch draws
        int64_t clearTicks = 0; // host clock ticks spent clearing cameras' targets (Camera::Clear)
        int64_t reserved = 0;
        int32_t resources[5] = {};
        // GL ES 2 buffer uploads: how many buffer fills of vertex and index data, and their bytes.
        int32_t vertexBufferUploads = 0;
        int32_t indexBufferUploads = 0;
        int64_t vertexBufferUploadBytes = 0;
        int64_t indexBufferUploadBytes = 0;
        // GPU skins: entry 0 counts the skinned meshes, the three after it each add the skinned vertices.
        int32_t skinning[4] = {};
        // Copies of the frame buffer into render textures (RenderTexture::GrabPixels).
        int32_t grabs = 0;
        // Caster parts the shadow-map passes drew (one per sort record).
        int32_t shadowCasters = 0;
    };
    struct ScreenParams {
        int32_t width = 64;
        int32_t height = 64;
        int32_t frontBytesPerPixel = 4;
        int32_t backBytesPerPixel = 4;
        int32_t depthBytesPerPixel = 4;
        int32_t samples = 0;
        int64_t screenBytes = 49152; // 64-bit: a large multisampled screen overflows 32 bits
    };

    virtual ~GfxDeviceStats() = default;

    // Stores the screen size; byte counts and the sample count only when not negative.
    virtual void SetScreenParams(int width, int height, int backBytes, int frontBytes, int depthBytes, int samples);
    virtual void Unused() {}

    void ResetFrameCounters() { m_Counters = Counters(); }
    void StartFrameTiming();
    void EndRenderTiming();
    void EndClientTiming();
    // Takes time the render thread did not spend rendering (a threaded client's waits for ring room) out of the
    // render time.
    void SubtractRenderTime(double seconds) { m_RenderTime -= float(seconds); }
    // Likewise for the client time (a render worker's waits for commands).
    void SubtractClientTime(double seconds) { m_ClientTime -= float(seconds); }
    void ClearResourceCounters();
    void CopyCounters(const GfxDeviceStats& source);
    // Counters, screen parameters and times of another device's statistics; this record's own frame timer (open
    // frame, its start) stays as it is.
    void CopyPublished(const GfxDeviceStats& source);

    void AddBatch(int objects, int triangles, int vertices, int64_t ticks);
    void AddDraw(int triangles, int primitives, int vertices);

    const Counters& GetCounters() const { return m_Counters; }
    Counters& GetWritableCounters() { return m_Counters; }
    const ScreenParams& GetScreenParams() const { return m_Screen; }
    float GetRenderTime() const { return m_RenderTime; }
    float GetClientTime() const { return m_ClientTime; }
    bool IsInsideFrame() const { return m_InsideFrame; }

private:
    Counters m_Counters;
    ScreenParams m_Screen;
    // Two words the record keeps after the screen parameters; cleared at construction, read by no step.
    [[maybe_unused]] uint32_t m_ClearedWords[2] = {0, 0};
    double m_FrameStart = 0.0;
    float m_RenderTime = 0.0f;
    float m_ClientTime = 0.0f;
    bool m_InsideFrame = false;
};
