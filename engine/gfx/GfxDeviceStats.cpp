/*
 * Gathers a device's draw and batch counters, its render and client times and an estimate of its
 * screen memory. StartFrameTiming notes a start time, and each of the two end calls adds the time
 * since then to its own sum, so a start has to come first. The copy methods carry the figures over
 * to another object, with or without the screen part.
 */
#include "engine/gfx/GfxDeviceStats.h"

#include <algorithm>
#include <iterator>

#include "engine/core/utility/SystemInfo.h"

void GfxDeviceStats::SetScreenParams(int width, int height, int backBytes, int frontBytes, int depthBytes,
                                     int samples) {
    m_Screen.width = width;
    m_Screen.height = height;
    // A negative value means "unchanged" and keeps the earlier figure; the same goes for the next
    // three.
    if (backBytes >= 0)
        m_Screen.backBytesPerPixel = backBytes;
    if (frontBytes >= 0)
        m_Screen.frontBytesPerPixel = frontBytes;
    if (depthBytes >= 0)
        m_Screen.depthBytesPerPixel = depthBytes;
    if (samples >= 0)
        m_Screen.samples = samples;
    // Widened before multiplying, so a large screen cannot overflow an int.
    const int64_t pixels = int64_t(width) * int64_t(height);
    // Back and depth buffers count once per sample, the front buffer once. At 100 x 100 with 4
    // bytes each and 4 samples: 10000 * (4 + 4 * 8) = 360000. Zero samples count as one.
    m_Screen.screenBytes =
        pixels * (m_Screen.frontBytesPerPixel +
                  int64_t(std::max(m_Screen.samples, 1)) * (m_Screen.backBytesPerPixel + m_Screen.depthBytesPerPixel));
}

void GfxDeviceStats::StartFrameTiming() {
    m_InsideFrame = true;
    m_FrameStart = GetTimeSinceStartup();
}

void GfxDeviceStats::EndRenderTiming() {
    m_InsideFrame = false;
    m_RenderTime += float(GetTimeSinceStartup() - m_FrameStart);
}

void GfxDeviceStats::EndClientTiming() {
    m_InsideFrame = false;
    m_ClientTime += float(GetTimeSinceStartup() - m_FrameStart);
}

// Also restarts the render time; the client time and the other counters go on.
void GfxDeviceStats::ClearResourceCounters() {
    std::fill(std::begin(m_Counters.resources), std::end(m_Counters.resources), 0);
    m_RenderTime = 0.0f;
}

void GfxDeviceStats::CopyCounters(const GfxDeviceStats& source) {
    m_Counters = source.m_Counters;
    m_RenderTime = source.m_RenderTime;
    m_ClientTime = source.m_ClientTime;
}

void GfxDeviceStats::CopyPublished(const GfxDeviceStats& source) {
    CopyCounters(source);
    m_Screen = source.m_Screen;
}

void GfxDeviceStats::AddBatch(int objects, int triangles, int vertices, int64_t ticks) {
    m_Counters.batches += 1;
    m_Counters.batchedObjects += objects;
    m_Counters.batchedTriangles += triangles;
    m_Counters.batchedVertices += vertices;
    m_Counters.batchingTicks += ticks;
}

void GfxDeviceStats::AddDraw(int triangles, int primitives, int vertices) {
    m_Counters.drawCalls += 1;
    m_Counters.triangles += triangles;
    m_Counters.primitives += primitives;
    m_Counters.vertices += vertices;
}
