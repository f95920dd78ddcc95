/*
 * Keeps a list of haloes that lights add, move and delete through three hook functions, and draws
 * them as one triangle strip. The hooks look the manager up on each call and do nothing while
 * there is none. RenderRenderable has BuildHaloVertices turn the list into view-space vertices for
 * the current camera, then draws them with identity view and world matrices. The material sits in
 * a file-level pointer, made on first use and forgotten at class clean-up.
 */
#include "engine/render/lighting/HaloManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"

namespace {

Material* g_HaloMaterial = nullptr;

// Answers 0 without a manager. Handles start at 1, so a later update or delete with 0 matches no
// halo.
int HookAddHalo() {
    HaloManager* manager = GetHaloManager();
    return manager != nullptr ? manager->AddHalo() : 0;
}
void HookUpdateHalo(int handle, const Vector3f& position, const uint8_t color[4], float size, uint32_t layers) {
    if (HaloManager* manager = GetHaloManager())
        manager->UpdateHalo(handle, position, color, size, layers);
}
void HookDeleteHalo(int handle) {
    if (HaloManager* manager = GetHaloManager())
        manager->DeleteHalo(handle);
}

} // namespace

HaloManager::HaloManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

HaloManager::~HaloManager() {
    // A scene manager can outlive the render manager at shut-down; asking for it then would create one that nothing
    // frees, and its renderable list is gone anyway.
    if (m_Registered)
        if (RenderManager* renderManager = TryGetRenderManager())
            renderManager->RemoveRenderable(this);
}

HaloManager* GetHaloManager() {
    return dynamic_object_cast<HaloManager>(GetManagerPtrFromContext(kHaloManagerSlot));
}

void HaloManager::InitializeClass() {
    LightEffectHooks hooks = GetLightEffectHooks();
    hooks.addHalo = &HookAddHalo;
    hooks.updateHalo = &HookUpdateHalo;
    hooks.deleteHalo = &HookDeleteHalo;
    SetLightEffectHooks(hooks);
}

void HaloManager::CleanupClass() {
    LightEffectHooks hooks = GetLightEffectHooks();
    hooks.addHalo = nullptr;
    hooks.updateHalo = nullptr;
    hooks.deleteHalo = nullptr;
    SetLightEffectHooks(hooks);
    // The material belongs to the run; engine clean-up destroys it with the other objects.
    g_HaloMaterial = nullptr;
}

// The flag keeps a repeated call from adding the manager twice, and tells the destructor whether
// there is anything to remove.
void HaloManager::AwakeFromLoad(AwakeFromLoadMode mode) {
    LevelGameManager::AwakeFromLoad(mode);
    if (!m_Registered) {
        GetRenderManager().AddRenderable(this, 3000);
        m_Registered = true;
    }
}

int HaloManager::AddHalo() {
    Halo halo;
    // New haloes go to the back and DeleteHalo keeps the order, so the last handle is the largest.
    // With 1, 2 and 3 live the next is 4, but once 3 is deleted the next is 3 again: a handle must
    // not be used after its halo is gone.
    halo.handle = m_Haloes.empty() ? 1 : m_Haloes.back().handle + 1;
    m_Haloes.push_back(halo);
    return halo.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, const uint8_t color[4], float size,
                             uint32_t layers) {
    for (Halo& halo : m_Haloes)
        if (halo.handle == handle) {
            halo.position = position;
            std::memcpy(halo.color, color, 4);
            halo.size = size;
            halo.layers = layers;
            return;
        }
}

void HaloManager::DeleteHalo(int handle) {
    m_Haloes.erase(std::remove_if(m_Haloes.begin(), m_Haloes.end(), [&](const Halo& h) { return h.handle == handle; }),
                   m_Haloes.end());
}

int HaloManager::BuildHaloVertices(const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                                   std::vector<HaloVertex>& out) const {
    out.clear();
    // The cap counts haloes before culling. At 21 vertices each, 3120 haloes give 65520 vertices,
    // which a 16-bit count still holds.
    const int n = std::min(int(m_Haloes.size()), kMaxHaloes);
    int written = 0;
    for (int i = 0; i < n; ++i) {
        const Halo& halo = m_Haloes[size_t(i)];
        const Vector3f p = worldToCamera.MultiplyPoint3(halo.position);
        const float r = halo.size;
        // View space looks down negative z, so this drops haloes centred behind the camera or
        // nearer than r. It also keeps a zero size from reaching the division below.
        if (p.z > -r || (halo.layers & cullingMask) == 0)
            continue;
        uint8_t color[4];
        std::memcpy(color, halo.color, 4);
        if (p.z > -2.0f * r) {
            // Fades out linearly between 2r and r from the camera.
            const int k = int(-255.0f * p.z / r - 255.0f + 0.5f);
            // With r = 2 and p.z = -3, k is 128 and a byte of 255 becomes 255 * 129 >> 8 = 128.
            // Alpha fades along with the colour.
            for (uint8_t& c : color)
                c = uint8_t((int(c) * (k + 1)) >> 8);
        }
        const HaloVertex center{p.x, p.y, p.z + 0.333f * r, {color[0], color[1], color[2], color[3]}, 0.5f, 0.5f};
        const float rim[8][4] = {{-r, 0, 0, 0.5f}, {-r, -r, 0, 0}, {0, -r, 0.5f, 0}, {r, -r, 1, 0},
                                 {r, 0, 1, 0.5f},  {r, r, 1, 1},   {0, r, 0.5f, 1}, {-r, r, 0, 1}};
        auto rimVertex = [&](int k) {
            return HaloVertex{p.x + rim[k][0], p.y + rim[k][1], p.z, {color[0], color[1], color[2], color[3]},
                              rim[k][2], rim[k][3]};
        };
        // The strip alternates centre and rim, so a triangle with two rim points shows and one
        // with the centre twice has no area. The doubled centres at both ends link one halo to the
        // next through such empty triangles. The total is 1 + 16 + 4 = 21 vertices.
        out.push_back(center);
        for (int k = 0; k < 8; ++k) {
            out.push_back(center);
            out.push_back(rimVertex(k));
        }
        out.push_back(center);
        out.push_back(rimVertex(0));
        out.push_back(center);
        out.push_back(center);
        ++written;
    }
    return written;
}

void HaloManager::RenderRenderable(const CullResults& results) {
    if (m_Haloes.empty() || results.replacementShader != nullptr)
        return;
    if (g_HaloMaterial == nullptr) {
        Shader* shader = GetScriptMapper().FindShader("Hidden/Internal-Halo");
        if (shader == nullptr)
            return;
        g_HaloMaterial = Material::CreateMaterial(shader, 13);
        if (g_HaloMaterial == nullptr)
            return;
    }
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return;
    std::vector<HaloVertex> vertices;
    const int count = BuildHaloVertices(camera->GetWorldToCameraMatrix(), camera->GetCullingMask(), vertices);
    if (count == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* data = nullptr;
    void* indices = nullptr;
    // Position, colour and one texture coordinate.
    const uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    if (!dynamic.GetChunk(channels, int(vertices.size()), 0, kPrimitiveTriangleStrip, data, indices))
        return;
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(HaloVertex));
    dynamic.ReleaseChunk(int(vertices.size()), 0);
    // Saved before identity goes in, because the vertices are already in view space. The restore
    // below also runs when SetPass answers null and nothing is drawn.
    Matrix4x4f view, world;
    CopyMatrix(device.GetViewMatrix(), view.m_Data);
    CopyMatrix(device.GetWorldMatrix(), world.m_Data);
    const Matrix4x4f identity;
    device.SetViewMatrix(identity.m_Data);
    device.SetWorldMatrix(identity.m_Data);
    if (const VertexChannelBindings* bindings = g_HaloMaterial->SetPass(0, 0))
        dynamic.DrawChunk(*bindings);
    device.SetViewMatrix(view.m_Data);
    device.SetWorldMatrix(world.m_Data);
}
