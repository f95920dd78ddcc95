/*
 * Draws a terrain's detail meshes for one camera from a per-mode cache of patch meshes. Render
 * derives the camera position and billboard axes and passes them to RenderAt, which walks the
 * patch grid, fetches each non-empty patch through GetPatchEntry, marks the visible ones and
 * queues a one-frame draw for each. m_RenderCount ties these steps together: it goes up once per
 * RenderAt call, GetPatchEntry stamps entries with it, and the stamp decides both what may be
 * drawn and what is evicted. The renderer owns its materials and cached meshes and destroys them
 * itself.
 */
#include "engine/terrain/render/TerrainDetailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/TimeManager.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/DetailDatabase.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/render/TerrainPropertyID.h"

namespace {

// The index is the detail mode, which also selects the material, the patch cache and the kind of
// mesh BuildPatchMesh is asked for, so the order must not change.
const char* const kDetailShaderNames[3] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                           "Hidden/TerrainEngine/Details/Vertexlit",
                                           "Hidden/TerrainEngine/Details/WavingDoublePass"};
const char* const kDetailShaderMissing = "Unable to find shaders used for the terrain engine. Please include "
                                         "Nature/Terrain/Diffuse shader in Graphics settings.";

struct DetailPropertyIDs {
    int32_t cutoff, mainTex, maxDistanceSqr, cameraPosition, waveAndDistance, wavingTint, cameraRight, cameraUp;
};

// The struct is filled by position, so the names in the table must keep the order of the fields in
// DetailPropertyIDs.
DetailPropertyIDs DetailIDs() {
    static TerrainPropertyID ids[8] = {{"_Cutoff"},          {"_MainTex"},    {"_maxDistanceSqr"}, {"_CameraPosition"},
                                       {"_WaveAndDistance"}, {"_WavingTint"}, {"_CameraRight"},    {"_CameraUp"}};
    return DetailPropertyIDs{ids[0].Get(), ids[1].Get(), ids[2].Get(), ids[3].Get(),
                             ids[4].Get(), ids[5].Get(), ids[6].Get(), ids[7].Get()};
}

Vector3f NormalizedOrZero(const Vector3f& v) {
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}

// Window bounds in patches: values beyond any grid (huge distances, a terrain of no size) are held to a range that
// converts to int without overflow; the window is clamped into the grid afterwards.
int FloorToInt(float value) {
    // Written as a negated comparison so that NaN, such as 0 / 0 from a terrain of no size, also
    // takes this branch instead of reaching the int conversion.
    if (!(value > -1e7f))
        return -10000000;
    return value > 1e7f ? 10000000 : int(std::floor(value));
}

} // namespace

TerrainDetailRenderer::TerrainDetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_TerrainDataRef(terrainData), m_TerrainSize(0, 0, 0), m_LightmapIndex(uint8_t(lightmapIndex)),
      m_Position(position) {
    ScriptMapper& mapper = GetScriptMapper();
    bool missing = false;
    for (int mode = 0; mode < 3; ++mode) {
        Shader* shader = mapper.FindShader(kDetailShaderNames[mode]);
        if (shader == nullptr) {
            shader = mapper.FindShader("Diffuse");
            missing = true;
        }
        m_DetailMaterials[mode] = Material::CreateMaterial(shader, kHideAndDontSave);
        m_DetailMaterials[mode]->SetFloat(DetailIDs().cutoff, 0.375f);
    }
    // Reported after the loop, so several missing shaders give one message.
    if (missing)
        ErrorString(kDetailShaderMissing);
}

TerrainDetailRenderer::~TerrainDetailRenderer() {
    Cleanup();
    for (PatchCache& cache : m_PatchCaches)
        cache.clear();
}

void TerrainDetailRenderer::Cleanup() {
    for (Material*& material : m_DetailMaterials) {
        if (material != nullptr)
            DestroySingleObject(material);
        material = nullptr;
    }
    for (PatchCache& cache : m_PatchCaches) {
        for (auto& [key, entry] : cache) {
            // Entries stay in the cache but count as unbuilt, so the next GetPatchEntry makes
            // their mesh again instead of using the destroyed one.
            entry.built = false;
            if (entry.mesh != nullptr)
                DestroySingleObject(entry.mesh);
            entry.mesh = nullptr;
        }
    }
}

void TerrainDetailRenderer::ErasePatch(PatchCache& cache, PatchCache::iterator it) {
    if (it->second.mesh != nullptr)
        DestroySingleObject(it->second.mesh);
    cache.erase(it);
}

void TerrainDetailRenderer::ReloadAllDetails() {
    for (PatchCache& cache : m_PatchCaches)
        while (!cache.empty())
            ErasePatch(cache, cache.begin());
}

void TerrainDetailRenderer::ReloadDirtyDetails() {
    TerrainData* data = m_TerrainDataRef.Get();
    if (data == nullptr)
        return;
    DetailDatabase& db = data->GetDetailDatabase();
    for (PatchCache& cache : m_PatchCaches) {
        for (auto it = cache.begin(); it != cache.end();) {
            // Erasing invalidates the iterator, so the following one is taken first.
            auto next = std::next(it);
            if (db.IsPatchDirty(it->second.x, it->second.y))
                ErasePatch(cache, it);
            it = next;
        }
    }
}

TerrainDetailRenderer::PatchEntry& TerrainDetailRenderer::GetPatchEntry(int x, int y, int mode, float density) {
    TerrainData* data = m_TerrainDataRef.Get();
    const int patchCount = data != nullptr ? data->GetDetailDatabase().GetPatchCount() : 0;
    // The key numbers patches row by row: with 16 patches per side, x = 3 and y = 2 give 35. The
    // entry also stores x and y, which ReloadDirtyDetails needs to ask about the patch.
    PatchEntry& entry = m_PatchCaches[mode][uint32_t(x + y * patchCount)];
    // Density and terrain size matter only while a mesh is being built; a cached patch keeps the
    // values it was built with until it is erased. A patch that yields no mesh is remembered as
    // empty, so it is not built again on each frame.
    if (!entry.built) {
        if (data != nullptr)
            entry.mesh = data->GetDetailDatabase().BuildPatchMesh(x, y, m_TerrainSize, mode, density);
        entry.empty = entry.mesh == nullptr;
        entry.x = x;
        entry.y = y;
        entry.built = true;
    }
    entry.lastUsed = m_RenderCount;
    return entry;
}

void TerrainDetailRenderer::ComputeBillboardVectors(const Transform& camera, Vector3f& right, Vector3f& up) {
    // World up is moved into camera space and loses its depth part, which leaves the vertical as
    // it appears on screen. A level camera gets up (0, 1, 0); one looking straight down has
    // nothing left, so both vectors become zero instead of dividing by a tiny length.
    Vector3f localUp = camera.InverseTransformDirection(Vector3f(0, 1, 0));
    localUp.z = 0;
    up = NormalizedOrZero(camera.TransformDirection(localUp));
    const Vector3f back = camera.TransformDirection(Vector3f(0, 0, -1));
    right = NormalizedOrZero(Cross(back, up));
}

void TerrainDetailRenderer::Render(Camera* camera, float detailDistance, int layer, float density,
                                   bool collectPatches) {
    if (camera == nullptr)
        return;
    Vector3f right(0, 0, 0), up(0, 0, 0);
    Vector3f position(0, 0, 0);
    if (GameObject* gameObject = camera->GetGameObject()) {
        if (Transform* transform = gameObject->QueryComponent<Transform>()) {
            position = transform->GetPosition();
            ComputeBillboardVectors(*transform, right, up);
        }
    }
    RenderAt(camera, position, camera->GetWorldToClipMatrix(), right, up, detailDistance, layer, density,
             collectPatches);
}

void TerrainDetailRenderer::RenderAt(Camera* camera, const Vector3f& cameraPosition, const Matrix4x4f& worldToClip,
                                     const Vector3f& right, const Vector3f& up, float detailDistance, int layer,
                                     float density, bool collectPatches) {
    density = std::min(std::max(density, 0.0f), 1.0f);
    TerrainData* data = m_TerrainDataRef.Get();
    if (data == nullptr)
        return;
    DetailDatabase& db = data->GetDetailDatabase();
    if (GameObject::IsWorldPlaying()) {
        if (TimeManager* time = GetTimeManagerPtr())
            m_WaveTime += time->GetDeltaTime() * db.GetWavingGrassStrength() * 0.05f;
    }
    // Must precede the GetPatchEntry calls, because entries stamped with the new count are the
    // ones that belong to this call.
    ++m_RenderCount;
    m_TerrainSize = data->GetHeightmap().GetSize();
    const int P = db.GetPatchCount();
    if (P == 0)
        return;
    // Runs before the atlas texture is read and before any patch mesh is built, so both follow the
    // current prototypes.
    db.UpdateDetailPrototypesIfDirty();
    const DetailPropertyIDs ids = DetailIDs();
    for (Material* material : m_DetailMaterials)
        if (material != nullptr && material->HasProperty(ids.mainTex))
            material->SetTexture(ids.mainTex, db.GetAtlasTexture());

    const Vector3f rel = cameraPosition - m_Position;
    const float d = detailDistance;
    const Vector3f& size = m_TerrainSize;
    // Centre and radius of the window in patches. With 16 patches over 1000 units, a camera at 500
    // gives floor(8.5) = 8; a distance of 80 gives ceil(1.28) + 1 = 3, so patches 5 to 11 are
    // considered. The extra patch covers the rounding of the centre.
    const int cx = FloorToInt(float(P) * rel.x / size.x + 0.5f);
    const int cy = FloorToInt(float(P) * rel.z / size.z + 0.5f);
    const int rx = FloorToInt(std::ceil(float(P) * d / size.x) + 1);
    const int ry = FloorToInt(std::ceil(float(P) * d / size.z) + 1);
    const auto clampPatch = [P](int value) { return std::min(std::max(value, 0), P - 1); };
    const int minX = clampPatch(std::max(cx - rx, 0)), maxX = clampPatch(std::min(cx + rx, P - 1));
    const int minY = clampPatch(std::max(cy - ry, 0)), maxY = clampPatch(std::min(cy + ry, P - 1));

    Plane planes[6];
    ExtractProjectionPlanes(worldToClip, planes);
    const float sqrDistance = d * d;
    Shader* billboardShader = m_DetailMaterials[0] != nullptr ? m_DetailMaterials[0]->GetShader() : nullptr;
    const bool billboards = billboardShader != nullptr && billboardShader->IsSupported();
    // Without a supported billboard shader mode 0 is skipped. Its cached entries then get no new
    // stamp, so they are neither drawn nor kept by the eviction below.
    const int firstMode = billboards ? 0 : 1;

    // When collecting, only the window is visited and everything outside it goes unstamped.
    // Otherwise the whole grid is visited, which builds and stamps patches outside the window too,
    // though they are never marked visible.
    const int fromX = collectPatches ? minX : 0, toX = collectPatches ? maxX : P - 1;
    const int fromY = collectPatches ? minY : 0, toY = collectPatches ? maxY : P - 1;
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            if (db.IsPatchEmpty(x, y))
                continue;
            const bool inWindow = x >= minX && x <= maxX && y >= minY && y <= maxY;
            for (int mode = firstMode; mode < 3; ++mode) {
                PatchEntry& entry = GetPatchEntry(x, y, mode, density);
                entry.visible = false;
                if (entry.empty || !inWindow)
                    continue;
                const AABB& bounds = entry.mesh->GetLocalAABB();
                // Mesh bounds are relative to the terrain, so distance is measured from the
                // relative camera position. The frustum planes are in world space, hence the
                // shifted box below.
                if (CalculateSqrDistance(rel, bounds) > sqrDistance)
                    continue;
                const AABB world(bounds.GetCenter() + m_Position, bounds.GetExtent());
                entry.visible = IntersectAABBFrustum(world, planes);
            }
        }
    }

    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.SetTranslate(m_Position);
    const ColorRGBAf& tint = db.GetWavingGrassTint();
    const float tintValues[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int mode = 0; mode < 3; ++mode) {
        MaterialPropertyBlock block;
        block.AddPropertyFloat(ids.maxDistanceSqr, sqrDistance);
        const float cameraValues[4] = {rel.x, rel.y, rel.z, 1.0f / sqrDistance};
        block.AddPropertyVector(ids.cameraPosition, cameraValues);
        // The vertex-lit mode gets a wave amount of 0, while the other modes take it from the
        // database.
        const float wave[4] = {m_WaveTime, db.GetWavingGrassSpeed() * 0.4f,
                               mode == kDetailModeVertexLit ? 0.0f : db.GetWavingGrassAmount() * 6.0f, sqrDistance};
        block.AddPropertyVector(ids.waveAndDistance, wave);
        block.AddPropertyColor(ids.wavingTint, tintValues);
        const float rightValues[4] = {right.x, right.y, right.z, 0};
        block.AddPropertyVector(ids.cameraRight, rightValues);
        const float upValues[4] = {up.x, up.y, up.z, 0};
        block.AddPropertyVector(ids.cameraUp, upValues);
        Material* material = m_DetailMaterials[mode];
        for (auto& [key, entry] : m_PatchCaches[mode]) {
            // The visible flag can be left over from an earlier call, since patches not visited
            // now keep theirs. The stamp check rules those out.
            if (!entry.visible || entry.lastUsed != m_RenderCount || entry.mesh == nullptr)
                continue;
            auto* draw = new MeshIntermediateRenderer(matrix, entry.mesh, entry.mesh->GetLocalAABB(),
                                                      material != nullptr ? material->GetInstanceID() : 0, layer, false,
                                                      true, 0);
            draw->SetPropertyBlock(block);
            // The index is stored in a byte, where -1 becomes 255; it is turned back into -1 here.
            draw->SetLightmapIndexInt(m_LightmapIndex == 255 ? -1 : int(m_LightmapIndex));
            if (camera != nullptr)
                camera->GetIntermediateRenderers().Add(draw);
            else
                GetSceneIntermediateRenderers().Add(draw);
        }
    }

    if (collectPatches) {
        for (PatchCache& cache : m_PatchCaches) {
            for (auto it = cache.begin(); it != cache.end();) {
                auto next = std::next(it);
                // Patches inside the window but outside the frustum were stamped as well, so
                // turning the camera does not rebuild them. Meshes queued above carry the current
                // stamp and cannot be destroyed by this loop.
                if (it->second.lastUsed < m_RenderCount)
                    ErasePatch(cache, it);
                it = next;
            }
        }
    }
}
