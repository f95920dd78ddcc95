#include "Classes/Tavro/CMVideoSampling.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Classes/Tavro/CVTextureCache.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/TavroAppController.h"
#include "platform/ios/AssetReader.h"

namespace {

constexpr const char* kSource = "Classes/Tavro/CMVideoSampling";
constexpr int kApiMetal = 4;

void Check(int line) { ReportGLError(kSource, line); }

} // namespace

void CMVideoSampling_Initialize(CMVideoSampling* sampling) {
    *sampling = CMVideoSampling();
    sampling->cvTextureCache = MakeCVTextureCache();
    // Metal has no GL context to make the plain textures in; its frames come through the texture cache alone.
    if (sampling->cvTextureCache != nullptr || TavroSelectedRenderingAPI() == kApiMetal)
        return;
    glGenTextures(2, sampling->glTex);
    Check(16);
}

void CMVideoSampling_Uninitialize(CMVideoSampling* sampling) {
    sampling->cvImageBuffer.reset();
    sampling->cvTextureCacheTexture.reset();
    sampling->cvTextureCache.reset();
    if (sampling->glTex[0] != 0 || sampling->glTex[1] != 0) {
        glDeleteTextures(2, sampling->glTex);
        Check(38);
    }
    *sampling = CMVideoSampling();
}

namespace {

// The frame as a pixel buffer the cache takes: packed BGRA rows in the frame's order, which the texture's flip tells.
ios::CVPixelBufferRef PixelBufferOfFrame(const ios::VideoSample& image) {
    ios::CVPixelBufferRef buffer = MakeCVPixelBuffer(image.width, image.height);
    if (buffer == nullptr)
        return nullptr;
    const size_t packedRow = size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + size_t(y) * image.RowBytes(), packedRow,
                    buffer->bytes.data() + size_t(y) * packedRow);
    buffer->rowsBottomUp = image.flipped;
    return buffer;
}

// Into the other plain texture, which becomes the front one.
unsigned UploadFrame(CMVideoSampling* sampling, const ios::VideoSample& image) {
    if (sampling->glTex[1] == 0)
        return 0;
    // GL ES takes BGRA only through an extension whose textures some drivers cannot render to or read back; the
    // channels are swapped here (and padded rows packed, as GL ES 2 has no row length) into a buffer kept for the
    // next frame, and the texture holds RGBA.
    static thread_local std::vector<uint8_t> rgba;
    const size_t packedRow = size_t(image.width) * 4;
    rgba.resize(packedRow * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = image.pixels.data() + size_t(y) * image.RowBytes();
        uint8_t* out = rgba.data() + size_t(y) * packedRow;
        for (size_t i = 0; i < packedRow; i += 4) {
            out[i] = in[i + 2];
            out[i + 1] = in[i + 1];
            out[i + 2] = in[i];
            out[i + 3] = in[i + 3];
        }
    }
    glBindTexture(GL_TEXTURE_2D, sampling->glTex[1]);
    Check(75);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Check(76);
    std::swap(sampling->glTex[0], sampling->glTex[1]);
    return sampling->glTex[0];
}

} // namespace

uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, std::shared_ptr<const ios::VideoSample> sample,
                                       int* width, int* height) {
    // The previous image is released as the new one is kept.
    sampling->cvImageBuffer = std::move(sample);
    const ios::VideoSample* image = sampling->cvImageBuffer.get();
    *width = image != nullptr ? image->width : 0;
    *height = image != nullptr ? image->height : 0;
    const bool usable = image != nullptr && image->width > 0 && image->height > 0 &&
                        image->pixels.size() >= image->RowBytes() * size_t(image->height - 1) + size_t(image->width) * 4;
    uintptr_t result = 0;
    unsigned glName = 0;
    if (sampling->cvTextureCache != nullptr) {
        sampling->cvTextureCacheTexture.reset();
        FlushCVTextureCache(sampling->cvTextureCache);
        if (!usable)
            return 0;
        sampling->cvTextureCacheTexture = MakeTextureFromCVTextureCache(
            sampling->cvTextureCache, PixelBufferOfFrame(*image), image->width, image->height);
        if (sampling->cvTextureCacheTexture == nullptr)
            return 0;
        result = GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture);
        glName = sampling->cvTextureCacheTexture->glName;
    } else {
        if (!usable)
            return 0;
        glName = UploadFrame(sampling, *image);
        result = glName;
    }
    const int api = TavroSelectedRenderingAPI();
    if (glName != 0 && (api == 2 || api == 3)) {
        glBindTexture(GL_TEXTURE_2D, glName);
        Check(92);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        Check(93);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        Check(94);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        Check(95);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        Check(96);
        glBindTexture(GL_TEXTURE_2D, 0);
        Check(97);
    } else if (glName != 0) {
        // The upload's binding is not left behind for the engine's texture state.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return result;
}

uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling) {
    if (sampling->cvTextureCache != nullptr)
        return sampling->cvTextureCacheTexture != nullptr ? GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture)
                                                          : 0;
    return sampling->cvImageBuffer != nullptr ? sampling->glTex[0] : 0;
}

bool CMVideoSampling_IsFlipped(const CMVideoSampling* sampling) {
    if (sampling->cvTextureCache != nullptr)
        return IsCacheTextureFlipped(sampling->cvTextureCacheTexture);
    return sampling->cvImageBuffer != nullptr && sampling->cvImageBuffer->flipped;
}
