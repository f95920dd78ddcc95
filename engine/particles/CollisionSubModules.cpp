// Collision with planes and with the physics world, and the sub-emitter triggers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/object/hooks/IRaycast.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/particles/ParticlePhysics.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// Marks a ParticleHit that has no surface. The response loop tests for it with ==, so d must keep
// exactly this value until a real plane distance replaces it.
const float kNoHit = std::numeric_limits<float>::max();

// Mixes the key in 8-byte blocks, then folds in the remaining 0 to 7 bytes. memcpy lets the blocks
// be read from an unaligned key; they are read in the machine's own byte order, so hashes can
// differ between platforms.
uint64_t MurmurHash64A(const void* key, size_t length, uint64_t seed) {
    const uint64_t m = 0xc6a4a7935bd1e995ull;
    const int r = 47;
    uint64_t h = seed ^ (length * m);
    const uint8_t* data = static_cast<const uint8_t*>(key);
    const size_t blocks = length / 8;
    for (size_t i = 0; i < blocks; ++i) {
        uint64_t k;
        std::memcpy(&k, data + i * 8, 8);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    const uint8_t* tail = data + blocks * 8;
    // A 12-byte key leaves 4 bytes: it enters at case 4 and falls through to case 1, whose
    // multiply finishes the tail. With no bytes left, that multiply is skipped.
    switch (length & 7) {
    case 7:
        h ^= uint64_t(tail[6]) << 48;
        [[fallthrough]];
    case 6:
        h ^= uint64_t(tail[5]) << 40;
        [[fallthrough]];
    case 5:
        h ^= uint64_t(tail[4]) << 32;
        [[fallthrough]];
    case 4:
        h ^= uint64_t(tail[3]) << 24;
        [[fallthrough]];
    case 3:
        h ^= uint64_t(tail[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= uint64_t(tail[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= uint64_t(tail[0]);
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

// floor(v) as a 32-bit int, saturated: voxel cells of far or non-finite positions stay defined.
int32_t VoxelCell(float v) {
    // Flooring, unlike truncation, puts -0.5 in cell -1 and so keeps it apart from 0.5 in cell 0.
    const float f = std::floor(v);
    // The negated test is also true for NaN, which joins the lowest cell instead of reaching the
    // undefined conversion below.
    if (!(f > -2147483648.0f))
        return std::numeric_limits<int32_t>::min();
    // As a float this limit is 2^31, the first value too large for int32_t; the next float below
    // it, 2147483520, still converts.
    if (f >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    return int32_t(f);
}

// Gives the axis and sign of the largest component as a code from 0 to 5. (0.2, -3, 1) yields 3;
// ties prefer x, then y, so a zero vector yields 1.
uint32_t FaceCode(const Vector3f& d) {
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    // Positive motion along the dominant axis is the even code; zero counts as negative.
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0u : 1u;
    if (ay >= az)
        return d.y > 0.0f ? 2u : 3u;
    return d.z > 0.0f ? 4u : 5u;
}

// Surface found for one particle, as the plane Dot(normal, p) + d = 0 in the space of the particle
// positions. exact marks a ray cast along the particle's own step; planes from stretched rays or
// from the cache leave it false and must pass the crossing tests before they count.
struct ParticleHit {
    Vector3f normal;
    float d = kNoHit;
    bool exact = false;
    int32_t colliderID = -1;
    int32_t bodyID = -1;
};

// Mirrors the particle's motion at the surface through q with normal n: the whole velocity v is scaled by
// 1 - dampen and its normal part by bounce as well.
void ReflectParticle(ParticleArrays& ps, size_t c, const Vector3f& q, const Vector3f& n, const Vector3f& v,
                     float oneMinusDampen, float oneMinusBounce) {
    // With n = (0, 1, 0), the particle 0.2 below q, dampen 0 and bounce 0.5, r.y goes from -0.2 to
    // 0.2, and removing half of its normal part leaves the particle 0.1 above q.
    Vector3f r = ps.position[c] - q;
    r = r - n * (2.0f * Dot(r, n));
    r = r * oneMinusDampen;
    ps.position[c] = q + r - n * (oneMinusBounce * Dot(n, r));
    Vector3f u = v - n * (2.0f * Dot(v, n));
    u = u * oneMinusDampen;
    // v includes the animated velocity, so that part is taken off again; the sum of both arrays is
    // then the reflected velocity.
    ps.velocity[c] = u - n * (oneMinusBounce * Dot(n, u)) - ps.animatedVelocity[c];
}

} // namespace

uint64_t ParticleCollisionCache::Key(const Vector3f& start, const Vector3f& direction, float voxelSize) {
    // Cells are four times taller in y than in x and z. With voxelSize 0.5, the start (1.2, 3,
    // -0.1) falls into cell (2, 1, -1).
    const int32_t cell[3] = {VoxelCell(start.x / voxelSize), VoxelCell(start.y / (4.0f * voxelSize)),
                             VoxelCell(start.z / voxelSize)};
    const uint64_t seed = (uint64_t(0xDEADBEEFu) << 32) | 0x186726FEu;
    // The face code changes only the low three bits, so the six directions out of one cell get six
    // different keys.
    return MurmurHash64A(cell, sizeof(cell), seed) ^ FaceCode(direction);
}

// Returns a plane stored for some segment that began in the same cell with the same dominant
// direction, not necessarily one this segment reaches; UpdateStep therefore checks the crossing
// itself. On a miss, out is left untouched.
bool ParticleCollisionCache::Find(const Vector3f& start, const Vector3f& direction, ParticleHitPlane& out,
                                    float voxelSize) const {
    const auto it = m_Map.find(Key(start, direction, voxelSize));
    if (it == m_Map.end())
        return false;
    out = it->second;
    return true;
}

void CollisionModule::ClampValues() {
    // The comparisons are written so that NaN falls to the lower bound. bounce may reach 2, which
    // makes 1 - bounce as low as -1 and lets a collision add normal speed.
    dampen = dampen > 0.0f ? std::min(dampen, 1.0f) : 0.0f;
    bounce = bounce > 0.0f ? std::min(bounce, 2.0f) : 0.0f;
    energyLossOnCollision = energyLossOnCollision > 0.0f ? std::min(energyLossOnCollision, 1.0f) : 0.0f;
    particleRadius = particleRadius > 0.01f ? particleRadius : 0.01f;
}

// Rebuilds the plane list in simulation space from the transforms' positions and up axes, skipping
// references that resolve to nothing. It has to run before UpdateStep, which reads this list in
// plane mode.
void CollisionModule::PrepareFrame(const PlaybackSettings& settings, SimulationState& state) const {
    state.collisionPlanes.clear();
    for (const PPtr<Transform>& reference : planes) {
        Transform* transform = reference.Get();
        if (transform == nullptr)
            continue;
        const Vector3f n = transform->GetRotation() * Vector3f(0, 1, 0);
        Vector3f nLocal = n;
        Vector3f pLocal = transform->GetPosition();
        if (settings.moveWithTransform) {
            nLocal = state.worldToLocal.MultiplyVector3(n);
            pLocal = state.worldToLocal.MultiplyPoint3(pLocal);
        }
        float d = -Dot(nLocal, pLocal);
        // A scaled matrix can change the normal's length, so normal and d are divided together,
        // which keeps the same plane: length 2 and d -6 become 1 and -3. A zero normal is kept
        // undivided.
        const float len = Magnitude(nLocal);
        CollisionPlane plane;
        plane.normal = len > 0.0f ? nLocal / len : nLocal;
        plane.d = len > 0.0f ? d / len : d;
        state.collisionPlanes.push_back(plane);
    }
}

// Works in two passes: detection fills one ParticleHit per particle from planes, rays or the
// cache, then the response reflects, emits, reports and kills. Positions must already include this
// step's motion, because the start of the path is found by stepping back from them.
void CollisionModule::UpdateStep(const PlaybackSettings& settings, SimulationState& state, ParticleArrays& ps,
                                 size_t from, float dt) {
    size_t count = ps.Count();
    if (from >= count)
        return;
    ps.SetUsesCollisionEvents(collisionMessages);
    const bool useCache = CacheUsable();
    IRaycast* raycaster = GetRaycastInterface();
    const int startBudget = std::max(state.rayBudget, 0);
    // Rays resume where the previous step stopped. A cursor outside [from, count), for example
    // after particles died, starts over at from.
    size_t firstRayIndex = from;
    if (size_t(state.rayCursor) < count && size_t(state.rayCursor) >= from && state.rayCursor >= 0)
        firstRayIndex = size_t(state.rayCursor);

    std::vector<ParticleHit> hits(count);
    size_t detected = 0;
    int raysCast = 0;
    const bool world = type == kCollisionWorld;
    if (!world) {
        for (size_t i = from; i < count; ++i) {
            for (const CollisionPlane& plane : state.collisionPlanes) {
                // Touching is measured from the particle's surface, and the first plane in list
                // order wins even if a later one is deeper.
                if (Dot(plane.normal, ps.position[i]) + plane.d <= particleRadius) {
                    hits[i].normal = plane.normal;
                    hits[i].d = plane.d;
                    hits[i].colliderID = hits[i].bodyID = 0;
                    ++detected;
                    break;
                }
            }
        }
    } else if (raycaster != nullptr) {
        // With the cache, only a window of budgeted particles is cast; without it, all of them
        // are, whatever the budget. For count 100, cursor 90 and budget 30, particles 90 to 99 are
        // cast.
        const size_t exactEnd = useCache ? std::min(count, firstRayIndex + size_t(startBudget)) : count;
        const size_t exactBegin = useCache ? firstRayIndex : from;
        RaycastSegments rays;
        rays.reserve(exactEnd > exactBegin ? exactEnd - exactBegin : 0);
        for (size_t i = exactBegin; i < exactEnd; ++i) {
            RaycastSegment ray;
            ray.id = int32_t(i); // the particle the segment belongs to
            ray.end = ps.position[i];
            ray.start = ps.position[i] - (ps.velocity[i] + ps.animatedVelocity[i]) * dt;
            if (useCache) {
                // The ray is stretched or cut to four voxels so that the plane it finds can serve
                // other particles starting in the same cell. The hit may then lie beyond this
                // particle's own step, which is why exact is false in this mode.
                const Vector3f dir = ray.end - ray.start;
                const float len = Magnitude(dir);
                if (len > 0.0f)
                    ray.end = ray.start + dir * (4.0f * voxelSize / len);
            }
            hits[i].exact = !useCache;
            if (settings.moveWithTransform) {
                ray.start = state.localToWorld.MultiplyPoint3(ray.start);
                ray.end = state.localToWorld.MultiplyPoint3(ray.end);
            }
            rays.push_back(ray);
        }
        std::vector<RaycastBatchHit> rayHits(rays.size());
        const int hitCount = rays.empty() ? 0 : raycaster->RaycastBatch(rays, rayHits, collidesWith.m_Bits, useCache);
        raysCast = int(rays.size());
        // Counts rays rather than hits. detected is only compared with zero, to decide whether the
        // response pass can be skipped.
        detected += rays.size();
        for (int k = 0; k < hitCount && size_t(k) < rayHits.size(); ++k) {
            const RaycastBatchHit& batchHit = rayHits[size_t(k)];
            // The batch reports positions in rays, which ray.id then maps back to the particle. An
            // index outside the batch is ignored.
            if (batchHit.segment < 0 || size_t(batchHit.segment) >= rays.size())
                continue;
            const RaycastSegment& ray = rays[size_t(batchHit.segment)];
            const RaycastQueryHit& hit = batchHit.hit;
            Vector3f point = hit.point, normal = hit.normal;
            if (settings.moveWithTransform) {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            ParticleHit& record = hits[size_t(ray.id)];
            record.normal = normal;
            // The offset is computed after point and normal have both been moved into simulation
            // space, since the response compares it with simulation-space positions.
            record.d = -Dot(normal, point);
            record.colliderID = hit.collider;
            record.bodyID = hit.body;
            if (useCache) {
                ParticleHitPlane plane{normal, record.d, hit.collider, hit.body};
                collisionCache.Insert(ray.start, ray.end - ray.start, plane, voxelSize);
            }
        }
        if (useCache) {
            // Particles outside the ray window take a plane from the cache, including those stored
            // just above. A miss leaves them without a hit for this step.
            for (size_t i = from; i < count; ++i) {
                if (i >= exactBegin && i < exactEnd)
                    continue;
                Vector3f start = ps.position[i] - (ps.velocity[i] + ps.animatedVelocity[i]) * dt;
                Vector3f end = ps.position[i];
                // Insert was given world-space segments, so the lookup has to use world space too
                // or it would search other cells.
                if (settings.moveWithTransform) {
                    start = state.localToWorld.MultiplyPoint3(start);
                    end = state.localToWorld.MultiplyPoint3(end);
                }
                ParticleHitPlane plane;
                if (collisionCache.Find(start, end - start, plane, voxelSize)) {
                    hits[i].normal = plane.normal;
                    hits[i].d = plane.d;
                    hits[i].colliderID = plane.colliderID;
                    hits[i].bodyID = plane.bodyID;
                    ++detected;
                }
            }
        }
    }
    // The cursor moves by the whole budget even if fewer rays were cast. In the example of 90 plus
    // 30 it becomes 120, and the range check restarts the next step at from.
    state.rayCursor = int32_t(firstRayIndex) + startBudget;
    // Uncached casting can use more rays than the budget allows, so the remainder stops at zero.
    state.rayBudget = std::max(0, state.rayBudget - raysCast);
    if (detected == 0)
        return;

    const float offset = world ? 1e-5f : particleRadius;
    const float oneMinusDampen = 1.0f - dampen;
    const float oneMinusBounce = 1.0f - bounce;
    const float minKillSpeedSq = minKillSpeed * minKillSpeed;
    size_t c = from;
    while (c < count) {
        ParticleHit& hit = hits[c];
        if (hit.d == kNoHit) {
            ++c;
            continue;
        }
        const Vector3f n = hit.normal;
        const Vector3f v = ps.velocity[c] + ps.animatedVelocity[c];
        const Vector3f s = v * dt;
        Vector3f q;
        if (world) {
            // h is the step's movement along the normal. A particle moving away from or along an
            // approximate plane cannot hit it from the front, so it is passed over; exact hits are
            // kept.
            const float h = Dot(n, s);
            if (h >= 0.0f && !hit.exact) {
                ++c;
                continue;
            }
            const Vector3f prev = ps.position[c] - s;
            // t is the fraction of the step at which the path meets the plane. With n = (0, 1, 0),
            // d 0, prev.y 1 and s.y -4, t is 0.25. Approximate planes must be crossed within this
            // step, so t outside 0 to 1, or NaN, drops them.
            const float t = -(hit.d + Dot(n, prev)) / h;
            if (!hit.exact && !(t >= 0.0f && t <= 1.0f)) {
                ++c;
                continue;
            }
            // An exact ray parallel to the surface gives no finite crossing: nothing to reflect at.
            if (!std::isfinite(t)) {
                ++c;
                continue;
            }
            // The small offset along the normal puts the reflection point just off the surface
            // rather than on it.
            q = prev + s * t + n * offset;
        } else {
            const float g = Dot(n, ps.position[c]) + hit.d;
            if (g > particleRadius) {
                ++c;
                continue;
            }
            // Without movement along the normal there is no contact time to solve for, and the
            // division below would be by zero.
            const float k = Dot(n, v);
            if (k == 0.0f) {
                ++c;
                continue;
            }
            // Here t is in seconds and points to the moment the centre was one radius from the
            // plane. With radius 0.5, g 0.1 and k -2 it is -0.2, so q lies 0.2 seconds back along
            // the path.
            const float t = -(g - particleRadius) / k;
            q = ps.position[c] + v * t;
        }
        ReflectParticle(ps, c, q, n, v, oneMinusDampen, oneMinusBounce);

        // Triggered after the reflection, so sub-emitters inherit the new position and velocity.
        // The window from 0 to 1e-4 picks up bursts at time zero, while a rate over time of 100
        // adds just 0.01 particles. No fraction is carried between collisions.
        const std::vector<SubEmitterSnapshot>& collisionSnapshots = state.snapshots[kSubEmitterCollision];
        for (size_t k = 0; k < collisionSnapshots.size(); ++k) {
            EmissionState emit;
            TriggerSubEmitter(emit, collisionSnapshots[k], settings, state, ps, kSubEmitterCollision, int(k), c, 0.0f,
                              1e-4f, 1.0f);
        }
        // The loss is a share of the starting lifetime, not of what remains: 0.25 of a 4 second
        // life takes 1 second per collision.
        ps.lifetime[c] -= energyLossOnCollision * ps.startLifetime[c];
        // Plane mode sets the collider ID to 0, so it raises no events. Events carry the velocity
        // from before the reflection, in world space.
        if (ps.usesCollisionEvents && hit.colliderID != 0) {
            ParticleCollisionEvent event;
            event.intersection = q;
            event.normal = n;
            event.velocity = v;
            if (settings.moveWithTransform) {
                event.intersection = state.localToWorld.MultiplyPoint3(q);
                event.normal = state.localToWorld.MultiplyVector3(n);
                event.velocity = state.localToWorld.MultiplyVector3(v);
            }
            event.colliderID = hit.colliderID;
            event.bodyID = hit.bodyID;
            ps.AddCollisionEvent(event);
        }
        if (ps.lifetime[c] < 0.0f || SqrMagnitude(ps.velocity[c] + ps.animatedVelocity[c]) < minKillSpeedSq) {
            // KillParticle moves the last particle into slot c, so its hit record has to move
            // along first, while count still includes it. c is not advanced because the moved
            // particle has yet to be handled.
            hits[c] = hits[count - 1];
            KillParticle(settings, state, ps, c, count);
            continue;
        }
        ++c;
    }
    // Kills only lowered the local count; the arrays are cut to the survivors here.
    ps.Resize(count);
    if (ps.usesCollisionEvents)
        ps.SortCollisionEvents();
}

// --- SubModule ------------------------------------------------------------------------------------------------------

namespace {

// The systems of one occasion's two references in slot order, without gaps: a reference to a destroyed system
// resolves to nothing, and the other one takes slot 0.
int ResolveSubEmitters(const PPtr<ParticleSystem>& first, const PPtr<ParticleSystem>& second,
                       ParticleSystem* out[2]) {
    // Slots in out beyond the returned number are not written.
    int n = 0;
    for (const PPtr<ParticleSystem>* ref : {&first, &second})
        if (ParticleSystem* system = ref->Get())
            out[n++] = system;
    return n;
}

} // namespace

int SubModule::GetBirthEmitters(ParticleSystem* out[2]) const {
    return ResolveSubEmitters(subEmitterBirth, subEmitterBirth1, out);
}
int SubModule::GetCollisionEmitters(ParticleSystem* out[2]) const {
    return ResolveSubEmitters(subEmitterCollision, subEmitterCollision1, out);
}
int SubModule::GetDeathEmitters(ParticleSystem* out[2]) const {
    return ResolveSubEmitters(subEmitterDeath, subEmitterDeath1, out);
}

int SubModule::GetEmitters(int occasion, ParticleSystem* out[2]) const {
    switch (occasion) {
    case kSubEmitterBirth:
        return GetBirthEmitters(out);
    case kSubEmitterCollision:
        return GetCollisionEmitters(out);
    case kSubEmitterDeath:
        return GetDeathEmitters(out);
    default:
        return 0;
    }
}

int SubModule::GetAllSubEmitters(ParticleSystem* out[6]) const {
    // Clearing all six entries first leaves null in those past the returned count. Each occasion
    // adds at most two, written directly after the previous ones, so the result has no gaps.
    std::fill(out, out + 6, nullptr);
    int n = 0;
    for (int occasion = 0; occasion < 3; ++occasion)
        n += GetEmitters(occasion, out + n);
    return n;
}

int SubModule::CountSubEmitters(int occasion) const {
    ParticleSystem* systems[2];
    return GetEmitters(occasion, systems);
}

void SubModule::UpdateStep(const PlaybackSettings& settings, SimulationState& state, ParticleArrays& ps, size_t from,
                           size_t to, float dt) const {
    // Every particle keeps its own emission fraction per birth slot, so slow rates still add up
    // over several steps. Snapshots without an accumulator array are not run.
    const std::vector<SubEmitterSnapshot>& births = state.snapshots[kSubEmitterBirth];
    for (size_t k = 0; k < births.size() && int(k) < ps.numEmitAccumulators; ++k) {
        const float D = births[k].startDelay;
        const float L = births[k].length;
        for (size_t j = from; j < to; ++j) {
            // Age at the start of the step, with lifetime already reduced by dt. For startLifetime
            // 5, lifetime 3.9 and dt 0.1 it is 1.0; a startDelay of 0.4 gives t = 0.6. Particles
            // born within the step would come out negative and are raised to 0.
            const float age = ps.startLifetime[j] - ps.lifetime[j] - dt;
            const float t = std::max(age, 0.0f) - D;
            if (!(t >= 0.0f && t < L))
                continue;
            EmissionState emit;
            emit.emitFraction = ps.emitAccumulator[k][j];
            TriggerSubEmitter(emit, births[k], settings, state, ps, kSubEmitterBirth, int(k), j, t, dt, L);
            ps.emitAccumulator[k][j] = emit.emitFraction;
        }
    }
}

// Counts what one parent particle emits in a time window and hands the result on as a world-space
// command, queued or run at once. emit is updated even when nothing is emitted, so the caller can
// store the fraction.
void TriggerSubEmitter(EmissionState& emit, const SubEmitterSnapshot& snapshot, const PlaybackSettings& settings,
                       SimulationState& state, const ParticleArrays& ps, int occasion, int slot, size_t i,
                       float startTime, float duration, float length) {
    Vector3f p = ps.position[i];
    Vector3f v = ps.velocity[i] + ps.animatedVelocity[i];
    if (settings.moveWithTransform) {
        p = state.localToWorld.MultiplyPoint3(p);
        v = state.localToWorld.MultiplyVector3(v);
    }
    // Emission stops at the end of the sub-emitter's length even if the step reaches past it.
    const float end = std::min(startTime + duration, length);
    const EmissionCounts counts = snapshot.emission.EmissionCount(emit, v, startTime, end, duration, length);
    if (counts.total == 0)
        return;
    SubEmitCommand command;
    command.carry = emit;
    command.position = p;
    command.velocity = v;
    command.occasion = occasion;
    command.slot = slot;
    // The counts are unsigned and the command fields signed, so larger values are capped at the
    // signed maximum.
    command.particleCount = int32_t(std::min<uint32_t>(counts.total, 0x7FFFFFFFu));
    command.rateCount = int32_t(std::min<uint32_t>(counts.rateCount, 0x7FFFFFFFu));
    command.stepLength = duration;
    command.timeOffset = startTime;
    command.age = 0.0f;
    if (state.deferSubEmitters) {
        // A full queue drops the command instead of growing past subEmitCapacity.
        if (state.subEmitCommands.size() < state.subEmitCapacity)
            state.subEmitCommands.push_back(command);
        return;
    }
    if (snapshot.system != nullptr)
        snapshot.system->EmitFromParent(command, true);
}

// Fires the death sub-emitters while the particle's data is still in place, then overwrites it
// with the last one. index must be below count. The arrays keep their size, so the caller has to
// resize them and look at index again.
void KillParticle(const PlaybackSettings& settings, SimulationState& state, ParticleArrays& ps, size_t index,
                  size_t& count) {
    const std::vector<SubEmitterSnapshot>& deaths = state.snapshots[kSubEmitterDeath];
    for (size_t k = 0; k < deaths.size(); ++k) {
        EmissionState emit;
        TriggerSubEmitter(emit, deaths[k], settings, state, ps, kSubEmitterDeath, int(k), index, 0.0f, 1e-4f, 1.0f);
    }
    ps.CopyParticle(index, count - 1);
    count -= 1;
}
