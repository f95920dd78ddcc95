// The per-frame driver of the particle systems and one system's update step.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/transform/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace {

// Building the list inside the function means it exists from the first call on, whatever the
// start-up order of other statics. The 32 reserved slots are a starting capacity, not a limit.
std::vector<ParticleSystem*>& ActiveSystems() {
    static std::vector<ParticleSystem*> systems = [] {
        std::vector<ParticleSystem*> v;
        v.reserve(32);
        return v;
    }();
    return systems;
}

// True from the submission in BeginUpdateAll until SyncJobs goes on to finish the systems. While
// it is set, the systems' states may be in use by jobs.
bool g_JobsInFlight = false;
// Group handles; -1 means no group is open. Group A takes the systems that got a ray budget and is
// waited for inside BeginUpdateAll, while group B may run on until SyncJobs.
int g_GroupA = -1;
int g_GroupB = -1;
// Nesting of immediate sub-emitter emissions: a chain of systems feeding one another stops here.
thread_local int t_EmitFromParentDepth = 0;
// Eight nested levels emit; a ninth call to EmitFromParent returns before it touches a buffer.
const int kMaxEmitFromParentDepth = 8;

// Longest sub-step, in scaled time, that the variable mode takes; ComputeSubStep divides longer
// spans.
const float kMaxSubStep = 0.03f;

JobScheduler* g_SchedulerOverride = nullptr;

JobScheduler* ParticleScheduler() {
    return g_SchedulerOverride != nullptr ? g_SchedulerOverride : GetJobScheduler();
}

} // namespace

// Null returns to the scheduler from GetJobScheduler. SyncJobs waits for group B on whichever
// scheduler is current at that moment, so switch only while no group is open.
void SetParticleJobScheduler(JobScheduler* scheduler) {
    g_SchedulerOverride = scheduler;
}

// A reference to the live list: its order changes whenever RemoveFromActiveList fills a gap with
// the last entry.
const std::vector<ParticleSystem*>& ParticleSystem::GetActiveSystems() {
    return ActiveSystems();
}

// m_ActiveIndex is both the membership flag (-1 when not listed) and the position in the list, so
// adding twice has no effect and removal needs no search.
void ParticleSystem::AddToActiveList() {
    if (m_ActiveIndex >= 0)
        return;
    std::vector<ParticleSystem*>& list = ActiveSystems();
    m_ActiveIndex = int32_t(list.size());
    list.push_back(this);
}

// Removal in constant time: the last system moves into the freed slot and learns its new index. A
// loop that removes while iterating must therefore look at the same index again. When this system
// is itself the last one, the final assignment still leaves it at -1.
void ParticleSystem::RemoveFromActiveList() {
    if (m_ActiveIndex < 0)
        return;
    std::vector<ParticleSystem*>& list = ActiveSystems();
    const size_t index = size_t(m_ActiveIndex);
    ParticleSystem* last = list.back();
    list[index] = last;
    last->m_ActiveIndex = int32_t(index);
    list.pop_back();
    m_ActiveIndex = -1;
}

// --- The driver -----------------------------------------------------------------------------------------------------

int32_t ParticleSystem::UpdateJob(void* userData) {
    // The delta time and ray budget travel in the system's own fields, so both must be written
    // before the job is submitted.
    ParticleSystem* system = static_cast<ParticleSystem*>(userData);
    system->Update(system->m_JobDeltaTime, kVariableStep, false, system->m_RayBudget);
    return 0;
}

// Starts a frame: each listed system is prepared on the calling thread, ray budgets are dealt out,
// then one update per system is submitted. Preparation is completed for all systems before the
// first job starts, because SnapshotSubEmitters reads and writes other systems.
void ParticleSystem::BeginUpdateAll() {
    const float dt = GetParticleTimeSource().deltaTime();
    if (dt < 1e-4f)
        return;
    // Updates left over from an earlier frame must be finished before the list and the states they
    // use are changed.
    if (g_JobsInFlight)
        SyncJobs();
    std::vector<ParticleSystem*>& list = ActiveSystems();
    for (size_t i = 0; i < list.size();) {
        ParticleSystem* system = list[i];
        if (!system->GameObjectActive()) {
            system->RemoveFromActiveList();
            // The last system now sits at index i, so i is not advanced.
            continue;
        }
        // Set before PrepareUpdate, which reserves room for sub-emitter commands only when this
        // flag is on.
        system->m_State.deferSubEmitters = true;
        system->PrepareUpdate(dt, kVariableStep);
        ++i;
    }
    g_JobsInFlight = true;
    // Runs after the preparation, since merging pending particles changes the counts that cap each
    // budget.
    DistributeRayBudget();

    int withRays = 0;
    for (ParticleSystem* system : list)
        withRays += system->m_RayBudget > 0 ? 1 : 0;
    // Each group is opened with the number of systems that will go into it; the test for the group
    // in the submit loop has to agree with the count made here.
    const int rest = int(list.size()) - withRays;
    JobScheduler* scheduler = ParticleScheduler();
    g_GroupA = scheduler != nullptr && withRays > 0 ? scheduler->BeginGroup(withRays) : -1;
    g_GroupB = scheduler != nullptr && rest > 0 ? scheduler->BeginGroup(rest) : -1;
    for (ParticleSystem* system : list) {
        system->m_JobDeltaTime = dt;
        const int group = system->m_RayBudget >= 1 ? g_GroupA : g_GroupB;
        // Without a scheduler (or a free group) the job runs here and now.
        if (group < 0 || !scheduler->SubmitJob(group, &UpdateJob, system, nullptr))
            UpdateJob(system);
    }
    // Ray-using updates are complete when this function returns; group B keeps running alongside
    // the caller.
    if (g_GroupA >= 0) {
        scheduler->WaitForGroup(g_GroupA);
        g_GroupA = -1;
    }
}

// Waits for the outstanding updates and then runs the main-thread half, FinishUpdate, for each
// listed system. Calling it with nothing in flight does nothing.
void ParticleSystem::SyncJobs() {
    if (!g_JobsInFlight)
        return;
    if (g_GroupB >= 0) {
        ParticleScheduler()->WaitForGroup(g_GroupB);
        g_GroupB = -1;
    }
    // With a near-zero frame time the flag stays set, so the finishing work is still owed and is
    // done by a later call.
    if (GetParticleTimeSource().deltaTime() < 1e-4f)
        return;
    g_JobsInFlight = false;
    std::vector<ParticleSystem*>& list = ActiveSystems();
    // Finishing may list further systems (sub-emitters started by a parent); they are finished too.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->FinishUpdate();
}

// Ends a frame: completes the jobs, sends collision messages, then retires systems that have run
// dry.
void ParticleSystem::EndUpdateAll() {
    SyncJobs();
    std::vector<ParticleSystem*>& list = ActiveSystems();
    for (size_t i = 0; i < list.size(); ++i) {
        ParticleSystem* system = list[i];
        if (system->GameObjectActive() && system->m_Collision->collisionMessages)
            system->SendCollisionMessages();
    }
    for (size_t i = 0; i < list.size();) {
        ParticleSystem* system = list[i];
        // A system leaves the list once it has stopped emitting and its last particle is gone.
        // Sub-emitters always have stopEmitting set by their parent's snapshot, so they drop out
        // here between bursts and StartFromParent lists them again.
        if (system->m_Particles.Count() == 0 && system->m_State.playing && system->m_State.stopEmitting) {
            system->m_State.playing = false;
            system->RemoveFromActiveList();
            continue;
        }
        ++i;
    }
}

// Takes the queued events out of the buffer and sends a message to both sides of each contact,
// each receiving the other's game object. Only neighbouring repeats are merged: bodies 7, 7, 9, 7
// produce three pairs of messages, not two.
void ParticleSystem::SendCollisionMessages() {
    const std::vector<ParticleCollisionEvent> events = m_Particles.SwapCollisionEvents();
    GameObject* own = GetGameObject();
    int32_t previous = 0;
    // Needed because the first event's ID could equal the starting value of previous and would
    // then be skipped.
    bool first = true;
    for (const ParticleCollisionEvent& event : events) {
        if (!first && event.bodyID == previous)
            continue;
        first = false;
        previous = event.bodyID;
        // The event holds an ID, so the lookup can come back null; the dynamic_cast passes null
        // through and the event is then skipped. A body may be a game object itself or a component
        // on one.
        Object* object = Object::IDToPointer(event.bodyID);
        GameObject* other = nullptr;
        if (object != nullptr && object->GetClassID() == kGameObjectClassID)
            other = static_cast<GameObject*>(object);
        else if (Component* component = dynamic_cast<Component*>(object))
            other = component->GetGameObject();
        if (other == nullptr || own == nullptr)
            continue;
        MessageArgument toOwn = MessageArgument::FromPointer(other, kGameObjectClassID);
        own->SendMessageAny(kOnParticleCollision, toOwn);
        MessageArgument toOther = MessageArgument::FromPointer(own, kGameObjectClassID);
        other->SendMessageAny(kOnParticleCollision, toOther);
    }
}

// Sets how many rays each system may cast this frame. Quality 0 gets one ray per particle outside
// the shared budget; the other qualities divide the time source's raycastBudget, first in equal
// shares, then by handing out what is left over.
void ParticleSystem::DistributeRayBudget() {
    std::vector<ParticleSystem*>& list = ActiveSystems();
    int counted = 0;
    for (ParticleSystem* system : list) {
        const int quality = system->m_Collision->quality;
        if (quality != system->m_LastCollisionQuality) {
            // Quality 2 casts on every fifth call: the countdown goes 4, 3, 2, 1, 0 and rays are
            // allowed at 0. Other qualities have an interval of 0 and qualify each time.
            system->m_RaycastInterval = system->m_RaycastCountdown = quality == 2 ? 4 : 0;
            system->m_LastCollisionQuality = quality;
        }
        // Cleared first, so a system that does not qualify this frame goes to group B.
        system->m_RayBudget = 0;
        const bool needsRays = system->GameObjectActive() && system->m_Collision->enabled &&
                               system->m_Collision->type == kCollisionWorld && system->m_RaycastCountdown == 0;
        if (!needsRays)
            continue;
        if (quality == 0)
            system->m_RayBudget = int32_t(std::min<size_t>(system->m_Particles.Count(), 0x7FFFFFFF));
        else
            ++counted;
    }
    if (counted > 0) {
        int32_t total = GetParticleTimeSource().raycastBudget();
        const int32_t share = std::max(0, total / counted);
        // Must select the same systems as the counting loop above, or the shares no longer match
        // the number of takers.
        auto counts = [](const ParticleSystem* s) {
            return s->GameObjectActive() && s->m_Collision->enabled && s->m_Collision->type == kCollisionWorld &&
                   s->m_RaycastCountdown == 0 && s->m_Collision->quality > 0;
        };
        for (ParticleSystem* system : list) {
            if (!counts(system))
                continue;
            const int32_t particles = int32_t(std::min<size_t>(system->m_Particles.Count(), 0x7FFFFFFF));
            // Example: a budget of 100 for systems with 10 and 200 particles gives a share of 50.
            // They take 10 and 50, leaving 40 for the second pass.
            system->m_RayBudget = std::min(share, particles);
            total = std::max(0, total - system->m_RayBudget);
        }
        for (ParticleSystem* system : list) {
            if (!counts(system))
                continue;
            const int32_t particles = int32_t(std::min<size_t>(system->m_Particles.Count(), 0x7FFFFFFF));
            // The second pass serves in list order: in the example the larger system takes all 40
            // and ends at 90. A budget never exceeds the particle count, so extra is not negative.
            const int32_t extra = std::min(particles - system->m_RayBudget, total);
            system->m_RayBudget += extra;
            total -= extra;
        }
    }
    // Countdowns move only after both passes, because the selection test reads them.
    for (ParticleSystem* system : list)
        system->m_RaycastCountdown =
            system->m_RaycastCountdown == 0 ? system->m_RaycastInterval : system->m_RaycastCountdown - 1;
}

// --- Preparation and completion (main thread) -----------------------------------------------------------------------

float ParticleSystem::ComputeSubStep(UpdateMode mode, float dt) const {
    if (mode == kFixedStep)
        return GetParticleTimeSource().fixedDeltaTime();
    if (dt <= kMaxSubStep)
        return dt;
    // Splits dt into equal steps no longer than the limit: 0.1 / 0.03 rounds up to 4, so the step
    // is 0.025.
    return dt / std::ceil(dt / kMaxSubStep);
}

// Gathers on the main thread what the update will need: transform matrices, emitter velocity,
// renderer values, optional particle arrays, sub-emitter snapshots and the per-frame data of the
// collision and external-force modules. It has to run before Update for the same frame.
void ParticleSystem::PrepareUpdate(float dt, UpdateMode mode) {
    SimulationState& s = m_State;
    // Read before the matrix is overwritten; the emitter velocity is the difference between the
    // two positions.
    const Vector3f previous = s.localToWorld.GetPosition();
    if (GameObject* gameObject = GetGameObject())
        if (Transform* transform = gameObject->GetTransform()) {
            s.localToWorld = transform->GetLocalToWorldMatrixNoScale();
            InvertAffineMatrix(s.localToWorld, s.worldToLocal);
            s.emitterScale = transform->GetWorldScaleLossy();
        }
    // Particles simulated in local space already follow the emitter, so their emitter velocity is
    // zero. In world space, moving 2 units in 0.02 gives 100 units per unit of time.
    if (s.playing && dt > 1e-4f)
        s.emitterVelocity =
            m_Settings.moveWithTransform ? Vector3f(0, 0, 0) : (s.localToWorld.GetPosition() - previous) / dt;
    MergePending();
    RefreshRendererCache();
    if (m_CachedRenderMode == kParticleRenderMesh)
        PrepareMeshMode(*this);
    // Both buffers are switched together because MergePending appends one to the other; the same
    // holds for the emit accumulators below.
    if ((m_Rotation->enabled || m_RotationBySpeed->enabled) && !m_Particles.usesAngularVelocity) {
        m_Particles.SetUsesAngularVelocity();
        m_PendingParticles.SetUsesAngularVelocity();
    }
    const int births = m_Sub->CountSubEmitters(kSubEmitterBirth);
    if (m_Sub->enabled && births > 0) {
        m_Particles.SetNumEmitAccumulators(births);
        m_PendingParticles.SetNumEmitAccumulators(births);
    }
    const size_t snapshots = SnapshotSubEmitters();
    if (s.deferSubEmitters) {
        // Room for one command per snapshot and estimated particle step, at most 1024: 3 snapshots
        // with 200 steps give 600, with 500 steps they give 1024. Reserving here means the list
        // does not reallocate while it stays within that capacity.
        s.subEmitCapacity = std::min<size_t>(snapshots * EstimateParticleSteps(dt, mode), 1024);
        s.subEmitCommands.clear();
        s.subEmitCommands.reserve(s.subEmitCapacity);
    }
    if (m_Collision->enabled)
        m_Collision->PrepareFrame(m_Settings, s);
    if (m_ExternalForces->enabled)
        m_ExternalForces->PrepareFrame(m_Settings, s);
}

// Copies what UpdateBounds needs, so the update does not have to look up the renderer. Mode -1
// stands for no renderer.
void ParticleSystem::RefreshRendererCache() {
    const ParticleRendererSettings* renderer = FindRendererSettings();
    m_CachedRenderMode = renderer != nullptr ? renderer->m_RenderMode : -1;
    m_CachedVelocityScale = renderer != nullptr ? renderer->m_VelocityScale : 0.0f;
    m_CachedLengthScale = renderer != nullptr ? renderer->m_LengthScale : 0.0f;
}

// Copies the settings of the sub-emitters for the update to read, so that it need not touch the
// other systems while they run their own jobs. Returns the number of snapshots, which feeds the
// command capacity. The lists are emptied even when the module is disabled, so no stale system
// pointers remain.
size_t ParticleSystem::SnapshotSubEmitters() {
    for (auto& list : m_State.snapshots)
        list.clear();
    if (!m_Sub->enabled)
        return 0;
    ParticleSystem* lists[3][2];
    const int counts[3] = {m_Sub->GetBirthEmitters(lists[kSubEmitterBirth]),
                           m_Sub->GetCollisionEmitters(lists[kSubEmitterCollision]),
                           m_Sub->GetDeathEmitters(lists[kSubEmitterDeath])};
    size_t total = 0;
    for (int occasion = 0; occasion < 3; ++occasion) {
        ParticleSystem* const* systems = lists[occasion];
        const int n = counts[occasion];
        std::vector<SubEmitterSnapshot>& list = m_State.snapshots[occasion];
        list.resize(size_t(n));
        for (int k = 0; k < n; ++k) {
            ParticleSystem* sub = systems[k];
            SubEmitterSnapshot& snapshot = list[size_t(k)];
            snapshot.emission = sub->m_Emission;
            snapshot.startLifetimeScalar = sub->m_Initial.startLifetime.scalar;
            snapshot.startDelay = sub->m_Settings.startDelay;
            // A looping sub-emitter has no end, which the largest float expresses.
            snapshot.length = sub->m_Settings.looping ? std::numeric_limits<float>::max() : sub->m_Settings.lengthInSec;
            snapshot.system = sub;
            // A system used as a sub-emitter must not emit by itself, and its bounds can no longer
            // be derived from its own curves, so UpdateBounds measures its particles instead.
            sub->m_State.stopEmitting = true;
            sub->m_State.proceduralInvalidated = true;
            sub->m_State.isSubEmitter = true;
        }
        total += size_t(n);
    }
    return total;
}

// Sums the particle count over the sub-steps, with emission added and deaths ignored. With 10
// particles, no emission and a single step it returns 10 + 5 + 10 = 25.
size_t ParticleSystem::EstimateParticleSteps(float dt, UpdateMode mode) const {
    const float step = ComputeSubStep(mode, dt);
    size_t n = m_Particles.Count();
    // Also catches a zero or NaN step, with which the loop below would make no progress.
    if (step > dt || !(step > 0.0f))
        return n + 5;
    // A local carry, so estimating does not advance the system's real emission state.
    EmissionState carry;
    float remaining = dt;
    float t = m_State.time;
    size_t sum = 0;
    const float length = m_Settings.lengthInSec;
    do {
        remaining -= step;
        float t1 = t + (dt - remaining);
        t1 = m_Settings.looping ? std::fmod(t1, length) : std::min(t1, length);
        const float stepDt = m_Settings.looping ? step : t1 - t;
        if (m_Emission.enabled)
            n += m_Emission.EmissionCount(carry, m_State.emitterVelocity, t, t1, stepDt, length).total;
        sum += n;
        t = t1;
        // The estimate only decides a capacity of at most 1024: stop counting once it is reached.
        if (sum > 1024)
            break;
    } while (remaining >= step);
    return sum + 5 + n;
}

// The main-thread half of an update: carries out queued sub-emitter commands, releases the
// per-frame data, merges pending particles and hands the new bounds to the renderer. The update
// must have finished, since it fills the command list.
void ParticleSystem::FinishUpdate() {
    SimulationState& s = m_State;
    if (!s.subEmitCommands.empty())
        ProcessSubEmitCommands();
    for (auto& list : s.snapshots)
        list.clear();
    s.subEmitCommands.clear();
    s.subEmitCapacity = 0;
    CollisionModule::EndFrame(s);
    ExternalForcesModule::EndFrame(s);
    MergePending();
    const ParticleRendererLink& link = GetParticleRendererLink();
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && link.setLocalBounds != nullptr && FindRendererSettings() != nullptr) {
        const float inf = std::numeric_limits<float>::infinity();
        Vector3f min(inf, inf, inf), max(-inf, -inf, -inf);
        CombineBounds(*this, min, max, true);
        // The renderer takes centre and half size: a box from (0,0,0) to (4,2,2) becomes centre
        // (2,1,1) and extents (2,1,1).
        link.setLocalBounds(*gameObject, (min + max) * 0.5f, (max - min) * 0.5f);
    }
}

// Resolves each command's occasion and slot to a system. The lists are fetched again here with the
// same calls as in SnapshotSubEmitters, and a slot beyond the current count is dropped.
void ParticleSystem::ProcessSubEmitCommands() {
    ParticleSystem* lists[3][2];
    const int counts[3] = {m_Sub->GetBirthEmitters(lists[kSubEmitterBirth]),
                           m_Sub->GetCollisionEmitters(lists[kSubEmitterCollision]),
                           m_Sub->GetDeathEmitters(lists[kSubEmitterDeath])};
    // Emitting may queue further commands on other systems, never on this list: take it out first.
    std::vector<SubEmitCommand> commands;
    commands.swap(m_State.subEmitCommands);
    for (const SubEmitCommand& command : commands) {
        if (command.occasion < 0 || command.occasion > 2)
            continue;
        if (command.slot >= 0 && command.slot < counts[command.occasion])
            lists[command.occasion][command.slot]->EmitFromParent(command, false);
    }
    // Gives the emptied vector back with its storage, so a later reserve can reuse it.
    commands.clear();
    commands.swap(m_State.subEmitCommands);
}

// Emits into this system on behalf of a parent particle. The command's position and velocity are
// in world space and are converted when this system simulates locally. The new particles are then
// simulated forward by the age the command gathered while it waited.
void ParticleSystem::EmitFromParent(const SubEmitCommand& command, bool toPending) {
    if (command.particleCount < 1 || t_EmitFromParentDepth >= kMaxEmitFromParentDepth)
        return;
    ++t_EmitFromParentDepth;
    Vector3f velocity = command.velocity;
    const float speed = Magnitude(velocity);
    const Vector3f dir = speed > 1e-5f ? velocity / speed : Vector3f(0, 0, 0);
    const float a = std::fabs(Dot(dir, Vector3f(0, 0, 1)));
    // Blends the up vector so that it is not parallel to the direction: motion along Z gives a = 1
    // and up = Y, motion along X gives a = 0 and up = Z.
    const Vector3f up = Vector3f(0, 0, 1) * (1.0f - a) + Vector3f(0, 1, 0) * a;
    Quaternionf rotation;
    // When no rotation can be formed from the direction, the particles are emitted unrotated.
    if (!LookRotationToQuaternion(dir, up, rotation))
        rotation = Quaternionf();
    Matrix4x4f emit;
    emit.SetTR(command.position, rotation);
    if (m_Settings.moveWithTransform) {
        emit = m_State.worldToLocal * emit;
        velocity = m_State.worldToLocal.MultiplyVector3(velocity);
    }
    float offset = command.timeOffset;
    if (m_Settings.looping)
        offset = std::fmod(offset, m_Settings.lengthInSec);
    ParticleArrays& buffer = toPending ? m_PendingParticles : m_Particles;
    size_t from = buffer.Count();
    const size_t wanted = from + size_t(command.particleCount);
    // Particles beyond maxNumParticles are dropped; from is lowered to match, so it never points
    // past the end of the resized buffer.
    const size_t newLength = std::min(wanted, size_t(std::max(m_Initial.maxNumParticles, 0)));
    from = std::min(from, newLength);
    buffer.Resize(newLength);
    EmissionState carry = command.carry;
    AddParticles(carry, velocity, emit, buffer, from, command.stepLength, offset, uint32_t(command.rateCount), 0);
    // Particles entering an empty buffer put the system back into play; otherwise it is taken to
    // be running already.
    if (from == 0)
        StartFromParent();
    const float f = GetParticleTimeSource().fixedDeltaTime();
    // Catches up in whole fixed steps: an age of 0.05 with a step of 0.02 runs two updates and
    // leaves 0.01 unsimulated. The guard keeps a zero step from looping forever.
    if (f > 1e-4f) {
        float age = command.age;
        while (f <= age) {
            UpdateParticles(buffer, from, f);
            age -= f;
        }
    }
    --t_EmitFromParentDepth;
}

// Puts the system on the active list so its particles get updated, but with stopEmitting set, so
// new particles come from parents alone. It stays listed until EndUpdateAll finds it empty.
void ParticleSystem::StartFromParent() {
    if (!GameObjectActive())
        return;
    m_State.playing = true;
    m_State.stopEmitting = true;
    AddToActiveList();
}

// --- One system's update (job or main thread) -----------------------------------------------------------------------

void ParticleSystem::Update(float dt, UpdateMode mode, bool procedural, int rayBudget) {
    SimulationState& s = m_State;
    s.rayBudget = rayBudget;
    // A negative playback speed counts as 0, which leads to the early return below in variable
    // mode.
    const float scaled = std::max(0.0f, m_Settings.speed) * dt;
    const float step = ComputeSubStep(mode, scaled);
    // Written as a negated comparison so that NaN is rejected too. The bounds keep their previous
    // values on this path.
    if (!(step >= 1e-5f))
        return;
    if (s.playing) {
        // Whatever does not fill a whole step stays here for the next update.
        s.accumulatedDt += scaled;
        // Emission type 1 is counted once for the whole update, here; RunSubSteps skips it so that
        // nothing is emitted twice.
        if (m_Emission.m_Type == 1 && !s.stopEmitting) {
            const float length = m_Settings.lengthInSec;
            const float t0 = s.time;
            float t1 = s.time + s.accumulatedDt;
            t1 = m_Settings.looping ? std::fmod(t1, length) : std::min(t1, length);
            EmissionCounts counts;
            if (m_Emission.enabled)
                counts = m_Emission.EmissionCount(s.emissionState, s.emitterVelocity, t0, t1, scaled, length);
            EmitParticles(m_Particles, t1, scaled, counts, 0);
        }
        RunSubSteps(step, procedural);
        if (procedural)
            UpdateProceduralAll();
    }
    UpdateBounds();
}

// Spends accumulatedDt in whole steps. Each step advances the clock, then the existing particles,
// then emits new ones. In procedural mode it records emissions instead, for UpdateProceduralAll to
// replay.
void ParticleSystem::RunSubSteps(float step, bool procedural) {
    SimulationState& s = m_State;
    // The start delay uses up time first: a delay of 0.05 with 0.02 accumulated leaves a delay of
    // 0.03 and no time to simulate. Both results need the amount from before the subtraction,
    // hence old.
    if (s.delayRemaining > 0.0f) {
        const float old = s.accumulatedDt;
        s.accumulatedDt = std::max(0.0f, s.accumulatedDt - s.delayRemaining);
        s.delayRemaining = std::max(0.0f, s.delayRemaining - old);
    }
    if (s.accumulatedDt < step)
        return;
    const float length = m_Settings.lengthInSec;
    // Index of the final step, from which the number of steps still to come is derived: 0.5
    // accumulated with a step of 0.125 gives 3. The ratio is limited before the cast because an
    // out-of-range float-to-int conversion is undefined.
    const int last = int(std::min(s.accumulatedDt / step, 2.0e9f)) - 1;
    int k = 0;
    do {
        const float t0 = s.time;
        s.time += step;
        // Commands queued in earlier steps grow older, so that EmitFromParent knows how far to
        // simulate their particles.
        for (SubEmitCommand& command : s.subEmitCommands)
            command.age += step;
        if (m_Settings.looping && s.time > length) {
            s.time -= length;
            s.cycleCount += 1;
        }
        if (!m_Settings.looping)
            s.time = std::min(s.time, length);
        const float t1 = s.time;
        const int remainingSteps = last - k;
        // A one-shot system stops before the emission branch below, so the step that reaches the
        // end emits nothing from there.
        if (!m_Settings.looping && t1 >= length) {
            s.needRestart = true;
            s.stopEmitting = true;
        }
        if (procedural) {
            for (EmitReplayRecord& record : s.emitReplay)
                record.age += step;
        } else {
            // Existing particles move before new ones are added, because AddParticles advances
            // each newborn by its own part of the step. Emitting first would move newborns twice.
            UpdateParticles(m_Particles, 0, step);
        }
        if (m_Emission.m_Type != 1 && !s.stopEmitting) {
            EmissionCounts counts;
            if (m_Emission.enabled)
                counts = m_Emission.EmissionCount(s.emissionState, s.emitterVelocity, t0, t1, step, length);
            if (procedural)
                AddEmitReplay(t1, step, counts);
            else
                EmitParticles(m_Particles, t1, step, counts, remainingSteps);
        }
        s.accumulatedDt -= step;
        MergePending();
        // Refreshes the bounds between steps only if another step follows; Update computes the
        // final ones.
        if (!procedural && s.accumulatedDt >= step && m_ExternalForces->enabled)
            UpdateBounds();
        ++k;
    } while (s.accumulatedDt >= step);
}

// Applies the velocity and rotation modules to the range [from, to). Order matters: ClampVelocity
// comes after the modules for velocity and forces, and RotationBySpeed follows it. AddParticles
// calls this for single particles with a partial step.
void ParticleSystem::RunIncrementalModules(ParticleArrays& ps, size_t from, size_t to, float dt) {
    m_Initial.UpdateStep(m_Settings, m_State, ps, from, to, dt);
    if (m_Rotation->enabled)
        m_Rotation->UpdateStep(m_Settings, m_State, ps, from, to);
    if (m_Velocity->enabled)
        m_Velocity->UpdateStep(m_Settings, m_State, ps, from, to);
    if (m_Force->enabled)
        m_Force->UpdateStep(m_Settings, m_State, ps, from, to, dt);
    if (m_ExternalForces->enabled)
        m_ExternalForces->UpdateStep(m_Settings, m_State, ps, from, to, dt);
    if (m_ClampVelocity->enabled)
        m_ClampVelocity->UpdateStep(m_Settings, m_State, ps, from, to);
    if (m_RotationBySpeed->enabled)
        m_RotationBySpeed->UpdateStep(m_Settings, m_State, ps, from, to);
}

// One full step for the particles from index from on. The count is read again after
// IntegrateParticles because deaths shrink the buffer.
void ParticleSystem::UpdateParticles(ParticleArrays& ps, size_t from, float dt) {
    RunIncrementalModules(ps, from, ps.Count(), dt);
    IntegrateParticles(ps, from, dt);
    if (m_Sub->enabled)
        m_Sub->UpdateStep(m_Settings, m_State, ps, from, ps.Count(), dt);
    if (m_Collision->enabled)
        m_Collision->UpdateStep(m_Settings, m_State, ps, from, dt);
}

// Ages and removes particles first, then moves the survivors. A lifetime of exactly 0 still
// survives; the particle dies once it goes below.
void ParticleSystem::IntegrateParticles(ParticleArrays& ps, size_t from, float dt) {
    size_t count = ps.Count();
    size_t i = from;
    while (i < count) {
        ps.lifetime[i] -= dt;
        if (ps.lifetime[i] < 0.0f)
            KillParticle(m_Settings, m_State, ps, i, count);
        else
            ++i;
    }
    ps.Resize(count);
    for (size_t p = from; p < count; ++p)
        ps.position[p] += (ps.velocity[p] + ps.animatedVelocity[p]) * dt;
    if (ps.usesAngularVelocity)
        for (size_t p = from; p < count; ++p)
            ps.rotation[p] += ps.angularVelocity[p] * dt;
}

// Adds as many of the counted particles as the maximum allows: 90 present, 20 wanted and a limit
// of 100 adds 10. World-space systems emit through localToWorld, local ones through the identity.
void ParticleSystem::EmitParticles(ParticleArrays& ps, float t, float dt, const EmissionCounts& counts,
                                   int remainingSteps) {
    if (counts.total == 0)
        return;
    size_t from = ps.Count();
    const size_t newCount = std::min(from + size_t(counts.total), size_t(std::max(m_Initial.maxNumParticles, 0)));
    ps.Resize(newCount);
    from = std::min(from, newCount);
    const Matrix4x4f emitMatrix = m_Settings.moveWithTransform ? Matrix4x4f() : m_State.localToWorld;
    AddParticles(m_State.emissionState, m_State.emitterVelocity, emitMatrix, ps, from, dt, t, counts.rateCount,
                 remainingSteps);
}

// Initializes the particles from index from on and gives each a head start for the part of the
// step since its birth. The buffer must already have been resized to hold them.
void ParticleSystem::AddParticles(EmissionState& carry, const Vector3f& emitterVelocity, const Matrix4x4f& emitMatrix,
                                  ParticleArrays& ps, size_t from, float dt, float t, uint32_t rateCount,
                                  int remainingSteps) {
    m_Initial.InitializeParticles(m_Settings, m_State, ps, emitMatrix, from, t);
    if (m_Shape.enabled)
        m_Shape.InitializeParticles(m_Settings, m_State, ps, emitMatrix, from, t);
    const float u = t / m_Settings.lengthInSec;
    size_t count = ps.Count();
    const Vector3f inherited = emitterVelocity * m_Initial.inheritVelocity;
    for (size_t i = from; i < count; ++i) {
        const float speed = m_Initial.startSpeed.Evaluate(u, ParticleRandomFloat(ps.randomSeed[i], kRandomStartSpeed));
        // Until this line velocity holds the launch vector from the initializers; it is scaled by
        // the start speed sampled at t, then the inherited emitter motion is added.
        ps.velocity[i] = ps.velocity[i] * speed + inherited;
    }
    size_t index = from;
    while (index < count) {
        const size_t k = index - from;
        float fraction = 0.0f;
        // The first rateCount particles are spread over the step, the rest are born at its end.
        // With emitInterval 0.25 and emitFraction 0.5, k = 0 gives 0.125 and k = 1 gives 0.375 of
        // the step.
        if (k < rateCount) {
            fraction = std::min(1.0f, (float(k) + carry.emitFraction) * carry.emitInterval);
            if (!(fraction >= 0.0f))
                fraction = 0.0f;
        }
        const float a = fraction * dt;
        RunIncrementalModules(ps, index, index + 1, a);
        // The emitter transform was read once for the frame, so a particle born earlier is shifted
        // back along the path. At speed 10, dt 0.02, fraction 0.5 and 2 steps remaining, the shift
        // is 10 * 2.5 * 0.02 = 0.5.
        ps.position[index] -= emitterVelocity * ((fraction + float(remainingSteps)) * dt);
        ps.lifetime[index] -= a;
        // A particle whose lifetime is shorter than its head start is removed before it is ever
        // drawn.
        if (ps.lifetime[index] < 0.0f) {
            KillParticle(m_Settings, m_State, ps, index, count);
            continue;
        }
        ps.position[index] += (ps.velocity[index] + ps.animatedVelocity[index]) * a;
        if (ps.usesAngularVelocity)
            ps.rotation[index] += ps.angularVelocity[index] * a;
        if (m_Sub->enabled)
            m_Sub->UpdateStep(m_Settings, m_State, ps, index, index + 1, a);
        ++index;
    }
    ps.Resize(count);
}

// Appends the pending particles to the live ones and empties the pending buffer. It changes the
// particle count, so indices taken as an end of range before the call are out of date after it.
void ParticleSystem::MergePending() {
    if (m_PendingParticles.Count() == 0)
        return;
    const size_t n = m_Particles.Count();
    m_Particles.Resize(n + m_PendingParticles.Count());
    m_Particles.AppendFrom(m_PendingParticles, n, m_Particles.usesAxisOfRotation, m_Particles.numEmitAccumulators > 0);
    m_PendingParticles.Resize(0);
}

// Stores one emission step so that its particles can be recomputed from their age. The count is
// cut to what maxNumParticles still allows, and the sum uses 64 bits so that adding 32-bit counts
// does not wrap.
void ParticleSystem::AddEmitReplay(float t, float dt, const EmissionCounts& counts) {
    uint64_t sum = 0;
    for (const EmitReplayRecord& record : m_State.emitReplay)
        sum += record.count;
    const uint64_t newCount = std::min<uint64_t>(sum + counts.total, uint64_t(std::max(m_Initial.maxNumParticles, 0)));
    if (newCount == sum)
        return;
    EmitReplayRecord record;
    record.t = t;
    record.age = 0.0f;
    record.emitFraction = m_State.emissionState.emitFraction;
    // The age difference between neighbouring particles of this step, later multiplied by k +
    // emitFraction.
    record.spread = dt * m_State.emissionState.emitInterval;
    record.count = uint32_t(newCount - sum);
    record.rateCount = int32_t(std::min<uint32_t>(counts.rateCount, 0x7FFFFFFF));
    m_State.emitReplay.push_back(record);
}

// Rebuilds the whole particle buffer from the emission records instead of stepping it: each
// particle's state follows from its age alone.
void ParticleSystem::UpdateProceduralAll() {
    ParticleArrays& ps = m_Particles;
    ps.Resize(0);
    const Matrix4x4f emitMatrix = m_Settings.moveWithTransform ? Matrix4x4f() : m_State.localToWorld;
    std::vector<EmitReplayRecord>& records = m_State.emitReplay;
    const Vector3f g = m_Initial.GetGravity(m_Settings, m_State);
    for (size_t r = 0; r < records.size();) {
        const EmitReplayRecord record = records[r];
        const size_t from = ps.Count();
        m_Initial.UpdateProcedural(m_Settings, m_State, ps, record);
        // A record that yields no more particles is replaced by the last one, and r stays in place
        // to process that one next.
        if (ps.Count() == from) {
            records[r] = records.back();
            records.pop_back();
            continue;
        }
        if (m_Shape.enabled)
            m_Shape.InitializeParticles(m_Settings, m_State, ps, emitMatrix, from, record.t);
        const float u = record.t / m_Settings.lengthInSec;
        for (size_t i = from; i < ps.Count(); ++i) {
            const size_t k = i - from;
            const float speed =
                m_Initial.startSpeed.Evaluate(u, ParticleRandomFloat(ps.randomSeed[i], kRandomStartSpeed));
            ps.velocity[i] = ps.velocity[i] * speed;
            // Age of particle k: with record age 0.1, emitFraction 0.5 and spread 0.005, k = 1 is
            // 0.1075 old. Particles beyond rateCount share the record's age.
            const float T =
                record.age + (int64_t(k) < record.rateCount ? (float(k) + record.emitFraction) * record.spread : 0.0f);
            // Motion under constant gravity. The position must be computed before the next line,
            // since it uses the launch velocity.
            ps.position[i] += ps.velocity[i] * T + g * (0.5f * T * T);
            ps.velocity[i] += g * T;
        }
        ++r;
    }
    if (m_Rotation->enabled)
        m_Rotation->UpdateProcedural(m_State, ps);
    if (m_Velocity->enabled)
        m_Velocity->UpdateProcedural(m_Settings, m_State, ps);
    if (m_Force->enabled)
        m_Force->UpdateProcedural(m_Settings, m_State, ps);
}

// Computes the box around the particles, padded by their largest size. Where the motion can be
// predicted it is bounded from the curve ranges, otherwise from the actual positions.
void ParticleSystem::UpdateBounds() {
    SimulationState& s = m_State;
    const ParticleArrays& ps = m_Particles;
    // Without this, the infinite starting values would end up in the stored box.
    if (ps.Count() == 0) {
        s.boundsMin = s.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f min(inf, inf, inf), max(-inf, -inf, -inf);
    const bool procedural =
        m_CachedRenderMode != kParticleRenderStretch && s.supportsProcedural && !s.proceduralInvalidated;
    if (procedural) {
        const float maxLife = m_Initial.startLifetime.GetRange().max;
        const FloatRange speeds = m_Initial.startSpeed.GetRange();
        // Speeds may be negative, so both ends are ordered: a lifetime of 5 with speeds from -1 to
        // 3 covers -5 to 15 along Z, with the origin included.
        const float nearDistance = maxLife * std::min(speeds.min, speeds.max);
        const float farDistance = maxLife * std::max(speeds.min, speeds.max);
        min = Min(Min(Vector3f(0, 0, 0), Vector3f(0, 0, nearDistance)), Vector3f(0, 0, farDistance));
        max = Max(Max(Vector3f(0, 0, 0), Vector3f(0, 0, nearDistance)), Vector3f(0, 0, farDistance));
        if (m_Shape.enabled)
            m_Shape.AddProceduralBounds(min, max, s.emitterScale, nearDistance, farDistance);
        const Vector3f g = m_Initial.GetGravity(m_Settings, s) * (0.5f * maxLife * maxLife);
        // Gravity widens the box only on the side it pulls towards: -10 over a lifetime of 2
        // lowers the minimum by 20 and leaves the maximum alone.
        max += Max(g, Vector3f(0, 0, 0));
        min += Min(g, Vector3f(0, 0, 0));
        Vector3f low, high;
        if (m_Velocity->enabled) {
            m_Velocity->AddProceduralBounds(low, high, s.localToWorld, maxLife);
            min += low;
            max += high;
        }
        if (m_Force->enabled) {
            m_Force->AddProceduralBounds(low, high, s.localToWorld, maxLife);
            min += low;
            max += high;
        }
    } else {
        for (size_t i = 0; i < ps.Count(); ++i) {
            min = Min(min, ps.position[i]);
            max = Max(max, ps.position[i]);
        }
        if (m_CachedRenderMode == kParticleRenderStretch) {
            for (size_t i = 0; i < ps.Count(); ++i) {
                const float speedSq = SqrMagnitude(ps.velocity[i] + ps.animatedVelocity[i]);
                // Nearly resting particles are skipped, which also avoids dividing by a speed
                // close to zero.
                if (speedSq > 1e-5f) {
                    // The far end of the stretched quad. At speed 4 with no animated velocity,
                    // velocity scale 0.5, length scale 2 and size 1, the tail lies 4 * (0.5 + 2 /
                    // 4) = 4 units behind the particle.
                    const Vector3f tail =
                        ps.position[i] - ps.velocity[i] * (m_CachedVelocityScale +
                                                           m_CachedLengthScale * ps.size[i] / std::sqrt(speedSq));
                    min = Min(min, tail);
                    max = Max(max, tail);
                }
            }
        }
    }
    float m = m_Initial.startSize.GetRange().max * 0.71f;
    if (m_Size->enabled)
        m *= m_Size->curve.GetRange().max;
    if (m_SizeBySpeed->enabled)
        m *= m_SizeBySpeed->curve.GetRange().max;
    // Padding never falls below maxSize, even when the curves give a smaller value.
    m = std::max(m, s.maxSize);
    min -= Vector3f(m, m, m);
    max += Vector3f(m, m, m);
    s.boundsMin = min;
    s.boundsMax = max;
}

// Fills the drawing values for [from, to): stored colour and size first, then the enabled modules
// adjust them in place, so the base copy has to come first. The colour and size arrays must
// already cover the range.
void ParticleSystem::PrepareRenderValues(const ParticleArrays& ps, RenderValues& out, size_t from, size_t to) const {
    for (size_t i = from; i < to; ++i) {
        out.colors[i] = ps.color[i];
        out.sizes[i] = ps.size[i];
    }
    if (m_Color->enabled)
        m_Color->WriteRenderValues(ps, out.colors.data(), from, to);
    if (m_ColorBySpeed->enabled)
        m_ColorBySpeed->WriteRenderValues(ps, out.colors.data(), from, to);
    if (m_Size->enabled)
        m_Size->WriteRenderValues(ps, out.sizes.data(), from, to);
    if (m_SizeBySpeed->enabled)
        m_SizeBySpeed->WriteRenderValues(ps, out.sizes.data(), from, to);
    if (m_UV->enabled) {
        if (!out.hasSheetFrames) {
            // Sized for all particles rather than this range, because later calls may fill other
            // ranges of the same output.
            out.sheetFrames.assign(out.sizes.size(), 0.0f);
            out.hasSheetFrames = true;
        }
        m_UV->WriteRenderValues(ps, out.sheetFrames.data(), from, to);
    } else if (out.hasSheetFrames) {
        // Frames left from an earlier use with the module enabled are reset, so they do not show
        // up in this range.
        std::fill(out.sheetFrames.begin() + from, out.sheetFrames.begin() + to, 0.0f);
    }
}
