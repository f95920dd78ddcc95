#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Vector4.h"
#include "engine/terrain/TerrainTypes.h"
#include "engine/terrain/TreeDatabase.h"

class Mesh;

class TerrainData;
class TreeDatabase;
class Texture2D;

// A normalized rectangle of the prototype texture atlas.
struct DetailAtlasRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// One patch's details of one render mode, ready to be copied into a mesh: positions relative to the terrain's
// corner, one sub-mesh of 16-bit triangles, bounds enlarged for billboards.
struct DetailPatchGeometry {
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv;
    std::vector<Vector2f> uv2;
    std::vector<Vector4f> tangents; // billboard mode only
    std::vector<uint16_t> indices;
    AABB bounds;
};

// The grass and detail meshes strewn over a terrain: prototypes, the patch grid of per-cell instance counts, the
// waving-grass settings and the atlas of prototype textures. It prepares each prototype's geometry (a quad for a
// texture prototype, the prototype object's mesh otherwise) and builds, per patch and render mode, the geometry the
// detail renderer turns into one mesh. It draws nothing itself.
//
// The stored record also carries the tree database's two lists (they are stored here, not in a record of their
// own). Loaded data is checked once (`ValidateAfterLoad`): a grid whose patch count, samples, layer indices or
// instance counts do not fit is refused with a warning and the terrain has no details.
//
// Two seams belong to the rendering side: the mesh source of mesh prototypes (renderer, material, mesh filter) and
// the atlas packer. Without a mesh source a mesh prototype is rejected as missing its renderer; without a packer no
// atlas is made and the uvs stay those of the prototype's own texture. Main thread, except `SetupPreloadedAtlas`.
class DetailDatabase {
public:
    // Copies the mesh of a mesh prototype's game object into `prototype` and names its texture (or null); false
    // with the rejection text in `rejection` when a check fails.
    using MeshSource = bool (*)(DetailPrototype& prototype, GameObject& gameObject, Texture2D*& texture,
                                std::string& rejection);
    // Packs the textures into `atlas` (null entries get an empty rectangle, identical textures share one).
    using AtlasPacker = bool (*)(Texture2D& atlas, const std::vector<Texture2D*>& textures, int maxSize, int padding,
                                 bool upload, std::vector<DetailAtlasRect>& rects);
    static void SetMeshSource(MeshSource source);
    static void SetAtlasPacker(AtlasPacker packer);

    static constexpr int kMaxPatchVertices = 50000;
    // Limits the loader accepts: a grid of at most 256 x 256 patches, 256 x 256 cells a patch.
    static constexpr int kMaxPatchCount = 256;
    static constexpr int kMaxPatchSamples = 256;

    DetailDatabase(TerrainData* owner, TreeDatabase* trees);
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    void SetDetailPrototypesDirty() { m_PrototypesDirty = true; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void UpdateDetailPrototypesIfDirty();
    void RefreshPrototypes();
    void SetupPreloadedAtlas();
    // Fills each prototype's geometry and `textures[i]`; the texts of rejected prototypes go to `rejections`.
    void SetupPrototypeGeometry(std::vector<Texture2D*>& textures, std::vector<std::string>* rejections = nullptr);

    bool IsPatchEmpty(int x, int y) const;
    bool IsPatchDirty(int x, int y) const;

    void CountPatchGeometry(const DetailPatch& patch, int mode, float density, int& vertexCount, int& indexCount) const;
    // The placed instances of a patch for the mode (counted, then placed); false when the patch has no vertex or no
    // index for the mode.
    bool BuildPatchGeometry(int patchX, int patchY, const Vector3f& size, int mode, float density,
                            DetailPatchGeometry& out);
    // The patch's mesh for the mode: counted, then made from code, hidden and not saved (HideAndDontSave) and
    // filled; owned by the caller, who destroys it with DestroySingleObject; null when the patch has no vertex or no
    // index for the mode.
    Mesh* BuildPatchMesh(int patchX, int patchY, const Vector3f& size, int mode, float density);
    // Places the patch's instances in arrays sized by the two counts (CountPatchGeometry's) and writes the mesh:
    // emptied, sized to the vertices with every channel (tangents, the billboards' corner offsets, in billboard
    // mode), the 16-bit triangle list, bounds recomputed from the vertices and grown by the quads for billboards.
    void FillPatchMesh(Mesh& mesh, int patchX, int patchY, const Vector3f& size, int mode, float density,
                       int vertexCount, int indexCount);

    // The placing step of FillPatchMesh, with scratch arrays sized by the counts.
    bool PlacePatchInstances(int patchX, int patchY, const Vector3f& size, int mode, float density, int vertexCount,
                             int indexCount, DetailPatchGeometry& out);

    // The xorshift-128 generator of mesh building.
    void Seed(uint32_t seed);
    uint32_t RandomStep();
    float RandomFloat();

    bool ValidateAfterLoad();

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetDetailPrototypes() { return m_DetailPrototypes; }
    std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() { return m_PreloadTextureAtlasData; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }
    void SetPatchGrid(int patchCount, int patchSamples);
    Texture2D* GetAtlasTexture() const { return m_AtlasTexture; }
    const ColorRGBAf& GetWavingGrassTint() const { return WavingGrassTint; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }

    static const char* GetTypeString() { return "DetailDatabase"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    const DetailPatch* FindPatch(int x, int y) const;
    void Pack(const std::vector<Texture2D*>& textures);
    void RemapUVs(DetailPrototype& prototype, const DetailAtlasRect& rect);
    void DestroyAtlas();

    bool m_PrototypesDirty = true;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    TerrainData* m_TerrainData;
    TreeDatabase* m_TreeDatabase;
    int32_t m_PatchCount = 0;
    int32_t m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    Texture2D* m_AtlasTexture = nullptr;
    ColorRGBAf WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    uint32_t m_Random[4] = {0, 1, 1812433254u, 1900727103u};
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    std::vector<DetailAtlasRect> m_AtlasRects;
};

template <class TransferFunction> void DetailDatabase::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Patches, "m_Patches");
    transfer.Transfer(m_DetailPrototypes, "m_DetailPrototypes");
    transfer.Transfer(m_PatchCount, "m_PatchCount");
    transfer.Transfer(m_PatchSamples, "m_PatchSamples");
    terrain_stored::MarkedVector3List randomRotations{&m_RandomRotations};
    transfer.Transfer(randomRotations, "m_RandomRotations");
    terrain_stored::TransferColorF(transfer, WavingGrassTint, "WavingGrassTint");
    transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
    transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
    transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
    transfer.Transfer(m_TreeDatabase->GetInstances(), "m_TreeInstances");
    transfer.Transfer(m_TreeDatabase->GetTreePrototypes(), "m_TreePrototypes");
    transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
}
