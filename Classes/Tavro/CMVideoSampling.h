#pragma once

#include <cstdint>
#include <memory>

#include "platform/ios/CoreVideo.h"

namespace ios {
struct VideoSample;
}

// The frame sampler: turns one decoded video frame (BGRA) into a texture for the engine to draw, for the video player
// and the camera capture. With a texture cache (there is one once the main display has its surface: the cache is
// bound to that surface's context or to the Metal device) each frame becomes a cache texture over a pixel buffer made
// from the frame, the previous one released and the cache flushed first. Without one (no main display surface yet,
// as in a program that only decodes) the frame is uploaded into one of a pair of plain GL textures and the pair is
// swapped, so the texture being drawn is not the one being filled. The frame's image is kept until the next one (the
// camera reads its pixels from it). Main thread, with the engine's GL context current.
struct CMVideoSampling {
    ios::CVTextureCacheRef cvTextureCache;
    // The last sampled frame's cache texture (cache path).
    ios::CVTextureRef cvTextureCacheTexture;
    // The last sampled frame's image, retained.
    std::shared_ptr<const ios::VideoSample> cvImageBuffer;
    // The plain-texture pair (upload path).
    unsigned glTex[2] = {0, 0};
};

void CMVideoSampling_Initialize(CMVideoSampling* sampling);
void CMVideoSampling_Uninitialize(CMVideoSampling* sampling);
// Turns the frame into a texture and keeps its image; answers the texture (GL name or Metal texture, 0 when none was
// made) and the frame's size.
uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, std::shared_ptr<const ios::VideoSample> sample,
                                       int* width, int* height);
uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling);
// Whether the last sampled texture's rows run bottom-up: the cache texture's answer, or on the upload path (which
// keeps the image's row order) the image's.
bool CMVideoSampling_IsFlipped(const CMVideoSampling* sampling);
