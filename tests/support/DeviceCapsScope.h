#pragma once

#include "engine/gfx/DeviceCaps.h"

// The capability record starts with zero limits until a device probes it. A test that builds textures without any
// device (fonts, atlases) takes the texture size limit a probe would give for its own life; the record is restored.
class ProbedTextureSizeScope {
public:
    explicit ProbedTextureSizeScope(int maxTextureSize = 2048) : m_Saved(GetDeviceCaps()) {
        GetDeviceCaps().maxTextureSize = maxTextureSize;
    }
    ~ProbedTextureSizeScope() { GetDeviceCaps() = m_Saved; }
    ProbedTextureSizeScope(const ProbedTextureSizeScope&) = delete;
    ProbedTextureSizeScope& operator=(const ProbedTextureSizeScope&) = delete;

private:
    DeviceCaps m_Saved;
};
