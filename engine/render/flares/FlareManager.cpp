/*
 * Tracks the light sources that show a lens flare, fades each one per camera and draws its
 * elements as textured quads in view space. Lights reach the manager through the hooks installed
 * at the end; these fill records whose index is the handle. For a camera registered with
 * AddCamera, RenderFlares first calls Update, which moves each visibility towards 0 or 1 by a view
 * and occlusion test, then turns the visible records into vertices. Every camera's visibility list
 * runs parallel to the record list, so the two must grow together.
 */
#include "engine/render/flares/FlareManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IRaycast.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/flares/Flare.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/Texture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"

namespace {

// Set by the first GetFlareManager call and null before it; while it is null RenderFlares draws
// nothing.
Material* g_FlareMaterial = nullptr;
// How far the occlusion ray of a directional (infinitely far) source reaches.
constexpr float kDirectionalFlareRayLength = 10000.0f;

// Clamping comes first so the cast stays in byte range; adding 0.5 rounds to nearest, so 0.5 gives
// 128 and 1 gives 255.
uint8_t FlareColorByte(float value) {
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void CopyFlareMatrix(const float* from, float* to) {
    std::memcpy(to, from, sizeof(float) * 16);
}

} // namespace

// The result points into the Flare object, which keeps ownership. It is writable because
// RenderFlares stores the half-texel size there.
FlareData* ResolveFlare(int32_t flareInstanceID) {
    Flare* flare = PPtr<Flare>::FromInstanceID(flareInstanceID).Get();
    return flare != nullptr ? &flare->GetData() : nullptr;
}

// Writes left, top, right and bottom in texture fractions, with v counted downwards;
// BuildFlareVertices mirrors it. hx and hy pull edges inwards so that filtering does not pick up
// the neighbouring image.
void GetFlareImageRect(int layout, int index, float hx, float hy, float out[4]) {
    if (layout == 0) {
        if (index == 0) {
            out[0] = hx, out[1] = hy, out[2] = 1 - hx, out[3] = 0.5f - hy;
            return;
        }
        // Images 1 to 4 fill the lower half in two columns. Index 4 gives m = 3, column 1, row 1:
        // u from 0.5 to 1 and v from 0.75 to 1 before the inset.
        const int m = index - 1, col = m & 1, row = m >> 1;
        out[0] = 0.5f * float(col) + hx;
        out[1] = 0.5f + 0.25f * float(row) + hy;
        out[2] = 0.5f * float(col + 1) - hx;
        out[3] = 0.5f + 0.25f * float(row + 1) - hy;
    } else if (layout == 1) {
        if (index < 3) {
            static const float kFirst[3][4] = {{0, 0, 1, 0.5f}, {0, 0.5f, 0.5f, 0.75f}, {0, 0.75f, 0.5f, 1}};
            out[0] = kFirst[index][0], out[1] = kFirst[index][1];
            out[2] = kFirst[index][2] - hx, out[3] = kFirst[index][3] - hy;
            return;
        }
        // Images from 3 on are small cells in the lower right quarter. Index 10 gives m = 7,
        // column 1, row 3: u from 0.75 to 1 and v from 0.875 to 1.
        const int m = index - 3, col = m & 1, row = m >> 1;
        out[0] = 0.5f + 0.25f * float(col) + hx;
        out[1] = 0.5f + 0.125f * float(row) + hy;
        out[2] = 0.5f + 0.25f * float(col + 1) - hx;
        out[3] = 0.5f + 0.125f * float(row + 1) - hy;
    } else {
        // Layouts from 2 up are square grids of layout - 1 cells a side, filled row by row. Layout
        // 4 with index 5 gives g = 3, row 1, column 2: u from 2/3 to 1, v from 1/3 to 2/3.
        const int g = layout - 1, row = index / g, col = index % g;
        out[0] = float(col) / float(g) + hx;
        out[1] = float(row) / float(g) + hy;
        out[2] = float(col + 1) / float(g) - hx;
        out[3] = float(row + 1) / float(g) - hy;
    }
}

// p is the source in view space, and all quads are placed at its depth. Vertices are appended, so
// the caller clears the list between flares.
void BuildFlareVertices(const FlareData& flare, const Vector3f& p, float brightness, const ColorRGBAf& sourceColor,
                        std::vector<FlareVertex>& out) {
    // Direction from the view centre to the source, for rotated elements. A source almost at the
    // centre has none, so the x axis stands in and the division by a length near zero is avoided.
    float dx = 1.0f, dy = 0.0f;
    if (p.x * p.x + p.y * p.y > 1e-5f) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y);
        dx = p.x / length;
        dy = p.y / length;
    }
    float b = brightness;
    if (flare.useFog)
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            b *= 1.0f - settings->CalcFogFactor(p.z);
    const float hx = std::max(flare.halfTexelX, 0.0f), hy = std::max(flare.halfTexelY, 0.0f);
    for (const FlareElement& element : flare.elements) {
        float rect[4];
        GetFlareImageRect(flare.textureLayout, element.imageIndex, hx, hy, rect);
        // Scaling by depth cancels the perspective division, so an element keeps its screen size
        // however far the source is. Size 10 at a depth of 20 gives a half-width of 2; with zoom
        // and b = 0.5 it is 1.
        const float s = element.size * p.z * (element.zoom ? b * 0.01f : 0.01f);
        // Position 0 sits on the source, 1 on the view centre and 2 mirrored on the far side of
        // it.
        const float cx = p.x * (1.0f - element.position), cy = p.y * (1.0f - element.position);
        float a1 = s, a2 = s;
        // (a1, a2) is the quad's half diagonal. Unrotated it is (s, s), of length about 1.4 s;
        // here the same length is laid along the flare axis, so the quad turns without changing
        // size.
        if (element.rotate) {
            a1 = dx * 1.4f * s;
            a2 = dy * 1.4f * s;
        }
        ColorRGBAf c = element.color;
        // An element that takes the light's colour without fade ignores b altogether, and with it
        // fog and the visibility fade: its colour is at full strength as soon as it is drawn.
        if (element.useLightColor) {
            c = ColorRGBAf(c.r * sourceColor.r, c.g * sourceColor.g, c.b * sourceColor.b, c.a * sourceColor.a);
            if (element.fade)
                c = ColorRGBAf(c.r * b, c.g * b, c.b * b, c.a * b);
        } else {
            c = ColorRGBAf(c.r * b, c.g * b, c.b * b, c.a * b);
        }
        const uint8_t packed[4] = {FlareColorByte(c.r), FlareColorByte(c.g), FlareColorByte(c.b), FlareColorByte(c.a)};
        // The corners run round the quad in order. 1 - v undoes the downward count, so image 0 of
        // layout 0 samples v between 0.5 and 1.
        const float corners[4][4] = {{cx - a1, cy - a2, rect[2], 1 - rect[1]},
                                     {cx + a2, cy - a1, rect[0], 1 - rect[1]},
                                     {cx + a1, cy + a2, rect[0], 1 - rect[3]},
                                     {cx - a2, cy + a1, rect[2], 1 - rect[3]}};
        for (const auto& corner : corners)
            out.push_back(FlareVertex{
                corner[0], corner[1], p.z, {packed[0], packed[1], packed[2], packed[3]}, corner[2], corner[3]});
    }
}

// A freed slot is reused before the list grows. Its visibility is zeroed for every camera, or the
// new source would start with the old one's fade.
int FlareManager::AddFlare() {
    for (size_t i = 0; i < m_Records.size(); ++i)
        if (!m_Records[i].used) {
            m_Records[i] = Record();
            for (auto& [camera, values] : m_Visibility)
                values[i] = 0.0f;
            return int(i);
        }
    m_Records.push_back(Record());
    for (auto& [camera, values] : m_Visibility)
        values.push_back(0.0f);
    return int(m_Records.size() - 1);
}

// Only stores the values; the next Update and RenderFlares read them. For a directional source,
// position is the direction the light travels, not a place.
void FlareManager::UpdateFlare(int handle, int32_t flare, const Vector3f& position, bool directional, float brightness,
                               const ColorRGBAf& color, float fadeSpeed, uint32_t layerBit, uint32_t ignoreLayers) {
    if (handle < 0 || size_t(handle) >= m_Records.size())
        return;
    Record& record = m_Records[size_t(handle)];
    record.flare = flare;
    record.position = position;
    record.directional = directional;
    record.brightness = brightness;
    record.color = color;
    record.fadeSpeed = fadeSpeed;
    record.layerBit = layerBit;
    record.ignoreLayers = ignoreLayers;
}

// The slot is marked and not erased, since erasing would shift the handles of the sources after
// it.
void FlareManager::DeleteFlare(int handle) {
    if (handle >= 0 && size_t(handle) < m_Records.size())
        m_Records[size_t(handle)].used = false;
}

// All fades start at 0, also when the camera was registered already. Update and RenderFlares skip
// a camera that is not registered.
void FlareManager::AddCamera(const Camera* camera) {
    std::vector<float>& values = m_Visibility[camera];
    values.assign(m_Records.size(), 0.0f);
}

void FlareManager::RemoveCamera(const Camera* camera) {
    m_Visibility.erase(camera);
}

// Null for an unregistered camera. The pointer must not be kept past RemoveCamera or Clear.
const std::vector<float>* FlareManager::GetVisibility(const Camera* camera) const {
    auto found = m_Visibility.find(camera);
    return found != m_Visibility.end() ? &found->second : nullptr;
}

// Handles given out earlier no longer name a record, and cameras have to be added again.
void FlareManager::Clear() {
    m_Records.clear();
    m_Visibility.clear();
}

// A null camera means the current one, and a negative deltaTime asks for the time step to be
// chosen here.
void FlareManager::Update(const Camera* camera, float deltaTime) {
    if (camera == nullptr)
        camera = GetRenderManager().GetCurrentCamera();
    auto found = m_Visibility.find(camera);
    if (camera == nullptr || found == m_Visibility.end() || m_Records.empty())
        return;
    if (deltaTime < 0.0f) {
        // The frame's delta time while playing (the same for every camera that renders in the frame); outside play
        // a delta time of 1: flares switch fully on or off per frame.
        const ITimeManager* time = GetITimeManager();
        deltaTime = GameObject::IsWorldPlaying() ? (time != nullptr ? time->GetDeltaTime() : 0.0f) : 1.0f;
    }
    std::vector<float>& values = found->second;
    values.resize(m_Records.size(), 0.0f);
    const Vector3f eye = camera->GetPosition();
    for (size_t i = 0; i < m_Records.size(); ++i) {
        const Record& record = m_Records[i];
        if (!record.used || (record.layerBit & record.ignoreLayers) != 0)
            continue;
        const float rate = record.fadeSpeed * deltaTime;
        float target = 0.0f;
        if (record.directional) {
            const Vector3f p = camera->WorldToViewportPoint(eye + record.position);
            target = p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f ? 1.0f : 0.0f;
        } else {
            const Vector3f p = camera->WorldToViewportPoint(record.position);
            target = p.z < camera->GetFar() && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f
                         ? 1.0f
                         : 0.0f;
        }
        // A source in view is hidden by whatever the physics world holds between it and the camera (all layers but
        // the ignored ones); without the physics module nothing occludes.
        if (target > 0.0f) {
            if (IRaycast* raycast = GetRaycastInterface()) {
                RaycastQueryHit hit;
                const uint32_t layers = ~record.ignoreLayers;
                bool occluded;
                if (record.directional) {
                    // The ray runs against the light's direction, towards where it comes from.
                    occluded = raycast->Raycast(Ray(eye, -record.position), kDirectionalFlareRayLength, layers, hit);
                } else {
                    const Vector3f toSource = record.position - eye;
                    const float distance = Magnitude(toSource);
                    // The ray stops at the source, so nothing behind it can hide it. With the
                    // camera exactly on the source the division is skipped and the flare counts as
                    // unobstructed.
                    occluded =
                        distance > 0.0f && raycast->Raycast(Ray(eye, toSource / distance), distance, layers, hit);
                }
                if (occluded)
                    target = 0.0f;
            }
        }
        // Fading out runs at half the speed of fading in, and the clamps stop it overshooting.
        // With fadeSpeed 3 and a step of 0.02 the rate is 0.06: 17 updates to appear fully, 34 to
        // vanish.
        float& v = values[i];
        if (target > v)
            v = std::min(v + rate, 1.0f);
        else if (target < v)
            v = std::max(v - rate / 2.0f, 0.0f);
    }
}

// Each call advances the current camera's fades, so a second call in the same frame would fade
// them twice.
void FlareManager::RenderFlares() {
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (g_FlareMaterial == nullptr || g_FlareMaterial->GetShader() == nullptr || camera == nullptr)
        return;
    Update(camera);
    const std::vector<float>* visibility = GetVisibility(camera);
    if (visibility == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    float savedView[16], savedWorld[16];
    CopyFlareMatrix(device.GetViewMatrix(), savedView);
    CopyFlareMatrix(device.GetWorldMatrix(), savedWorld);
    // The vertices are already in view space, so view and world become identity while the
    // projection stays. Both are put back at the end.
    const Matrix4x4f identity;
    device.SetViewMatrix(identity.m_Data);
    device.SetWorldMatrix(identity.m_Data);
    const Matrix4x4f& view = camera->GetWorldToCameraMatrix();
    const float nearDistance = camera->GetNear();
    // Looked up per call rather than kept from start-up: the name registry can be restarted (tests) and the lookup
    // gives the same ID while it lives.
    const int flareTextureID = Tincture::PropertyNameRegistry::Init("_FlareTexture");
    int32_t boundTexture = 0;
    const VertexChannelBindings* channels = nullptr;
    std::vector<FlareVertex> vertices;
    for (size_t i = 0; i < m_Records.size() && i < visibility->size(); ++i) {
        const Record& record = m_Records[i];
        const float v = (*visibility)[i];
        if (!record.used || v <= 0.0f)
            continue;
        FlareData* flare = ResolveFlare(record.flare);
        if (flare == nullptr)
            continue;
        Texture* texture = dynamic_object_cast<Texture>(Object::IDToPointer(flare->texture));
        if (texture == nullptr)
            continue;
        Vector3f p;
        if (record.directional) {
            // Any distance gives the same picture, as size and offset scale with depth. Twice the
            // near distance keeps a unit direction beyond the near plane up to 60 degrees off the
            // view axis.
            const Vector3f d = record.position * (2.0f * nearDistance);
            p = -view.MultiplyVector3(d);
        } else {
            p = view.MultiplyPoint3(record.position);
        }
        if (flare->halfTexelX < 0.0f) {
            flare->halfTexelX = 0.5f * texture->GetTexelSizeX();
            flare->halfTexelY = 0.5f * texture->GetTexelSizeY();
        }
        // Neighbouring records with the same texture share one pass set-up. The global texture is
        // set before the pass, so that the pass is applied with it.
        if (flare->texture != boundTexture) {
            boundTexture = flare->texture;
            const int width = texture->GetGLWidth(), height = texture->GetGLHeight();
            Tincture::GetGlobalProperties().SetTextureWithID(flareTextureID, texture->GetTextureID(), width, height,
                                                             texture->GetTexelSizeX(), texture->GetTexelSizeY(), 1.0f,
                                                             1.0f);
            channels = g_FlareMaterial->SetPassWithShader(g_FlareMaterial->GetShader(), 0, 0);
        }
        if (channels == nullptr)
            continue;
        vertices.clear();
        BuildFlareVertices(*flare, p, v * record.brightness, record.color, vertices);
        if (vertices.empty())
            continue;
        DynamicVBO& dynamic = device.GetDynamicVBO();
        void* data = nullptr;
        void* indices = nullptr;
        const uint32_t streams =
            (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
        // Leaves the loop rather than the function, so the saved matrices are still restored.
        if (!dynamic.GetChunk(streams, int(vertices.size()), 0, kPrimitiveQuads, data, indices))
            break;
        // A raw copy: FlareVertex must keep the interleaved layout of the streams requested above,
        // position, colour bytes, then texture coordinates.
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(FlareVertex));
        dynamic.ReleaseChunk(int(vertices.size()), 0);
        dynamic.DrawChunk(*channels);
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

FlareManager& GetFlareManager() {
    static FlareManager manager;
    // The material is tried once, with the manager: a shader that is missing then switches flares off for the run.
    static const bool triedMaterial = [] {
        if (Shader* shader = GetScriptMapper().FindShader("Hidden/Internal-Flare"))
            g_FlareMaterial = Material::CreateMaterial(shader, 13);
        return true;
    }();
    (void)triedMaterial;
    return manager;
}

// Does not create the material: null until GetFlareManager has run, and afterwards if the shader
// was not found.
Material* GetFlareMaterial() {
    return g_FlareMaterial;
}

// Starts from the hooks already set and replaces three, so the others survive. The manager is
// looked up inside each hook, so installing them does not create it or look for its shader.
void InstallLightFlareHooks() {
    LightEffectHooks hooks = GetLightEffectHooks();
    hooks.addFlare = [] { return GetFlareManager().AddFlare(); };
    hooks.updateFlare = [](int handle, int32_t flare, const Vector3f& position, bool directional, float brightness,
                           const ColorRGBAf& color, float fadeSpeed, uint32_t layers, uint32_t ignoreLayers) {
        GetFlareManager().UpdateFlare(handle, flare, position, directional, brightness, color, fadeSpeed, layers,
                                      ignoreLayers);
    };
    hooks.deleteFlare = [](int handle) { GetFlareManager().DeleteFlare(handle); };
    SetLightEffectHooks(hooks);
}
