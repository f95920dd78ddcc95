/*
 * Answers height and normal queries over a terrain's grid of 16-bit samples, keeps a height error
 * and a height range for each patch of a level hierarchy, and hands the same samples to physics as
 * a height field. Data enters through SetData or is checked by ValidateAfterLoad; both rely on
 * SizesHoldTogether, because the patch readers index the samples without clamping. Changed patches
 * are marked by InvalidatePatch and keep an infinite error until RecomputeInvalidPatches runs. The
 * physics field is separate state: it is made on first request and follows later height changes
 * only through UpdatePhysics, which also has the linked colliders recreate their shapes.
 */
#include "engine/terrain/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainRenderers.h"
#include "platform/physics/PhysicsKit.h"

namespace {

// A patch spans 16 intervals and so has 17 samples a side; adjoining patches share their edge
// samples.
constexpr int kPatchSide = 16;
constexpr int kPatchVertices = kPatchSide + 1;
// Infinity marks a patch still to be measured. Finite heights do not produce it as an error, so a
// plain equality test finds the marked patches.
constexpr float kUncomputedError = std::numeric_limits<float>::infinity();

// Level 0 is the finest, and each level up halves the side until one patch covers the whole grid.
// With 3 levels the sides are 8, 4, 2 and 1.
int PatchesPerSide(int levels, int level) {
    return 1 << (levels - level);
}

// Index of a level's first patch in the flat tables, where finer levels come first. With levels =
// 2, level 0 starts at 0, level 1 at 16 and level 2 at 20.
int PatchBase(int levels, int level) {
    int base = 0;
    for (int l = 0; l < level; ++l)
        base += PatchesPerSide(levels, l) * PatchesPerSide(levels, l);
    return base;
}

} // namespace

Heightmap::Heightmap(TerrainData* owner) : m_TerrainData(owner) {}

Heightmap::~Heightmap() {
    // A collider on a game object that is no user of the data never hears "WillBeDestroyed": its shape must not
    // outlive the height field it was made from.
    std::vector<TerrainCollider*> colliders;
    // The list is copied first, so the walk does not depend on the nodes staying linked while
    // Cleanup runs.
    for (ListNode<TerrainCollider>* node = m_Colliders.begin(); node != m_Colliders.end(); node = node->GetNext())
        colliders.push_back(node->GetData());
    for (TerrainCollider* collider : colliders)
        collider->Cleanup();
    m_Colliders.clear();
    ReleaseHeightField();
}

// Coordinates outside the grid take the nearest edge sample. The normal and interpolation code
// depends on this, since it asks for x - 1 and x + 1 at the borders too. An invalid map answers 0.
float Heightmap::GetHeight(int x, int z) const {
    if (!IsValid())
        return 0;
    x = std::clamp(x, 0, m_Width - 1);
    z = std::clamp(z, 0, m_Height - 1);
    return m_Scale.y / kNormalizeDivisor * RawHeight(x, z);
}

// `u` and `v` run from 0 to 1 across the grid. At u = 1 the cell starts on the last sample with a
// = 0, and its far corner is clamped back to that sample.
float Heightmap::GetInterpolatedHeight(float u, float v) const {
    const float fx = u * float(m_Width - 1);
    const float fz = v * float(m_Height - 1);
    const int ix = int(fx);
    const int iz = int(fz);
    const float a = fx - float(ix);
    const float b = fz - float(iz);
    const float h00 = GetHeight(ix, iz);
    const float h11 = GetHeight(ix + 1, iz + 1);
    // The cell is two flat triangles split along the diagonal from (ix, iz) to (ix + 1, iz + 1),
    // not a bilinear surface. With a = 0.75, b = 0.25, h00 = 0, h10 = 4 and h11 = 8 the height is
    // 0 + 0.75 * 4 + 0.25 * 4 = 4.
    if (b < a) {
        const float h10 = GetHeight(ix + 1, iz);
        return h00 + a * (h10 - h00) + b * (h11 - h10);
    }
    const float h01 = GetHeight(ix, iz + 1);
    return h00 + b * (h01 - h00) + a * (h11 - h01);
}

Vector3f Heightmap::CalculateNormalSobel(int x, int z) const {
    auto h = [this](int i, int k) { return GetHeight(i, k); };
    float gx = h(x + 1, z + 1) + 2 * h(x + 1, z) + h(x + 1, z - 1) - h(x - 1, z - 1) - 2 * h(x - 1, z) - h(x - 1, z + 1);
    float gz = h(x - 1, z + 1) + 2 * h(x, z + 1) + h(x + 1, z + 1) - h(x - 1, z - 1) - 2 * h(x, z - 1) - h(x + 1, z - 1);
    gx /= m_Scale.x;
    gz /= m_Scale.z;
    // The kernel weights add up to 4 a side over a distance of two samples, so each gradient is 8
    // times the slope; the 8 in y cancels that. Heights rising 1 a sample at a spacing of 2 give
    // gx = 8 / 2 = 4 and the direction (-4, 8, 0), a slope of 0.5.
    return Normalize(Vector3f(-gx, 8, -gz));
}

// Neighbours are looked up from `renderer` while sampling starts in this height map, so both must
// belong to the same terrain. At most one step is taken on each axis; whatever still lies outside
// is clamped by GetHeight.
float Heightmap::GetHeightRespectingNeighbors(int x, int z, const TerrainRenderer& renderer) const {
    // Each step may move to a neighbour whose data resolves, and the later steps ask the terrain reached, so a
    // sample past a corner lands in the diagonal terrain (or stays clamped in the side terrain when that one has
    // no neighbour there).
    const Heightmap* current = this;
    const TerrainRenderer* at = &renderer;
    // Moves both the renderer and the height map, or neither. On false the coordinate must stay
    // unshifted, so that it is clamped in the terrain already reached.
    const auto moveTo = [&](TerrainRenderer::NeighborSide side) {
        const TerrainRenderer* next = at->GetNeighbor(side);
        const Heightmap* heightmap = next != nullptr ? next->GetHeightmap() : nullptr;
        if (heightmap == nullptr)
            return false;
        at = next;
        current = heightmap;
        return true;
    };
    if (x < 0 && moveTo(TerrainRenderer::kNeighborLeft)) {
        // Adjoining terrains share their edge column, hence the - 1. With a neighbour 33 samples
        // wide, x = -1 becomes 31, the column just before the shared column 32.
        x += current->m_Width - 1;
    } else if (x >= current->m_Width) {
        // The width is read before the move because `moveTo` replaces `current`, and the shift
        // needs the width of the terrain being left: with 33 samples, x = 33 becomes 1.
        const int width = current->m_Width;
        if (moveTo(TerrainRenderer::kNeighborRight))
            x += 1 - width;
    }
    if (z < 0 && moveTo(TerrainRenderer::kNeighborBottom)) {
        z += current->m_Height - 1;
    } else if (z >= current->m_Height) {
        const int height = current->m_Height;
        if (moveTo(TerrainRenderer::kNeighborTop))
            z += 1 - height;
    }
    return current->GetHeight(x, z);
}

// Same kernel as CalculateNormalSobel, but samples past a border come from the adjoining terrain
// instead of repeating the edge, so normals can agree across the seam. The spacing used is this
// map's, even for a neighbour's samples.
Vector3f Heightmap::CalculateNormalSobelRespectingNeighbors(int x, int z, const TerrainRenderer& renderer) const {
    auto h = [&](int i, int k) { return GetHeightRespectingNeighbors(i, k, renderer); };
    float gx = h(x + 1, z + 1) + 2 * h(x + 1, z) + h(x + 1, z - 1) - h(x - 1, z - 1) - 2 * h(x - 1, z) - h(x - 1, z + 1);
    float gz = h(x - 1, z + 1) + 2 * h(x, z + 1) + h(x + 1, z + 1) - h(x - 1, z - 1) - 2 * h(x, z - 1) - h(x + 1, z - 1);
    gx /= m_Scale.x;
    gz /= m_Scale.z;
    return Normalize(Vector3f(-gx, 8, -gz));
}

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const {
    const float fx = u * float(m_Width - 1);
    const float fz = v * float(m_Height - 1);
    const int ix = int(fx);
    const int iz = int(fz);
    const float a = fx - float(ix);
    const float b = fz - float(iz);
    const Vector3f s00 = CalculateNormalSobel(ix, iz);
    const Vector3f s10 = CalculateNormalSobel(ix + 1, iz);
    const Vector3f s01 = CalculateNormalSobel(ix, iz + 1);
    const Vector3f s11 = CalculateNormalSobel(ix + 1, iz + 1);
    // Normals are blended bilinearly over the four corners, unlike the two-triangle split of the
    // heights. The blend of unit vectors is shorter than 1 when they differ, so it is normalized
    // again, with a zero vector returned as it is.
    const Vector3f m = (s00 * (1 - a) + s10 * a) * (1 - b) + (s01 * (1 - a) + s11 * a) * b;
    const float length = Magnitude(m);
    return length == 0 ? m : m / length;
}

// The extent counts intervals, one fewer than the samples: 33 samples at a spacing of 2 measure
// 64.
Vector3f Heightmap::GetSize() const {
    return Vector3f(m_Scale.x * float(m_Width - 1), m_Scale.y, m_Scale.z * float(m_Height - 1));
}

// Patches lie row by row within their level. With levels = 2, patch (1, 1) of level 1 is 16 + 1 +
// 1 * 2 = 19. `x` and `y` must lie inside the level's grid, as an x past the row's end lands on
// another patch.
int Heightmap::GetPatchIndex(int x, int y, int level) const {
    return PatchBase(m_Levels, level) + x + y * PatchesPerSide(m_Levels, level);
}

int Heightmap::GetPatchCount() const {
    // The base of the level after the last one is the sum of all levels: 16 + 4 + 1 = 21 for
    // levels = 2.
    return PatchBase(m_Levels, m_Levels + 1);
}

// In the height units of GetHeight. An invalid map or an index outside the table gives 0; a patch
// that is marked but not yet recomputed gives infinity.
float Heightmap::GetMaximalHeightError(int x, int y, int level) const {
    const int index = IsValid() ? GetPatchIndex(x, y, level) : -1;
    if (index < 0 || size_t(index) >= m_PrecomputedError.size())
        return 0;
    return m_PrecomputedError[size_t(index)];
}

AABB Heightmap::GetPatchBounds(int x, int y, int level) const {
    const int patch = IsValid() ? GetPatchIndex(x, y, level) : -1;
    if (patch < 0 || size_t(patch) >= m_PrecomputedError.size())
        return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // A level doubles the samples a patch covers. At level 1 with a spacing of 2, patch x = 1 runs
    // from 64 to 128, which is passed on as centre 96 and half-extent 32.
    const float side = float(kPatchSide << level);
    const size_t index = size_t(patch);
    const float mn = m_MinMaxPatchHeights[2 * index];
    const float mx = m_MinMaxPatchHeights[2 * index + 1];
    const float x0 = m_Scale.x * float(x) * side, x1 = m_Scale.x * float(x + 1) * side;
    const float z0 = m_Scale.z * float(y) * side, z1 = m_Scale.z * float(y + 1) * side;
    // The stored range is a fraction of the vertical scale, so it is multiplied back here.
    const float y0 = m_Scale.y * mn, y1 = m_Scale.y * mx;
    return AABB(Vector3f((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                Vector3f((x1 - x0) / 2, (y1 - y0) / 2, (z1 - z0) / 2));
}

// Writes 17 x 17 scaled heights, taking every 2^level-th sample; `out` must hold 289 floats.
// Nothing is clamped: the last patch of any level reads up to sample 16 x 2^levels, which
// SizesHoldTogether guarantees to exist.
void Heightmap::PatchSamples(int x, int y, int level, float* out) const {
    const float unit = m_Scale.y / kNormalizeDivisor;
    const int step = 1 << level;
    for (int i = 0; i < kPatchVertices; ++i)
        for (int k = 0; k < kPatchVertices; ++k)
            out[i * kPatchVertices + k] = unit * RawHeight((kPatchSide * x + i) * step, (kPatchSide * y + k) * step);
}

// Largest vertical distance between the full-resolution samples and the patch's coarse grid
// interpolated bilinearly. Level 0 uses every sample, so its error is 0.
float Heightmap::ComputeMaximumHeightError(int x, int y, int level) const {
    if (level == 0)
        return 0;
    float samples[kPatchVertices * kPatchVertices];
    PatchSamples(x, y, level, samples);
    const int step = 1 << level;
    const int originX = kPatchSide * x * step;
    const int originZ = kPatchSide * y * step;
    float largest = 0;
    for (int i = 0; i <= kPatchSide * step; ++i) {
        for (int k = 0; k <= kPatchSide * step; ++k) {
            // Finds the coarse cell around a full-resolution sample and the position inside it. At
            // level 1, i = 3 gives r = 1 and a = 0.5, halfway between coarse rows 1 and 2.
            const int r = i / step, c = k / step;
            const float a = float(i - r * step) / float(step);
            const float b = float(k - c * step) / float(step);
            // On the patch's far edge r is already 16; without the limit row 17 would be read past
            // the array, although its weight is 0 there.
            const int r1 = std::min(r + 1, kPatchSide), c1 = std::min(c + 1, kPatchSide);
            auto p = [&](int row, int column) { return samples[row * kPatchVertices + column]; };
            const float approximation =
                (1 - b) * ((1 - a) * p(r, c) + a * p(r1, c)) + b * ((1 - a) * p(r, c1) + a * p(r1, c1));
            largest = std::max(largest, std::fabs(GetHeight(originX + i, originZ + k) - approximation));
        }
    }
    return largest;
}

// Looks only at the samples of the patch's own level. Dividing by the vertical scale undoes the
// factor from PatchSamples, which is why a scale of 0 is refused in SizesHoldTogether.
void Heightmap::ComputePatchHeightRange(int x, int y, int level, float& minimum, float& maximum) const {
    float samples[kPatchVertices * kPatchVertices];
    PatchSamples(x, y, level, samples);
    const auto [low, high] = std::minmax_element(std::begin(samples), std::end(samples));
    minimum = *low / m_Scale.y;
    maximum = *high / m_Scale.y;
}

// Recomputes just the marked patches and lists their indices in `recomputed`, which is emptied
// first even when the map is invalid. Each level is measured from the samples themselves, not from
// finer patches.
void Heightmap::RecomputeInvalidPatches(std::vector<int>& recomputed) {
    recomputed.clear();
    if (!IsValid())
        return;
    for (int level = 0; level <= m_Levels; ++level) {
        const int side = PatchesPerSide(m_Levels, level);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int index = GetPatchIndex(x, y, level);
                if (m_PrecomputedError[size_t(index)] != kUncomputedError)
                    continue;
                m_PrecomputedError[size_t(index)] = ComputeMaximumHeightError(x, y, level);
                ComputePatchHeightRange(x, y, level, m_MinMaxPatchHeights[2 * size_t(index)],
                                        m_MinMaxPatchHeights[2 * size_t(index) + 1]);
                recomputed.push_back(index);
            }
        }
    }
}

// Null when the data is usable, otherwise the reason, worded to follow "because" in the warning.
// The order matters: the level range is checked before the shifts that use it, and the sides
// before they are multiplied.
const char* Heightmap::SizesHoldTogether() const {
    if (m_Levels < 0 || m_Levels > kMaxLevels)
        return "its patch levels are out of range";
    // The patch reads go up to sample 16 x 2^levels on each axis without clamping, so shorter sides cannot be read;
    // longer or unequal sides are read safely (the extra samples only answer height queries).
    const int needed = (kPatchSide << m_Levels) + 1;
    if (m_Width < needed || m_Height < needed)
        return "its sides are shorter than 16 x 2^levels + 1 samples";
    if (m_Heights.size() != size_t(m_Width) * size_t(m_Height))
        return "its sample count is not width x height";
    if (m_PrecomputedError.size() != size_t(GetPatchCount()) ||
        m_MinMaxPatchHeights.size() != 2 * size_t(GetPatchCount()))
        return "its patch tables do not match its levels";
    if (!std::isfinite(m_Scale.x) || !std::isfinite(m_Scale.y) || !std::isfinite(m_Scale.z) || m_Scale.y == 0)
        return "its scale is not usable";
    return nullptr;
}

bool Heightmap::ValidateAfterLoad() {
    // `m_Valid` is left untouched here.
    if (m_Width == 0 && m_Height == 0 && m_Heights.empty())
        return true; // an empty grid: nothing to draw, nothing wrong
    const char* problem = SizesHoldTogether();
    m_Valid = problem == nullptr;
    if (m_Valid)
        return true;
    const std::string message = std::string("Terrain data ") + (m_TerrainData != nullptr ? m_TerrainData->GetName() : "") +
                                ": the height map is refused because " + problem + "; the terrain is not drawn.";
    TAVRO_LOG_AT(message.c_str(), kWarning, m_TerrainData != nullptr ? m_TerrainData->GetInstanceID() : 0);
    // A refused map is reduced to the empty grid, so a second call returns true without repeating
    // the warning.
    m_Heights.clear();
    m_PrecomputedError.clear();
    m_MinMaxPatchHeights.clear();
    m_Width = m_Height = m_Levels = 0;
    return false;
}

// `levels` must already lie between 0 and kMaxLevels, since the tables are sized from it before
// the check. Unlike ValidateAfterLoad, this neither warns nor clears when the sizes do not fit,
// and it leaves the physics field as it was.
void Heightmap::SetData(int width, int height, int levels, const Vector3f& scale, std::vector<int16_t> heights) {
    m_Width = width;
    m_Height = height;
    m_Levels = levels;
    m_Scale = scale;
    m_Heights = std::move(heights);
    m_PrecomputedError.assign(size_t(GetPatchCount()), kUncomputedError);
    m_MinMaxPatchHeights.assign(2 * size_t(GetPatchCount()), 0.0f);
    // Validity is settled before the recompute, which returns at once on an invalid map and reads
    // heights through GetHeight.
    m_Valid = SizesHoldTogether() == nullptr;
    std::vector<int> recomputed;
    RecomputeInvalidPatches(recomputed);
}

// Marks one patch of one level. A changed sample also lies under patches of the coarser levels,
// each with its own index to mark. An index outside the table is ignored, and the old height range
// stays until the recompute.
void Heightmap::InvalidatePatch(int index) {
    if (index >= 0 && size_t(index) < m_PrecomputedError.size())
        m_PrecomputedError[size_t(index)] = kUncomputedError;
}

int Heightmap::GetDefaultPhysicMaterialIndex() const {
    // Through the reference, as colliders read their own material: a material stored in a file not loaded yet is
    // read, rather than every sample being packed with material 0.
    const PhysicMaterial* material = m_DefaultPhysicMaterial.Get();
    return material != nullptr ? material->GetMaterialIndex() : 0;
}

std::vector<uint32_t> Heightmap::BuildPhysicsSamples() const {
    // Seven bits are kept so that the index cannot spill into bit 23 of the packed sample: 130
    // becomes 2.
    const uint32_t material = uint32_t(GetDefaultPhysicMaterialIndex()) & 0x7fu;
    std::vector<uint32_t> samples(size_t(m_Width) * size_t(m_Height));
    for (int i = 0; i < m_Width; ++i) {
        for (int k = 0; k < m_Height; ++k) {
            // Going through uint16_t stops sign extension; a height of -1 must give 0xFFFF and not
            // set the material bits above it.
            const uint32_t height = uint16_t(m_Heights[size_t(k) + size_t(i) * size_t(m_Height)]);
            // Height in bits 0 to 15, the material twice, from bits 16 and 24, and bit 23 set.
            // Height 100 with material 2 gives 0x02820064.
            samples[size_t(i) * size_t(m_Height) + size_t(k)] = height | (material << 16) | (1u << 23) | (material << 24);
        }
    }
    return samples;
}

void Heightmap::CreateOrRefreshHeightField() {
    // The physics module makes and keeps height fields; without it there is nothing to make or refresh (its scene
    // does not matter: a field belongs to no scene).
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || !IsValid())
        return;
    const std::vector<uint32_t> samples = BuildPhysicsSamples();
    physkit::HeightFieldDesc desc;
    // Rows follow x and columns follow z, matching the sample index i * m_Height + k.
    desc.rows = uint32_t(m_Width);
    desc.columns = uint32_t(m_Height);
    desc.format = physkit::kHeightFieldS16TessMaterials;
    // The description only points into `samples`, so the vector has to live until the load or
    // create call below has returned.
    desc.samples = samples.data();
    desc.sampleStride = 4;
    desc.verticalExtent = 0;
    desc.thickness = 0;
    desc.convexEdgeThreshold = 4.0f;
    desc.flags = 0;
    // An existing field is refilled in place, so its pointer stays the same for whoever holds it.
    if (m_HeightField != nullptr)
        m_HeightField->loadFromDesc(desc);
    else
        m_HeightField = physics->CreateHeightField(desc);
}

void Heightmap::ReleaseHeightField() {
    if (m_HeightField == nullptr)
        return;
    // After the physics module's shut-down the field is released straight to the kit, rather than leaked.
    if (IPhysics* physics = GetIPhysics())
        physics->ReleaseHeightField(m_HeightField);
    else
        physkit::releaseHeightField(m_HeightField);
    // Cleared so that a second release does nothing and GetPhysicsHeightField can make a new
    // field.
    m_HeightField = nullptr;
}

// Makes the field on first use. The result is null without the physics module or with an invalid
// map, and the next call then tries again.
physkit::HeightField* Heightmap::GetPhysicsHeightField() {
    if (m_HeightField == nullptr)
        CreateOrRefreshHeightField();
    return m_HeightField;
}

// The field is refreshed before the colliders recreate their shapes, so that the shapes follow the
// current heights.
void Heightmap::UpdatePhysics() {
    CreateOrRefreshHeightField();
    // Making a shape again unlinks and relinks the collider: walk a copy.
    std::vector<TerrainCollider*> colliders;
    for (ListNode<TerrainCollider>* node = m_Colliders.begin(); node != m_Colliders.end(); node = node->GetNext())
        colliders.push_back(node->GetData());
    for (TerrainCollider* collider : colliders)
        collider->RecreateShape();
}
