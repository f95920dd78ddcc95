/*
 * Turns live particles into vertices on the CPU and submits them. DrawParticleGeometry computes
 * the per-draw setup once, then either hands mesh mode to DrawMeshParticles or fills quads, into a
 * caller's buffer or into dynamic chunks it draws one by one. Each quad filler starts with
 * BeginQuad, places four corners in its own way and ends with WriteUVs, so all share one corner
 * order. Quad positions come out in view space, whereas mesh copies stay in the particles' own
 * space and rely on the device matrices. SortParticles is a separate step that reorders the
 * particle arrays and must run before the geometry is built to affect it.
 */
#include "engine/particles/ParticleGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/mesh/Mesh.h"

namespace {

// For directions and velocities, where a matrix's translation must not count; positions go through
// MultiplyPoint3 instead.
Vector3f Mul3(const Matrix4x4f& m, const Vector3f& v) {
    return m.MultiplyVector3(v);
}

// Writes the texture coordinates of particle i. The tangent carries the coordinates of the
// following sheet frame and the blend fraction, so a shader can fade between two frames.
void WriteUVs(ParticleVertex* quad, const ParticleRenderSetup& setup, const ParticleSystem::RenderValues& values,
              size_t i) {
    if (!setup.hasSheetFrames) {
        // The corner order here is the one the fillers write positions in; changing one without
        // the other turns or mirrors the texture. Without a sheet both frames are the same and the
        // blend is 0.
        static const float kCorners[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            quad[k].uv[0] = quad[k].tangent[0] = kCorners[k][0];
            quad[k].uv[1] = quad[k].tangent[1] = kCorners[k][1];
            quad[k].tangent[2] = quad[k].tangent[3] = 0.0f;
        }
        return;
    }
    // The stored value is a fraction of the whole sheet. With 4 × 2 tiles, 0.7 gives 5.6: frame 5
    // at row 1, column 1, so u starts at 0.25 and v at 0.5 going down, and frame 6 is blended in
    // by 0.6.
    const float f = setup.tileCount * values.sheetFrames[i];
    // A frame value outside 0 … 1 (script data) must still convert: negative gives frame 0.
    const float clamped = f > 0.0f ? std::min(f, 4.0e9f) : 0.0f;
    const uint32_t frame = uint32_t(clamped);
    auto corners = [&](uint32_t fr, float out[4][2]) {
        const uint32_t row = fr / uint32_t(setup.tilesX);
        const uint32_t col = fr - row * uint32_t(setup.tilesX);
        const float u0 = float(col) * setup.tileU;
        const float u1 = u0 + setup.tileU;
        // Frames count from the top row of the texture, while v grows upward, hence the
        // subtraction.
        const float vTop = 1.0f - float(row) * setup.tileV;
        const float vBottom = vTop - setup.tileV;
        const float c[4][2] = {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}};
        std::memcpy(out, c, sizeof(c));
    };
    float now[4][2], next[4][2];
    corners(frame, now);
    // After the last tile the row equals tilesY and v runs from 0 down to −tileV, which lands on
    // the first row only if the texture repeats.
    corners(frame + 1, next);
    const float blend = clamped - float(frame);
    for (int k = 0; k < 4; ++k) {
        quad[k].uv[0] = now[k][0];
        quad[k].uv[1] = now[k][1];
        quad[k].tangent[0] = next[k][0];
        quad[k].tangent[1] = next[k][1];
        quad[k].tangent[2] = blend;
        quad[k].tangent[3] = 0.0f;
    }
}

// The limit applies to the full size before halving. View-space z is negative in front of the
// camera, and so is the perspective depth factor, so their product is a positive limit that grows
// with distance.
float HalfSize(const ParticleRenderSetup& setup, float size, float z) {
    return 0.5f * std::min(size, setup.maxSizeDepthFactor * z + setup.maxSizeConstant);
}

// The size key of a particle as a float, saturated into the int range by ParticleSortKey.
struct SortPair {
    int32_t key;
    // The particle's position in the arrays before sorting.
    uint32_t index;
};

} // namespace

ParticleRenderSetup BuildParticleRenderSetup(const ParticleSystem& top, const ParticleRendererSettings& settings,
                                             const ParticleCamera& camera, const Matrix4x4f& V, bool hasSheetFrames) {
    ParticleRenderSetup setup;
    const float W = camera.viewportWidthAtNear;
    if (camera.orthographic) {
        setup.maxSizeDepthFactor = 0.0f;
        setup.maxSizeConstant = W * settings.m_MaxParticleSize;
    } else {
        // Limits a particle to a fraction of the viewport's width at its own depth. With width 2
        // at a near plane of 0.5 and a maximum of 0.5, the factor is −2: at z = −10 the viewport
        // is 40 wide and the limit is 20.
        setup.maxSizeDepthFactor = -(W * settings.m_MaxParticleSize) / camera.nearPlane;
        setup.maxSizeConstant = 0.0f;
    }
    setup.viewMatrix = V;
    setup.cameraVelocity = Mul3(V, camera.velocity);
    // Stops at the first unused slot, so later slots keep a count of 0. The pointers refer to the
    // settings' own index lists and hold only while those lists are not changed.
    for (int k = 0; k < ParticleRendererSettings::kMeshSlots && settings.meshSlots[k].used; ++k) {
        setup.meshIndices[k] = settings.meshSlots[k].indices.data();
        setup.meshIndexCounts[k] = uint32_t(settings.meshSlots[k].indices.size());
    }
    top.GetSheetTiles(setup.tilesX, setup.tilesY);
    // At least one tile each way: the tile sizes below and the row computation in WriteUVs divide
    // by these.
    setup.tilesX = std::max(setup.tilesX, 1);
    setup.tilesY = std::max(setup.tilesY, 1);
    setup.tileCount = float(setup.tilesX) * float(setup.tilesY);
    setup.tileU = 1.0f / float(setup.tilesX);
    setup.tileV = 1.0f / float(setup.tilesY);
    setup.hasSheetFrames = hasSheetFrames;
    const int mode = settings.m_RenderMode;
    if (mode == kParticleRenderVerticalBillboard) {
        const Vector3f f = Mul3(V, Vector3f(0, 0, 1));
        Vector3f w(f.z, 0.0f, -f.x);
        const float len = Magnitude(w);
        // When world z maps onto the view's y axis there is no level direction to normalise. A
        // zero axis then collapses the quads to lines instead of spreading NaN.
        w = len > 0.00001f ? w / len : Vector3f(0, 0, 0);
        setup.axisU = Mul3(V, w);
        setup.axisV = Mul3(V, Vector3f(0, 1, 0));
    } else {
        // World −x and world z seen from the camera: the quad lies in the world's horizontal
        // plane.
        setup.axisU = Mul3(V, Vector3f(-1, 0, 0));
        setup.axisV = Mul3(V, Vector3f(0, 0, 1));
    }
    Matrix4x4f D;
    InvertMatrix4x4Full(V, D);
    // Maps the setting from 0 … 1 to 0 … 90 degrees. At 0 the normals point outward through the
    // corners, at 1 they all equal the facing direction, and at 0.5 both parts weigh 0.707.
    const float phi = settings.m_NormalDirection * 90.0f * 0.017453292f;
    // The billboard filler's corner offsets have length √2, the other fillers' directions at most
    // about 1; the extra 0.7071 brings the billboard's corner term back to the same scale.
    setup.cornerNormalWeight = std::cos(phi) * (mode == kParticleRenderBillboard ? 0.70710677f : 1.0f);
    Vector3f m(0, 0, 1);
    if (mode == kParticleRenderHorizontalBillboard || mode == kParticleRenderVerticalBillboard) {
        Vector3f n = Cross(setup.axisU, setup.axisV);
        const float len = Magnitude(n);
        n = len > 0.00001f ? n / len : Vector3f(0, 0, 0);
        m = Mul3(V, n);
    }
    // D undoes the view, so normals end up in world space although the positions are in view
    // space.
    setup.normalBase = Mul3(D, m) * std::sin(phi);
    return setup;
}

namespace {

// The parts every quad filler shares: the view-space centre, the limited half size and the colour.
struct QuadCentre {
    Vector3f p;
    // The size before the limit; the stretched filler uses it for the streak's length.
    float size;
    float h;
};
// Also stores the particle's colour in all four corners, so the fillers set only positions,
// normals and texture coordinates.
QuadCentre BeginQuad(ParticleVertex* quad, const ParticleRenderSetup& setup, const ParticleArrays& ps,
                     const ParticleSystem::RenderValues& values, size_t i, const Matrix4x4f& C) {
    QuadCentre centre;
    centre.p = C.MultiplyPoint3(ps.position[i]);
    centre.size = values.sizes[i];
    centre.h = HalfSize(setup, centre.size, centre.p.z);
    const uint32_t color = values.colors[i].GetUInt32();
    for (int k = 0; k < 4; ++k)
        quad[k].color = color;
    return centre;
}

} // namespace

void FillBillboardVertices(ParticleVertex* out, const ParticleRenderSetup& setup, const ParticleArrays& ps,
                           const ParticleSystem::RenderValues& values, size_t first, size_t end, const Matrix4x4f& C,
                           const Matrix4x4f& D) {
    for (size_t i = first; i < end; ++i) {
        // Indexed from first, not from 0, because each chunk's memory starts with its own first
        // particle.
        ParticleVertex* quad = out + 4 * (i - first);
        const QuadCentre q = BeginQuad(quad, setup, ps, values, i, C);
        const float c = std::cos(ps.rotation[i]);
        const float sn = std::sin(ps.rotation[i]);
        // The corners (−1, 1), (1, 1), (1, −1), (−1, −1) turned clockwise on screen by the
        // rotation. At rotation 0 they give a square of side 2h, which is the limited size.
        const float d[4][2] = {{sn - c, sn + c}, {sn + c, c - sn}, {c - sn, -sn - c}, {-sn - c, sn - c}};
        for (int k = 0; k < 4; ++k) {
            quad[k].position = Vector3f(q.p.x + q.h * d[k][0], q.p.y + q.h * d[k][1], q.p.z);
            quad[k].normal = setup.normalBase + Mul3(D, Vector3f(d[k][0], d[k][1], 0.0f)) * setup.cornerNormalWeight;
        }
        WriteUVs(quad, setup, values, i);
    }
}

// Spans each quad from the particle's centre p back to a tail point q against its motion relative
// to the camera. The particle's rotation is not used.
void FillStretchedVertices(ParticleVertex* out, const ParticleRenderSetup& setup,
                           const ParticleRendererSettings& settings, const ParticleArrays& ps,
                           const ParticleSystem::RenderValues& values, size_t first, size_t end, const Matrix4x4f& C,
                           const Matrix4x4f& D) {
    for (size_t i = first; i < end; ++i) {
        ParticleVertex* quad = out + 4 * (i - first);
        const QuadCentre centre = BeginQuad(quad, setup, ps, values, i, C);
        const Vector3f& p = centre.p;
        const float h = centre.h;
        const Vector3f v =
            Mul3(C, ps.velocity[i] + ps.animatedVelocity[i]) - setup.cameraVelocity * settings.m_CameraVelocityScale;
        Vector3f q = p;
        // A particle that hardly moves keeps q = p, so its corners coincide in pairs and the quad
        // has no area.
        float sideX = 1.0f, sideY = 0.0f;
        const float speedSq = SqrMagnitude(v);
        if (speedSq > 0.00001f) {
            // The streak's length is speed × m_VelocityScale + size × m_LengthScale. At speed 4,
            // scales 0.5 and 2 and size 1, the factor on v is 0.5 + 2 / 4 = 1 and the length 4.
            // Only the width obeys the size limit.
            q = p - v * (settings.m_VelocityScale + settings.m_LengthScale * centre.size / std::sqrt(speedSq));
            // The x and y of the cross product q × p, which is perpendicular to the plane through
            // the eye, the head and the tail, so the width is laid across the streak as seen on
            // screen.
            const float ax = p.z * q.y - p.y * q.z;
            const float ay = p.x * q.z - p.z * q.x;
            const float len = std::sqrt(ax * ax + ay * ay);
            // For motion straight along the line of sight both parts are 0; a zero side vector
            // avoids dividing by 0 and leaves a quad without area.
            sideX = len > 0.0f ? ax / len : 0.0f;
            sideY = len > 0.0f ? ay / len : 0.0f;
        }
        const Vector3f side(sideX * h, sideY * h, 0.0f);
        // Corners 0 and 3 are at the head and 1 and 2 at the tail, so the texture's u runs from
        // head to tail.
        quad[0].position = Vector3f(p.x + side.x, p.y + side.y, p.z);
        quad[1].position = Vector3f(q.x + side.x, q.y + side.y, q.z);
        quad[2].position = Vector3f(q.x - side.x, q.y - side.y, q.z);
        quad[3].position = Vector3f(p.x - side.x, p.y - side.y, p.z);
        const Vector3f n = Mul3(D, Vector3f(sideX, sideY, 0.0f)) * setup.cornerNormalWeight;
        quad[0].normal = quad[1].normal = setup.normalBase + n;
        quad[2].normal = quad[3].normal = setup.normalBase - n;
        WriteUVs(quad, setup, values, i);
    }
}

void FillOrientedVertices(ParticleVertex* out, const ParticleRenderSetup& setup, const ParticleArrays& ps,
                          const ParticleSystem::RenderValues& values, size_t first, size_t end, const Matrix4x4f& C,
                          const Matrix4x4f& D) {
    for (size_t i = first; i < end; ++i) {
        ParticleVertex* quad = out + 4 * (i - first);
        const QuadCentre centre = BeginQuad(quad, setup, ps, values, i, C);
        const Vector3f& p = centre.p;
        const float h = centre.h;
        // Adds 45 degrees, because e0 and e1 point at corners rather than at edges. At rotation 0,
        // e0 lies midway between axisU and axisV and e1 midway between axisV and −axisU.
        const float theta = ps.rotation[i] + 0.78539819f;
        const float c = std::cos(theta), sn = std::sin(theta);
        const Vector3f e0 = setup.axisU * c + setup.axisV * sn;
        const Vector3f e1 = setup.axisV * c - setup.axisU * sn;
        // Opposite corners are mirror images about the centre, so two directions serve all four.
        // Each corner is h from the centre, whereas the billboard filler's are √2 · h away.
        quad[0].position = p + e0 * h;
        quad[1].position = p + e1 * h;
        quad[2].position = p - e0 * h;
        quad[3].position = p - e1 * h;
        const Vector3f n0 = Mul3(D, e0) * setup.cornerNormalWeight;
        const Vector3f n1 = Mul3(D, e1) * setup.cornerNormalWeight;
        quad[0].normal = setup.normalBase + n0;
        quad[1].normal = setup.normalBase + n1;
        quad[2].normal = setup.normalBase - n0;
        quad[3].normal = setup.normalBase - n1;
        WriteUVs(quad, setup, values, i);
    }
}

void FillVertices(ParticleVertex* out, const ParticleRenderSetup& setup, const ParticleRendererSettings& settings,
                  const ParticleArrays& ps, const ParticleSystem::RenderValues& values, size_t first, size_t end,
                  const Matrix4x4f& C, const Matrix4x4f& D, int mode) {
    // The two oriented billboards share a filler; so does a mode value no stored form should hold, as it always has.
    switch (mode) {
    case kParticleRenderBillboard:
        FillBillboardVertices(out, setup, ps, values, first, end, C, D);
        break;
    case kParticleRenderStretch:
        FillStretchedVertices(out, setup, settings, ps, values, first, end, C, D);
        break;
    default:
        FillOrientedVertices(out, setup, ps, values, first, end, C, D);
        break;
    }
}

int32_t ParticleSortKey(float value) {
    // value × 40000 overflows 32 bits beyond some 53,000 units (or seconds): saturate instead, NaN sorts as 0.
    const float scaled = value * 40000.0f;
    // Only NaN differs from itself. It must be caught before the comparisons below, which would
    // all be false and let it reach the integer conversion, undefined for NaN.
    if (!(scaled == scaled))
        return 0;
    // The largest float below 2^31. The integer maximum itself has no float form and would round
    // up to 2^31, which no longer converts.
    if (scaled >= 2147483520.0f)
        return std::numeric_limits<int32_t>::max();
    if (scaled <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    // Steps of 1/40000 remain, so values closer together than 0.000025 may get equal keys.
    return int32_t(scaled);
}

void SortParticles(ParticleArrays& ps, ParticleSystem::RenderValues* values, int sortMode, const Matrix4x4f& m,
                   size_t n) {
    if (sortMode == kParticleSortNone || n < 2)
        return;
    std::vector<SortPair> pairs(n);
    // The third row of m without its translation, which would shift all keys alike. If m is a
    // model-view matrix, z rises toward the eye, so ascending keys put the farthest particle
    // first.
    const Vector3f r(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
    for (size_t i = 0; i < n; ++i) {
        float value;
        if (sortMode == kParticleSortByDistance)
            value = Dot(r, ps.position[i]);
        else if (sortMode == kParticleSortYoungestFirst)
            value = ps.startLifetime[i] - ps.lifetime[i];
        else
            value = -(ps.startLifetime[i] - ps.lifetime[i]);
        pairs[i] = {ParticleSortKey(value), uint32_t(i)};
    }
    // Particles with equal keys end up in no guaranteed order.
    std::sort(pairs.begin(), pairs.end(), [](const SortPair& a, const SortPair& b) { return a.key < b.key; });
    // target[i]: where the particle now at i belongs; swap cycles move every particle once into place.
    std::vector<uint32_t> target(n);
    for (size_t j = 0; j < n; ++j)
        target[pairs[j].index] = uint32_t(j);
    for (size_t i = 0; i < n; ++i) {
        // Each swap sends the particle at i to its final place, so at most n − 1 swaps are needed.
        // With targets {2, 0, 1}, swapping 0 and 2 leaves {1, 0, 2}, and swapping 0 and 1 leaves
        // {0, 1, 2}.
        while (target[i] != i) {
            const uint32_t j = target[i];
            ps.SwapParticles(i, j);
            if (values != nullptr) {
                // Render values are matched to particles by index, so they must make the same
                // move.
                std::swap(values->colors[i], values->colors[j]);
                std::swap(values->sizes[i], values->sizes[j]);
                if (values->hasSheetFrames)
                    std::swap(values->sheetFrames[i], values->sheetFrames[j]);
            }
            // The target entries travel with the particles; otherwise the loop would follow places
            // that are no longer true.
            std::swap(target[i], target[j]);
        }
    }
}

size_t ParticleMeshVertexStride(uint32_t normalTangentMask) {
    // Position 12, normal 12, colour 4, uv 8, tangent 16: 24 bytes for mask 0, 36 for mask 2 and
    // 52 for mask 34. It must agree with what WriteMeshParticleVertices writes.
    return 12 + ((normalTangentMask & 2u) != 0 ? 12 : 0) + 4 + 8 + ((normalTangentMask & 32u) != 0 ? 16 : 0);
}

bool WriteMeshParticleVertices(uint8_t* out, uint32_t normalTangentMask, const ParticleMeshStreams& mesh,
                               const Matrix4x4f& M, const Matrix4x4f& R, ColorRGBA32 particleColor) {
    if (normalTangentMask != 0 && normalTangentMask != 2 && normalTangentMask != 34) {
        ErrorString("Invalid normalTangentMask");
        return false;
    }
    const bool writeNormal = (normalTangentMask & 2u) != 0;
    const bool writeTangent = (normalTangentMask & 32u) != 0;
    const size_t stride = ParticleMeshVertexStride(normalTangentMask);
    for (uint32_t v = 0; v < mesh.vertexCount; ++v) {
        uint8_t* w = out;
        const Vector3f pos = M.MultiplyPoint3(mesh.position.Read<Vector3f>(v));
        std::memcpy(w, &pos, 12);
        w += 12;
        if (writeNormal) {
            // Goes through R rather than M, so the particle's size does not change the normal's
            // length.
            const Vector3f normal = R.MultiplyVector3(mesh.normal.Read<Vector3f>(v));
            std::memcpy(w, &normal, 12);
            w += 12;
        }
        const uint32_t color = MultiplyColor(particleColor, mesh.color.Read<ColorRGBA32>(v)).GetUInt32();
        std::memcpy(w, &color, 4);
        w += 4;
        const Vector2f uv = mesh.uv.Read<Vector2f>(v);
        std::memcpy(w, &uv, 8);
        w += 8;
        if (writeTangent) {
            const Vector4f t = mesh.tangent.Read<Vector4f>(v);
            const Vector3f rt = R.MultiplyVector3(Vector3f(t.x, t.y, t.z));
            // w is copied unchanged, as it is not part of the direction.
            const float tangent[4] = {rt.x, rt.y, rt.z, t.w};
            std::memcpy(w, tangent, 16);
        }
        out += stride;
    }
    return true;
}

namespace {

// Picks a mesh for each particle, then packs transformed copies into as many chunks as needed and
// draws each chunk before starting the next.
void DrawMeshParticles(const ParticleRenderSetup& setup, const ParticleRendererSettings& settings,
                       const ParticleArrays& ps, const ParticleSystem::RenderValues& values, const Matrix4x4f& L,
                       ParticleDrawDevice& device, const VertexChannelBindings& channels, size_t n) {
    // The slots are built on each draw from the live meshes, so a mesh edited after the renderer awoke is drawn as
    // it is now; the triangle lists are the setup's. The walk stops at the first slot without a mesh, vertices or
    // indices, and at one whose cached triangles name vertices the mesh no longer has.
    struct DrawSlot {
        ParticleMeshStreams streams;
        const uint16_t* indices = nullptr;
        uint32_t indexCount = 0;
    };
    DrawSlot slots[ParticleRendererSettings::kMeshSlots];
    int k = 0;
    for (; k < ParticleRendererSettings::kMeshSlots; ++k) {
        const ParticleRendererSettings::MeshSlot& slot = settings.meshSlots[k];
        if (!slot.used || setup.meshIndexCounts[k] == 0)
            break;
        const Mesh* mesh = dynamic_object_cast<Mesh>(Object::IDToPointer(slot.meshInstanceID));
        if (!GetParticleMeshStreams(mesh, slots[k].streams) || slot.indexedVertices > slots[k].streams.vertexCount)
            break;
        slots[k].indices = setup.meshIndices[k];
        slots[k].indexCount = setup.meshIndexCounts[k];
    }
    if (k == 0)
        return;
    // The view matrix in force now is the one the chunks are drawn with.
    const Matrix4x4f V = device.GetViewMatrix();
    const uint32_t source = device.GetSourceChannels(channels);
    // A tangent request also brings in the normal, so the result is 0, 2 or 34, the masks
    // WriteMeshParticleVertices accepts.
    const uint32_t normalTangentMask = (source & 0x20u) ? ((source & 0x22u) | 2u) : (source & 0x22u);
    const size_t stride = ParticleMeshVertexStride(normalTangentMask);

    std::vector<int> choice(n);
    const float step = 1.0f / float(k);
    for (size_t i = 0; i < n; ++i) {
        // Drawn from the particle's own seed, so the choice follows the particle through sorting
        // and stays the same from draw to draw while the number of usable slots does.
        const float r = ParticleRandomFloat(ps.randomSeed[i], kRandomMeshChoice);
        // Covers an r that rounding leaves just above the last interval's end.
        int chosen = k - 1;
        for (int j = 0; j < k; ++j) {
            // Equal shares of 0 … 1: with three slots, 0.5 falls between 0.333 and 0.667 and picks
            // slot 1. A value on a border goes to the lower slot.
            if (float(j) * step <= r && r <= float(j + 1) * step) {
                chosen = j;
                break;
            }
        }
        choice[i] = chosen;
    }

    size_t first = 0;
    while (first < n) {
        uint32_t vertexTotal = 0, indexTotal = 0;
        size_t end = first;
        while (end < n) {
            const DrawSlot& slot = slots[choice[end]];
            const uint32_t v = slot.streams.vertexCount;
            // 16-bit indices: a chunk never holds more vertices than they can name; a lone mesh always fits.
            if (end > first && (vertexTotal + v > kMaxMeshChunkVertices || indexTotal >= kMaxMeshChunkIndices))
                break;
            vertexTotal += v;
            indexTotal += slot.indexCount;
            ++end;
        }
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        // 13 adds position, colour and uv to the optional normal and tangent, matching the stride
        // used for writing. If no chunk is available, the remaining particles are not drawn.
        if (!vbo.GetChunk(normalTangentMask | 13u, int(vertexTotal), int(indexTotal), kParticleMeshPrimitive,
                          vertexMemory, indexMemory))
            return;
        uint8_t* out = static_cast<uint8_t*>(vertexMemory);
        uint16_t* indexOut = static_cast<uint16_t*>(indexMemory);
        uint32_t base = 0;
        for (size_t i = first; i < end; ++i) {
            const DrawSlot& slot = slots[choice[i]];
            const ParticleMeshStreams& mesh = slot.streams;
            Vector3f axis = ps.usesAxisOfRotation ? ps.axisOfRotation[i] : Vector3f(0, 1, 0);
            const float len = Magnitude(axis);
            // An axis too short to normalise falls back to up, so the quaternion stays of unit
            // length.
            axis = len > 0.00001f ? axis / len : Vector3f(0, 1, 0);
            const float half = ps.rotation[i] * 0.5f;
            const Vector3f xyz = axis * std::sin(half);
            Quaternionf q(xyz.x, xyz.y, xyz.z, std::cos(half));
            Matrix4x4f R;
            R.SetTR(ps.position[i], q);
            Matrix4x4f M = R;
            // Scales only the 3 × 3 part, leaving the particle's place as it is. R stays unscaled
            // for the normals. The screen-size limit of the quad modes is not applied here.
            for (int c = 0; c < 3; ++c)
                for (int row = 0; row < 3; ++row)
                    M.Get(row, c) *= values.sizes[i];
            WriteMeshParticleVertices(out, normalTangentMask, mesh, M, R, values.colors[i]);
            out += stride * mesh.vertexCount;
            // Shifts the mesh's own indices past the vertices already in this chunk; the chunk's
            // vertex limit keeps the sum within 16 bits.
            for (uint32_t x = 0; x < slot.indexCount; ++x)
                *indexOut++ = uint16_t(slot.indices[x] + base);
            base += mesh.vertexCount;
        }
        vbo.ReleaseChunk(int(vertexTotal), int(indexTotal));
        // The vertices are still in the particles' space, so the device has to apply both L and V.
        device.SetViewMatrix(V);
        device.SetWorldMatrix(L);
        vbo.DrawChunk(channels);
        first = end;
    }
}

} // namespace

void DrawParticleGeometry(const ParticleSystem& top, const ParticleRendererSettings& settings, const ParticleArrays& ps,
                          const ParticleSystem::RenderValues& values, const Matrix4x4f& L, const Matrix4x4f& V,
                          const ParticleCamera& camera, ParticleDrawDevice& device,
                          const VertexChannelBindings& channels, uint8_t* vertexTarget, size_t n) {
    const ParticleRenderSetup setup = BuildParticleRenderSetup(top, settings, camera, V, values.hasSheetFrames);
    // Mesh mode goes to the device even when vertexTarget is given.
    if (settings.m_RenderMode == kParticleRenderMesh) {
        DrawMeshParticles(setup, settings, ps, values, L, device, channels, n);
        return;
    }
    const Matrix4x4f C = V * L;
    Matrix4x4f D;
    InvertMatrix4x4Full(V, D);
    // The caller's buffer receives all n particles at once and nothing is drawn; it must hold 4 ·
    // n vertices, 208 bytes per particle.
    if (vertexTarget != nullptr) {
        FillVertices(reinterpret_cast<ParticleVertex*>(vertexTarget), setup, settings, ps, values, 0, n, C, D,
                     settings.m_RenderMode);
        return;
    }
    // 12,000 particles, for example, go out as chunks of 5333, 5333 and 1334.
    for (size_t first = 0; first < n; first += kMaxParticlesPerQuadChunk) {
        const size_t count = std::min(kMaxParticlesPerQuadChunk, n - first);
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kParticleQuadChannels, int(4 * count), 0, kParticleQuadPrimitive, vertices, indices))
            return;
        FillVertices(static_cast<ParticleVertex*>(vertices), setup, settings, ps, values, first, first + count, C, D,
                     settings.m_RenderMode);
        vbo.ReleaseChunk(int(4 * count), 0);
        // The positions already went through V as part of C, so V must not be applied a second
        // time; it is put back after the draw.
        device.SetViewMatrix(Matrix4x4f());
        vbo.DrawChunk(channels);
        device.SetViewMatrix(V);
    }
}
