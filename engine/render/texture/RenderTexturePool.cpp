/*
 * Keeps render textures between uses, so that a request with the same size, formats and flags gets
 * an earlier texture instead of a new one. A texture's ID moves between two containers:
 * GetTemporary puts it in m_Taken, ReleaseTemporary moves it to m_Free with a frame stamp, and
 * GetTemporary can take it from there again. GarbageCollect advances the frame counter those
 * stamps are measured against, so ages count its calls, not time. The pool stores instance IDs
 * rather than pointers and looks each one up at use, so an entry whose object no longer resolves
 * is passed over.
 */
#include "engine/render/texture/RenderTexturePool.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/CameraRect.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/shaders/GrabPass.h"

namespace {

// v & (v - 1) clears the lowest set bit, so nothing is left just when one bit was set: 64 & 63 is
// 0, while 96 & 95 is 64. Zero and negative values are refused first.
bool IsPoolPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Callers must expect null, which also comes back when the ID names an object that is not a render
// texture.
RenderTexture* ResolvePooled(int32_t instanceID) {
    return dynamic_cast<RenderTexture*>(Object::IDToPointer(instanceID));
}

} // namespace

namespace {
RenderTexturePool* g_RenderTexturePool = nullptr;
}

void CreateRenderTexturePool() {
    if (g_RenderTexturePool == nullptr)
        g_RenderTexturePool = new RenderTexturePool();
}

void DestroyRenderTexturePool() {
    if (g_RenderTexturePool == nullptr)
        return;
    // Only the bookkeeping goes here: the world's tear-down has already destroyed the pooled textures through
    // Cleanup, and the object registry owns any texture still listed.
    delete g_RenderTexturePool;
    g_RenderTexturePool = nullptr;
}

RenderTexturePool& GetRenderTexturePool() {
    if (g_RenderTexturePool == nullptr)
        CreateRenderTexturePool();
    return *g_RenderTexturePool;
}

RenderTexture* RenderTexturePool::GetTemporary(int width, int height, int depthFormat, int colorFormat, uint32_t flags,
                                               int readWrite, int antiAliasing) {
    GfxDevice* device = GetGfxDevicePtr();
    if (colorFormat == kRenderTexFormatDefault)
        colorFormat = device ? device->GetDefaultRTFormat() : kRenderTexFormatARGB32;
    if (colorFormat == kRenderTexFormatDefaultHDR)
        colorFormat = device ? device->GetDefaultHDRRTFormat() : kRenderTexFormatARGBHalf;
    const int dimension = (flags & 1) ? 4 : 2;
    const bool linear = GetActiveColorSpace() == 1;
    const int hdrFormat = device ? device->GetDefaultHDRRTFormat() : kRenderTexFormatARGBHalf;
    // readWrite 0 follows the colour space: sRGB in linear rendering, not in gamma. The device's
    // default HDR format is not marked sRGB even when the caller asks for it with 2.
    const bool srgb = (readWrite == 2 || (readWrite == 0 && linear)) && colorFormat != hdrFormat;
    // The texture's setter stores sRGB only in linear colour space; free textures are matched on what it stores, or
    // an sRGB request in gamma space would never find the one it made last frame.
    const bool storedSrgb = srgb && linear;
    // A side below 1 asks for the current camera's viewport: -n for its side divided by n, 0 for the whole side.
    // Both sides are taken from the viewport then.
    if (width < 1 || height < 1) {
        if (dimension == 4)
            return nullptr;
        const Camera* camera = GetRenderManager().GetCurrentCamera();
        if (camera == nullptr)
            return nullptr;
        int viewport[4];
        RectRoundToInt(camera->GetScreenViewportRect(), viewport);
        // With a 1280 x 720 viewport, -2 x -2 gives 640 x 360, and 256 x 0 gives 1280 x 720,
        // because one side below 1 discards the other. A division that ends at 0 is refused below.
        width = width < 0 ? viewport[2] / -width : viewport[2];
        height = height < 0 ? viewport[3] / -height : viewport[3];
        if (width < 1 || height < 1)
            return nullptr;
    }
    if (dimension == 4 && (width != height || !IsPoolPowerOfTwo(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    const bool depthSurface = (flags & 4) != 0;
    for (auto it = m_Free.begin(); it != m_Free.end(); ++it) {
        RenderTexture* texture = ResolvePooled(it->instanceID);
        if (!texture || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != colorFormat ||
            texture->GetDimension() != dimension || texture->GetSRGB() != storedSrgb ||
            texture->GetAntiAliasing() != antiAliasing || texture->GetDepthSurfaceFlag() != depthSurface ||
            texture->GetDataWidth() != width || texture->GetDataHeight() != height)
            continue;
        // The erase invalidates the iterator, which is harmless here because the loop is left by
        // the return below and does not step on.
        m_Free.erase(it);
        m_Taken.insert(texture->GetInstanceID());
        // Sampler changes made by the previous user must not reach the next one, so the settings
        // start from their defaults, then get clamp wrapping and no anisotropy, and go to the
        // device.
        texture->GetSettings().Reset();
        texture->GetSettings().m_WrapMode = 1;
        texture->GetSettings().m_Aniso = 0;
        texture->ApplySettings();
        texture->SetCreatedFromScript((flags & 2) != 0);
        if (flags & 2)
            texture->DiscardContents();
        return texture;
    }
    // The count rises before the object is made, so the first texture is "TempBuffer 1" and a
    // failed creation still uses up a number.
    ++m_CreatedCount;
    auto* texture = dynamic_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (!texture)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kDontSave);
    texture->SetName(FormatString("TempBuffer %d", m_CreatedCount).c_str());
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(srgb);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthSurfaceFlag(depthSurface);
    // The setters above come first so that the texture awakens with its whole description in
    // place.
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Taken.insert(texture->GetInstanceID());
    return texture;
}

void RenderTexturePool::ReleaseTemporary(RenderTexture* texture) {
    if (!texture)
        return;
    // A second release of the same texture fails this lookup, which keeps one ID from being listed
    // free twice and handed to two users.
    auto it = m_Taken.find(texture->GetInstanceID());
    if (it == m_Taken.end()) {
        TAVRO_LOG_AT("Attempting to release RenderTexture that were not gotten as a temp buffer", kError, texture->GetInstanceID());
        return;
    }
    m_Taken.erase(it);
    m_Free.push_back(FreeEntry{m_FrameCounter, texture->GetInstanceID()});
}

void RenderTexturePool::GarbageCollect(int maxAge) {
    ++m_FrameCounter;
    for (auto it = m_Free.begin(); it != m_Free.end();) {
        const int age = m_FrameCounter - it->frame;
        // With maxAge 15, a texture released at frame 10 survives frame 25 (age 15) and goes at
        // frame 26. A stamp ahead of the counter counts as expired too.
        if (age > maxAge || age < 0) {
            if (RenderTexture* texture = ResolvePooled(it->instanceID))
                DestroySingleObject(texture);
            // The entry goes even when its ID no longer resolves, so stale IDs do not pile up in
            // the list.
            it = m_Free.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderTexturePool::Cleanup() {
    Tincture::ForgetGrabTextures(); // grab passes hold pooled textures until their camera is done
    for (int32_t id : m_Taken)
        if (RenderTexture* texture = ResolvePooled(id))
            DestroySingleObject(texture);
    for (const FreeEntry& entry : m_Free)
        if (RenderTexture* texture = ResolvePooled(entry.instanceID))
            DestroySingleObject(texture);
    // Only the lists are emptied. The created count and the frame counter run on, so later names
    // continue the numbering.
    m_Taken.clear();
    m_Free.clear();
}
