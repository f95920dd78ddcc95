#pragma once

#include <cstdint>
#include <memory>

namespace ios {
struct VideoSample;
}

// The frame sampler: turns one decoded video frame (BGRA) into a GL texture for the engine to draw. Video frames
// take no texture cache here (ios::IsTextureCacheAvailable answers false: the platform's caches copy the pixels
// anyway, platform/ios/CoreVideo.h), so every frame is uploaded into one of a pair of plain textures and the pair is
// swapped, so the texture being drawn is not the one being filled. The frame's image is kept until the next one (the
// camera reads its pixels and its row order from it). Main thread, with the engine's GL context current.
struct CMVideoSampling {
    // The last sampled frame's image, retained.
    std::shared_ptr<const ios::VideoSample> cvImageBuffer;
    unsigned glTex[2] = {0, 0};
    unsigned lastTexture = 0;
};

void CMVideoSampling_Initialize(CMVideoSampling* sampling);
void CMVideoSampling_Uninitialize(CMVideoSampling* sampling);
// Uploads the frame and keeps its image; answers the texture it went into (0 when the sampler has no textures) and
// the frame's size.
uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, std::shared_ptr<const ios::VideoSample> sample,
                                       int* width, int* height);
uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling);
// Whether the last sampled texture's rows run bottom-up: the upload keeps the image's row order.
bool CMVideoSampling_IsFlipped(const CMVideoSampling* sampling);
