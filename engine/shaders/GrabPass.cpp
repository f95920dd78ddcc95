// Grab passes: the textures taken for them in the current camera's render and their publication in the global sheet.
#include "engine/shaders/GrabPass.h"

#include <utility>
#include <vector>

#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"

namespace Tincture {

namespace {

GrabPassHost* g_Host = nullptr;
int32_t g_UnnamedTexture = 0;
std::vector<std::pair<int32_t, int32_t>> g_NamedTextures; // (property ID, texture)

// Maps clip space to texture space after the projection: T = M x P with M scaling by (0.5, v, 0.5) and moving by
// 0.5 on each axis (column-major, like the device's texture matrices).
void MakeGrabTextureMatrix(const float projection[16], bool bottomLeftOrigin, float out[16]) {
    const float scale[3] = {0.5f, bottomLeftOrigin ? 0.5f : -0.5f, 0.5f};
    for (int column = 0; column < 4; ++column) {
        const float* p = projection + column * 4;
        for (int row = 0; row < 3; ++row)
            out[column * 4 + row] = scale[row] * p[row] + 0.5f * p[3];
        out[column * 4 + 3] = p[3];
    }
}

} // namespace

void SetGrabPassHost(GrabPassHost* host) {
    g_Host = host;
}

GrabPassHost* GetGrabPassHost() {
    return g_Host;
}

void ApplyGrabPass(int32_t grabTextureName, bool bottomLeftOrigin) {
    GrabCamera camera;
    if (g_Host == nullptr || !g_Host->GetCurrentCamera(camera))
        return;
    const bool named = grabTextureName != -1;
    int32_t texture = 0;
    if (named)
        for (const auto& entry : g_NamedTextures)
            if (entry.first == grabTextureName)
                texture = entry.second;
    if (texture == 0) {
        if (!named && g_UnnamedTexture != 0) {
            g_Host->ReturnTexture(g_UnnamedTexture);
            g_UnnamedTexture = 0;
        }
        texture = g_Host->TakeTexture(camera.width, camera.height, camera.hdr);
        if (texture == 0)
            return;
        if (named)
            g_NamedTextures.emplace_back(grabTextureName, texture);
        else
            g_UnnamedTexture = texture;
        g_Host->GrabInto(texture, camera.viewport);
    }
    TexEnvTexture* object = g_Host->GetTexture(texture);
    if (object == nullptr)
        return;
    const int32_t property = named ? grabTextureName : PropertyNameRegistry::Init("_GrabTexture");
    TexEnv* binding = GetGlobalProperties().SetTextureWithScaleOffset(property, object, 1, 1, 0, 0);
    if (binding == nullptr)
        return;
    float matrix[16];
    MakeGrabTextureMatrix(camera.projection, bottomLeftOrigin, matrix);
    binding->SetMatrix(matrix);
    binding->SetTexGenMode(3); // eye linear: the device feeds the eye-space position through the matrix
}

void ReleaseGrabTextures() {
    if (g_Host != nullptr) {
        if (g_UnnamedTexture != 0)
            g_Host->ReturnTexture(g_UnnamedTexture);
        for (const auto& entry : g_NamedTextures)
            g_Host->ReturnTexture(entry.second);
    }
    ForgetGrabTextures();
}

void ForgetGrabTextures() {
    g_UnnamedTexture = 0;
    g_NamedTextures.clear();
}

} // namespace Tincture
