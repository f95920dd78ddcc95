// The client's render surfaces, render targets and read-back. Callers hold client records; the worker keeps the
// real surface in each.
#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/gfx/threaded/ClientCommandRecords.h"
#include "engine/gfx/threaded/ClientForward.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxProcessChannel.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"

namespace {
// The cast is unchecked, so a handle passed to this class must hold one of its own client records.
// A real device surface passed here would be misread as a record. An empty handle gives null,
// which callers test for.
ClientRenderSurface* ClientOf(RenderSurfaceHandle handle) {
    return static_cast<ClientRenderSurface*>(handle.object);
}
// Translates a caller's handle for calls that go straight to the real device. An empty handle and
// a record with no real surface yet both come out as an empty handle. SetTargets does its own
// translation, because there a missing surface means the back buffer.
RenderSurfaceHandle RealOrNull(RenderSurfaceHandle handle) {
    ClientRenderSurface* s = ClientOf(handle);
    return RenderSurfaceHandle(s != nullptr ? s->real : nullptr);
}
} // namespace

// Gives the value that names a surface inside the command queue. A worker in the same process gets
// the record's pointer. For one in another process, where that pointer would mean nothing, it is
// the record's handle number, with 0 standing for no surface.
uint64_t GfxDeviceClient::SurfaceUnit(const RenderSurfaceBase* surface) const {
    if (!m_ClientProcess)
        return ClientPointerUnit(surface);
    return surface != nullptr ? static_cast<const ClientRenderSurface*>(surface)->handle : 0;
}

void GfxDeviceClient::SetLoadStateOfActive(uint8_t state) {
    for (ClientRenderSurface* s : m_ActiveColors)
        if (s != nullptr)
            s->loadState = state;
    if (m_ActiveDepth != nullptr)
        m_ActiveDepth->loadState = state;
}

namespace {
// Callers read only the size and the back-buffer flag of what they hold; the rest of the surface lives in the real
// record, which is the one every device call is given.
ClientRenderSurface* NewSurfaceRecord(int width, int height, int depthFormat) {
    auto* s = new ClientRenderSurface;
    s->dimension = kTexDimNone;
    s->colorSurface = false;
    s->width = width;
    s->height = height;
    s->depthFormat = depthFormat;
    return s;
}
} // namespace

// Made on this thread: the record keeps the real surface; none when the device refused.
RenderSurfaceHandle GfxDeviceClient::AdoptRealSurface(ClientRenderSurface* s, RenderSurfaceHandle real) {
    // The real surface was made by a direct call that the recording does not contain, so replaying
    // the list would not make it again.
    if (m_RecordingDepth > 0)
        m_CurrentQueue->notReusable = true;
    // On refusal the record is freed here and the caller gets an empty handle, so there is nothing
    // left to destroy.
    if (!real.IsValid()) {
        delete s;
        return RenderSurfaceHandle();
    }
    s->real = real.object;
    return RenderSurfaceHandle(s);
}

// A surface creation goes into the current queue; inside a recording the list's one call at EndRecording makes the
// real surface, and a list that made it cannot be kept, since every later call would make another.
void GfxDeviceClient::WriteCreation(GfxCommand id, uint64_t surface, const void* record, size_t size) {
    // The surface unit goes first and the raw bytes of the record follow, so the reader must take
    // them in that order and with the same struct layout.
    WriteRecord(id, &surface, sizeof(surface), true);
    Out().WriteBytes(record, size);
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int depth, int dimension, int format,
                                                              uint32_t createFlags) {
    // The size is stored at once, so callers can read it from the handle before the worker has
    // made the real surface.
    ClientRenderSurface* s = NewSurfaceRecord(width, height, 0);
    // Only this direct path can report a refusal by returning an empty handle. The queued path
    // below returns its record before the device has been asked.
    if (!m_Serialize)
        return AdoptRealSurface(
            s, Real().CreateRenderColorSurface(texture, width, height, samples, depth, dimension, format, createFlags));
    // The number must be assigned before SurfaceUnit(s) is called below, since in this mode that
    // is the value it returns.
    if (m_ClientProcess)
        s->handle = NewProcessHandle();
    const ColorSurfaceRecord rec{texture.m_ID, width, height, samples, depth, dimension, format, createFlags};
    WriteCreation(kGfxCmd_CreateRenderColorSurface, SurfaceUnit(s), &rec, sizeof(rec));
    return RenderSurfaceHandle(s);
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int depthFormat, uint32_t createFlags) {
    // Works like the colour version, but the record also keeps the depth format, which colour
    // surfaces store as 0.
    ClientRenderSurface* s = NewSurfaceRecord(width, height, depthFormat);
    if (!m_Serialize)
        return AdoptRealSurface(
            s, Real().CreateRenderDepthSurface(texture, width, height, samples, dimension, depthFormat, createFlags));
    if (m_ClientProcess)
        s->handle = NewProcessHandle();
    const DepthSurfaceRecord rec{texture.m_ID, width, height, samples, dimension, depthFormat, createFlags};
    WriteCreation(kGfxCmd_CreateRenderDepthSurface, SurfaceUnit(s), &rec, sizeof(rec));
    return RenderSurfaceHandle(s);
}

void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    ClientRenderSurface* s = ClientOf(surface);
    // The caller's handle is cleared before the early return, so it ends up empty even when it
    // named a back buffer and nothing is destroyed.
    surface = RenderSurfaceHandle();
    // The back-buffer records are members of this object, not heap allocations, so they must never
    // reach the delete below.
    if (s == nullptr || s == &m_BackColor || s == &m_BackDepth)
        return;
    // One record may sit in several slots, so all four are checked. A pointer left behind would
    // make the next SetTargets write a load state into freed memory.
    for (ClientRenderSurface*& active : m_ActiveColors)
        if (active == s)
            active = nullptr;
    if (m_ActiveDepth == s)
        m_ActiveDepth = nullptr;
    if (!m_Serialize) {
        RenderSurfaceHandle real(s->real);
        if (real.IsValid())
            Real().DestroyRenderSurface(real);
        delete s;
        return;
    }
    // The worker destroys the real surface and frees the record (one in another process only its own surface).
    // Behind its creation, in the same queue; a list that frees the record cannot be called a second time.
    const uint64_t unit = SurfaceUnit(s);
    WriteRecord(kGfxCmd_DestroyRenderSurface, &unit, sizeof(unit), true);
    if (m_ClientProcess)
        delete s;
}

void GfxDeviceClient::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, int face) {
    SetTargets(count, colors, depth, mipLevel, face, false, 0);
}

void GfxDeviceClient::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors,
                                                RenderSurfaceHandle depth, int mipLevel, int face, uint32_t flags) {
    SetTargets(count, colors, depth, mipLevel, face, true, flags);
}

// Shared body of both public setters. It first updates this thread's view of the active targets,
// then either calls the real device or queues one record, so the getters answer at once without
// waiting for the worker.
void GfxDeviceClient::SetTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                 int mipLevel, int face, bool withFlags, uint32_t flags) {
    // A count of 6 becomes 4 and -1 becomes 0. Slots past the count, or all of them when colors is
    // null, stay null.
    count = std::clamp(count, 0, 4);
    ClientRenderSurface* next[4] = {};
    for (int i = 0; i < count && colors != nullptr; ++i)
        next[i] = ClientOf(colors[i]);
    // Surfaces that stop being targets keep their contents.
    for (int i = 0; i < 4; ++i)
        if (m_ActiveColors[i] != nullptr && m_ActiveColors[i] != next[i] && m_ActiveColors[i]->loadState != 0)
            m_ActiveColors[i]->loadState = 3;
    if (m_ActiveDepth != nullptr && m_ActiveDepth != ClientOf(depth) && m_ActiveDepth->loadState != 0)
        m_ActiveDepth->loadState = 3;
    std::copy(next, next + 4, m_ActiveColors);
    m_ActiveDepth = ClientOf(depth);
    // Only colour slot 0 is compared, and not when it is the back buffer. A 1024x1024 colour
    // surface with a 512x512 depth surface logs the error, but the targets are still set.
    if (next[0] != nullptr && !next[0]->backBuffer && m_ActiveDepth != nullptr &&
        (m_ActiveDepth->width != next[0]->width || m_ActiveDepth->height != next[0]->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    if (!m_Serialize) {
        RenderSurfaceHandle real[4];
        // An empty slot within the count, or a record without a real surface, falls back to the
        // real device's back buffer. The depth surface below follows the same rule.
        for (int i = 0; i < count; ++i)
            real[i] = next[i] != nullptr && next[i]->real != nullptr ? RenderSurfaceHandle(next[i]->real)
                                                                     : Real().GetBackBufferColorSurface();
        const RenderSurfaceHandle realDepth = m_ActiveDepth != nullptr && m_ActiveDepth->real != nullptr
                                                  ? RenderSurfaceHandle(m_ActiveDepth->real)
                                                  : Real().GetBackBufferDepthSurface();
        if (withFlags)
            Real().SetRenderTargetsWithFlags(count, real, realDepth, mipLevel, face, flags);
        else
            Real().SetRenderTargets(count, real, realDepth, mipLevel, face);
        return;
    }
    RenderTargetsRecord rec{};
    // All four slots are written whatever the count, so the record has a fixed size and the reader
    // relies on count for how many are in use.
    for (int i = 0; i < 4; ++i)
        rec.colors[i] = SurfaceUnit(next[i]);
    rec.depth = SurfaceUnit(m_ActiveDepth);
    rec.count = count;
    rec.mipLevel = mipLevel;
    rec.face = face;
    WriteRecord(withFlags ? kGfxCmd_SetRenderTargetsWithFlags : kGfxCmd_SetRenderTargets, &rec, sizeof(rec));
    // The flags are a unit of their own after the targets.
    if (withFlags)
        Out().WriteUnit(uint32_t(flags));
    // Comes last, so that the optional flags unit is already in the queue behind its record.
    Submit();
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    TAVRO_CLIENT_FORWARD(ResolveColorSurface(RealOrNull(source), RealOrNull(destination)));
    // The source and the destination are two units.
    const uint64_t sourceUnit = SurfaceUnit(source.object);
    WriteRecord(kGfxCmd_ResolveColorSurface, &sourceUnit, sizeof(sourceUnit));
    Out().WriteUnit(SurfaceUnit(destination.object));
}

void GfxDeviceClient::DiscardContents(RenderSurfaceHandle& surface) {
    ClientRenderSurface* s = ClientOf(surface);
    if (s == nullptr)
        return;
    // Set on this thread in both modes, before the device or worker acts, so a SetTargets that
    // follows finds 0 and leaves it alone.
    s->loadState = 0;
    if (!m_Serialize) {
        RenderSurfaceHandle real(s->real);
        if (real.IsValid())
            Real().DiscardContents(real);
        return;
    }
    const uint64_t unit = SurfaceUnit(s);
    WriteRecord(kGfxCmd_DiscardContents, &unit, sizeof(unit));
}

// Changes only the load states of the current targets. Nothing is queued and the real device is
// not called.
void GfxDeviceClient::IgnoreNextResolve() {
    SetLoadStateOfActive(0);
}

void GfxDeviceClient::IgnoreNextResolve(RenderSurfaceHandle surface) {
    if (ClientRenderSurface* s = ClientOf(surface))
        s->loadState = 0;
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    TAVRO_CLIENT_FORWARD(ResolveDepthIntoTexture(RealOrNull(color), RealOrNull(depth)));
    const SurfacePairRecord rec{SurfaceUnit(color.object), SurfaceUnit(depth.object)};
    WriteRecord(kGfxCmd_ResolveDepthIntoTexture, &rec, sizeof(rec));
}

// Returns the client record, not the real surface. An index outside 0 to 3 gives an empty handle,
// as does a slot set without a surface, even where the direct path bound the real back buffer for
// it.
RenderSurfaceHandle GfxDeviceClient::GetActiveRenderColorSurface(int index) {
    return index >= 0 && index < 4 ? RenderSurfaceHandle(m_ActiveColors[index]) : RenderSurfaceHandle();
}
RenderSurfaceHandle GfxDeviceClient::GetActiveRenderDepthSurface() {
    return RenderSurfaceHandle(m_ActiveDepth);
}
// The four back-buffer accessors use the base class's own storage, with no call to Real() and no
// queued record.
RenderSurfaceHandle GfxDeviceClient::GetBackBufferColorSurface() {
    return GfxDevice::GetBackBufferColorSurface();
}
RenderSurfaceHandle GfxDeviceClient::GetBackBufferDepthSurface() {
    return GfxDevice::GetBackBufferDepthSurface();
}
void GfxDeviceClient::SetBackBufferColorSurface(RenderSurfaceHandle surface) {
    GfxDevice::SetBackBufferColorSurface(surface);
}
void GfxDeviceClient::SetBackBufferDepthSurface(RenderSurfaceHandle surface) {
    GfxDevice::SetBackBufferDepthSurface(surface);
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) {
    TAVRO_CLIENT_FORWARD(SetSurfaceFlags(RealOrNull(surface), flags, keepFlags));
    const SurfaceFlagsRecord rec{SurfaceUnit(surface.object), flags, keepFlags};
    WriteRecord(kGfxCmd_SetSurfaceFlags, &rec, sizeof(rec));
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                            int width, int height) {
    TAVRO_CLIENT_FORWARD(GrabIntoRenderTexture(RealOrNull(color), RealOrNull(depth), x, y, width, height));
    const GrabRecord rec{SurfaceUnit(color.object), SurfaceUnit(depth.object), x, y, width, height};
    WriteRecord(kGfxCmd_GrabIntoRenderTexture, &rec, sizeof(rec));
    Submit();
}

bool GfxDeviceClient::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    // Without a worker thread the answer is fetched here directly. Such a call leaves no command
    // in a list being recorded, so that list is marked as not reusable.
    if (!m_Serialize || !m_Threaded) {
        if (m_RecordingDepth > 0)
            m_CurrentQueue->notReusable = true;
        return Real().CaptureScreenshot(left, bottom, width, height, rgba32);
    }
    bool result = false;
    // The record carries the addresses of the caller's buffer and of a local variable. Both stay
    // valid only because the command is a waiting one, so it must not be turned into an ordinary
    // queued write.
    const ScreenshotRecord rec{left, bottom, width, height, ClientPointerUnit(rgba32), ClientPointerUnit(&result)};
    WriteWaitingCommand(kGfxCmd_CaptureScreenshot, &rec, sizeof(rec));
    if (m_Process != nullptr) {
        // A worker in another process leaves the pixels in the shared replies.
        const uint64_t bytes = uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) * 4u;
        // The local result is replaced by the shared reply. The copy needs a worker that has not
        // stopped, a nonzero reply value, a destination, and exactly the expected byte count, so a
        // reply of another size is never copied into the caller's buffer.
        result = m_Process->stopped.load(std::memory_order_acquire) == 0 && m_Process->value != 0 &&
                 m_Process->dataBytes == bytes && rgba32 != nullptr;
        if (result)
            std::memcpy(rgba32, m_Process->data, size_t(bytes));
    }
    return result;
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY) {
    if (!m_Serialize || !m_Threaded) {
        if (m_RecordingDepth > 0)
            m_CurrentQueue->notReusable = true;
        return Real().ReadbackImage(image, left, bottom, width, height, destX, destY);
    }
    bool result = false;
    // As with the screenshot, the image and the result are passed by address, so both must outlive
    // the wait. The result starts as false and stays so unless it is written through that address.
    const ReadbackRecord rec{ClientPointerUnit(&image), left, bottom, width, height, destX, destY, ClientPointerUnit(&result)};
    WriteWaitingCommand(kGfxCmd_ReadbackImage, &rec, sizeof(rec));
    return result;
}
