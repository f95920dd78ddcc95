#include "Classes/Tavro/CMVideoSampling.h"

#include <GLES3/gl3.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/TavroAppController.h"
#include "engine/core/log/Log.h"
#include "platform/ios/AssetReader.h"


namespace {

void CheckVideoSamplingGL(int line) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        ErrorString(("OpenGLES error " + std::to_string(error) + " in Classes/Tavro/CMVideoSampling:" +
                     std::to_string(line)).c_str());
}

} // namespace

void CMVideoSampling_Initialize(CMVideoSampling* sampling) {
    *sampling = CMVideoSampling();
    glGenTextures(2, sampling->glTex);
    CheckVideoSamplingGL(16);
}

void CMVideoSampling_Uninitialize(CMVideoSampling* sampling) {
    if (sampling->glTex[0] != 0 || sampling->glTex[1] != 0) {
        glDeleteTextures(2, sampling->glTex);
        CheckVideoSamplingGL(38);
    }
    *sampling = CMVideoSampling();
}

uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, const ios::VideoSample& sample, int* width,
                                       int* height) {
    *width = sample.width;
    *height = sample.height;
    if (sampling->glTex[1] == 0 || sample.pixels.size() < size_t(sample.width) * size_t(sample.height) * 4)
        return 0;
    // GL ES takes BGRA only through an extension whose textures some drivers cannot render to or read back; the
    // channels are swapped here into a buffer kept for the next frame, and the texture holds RGBA.
    static thread_local std::vector<uint8_t> rgba;
    rgba.assign(sample.pixels.begin(), sample.pixels.end());
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        std::swap(rgba[i], rgba[i + 2]);
    glBindTexture(GL_TEXTURE_2D, sampling->glTex[1]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sample.width, sample.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    CheckVideoSamplingGL(75);
    std::swap(sampling->glTex[0], sampling->glTex[1]);
    const unsigned result = sampling->glTex[0];
    sampling->lastTexture = result;
    const int api = TavroSelectedRenderingAPI();
    if (api == 2 || api == 3 || api == 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        CheckVideoSamplingGL(92);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return result;
}

uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling) {
    return sampling->lastTexture;
}
