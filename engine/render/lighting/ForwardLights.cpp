/*
 * Decides how lights reach an object in forward rendering and hands the result to the device.
 * ComputeForwardObjectLights sorts an object's lights by importance, splits them into a main
 * light, pixel lights, vertex lights and spherical harmonics, and stores the split as a
 * variable-length block in a byte buffer. The setup functions later turn such a block, or a single
 * light, into shader parameters and keywords, which stay set until something changes them. Blocks
 * are referred to by offset because growing the buffer can move them. They hold pointers into
 * ActiveLights, whose vector must not be resized while they are in use.
 */
#include "engine/render/lighting/ForwardLights.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Light.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/camera/CameraRect.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/shaders/ShaderKeywords.h"

namespace {

// Added to the importance by render mode 0, 1 or 2, so that the modes sort into separate bands
// while plain importances stay far below 1000. An importance of 5 becomes 5, 1005 or -995. The
// tests for a gap under 1000 in ComputeForwardObjectLights depend on this spacing.
constexpr float kRenderModeBias[3] = {0.0f, 1000.0f, -1000.0f};

float Luminance(const ColorRGBAf& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Converts only red, green and blue, and only in the linear colour space; alpha passes through.
// Sorting uses the unconverted colour instead.
ColorRGBAf LinearLightColor(const Light& light) {
    ColorRGBAf c = light.GetColor();
    if (GetActiveColorSpace() == kLinearColorSpace) {
        c.r = GammaToLinearChannel(c.r);
        c.g = GammaToLinearChannel(c.g);
        c.b = GammaToLinearChannel(c.b);
    }
    return c;
}

int VertexLightKeyword() {
    static const int keyword = ShaderKeyword::Create("VERTEXLIGHT_ON");
    return keyword;
}

// Parameter indices looked up by name once, when Builtins is first called, so that per-object
// setup needs no string searches. SetVector and the matrix writes skip a negative index.
struct BuiltinIndices {
    int lightColor[4];
    int posX, posY, posZ, atten;
    int sh[7];
    int worldSpaceLightPos0, lightColor0;
    int lightMatrix0;
    BuiltinIndices() {
        const char* colors[4] = {"tavro_LightColor0", "tavro_LightColor1", "tavro_LightColor2", "tavro_LightColor3"};
        for (int i = 0; i < 4; ++i)
            lightColor[i] = FindBuiltinVectorParam(colors[i]);
        posX = FindBuiltinVectorParam("tavro_4LightPosX0");
        posY = FindBuiltinVectorParam("tavro_4LightPosY0");
        posZ = FindBuiltinVectorParam("tavro_4LightPosZ0");
        atten = FindBuiltinVectorParam("tavro_4LightAtten0");
        const char* shNames[7] = {"tavro_SHAr", "tavro_SHAg", "tavro_SHAb", "tavro_SHBr",
                                  "tavro_SHBg", "tavro_SHBb", "tavro_SHC"};
        for (int i = 0; i < 7; ++i)
            sh[i] = FindBuiltinVectorParam(shNames[i]);
        worldSpaceLightPos0 = FindBuiltinVectorParam("_WorldSpaceLightPos0");
        lightColor0 = FindBuiltinVectorParam("_LightColor0");
        lightMatrix0 = FindBuiltinMatrixParam("_LightMatrix0");
    }
};

const BuiltinIndices& Builtins() {
    static const BuiltinIndices indices;
    return indices;
}

void SetVector(int index, float x, float y, float z, float w) {
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

// The pointer is good only until the buffer next grows. Code that appends lights has to call this
// again afterwards.
ForwardLightsBlock* BlockAt(std::vector<uint8_t>& buffer, size_t offset) {
    return reinterpret_cast<ForwardLightsBlock*>(buffer.data() + offset);
}

// Gives 0 when light s is as weak as the one after it and nearly 1 when it is as strong as the one
// before, so a light has faded out by the time it would trade places with its successor.
// Importances 5, 2 and 1 give (2 - 1) / (5 - 1), about 0.25. Needs a neighbour on both sides of s;
// the 0.001 avoids dividing by zero when all three are equal.
float BlendFactor(const std::vector<LightImportance>& sorted, int s) {
    const float num = sorted[size_t(s)].importance - sorted[size_t(s + 1)].importance;
    const float den = sorted[size_t(s - 1)].importance - sorted[size_t(s + 1)].importance + 0.001f;
    return std::clamp(num / den, 0.0f, 1.0f);
}

} // namespace

// Fills `out` with `count` entries, strongest first, replacing its contents. The candidates are
// indices into lights.lights and are kept in the entries, so callers can find the light again.
// Lights of equal importance come out in no fixed order.
void SortLightsByImportance(const uint32_t* candidates, int count, const ActiveLights& lights,
                            const RenderNode& node, std::vector<LightImportance>& out) {
    out.resize(size_t(count));
    const Vector3f center = node.worldAABB.GetCenter();
    for (int i = 0; i < count; ++i) {
        const ActiveLight& a = lights.lights[candidates[i]];
        const Light& light = *a.light;
        float importance = Luminance(light.GetColor()) * light.GetIntensity();
        if (a.type == kLightDirectional) {
            // A directional light with shadows outranks one without unless the latter is over 16
            // times brighter.
            if (light.GetShadows() != kShadowNone)
                importance *= 16.0f;
        } else {
            // Attenuate takes the squared distance, here from the light to the centre of the
            // object's bounds.
            importance *= light.Attenuate(SqrMagnitude(light.GetWorldPosition() - center));
        }
        // The clamp keeps an unexpected render mode from reading outside the bias table.
        const int mode = std::clamp(a.renderMode, 0, 2);
        importance += kRenderModeBias[mode];
        out[size_t(i)] = LightImportance{candidates[i], importance};
    }
    std::sort(out.begin(), out.end(),
              [](const LightImportance& x, const LightImportance& y) { return x.importance > y.importance; });
}

// Adds one light to the 9 coefficients per colour channel in `sh`, stored as red, green, blue for
// coefficient 0, then for 1, and so on. The call accumulates, so the caller must initialise the
// array. `weight` lets a light be split between this and another path.
void AddLightToSH(const RenderNode& node, const ActiveLight& active, float sh[27], float weight) {
    const Light& light = *active.light;
    const Vector3f center = node.worldAABB.GetCenter();
    Vector3f dir;
    float intensity = light.GetIntensity();
    if (active.type == kLightDirectional) {
        dir = -light.GetForward();
    } else {
        const Vector3f toLight = light.GetWorldPosition() - center;
        const float length = Magnitude(toLight);
        // A light at the object's centre has no direction, and the zero vector avoids a division
        // by almost nothing.
        dir = length > 1e-5f ? toLight / length : Vector3f(0, 0, 0);
        const Vector3f e = node.localAABB.GetExtent() / node.invScale;
        const float e2 = SqrMagnitude(e);
        const float range2 = light.GetRange() * light.GetRange();
        // An object larger than the light's range is lit only in part, so the light is weakened by
        // the ratio of the squares: a squared extent of 400 against a squared range of 100 leaves
        // a quarter.
        if (e2 > range2)
            intensity *= range2 / e2;
        // The distance is never taken as less than the object's own extent, which keeps a light
        // inside the bounds from counting at full strength for the whole object.
        intensity *= light.Attenuate(std::max(SqrMagnitude(toLight), e2));
    }
    const ColorRGBAf base = LinearLightColor(light);
    const float scale = intensity * 2.0f * weight;
    const float color[3] = {base.r * scale, base.g * scale, base.b * scale};
    const float x = dir.x, y = dir.y, z = dir.z;
    const float basis[9] = {0.2820948f,
                            -0.48860252f * y,
                            0.48860252f * z,
                            -0.48860252f * x,
                            1.0925485f * x * y,
                            -1.0925485f * y * z,
                            0.9461747f * (z * z - 1.0f / 3.0f),
                            -1.0925485f * x * z,
                            0.5462742f * (x * x - y * y)};
    constexpr float kNormalization = 2.9567931f; // 16 pi / 17
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 3; ++c)
            sh[k * 3 + c] += color[c] * kNormalization * basis[k];
}

// Returns the offset of the new block. Both fades start at 1, which means no fading.
size_t AppendEmptyForwardLightsBlock(std::vector<uint8_t>& buffer) {
    const size_t offset = buffer.size();
    buffer.resize(offset + sizeof(ForwardLightsBlock));
    ForwardLightsBlock* block = BlockAt(buffer, offset);
    std::memset(block, 0, sizeof(ForwardLightsBlock));
    block->lastPixelLightFade = 1.0f;
    block->lastVertexLightFade = 1.0f;
    return offset;
}

// Drops the newest block when it is byte for byte the same as `previous`, and returns the offset
// to use. SIZE_MAX stands for no previous block. `latest` must be the last block in the buffer,
// because its size is taken as everything from there to the end.
size_t ShareEqualForwardLightsBlock(std::vector<uint8_t>& buffer, size_t previous, size_t latest) {
    if (previous == SIZE_MAX || previous >= latest)
        return latest;
    // Blocks start zeroed (AppendEmptyForwardLightsBlock), so their padding compares equal too.
    const ForwardLightsBlock& kept = GetForwardLightsBlock(buffer, previous);
    const size_t keptSize =
        sizeof(ForwardLightsBlock) + size_t(kept.numPixelLights + kept.numVertexLights) * sizeof(const ActiveLight*);
    // The sizes are compared first, so memcmp reads no further than the newest block's end. Light
    // pointers are compared by address, so only the same ActiveLight entries match.
    if (buffer.size() - latest != keptSize || std::memcmp(buffer.data() + previous, buffer.data() + latest, keptSize) != 0)
        return latest;
    buffer.resize(latest);
    return previous;
}

size_t ComputeForwardObjectLights(std::vector<uint8_t>& buffer, const uint32_t* lightIndices, int count,
                                  const ActiveLights& lights, const RenderNode& node, uint32_t flags,
                                  int pixelLightBudget, const ColorRGBAf& ambient) {
    // Scratch space kept per thread, so calls on different threads don't share it and repeated
    // calls reuse its memory.
    static thread_local std::vector<LightImportance> sorted;
    auto appendLight = [&](const ActiveLight* light) {
        const size_t at = buffer.size();
        buffer.resize(at + sizeof(light));
        std::memcpy(buffer.data() + at, &light, sizeof(light));
    };
    const size_t offset = AppendEmptyForwardLightsBlock(buffer);

    // Vertex-only objects keep lights outside the view as well, and get no main light, pixel
    // lights or harmonics; `sh` stays zero and `ambient` is not used.
    if ((flags & kForwardLightVertexOnly) != 0) {
        SortLightsByImportance(lightIndices, count, lights, node, sorted);
        const int n = std::min({count, 8, int(GetDeviceCaps().maxLights)});
        BlockAt(buffer, offset)->numVertexLights = n;
        for (int i = 0; i < n; ++i)
            appendLight(&lights.lights[sorted[size_t(i)].index]);
        return offset;
    }

    int candidates = 0;
    // Stops at the first off-screen light, so the index list has to name the lights in view first,
    // as the group order of ActiveLights does.
    while (candidates < count && !lights.lights[lightIndices[candidates]].isOffscreen)
        ++candidates;
    SortLightsByImportance(lightIndices, candidates, lights, node, sorted);
    const int n = candidates;

    float sh[27] = {};
    constexpr float kTwoSqrtPi = 3.5449077f;
    // SetSHConstants divides the constant term by the same 2 * sqrt(pi), so an ambient of 0.2 is
    // stored as about 0.709 and reaches the shader as 0.2 again.
    sh[0] = ambient.r * kTwoSqrtPi;
    sh[1] = ambient.g * kTwoSqrtPi;
    sh[2] = ambient.b * kTwoSqrtPi;

    const bool lightmapped = (flags & kForwardLightLightmapped) != 0;
    const bool dual = (flags & kForwardLightDualLightmaps) != 0;
    const bool hasAddPasses = (flags & kForwardLightNoAddPasses) == 0;
    BaseRenderer* baseRenderer = node.renderer;
    Renderer* renderer = baseRenderer != nullptr && baseRenderer->GetRendererType() != kRendererIntermediate
                             ? static_cast<Renderer*>(baseRenderer)
                             : nullptr;
    // The scene's probes are asked before the renderer's flag, and the renderer's layer only for a camera main light
    // that leaves layers out: both are reads of the renderer's game object, which no other step here touches.
    LightProbes* probes = GetLightProbes();
    const bool usesProbes = probes != nullptr && !probes->cells.empty() && renderer != nullptr &&
                            renderer->GetUseLightProbes();

    const ActiveLight* cameraMain = lights.hasMainLight && !lights.lights.empty() ? &lights.lights[0] : nullptr;
    const ActiveLight* mainLight = nullptr;
    const auto inLayers = [baseRenderer](uint32_t cullingMask) {
        if (cullingMask == ~0u)
            return true;
        const uint32_t layerMask = baseRenderer != nullptr ? 1u << (baseRenderer->GetLayer() & 31) : 1u;
        return (cullingMask & layerMask) != 0;
    };
    // The camera's main light also serves this object unless it has a cookie, leaves out the
    // object's layer, or is in auto lightmapping mode on a probe-lit object without dual
    // lightmaps.
    if (cameraMain != nullptr && !cameraMain->hasCookie && inLayers(cameraMain->cullingMask) &&
        !(usesProbes && !dual && cameraMain->lightmappingMode == kLightmappingAuto))
        mainLight = cameraMain;

    const ActiveLight* pixel[64];
    const ActiveLight* vertex[5];
    int pixelCount = 0;
    int vertexCount = 0;
    int budgetPosition = -1;
    // Sorted positions of the vertex lights, to find the last one's neighbours.
    int vertexPositions[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const ActiveLight& light = lights.lights[sorted[size_t(i)].index];
        const int mode = light.renderMode;
        const bool realtimeOnLightmapped = lightmapped && light.lightmappingMode == kLightmappingRealtimeOnly;
        if (&light == cameraMain && mainLight != nullptr && !realtimeOnLightmapped)
            continue;
        // Without the camera's main light, the most important directional light that qualifies
        // takes its place. The sorted order makes that the first one met.
        if (mainLight == nullptr && light.type == kLightDirectional && mode != kLightRenderNotImportant &&
            !light.hasCookie && !realtimeOnLightmapped) {
            mainLight = &light;
            continue;
        }
        // Important lights ignore the budget but still use it up. With a budget of 2 and three
        // important lights, all three are pixel lights and no auto light is. Without add passes
        // nothing becomes a pixel light.
        const bool isPixel = (mode == kLightRenderImportant && hasAddPasses) ||
                             (mode == kLightRenderAuto && hasAddPasses && pixelCount < pixelLightBudget);
        if (isPixel && pixelCount < 64) {
            pixel[pixelCount++] = &light;
            // Remembers the auto light that used up the budget, the one to fade. An important
            // light in that place is never faded.
            if (pixelCount == pixelLightBudget && mode != kLightRenderImportant)
                budgetPosition = i;
            continue;
        }
        // A lightmapped object keeps only its main and pixel lights; what does not fit is dropped
        // here.
        if (lightmapped)
            continue;
        // Directional lights have no place among the vertex lights, and once four local lights are
        // stored the weaker rest go into the harmonics.
        if (light.type == kLightDirectional || vertexCount == 4) {
            AddLightToSH(node, light, sh, 1.0f);
            continue;
        }
        vertexPositions[vertexCount] = i;
        vertex[vertexCount++] = &light;
    }

    float lastPixelFade = 1.0f;
    bool pushedOff = false;
    // Fading needs a neighbour on each side, and a gap of 1000 or more means that the neighbours
    // belong to different render modes.
    if (budgetPosition >= 1 && budgetPosition < n - 1 &&
        sorted[size_t(budgetPosition - 1)].importance - sorted[size_t(budgetPosition + 1)].importance < 1000.0f) {
        lastPixelFade = BlendFactor(sorted, budgetPosition);
        if (!lightmapped) {
            const ActiveLight& light = lights.lights[sorted[size_t(budgetPosition)].index];
            if (light.type == kLightDirectional) {
                // The part of the light that fading takes from the pixel pass is given back
                // through the harmonics.
                AddLightToSH(node, light, sh, 1.0f - lastPixelFade);
            } else {
                // The faded light is also entered as the first vertex light, where
                // SetupForwardBaseLights scales it by 1 - lastPixelLightFade to make up the
                // missing part. The others move down one place, and if there were already four,
                // the last one leaves the list.
                pushedOff = vertexCount == 4;
                for (int k = std::min(vertexCount, 3); k > 0; --k) {
                    vertex[k] = vertex[k - 1];
                    vertexPositions[k] = vertexPositions[k - 1];
                }
                vertex[0] = &light;
                vertexPositions[0] = budgetPosition;
                vertexCount = std::min(vertexCount + 1, 4);
            }
        }
    }
    float lastVertexFade = 1.0f;
    if (vertexCount >= 1) {
        int last = pixelCount + vertexCount - 1;
        if (pushedOff)
            --last;
        if (last >= 1 && last < n - 1 &&
            sorted[size_t(last - 1)].importance - sorted[size_t(last + 1)].importance < 1000.0f)
            lastVertexFade = BlendFactor(sorted, last);
    }

    // Probe light comes on top of the ambient and the lights already in `sh`. The cell and weights
    // are outputs not needed here.
    if (usesProbes) {
        const Vector3f position = renderer->GetLightProbeInterpolationPosition(node.worldAABB.GetCenter());
        float probe[27];
        int cell = -1;
        float weights[4];
        probes->GetInterpolatedLightProbe(position, renderer, probe, cell, weights);
        for (int k = 0; k < 27; ++k)
            sh[k] += probe[k];
    }

    // Pixel lights must come before vertex lights: readers find the vertex lights by skipping
    // numPixelLights pointers.
    for (int i = 0; i < pixelCount; ++i)
        appendLight(pixel[i]);
    for (int i = 0; i < vertexCount; ++i)
        appendLight(vertex[i]);
    // Fetched only now because appending the pointers may have moved the buffer.
    ForwardLightsBlock* block = BlockAt(buffer, offset);
    std::memcpy(block->sh, sh, sizeof(sh));
    block->mainLight = mainLight;
    block->numPixelLights = pixelCount;
    block->numVertexLights = vertexCount;
    block->lastPixelLightFade = lastPixelFade;
    block->lastVertexLightFade = lastVertexFade;
    return offset;
}

// Appends the number of lights, then that many ActiveLight pointers, strongest first. The number
// is written even when it is 0, so a reader can rely on it being there.
void SetupVertexLitObjectLights(std::vector<uintptr_t>& out, const uint32_t* lightIndices, int count,
                                const ActiveLights& lights, const RenderNode& node) {
    static thread_local std::vector<LightImportance> sorted;
    SortLightsByImportance(lightIndices, count, lights, node, sorted);
    const int n = std::min({count, 8, int(GetDeviceCaps().maxLights)});
    out.push_back(uintptr_t(n));
    for (int i = 0; i < n; ++i)
        out.push_back(reinterpret_cast<uintptr_t>(&lights.lights[sorted[size_t(i)].index]));
}

// Packs the 27 coefficients into seven vectors: three with the linear and constant terms per
// channel, three with the quadratic terms, and one with the x² - y² term of all channels. The
// minus signs cancel those in AddLightToSH's basis, and coefficients 3, 1, 2 are taken in that
// order to give x, y, z.
void SetSHConstants(const float sh[27]) {
    const float s = std::sqrt(3.14159265358979f);
    const float k1 = std::sqrt(3.0f) / (3.0f * s);
    const float k2 = std::sqrt(15.0f) / (8.0f * s);
    const float k3 = std::sqrt(5.0f) / (16.0f * s);
    const float k4 = std::sqrt(15.0f) / (16.0f * s);
    const BuiltinIndices& b = Builtins();
    auto c = [&](int k, int channel) { return sh[k * 3 + channel]; };
    for (int i = 0; i < 3; ++i) {
        // Coefficient 6 stands for 3z² - 1. Its -1 part is taken off the constant here, and the
        // 3z² part goes into the quadratic vector below.
        SetVector(b.sh[i], -k1 * c(3, i), -k1 * c(1, i), k1 * c(2, i), c(0, i) / (2.0f * s) - k3 * c(6, i));
        SetVector(b.sh[3 + i], k2 * c(4, i), -k2 * c(5, i), 3.0f * k3 * c(6, i), -k2 * c(7, i));
    }
    SetVector(b.sh[6], k4 * c(8, 0), k4 * c(8, 1), k4 * c(8, 2), 1.0f);
}

// Sets the harmonics, vertex lights and main light for the base pass. Only the first four vertex
// lights are used, one per component of the position and attenuation vectors.
void SetupForwardBaseLights(const ForwardLightsBlock& block) {
    SetSHConstants(block.sh);
    const BuiltinIndices& b = Builtins();
    const ActiveLight* const* vertexLights = block.GetLights() + block.numPixelLights;
    const int count = block.numVertexLights;
    if (count > 0) {
        float px[4] = {0, 0, 0, 0}, py[4] = {0, 0, 0, 0}, pz[4] = {0, 0, 0, 0}, atten[4] = {1, 1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            if (i >= count) {
                // A black colour switches the unused slot off, so a light from an earlier object
                // cannot remain in it.
                SetVector(b.lightColor[i], 0, 0, 0, 0);
                continue;
            }
            const Light& light = *vertexLights[i]->light;
            const ColorRGBAf c = LinearLightColor(light);
            float factor = light.GetIntensity() * 2.0f;
            if (i == 0 && block.lastPixelLightFade != 1.0f)
                factor *= 1.0f - block.lastPixelLightFade;
            else if (i == count - 1)
                factor *= block.lastVertexLightFade;
            SetVector(b.lightColor[i], c.r * factor, c.g * factor, c.b * factor, c.a * factor);
            const Vector3f& p = light.GetWorldPosition();
            px[i] = p.x;
            py[i] = p.y;
            pz[i] = p.z;
            atten[i] = LightQuadraticAttenuation(light.GetRange());
        }
        SetVector(b.posX, px[0], px[1], px[2], px[3]);
        SetVector(b.posY, py[0], py[1], py[2], py[3]);
        SetVector(b.posZ, pz[0], pz[1], pz[2], pz[3]);
        SetVector(b.atten, atten[0], atten[1], atten[2], atten[3]);
        g_ShaderKeywords.Enable(VertexLightKeyword());
    } else {
        // The keyword is global, so it has to be turned off explicitly or the previous object's
        // setting would carry over. The vertex light vectors keep their old values.
        g_ShaderKeywords.Disable(VertexLightKeyword());
    }
    if (block.mainLight != nullptr) {
        const Light& light = *block.mainLight->light;
        const Vector3f d = -light.GetForward();
        // w = 0 marks a direction towards the light; SetupForwardAddLight writes w = 1 for a
        // position.
        SetVector(b.worldSpaceLightPos0, d.x, d.y, d.z, 0.0f);
        Matrix4x4f m;
        light.ComputeLightTextureMatrix(light.GetWorldToLocalMatrix(), m);
        if (b.lightMatrix0 >= 0)
            GetGfxDevice().GetBuiltinParamValues().SetMatrix(b.lightMatrix0, m);
        light.SetLightKeyword();
        light.SetLightShaderParams(1.0f);
    } else {
        // Without a main light only its colour is cleared. The direction, matrix and light keyword
        // keep their earlier values.
        SetVector(b.lightColor0, 0, 0, 0, 0);
    }
}

// Sets up one light for an additive pass. `factor` is handed on to the light's shader parameters,
// where the base pass gives its main light 1.
void SetupForwardAddLight(const ActiveLight& active, float factor) {
    const BuiltinIndices& b = Builtins();
    const Light& light = *active.light;
    if (active.type == kLightDirectional) {
        const Vector3f d = -light.GetForward();
        SetVector(b.worldSpaceLightPos0, d.x, d.y, d.z, 0.0f);
    } else {
        const Vector3f& p = light.GetWorldPosition();
        SetVector(b.worldSpaceLightPos0, p.x, p.y, p.z, 1.0f);
    }
    Matrix4x4f m;
    light.ComputeLightTextureMatrix(light.GetWorldToLocalMatrix(), m);
    if (b.lightMatrix0 >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetMatrix(b.lightMatrix0, m);
    light.SetLightKeyword();
    light.SetLightShaderParams(factor);
}

// Fills light slots from 0 up to the device's limit and ignores lights beyond it, so the list
// should have the strongest first.
void SetupFixedFunctionLights(int count, const ActiveLight* const* lights) {
    const int n = std::min(count, int(GetDeviceCaps().maxLights));
    for (int i = 0; i < n; ++i)
        lights[i]->light->SetupVertexLight(i, lights[i]->fade);
    // Called even with no lights, so slots used by an earlier object do not stay on. The max
    // guards against a negative count.
    GetGfxDevice().DisableLights(std::max(n, 0));
}

// `rect` holds fractions of the viewport and `viewport` holds x, y, width and height in pixels.
// With {0.25, 0.5, 0.5, 0.25} and {10, 20, 800, 600} the result is 400 x 150 pixels at (200, 300)
// when `relative`, otherwise at (210, 320), before any mirroring.
void SetLightScissorRect(GfxDevice& device, const float rect[4], const int viewport[4], bool relative) {
    CameraRect pixels{rect[0] * float(viewport[2]), rect[1] * float(viewport[3]), rect[2] * float(viewport[2]),
                      rect[3] * float(viewport[3])};
    if (!relative) {
        pixels.x += float(viewport[0]);
        pixels.y += float(viewport[1]);
    }
    int rounded[4];
    RectRoundToInt(pixels, rounded);
    // The rectangle counts rows from the bottom; a device counting from the top needs it mirrored.
    SetViewportFlipped(device, rounded);
    device.SetScissorRect(rounded[0], rounded[1], rounded[2], rounded[3]);
}

// Puts back the scissor state the caller saved before SetLightScissorRect; `rect` is read only
// when `enabled` is true.
void RestoreScissorRect(bool enabled, const int rect[4]) {
    if (enabled)
        GetGfxDevice().SetScissorRect(rect[0], rect[1], rect[2], rect[3]);
    else
        GetGfxDevice().DisableScissor();
}
