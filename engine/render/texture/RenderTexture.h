#pragma once

#include <cstdint>

#include "engine/core/object/base/ListNode.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/render/texture/Texture.h"

// A texture the GPU renders into: a colour and a depth surface made through the device by Create (explicitly or
// on first SetActive), released by Release. Sizes, formats and sampling can change only while not created.
// SetActive(texture) binds it as the render target (null binds the back buffer). An anti-aliased texture on a device
// that does not resolve implicitly renders into a multisampled colour surface without the texture ID and has a
// single-sampled resolve surface that carries it; leaving the texture as target resolves the one into the other.
// Main thread only.
class RenderTexture : public Texture {
    TAVRO_DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84, false)

    RenderTexture(MemLabelId label, ObjectCreationMode mode);
    ~RenderTexture() override;

    // False (logged) when the device cannot make it; the texture then has no surfaces.
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorHandle.IsValid() || m_DepthHandle.IsValid(); }
    // `texture` made ready to render into: created on demand when it has no surface at all. Null when the device
    // has no render textures, for a null texture, and when the creation fails.
    static RenderTexture* IsCreated(RenderTexture* texture);
    // Both colour and depth of a created texture; nothing for one that is not created.
    void DiscardContents();
    // The device discards the colour (and resolve) surface and/or the depth surface of `texture`, or of the back
    // buffer for null.
    static void DiscardContentsOf(RenderTexture* texture, bool color, bool depth);
    // The device writes sRGB in linear colour space, to the back buffer (null) and to sRGB textures.
    static void SetSRGBWriteForActive(const RenderTexture* texture);
    // Resolves the multisampled colour into the resolve surface (nothing without one).
    void ResolveAntiAliasedSurface();
    // Copies the rectangle (x, y, width, height) of the current render target to (0, 0) of this texture (created on
    // demand). A negative x or y shortens the rectangle by as much; it is cut to the texture's size.
    void GrabPixels(int x, int y, int width, int height);
    // Shaders read a render texture's rows upside down on devices that do not flip render targets themselves (those
    // without the GL texture origin): a negative vertical texel size tells them. On the GL ES devices nothing
    // changes and the answer is true. Otherwise a negative size becomes positive when `flipped` (the answer is then
    // false; unflipped it stays and the answer is true), a positive one becomes negative unless `flipped`.
    bool FixVerticalTexelSizeSign(bool flipped);
    // Binds `texture` (created on demand) or, for null, the back buffer. False when nothing changed.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int face = -1, uint32_t flags = 0);
    // The common core: makes the given surfaces the device's targets, `texture` (may be null) the active render
    // texture that owns them.
    static bool SetActiveSurfaces(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  RenderTexture* texture, int mipLevel = 0, int face = -1, uint32_t flags = 0);
    static RenderTexture* GetActive();
    // Releases every render texture's surfaces (device recovery).
    static void ReleaseAll();
    // The device memory a render texture of these settings accounts for: colour bytes per pixel by format (none for
    // a depth format the device keeps natively), six faces for a cube, `volumeDepth` slices for a volume, a third
    // more for mip maps, plus the depth buffer. An estimate: drivers pad and compress as they like.
    static int64_t GetRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                              int dimension, bool mipMap);
    // That of this texture's settings, times its samples.
    size_t GetMemorySize() const override;

    int GetDimension() const override { return m_Dimension; }
    // Its pixels are on the device only (GrabPixels reads them back).
    bool ExtractImage(const ImageReference&, int = 0) override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    // One: a render texture's levels are the device's to make (GenerateMips); none are stored to upload.
    int CountMipmaps() const override { return 1; }
    // The surfaces stay: a texture reload keeps what was drawn; a device recovery releases them (ReleaseAll).
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}
    bool ReleaseResources() override;
    // Brings stored settings into range: sides at least 1, 1 to 8 samples, no mip maps on depth formats, square
    // cube maps, clamping where repeating cannot work.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Binds this texture to the global shader property `propertyID` with scale (1, 1) and offset (0, 0): the entry
    // references the texture, so it follows its texel size and dimension.
    void SetGlobalShaderProperty(int32_t propertyID);
    // UV scale 1, 1 (pushed to the bindings) and the texel size of the current sides.
    void UpdateTexelSize();
    // Texture's, with anisotropy off for depth, and the sampleable depth surface's texture getting the settings too.
    void ApplySettings() override;

    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int depthFormat);
    void SetColorFormat(int format);
    void SetDimension(int dimension);
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipMap);
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    bool GetSRGB() const { return m_SRGB; }
    void SetSRGB(bool srgb) { m_SRGB = srgb; }
    // The script API's sRGB mode: refused with an error on a created texture; stored only in linear colour space and
    // for formats other than the device's default HDR one.
    void SetSRGBReadWrite(bool sRGB);
    bool GetDepthSurfaceFlag() const { return m_DepthSurfaceFlag; }
    void SetDepthSurfaceFlag(bool flag) { m_DepthSurfaceFlag = flag; }
    void SetCreatedFromScript(bool script) { m_CreatedFromScript = script; }
    bool IsCreatedFromScript() const { return m_CreatedFromScript; }
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }
    RenderSurfaceHandle GetResolveSurfaceHandle() const { return m_ResolveHandle; }
    // The texture of a colour target's depth surface, where the device can sample it (none otherwise); a depth-format
    // texture's own ID is its depth.
    TextureID GetDepthTextureID() const;
    // The surface that holds the texture's pixels: the resolve surface when there is one, else the colour surface.
    RenderSurfaceHandle GetTextureSurfaceHandle() const {
        return m_ResolveHandle.IsValid() ? m_ResolveHandle : m_ColorHandle;
    }
    // While active, the projection is inverted unless the device flips render targets itself.
    bool GetFlipsProjection() const { return m_FlipsProjection; }
    void SetFlipsProjection(bool flips) { m_FlipsProjection = flips; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        if constexpr (TransferFunction::IsReading())
            Release(); // settings change only while no surfaces exist
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
        transfer.Transfer(m_DepthFormat, "m_DepthFormat");
        transfer.Transfer(m_ColorFormat, "m_ColorFormat");
        transfer.Transfer(m_MipMap, "m_MipMap");
        transfer.Transfer(m_GenerateMips, "m_GenerateMips");
        transfer.Transfer(m_SRGB, "m_SRGB");
        transfer.Align();
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    }

private:
    void DestroySurfaces();

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1; // slices of a volume render texture
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = 2;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_ColorSurfaceFlag16 = false; // handed to colour-surface creation as flag 16
    bool m_CreatedFromScript = false;
    bool m_DepthSurfaceFlag = false;
    bool m_FlipsProjection = true;
    TextureID m_DepthTexID;
    RenderSurfaceHandle m_ColorHandle;
    RenderSurfaceHandle m_ResolveHandle;
    RenderSurfaceHandle m_DepthHandle;
    int64_t m_AccountedMemory = 0; // added to the device's render-texture memory while created
    // Membership of the list of all render textures, in the order they were awoken (ReleaseAll walks it).
    ListNode<RenderTexture> m_RegistryLink{this};
    bool m_DepthIsTexture = false; // the depth surface was made sampleable (with m_DepthTexID)
};
