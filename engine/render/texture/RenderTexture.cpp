#include "engine/render/texture/RenderTexture.h"

#include <algorithm>
#include <bit>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/image/Image.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/shaders/PropertySheet.h"

namespace {

List<RenderTexture>& AllRenderTextures() {
    static List<RenderTexture> textures;
    return textures;
}

bool IsPowerOfTwoSide(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

} // namespace

RenderTexture::RenderTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // The sampleable depth surface's texture ID is the texture's for its whole life, as its own ID is: a binding
    // that kept it stays right across a release and a new creation.
    if (GfxDevice* device = GetGfxDevicePtr())
        m_DepthTexID = device->CreateTextureID();
}

RenderTexture::~RenderTexture() {
    RenderTexture::ReleaseResources();
    GiveBackTextureID(m_DepthTexID);
    m_RegistryLink.RemoveFromList();
}

bool RenderTexture::ReleaseResources() {
    Release();
    ReleaseTextureResources();
    return true;
}

void RenderTexture::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    m_Width = std::max(1, m_Width);
    m_Height = std::max(1, m_Height);
    m_VolumeDepth = std::max(1, m_VolumeDepth);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    const bool depth = IsDepthRenderTextureFormat(m_ColorFormat);
    if (depth)
        m_MipMap = false;
    if (m_Dimension == kTexDimCUBE)
        m_Height = m_Width;
    const bool powerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
    if ((!powerOfTwo && m_TextureSettings.m_WrapMode == kTexWrapRepeat) || depth)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Half-float and depth targets sample with Point where the device cannot filter half floats linearly (a linear
    // filter there makes the texture unusable).
    if (IsHalfOrDepthRenderTextureFormat(m_ColorFormat) && !GetDeviceCaps().hasHalfFloatLinearFilter)
        m_TextureSettings.m_FilterMode = 0;
    // Registered once awoken: device recovery releases the textures the program has set up. A texture awoken again
    // keeps its place.
    if (!m_RegistryLink.IsInList())
        AllRenderTextures().push_back(m_RegistryLink);
    UpdateTexelSize();
}

void RenderTexture::SetGlobalShaderProperty(int32_t propertyID) {
    if (Tincture::TexEnv* binding =
            Tincture::GetGlobalProperties().SetTextureWithScaleOffset(propertyID, this, 1.0f, 1.0f, 0.0f, 0.0f))
        binding->SetRenderTexture(true);
}

void RenderTexture::UpdateTexelSize() {
    m_TexelSizeX = m_Width > 0 ? 1.0f / float(m_Width) : 1.0f;
    m_TexelSizeY = m_Height > 0 ? 1.0f / float(m_Height) : 1.0f;
    // A render texture is sampled whole: its bindings scale nothing.
    NotifyUVScale(1.0f, 1.0f);
}

void RenderTexture::ApplySettings() {
    // Depth is not filtered anisotropically; a sampleable depth surface samples with this texture's settings.
    const bool sampleableDepth = m_DepthIsTexture;
    if (IsDepthRenderTextureFormat(m_ColorFormat) || sampleableDepth)
        m_TextureSettings.m_Aniso = 0;
    NotifyMipBias(m_TextureSettings.m_MipBias);
    m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), GetDeviceColorSpace());
    if (sampleableDepth)
        m_TextureSettings.Apply(m_DepthTexID, GetDimension(), false, 0);
    UpdateTexEnvTextureIDs();
}

bool RenderTexture::Create() {
    GfxDevice* device = GetGfxDevicePtr();
    const DeviceCaps& caps = GetDeviceCaps();
    if (!device || !caps.hasRenderToTexture)
        return false;
    DestroySurfaces();
    if (m_Width < 1 || m_Height < 1) {
        TAVRO_LOG_AT("RenderTexture.Create failed: width & height must be larger than 0", kError, GetInstanceID());
        return false;
    }
    const bool cube = m_Dimension == kTexDimCUBE;
    if (cube && (m_Width != m_Height || !IsPowerOfTwoSide(m_Width))) {
        TAVRO_LOG_AT(
            "RenderTexture.Create failed: cube maps must be power of two and width must match height", kError, GetInstanceID());
        return false;
    }
    if (!device->IsRenderTargetSizeSupported(m_Width, m_Height)) {
        // A power-of-two texture too large for the device is made at the largest size it takes; any other size is
        // refused.
        if (!IsPowerOfTwoSide(m_Width) || !IsPowerOfTwoSide(m_Height)) {
            TAVRO_LOG_AT("RenderTexture.Create failed: requested size is too large.", kError, GetInstanceID());
            return false;
        }
        if (caps.maxRenderTextureSize <= 3) {
            TAVRO_LOG_AT("RenderTexture.Create failed: maxRenderTextureSize is too small", kError, GetInstanceID());
            return false;
        }
        while (!device->IsRenderTargetSizeSupported(m_Width, m_Height) && (m_Width > 4 || m_Height > 4)) {
            m_Width = std::max(m_Width / 2, 4);
            m_Height = std::max(m_Height / 2, 4);
        }
    }
    if (m_ColorFormat < 0 || m_ColorFormat >= DeviceCaps::kRenderTextureFormatCount ||
        !caps.renderTextureFormatSupported[m_ColorFormat]) {
        TAVRO_LOG_AT("RenderTexture.Create failed: format unsupported.", kError, GetInstanceID());
        return false;
    }
    const bool npot = !IsPowerOfTwoSide(m_Width) || !IsPowerOfTwoSide(m_Height);
    if (npot && caps.npotRenderTextures == 0) {
        TAVRO_LOG_AT("RenderTexture.Create failed: non-power-of-two sizes not supported.", kError, GetInstanceID());
        return false;
    }
    if (cube && (!caps.hasRenderToCubemap || IsDepthRenderTextureFormat(m_ColorFormat))) {
        TAVRO_LOG_AT("RenderTexture.Create failed: cubemap not supported.", kError, GetInstanceID());
        return false;
    }
    if (m_Dimension == kTexDim3D && !(caps.supports3DTextures && caps.hasRenderTo3DTexture)) {
        TAVRO_LOG_AT("RenderTexture.Create failed: volume texture not supported.", kError, GetInstanceID());
        return false;
    }
    const bool nativeDepth = (m_ColorFormat == kRenderTexFormatDepth && caps.hasNativeDepthTexture) ||
                             (m_ColorFormat == kRenderTexFormatShadowmap && caps.hasNativeShadowMap);
    if (nativeDepth && m_DepthFormat == 0) {
        TAVRO_LOG_AT("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. Changing "
                     "to a 16 bit depth buffer.",
                     kWarning, GetInstanceID());
        m_DepthFormat = 1;
    }
    // Multisampled only as a plain 2D texture on a device that has multisampled targets.
    const int samples =
        m_Dimension == kTexDim2D && caps.hasMultisample && m_AntiAliasing > 0 ? std::min(m_AntiAliasing, 8) : 1;
    const bool mipMaps = m_MipMap && caps.hasMipMappedRenderTextures && !npot && samples == 1;
    // Without an implicit resolve the multisampled colour surface cannot be the texture: a resolve surface carries
    // its ID. Native depth keeps the ID on its depth surface, and only single-sampled: a multisampled depth surface
    // is not sampled.
    const bool resolveSurface = !nativeDepth && samples > 1 && !caps.hasMultisampleAutoResolve;
    const TextureID colorTexture = nativeDepth || resolveSurface ? TextureID() : m_TexID;
    // A device that samples depth-stencil textures (GL ES 3, GL ES 2 with the packed and depth-texture
    // extensions, Metal) gives a single-sampled plain 2D target a depth surface that is a texture of its own.
    m_DepthIsTexture = !nativeDepth && m_Dimension == kTexDim2D && m_DepthFormat != 0 && samples == 1 &&
                       caps.hasDepthStencilTexture;
    // A texture made before the device existed gets its depth ID now.
    if (m_DepthIsTexture && !m_DepthTexID.IsValid())
        m_DepthTexID = device->CreateTextureID();
    const TextureID depthTexture = nativeDepth ? (samples == 1 ? m_TexID : TextureID())
                                               : (m_DepthIsTexture ? m_DepthTexID : TextureID());
    uint32_t colorFlags = 0;
    if (m_GenerateMips)
        colorFlags |= 0x80;
    if (mipMaps)
        colorFlags |= 0x02;
    if (m_SRGB)
        colorFlags |= kSurfaceCreateSRGB;
    if (m_ColorSurfaceFlag16)
        colorFlags |= 0x10;
    uint32_t depthFlags = m_DepthSurfaceFlag ? 0x20u : 0u;
    // A shadow map's depth texture compares in its sampler where the device can (GL ES 3's sampler2DShadow).
    if (m_ColorFormat == kRenderTexFormatShadowmap)
        depthFlags |= kSurfaceCreateShadowmap;
    if (!depthTexture.IsValid() && m_DepthFormat == 0)
        depthFlags |= kSurfaceCreateNeverUsed;
    // Native depth renders into its depth surface; the colour surface beside it has no texture and is never drawn
    // to (flag 64), so the devices give it no storage.
    if (nativeDepth)
        colorFlags |= kSurfaceCreateNeverUsed;
    m_ColorHandle = device->CreateRenderColorSurface(colorTexture, m_Width, m_Height, samples, m_VolumeDepth,
                                                     m_Dimension, m_ColorFormat, colorFlags);
    if (resolveSurface)
        m_ResolveHandle = device->CreateRenderColorSurface(m_TexID, m_Width, m_Height, 1, m_VolumeDepth, m_Dimension,
                                                           m_ColorFormat, colorFlags);
    m_DepthHandle = device->CreateRenderDepthSurface(depthTexture, m_Width, m_Height, samples, m_Dimension,
                                                     m_DepthFormat, depthFlags);
    if (!m_ColorHandle.IsValid() || !m_DepthHandle.IsValid() || (resolveSurface && !m_ResolveHandle.IsValid())) {
        DestroySurfaces();
        TAVRO_LOG_AT("RenderTexture.Create failed", kError, GetInstanceID());
        return false;
    }
    // Render textures a script made are marked on their surfaces (bit 1), the device's other bits kept.
    if (m_CreatedFromScript) {
        if (m_ColorHandle.IsValid())
            device->SetSurfaceFlags(m_ColorHandle, 2, ~uint32_t(3));
        if (m_DepthHandle.IsValid())
            device->SetSurfaceFlags(m_DepthHandle, 2, ~uint32_t(3));
    }
    m_AccountedMemory = int64_t(GetMemorySize());
    AddDeviceRenderTextureMemoryBytes(m_AccountedMemory);
    RegisterTextureID(m_TexID, this);
    if (m_DepthIsTexture)
        RegisterTextureID(m_DepthTexID, this);
    m_ColorSpace = m_SRGB ? 1 : 0;
    ApplySettings();
    UpdateTexelSize();
    return true;
}

void RenderTexture::DestroySurfaces() {
    GfxDevice* device = GetGfxDevicePtr();
    if (!device)
        return;
    AddDeviceRenderTextureMemoryBytes(-m_AccountedMemory);
    m_AccountedMemory = 0;
    if (m_ColorHandle.IsValid())
        device->DestroyRenderSurface(m_ColorHandle);
    if (m_ResolveHandle.IsValid())
        device->DestroyRenderSurface(m_ResolveHandle);
    if (m_DepthHandle.IsValid())
        device->DestroyRenderSurface(m_DepthHandle);
    m_ColorHandle = RenderSurfaceHandle();
    m_ResolveHandle = RenderSurfaceHandle();
    m_DepthHandle = RenderSurfaceHandle();
    m_DepthIsTexture = false;
}

TextureID RenderTexture::GetDepthTextureID() const {
    if (m_DepthIsTexture)
        return m_DepthTexID;
    return IsDepthRenderTextureFormat(m_ColorFormat) && IsCreated() ? m_TexID : TextureID();
}

void RenderTexture::Release() {
    GfxDevice* device = GetGfxDevicePtr();
    if (device && device->GetActiveRenderTexture() == this) {
        TAVRO_LOG_AT("Releasing render texture that is set to be RenderTexture.active!", kError, GetInstanceID());
        SetActive(nullptr);
    }
    if (IsCreated()) {
        UnregisterTextureID(m_TexID);
        if (m_DepthIsTexture)
            UnregisterTextureID(m_DepthTexID);
    }
    DestroySurfaces();
}

bool RenderTexture::FixVerticalTexelSizeSign(bool flipped) {
    if (GetGfxDevice().UsesOpenGLTextureCoords())
        return true;
    if (m_TexelSizeY < 0.0f) {
        if (flipped)
            m_TexelSizeY = -m_TexelSizeY;
        return !flipped;
    }
    if (m_TexelSizeY > 0.0f && !flipped)
        m_TexelSizeY = -m_TexelSizeY;
    return false;
}

void RenderTexture::GrabPixels(int x, int y, int width, int height) {
    if (!IsCreated() && !Create())
        return;
    const RenderSurfaceHandle target = GetTextureSurfaceHandle();
    if (!target.IsValid())
        return;
    ClipNegativeOrigin(x, y, width, height);
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    if (width <= 0 || height <= 0)
        return;
    GfxDevice& device = GetGfxDevice();
    ++device.GetFrameStats().GetWritableCounters().grabs;
    device.GrabIntoRenderTexture(target, m_DepthHandle, x, y, width, height);
}

void RenderTexture::ResolveAntiAliasedSurface() {
    GfxDevice* device = GetGfxDevicePtr();
    if (device && m_ColorHandle.IsValid() && m_ResolveHandle.IsValid())
        device->ResolveColorSurface(m_ColorHandle, m_ResolveHandle);
}

void RenderTexture::DiscardContents() {
    if (IsCreated())
        DiscardContentsOf(this, true, true);
}

void RenderTexture::DiscardContentsOf(RenderTexture* texture, bool color, bool depth) {
    GfxDevice* device = GetGfxDevicePtr();
    if (!device)
        return;
    RenderSurfaceHandle colorSurface = texture ? texture->m_ColorHandle : device->GetBackBufferColorSurface();
    RenderSurfaceHandle depthSurface = texture ? texture->m_DepthHandle : device->GetBackBufferDepthSurface();
    if (color && colorSurface.IsValid())
        device->DiscardContents(colorSurface);
    if (color && texture && texture->m_ResolveHandle.IsValid())
        device->DiscardContents(texture->m_ResolveHandle);
    if (depth && depthSurface.IsValid())
        device->DiscardContents(depthSurface);
}

void RenderTexture::SetSRGBWriteForActive(const RenderTexture* texture) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetSRGBWrite(GetActiveColorSpace() == kLinearColorSpace && (!texture || texture->m_SRGB));
}

RenderTexture* RenderTexture::IsCreated(RenderTexture* texture) {
    if (texture == nullptr || !GetDeviceCaps().hasRenderToTexture)
        return nullptr;
    if (texture->m_ColorHandle.IsValid())
        return texture;
    if (!texture->m_DepthHandle.IsValid()) {
        texture->Create();
        return texture->m_ColorHandle.IsValid() ? texture : nullptr;
    }
    return texture;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int face, uint32_t flags) {
    GfxDevice* device = GetGfxDevicePtr();
    if (!device)
        return false;
    texture = IsCreated(texture);
    RenderSurfaceHandle color =
        texture ? texture->m_ColorHandle : device->GetBackBufferColorSurface();
    RenderSurfaceHandle depth = texture ? texture->m_DepthHandle : device->GetBackBufferDepthSurface();
    // The level is kept only for a mip-mapped texture; SetActiveSurfaces clamps it to the surface's size.
    if (!texture || !texture->HasMipMap())
        mipLevel = 0;
    return SetActiveSurfaces(1, &color, depth, texture, mipLevel, face, flags);
}

bool RenderTexture::SetActiveSurfaces(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      RenderTexture* texture, int mipLevel, int face, uint32_t flags) {
    GfxDevice* device = GetGfxDevicePtr();
    if (!device || count < 1)
        return false;
    // Without render textures only the back buffer can be a target.
    RenderSurfaceHandle backBufferColor;
    if (!GetDeviceCaps().hasRenderToTexture) {
        backBufferColor = device->GetBackBufferColorSurface();
        colors = &backBufferColor;
        count = 1;
        depth = device->GetBackBufferDepthSurface();
        texture = nullptr;
    }
    const RenderSurfaceHandle color = colors[0];
    const bool backBuffer = color.object == nullptr || color.object->backBuffer;
    const int targetWidth = backBuffer ? 1 : std::max(color.object->width, 1);
    const int targetHeight = backBuffer ? 1 : std::max(color.object->height, 1);
    mipLevel = std::clamp(mipLevel, 0, CalculateMipMapCount3D(targetWidth, targetHeight, 1) - 1);
    const RenderSurfaceHandle previousColor = device->GetActiveRenderColorSurface(0);
    const RenderSurfaceHandle previousDepth = device->GetActiveRenderDepthSurface();
    // Rendering leaves the active texture: its samples reach the texture before anything can read it.
    if (previousColor.object != color.object || (flags & 2) != 0)
        if (auto* active = static_cast<RenderTexture*>(device->GetActiveRenderTexture()))
            active->ResolveAntiAliasedSurface();
    const uint32_t deviceFlags = ((flags & 2) ? 8u : 0u) | ((flags >> 2) & 3u);
    device->SetRenderTargetsWithFlags(count, colors, depth, mipLevel, face, deviceFlags);
    if (!backBuffer && previousColor.object == color.object && previousDepth.object == depth.object)
        return false;
    device->SetActiveRenderTexture(texture);
    if (!texture) {
        if ((flags & 1) == 0)
            if (const RenderManager* manager = TryGetRenderManager()) {
                const CameraRect& window = manager->GetWindowRect();
                device->SetViewport(int(window.x), int(window.y), int(window.width), int(window.height));
            }
        device->SetInvertProjectionMatrix(false);
        return true;
    }
    if ((flags & 1) == 0)
        device->SetViewport(0, 0, std::max(texture->m_Width >> mipLevel, 1), std::max(texture->m_Height >> mipLevel, 1));
    // A device that flips render targets itself (the GL texture origin) needs no inverted projection.
    device->SetInvertProjectionMatrix(texture->m_FlipsProjection && !device->UsesOpenGLTextureCoords());
    return true;
}

RenderTexture* RenderTexture::GetActive() {
    GfxDevice* device = GetGfxDevicePtr();
    return device ? static_cast<RenderTexture*>(device->GetActiveRenderTexture()) : nullptr;
}

int64_t RenderTexture::GetRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat,
                                                  int depthFormat, int dimension, bool mipMap) {
    static const int kColorBytes[21] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
    const DeviceCaps& caps = GetDeviceCaps();
    int colorBytes = colorFormat >= 0 && colorFormat < 21 ? kColorBytes[colorFormat] : 0;
    if ((colorFormat == kRenderTexFormatDepth && caps.hasNativeDepthTexture) ||
        (colorFormat == kRenderTexFormatShadowmap && caps.hasNativeShadowMap))
        colorBytes = 0;
    const int64_t pixels = int64_t(std::max(width, 0)) * std::max(height, 0);
    int64_t bytes = pixels * colorBytes;
    if (dimension == kTexDimCUBE)
        bytes *= 6;
    else if (dimension == kTexDim3D)
        bytes *= std::max(volumeDepth, 1);
    if (mipMap && caps.hasMipMappedRenderTextures)
        bytes += bytes / 3;
    const int depthBytes = depthFormat == 1 ? 2 : depthFormat == 2 ? 4 : 0;
    return bytes + pixels * depthBytes;
}

size_t RenderTexture::GetMemorySize() const {
    return size_t(GetRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat, m_Dimension,
                                             m_MipMap) *
                  std::max(m_AntiAliasing, 1));
}

void RenderTexture::ReleaseAll() {
    // The back buffer first, so that releasing the active texture is not reported as a fault.
    SetActive(nullptr);
    // In the order they joined: releasing unlinks nothing, so the walk is stable.
    List<RenderTexture>& all = AllRenderTextures();
    for (ListNode<RenderTexture>* node = all.begin(); node != all.end(); node = node->GetNext())
        node->GetData()->Release();
}

void RenderTexture::SetWidth(int width) {
    if (IsCreated()) {
        TAVRO_LOG_AT("Resizing of render texture that is loaded not supported!", kError, GetInstanceID());
        return;
    }
    m_Width = width;
    UpdateTexelSize();
}
void RenderTexture::SetHeight(int height) {
    if (IsCreated()) {
        TAVRO_LOG_AT("Resizing of render texture that is loaded not supported!", kError, GetInstanceID());
        return;
    }
    m_Height = height;
    UpdateTexelSize();
}
void RenderTexture::SetDepthFormat(int depthFormat) {
    if (IsCreated()) {
        TAVRO_LOG_AT("Setting depth of render texture that is loaded not supported!", kError, GetInstanceID());
        return;
    }
    m_DepthFormat = depthFormat;
}
void RenderTexture::SetColorFormat(int format) {
    if (IsCreated()) {
        TAVRO_LOG_AT("Changing format of render texture that is loaded not supported!", kError, GetInstanceID());
        return;
    }
    if (format == kRenderTexFormatDefault) {
        GfxDevice* device = GetGfxDevicePtr();
        format = device ? device->GetDefaultRTFormat() : kRenderTexFormatARGB32;
    }
    m_ColorFormat = format;
    if (IsDepthRenderTextureFormat(format))
        m_TextureSettings.m_Aniso = 0;
}
void RenderTexture::SetDimension(int dimension) {
    // Like every setter, a created texture refuses first, even a call that would change nothing.
    if (IsCreated()) {
        TAVRO_LOG_AT("Setting dimension of already created render texture is not supported!", kError, GetInstanceID());
        return;
    }
    if (dimension == m_Dimension)
        return;
    m_Dimension = dimension;
}
void RenderTexture::SetAntiAliasing(int samples) {
    // A created texture refuses any change first; the value is judged only where it could be taken.
    if (IsCreated()) {
        TAVRO_LOG_AT("Setting anti-aliasing of already created render texture is not supported!", kError, GetInstanceID());
        return;
    }
    if (samples == m_AntiAliasing)
        return;
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8) {
        TAVRO_LOG_AT("Invalid antiAliasing value (must be 1, 2, 4 or 8)", kError, GetInstanceID());
        return;
    }
    m_AntiAliasing = samples;
}
void RenderTexture::SetSRGBReadWrite(bool sRGB) {
    if (IsCreated()) {
        TAVRO_LOG_AT("Changing srgb mode of render texture that is loaded not supported!", kError, GetInstanceID());
        return;
    }
    // sRGB reads and writes only mean something in linear colour space, and the HDR format holds linear values.
    GfxDevice* device = GetGfxDevicePtr();
    const int hdrFormat = device != nullptr ? device->GetDefaultHDRRTFormat() : kRenderTexFormatARGBHalf;
    m_SRGB = sRGB && GetActiveColorSpace() == 1 && m_ColorFormat != hdrFormat;
}
void RenderTexture::SetMipMap(bool mipMap) {
    if (IsCreated()) {
        TAVRO_LOG_AT("Setting mipmap mode of render texture that is loaded not supported!", kError, GetInstanceID());
        return;
    }
    if (mipMap == m_MipMap)
        return;
    m_MipMap = mipMap && GetDeviceCaps().hasMipMappedRenderTextures;
}
