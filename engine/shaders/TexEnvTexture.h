#pragma once

#include <cstddef>
#include <set>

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

    void AddBinding(TexEnv* binding) { m_Bindings.insert(binding); }
    void RemoveBinding(TexEnv* binding) { m_Bindings.erase(binding); }
    // Push a new UV scale or mip bias into every binding that uses the texture (the mip bias only when it changed).
    void NotifyUVScale(float x, float y);
    void NotifyMipBias(float bias);
    // Write the texture's current GPU texture into every binding: a texture whose device image moves to another
    // texture ID (a padded copy uploaded, a re-upload) would otherwise be sampled through the old one.
    void NotifyTextureID(TextureID id);
    size_t GetBindingCount() const { return m_Bindings.size(); }

private:
    std::set<TexEnv*> m_Bindings;
};

} // namespace Tincture
