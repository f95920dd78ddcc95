#pragma once

#include "engine/render/texture/Texture.h"

// Stands for the platform's reduced-resolution frame buffer so it can be drawn like any texture: the platform layer
// sets its size and texel size (1/width, -1/height), attaches the frame buffer's image to its texture ID and copies
// it to the screen with the blit-copy material. It owns no pixels and is not a registered class (it answers the
// texture class's ID). Main thread.
class LowerResBlitTexture : public Texture {
public:
    LowerResBlitTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

    int GetDimension() const override { return 2; }
    bool ExtractImage(const ImageReference&, int = 0) override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override {}
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}
    // Added for platforms whose reduced-resolution frame buffer carries a value of its own; none here.
    virtual int GetPlatformValue() const { return 0; }

    void SetSize(int width, int height);
    // The shader property the texture is drawn as ("_MainTex"): looked up once and kept (looked up again only after
    // the property registry was cleaned up, when the kept ID would bind nothing).
    static int32_t GetMainTexPropertyID();

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};
