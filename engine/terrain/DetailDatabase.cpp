/*
 * Turns per-cell detail counts into patch geometry. Prototypes first get their small meshes, and
 * their uvs are moved into one shared atlas; a patch is then built in two passes, one counting
 * vertices and one placing instances. Both passes walk layers, rows and columns in the same order
 * and thin the counts by the same rule, so their totals agree for equal inputs. The random state
 * is a member reseeded for each cell, which makes a patch repeatable. The atlas can be packed
 * ahead on the loading thread, and the next prototype refresh then finishes it.
 */
#include "engine/terrain/DetailDatabase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/PerlinNoise.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/terrain/TerrainData.h"

namespace {

// Shared by all databases and null until set. Without a mesh source, prototypes that use a mesh
// are rejected; without a packer no atlas is made and the uvs stay as the prototype gave them.
DetailDatabase::MeshSource gDetailMeshSource = nullptr;
DetailDatabase::AtlasPacker gDetailAtlasPacker = nullptr;

constexpr int kAtlasMaxSize = 2048;
constexpr int kWrapClampMode = 1;

// Ordered dither thresholds, indexed [(column mod 8) x 8 + (row mod 8)].
constexpr uint8_t kDither[64] = {
    1,  49, 13, 61, 4,  52, 16, 64, 33, 17, 45, 29, 36, 20, 48, 32, 9,  57, 5,  53, 12, 60,
    8,  56, 41, 25, 37, 21, 44, 28, 40, 24, 3,  51, 15, 63, 2,  50, 14, 62, 35, 19, 47, 31,
    34, 18, 46, 30, 11, 59, 7,  55, 10, 58, 6,  54, 43, 27, 39, 23, 42, 26, 38, 22,
};

// The cell's thinned instance count; the same rule for counting and for placing.
int CellCount(int objects, int room, float density, int row, int column) {
    // room is how many more instances fit under the vertex limit. The dither lies between 0 and 1,
    // so density 1 keeps the count exactly, while lower densities round up in some cells and down
    // in others. With 5 objects at density 0.5, 2.5 plus the dither gives 2 for thresholds up to
    // 32 and 3 from 33 on.
    const int kept = std::min(objects, room);
    const float dither = (float(kDither[(column % 8) * 8 + (row % 8)]) - 0.5f) * 0.015625f;
    const float count = float(kept) * density + dither;
    return int(count); // truncation toward zero
}

uint8_t ChannelToByte(float value) {
    // The clamp comes first because blended colours can leave 0 to 1, and such a value would not
    // fit the byte.
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void DetailDatabase::SetMeshSource(MeshSource source) {
    gDetailMeshSource = source;
}
void DetailDatabase::SetAtlasPacker(AtlasPacker packer) {
    gDetailAtlasPacker = packer;
}

DetailDatabase::DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_TerrainData(owner), m_TreeDatabase(trees) {}

DetailDatabase::~DetailDatabase() {
    DestroyAtlas();
}

void DetailDatabase::DestroyAtlas() {
    if (m_AtlasTexture != nullptr)
        DestroySingleObject(m_AtlasTexture);
    // Cleared so that a later refresh sees there is no atlas and makes a new one.
    m_AtlasTexture = nullptr;
}

void DetailDatabase::SetPatchGrid(int patchCount, int patchSamples) {
    m_PatchCount = patchCount;
    m_PatchSamples = patchSamples;
    // Replaces every patch with an empty one, so counts set earlier are lost. A negative patch
    // count gives an empty list.
    m_Patches.assign(size_t(std::max(0, patchCount)) * size_t(std::max(0, patchCount)), DetailPatch());
}

// Checks loaded details as a whole and reports the first problem found. On failure all patches are
// dropped while the prototypes stay, so the terrain carries on without details.
bool DetailDatabase::ValidateAfterLoad() {
    std::string problem;
    // Worked out before the range checks, so negative samples are taken as 0 here and do not turn
    // into a huge unsigned size.
    const size_t samples = size_t(std::max(0, m_PatchSamples)) * size_t(std::max(0, m_PatchSamples));
    if (m_PatchCount < 0 || m_PatchCount > kMaxPatchCount)
        problem = FormatString("the patch count %d is out of range", m_PatchCount);
    else if (m_PatchSamples < 0 || m_PatchSamples > kMaxPatchSamples)
        problem = FormatString("the patch samples %d are out of range", m_PatchSamples);
    else if (m_Patches.size() != size_t(m_PatchCount) * size_t(m_PatchCount))
        problem = FormatString("it holds %zu patches instead of %d x %d", m_Patches.size(), m_PatchCount, m_PatchCount);
    for (size_t i = 0; problem.empty() && i < m_Patches.size(); ++i) {
        const DetailPatch& patch = m_Patches[i];
        // A patch without counts is allowed and simply empty. Otherwise each layer needs one count
        // per cell: 2 layers at 16 samples a side need 2 x 256 = 512.
        if (!patch.numberOfObjects.empty() && patch.numberOfObjects.size() != patch.layerIndices.size() * samples)
            problem = FormatString("patch %zu has %zu instance counts for %zu layers", i, patch.numberOfObjects.size(),
                                   patch.layerIndices.size());
        for (uint8_t layer : patch.layerIndices) {
            if (problem.empty() && layer >= m_DetailPrototypes.size())
                problem = FormatString("patch %zu names prototype %d of %zu", i, int(layer), m_DetailPrototypes.size());
        }
    }
    if (problem.empty())
        return true;
    const std::string message = FormatString("Terrain data %s: the details are refused because %s.",
                                             m_TerrainData != nullptr ? m_TerrainData->GetName() : "", problem.c_str());
    WarningStringObject(message.c_str(), m_TerrainData);
    m_Patches.clear();
    // With a patch count of 0, FindPatch answers null for every position, so later builds and
    // queries need no special case.
    m_PatchCount = 0;
    return false;
}

const DetailPatch* DetailDatabase::FindPatch(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_PatchCount || y >= m_PatchCount)
        return nullptr;
    // The grid may not have been checked yet (or was changed by code): never index past the list.
    const size_t index = size_t(x) + size_t(y) * size_t(m_PatchCount);
    return index < m_Patches.size() ? &m_Patches[index] : nullptr;
}

bool DetailDatabase::IsPatchEmpty(int x, int y) const {
    const DetailPatch* patch = FindPatch(x, y);
    // A position outside the grid counts as empty, and IsPatchDirty reports it as not dirty, so
    // callers may ask about neighbours over the edge.
    return patch == nullptr || patch->numberOfObjects.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int y) const {
    const DetailPatch* patch = FindPatch(x, y);
    return patch != nullptr && patch->dirty;
}

// ------------------------------------------------------------------------------------------------- prototypes

void DetailDatabase::SetupPrototypeGeometry(std::vector<Texture2D*>& textures, std::vector<std::string>* rejections) {
    // One slot per prototype, with null for a rejected one, so that a texture's index stays its
    // prototype's index through the packing.
    textures.assign(m_DetailPrototypes.size(), nullptr);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i) {
        DetailPrototype& prototype = m_DetailPrototypes[i];
        GameObject* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(prototype.prototype.GetInstanceID()));
        std::string rejection;
        bool accepted = false;
        if (prototype.usePrototypeMesh != 0 && gameObject != nullptr) {
            // The mesh source fills the prototype's arrays and the texture slot, or gives the
            // reason for the rejection.
            if (gDetailMeshSource == nullptr)
                rejection = std::string("Missing renderer ") + gameObject->GetName();
            else
                accepted = gDetailMeshSource(prototype, *gameObject, textures[i], rejection);
        } else if (Texture2D* texture = prototype.usePrototypeMesh == 0
                                            ? dynamic_object_cast<Texture2D>(
                                                  Object::IDToPointer(prototype.prototypeTexture.GetInstanceID()))
                                            : nullptr) {
            // A quad one unit wide and high, standing on its root. The corners run bottom left,
            // top left, top right, bottom right, and the billboard corners in PlacePatchInstances
            // follow the same order, so the uvs and colours fit them.
            prototype.vertices = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}};
            prototype.colors = {{160, 160, 160, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}, {160, 160, 160, 0}};
            // Set back to the full 0 to 1 range on each refresh, because RemapUVs changes them in
            // place and a second remap would otherwise work on atlas coordinates.
            prototype.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            prototype.triangles = {0, 1, 2, 2, 3, 0};
            textures[i] = texture;
            accepted = true;
        } else {
            rejection = gameObject != nullptr ? std::string("Missing prototype ") + gameObject->GetName()
                                              : std::string("Missing prototype");
        }
        if (!accepted) {
            // A rejected prototype keeps its place in the list but has no vertices, which makes
            // counting and placing skip its layers.
            prototype.vertices.clear();
            prototype.uvs.clear();
            prototype.colors.clear();
            prototype.triangles.clear();
            textures[i] = nullptr;
            // Formed for the prototype's game object, not logged.
            if (rejections != nullptr)
                rejections->push_back(rejection);
        }
    }
}

void DetailDatabase::UpdateDetailPrototypesIfDirty() {
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

void DetailDatabase::RemapUVs(DetailPrototype& prototype, const DetailAtlasRect& rect) {
    // Maps 0 to 1 onto the prototype's part of the atlas: with x 0.5, y 0, width 0.5 and height
    // 0.25, the uv (1, 1) becomes (1, 0.25).
    for (Vector2f& uv : prototype.uvs)
        uv = Vector2f(rect.x + rect.width * uv.x, rect.y + rect.height * uv.y);
}

void DetailDatabase::Pack(const std::vector<Texture2D*>& textures) {
    // One texture with a colour space other than 0 is enough to mark the whole atlas. This is set
    // before the packer writes any pixels. The atlas and the packer must both exist by now, which
    // RefreshPrototypes makes sure of.
    bool sRGB = false;
    for (Texture2D* texture : textures)
        sRGB = sRGB || (texture != nullptr && texture->GetStoredColorSpace() != 0);
    m_AtlasTexture->SetStoredColorSpace(sRGB ? 1 : 0);
    std::vector<DetailAtlasRect> rects(textures.size());
    // If the packer fails or returns too few rectangles, its results are all discarded, so the
    // loop below still finds an entry for each prototype.
    if (!gDetailAtlasPacker(*m_AtlasTexture, textures, kAtlasMaxSize, 0, true, rects) || rects.size() < textures.size())
        rects.assign(textures.size(), DetailAtlasRect());
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
        RemapUVs(m_DetailPrototypes[i], rects[i]);
}

void DetailDatabase::RefreshPrototypes() {
    std::vector<Texture2D*> textures;
    // Has to come first: it supplies the textures to pack and the fresh uvs that every path below
    // remaps.
    SetupPrototypeGeometry(textures);
    if (gDetailAtlasPacker != nullptr) {
        // There are three cases: no atlas yet, an atlas from the loading thread that still has
        // instance ID 0, and an atlas already in use, which is packed again in place.
        if (m_AtlasTexture == nullptr) {
            m_AtlasTexture = static_cast<Texture2D*>(
                Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
            m_AtlasTexture->Reset();
            m_AtlasTexture->SetHideFlags(kHideAndDontSave);
            m_AtlasTexture->InitTexture(2, 2, kTexFormatARGB32, Texture2D::kMipmapMask, 1);
            m_AtlasTexture->SetWrapMode(kWrapClampMode);
            Pack(textures);
        } else if (m_AtlasTexture->GetInstanceID() == 0) {
            // Packed on the loading thread: register and upload it; the rectangles found there still hold.
            Object::AllocateAndAssignInstanceID(m_AtlasTexture);
            m_AtlasTexture->SetHideFlags(kHideAndDontSave);
            m_AtlasTexture->SetWrapMode(kWrapClampMode);
            for (size_t i = 0; i < m_DetailPrototypes.size(); ++i) {
                // SetupPreloadedAtlas packs only when its list covers all prototypes, so index i
                // has a rectangle. Rejected prototypes have no uvs to move.
                if (!m_DetailPrototypes[i].uvs.empty())
                    RemapUVs(m_DetailPrototypes[i], m_AtlasRects[i]);
            }
            // Comes after the ID, flags and wrap mode are set. From then on the ID is not 0, so a
            // later refresh packs again instead of reusing these rectangles.
            m_AtlasTexture->AwakeFromLoad(kDefaultAwakeFromLoad);
        } else {
            Pack(textures);
        }
    }
    m_PrototypesDirty = false;
}

void DetailDatabase::SetupPreloadedAtlas() {
    // Every early return in this method leaves the current atlas untouched, and RefreshPrototypes
    // then does the packing itself.
    if (m_PreloadTextureAtlasData.empty() || gDetailAtlasPacker == nullptr)
        return;
    // The rectangles are used by prototype index: a list shorter than the prototypes cannot serve them all, so
    // the main thread packs instead.
    if (m_PreloadTextureAtlasData.size() < m_DetailPrototypes.size())
        return;
    std::vector<Texture2D*> textures;
    for (const PPtr<Texture2D>& entry : m_PreloadTextureAtlasData) {
        auto* texture = dynamic_object_cast<Texture2D>(InstanceIDToObjectThreadSafe(entry.GetInstanceID()));
        // One texture that is not loaded cancels the whole preload, since leaving it out would
        // shift the rectangles after it.
        if (texture == nullptr)
            return;
        textures.push_back(texture);
    }
    const ClassRecord* record = Object::ClassIDToRTTI(Texture2D::kClassID);
    if (record == nullptr || record->factory == nullptr)
        return;
    DestroyAtlas();
    // Made straight through the class factory and not with Object::Produce, so no instance ID is
    // assigned on this thread; RefreshPrototypes recognises the preloaded atlas by that.
    m_AtlasTexture = static_cast<Texture2D*>(record->factory(kMemTexture, ObjectCreationMode::CreateOnLoadingThread));
    m_AtlasTexture->Reset();
    m_AtlasRects.assign(textures.size(), DetailAtlasRect());
    bool sRGB = false;
    for (Texture2D* texture : textures)
        sRGB = sRGB || texture->GetStoredColorSpace() != 0;
    m_AtlasTexture->SetStoredColorSpace(sRGB ? 1 : 0);
    if (!gDetailAtlasPacker(*m_AtlasTexture, textures, kAtlasMaxSize, 0, false, m_AtlasRects) ||
        m_AtlasRects.size() < textures.size())
        m_AtlasRects.assign(textures.size(), DetailAtlasRect());
    // The loading thread's post-load step of a texture queues it for the main thread's upload. It runs once the
    // pixels are packed: queued any earlier, the main thread could upload the atlas while the packer still writes
    // it.
    m_AtlasTexture->AfterLoadOnLoadingThread();
}

// ------------------------------------------------------------------------------------------------- random

void DetailDatabase::Seed(uint32_t seed) {
    // Each word is derived from the one before, wrapping at 32 bits. The added 1 means the four
    // are not all 0 even for seed 0, which gives 0, 1, 1812433254 and so on; an xorshift generator
    // started from all zeros would stay there.
    m_Random[0] = seed;
    m_Random[1] = m_Random[0] * 1812433253u + 1u;
    m_Random[2] = m_Random[1] * 1812433253u + 1u;
    m_Random[3] = m_Random[2] * 1812433253u + 1u;
}

uint32_t DetailDatabase::RandomStep() {
    // One step of a 128-bit xorshift. The oldest word is used before the others move down, and the
    // new word goes last and is the result.
    const uint32_t t = m_Random[0] ^ (m_Random[0] << 11);
    m_Random[0] = m_Random[1];
    m_Random[1] = m_Random[2];
    m_Random[2] = m_Random[3];
    m_Random[3] = m_Random[3] ^ (m_Random[3] >> 19) ^ t ^ (t >> 8);
    return m_Random[3];
}

float DetailDatabase::RandomFloat() {
    // Uses the low 23 bits, which a float holds exactly. Both ends can occur: 0 gives 0 and
    // 8388607 gives 1, so an instance can land right on the far edge of its cell.
    return float(RandomStep() & 0x7fffffu) * (1.0f / 8388607.0f);
}

// ------------------------------------------------------------------------------------------------- patch geometry

void DetailDatabase::CountPatchGeometry(const DetailPatch& patch, int mode, float density, int& vertexCount,
                                        int& indexCount) const {
    // V is the running vertex total over all layers, and it also limits the cells still to come.
    // PlacePatchInstances repeats this walk, so a change to the order or to a skip rule must be
    // made in both.
    int V = 0, I = 0;
    const int S = m_PatchSamples;
    const size_t cells = size_t(std::max(0, S)) * size_t(std::max(0, S));
    for (size_t L = 0; L < patch.layerIndices.size(); ++L) {
        if (patch.layerIndices[L] >= m_DetailPrototypes.size())
            continue;
        const DetailPrototype& p = m_DetailPrototypes[patch.layerIndices[L]];
        if (p.renderMode != mode || p.vertices.empty() || S < 1)
            continue;
        // A layer whose counts are incomplete is skipped whole, which keeps the cell index below
        // inside the list.
        if (patch.numberOfObjects.size() < (L + 1) * cells)
            continue;
        const int k = int(p.vertices.size());
        const int m = int(p.triangles.size());
        for (int r = 0; r < S; ++r) {
            for (int c = 0; c < S; ++c) {
                const int n = patch.numberOfObjects[L * cells + size_t(r * S + c)];
                if (n == 0)
                    continue;
                // The integer division counts whole instances only: with 10 vertices left and 4
                // per instance, room is 2. Earlier layers and cells therefore use up the limit
                // first.
                const int count = CellCount(n, (kMaxPatchVertices - V) / k, density, r, c);
                if (count < 1)
                    continue;
                V += count * k;
                I += count * m;
            }
        }
    }
    vertexCount = V;
    indexCount = I;
}

Mesh* DetailDatabase::BuildPatchMesh(int patchX, int patchY, const Vector3f& size, int mode, float density) {
    const DetailPatch* patch = FindPatch(patchX, patchY);
    if (patch == nullptr)
        return nullptr;
    int vertexCount = 0, indexCount = 0;
    CountPatchGeometry(*patch, mode, density, vertexCount, indexCount);
    // Tested before the mesh object is made, so an empty patch costs no allocation and the caller
    // gets null.
    if (vertexCount == 0 || indexCount == 0)
        return nullptr;
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kHideAndDontSave);
    FillPatchMesh(*mesh, patchX, patchY, size, mode, density, vertexCount, indexCount);
    // The database keeps no pointer to the mesh; the caller has the only one handed out here.
    return mesh;
}

void DetailDatabase::FillPatchMesh(Mesh& mesh, int patchX, int patchY, const Vector3f& size, int mode, float density,
                                   int vertexCount, int indexCount) {
    DetailPatchGeometry geometry;
    // If nothing was placed, the mesh is left as it was, because it is cleared only further down.
    if (!PlacePatchInstances(patchX, patchY, size, mode, density, vertexCount, indexCount, geometry))
        return;
    const size_t count = geometry.positions.size();
    const bool billboard = mode == kDetailModeBillboard;
    uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelColor) |
                        (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1);
    // Billboards alone need the tangent channel, as it carries each corner's offset from the root.
    if (billboard)
        channels |= 1u << kShaderChannelTangent;
    mesh.Clear(false);
    // The size and channel layout are set before the arrays are copied in, and all of them share
    // the same vertex count.
    mesh.ResizeVertices(uint32_t(count), channels);
    mesh.SetVertices(geometry.positions.data(), count);
    mesh.SetNormals(geometry.normals.data(), count);
    mesh.SetColors(geometry.colors.data(), count);
    mesh.SetUv(0, geometry.uv.data(), count);
    mesh.SetUv(1, geometry.uv2.data(), count);
    if (billboard && geometry.tangents.size() == count)
        mesh.SetTangents(geometry.tangents.data(), count);
    mesh.SetIndices(geometry.indices.data(), geometry.indices.size(), 0, kMeshTriangles, kIndices16Bit);
    mesh.RecalculateBounds();
    // Billboard vertices lie on their roots: the bounds take the quads' sizes (the placed geometry's bounds).
    if (billboard)
        mesh.SetBounds(geometry.bounds);
}

bool DetailDatabase::BuildPatchGeometry(int patchX, int patchY, const Vector3f& size, int mode, float density,
                                        DetailPatchGeometry& out) {
    // Emptied before the first check, so a false result also leaves no geometry from an earlier
    // call.
    out = DetailPatchGeometry();
    const DetailPatch* found = FindPatch(patchX, patchY);
    if (found == nullptr)
        return false;
    int vertexCount = 0, indexCount = 0;
    CountPatchGeometry(*found, mode, density, vertexCount, indexCount);
    return PlacePatchInstances(patchX, patchY, size, mode, density, vertexCount, indexCount, out);
}

bool DetailDatabase::PlacePatchInstances(int patchX, int patchY, const Vector3f& size, int mode, float density,
                                         int vertexCount, int indexCount, DetailPatchGeometry& out) {
    out = DetailPatchGeometry();
    const DetailPatch* found = FindPatch(patchX, patchY);
    if (found == nullptr || m_PatchSamples < 1 || m_PatchSamples > kMaxPatchSamples)
        return false;
    const DetailPatch& patch = *found;
    // The two counts only decide whether to start and how much to reserve. The loops work out
    // every cell again, so counts that do not match cost a reallocation at worst.
    if (vertexCount <= 0 || indexCount <= 0)
        return false;

    const Heightmap& heightmap = m_TerrainData->GetHeightmap();
    const int P = m_PatchCount;
    const int S = m_PatchSamples;
    const size_t cells = size_t(S) * size_t(S);
    // Divided as written rather than multiplied by a rounded reciprocal, so places are the same to the last bit.
    const float cellsPerSide = float(P * S);
    out.positions.reserve(size_t(vertexCount));
    out.normals.reserve(size_t(vertexCount));
    out.colors.reserve(size_t(vertexCount));
    out.uv.reserve(size_t(vertexCount));
    out.uv2.reserve(size_t(vertexCount));
    out.indices.reserve(size_t(indexCount));
    float maxH = 0, maxHW = 0;
    int V = 0;
    for (size_t L = 0; L < patch.layerIndices.size(); ++L) {
        if (patch.layerIndices[L] >= m_DetailPrototypes.size())
            continue;
        const DetailPrototype& p = m_DetailPrototypes[patch.layerIndices[L]];
        if (p.renderMode != mode || p.vertices.empty() || S < 1 || patch.numberOfObjects.size() < (L + 1) * cells)
            continue;
        const int k = int(p.vertices.size());
        for (int r = 0; r < S; ++r) {
            for (int c = 0; c < S; ++c) {
                const size_t cell = L * cells + size_t(r * S + c);
                const int n = patch.numberOfObjects[cell];
                if (n == 0)
                    continue;
                const int count = CellCount(n, (kMaxPatchVertices - V) / k, density, r, c);
                if (count < 1)
                    continue;
                // Reseeding for each cell keeps its instances in place whatever earlier cells did,
                // and a lower density drops the last instances of a cell without moving the rest.
                // The cell index includes the layer, so layers differ. With 4 patches a side,
                // patch (1, 2) and cell 5 give 6 x 1013 + 5 = 6083.
                Seed(uint32_t((patchX * P + patchY) * 1013) + uint32_t(cell));
                for (int instance = 0; instance < count; ++instance) {
                    // The order of the draws is part of the result: an extra draw or a swap here
                    // would move every instance on the terrain.
                    const float f1 = RandomFloat();
                    const float f2 = RandomFloat();
                    // Position across the whole terrain, from 0 to 1: with 4 patches of 8 samples,
                    // patch 1, column 2 and f1 = 0.5 give 0.25 + 0.0625 + 0.015625 = 0.328125.
                    // Columns run along x and rows along z.
                    const float u = float(patchX) / float(P) + float(c) / cellsPerSide + f1 / cellsPerSide;
                    const float v = float(patchY) / float(P) + float(r) / cellsPerSide + f2 / cellsPerSide;
                    // Only x and z are scaled by the terrain size; the height is used as the
                    // heightmap returns it.
                    const Vector3f root(u * size.x, heightmap.GetInterpolatedHeight(u, v), v * size.z);
                    // Brings the noise to roughly 0 to 1: -0.69 gives 0 and 0.793 gives 1. The
                    // same t drives colour and size, so healthy colours go with the largest
                    // instances and dry ones with the smallest, in patches that follow the terrain
                    // position.
                    const float t = (PerlinNoise2D(root.x * p.noiseSpread, root.z * p.noiseSpread) + 0.69f) / 1.483f;
                    const ColorRGBA32 noise(ChannelToByte(p.healthyColor.r * t + p.dryColor.r * (1 - t)),
                                            ChannelToByte(p.healthyColor.g * t + p.dryColor.g * (1 - t)),
                                            ChannelToByte(p.healthyColor.b * t + p.dryColor.b * (1 - t)),
                                            ChannelToByte(p.healthyColor.a * t + p.dryColor.a * (1 - t)));
                    if (mode == kDetailModeBillboard) {
                        // t is not clamped here, so noise beyond the expected range gives sizes
                        // slightly outside the minimum and maximum.
                        const float h = p.minHeight + (p.maxHeight - p.minHeight) * t;
                        const float hw = (p.minWidth + (p.maxWidth - p.minWidth) * t) / 2;
                        maxH = std::max(maxH, h);
                        maxHW = std::max(maxHW, hw);
                        const Vector3f normal = heightmap.GetInterpolatedNormal(u, v);
                        const Vector2f corners[4] = {{-hw, 0}, {-hw, h}, {hw, h}, {hw, 0}};
                        for (int j = 0; j < k; ++j) {
                            // All corners share the root position, and the tangent's x and y hold
                            // the offset that spreads the quad when it is drawn.
                            out.positions.push_back(root);
                            out.tangents.emplace_back(corners[j % 4].x, corners[j % 4].y, 0.0f, 0.0f);
                            out.normals.push_back(normal);
                        }
                    } else {
                        // Drawn only for instances that are not billboards, which have no fixed
                        // turn.
                        const float f3 = RandomFloat();
                        const float half = 3.14159265358979f * f3;
                        // A turn about the y axis, built from half the angle: f3 = 0.25 gives sin
                        // and cos of about 0.707, a quarter turn, and f3 = 1 a full one.
                        const Quaternionf rotation(0, std::sin(half), 0, std::cos(half));
                        const float width = p.minWidth * (1 - t) + p.maxWidth * t;
                        const float height = p.minHeight * (1 - t) + p.maxHeight * t;
                        Matrix4x4f transform;
                        // Width scales both x and z, so a mesh keeps its proportions seen from
                        // above.
                        transform.SetTRS(root, rotation, Vector3f(width, height, width));
                        // Waving details take the ground's normal for all their vertices, so they
                        // are lit like the terrain under them; the other meshes turn their own
                        // normals with the instance.
                        const Vector3f terrainNormal = mode == kDetailModeWaving ? heightmap.GetInterpolatedNormal(u, v)
                                                                                 : Vector3f(0, 1, 0);
                        for (int j = 0; j < k; ++j) {
                            out.positions.push_back(transform.MultiplyPoint3(p.vertices[size_t(j)]));
                            if (mode == kDetailModeWaving)
                                out.normals.push_back(terrainNormal);
                            else // texture quads carry no normals: they stand upright
                                out.normals.push_back(rotation * (size_t(j) < p.normals.size() ? p.normals[size_t(j)]
                                                                                                : Vector3f(0, 1, 0)));
                        }
                    }
                    for (int j = 0; j < k; ++j) {
                        out.uv.push_back(size_t(j) < p.uvs.size() ? p.uvs[size_t(j)] : Vector2f(0, 0));
                        // The second uv set holds the instance's place on the terrain, the same
                        // for all of its vertices.
                        out.uv2.emplace_back(u, v);
                        const ColorRGBA32 base =
                            size_t(j) < p.colors.size() ? p.colors[size_t(j)] : ColorRGBA32(255, 255, 255, 255);
                        // Multiplies two bytes without a division. Adding 1 makes a noise of 255
                        // leave the base colour unchanged, and 160 with a noise of 127 gives 160 x
                        // 128 >> 8 = 80.
                        out.colors.emplace_back(uint8_t((base.r * (noise.r + 1)) >> 8), uint8_t((base.g * (noise.g + 1)) >> 8),
                                                uint8_t((base.b * (noise.b + 1)) >> 8), uint8_t((base.a * (noise.a + 1)) >> 8));
                    }
                    // Prototype indices start at 0, so they are shifted by the vertices placed
                    // before: the second quad's 0, 1, 2 become 4, 5, 6. V may therefore grow only
                    // after this loop.
                    for (uint16_t index : p.triangles)
                        out.indices.push_back(uint16_t(index + V));
                    V += k;
                }
            }
        }
    }
    if (out.positions.empty())
        return false; // counts made for other inputs placed nothing
    AABB bounds(out.positions.front(), Vector3f(0, 0, 0));
    Vector3f low = out.positions.front(), high = low;
    for (const Vector3f& position : out.positions) {
        // The box is gathered from the placed positions, which for billboards are just the roots.
        low = Vector3f(std::min(low.x, position.x), std::min(low.y, position.y), std::min(low.z, position.z));
        high = Vector3f(std::max(high.x, position.x), std::max(high.y, position.y), std::max(high.z, position.z));
    }
    bounds.FromMinMax(low, high);
    if (mode == kDetailModeBillboard) {
        // Raising the centre and the extent by the same half height moves only the top: with a
        // height of 2 and a half width of 0.5, the top rises by 2 and the bottom stays. The sides
        // grow by the larger value, here 2, which leaves room for a quad that leans over.
        const float side = std::max(maxHW, maxH);
        bounds.m_Center.y += maxH / 2;
        bounds.m_Extent.y += maxH / 2;
        bounds.m_Extent.x += side;
        bounds.m_Extent.z += side;
    }
    out.bounds = bounds;
    return true;
}
