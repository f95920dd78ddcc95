#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

// The geometry of drawn particles, built on the CPU: camera-facing quads in view space for the four quad modes,
// and copies of up to four small meshes in mesh mode. Main thread, inside the renderer's draw.

// One quad corner: 52 bytes, channel mask 47 (position, normal, colour, uv, tangent).
struct ParticleVertex {
    Vector3f position; // view space
    Vector3f normal;
    uint32_t color;
    float uv[2];
    float tangent[4]; // next sheet frame's (u, v), blend fraction, 0
};
static_assert(sizeof(ParticleVertex) == 52, "the quad vertex layout is fixed");

inline constexpr uint32_t kParticleQuadChannels = 47;
inline constexpr int kParticleQuadPrimitive = 2; // the dynamic buffer's quads
inline constexpr int kParticleMeshPrimitive = 0; // triangles
inline constexpr size_t kMaxParticlesPerQuadChunk = 5333;
inline constexpr uint32_t kMaxMeshChunkVertices = 65536;
inline constexpr uint32_t kMaxMeshChunkIndices = 32000;

// The per-draw terms, computed once per draw.
struct ParticleRenderSetup {
    Matrix4x4f viewMatrix;
    Vector3f cameraVelocity; // view space
    // The renderer's mesh cache, slot by slot while slots are in use: each cached triangle list and its length.
    const uint16_t* meshIndices[ParticleRendererSettings::kMeshSlots] = {};
    uint32_t meshIndexCounts[ParticleRendererSettings::kMeshSlots] = {};
    int tilesX = 1, tilesY = 1;
    float maxSizeDepthFactor = 0.0f;
    float maxSizeConstant = 0.0f;
    float tileCount = 1.0f, tileU = 1.0f, tileV = 1.0f;
    Vector3f axisU, axisV;
    bool hasSheetFrames = false;
    float cornerNormalWeight = 0.0f;
    Vector3f normalBase;
};

ParticleRenderSetup BuildParticleRenderSetup(const ParticleSystem& topSystem, const ParticleRendererSettings& settings,
                                             const ParticleCamera& camera, const Matrix4x4f& view, bool hasSheetFrames);

// Writes four vertices per particle of [first, end) of the quad mode `mode` into out (indexed from first), through
// the filler of that mode: C is the model-view matrix, D the inverse view matrix.
void FillVertices(ParticleVertex* out, const ParticleRenderSetup& setup, const ParticleRendererSettings& settings,
                  const ParticleArrays& ps, const ParticleSystem::RenderValues& values, size_t first, size_t end,
                  const Matrix4x4f& C, const Matrix4x4f& D, int mode);
// The fillers: camera-facing quads turned by the particle's rotation; quads stretched along the view-space
// velocity; quads in the plane of the setup's axes (the horizontal and the vertical billboard alike).
void FillBillboardVertices(ParticleVertex* out, const ParticleRenderSetup& setup, const ParticleArrays& ps,
                           const ParticleSystem::RenderValues& values, size_t first, size_t end, const Matrix4x4f& C,
                           const Matrix4x4f& D);
void FillStretchedVertices(ParticleVertex* out, const ParticleRenderSetup& setup,
                           const ParticleRendererSettings& settings, const ParticleArrays& ps,
                           const ParticleSystem::RenderValues& values, size_t first, size_t end, const Matrix4x4f& C,
                           const Matrix4x4f& D);
void FillOrientedVertices(ParticleVertex* out, const ParticleRenderSetup& setup, const ParticleArrays& ps,
                          const ParticleSystem::RenderValues& values, size_t first, size_t end, const Matrix4x4f& C,
                          const Matrix4x4f& D);

// A mesh's vertex streams as mesh-mode particles read them, straight from the mesh's vertex data: (pointer, byte
// stride) each; a stream the mesh lacks points at a constant with stride 0 (normal and tangent zero, colour opaque
// white, uv (0, 0)). Valid until the mesh changes; built for every draw.
struct ParticleMeshStreams {
    struct Stream {
        const uint8_t* data = nullptr;
        size_t stride = 0;
        template <class T> T Read(size_t i) const {
            T value;
            std::memcpy(&value, data + i * stride, sizeof(T));
            return value;
        }
    };
    uint32_t vertexCount = 0;
    Stream position, normal, tangent, color, uv;
};
// False (vertexCount 0) for null or a mesh without float positions.
bool GetParticleMeshStreams(const Mesh* mesh, ParticleMeshStreams& out);

// The mesh-mode vertex: position, then a normal when normalTangentMask has bit 2, colour, uv, then a tangent when
// it has bit 32. Its size in bytes.
size_t ParticleMeshVertexStride(uint32_t normalTangentMask);
// Writes one particle's copy of its mesh in that format: positions through M (the particle's place, rotation and
// size), normals and tangents through R (place and rotation), colours multiplied by the particle's. The mask is
// 0, 2 or 34; any other is reported as "Invalid normalTangentMask" and nothing is written (false).
bool WriteMeshParticleVertices(uint8_t* out, uint32_t normalTangentMask, const ParticleMeshStreams& mesh,
                               const Matrix4x4f& M, const Matrix4x4f& R, ColorRGBA32 color);

// Sort keys of the three sort modes: truncated toward zero and saturated to 32 bits.
int32_t ParticleSortKey(float value);
// Sorts the particles (and, when given, the render values with them) by the renderer's sort mode with matrix m.
void SortParticles(ParticleArrays& ps, ParticleSystem::RenderValues* values, int sortMode, const Matrix4x4f& m,
                   size_t n);

// Draws or fills the geometry of n particles (RenderParticles' last step).
void DrawParticleGeometry(const ParticleSystem& topSystem, const ParticleRendererSettings& settings,
                          const ParticleArrays& ps, const ParticleSystem::RenderValues& values, const Matrix4x4f& L,
                          const Matrix4x4f& V, const ParticleCamera& camera, ParticleDrawDevice& device,
                          const VertexChannelBindings& channels, uint8_t* vertexTarget, size_t n);
