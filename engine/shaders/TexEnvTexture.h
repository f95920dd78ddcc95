#pragma once

#include <cstddef>
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxDeviceTypes.h"

// Kept apart from PropertySheet.h so the texture classes can implement it without the sheets' headers.
namespace Tincture {

class TexEnv;

// What a texture object offers the shader system (Texture in engine/render/texture implements it): its GPU
// texture, dimension, sizes, UV scale and mip bias, and the list of bindings it tells when those change.
class TexEnvTexture {
public:
    virtual ~TexEnvTexture();
    virtual TextureID GetGpuTextureID() const = 0;
    virtual int GetDimension() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The size of the device texture (larger than the image for a padded texture).
    virtual int GetDeviceWidth() const { return GetWidth(); }
    virtual int GetDeviceHeight() const { return GetHeight(); }
    virtual float GetTexelSizeX() const { return GetWidth() > 0 ? 1.0f / float(GetWidth()) : 1.0f; }
    virtual float GetTexelSizeY() const { return GetHeight() > 0 ? 1.0f / float(GetHeight()) : 1.0f; }
    float uvScale[2] = {1, 1};
    float mipBias = 0.0f;

    // The user list: the bindings that reference this texture. Each binding keeps the texture and its own index in
    // the list, so leaving it moves the last entry into the freed slot instead of searching.
    void AddTexEnvUser(TexEnv* binding);
    void RemoveTexEnvUser(TexEnv* binding, int index);
    // Forgets every binding: each loses its texture and index (it keeps the device texture it was given) and the
    // list is freed.
    void ClearTexEnvUsers();
    // The texture goes away or gives its device texture ID back: every binding falls back to its property's default
    // texture (binding the freed ID would sample whatever reuses it) and the list is freed.
    void DetachTexEnvUsers();
    // Push a new UV scale or mip bias into every binding that uses the texture (the mip bias only when it changed).
    void NotifyUVScale(float x, float y);
    void NotifyMipBias(float bias);
    // Write the texture's current GPU texture into every binding: a texture whose device image moves to another
    // texture ID (a padded copy uploaded, a re-upload) would otherwise be sampled through the old one.
    void NotifyTextureID(TextureID id);
    size_t GetBindingCount() const { return m_Bindings.size(); }
    TexEnv* GetBinding(size_t index) const { return m_Bindings[index]; }

private:
    DynamicArray<TexEnv*> m_Bindings{kMemDynamicArray};
};

} // namespace Tincture
