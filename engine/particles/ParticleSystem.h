#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/particles/ParticleArrays.h"
#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleSystemTypes.h"

struct ParticleRendererSettings;

// One particle effect: its playback settings, sixteen modules, the live particles and the run-time state.
//
// Who calls what, on which thread:
// - The player loop calls BeginUpdateAll after the animation step and EndUpdateAll before rendering (main thread).
//   BeginUpdateAll prepares every system of the active list and runs each system's Update as one job on the job
//   scheduler's workers; systems that cast rays into the physics scene are finished before it returns, the others
//   run on until SyncJobs, which every main-thread reader of particle data calls first (script calls, the
//   renderer, Deactivate, EndUpdateAll). A job touches only its own system; sub-emitter triggers are queued and
//   carried out on the main thread by FinishUpdate.
// - Scripts reach the system through the internal calls of ParticleSystemBindings.cpp (main thread).
// - Simulate runs the whole update synchronously on the calling (main) thread.
// The renderer's settings are found through the link of ParticleSystemRenderer.h.
class ParticleSystem : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(ParticleSystem, Component, 198, false)

    ParticleSystem(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToFit() override;
    void Deactivate(DeactivateOperation operation) override;

    // Component operations (main thread).
    void Play(bool allowPrewarm = true);
    void Stop();
    void Clear(bool updateBounds = true);
    void Simulate(float t, bool restart);
    size_t GetParticleCount() const { return m_Particles.Count(); }
    void SetParticles(ParticleRecord* records, size_t count);
    void GetParticles(ParticleRecord* records, size_t count);
    void OnBecameVisible();
    void OnBecameInvisible();
    void GetSheetTiles(int& tilesX, int& tilesY) const;
    bool CanUseProcedural() const;
    // The longest lifetime a chain of sub-emitters adds to base; cycles through other systems are cut.
    float MaxSubEmitterLifetime(float base) const;

    // Registers the mesh message handlers (the class list's initialize callback).
    static void InitializeClass();
    // The mesh messages of the shape module's emission mesh, which the module's user node subscribes to.
    void OnMeshModified();
    void OnMeshDeleted(const Mesh* mesh);

    // The per-frame driver (main thread).
    static void BeginUpdateAll();
    static void EndUpdateAll();
    static void SyncJobs();
    static const std::vector<ParticleSystem*>& GetActiveSystems();

    // The sub-emitter path (main thread): emits a queued request into this system.
    void EmitFromParent(const SubEmitCommand& command, bool toPending);

    // The render values of the particles [from, to) of ps (which this system's modules colour and size).
    struct RenderValues {
        std::vector<ColorRGBA32> colors;
        std::vector<float> sizes;
        std::vector<float> sheetFrames; // empty until a texture-sheet module writes
        bool hasSheetFrames = false;
    };
    void PrepareRenderValues(const ParticleArrays& ps, RenderValues& out, size_t from, size_t to) const;
    void UpdateBounds();

    ParticleArrays& GetParticles() { return m_Particles; }
    const ParticleArrays& GetParticles() const { return m_Particles; }
    ParticleArrays& GetPendingParticles() { return m_PendingParticles; }
    PlaybackSettings& GetSettings() { return m_Settings; }
    const PlaybackSettings& GetSettings() const { return m_Settings; }
    SimulationState& GetState() { return m_State; }
    const SimulationState& GetState() const { return m_State; }
    bool IsInActiveList() const { return m_ActiveIndex >= 0; }
    // The renderer settings on this system's game object, or null.
    ParticleRendererSettings* FindRendererSettings() const;

    // The three modules every system uses are embedded; the thirteen optional ones live on the heap, created here
    // in this order (disabled) and never null, so a system that uses few of them keeps its hot members together.
    InitialModule m_Initial;
    ShapeModule m_Shape;
    EmissionModule m_Emission;
    std::unique_ptr<SizeModule> m_Size = std::make_unique<SizeModule>();
    std::unique_ptr<RotationModule> m_Rotation = std::make_unique<RotationModule>();
    std::unique_ptr<ColorModule> m_Color = std::make_unique<ColorModule>();
    std::unique_ptr<UVModule> m_UV = std::make_unique<UVModule>();
    std::unique_ptr<VelocityModule> m_Velocity = std::make_unique<VelocityModule>();
    std::unique_ptr<ForceModule> m_Force = std::make_unique<ForceModule>();
    std::unique_ptr<ExternalForcesModule> m_ExternalForces = std::make_unique<ExternalForcesModule>();
    std::unique_ptr<ClampVelocityModule> m_ClampVelocity = std::make_unique<ClampVelocityModule>();
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeed = std::make_unique<SizeBySpeedModule>();
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeed = std::make_unique<RotationBySpeedModule>();
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeed = std::make_unique<ColorBySpeedModule>();
    std::unique_ptr<CollisionModule> m_Collision = std::make_unique<CollisionModule>();
    std::unique_ptr<SubModule> m_Sub = std::make_unique<SubModule>();

    static const char* GetTypeString() { return "ParticleSystem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        m_Settings.Transfer(transfer);
        m_Settings.ClampValues();
        transfer.Transfer(m_Initial, "InitialModule");
        m_Initial.ClampValues();
        transfer.Transfer(m_Shape, "ShapeModule");
        m_Shape.ClampValues();
        transfer.Transfer(m_Emission, "EmissionModule");
        m_Emission.ClampValues();
        transfer.Transfer(*m_Size, "SizeModule");
        transfer.Transfer(*m_Rotation, "RotationModule");
        transfer.Transfer(*m_Color, "ColorModule");
        transfer.Transfer(*m_UV, "UVModule");
        m_UV->ClampValues();
        transfer.Transfer(*m_Velocity, "VelocityModule");
        transfer.Transfer(*m_Force, "ForceModule");
        transfer.Transfer(*m_ExternalForces, "ExternalForcesModule");
        transfer.Transfer(*m_ClampVelocity, "ClampVelocityModule");
        m_ClampVelocity->ClampValues();
        transfer.Transfer(*m_SizeBySpeed, "SizeBySpeedModule");
        m_SizeBySpeed->ClampValues();
        transfer.Transfer(*m_RotationBySpeed, "RotationBySpeedModule");
        m_RotationBySpeed->ClampValues();
        transfer.Transfer(*m_ColorBySpeed, "ColorBySpeedModule");
        m_ColorBySpeed->ClampValues();
        transfer.Transfer(*m_Collision, "CollisionModule");
        m_Collision->ClampValues();
        transfer.Transfer(*m_Sub, "SubModule");
        if constexpr (TransferFunction::IsReading()) {
            m_State.supportsProcedural = ComputeSupportsProcedural();
            m_State.proceduralInvalidated = true;
        }
    }

    // Internals of one update, public for the tests and the renderer.
    enum UpdateMode { kVariableStep, kFixedStep };
    void PrepareUpdate(float dt, UpdateMode mode);
    void Update(float dt, UpdateMode mode, bool procedural, int rayBudget);
    void FinishUpdate();
    bool ComputeSupportsProcedural() const;

private:
    friend void KillParticle(const PlaybackSettings&, SimulationState&, ParticleArrays&, size_t, size_t&);
    friend struct ParticleUpdateAccess;

    void AddToActiveList();
    void RemoveFromActiveList();
    void Cull();
    bool ComputeSimulationStart(float t, float& simTime);
    void UpdateImmediate(float dt, UpdateMode mode, bool procedural, int rayBudget);
    float ComputeSubStep(UpdateMode mode, float dt) const;
    void RunSubSteps(float step, bool procedural);
    void UpdateParticles(ParticleArrays& ps, size_t from, float dt);
    void IntegrateParticles(ParticleArrays& ps, size_t from, float dt);
    void EmitParticles(ParticleArrays& ps, float t, float dt, const EmissionCounts& counts, int remainingSteps);
    void AddParticles(EmissionState& carry, const Vector3f& emitterVelocity, const Matrix4x4f& emitMatrix,
                      ParticleArrays& ps, size_t from, float dt, float t, uint32_t rateCount, int remainingSteps);
    void RunIncrementalModules(ParticleArrays& ps, size_t from, size_t to, float dt);
    void MergePending();
    void AddEmitReplay(float t, float dt, const EmissionCounts& counts);
    void UpdateProceduralAll();
    void EnsureScriptLayout();
    size_t SnapshotSubEmitters();
    size_t EstimateParticleSteps(float dt, UpdateMode mode) const;
    void ProcessSubEmitCommands();
    void StartFromParent();
    void SendCollisionMessages();
    bool GameObjectActive() const;
    // Reads the renderer's mode and stretch scales on the main thread, for the job's bounds.
    void RefreshRendererCache();

    static int32_t UpdateJob(void* userData);
    static void DistributeRayBudget();

    ParticleArrays m_Particles;
    ParticleArrays m_PendingParticles;
    PlaybackSettings m_Settings;
    SimulationState m_State;
    float m_JobDeltaTime = 1.0f;
    int32_t m_LastCollisionQuality = 0;
    int32_t m_RaycastInterval = 0;
    int32_t m_RaycastCountdown = 0;
    int32_t m_RayBudget = 0;
    int32_t m_ActiveIndex = -1;
    int32_t m_CachedRenderMode = -1;
    float m_CachedVelocityScale = 0.0f;
    float m_CachedLengthScale = 0.0f;
};

// The time values the driver reads (the time manager's, when there is one). Tests may replace them.
struct ParticleTimeSource {
    float (*deltaTime)() = nullptr;
    float (*fixedDeltaTime)() = nullptr;
    double (*curTime)() = nullptr;
    double (*timeSinceLevelLoad)() = nullptr;
    int32_t (*raycastBudget)() = nullptr;
};
ParticleTimeSource& GetParticleTimeSource();

class JobScheduler;
// The scheduler the driver submits its jobs to: the engine's (GetJobScheduler) unless one is set here (tests run
// the same frames with different worker counts). Null set here means the engine's again.
void SetParticleJobScheduler(JobScheduler* scheduler);

// The program's class list entry: ParticleSystem's registration callbacks and its transfer bodies. Called with
// the other modules' classes when the engine starts.
void RegisterParticleClasses();
// Registers ParticleSystem at once when it is not yet known (tests and tools that start only part of the engine).
void EnsureParticleClassesRegistered();
