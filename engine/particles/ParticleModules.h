#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rand.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/ParticleArrays.h"
#include "engine/particles/ParticleSystemTypes.h"

class Mesh;
class Object;
class Transform;
class ParticleSystem;

// The sixteen modules of a particle system. They are members of the system, not components: each holds its stored
// fields and is called by the system through fixed entry points in a fixed order (see ParticleSystem.h), and only
// while enabled (the initial module always). Entry points that run inside the update job touch only the arrays and
// state they are given.

struct SimulationState;

// The base of every module: the one stored flag. The destructor is its only virtual operation, so a module can be
// owned and freed through this base.
struct ParticleSystemModule {
    bool enabled = false;
    explicit ParticleSystemModule(bool on = false) : enabled(on) {}
    ParticleSystemModule(const ParticleSystemModule&) = default;
    ParticleSystemModule& operator=(const ParticleSystemModule&) = default;
    virtual ~ParticleSystemModule() = default;
    template <class TransferFunction> void TransferEnabled(TransferFunction& transfer) {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
};

// Per-particle stream constants of the modules.
enum ParticleRandomConstant : uint32_t {
    kRandomStartSpeed = 0x96AA4DE3u,
    kRandomVelocity = 0xE0FBD834u,
    kRandomForce = 0x12460F3Bu,
    kRandomClampVelocity = 0x13371337u,
    kRandomRotation = 0x6AED452Eu,
    kRandomRotationBySpeed = 0xDEC4AEA1u,
    kRandomColor = 0x591BC05Cu,
    kRandomColorBySpeed = 0x40EB95E4u,
    kRandomSize = 0x8D2C8431u,
    kRandomSizeBySpeed = 0xF3857F6Fu,
    kRandomSheetFrame = 0x13740583u,
    kRandomSheetRow = 0xAF502044u,
    kRandomMeshChoice = 0xBC524E5Fu,
};

// The process-wide seed counter of systems whose randomSeed is 0 (main thread only).
uint32_t NextParticleSeed();

// How many particles a window emits and how many of them come from the rate (the rest are bursts).
struct EmissionCounts {
    uint32_t total = 0;
    uint32_t rateCount = 0;
};

struct EmissionModule : ParticleSystemModule {
    static constexpr int kMaxBursts = 4;
    int32_t m_Type = 0; // 0 per second of cycle time, 1 per unit of emitter travel
    MinMaxCurve rate;
    float burstTimes[kMaxBursts] = {0, 0, 0, 0};
    uint16_t burstCounts[kMaxBursts] = {30, 30, 30, 30};
    uint8_t m_BurstCount = 0;

    EmissionModule() : ParticleSystemModule(true), rate(1.0f) {}
    // t0, t1: cycle times at the start and end of the window (t1 < t0: the cycle wrapped). Updates the carry.
    EmissionCounts EmissionCount(EmissionState& carry, const Vector3f& emitterVelocity, float t0, float t1, float dt,
                                 float duration) const;
    float RateAt(float u) const;
    void ClampValues();

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(rate, "rate");
        transfer.Transfer(burstCounts[0], "cnt0");
        transfer.Transfer(burstCounts[1], "cnt1");
        transfer.Transfer(burstCounts[2], "cnt2");
        transfer.Transfer(burstCounts[3], "cnt3");
        transfer.Transfer(burstTimes[0], "time0");
        transfer.Transfer(burstTimes[1], "time1");
        transfer.Transfer(burstTimes[2], "time2");
        transfer.Transfer(burstTimes[3], "time3");
        transfer.Transfer(m_BurstCount, "m_BurstCount");
        transfer.Align();
    }
};

// A copy of a sub-emitter system's emission settings, taken on the main thread so that jobs never read another
// system.
struct SubEmitterSnapshot {
    EmissionModule emission;
    float startLifetimeScalar = 0.0f;
    float startDelay = 0.0f;
    float length = 0.0f; // lengthInSec, or the largest float when the sub-system loops
    ParticleSystem* system = nullptr;
};

// The run-time state of a system; never stored.
struct SimulationState {
    float accumulatedDt = 0.0f;
    float delayRemaining = 0.0f;
    bool playing = false;
    bool needRestart = true;
    bool stopEmitting = false;
    int32_t rayBudget = 0;
    int32_t rayCursor = 0;
    bool isSubEmitter = false;
    bool deferSubEmitters = false;
    bool supportsProcedural = true;
    bool proceduralInvalidated = false;
    bool culled = false;
    double culledTime = 0.0;
    int32_t cycleCount = 0;
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;
    Vector3f emitterVelocity;
    // Unscaled until the first prepared frame: a sub-emitter that is emitted into before it ever ran a frame would
    // otherwise place every particle at the shape's centre.
    Vector3f emitterScale{1.0f, 1.0f, 1.0f};
    Vector3f boundsMin;
    Vector3f boundsMax;
    float maxSize = 0.0f;
    float time = 0.0f;
    std::vector<SubEmitterSnapshot> snapshots[3]; // birth, collision, death
    std::vector<WindSourceRecord> windSources;
    std::vector<CollisionPlane> collisionPlanes;
    std::vector<SubEmitCommand> subEmitCommands;
    size_t subEmitCapacity = 0;
    std::vector<EmitReplayRecord> emitReplay;
    EmissionState emissionState;
};

struct InitialModule : ParticleSystemModule {
    MinMaxCurve startLifetime{1.0f};
    MinMaxCurve startSpeed{1.0f};
    MinMaxGradient startColor;
    MinMaxCurve startSize{1.0f};
    MinMaxCurve startRotation{1.0f};
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int32_t maxNumParticles = 1000;
    Rand random{0};

    InitialModule() : ParticleSystemModule(true) {}
    void InitializeParticles(const PlaybackSettings& settings, SimulationState& state, ParticleArrays& ps,
                             const Matrix4x4f& emitMatrix, size_t from, float t);
    void UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps, size_t from,
                    size_t to, float dt) const;
    void UpdateProcedural(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps,
                          const EmitReplayRecord& record);
    Vector3f GetGravity(const PlaybackSettings& settings, const SimulationState& state) const;
    void ResetSeed(const PlaybackSettings& settings);
    // A loaded or reawakened system starts its start-value stream afresh.
    void AwakeFromLoad(ParticleSystem& owner, const PlaybackSettings& settings);
    void ClampValues();

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        enabled = true;
        TransferEnabled(transfer);
        transfer.Transfer(startLifetime, "startLifetime");
        transfer.Transfer(startSpeed, "startSpeed");
        transfer.Transfer(startColor, "startColor");
        transfer.Transfer(startSize, "startSize");
        transfer.Transfer(startRotation, "startRotation");
        transfer.Transfer(gravityModifier, "gravityModifier");
        transfer.Transfer(inheritVelocity, "inheritVelocity");
        transfer.Transfer(maxNumParticles, "maxNumParticles");
    }
};

enum ParticleShape : int32_t {
    kShapeSphere = 0,
    kShapeSphereSurface = 1,
    kShapeHemisphere = 2,
    kShapeHemisphereSurface = 3,
    kShapeConeBase = 4,
    kShapeBox = 5,
    kShapeMesh = 6,
    kShapeConeBaseRim = 7,
    kShapeConeVolume = 8,
    kShapeConeSurface = 9,
};

enum MeshPlacement : int32_t { kMeshPlacementVertex = 0, kMeshPlacementEdge = 1, kMeshPlacementTriangle = 2 };

// The cached first sub-mesh of an emission mesh.
struct ShapeVertex {
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};
struct ShapeTriangle {
    float area = 0.0f;
    uint16_t i0 = 0, i1 = 0, i2 = 0;
};

// A mesh as the particle code reads it (first sub-mesh for emission, whole triangle lists for drawing): the mesh
// module's data copied out, so the particle code does not depend on the mesh's layout.
struct ParticleMeshData {
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;   // empty: none
    std::vector<Vector4f> tangents;  // empty: none
    std::vector<ColorRGBA32> colors; // empty: none
    std::vector<Vector2f> uvs;       // empty: none
    std::vector<uint16_t> indices;   // first sub-mesh
    int32_t topology = 0;            // 0 triangle list, 1 strip, others not usable
    int32_t subMeshCount = 1;
    Vector3f boundsCenter;
    Vector3f boundsExtents;
};
// Copies a mesh into the particle form; false (out untouched) for null or a mesh without vertex data.
bool ExtractParticleMeshData(const Mesh* mesh, ParticleMeshData& out);
// The triangle list of the first sub-mesh: list as is, strip converted (degenerates dropped, winding alternated),
// anything else false. Only whole triangles naming existing vertices are kept.
bool BuildTriangleList(const ParticleMeshData& mesh, std::vector<uint16_t>& out);
// The same over indices of the given topology, checked against vertexCount.
bool BuildTriangleList(const std::vector<uint16_t>& indices, int32_t topology, size_t vertexCount,
                       std::vector<uint16_t>& out);

struct ShapeModule : ParticleSystemModule {
    int32_t type = kShapeConeBase;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f, boxY = 1.0f, boxZ = 1.0f;
    int32_t placementMode = kMeshPlacementVertex;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;

    Rand random{0};
    // The resolved m_Mesh the cache was built from; null once the mesh is deleted or found unusable, and the
    // cache is then left unread until m_Mesh is resolved again.
    Mesh* mesh = nullptr;
    std::vector<ShapeVertex> vertices;
    std::vector<ShapeTriangle> triangles;
    float totalArea = 0.0f;
    Vector3f meshBoundsCenter, meshBoundsExtents;
    // Links the module into the mesh's user list, so the owner hears when the mesh changes or goes away. The node
    // unlinks itself when the module is destroyed.
    ListNode<Object> meshUserNode;
    ParticleSystem* owner = nullptr;

    ShapeModule() : ParticleSystemModule(true) {}
    void InitializeParticles(const PlaybackSettings& settings, SimulationState& state, ParticleArrays& ps,
                             const Matrix4x4f& emitMatrix, size_t from, float t);
    void AddProceduralBounds(Vector3f& min, Vector3f& max, const Vector3f& emitterScale, float nearDistance,
                             float farDistance) const;
    void ResetSeed(const PlaybackSettings& settings);
    // Leaves the old mesh's user list, resolves m_Mesh, joins the new mesh's list, rebuilds the cache, reseeds.
    void AwakeFromLoad(ParticleSystem& owner, const PlaybackSettings& settings);
    // Rebuilds the cache from `mesh` (emptied when there is none).
    void RebuildMeshCache();
    // The cache from a mesh's data; false (cache untouched) for a topology that cannot be emitted from.
    bool BuildMeshCache(const ParticleMeshData& data);
    void DropMesh() { mesh = nullptr; }
    void ClampValues();

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        TransferEnabled(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(placementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }

private:
    void ClearMeshCache();
    void ApplyShapeToParticle(const Matrix4x4f& m, const Vector3f& scale, ParticleArrays& ps, size_t i, Vector3f p,
                              Vector3f d, bool useRandomDirection);
};

// One area-weighted point on a cached mesh for the edge (edgeMode) and triangle placements: the triangle by a walk
// over the area-sorted triangles, then the barycentric weights; colour blended in floats.
void SampleMeshPoint(Vector3f& position, Vector3f& normal, ColorRGBA32& color, const ShapeVertex* vertices,
                     const ShapeTriangle* triangles, size_t triangleCount, float totalArea, Rand& random,
                     bool edgeMode);

struct SizeModule : ParticleSystemModule {
    MinMaxCurve curve;
    void WriteRenderValues(const ParticleArrays& ps, float* sizes, size_t from, size_t to) const;
    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }
};

struct RotationModule : ParticleSystemModule {
    MinMaxCurve curve;
    // The settings and the state are taken as every incremental module takes them; the turn reads neither.
    void UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps, size_t from,
                    size_t to) const;
    void UpdateProcedural(const SimulationState& state, ParticleArrays& ps) const;
    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }
};

struct ColorModule : ParticleSystemModule {
    MinMaxGradient gradient;
    void WriteRenderValues(const ParticleArrays& ps, ColorRGBA32* colors, size_t from, size_t to) const;
    static const char* GetTypeString() { return "ColorModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
    }
};

inline constexpr int32_t kSmallVectorMetaFlag = 0x200000;

struct UVModule : ParticleSystemModule {
    MinMaxCurve frameOverTime;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = 0; // 0 whole sheet, 1 single row
    int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;

    void WriteRenderValues(const ParticleArrays& ps, float* sheetFrames, size_t from, size_t to) const;
    void ClampValues();
    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }
};

// The matrix from a module's space to the simulation space, and whether it is needed at all.
struct ModuleSpace {
    Matrix4x4f moduleToSim;
    Matrix4x4f simToModule;
    bool convert = false;
};
ModuleSpace ComputeModuleSpace(const PlaybackSettings& settings, const SimulationState& state, bool inWorldSpace);

struct VelocityModule : ParticleSystemModule {
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;

    void UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps, size_t from,
                    size_t to) const;
    void UpdateProcedural(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps) const;
    void AddProceduralBounds(Vector3f& low, Vector3f& high, const Matrix4x4f& localToWorld, float maxLife) const;
    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }
};

struct ForceModule : ParticleSystemModule {
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    Rand random{0};

    void UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps, size_t from,
                    size_t to, float dt);
    void UpdateProcedural(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps) const;
    void AddProceduralBounds(Vector3f& low, Vector3f& high, const Matrix4x4f& localToWorld, float maxLife) const;
    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }
};

struct ExternalForcesModule : ParticleSystemModule {
    float multiplier = 1.0f;

    // Main thread, before the job: one record per source of the engine's wind list (GetWindZones), with the pulse
    // applied at the time since the level loaded (the particle time source's).
    void PrepareFrame(const PlaybackSettings& settings, SimulationState& state) const;
    static void EndFrame(SimulationState& state) { state.windSources.clear(); }
    void UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps, size_t from,
                    size_t to, float dt) const;
    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
};

struct ClampVelocityModule : ParticleSystemModule {
    MinMaxCurve x, y, z, magnitude;
    bool separateAxis = false;
    bool inWorldSpace = false;
    float dampen = 1.0f;

    void UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps, size_t from,
                    size_t to) const;
    void ClampValues();
    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }
};

struct SizeBySpeedModule : ParticleSystemModule {
    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};
    void WriteRenderValues(const ParticleArrays& ps, float* sizes, size_t from, size_t to) const;
    void ClampValues();
    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", kSmallVectorMetaFlag);
    }
};

struct RotationBySpeedModule : ParticleSystemModule {
    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};
    void UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps, size_t from,
                    size_t to) const;
    void ClampValues();
    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", kSmallVectorMetaFlag);
    }
};

struct ColorBySpeedModule : ParticleSystemModule {
    MinMaxGradient gradient;
    Vector2f range{0.0f, 1.0f};
    void WriteRenderValues(const ParticleArrays& ps, ColorRGBA32* colors, size_t from, size_t to) const;
    void ClampValues();
    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range", kSmallVectorMetaFlag);
    }
};

// The layer mask of the world collision ("BitField" with one word).
struct ParticleLayerMask {
    uint32_t m_Bits = 0xFFFFFFFFu;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits");
    }
};

// The voxel cache of world surfaces (key: cell and dominant ray direction).
struct ParticleHitPlane {
    Vector3f normal;
    float d = 0.0f;
    int32_t colliderID = -1;
    int32_t bodyID = -1;
};
class ParticleCollisionCache {
public:
    static uint64_t Key(const Vector3f& start, const Vector3f& direction, float voxelSize);
    // Adds the plane, or replaces the one already stored under the cell and direction; always true.
    bool Insert(const Vector3f& start, const Vector3f& direction, const ParticleHitPlane& plane, float voxelSize) {
        m_Map[Key(start, direction, voxelSize)] = plane;
        return true;
    }
    bool Find(const Vector3f& start, const Vector3f& direction, ParticleHitPlane& out, float voxelSize) const;
    size_t Size() const { return m_Map.size(); }

private:
    std::unordered_map<uint64_t, ParticleHitPlane> m_Map{32};
};

enum ParticleCollisionType : int32_t { kCollisionPlanes = 0, kCollisionWorld = 1 };

struct CollisionModule : ParticleSystemModule {
    static constexpr int kMaxPlanes = 6;
    int32_t type = kCollisionPlanes;
    PPtr<Transform> planes[kMaxPlanes];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    ParticleLayerMask collidesWith;
    int32_t quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;

    ParticleCollisionCache collisionCache;

    // Main thread, before the job: the planes of the six references in simulation space.
    void PrepareFrame(const PlaybackSettings& settings, SimulationState& state) const;
    static void EndFrame(SimulationState& state) { state.collisionPlanes.clear(); }
    void UpdateStep(const PlaybackSettings& settings, SimulationState& state, ParticleArrays& ps, size_t from,
                    float dt);
    void ClampValues();
    // The cache is used only for a finite voxel size above 0: stored data may hold anything there.
    bool CacheUsable() const { return quality > 0 && voxelSize > 0.0f && voxelSize <= 3.0e38f; }

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        static constexpr const char* kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2",
                                                                "plane3", "plane4", "plane5"};
        TransferEnabled(transfer);
        transfer.Transfer(type, "type");
        for (int i = 0; i < kMaxPlanes; ++i)
            transfer.Transfer(planes[i], kPlaneNames[i]);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
    }
};

struct SubModule : ParticleSystemModule {
    PPtr<ParticleSystem> subEmitterBirth, subEmitterBirth1;
    PPtr<ParticleSystem> subEmitterCollision, subEmitterCollision1;
    PPtr<ParticleSystem> subEmitterDeath, subEmitterDeath1;

    // The systems of one occasion that exist, in slot order without gaps; the result is how many (0-2).
    int GetBirthEmitters(ParticleSystem* out[2]) const;
    int GetCollisionEmitters(ParticleSystem* out[2]) const;
    int GetDeathEmitters(ParticleSystem* out[2]) const;
    // The three occasions' systems in the order birth, collision, death (the six entries cleared first).
    int GetAllSubEmitters(ParticleSystem* out[6]) const;
    int CountSubEmitters(int occasion) const;
    // The birth trigger over [from, to).
    void UpdateStep(const PlaybackSettings& settings, SimulationState& state, ParticleArrays& ps, size_t from,
                    size_t to, float dt) const;

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferEnabled(transfer);
        transfer.Transfer(subEmitterBirth, "subEmitterBirth");
        transfer.Transfer(subEmitterBirth1, "subEmitterBirth1");
        transfer.Transfer(subEmitterCollision, "subEmitterCollision");
        transfer.Transfer(subEmitterCollision1, "subEmitterCollision1");
        transfer.Transfer(subEmitterDeath, "subEmitterDeath");
        transfer.Transfer(subEmitterDeath1, "subEmitterDeath1");
    }

private:
    // One of the three queries by occasion code; 0 for any other code.
    int GetEmitters(int occasion, ParticleSystem* out[2]) const;
};

// One sub-emitter request of a parent particle (all three occasions go through it): counts the child's emission
// for the window and queues it (deferSubEmitters) or emits it at once into the child's pending particles.
void TriggerSubEmitter(EmissionState& emit, const SubEmitterSnapshot& snapshot, const PlaybackSettings& settings,
                       SimulationState& state, const ParticleArrays& ps, int occasion, int slot, size_t particle,
                       float startTime, float duration, float length);
// Kills particle index: death sub-emitters fire, the last particle moves into the slot, count shrinks.
void KillParticle(const PlaybackSettings& settings, SimulationState& state, ParticleArrays& ps, size_t index,
                  size_t& count);
