// What the particle renderer draws, in which order and in which groups.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/particles/ParticleGeometry.h"

namespace {

// Without a findSettings hook no object counts as having its own renderer, so every child system
// is then drawn by its top system.
bool HasOwnRenderer(GameObject& gameObject) {
    const ParticleRendererLink& link = GetParticleRendererLink();
    return link.findSettings != nullptr && link.findSettings(gameObject) != nullptr;
}

// The drawn set: the top system, then depth first every child system without a renderer of its own. Visiting
// takes no list, so the per-frame paths (bounds after every update) allocate nothing.
template <class Visit> void ForEachDrawnChild(ParticleSystem& system, Visit&& visit) {
    GameObject* gameObject = system.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    for (int c = 0; c < transform->GetChildrenCount(); ++c) {
        Transform* child = transform->GetChild(c);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childObject == nullptr)
            continue;
        ParticleSystem* childSystem = childObject->QueryComponent<ParticleSystem>();
        // Skipping a child here also skips its subtree: a system below an object without a
        // particle system, or below one with its own renderer, is not reached from this top. If A
        // has child B with its own renderer and B has child C, drawing A leaves C to B.
        if (childSystem == nullptr || HasOwnRenderer(*childObject))
            continue;
        visit(*childSystem);
        ForEachDrawnChild(*childSystem, visit);
    }
}
template <class Visit> void ForEachDrawnSystem(ParticleSystem& top, Visit&& visit) {
    visit(top);
    ForEachDrawnChild(top, visit);
}

// Lists the systems in visiting order. The pointers are borrowed, so the list is good only while
// the hierarchy stays as it is.
std::vector<ParticleSystem*> DrawnSystems(ParticleSystem& top) {
    std::vector<ParticleSystem*> systems;
    ForEachDrawnSystem(top, [&systems](ParticleSystem& system) { systems.push_back(&system); });
    return systems;
}

// The matrix leaves out the transform's scale, like the localToWorld that AwakeFromLoad stores. A
// system without a transform gets a default-constructed matrix.
Matrix4x4f SystemMatrix(const ParticleSystem& system) {
    GameObject* gameObject = system.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f();
}

// Packs the particles of all systems one after another into target, whose arrays and values must
// already have room for the sum of their counts. Only the arrays that drawing needs are copied.
// With counts 10 and 5 the second system fills the range [10, 15).
void GatherDrawnParticles(ParticleArrays& target, ParticleSystem::RenderValues& values,
                          const std::vector<ParticleSystem*>& systems, bool meshMode) {
    size_t index = 0;
    for (ParticleSystem* system : systems) {
        const ParticleArrays& ps = system->GetParticles();
        const size_t n = ps.Count();
        const size_t start = index;
        std::copy_n(ps.position.begin(), n, target.position.begin() + start);
        std::copy_n(ps.velocity.begin(), n, target.velocity.begin() + start);
        std::copy_n(ps.animatedVelocity.begin(), n, target.animatedVelocity.begin() + start);
        std::copy_n(ps.rotation.begin(), n, target.rotation.begin() + start);
        std::copy_n(ps.size.begin(), n, target.size.begin() + start);
        std::copy_n(ps.color.begin(), n, target.color.begin() + start);
        std::copy_n(ps.randomSeed.begin(), n, target.randomSeed.begin() + start);
        std::copy_n(ps.lifetime.begin(), n, target.lifetime.begin() + start);
        std::copy_n(ps.startLifetime.begin(), n, target.startLifetime.begin() + start);
        if (meshMode) {
            if (ps.usesAxisOfRotation)
                std::copy_n(ps.axisOfRotation.begin(), n, target.axisOfRotation.begin() + start);
            else
                std::fill_n(target.axisOfRotation.begin() + start, n, Vector3f(0, 1, 0));
        }
        // A system that moves with its transform keeps its particles in local space, so they are
        // brought to world space here, where particles from different systems can share one block.
        // Positions take the translation too, while velocities and axes are only directions.
        if (system->GetSettings().moveWithTransform) {
            const Matrix4x4f m = SystemMatrix(*system);
            for (size_t i = start; i < start + n; ++i) {
                target.position[i] = m.MultiplyPoint3(target.position[i]);
                target.velocity[i] = m.MultiplyVector3(target.velocity[i]);
                target.animatedVelocity[i] = m.MultiplyVector3(target.animatedVelocity[i]);
                if (meshMode)
                    target.axisOfRotation[i] = m.MultiplyVector3(target.axisOfRotation[i]);
            }
        }
        // Each system colours and sizes its own range with its own modules, so this must happen
        // per system, before sorting mixes the ranges.
        system->PrepareRenderValues(target, values, start, start + n);
        index += n;
    }
}

} // namespace

// Walks the same set as DrawnSystems, so the result can size the arrays that GatherDrawnParticles
// fills.
size_t CountDrawnParticles(ParticleSystem& system) {
    size_t n = 0;
    ForEachDrawnSystem(system, [&n](ParticleSystem& s) { n += s.GetParticleCount(); });
    return n;
}

// Live and pending particles are both switched, so that the two sets keep the same layout.
void PrepareMeshMode(ParticleSystem& system) {
    ForEachDrawnSystem(system, [](ParticleSystem& s) {
        if (!s.GetParticles().usesAxisOfRotation)
            s.GetParticles().SetUsesAxisOfRotation();
        if (!s.GetPendingParticles().usesAxisOfRotation)
            s.GetPendingParticles().SetUsesAxisOfRotation();
    });
}

// With isTop the first visited system overwrites min and max, so their old contents do not matter.
// Without it they must hold valid bounds on entry, because each box only widens them.
void CombineBounds(ParticleSystem& top, Vector3f& min, Vector3f& max, bool isTop) {
    bool first = true;
    ForEachDrawnSystem(top, [&](ParticleSystem& system) {
        const SimulationState& state = system.GetState();
        Vector3f center = (state.boundsMin + state.boundsMax) * 0.5f;
        Vector3f extents = (state.boundsMax - state.boundsMin) * 0.5f;
        // Bounds of a system that does not move with its transform are in world space, so the box
        // is brought into the system's own space.
        if (!system.GetSettings().moveWithTransform) {
            Matrix4x4f toLocal;
            InvertAffineMatrix(SystemMatrix(system), toLocal);
            const Vector3f c = toLocal.MultiplyPoint3(center);
            Vector3f e;
            // Taking absolute matrix entries gives the axis-aligned box around the rotated one
            // without transforming eight corners. A quarter turn about z makes extents (2, 1, 0)
            // into (1, 2, 0).
            for (int row = 0; row < 3; ++row)
                e[row] = std::fabs(toLocal.Get(row, 0)) * extents.x + std::fabs(toLocal.Get(row, 1)) * extents.y +
                         std::fabs(toLocal.Get(row, 2)) * extents.z;
            center = c;
            extents = e;
        }
        const Vector3f a = center - extents, b = center + extents;
        if (isTop && first) {
            min = a;
            max = b;
        } else {
            min = Min(min, Min(a, b));
            max = Max(max, Max(a, b));
        }
        first = false;
    });
}

// Draws n particles, where n must be CountDrawnParticles of this system and greater than zero. A
// null vertexTarget leaves the geometry code without a shared chunk to write to.
void RenderParticles(ParticleSystem& system, ParticleRendererSettings& settings, const ParticleCamera& camera,
                     ParticleDrawDevice& device, const VertexChannelBindings& channels, uint8_t* vertexTarget,
                     size_t n) {
    const Matrix4x4f V = device.GetViewMatrix();
    const bool meshMode = settings.m_RenderMode == kParticleRenderMesh;
    // The top system's arrays are used directly when they hold all n particles, even if it has
    // empty children. With 10 of its own and n = 15, the other 5 come from children and everything
    // is copied into one block.
    const bool gathered = system.GetParticleCount() < n;
    if (meshMode)
        PrepareMeshMode(system);
    Matrix4x4f L;
    // L stays at its default for gathered particles, since GatherDrawnParticles has already
    // applied each system's matrix. Applying it again would move them twice.
    if (!gathered && system.GetSettings().moveWithTransform)
        L = SystemMatrix(system);
    ParticleSystem::RenderValues values;
    values.colors.resize(n);
    values.sizes.resize(n);
    // The gathered particles live in one block for this draw instead of an allocation per array.
    std::unique_ptr<float[]> block;
    ParticleArrays temporary;
    const ParticleArrays* source = &system.GetParticles();
    if (gathered) {
        // The axis array is switched on before BufferSize is asked and the buffer attached, so
        // that both see the final layout.
        if (meshMode)
            temporary.SetUsesAxisOfRotation();
        block = std::make_unique<float[]>(temporary.BufferSize(n) / sizeof(float));
        temporary.AttachToBuffer(block.get(), n);
        GatherDrawnParticles(temporary, values, DrawnSystems(system), meshMode);
        SortParticles(temporary, &values, settings.m_SortMode, V, n);
        source = &temporary;
    } else {
        // This path sorts the system's own arrays in place and only then computes colours and
        // sizes, so there are no values to reorder. The gathered path has its values before the
        // sort and therefore hands them to SortParticles.
        if (system.m_UV->enabled) {
            values.sheetFrames.assign(n, 0.0f);
            values.hasSheetFrames = true;
        }
        Matrix4x4f M;
        MultiplyAffineMatrices(V, L, M);
        SortParticles(system.GetParticles(), nullptr, settings.m_SortMode, M, n);
        system.PrepareRenderValues(system.GetParticles(), values, 0, n);
    }
    DrawParticleGeometry(system, settings, *source, values, L, V, camera, device, channels, vertexTarget, n);
}

// Jobs may still be writing the particle arrays, so they are finished before anything is counted.
// The result is false when there is no camera or no particle to draw.
bool RenderParticleSystem(ParticleSystem& system, ParticleRendererSettings& settings, const ParticleCamera* camera,
                          ParticleDrawDevice& device, const VertexChannelBindings& channels) {
    ParticleSystem::SyncJobs();
    if (camera == nullptr)
        return false;
    const size_t n = CountDrawnParticles(system);
    if (n == 0)
        return false;
    RenderParticles(system, settings, *camera, device, channels, nullptr, n);
    return true;
}

namespace {

// Draws k items holding total particles together. Up to kMaxParticlesPerQuadChunk they share one
// vertex chunk and one draw call; above that no chunk is taken and RenderParticles gets a null
// target.
void RenderGroup(const ParticleRenderItem* items, size_t k, size_t total, const ParticleCamera& camera,
                 ParticleDrawDevice& device, const VertexChannelBindings& channels) {
    // The first item's properties serve the whole group.
    if (k > 0 && items[0].properties != nullptr)
        device.SetMaterialProperties(*items[0].properties);
    const Matrix4x4f V = device.GetViewMatrix();
    DynamicVBO& vbo = device.GetDynamicVBO();
    uint8_t* chunk = nullptr;
    if (total <= kMaxParticlesPerQuadChunk) {
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kParticleQuadChannels, int(4 * total), 0, kParticleQuadPrimitive, vertices, indices))
            return;
        chunk = static_cast<uint8_t*>(vertices);
    }
    size_t offset = 0;
    for (size_t i = 0; i < k; ++i) {
        if (items[i].system == nullptr || items[i].settings == nullptr)
            continue;
        const size_t c = CountDrawnParticles(*items[i].system);
        if (c == 0)
            continue;
        // Each particle takes four vertices, so if the first system has 100 particles, the second
        // writes from vertex 400 on. Skipped items do not advance the offset, which leaves no gap.
        RenderParticles(*items[i].system, *items[i].settings, camera, device, channels,
                        chunk != nullptr ? chunk + sizeof(ParticleVertex) * 4 * offset : nullptr, c);
        offset += c;
    }
    if (chunk != nullptr) {
        vbo.ReleaseChunk(int(4 * total), 0);
        // The shared chunk is drawn without a further view transform, and the old view matrix is
        // put back afterwards for whatever is drawn next.
        device.SetViewMatrix(Matrix4x4f());
        vbo.DrawChunk(channels);
        if (k > 1)
            device.AddBatchingStats(int(2 * total), int(4 * total), int(k));
        device.SetViewMatrix(V);
    }
}

} // namespace

// Cuts the items into consecutive runs that fit one chunk, keeping their order. With a limit of L
// and counts L - 10, 20 and L + 5, the first two do not fit together, so each becomes a group, and
// the third is drawn alone without a chunk.
void RenderMultipleParticleSystems(const ParticleRenderItem* items, size_t count, const ParticleCamera& camera,
                                   ParticleDrawDevice& device, const VertexChannelBindings& channels) {
    ParticleSystem::SyncJobs();
    size_t start = 0;
    size_t total = 0;
    size_t i = 0;
    while (i < count) {
        const size_t c = items[i].system != nullptr ? CountDrawnParticles(*items[i].system) : 0;
        if (total + c < kMaxParticlesPerQuadChunk + 1) {
            total += c;
            ++i;
            continue;
        }
        // The run so far is drawn without item i, which is then looked at again with total at
        // zero. That second look either opens a new run with it or finds it too large for any
        // chunk.
        if (total > 0) {
            RenderGroup(items + start, i - start, total, camera, device, channels);
            total = 0;
            start = i;
            continue;
        }
        // Reached only when the item exceeds the limit by itself. Items between start and i can be
        // passed over, because total is zero and they have nothing to draw.
        RenderGroup(items + i, 1, c, camera, device, channels);
        ++i;
        start = i;
    }
    if (total > 0)
        RenderGroup(items + start, count - start, total, camera, device, channels);
}
