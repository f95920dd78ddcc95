/*
 * Controls the playback of a particle system: starting, stopping, clearing, jumping to a time, and
 * putting it to sleep while it is out of view. The calls mostly set flags in m_State and add the
 * system to the active list or take it off; the stepping itself goes through PrepareUpdate, Update
 * and FinishUpdate. Simulate is the centre: prewarming and waking from culling both use it to
 * rebuild the particles for a given time, then let Play resume. Script access to particles, mesh
 * messages and class registration are handled here too.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/particles/ParticleSystemRendererComponent.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/TimeManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

float DefaultDeltaTime() {
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}
float DefaultFixedDeltaTime() {
    TimeManager* time = GetTimeManagerPtr();
    // The fallback is not zero because ComputeSimulationStart gives up when a step does not change
    // the time.
    return time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
}
double DefaultCurTime() {
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}
double DefaultTimeSinceLevelLoad() {
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetTimeSinceLevelLoad() : 0.0;
}
int32_t DefaultRaycastBudget() {
    QualitySettings* quality = GetQualitySettings();
    return quality != nullptr ? quality->GetCurrent().particleRaycastBudget : 4;
}

// The prewarm precision check: adding a step must still change the time.
bool StepChanges(float t, float step) {
    // Floats near 1,000,000 lie 0.0625 apart, so adding a step of 0.02 gives the same number back
    // and a loop over time would never advance.
    return t + step > t;
}

} // namespace

ParticleTimeSource& GetParticleTimeSource() {
    // One source for the whole process, returned by reference, so replacing a pointer in it
    // affects every system.
    static ParticleTimeSource source{&DefaultDeltaTime, &DefaultFixedDeltaTime, &DefaultCurTime,
                                     &DefaultTimeSinceLevelLoad, &DefaultRaycastBudget};
    return source;
}

ParticleRendererLink& GetParticleRendererLink() {
    static ParticleRendererLink link;
    return link;
}

ParticleSystem::ParticleSystem(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

ParticleSystem::~ParticleSystem() {
    // A destroyed system must not be walked by a job or stay listed.
    if (m_ActiveIndex >= 0) {
        SyncJobs();
        RemoveFromActiveList();
    }
}

bool ParticleSystem::GameObjectActive() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

ParticleRendererSettings* ParticleSystem::FindRendererSettings() const {
    const ParticleRendererLink& link = GetParticleRendererLink();
    GameObject* gameObject = GetGameObject();
    if (link.findSettings == nullptr || gameObject == nullptr)
        return nullptr;
    return link.findSettings(*gameObject);
}

void ParticleSystem::AwakeFromLoad(AwakeFromLoadMode mode) {
    Component::AwakeFromLoad(mode);
    // Both modules are woken in every mode, even for an inactive object; the rest needs an active
    // one.
    m_Initial.AwakeFromLoad(*this, m_Settings);
    m_Shape.AwakeFromLoad(*this, m_Settings);
    if (!GameObjectActive() || mode == kDefaultAwakeFromLoad)
        return;
    // The matrices are refreshed before Play, because prewarming may simulate at once and needs
    // the current placement.
    if (Transform* transform = GetGameObject()->GetTransform()) {
        m_State.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        InvertAffineMatrix(m_State.localToWorld, m_State.worldToLocal);
    }
    m_State.maxSize = 0.0f;
    // Transfer sets this flag whenever it reads the settings, so it is cleared here to let the
    // procedural path be used again.
    m_State.proceduralInvalidated = false;
    if (GameObject::IsWorldPlaying() && m_Settings.playOnAwake && int(mode) != 16)
        Play(true);
    // A system that was not started but still holds particles is listed too, so that they go on
    // being updated.
    if (m_Particles.Count() > 0 || m_State.playing)
        AddToActiveList();
}

// Gives the game object a renderer unless the link already finds renderer settings on it.
void ParticleSystem::ResetToFit() {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    const ParticleRendererLink& link = GetParticleRendererLink();
    if (link.findSettings != nullptr && link.findSettings(*gameObject) != nullptr)
        return;
    std::string error;
    Component* added = AddComponent(*gameObject, ParticleSystemRenderer::kClassID, nullptr, &error);
    if (!error.empty()) {
        TAVRO_LOG_AT(error.c_str(), kLog, 0);
        return;
    }
    // The renderer a system brings along starts without a material, whatever its slot held.
    auto* renderer = dynamic_object_cast<ParticleSystemRenderer>(added);
    if (renderer != nullptr && renderer->GetMaterialCount() > 0)
        renderer->SetMaterial(PPtr<Material>(), 0);
}

void ParticleSystem::Deactivate(DeactivateOperation) {
    SyncJobs();
    // Both flags are set before Clear, which ends playback only when stopEmitting is true.
    // needRestart makes the next Play begin a new cycle.
    m_State.needRestart = true;
    m_State.stopEmitting = true;
    Clear(false);
    RemoveFromActiveList();
}

void ParticleSystem::Play(bool allowPrewarm) {
    if (!GameObjectActive())
        return;
    SimulationState& s = m_State;
    // A sub-emitter is only marked and listed here: it takes no prewarm and no start delay, and a
    // second call while it plays changes nothing.
    if (s.isSubEmitter) {
        if (s.playing)
            return;
        s.playing = true;
        s.needRestart = true;
        AddToActiveList();
        return;
    }
    s.stopEmitting = false;
    s.playing = true;
    if (s.needRestart) {
        // Simulate calls Play(false) itself, so allowPrewarm is what stops the two from calling
        // each other without end. The start delay applies only to systems without prewarm.
        if (m_Settings.prewarm) {
            if (allowPrewarm && m_Settings.looping)
                Simulate(0.0f, true);
        } else {
            s.delayRemaining = m_Settings.startDelay;
        }
        // Simulate ends with playing set to false, so it is set again. Time and emission state
        // then start from zero, while the prewarmed particles stay.
        s.playing = true;
        s.time = 0.0f;
        s.cycleCount = 0;
        s.proceduralInvalidated = false;
        s.accumulatedDt = 0.0f;
        s.emissionState = EmissionState();
    }
    // A system started out of view goes straight back to sleep. Cull notes the current time, from
    // which OnBecameVisible later works out how much was missed.
    if (s.culled && CanUseProcedural()) {
        Cull();
        return;
    }
    AddToActiveList();
}

// Live particles are kept. Only the flags change, and a later Clear then ends playback as well.
void ParticleSystem::Stop() {
    m_State.needRestart = true;
    m_State.stopEmitting = true;
}

void ParticleSystem::Clear(bool updateBounds) {
    m_Particles.Resize(0);
    m_PendingParticles.Resize(0);
    m_State.emitReplay.clear();
    // Clearing a system that still emits leaves it playing, which Cull relies on: OnBecameVisible
    // wakes only systems that are still marked as playing.
    if (m_State.stopEmitting) {
        m_State.playing = false;
        RemoveFromActiveList();
    }
    if (updateBounds) {
        UpdateBounds();
        FinishUpdate();
    }
}

// With restart, rebuilds the system as it would be t seconds after its start; without it, advances
// the present state by t. Either way the system ends up paused and off the active list.
void ParticleSystem::Simulate(float t, bool restart) {
    SimulationState& s = m_State;
    if (restart) {
        m_Initial.ResetSeed(m_Settings);
        m_Shape.ResetSeed(m_Settings);
        // With these flags Clear drops the playing state and Play goes through its full restart,
        // which also sets the start delay again.
        s.needRestart = true;
        s.stopEmitting = true;
        Clear(true);
        Play(false);
        // The delay uses up part of t first. With a delay of 2, t = 5 leaves 3 seconds to simulate
        // and no delay, while t = 0.5 leaves nothing to simulate and 1.5 of delay. start must be
        // taken before the delay is lowered.
        const float start = std::max(0.0f, t - s.delayRemaining);
        s.delayRemaining = std::max(0.0f, s.delayRemaining - t);
        float simTime = 0.0f;
        // On failure the system is left empty and stopped, and the next Play starts it afresh.
        if (!ComputeSimulationStart(start, simTime)) {
            s.needRestart = true;
            s.stopEmitting = true;
            Clear(true);
            return;
        }
        UpdateImmediate(simTime, kFixedStep, CanUseProcedural(), 0);
    } else {
        s.playing = true;
        UpdateImmediate(t, kFixedStep, false, 0);
    }
    s.playing = false;
    // With needRestart off, a later Play continues from the simulated state instead of starting
    // over.
    s.needRestart = false;
    RemoveFromActiveList();
}

// Runs the stages of one update back to back on the calling thread, with no job involved, so
// deferring sub-emitters is turned off first.
void ParticleSystem::UpdateImmediate(float dt, UpdateMode mode, bool procedural, int rayBudget) {
    m_State.deferSubEmitters = false;
    PrepareUpdate(dt, mode);
    Update(dt, mode, procedural, rayBudget);
    FinishUpdate();
}

// Finds how little must be simulated to get the particles alive at time t: older ones are dead by
// then. Sets the cycle time and emission carry to start from and returns the duration in simTime.
// A looping system with length 5, longest lifetime 3 and no prewarm, asked for t = 10, starts at
// 7, which is 2 seconds into a cycle, and simulates 3.
bool ParticleSystem::ComputeSimulationStart(float t, float& simTime) {
    const float fixedDt = GetParticleTimeSource().fixedDeltaTime();
    const float length = m_Settings.lengthInSec;
    const float maxLife = m_Initial.startLifetime.GetRange().max;
    // A system that does not loop has no particles of its own left by then: with length 5 and
    // lifetime 3, that is after 8 seconds.
    if (!m_Settings.looping && t > length + maxLife)
        return false;
    float span = maxLife;
    if (m_Sub->enabled)
        span = std::max(maxLife, MaxSubEmitterLifetime(maxLife));
    // The part of t that is no whole fixed step goes into the simulated time, so the start lies a
    // whole number of steps before t, less the span.
    const float r = fixedDt > 0.0f ? std::fmod(t, fixedDt) : 0.0f;
    simTime = r + span;
    float start = t - span - r;
    float sign = 1.0f, gap = 0.0f;
    if (!m_Settings.prewarm)
        simTime = std::min(simTime, t);
    if (!m_Settings.prewarm && start < 0.0f) {
        // Everything since the cycle began is simulated: nothing to pre-roll.
        sign = 1.0f;
        gap = 0.0f;
        start = 0.0f;
    } else {
        // The time before the simulated span only sets the emission carry, so a fast-forward (prewarm, or a
        // culled system seen again) goes on emitting where an uninterrupted run would be.
        sign = start >= 0.0f ? 1.0f : -1.0f;
        gap = std::fabs(start);
        // Prewarming with t = 0, length 5 and lifetime 3 gives a start of -3, raised by one cycle
        // to 2. Simulating 3 seconds from there ends exactly on a cycle boundary.
        if (start < 0.0f) {
            // Raised by whole cycles; done as one step so that huge gaps cannot loop for ages.
            start += std::ceil(-start / length) * length;
            // Catches a start that rounding has left just below zero.
            while (start < 0.0f)
                start += length;
        }
    }
    m_State.time = std::fmod(start, length);
    const float end = start + gap;
    if (!StepChanges(start, fixedDt) || !StepChanges(end, fixedDt)) {
        TAVRO_LOG_AT("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a "
                     "too large value.",
                     kError, GetInstanceID());
        return false;
    }
    EmissionState carry;
    float fraction = 0.0f;
    if (start + 1e-4f < end && fixedDt > 0.0f) {
        // Only the carry is of interest, so the counts are dropped and the emitter is taken as
        // standing still. Both ends are wrapped, so a step across the end of a 5 second cycle runs
        // from 4.99 to 0.01. The small margin keeps rounding from adding a step.
        for (float f = start; f + fixedDt + 1e-4f < end; f += fixedDt) {
            if (m_Emission.enabled)
                m_Emission.EmissionCount(carry, Vector3f(0, 0, 0), std::fmod(f, length), std::fmod(f + fixedDt, length),
                                         fixedDt, length);
        }
        fraction = carry.emitFraction;
    }
    // After a negative start the carry is mirrored: a fraction of 0.3 becomes 0.7, plus the small
    // margin.
    m_State.emissionState.emitFraction = (sign > 0.0f ? fraction : 1.0f - fraction) + 1e-4f;
    return true;
}

namespace {

// Searches depth first, adding each sub-emitter's longest lifetime to the sum above it. With base
// 3, a child of 2 and a grandchild of 4 the result is 9. chain holds only the current path, so a
// system reached along two separate branches counts in both.
float MaxSubEmitterLifetimeOf(const ParticleSystem& system, float base, const ParticleSystem** chain, int depth) {
    float result = base;
    ParticleSystem* subs[6];
    const int n = system.m_Sub->GetAllSubEmitters(subs);
    for (int k = 0; k < n; ++k) {
        const ParticleSystem* sub = subs[k];
        // A system already on the chain (the system itself or an ancestor) would recurse without end.
        if (std::find(chain, chain + depth, sub) != chain + depth || depth >= 16)
            continue;
        const float sum = base + sub->m_Initial.startLifetime.GetRange().max;
        chain[depth] = sub;
        result = std::max({result, sum, MaxSubEmitterLifetimeOf(*sub, sum, chain, depth + 1)});
    }
    return result;
}

} // namespace

float ParticleSystem::MaxSubEmitterLifetime(float base) const {
    const ParticleSystem* chain[17] = {this};
    return MaxSubEmitterLifetimeOf(*this, base, chain, 1);
}

// The lifetimes are lowered in the caller's own records: a script reading its array back sees what the system took.
void ParticleSystem::SetParticles(ParticleRecord* records, size_t count) {
    // Particles set from outside no longer follow from the settings and the time, so the
    // procedural path, and culling with it, is ruled out.
    m_State.proceduralInvalidated = true;
    for (size_t i = 0; i < count; ++i) {
        ParticleRecord& r = records[i];
        r.m_Lifetime = std::min(r.m_Lifetime, r.m_StartLifetime);
        m_State.maxSize = std::max(m_State.maxSize, r.m_Size);
    }
    EnsureScriptLayout();
    m_Particles.Resize(count);
    m_Particles.FromScriptRecords(records, count);
    size_t n = count;
    size_t i = 0;
    while (i < n) {
        // i stays where it is after a kill, so the slot is tested again against the lowered n. A
        // lifetime of exactly zero is kept.
        if (m_Particles.lifetime[i] < 0.0f)
            KillParticle(m_Settings, m_State, m_Particles, i, n);
        else
            ++i;
    }
    m_Particles.Resize(n);
    // A system that is not playing gets no update that would refresh its bounds, so it is done
    // here.
    if (!m_State.playing) {
        RefreshRendererCache();
        UpdateBounds();
    }
}

// Writes no more records than there are particles; the rest of a larger array is left untouched.
void ParticleSystem::GetParticles(ParticleRecord* records, size_t count) {
    EnsureScriptLayout();
    m_Particles.ToScriptRecords(records, std::min(count, m_Particles.Count()));
}

// Brings the arrays to the layout that the script records are copied to and from, so it must run
// before either copy.
void ParticleSystem::EnsureScriptLayout() {
    if (!m_Particles.usesAxisOfRotation)
        m_Particles.SetUsesAxisOfRotation();
    m_Particles.SetNumEmitAccumulators(2);
}

bool ParticleSystem::CanUseProcedural() const {
    if (const ParticleRendererSettings* renderer = FindRendererSettings())
        if (renderer->m_RenderMode == kParticleRenderStretch)
            return false;
    return m_State.supportsProcedural && !m_State.proceduralInvalidated;
}

// The procedural path needs particles whose state follows from their age alone. Modules that build
// on the previous step, such as collision or speed clamping, rule it out, as do curves without a
// polynomial form. Transfer stores the answer when it reads the settings.
bool ParticleSystem::ComputeSupportsProcedural() const {
    if (!m_Settings.moveWithTransform)
        return false;
    if (m_Initial.startLifetime.UsesMinCurve())
        return false;
    if (m_Emission.m_Type == 1)
        return false;
    if (m_ExternalForces->enabled || m_ClampVelocity->enabled || m_RotationBySpeed->enabled || m_Collision->enabled ||
        m_Sub->enabled)
        return false;
    if (m_Rotation->enabled && !m_Rotation->curve.FitsPolynomialForm())
        return false;
    if (m_Velocity->enabled && !(m_Velocity->x.FitsPolynomialForm() && m_Velocity->y.FitsPolynomialForm() &&
                                 m_Velocity->z.FitsPolynomialForm()))
        return false;
    if (m_Force->enabled &&
        (m_Force->randomizePerFrame ||
         !(m_Force->x.FitsPolynomialForm() && m_Force->y.FitsPolynomialForm() && m_Force->z.FitsPolynomialForm())))
        return false;
    return true;
}

void ParticleSystem::OnBecameInvisible() {
    const ParticleRendererLink& link = GetParticleRendererLink();
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || link.isInScene == nullptr || !link.isInScene(*gameObject))
        return;
    // Only a procedural system may sleep, because its particles can be rebuilt for any later time.
    if (!m_State.culled && CanUseProcedural())
        Cull();
}

void ParticleSystem::Cull() {
    if (!GameObject::IsWorldPlaying())
        return;
    m_State.culled = true;
    Clear(false);
    // Cycle count and time are left as they were, since OnBecameVisible adds them to the time
    // slept.
    m_State.culledTime = GetParticleTimeSource().curTime();
    RemoveFromActiveList();
}

void ParticleSystem::OnBecameVisible() {
    if (!m_State.culled)
        return;
    // Cleared before Simulate, whose inner Play would otherwise cull the system again.
    m_State.culled = false;
    if (!m_State.stopEmitting && m_State.playing && GameObject::IsWorldPlaying() && CanUseProcedural()) {
        const double now = GetParticleTimeSource().curTime();
        // Culled at 10 with two cycles of 5 seconds and 1.5 seconds done, then seen at 14, a
        // system is rebuilt for 4 + 10 + 1.5 = 15.5. The clock values are subtracted as doubles,
        // so a long run loses no precision.
        const float t =
            float(now - m_State.culledTime) + float(m_State.cycleCount) * m_Settings.lengthInSec + m_State.time;
        Simulate(t, true);
        Play(true);
    }
}

void ParticleSystem::GetSheetTiles(int& tilesX, int& tilesY) const {
    tilesX = m_UV->enabled ? m_UV->tilesX : 1;
    tilesY = m_UV->enabled ? m_UV->tilesY : 1;
}

void ParticleSystem::OnMeshModified() {
    // The update job reads the cache: let it finish before the cache changes under it.
    SyncJobs();
    m_Shape.RebuildMeshCache();
}

void ParticleSystem::OnMeshDeleted(const Mesh* mesh) {
    SyncJobs();
    // Only the address is compared, so the mesh being deleted is not read here, and messages about
    // another mesh are ignored.
    if (mesh == m_Shape.mesh)
        m_Shape.DropMesh();
}

// The shape module's emission mesh tells its users when it changes or goes away.
void ParticleSystem::InitializeClass() {
    RegisterMessageHandler(
        ParticleSystem::kClassID, kOnDidModifyMesh,
        [](Object* receiver, int32_t, MessageArgument&) { static_cast<ParticleSystem*>(receiver)->OnMeshModified(); },
        kNoParameter);
    RegisterMessageHandler(
        ParticleSystem::kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int32_t, MessageArgument& argument) {
            // The mesh names itself (by address: its instance ID may already be released).
            if (argument.parameterType == Mesh::kClassID)
                static_cast<ParticleSystem*>(receiver)->OnMeshDeleted(argument.GetPointer<Mesh>());
        },
        Mesh::kClassID);
}

void RegisterParticleClasses() {
    RegisterClassCallbacksFor<ParticleSystem>(&ParticleSystem::InitializeClass);
    RegisterObjectTransfer<ParticleSystem>();
    RegisterParticleRendererClass();
}

void EnsureParticleClassesRegistered() {
    // The class is registered only when its ID is still unknown, so repeated calls do not register
    // it twice.
    if (Object::ClassIDToRTTI(ParticleSystem::kClassID) == nullptr)
        RegisterObjectClass<ParticleSystem>();
    RegisterObjectTransfer<ParticleSystem>();
}
