#pragma once

#include <cstdint>

#include "engine/core/object/base/NamedObject.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/shaders/TexEnvTexture.h"

struct ImageReference;

// Sampler settings of a texture, as stored with it ("m_TextureSettings").
struct GLTextureSettings {
    int32_t m_FilterMode = 1; // Point 0, Bilinear 1, Trilinear 2
    int32_t m_Aniso = 1;
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = 0; // Repeat 0, Clamp 1

    static const char* GetTypeString() { return "GLTextureSettings"; }
    void Reset() { *this = GLTextureSettings(); }
    // Clamps filter and wrap modes into their ranges.
    void CheckConsistency();
    // Hands the settings to the device for `texture`; anisotropy follows the global limits.
    void Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const;
    // The anisotropy the device gets under the current global limits.
    int EffectiveAnisotropy() const;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};

enum TextureWrapMode { kTexWrapRepeat = 0, kTexWrapClamp = 1 };

// The base of every texture the GPU samples: sampler settings, the device texture ID (held from construction to
// ReleaseResources), usage and colour-space modes, and the process-wide map from device texture IDs back to their
// textures. Subclasses (Texture2D, Cubemap, Texture3D, RenderTexture) own the pixels and the device images.
// Material bindings reach a texture through Tincture::TexEnvTexture: they join its user list (AddTexEnvUser,
// RemoveTexEnvUser) and are detached when the texture gives its texture ID back.
// Main thread only.
class Texture : public NamedObject, public Tincture::TexEnvTexture {
    TAVRO_DECLARE_OBJECT_CLASS(Texture, NamedObject, 27, true)

    Texture(MemLabelId label, ObjectCreationMode mode);
    ~Texture() override;

    int GetDimension() const override = 0;
    // Copies the texture's pixels into a caller's image, converting the format and scaling; false where the texture
    // keeps no pixels on the CPU.
    virtual bool ExtractImage(const ImageReference& destination, int imageIndex = 0) = 0;
    TextureID GetGpuTextureID() const override { return GetTextureID(); }
    int GetWidth() const override { return GetDataWidth(); }
    int GetHeight() const override { return GetDataHeight(); }
    int GetDeviceWidth() const override { return GetGLWidth(); }
    int GetDeviceHeight() const override { return GetGLHeight(); }
    virtual TextureID GetTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    // Whether the device image may have a side that is not a power of two (Texture2D answers by the device's support).
    virtual bool AllowsNPOTSize() const { return false; }
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const = 0;
    // Mip levels this texture leaves out for the quality level on top of the global limit; none here.
    virtual int GetMipDropForQuality() const { return 0; }
    virtual int CountMipmaps() const = 0;
    virtual void ApplySettings();
    // Every material binding of this texture gets its current texture ID.
    void UpdateTexEnvTextureIDs();
    virtual void UnloadFromGfxDevice(bool forceUnloadAll) = 0;
    virtual void UploadToGfxDevice() = 0;

    void Reset() override;
    bool ReleaseResources() override;
    void CheckConsistency() override;
    // A texture references no other object, so the garbage scan has nothing to follow in it.
    bool SkipInGarbageScan() const override { return true; }

    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetMipMapBias(float bias);
    void SetAnisoLevel(int level);
    void SetLightmapFormat(int format);
    int GetLightmapFormat() const { return m_LightmapFormat; }
    // Stores the colour space without telling the device (loading, creation).
    void SetStoredColorSpace(int space) { m_ColorSpace = space; }
    // Stores it and, when it changed, hands the settings to the device again.
    void ChangeStoredColorSpace(int space);
    int GetStoredColorSpace() const { return m_ColorSpace; }
    float GetTexelSizeX() const override { return m_TexelSizeX; }
    float GetTexelSizeY() const override { return m_TexelSizeY; }

    // The colour space handed to the device: the stored one in linear rendering, else 0.
    int GetDeviceColorSpace() const;

    // Global controls (anisotropy mode 0 off, 1 on, 2 forced; the master texture limit drops top mip levels).
    static void SetAnisoLimit(int mode, bool force = false);
    static void SetGlobalAnisoLimits(int minimum, int maximum);
    static void GetGlobalAnisoLimits(int& minimum, int& maximum);
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetMasterTextureLimit();
    // Unloads and/or uploads every texture but the procedural ones (their materials make them again); an unload also
    // empties each texture's user list (ClearTexEnvUsers). The devices call it when they recover their state.
    static void ReloadAll(bool unload, bool load, bool forceUnloadAll);
    // Told after ReloadAll has uploaded every texture again (sprites recompute their UVs from the new sizes).
    using AllReloadedCallback = void (*)();
    static void SetAllReloadedCallback(AllReloadedCallback callback);
    // The texture that owns a device texture ID (null when none does).
    static Texture* FindTextureByID(TextureID id);

protected:
    // A rectangle starting left of or below the origin loses the part outside (pixel copies from the render target).
    static void ClipNegativeOrigin(int& x, int& y, int& width, int& height) {
        if (x < 0) {
            width += x;
            x = 0;
        }
        if (y < 0) {
            height += y;
            y = 0;
        }
    }
    // Frees the device texture ID (on the real device: IDs are the render thread's when a threaded client is in
    // place) and detaches the bindings; subclasses free their device images first.
    void ReleaseTextureResources();
    // Takes id out of the ID map, frees it on the real device and sets it to none (nothing for none).
    static void GiveBackTextureID(TextureID& id);
    static void RegisterTextureID(TextureID id, Texture* texture);
    // ReloadAll's walk; the master texture limit's reload keeps the user lists.
    static void ReloadTextures(bool unload, bool load, bool forceUnloadAll, bool clearUsers);
    static void UnregisterTextureID(TextureID id);

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID;
    int32_t m_LightmapFormat = 0;
    int32_t m_ColorSpace = 0;
    float m_TexelSizeX = 1.0f, m_TexelSizeY = 1.0f;
};
