#pragma once

#include <cstdint>

namespace ios {
struct VideoSample;
}

// The frame sampler: turns one decoded video frame (BGRA) into a GL texture for the engine to draw. Video frames
// take no texture cache here (ios::IsTextureCacheAvailable answers false: the platform's caches copy the pixels
// anyway, platform/ios/CoreVideo.h), so every frame is uploaded into one of a
// pair of plain textures and the pair is swapped, so the texture being drawn is not the one being filled. Main
// thread, with the engine's GL context current.
struct CMVideoSampling {
    unsigned glTex[2] = {0, 0};
    unsigned lastTexture = 0;
};

void CMVideoSampling_Initialize(CMVideoSampling* sampling);
void CMVideoSampling_Uninitialize(CMVideoSampling* sampling);
// Uploads the frame; answers the texture it went into (0 when the sampler has no textures) and its size.
uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, const ios::VideoSample& sample, int* width,
                                       int* height);
uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling);
