/*
 * Keeps the physics scenes and runs them through five callback slots that InitializeClass fills:
 * fixed step, interpolation reset, interpolation, zero-time step and per-frame cloth step. A fixed
 * step simulates the main scene, writes the actors' poses back to the transforms and then sends
 * out the trigger, contact and joint-break reports collected meanwhile. The scenes are file-level
 * state shared by the PhysicsManager methods and the free functions, and the main scene is null
 * before InitializeClass and after CleanupClass, so the methods that use it test for that. Two
 * flags on the manager tell whether colliders and rigidbodies follow transform changes; they are
 * lowered while physics itself moves transforms. Cloth scenes live apart from the main one, are
 * made on demand and are stepped as jobs. EnsurePhysicsModuleStarted brings up classes, scene and
 * manager in that order.
 */
#include "engine/physics/PhysicsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/ClothRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysXRaycast.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SkinnedCloth.h"
#include "engine/physics/WheelCollider.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"
#include "engine/render/mesh/Mesh.h" // the mesh collider's stored form names meshes
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "platform/physics/PhysicsKit.h"

namespace {

// Replaced as a whole by RecreatePhysicsSceneIfEmpty, so a raw pointer from GetPhysicsScene does
// not outlast an unload of assets.
std::unique_ptr<physkit::Scene> s_MainScene;
// Made once by CreateScenes and kept when the main scene is replaced; it goes only in
// CleanupClass.
std::unique_ptr<physkit::Scene> s_SecondaryScene;
// The skinned cloths' scenes, stepped once per frame (not per fixed step); empty slots are null.
std::vector<std::unique_ptr<physkit::Scene>> s_ClothScenes;

// Fixes how many cloth scenes may exist, without making one: 4 processors give 16 slots, 8 or more
// give 32, a single processor gives 1. The slots start null and GetLeastLoadedClothScene fills
// them as cloths arrive. Calling this again frees the existing cloth scenes.
void SizeClothSceneSlots() {
    const int processors = SystemInfo::GetProcessorCount();
    s_ClothScenes.clear();
    s_ClothScenes.resize(processors >= 2 ? size_t(std::min(4 * processors, 32)) : 1u);
}

// One cloth scene's step on a worker: gravity and the cloths' accelerations scaled from the fixed step to the
// smoothed frame time, the step, then each cloth's own update after it.
struct ClothSceneJob {
    // Borrowed from s_ClothScenes; UpdateClothStep waits for its jobs before anything can reset
    // the slot.
    physkit::Scene* scene;
    Vector3f gravity;
    float fixedDeltaTime;
    float smoothedDeltaTime;
};

int32_t SimulateClothScene(void* userData) {
    const ClothSceneJob& job = *static_cast<ClothSceneJob*>(userData);
    physkit::Scene& scene = *job.scene;
    const float f = job.fixedDeltaTime / job.smoothedDeltaTime;
    scene.setGravity(ToKit(job.gravity * f));
    for (int i = 0; i < scene.getClothCount(); ++i) {
        physkit::Cloth& cloth = *scene.getCloth(i);
        cloth.setExternalAcceleration(ToKit(FromKit(cloth.getExternalAcceleration()) * f));
    }
    scene.simulate(job.smoothedDeltaTime);
    // Runs on the worker too, so the updates of cloths in different scenes can overlap in time. A
    // kit cloth without a component in its user data is stepped but gets no update.
    for (int i = 0; i < scene.getClothCount(); ++i) {
        if (auto* component = static_cast<Tavro::Cloth*>(scene.getCloth(i)->userData()))
            component->AfterClothSceneStep();
    }
    return 0;
}


void KitOutput(physkit::OutputKind kind, const char* message) {
    if (kind == physkit::OutputKind::kError)
        ErrorString(message);
    else if (kind == physkit::OutputKind::kWarning)
        WarningString(message);
    else
        LogString(message);
}

// Copies the kit's reports into the manager's lists; nothing reaches game code during the step.
class ReportCollector : public physkit::ReportHandler {
public:
    // Runs inside simulate, so it only stores. The status is kept raw and given its meaning in
    // DispatchReports, and the record borrows both collider pointers until then.
    void onTrigger(physkit::Shape& trigger, physkit::Shape& other, int status) override {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager == nullptr)
            return;
        manager->GetTriggerRecords().push_back(
            {status, static_cast<Collider*>(trigger.userData()), static_cast<Collider*>(other.userData())});
    }
    // The pair belongs to the kit for the length of the call, hence the copy of each value, points
    // included. Both actors must be non-null; their user data may be null, which later makes the
    // collider the receiver in place of the body.
    void onContact(const physkit::ContactPair& pair, uint32_t events) override {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager == nullptr)
            return;
        PhysicsManager::ContactRecord record;
        record.events = events;
        record.rigidbody0 = static_cast<Rigidbody*>(pair.actor0->userData());
        record.rigidbody1 = static_cast<Rigidbody*>(pair.actor1->userData());
        // The first shape stands for the whole actor here. For an actor with several shapes the
        // colliders that really touched are in the contact points below.
        record.collider0 =
            pair.actor0->getShapeCount() > 0 ? static_cast<Collider*>(pair.actor0->getShape(0)->userData()) : nullptr;
        record.collider1 =
            pair.actor1->getShapeCount() > 0 ? static_cast<Collider*>(pair.actor1->getShape(0)->userData()) : nullptr;
        record.sumNormalForce = FromKit(pair.sumNormalForce);
        record.sumFrictionForce = FromKit(pair.sumFrictionForce);
        record.relativeVelocity = FromKit(pair.relativeVelocity);
        for (const physkit::ContactPoint& point : pair.points) {
            record.points.push_back({point.shape0 ? static_cast<Collider*>(point.shape0->userData()) : nullptr,
                                     point.shape1 ? static_cast<Collider*>(point.shape1->userData()) : nullptr,
                                     FromKit(point.point), FromKit(point.normal)});
        }
        // Moved, so the vector of points changes owner instead of being copied.
        manager->GetContactRecords().push_back(std::move(record));
    }
    // The component drops its pointer to the kit joint at once, while its message and destruction
    // wait for DispatchReports.
    bool onJointBreak(float impulse, physkit::Joint& joint) override {
        Tavro::Joint* component = static_cast<Tavro::Joint*>(joint.userData());
        if (component != nullptr)
            component->ForgetKitJoint();
        // The instance ID is stored rather than the pointer, because a trigger or contact handler
        // that runs earlier in the dispatch may end the joint. An ID can be looked up again and
        // simply finds nothing.
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->GetJointBreakRecords().push_back({impulse, component ? component->GetInstanceID() : 0});
        return true;
    }
};

// Has no state of its own: the manager is looked up at each report, so the handler can be attached
// to a scene before a manager exists.
ReportCollector s_Reports;

// Builds a main scene in its starting state, dropping the one held before. Whoever calls it must
// first detach what refers to the old scene, and afterwards put back settings, materials and layer
// matrix, as RecreatePhysicsSceneIfEmpty does.
void CreateScenes() {
    physkit::SceneDesc desc;
    if (!s_SecondaryScene)
        s_SecondaryScene = std::make_unique<physkit::Scene>(desc);
    s_MainScene = std::make_unique<physkit::Scene>(desc);
    // Contact-report levels of actor groups 0..2: none, enter and exit, also stay.
    const uint32_t table[3] = {0, 6, 14};
    // The values are sums of the event bits that DispatchReports tests: 2 enter, 4 exit, 8 stay.
    // The levels are joined with OR, so the more demanding group of a pair decides: groups 0 and 2
    // give 0 | 14 = 14, groups 0 and 1 give 6, and 0 with 0 reports nothing.
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b)
            s_MainScene->setActorGroupPairFlags(a, b, table[a] | table[b]);
    }
    // Materials 1 and 2: frictionless, the second also flagged so (the wheel's).
    physkit::MaterialDesc frictionless;
    // The order of the two createMaterial calls gives the materials their indexes, so nothing else
    // may create a material in the new scene before them.
    frictionless.dynamicFriction = frictionless.staticFriction = 0;
    s_MainScene->createMaterial(frictionless);
    frictionless.flags = physkit::kMaterialDisableFriction;
    s_MainScene->createMaterial(frictionless);
    s_MainScene->setReportHandler(&s_Reports);
    // Layer 3 (ignore raycast) does not collide with itself until a loaded matrix says otherwise.
    s_MainScene->setGroupCollisionFlag(3, 3, false);
}

// This and the four functions after it are the plain functions the callback slots need. The slots
// can be called while no manager is in the context, and then nothing happens.
void FixedUpdateEntry() {
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->FixedUpdateStep();
}
void ResetInterpolationsEntry() {
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ResetInterpolationsStep();
}
void InterpolateEntry() {
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->InterpolateStep();
}
void SimulateZeroTimeEntry() {
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SimulateZeroTimeStep();
}
void UpdateClothEntry() {
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->UpdateClothStep();
}

// Set on the first call of EnsurePhysicsModuleStarted and not cleared by CleanupClass, so classes
// are registered from there at most once per process.
bool s_ClassesInitialised = false;

// The kit's memory (Bullet's too) comes from the engine's memory manager under the physics label.
void* AllocatePhysicsMemory(size_t size) {
    return TAVRO_MALLOC_ALIGNED(kMemPhysics, size, 16);
}
// The label has to match the one used for the allocation above.
void ReleasePhysicsMemory(void* block) {
    TAVRO_FREE(kMemPhysics, block);
}

// Every physic material gives up its kit material (its index goes back to none) before the main scene goes; the
// materials are answered so that the caller can make them again in a new scene.
std::vector<Object*> ReleaseKitMaterials() {
    std::vector<Object*> materials;
    Object::FindObjectsOfType(PhysicMaterial::kClassID, &materials, true);
    for (Object* material : materials)
        static_cast<PhysicMaterial*>(material)->ReleaseKitMaterial();
    return materials;
}

// After a scene unload: a main scene left without actors and joints is replaced by a fresh one (the kit's broad
// phase and caches start clean). Loaded materials give up their kit materials first and make new ones after.
void RecreatePhysicsSceneIfEmpty() {
    // A cloth left in the scene (one kept across the load) keeps the scene too: its component holds the kit cloth.
    if (!s_MainScene || s_MainScene->getActorCount() > 0 || s_MainScene->getJointCount() > 0 ||
        s_MainScene->getClothCount() > 0)
        return;
    // From here the order matters. Materials hold an index into the old scene, so they let go
    // before it is freed, and the kit's settings are read while there is still a scene to read
    // them from.
    const std::vector<Object*> materials = ReleaseKitMaterials();
    // The settings the kit keeps go over to the new scene.
    const PhysicsManager::KitSettings settings = PhysicsManager::ReadKitSettings();
    // Detached first, so that nothing the old scene reports while it is torn down lands in the
    // manager's lists.
    s_MainScene->setReportHandler(nullptr);
    s_MainScene.reset();
    CreateScenes();
    // A new scene starts with the kit's own parameter values; without this, a sleep velocity or
    // bounce threshold set by the game would be lost at a scene change.
    PhysicsManager::ApplyKitSettings(settings);
    // Comes after CreateScenes, so the two frictionless materials have already taken indexes 1 and
    // 2 when these ask for new ones.
    for (Object* material : materials)
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Puts back what the manager stores itself rather than the kit: gravity, the layer matrix and
    // the default material.
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

} // namespace

// Null until a manager has been put in the context slot, which is why the entry functions and the
// report handler test it.
PhysicsManager* GetPhysicsManagerPtr() {
    return static_cast<PhysicsManager*>(GetManagerPtrFromContext(kPhysicsManagerSlot));
}

physkit::Scene* GetPhysicsScene() {
    return s_MainScene.get();
}

physkit::Scene* GetSecondaryPhysicsScene() {
    return s_SecondaryScene.get();
}

// Picks the scene for a new cloth. A null slot is filled on the way and, being empty, returned at
// once, so cloths get a scene each until the slots run out. After that the fewest vertices win:
// loads of 300, 120 and 500 choose the second slot. Returns null while there are no slots, before
// InitializeClass or after CleanupClass.
physkit::Scene* GetLeastLoadedClothScene() {
    if (s_ClothScenes.empty())
        return nullptr;
    size_t best = 0;
    uint64_t bestLoad = std::numeric_limits<uint64_t>::max();
    for (size_t slot = 0; slot < s_ClothScenes.size(); ++slot) {
        if (!s_ClothScenes[slot]) {
            physkit::SceneDesc desc;
            // Holds only until the scene's first step, where SimulateClothScene sets the manager's
            // gravity, scaled.
            desc.gravity = physkit::Vec3{0, -9.81f, 0};
            s_ClothScenes[slot] = std::make_unique<physkit::Scene>(desc);
        }
        physkit::Scene& scene = *s_ClothScenes[slot];
        if (scene.getClothCount() == 0)
            return &scene;
        uint64_t load = 0;
        for (int i = 0; i < scene.getClothCount(); ++i)
            load += scene.getCloth(i)->getVertexCount();
        // The strict comparison keeps the earliest slot when loads are equal.
        if (load < bestLoad) {
            best = slot;
            bestLoad = load;
        }
        // Nothing is lighter than a scene whose cloths hold no particles: no later slot is looked at (or made).
        if (load == 0)
            break;
    }
    return s_ClothScenes[best].get();
}

// Counts empty slots as well, so it is the upper limit for GetLiveClothSceneCount.
int GetClothSceneSlotCount() {
    return int(s_ClothScenes.size());
}

int GetLiveClothSceneCount() {
    return int(std::count_if(s_ClothScenes.begin(), s_ClothScenes.end(), [](auto& scene) { return scene != nullptr; }));
}

// The kit's minimum penetration the engine starts with (the kit's own is 0.025).
constexpr float kEngineSkinWidth = 0.01f;

// The matrix starts with each bit set, so layers collide unless told otherwise. Without a main
// scene the rest is skipped and the list of collider classes stays empty, so the scene has to
// exist before the manager is produced.
PhysicsManager::PhysicsManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(32, 0xFFFFFFFFu) {
    if (!s_MainScene)
        return;
    // The kit has no continuous collision detection, so its parameters for it (8 and 73) have nothing to set.
    s_MainScene->setParameter(physkit::Parameter::kSkinWidth, kEngineSkinWidth);
    SetupDefaultMaterial();
    s_MainScene->setReportHandler(&s_Reports);
    // Finds only classes registered by now; EnsurePhysicsModuleStarted registers them before it
    // produces the manager.
    Object::FindAllDerivedClasses(Collider::kClassID, &m_ColliderClassIDs, true);
}

PhysicsManager::~PhysicsManager() = default;

// Turns the kit's form into the engine's: the bounce threshold is stored negated and the sleep
// velocities squared, so -2 is read as 2 and 0.0225 as 0.15. Without a scene it answers fixed
// values.
PhysicsManager::KitSettings PhysicsManager::ReadKitSettings() {
    if (!s_MainScene)
        return {2, 0.15f, 0.14f, 7, 1.0f};
    const physkit::Scene& scene = *s_MainScene;
    return {-scene.getParameter(physkit::Parameter::kBounceThreshold),
            std::sqrt(scene.getParameter(physkit::Parameter::kDefaultSleepLinVelSquared)),
            std::sqrt(scene.getParameter(physkit::Parameter::kDefaultSleepAngVelSquared)),
            scene.getParameter(physkit::Parameter::kMaxAngularVelocity),
            scene.getParameter(physkit::Parameter::kSkinWidth)};
}

// The inverse of ReadKitSettings. Squaring loses the sign, so a sleep velocity of -0.15 is stored
// as 0.0225 and reads back as 0.15.
void PhysicsManager::ApplyKitSettings(const KitSettings& settings) {
    if (!s_MainScene)
        return;
    physkit::Scene& scene = *s_MainScene;
    scene.setParameter(physkit::Parameter::kBounceThreshold, -settings.bounceThreshold);
    scene.setParameter(physkit::Parameter::kDefaultSleepLinVelSquared, settings.sleepVelocity * settings.sleepVelocity);
    scene.setParameter(physkit::Parameter::kDefaultSleepAngVelSquared,
                       settings.sleepAngularVelocity * settings.sleepAngularVelocity);
    scene.setParameter(physkit::Parameter::kMaxAngularVelocity, settings.maxAngularVelocity);
    scene.setParameter(physkit::Parameter::kSkinWidth, settings.minPenetrationForPenalty);
}

// Only with a kit: the settings it keeps are its own.
void PhysicsManager::Reset() {
    GlobalGameManager::Reset();
    if (!s_MainScene)
        return;
    // Only the member changes here. The kit gets the gravity from AwakeFromLoad, so a Reset has to
    // be followed by it, as in EnsurePhysicsModuleStarted.
    m_Gravity = Vector3f(0, -9.81f, 0);
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    s_MainScene->setParameter(physkit::Parameter::kSkinWidth, kEngineSkinWidth);
}

// Pushes the stored values into the kit. It runs after loading, after a Reset and after the main
// scene was replaced, so it must stay repeatable.
void PhysicsManager::AwakeFromLoad(AwakeFromLoadMode mode) {
    GlobalGameManager::AwakeFromLoad(mode);
    if (s_MainScene == nullptr)
        return;
    s_MainScene->setGravity(ToKit(m_Gravity));
    // A loaded matrix of other than 32 rows: missing rows collide, extra rows are dropped.
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    ApplyLayerCollisionMatrix();
    // Only the manager in the context slot may write the scene's default material. A new manager
    // therefore has to be put in the slot before this runs.
    if (GetPhysicsManagerPtr() == this)
        SetupDefaultMaterial();
}

PhysicMaterial* PhysicsManager::GetDefaultMaterial() const {
    return m_DefaultMaterial;
}

// Null is allowed and brings back the built-in default.
void PhysicsManager::SetDefaultMaterial(PhysicMaterial* material) {
    m_DefaultMaterial = material;
    SetupDefaultMaterial();
}

// The fallback overwrites material 0 in place, so no material changes its index.
void PhysicsManager::SetupDefaultMaterial() {
    if (!s_MainScene)
        return;
    if (const PhysicMaterial* material = m_DefaultMaterial) {
        material->CopyToDefaultMaterial();
        return;
    }
    // Friction 0.6, no bounce, no anisotropy (direction (1, 0, 0)), both combine modes average.
    s_MainScene->setMaterial(0, physkit::MaterialDesc{});
}

// Works without a scene too: the value is kept and AwakeFromLoad hands it over. The cloth scenes
// read the member anew each frame.
void PhysicsManager::SetGravity(const Vector3f& gravity) {
    m_Gravity = gravity;
    if (s_MainScene)
        s_MainScene->setGravity(ToKit(gravity));
}

// Out-of-range counts are pulled in rather than refused: 0 becomes 1 and 250 becomes 100. The
// count is only stored here, not passed to the kit.
void PhysicsManager::SetSolverIterationCount(int count) {
    m_SolverIterationCount = std::clamp(count, 1, 100);
}

// The order of the layers does not matter, since the lower one picks the word and the higher one
// the bit: (8, 3) and (3, 8) both read bit 8 of word 3. A set bit means the layers collide, so the
// answer is its inverse. Layers outside 0 to 31 count as not ignored.
bool PhysicsManager::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    const int low = std::min(a, b), high = std::max(a, b);
    return ((m_LayerCollisionMatrix[size_t(low)] >> high) & 1u) == 0;
}

void PhysicsManager::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        ErrorString("IgnoreLayerCollision: layer numbers must be between 0 and 31");
        return;
    }
    // Sorted as in GetIgnoreLayerCollision, or the bit would land in the lower triangle, which is
    // not read. Ignoring 8 and 3 clears bit 8, 0x100, in word 3. The shifted 1 is unsigned because
    // the bit can be number 31.
    const int low = std::min(a, b), high = std::max(a, b);
    if (ignore)
        m_LayerCollisionMatrix[size_t(low)] &= ~(1u << high);
    else
        m_LayerCollisionMatrix[size_t(low)] |= 1u << high;
    if (s_MainScene)
        s_MainScene->setGroupCollisionFlag(low, high, !ignore);
}

// Takes any number of rows and brings them to 32: missing rows collide, surplus ones are cut off.
void PhysicsManager::SetLayerCollisionMatrix(const std::vector<uint32_t>& matrix) {
    m_LayerCollisionMatrix = matrix;
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    ApplyLayerCollisionMatrix();
}

// Only the upper triangle counts: bit j of word i for i <= j.
void PhysicsManager::ApplyLayerCollisionMatrix() {
    if (!s_MainScene)
        return;
    // Sends 528 pairs, each layer with itself included, so this also overrides the flag
    // CreateScenes sets for layer 3 with itself.
    for (int i = 0; i < 32; ++i) {
        for (int j = i; j < 32; ++j)
            s_MainScene->setGroupCollisionFlag(i, j, ((m_LayerCollisionMatrix[size_t(i)] >> j) & 1u) != 0);
    }
}

// The list index is the depth, and FixedUpdateStep walks the lists upwards, so a parent's
// transform is written before its children's. The other way round, moving the parent would drag
// along a child already placed. Depths 0 to 62 have a list each; 63 and deeper share the last one,
// where that order is no longer assured. Negative depths go to list 0.
void PhysicsManager::AddRigidbodyToDepthList(Rigidbody& body, int depth) {
    if (depth > 62) {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = 63;
    }
    m_DepthLists[size_t(std::max(depth, 0))].push_back(body.GetSortedListNode());
}

// Unlinked first, so adding the same record twice leaves one entry, now at the front.
void PhysicsManager::AddInterpolated(RigidbodyInterpolationInfo& info) {
    info.link.RemoveFromList();
    info.link.InsertBefore(*m_Interpolated.begin());
}

namespace {

// The write-back reads, per body, the component, its actor, the actor's Bullet body, the game object, its component
// list and the transform, each found through the one before; the objects of a thousand bodies lie apart in memory, so
// each read would wait for the one before it. The bodies further down the list are asked for step by step (each step
// reads only what the one before brought in), so those waits overlap. Only hints: nothing read here decides anything.
void PrefetchWriteBack(const std::vector<Rigidbody*>& bodies, size_t i) {
    // The distances shrink in the order of the reads. At i = 10 the component of body 18 is
    // requested, the actor and game object of body 16, the actor's state and the component list of
    // body 14, and the Bullet body and first component of body 12. Each stage then has two steps
    // to arrive before the next one reads it.
    constexpr size_t kComponents = 8, kOwners = 6, kStates = 4, kBodies = 2;
    if (i + kComponents < bodies.size())
        __builtin_prefetch(bodies[i + kComponents]);
    if (i + kOwners < bodies.size()) {
        Rigidbody* body = bodies[i + kOwners];
        __builtin_prefetch(body->GetActor());
        __builtin_prefetch(body->GetGameObjectImmediateRef().GetIfResolved());
    }
    if (i + kStates < bodies.size()) {
        Rigidbody* body = bodies[i + kStates];
        if (const physkit::Actor* actor = body->GetActor())
            actor->prefetchState();
        if (GameObject* gameObject = body->GetGameObjectImmediateRef().GetIfResolved())
            __builtin_prefetch(gameObject->GetComponentContainerInternal().data());
    }
    if (i + kBodies < bodies.size()) {
        Rigidbody* body = bodies[i + kBodies];
        if (const physkit::Actor* actor = body->GetActor())
            actor->prefetchBody();
        if (GameObject* gameObject = body->GetGameObjectImmediateRef().GetIfResolved()) {
            const auto& components = gameObject->GetComponentContainerInternal();
            // The size is tested because an empty list has no first element to read.
            if (components.size() != 0)
                __builtin_prefetch(components.data()[0].component.GetIfResolved());
        }
    }
}

} // namespace

void PhysicsManager::FixedUpdateStep() {
    if (!s_MainScene)
        return;
    // Must run before simulate: the pose now is where interpolation mode 1 starts from, and after
    // the step it would be gone. Clearing disabled here means that a body taken out of
    // interpolation comes back with the next fixed step.
    for (ListNode<RigidbodyInterpolationInfo>* node = m_Interpolated.begin(); node != m_Interpolated.end();
         node = node->GetNext()) {
        RigidbodyInterpolationInfo& info = *node->GetData();
        info.disabled = 0;
        if (info.body->GetInterpolation() == 1 && info.body->GetActor() != nullptr) {
            info.previousPosition = info.body->GetPosition();
            info.previousRotation = info.body->GetRotation();
        }
    }
    TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step falls back to 0.02 seconds.
    const float dt = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    s_MainScene->simulate(dt);

    // The transforms are about to receive poses that came from the actors. With the flag up, each
    // write would be carried back to the colliders.
    m_CollidersFollowTransforms = false;
    for (const List<Rigidbody>& list : m_DepthLists) {
        // A copy: a write-back may move a body to another list.
        std::vector<Rigidbody*>& bodies = m_WriteBackBodies;
        // A member rather than a local, so its storage is reused from list to list and step to
        // step.
        bodies.clear();
        for (const ListNode<Rigidbody>* node = list.begin(); node != list.end(); node = node->GetNext())
            bodies.push_back(node->GetData());
        for (size_t i = 0; i < bodies.size(); ++i) {
            PrefetchWriteBack(bodies, i);
            Rigidbody* body = bodies[i];
            physkit::Actor* actor = body->GetActor();
            // A sleeping actor has not moved, and where the transform drives the actor a
            // write-back would overwrite the source with its own result.
            if (actor == nullptr || actor->isSleeping() || body->TransformDrivesActor())
                continue;
            GameObject* gameObject = body->GetGameObject();
            Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
            if (transform == nullptr)
                continue;
            // The pose read once: each read turns the body's matrix into a rotation again.
            const physkit::Pose pose = actor->getGlobalPose();
            transform->SetPositionAndRotation(FromKit(pose.p), FromKit(pose.q));
            // A component that follows the body's velocity (a nav-mesh obstacle) hears it after every step.
            if ((gameObject->GetSupportedMessages() & 0x20u) != 0) {
                // The velocity lives on this stack frame and the argument only points to it, so a
                // receiver has to copy it to keep it.
                Vector3f velocity = FromKit(actor->getLinearVelocity());
                MessageArgument argument = MessageArgument::FromPointer(&velocity, kVelocityChangeParameter);
                gameObject->SendMessageAny(kOnDidVelocityChange, argument);
            }
        }
    }
    // Raised before the reports go out, because game code in a collision handler may move objects
    // and their colliders must follow. Dispatching after the write-back also lets handlers see the
    // transforms as the step left them.
    m_CollidersFollowTransforms = true;
    DispatchReports();
}

// Undoes InterpolateStep before the frame's first fixed step: the transforms go back from the
// displayed pose to the body's own, so fixed-step code does not work with a blended position. The
// variant without notification is used because the body already has this pose.
void PhysicsManager::ResetInterpolationsStep() {
    for (ListNode<RigidbodyInterpolationInfo>* node = m_Interpolated.begin(); node != m_Interpolated.end();) {
        Rigidbody* body = node->GetData()->body;
        node = node->GetNext();
        physkit::Actor* actor = body->GetActor();
        if (actor == nullptr || actor->isSleeping() || body->GetGameObject() == nullptr)
            continue;
        if (Transform* transform = body->GetGameObject()->GetTransform())
            transform->SetPositionAndRotationWithoutNotification(body->GetPosition(), body->GetRotation());
    }
}

void PhysicsManager::InterpolateStep() {
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    // Each clock is taken in single precision, then subtracted: late in a session the factor is as coarse as the
    // float clocks, the same for every body of the frame.
    const float elapsed = float(time->GetDynamicTime().curTime) - float(time->GetFixedClockTime());
    // With a dynamic time of 1.03, a fixed time of 1.02 and a step of 0.02, elapsed is 0.01 and t
    // is 0.5. A step length of zero gives t = 1, the body's current pose. Only t is clamped;
    // extrapolation below uses elapsed as it is.
    const float fixedDelta = time->GetFixedDeltaTime();
    float t = fixedDelta > 0 ? elapsed / fixedDelta : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Shapes do not follow the moves below: a pose kept back must be placed from the transforms as they are now.
    if (s_MainScene)
        s_MainScene->placeDeferredPoses();
    // Both flags go down, since the poses written here are for display only. If bodies or
    // colliders followed them, the blended pose would feed into the next step and change the
    // simulation.
    m_CollidersFollowTransforms = false;
    m_RigidbodiesFollowTransforms = false;
    for (ListNode<RigidbodyInterpolationInfo>* node = m_Interpolated.begin(); node != m_Interpolated.end();) {
        const RigidbodyInterpolationInfo& info = *node->GetData();
        // The next record is taken before this body's transform is moved, whatever its notification ends.
        node = node->GetNext();
        Rigidbody* body = info.body;
        physkit::Actor* actor = body->GetActor();
        // A disabled record leaves the transform where it stands until the next fixed step clears
        // the mark.
        if (info.disabled != 0 || actor == nullptr || actor->isSleeping() || body->GetGameObject() == nullptr)
            continue;
        Transform* transform = body->GetGameObject()->GetTransform();
        if (transform == nullptr)
            continue;
        const Vector3f position = body->GetPosition();
        const Quaternionf rotation = body->GetRotation();
        // Mode 2 extrapolates: it carries the current pose forward along the velocities, so it
        // needs no previous pose. The other branch blends from the pose saved before the last step
        // to the current one, which shows the body up to one fixed step late.
        if (body->GetInterpolation() == 2) {
            const Vector3f w = body->GetAngularVelocity();
            const float speed = Magnitude(w);
            Quaternionf turn;
            // Builds the turn made during elapsed from the angular velocity. For w = (0, 2, 0) and
            // 0.01 seconds, half is 0.01, s about 0.005, and the turn about (0, 0.01, 0, 0.99995),
            // which is 0.02 radians around y. Dividing by speed makes w a unit axis, so a body
            // that hardly turns is left out to avoid dividing by almost zero.
            if (speed > 1e-5f) {
                const float half = speed * elapsed * 0.5f;
                const float s = std::sin(half) / speed;
                turn = Quaternionf(w.x * s, w.y * s, w.z * s, std::cos(half));
                const float length = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z + turn.w * turn.w);
                turn = length < 1e-5f ? Quaternionf() : turn * (1.0f / length);
            }
            // The turn stands on the left because the angular velocity is in world axes: it is
            // applied after the body's rotation.
            transform->SetPositionAndRotation(position + body->GetVelocity() * elapsed, turn * rotation);
        } else {
            transform->SetPositionAndRotation(info.previousPosition * (1 - t) + position * t,
                                              Slerp(info.previousRotation, rotation, t));
        }
    }
    m_CollidersFollowTransforms = true;
    m_RigidbodiesFollowTransforms = true;
}

// A step of zero length, followed by sending whatever reports are waiting. No transform is written
// back here.
void PhysicsManager::SimulateZeroTimeStep() {
    if (!s_MainScene)
        return;
    s_MainScene->simulate(0);
    DispatchReports();
}

void PhysicsManager::UpdateClothStep() {
    TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A running average that gives a new frame one percent: 0.02 followed by a frame of 0.1 gives
    // 0.0198 + 0.001 = 0.0208, so one slow frame hardly changes the cloth step. A value of zero
    // means nothing was measured yet, and the frame time is taken whole. This runs before the
    // early return, so the average stays current without any cloth.
    m_SmoothedDeltaTime = m_SmoothedDeltaTime == 0 ? dt : 0.99f * m_SmoothedDeltaTime + 0.01f * dt;
    if (s_ClothScenes.empty())
        return;
    // Filled by the skinning update and used again at the end, where the vertices are uploaded
    // once no cloth job is running any more.
    std::vector<SkinnedMeshRenderer*> skinned;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(0, &skinned);
    // A frame of no time moves no cloth (the scaling below divides by it).
    const bool step = m_SmoothedDeltaTime > 0 && std::isfinite(m_SmoothedDeltaTime);
    std::vector<ClothSceneJob> jobs;
    // The jobs are handed out by address. They are therefore all collected before the first one is
    // submitted, as a growing vector would move them.
    jobs.reserve(s_ClothScenes.size());
    for (std::unique_ptr<physkit::Scene>& scene : s_ClothScenes) {
        if (!scene)
            continue;
        // Frees a scene whose last cloth has gone. The slot stays and is filled again when
        // GetLeastLoadedClothScene next reaches it.
        if (scene->getClothCount() == 0) {
            scene.reset();
            continue;
        }
        if (step)
            jobs.push_back(
                {scene.get(), m_Gravity, time != nullptr ? time->GetFixedDeltaTime() : 0.02f, m_SmoothedDeltaTime});
    }
    // Cloth attached to the main scene's shapes reads their poses from the jobs: kept-back poses are placed here.
    if (s_MainScene)
        s_MainScene->placeDeferredPoses();
    JobScheduler* scheduler = GetJobScheduler();
    // A single job is not worth a group: -1 makes the loop below run it right here, as it does
    // when there is no scheduler.
    const int group = scheduler != nullptr && jobs.size() > 1 ? scheduler->BeginGroup(int(jobs.size())) : -1;
    for (ClothSceneJob& job : jobs) {
        // A job the scheduler does not take is run on this thread, so each scene gets its step
        // either way.
        if (group < 0 || !scheduler->SubmitJob(group, &SimulateClothScene, &job, nullptr))
            SimulateClothScene(&job);
    }
    // The workers hold pointers into jobs, so this function must not go on to return before they
    // are done.
    if (group >= 0)
        scheduler->WaitForGroup(group);
    SkinnedMeshRenderer::UploadSkinnedVerticesToVBO(skinned);
}

namespace {

// Null for a null collider and for one without a body.
Rigidbody* AttachedBody(Collider* collider) {
    return collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
}

// Takes null so that callers need not test: a contact record may have neither body nor collider on
// one side.
void SendTo(Component* target, const MessageDefinition& message, MessageArgument argument) {
    if (target == nullptr)
        return;
    GameObject* gameObject = target->GetGameObject();
    if (gameObject != nullptr)
        gameObject->SendMessageAny(message, argument);
}

// Tagged with the base class ID, whichever kind of collider it is.
MessageArgument ColliderArgument(Collider* collider) {
    return MessageArgument::FromPointer(collider, Collider::kClassID);
}

} // namespace

void PhysicsManager::DispatchReports() {
    // Restored at the end rather than cleared: a caller that forbade destruction keeps it forbidden.
    const int forbiddenBefore = IsImmediateDestructionForbidden();
    // The records hold raw pointers to components and the handlers are game code. With immediate
    // destruction forbidden, a handler cannot pull a component away from records still to be sent.
    SetImmediateDestructionForbidden(1);
    std::vector<TriggerRecord> triggers;
    // Swapping empties the member list and keeps the loop on a private one. A report added while
    // handlers run waits for the next dispatch instead of growing the vector being walked.
    triggers.swap(m_Triggers);
    for (const TriggerRecord& record : triggers) {
        // Any status other than 1 and 2 counts as stay.
        const MessageDefinition& message = record.status == 1   ? kOnTriggerEnter
                                           : record.status == 2 ? kOnTriggerExit
                                                                : kOnTriggerStay;
        Collider* t = record.trigger;
        Collider* o = record.other;
        if (t == nullptr || o == nullptr)
            continue;
        Rigidbody* bodyOfOther = AttachedBody(o);
        Rigidbody* bodyOfTrigger = AttachedBody(t);
        // The trigger's collider hears of the other collider, and the other side hears of the
        // trigger through its body if it has one. A zone without a body and a ball with one make
        // two messages: the zone gets the ball's collider, the ball's body gets the zone's.
        SendTo(t, message, ColliderArgument(o));
        SendTo(bodyOfOther != nullptr ? static_cast<Component*>(bodyOfOther) : o, message, ColliderArgument(t));
        // With the body on another object, typically a parent, the message above went there. The
        // collider's own object is told as well only if that collider is itself a trigger.
        if (bodyOfOther != nullptr && bodyOfOther->GetGameObject() != o->GetGameObject() && o->GetIsTrigger())
            SendTo(o, message, ColliderArgument(t));
        // The same case on the trigger's side: its collider was told above, so a body on another
        // object is told here. When both share one object this is skipped, or that object would
        // hear it twice.
        if (bodyOfTrigger != nullptr && bodyOfTrigger->GetGameObject() != t->GetGameObject())
            SendTo(bodyOfTrigger, message, ColliderArgument(o));
    }
    std::vector<ContactRecord> contacts;
    contacts.swap(m_Contacts);
    const MessageDefinition* contactMessages[3] = {&kOnCollisionEnter, &kOnCollisionExit, &kOnCollisionStay};
    const uint32_t contactBits[3] = {2, 4, 8};
    // One record can carry several events, and they go out in the order enter, exit, stay: events
    // of 10 send enter and then stay.
    for (ContactRecord& record : contacts) {
        for (int i = 0; i < 3; ++i) {
            if ((record.events & contactBits[i]) == 0)
                continue;
            // The argument points at the record, so both receivers share it and receiverIsSecond
            // has to be changed between the two sends. It tells the conversion to script from
            // which side to describe the collision. Receivers must not keep the pointer, as the
            // records end with this function.
            MessageArgument argument = MessageArgument::FromPointer(&record, kCollisionParameter);
            record.receiverIsSecond = 0;
            SendTo(record.rigidbody0 != nullptr ? static_cast<Component*>(record.rigidbody0) : record.collider0,
                   *contactMessages[i], argument);
            record.receiverIsSecond = 1;
            SendTo(record.rigidbody1 != nullptr ? static_cast<Component*>(record.rigidbody1) : record.collider1,
                   *contactMessages[i], argument);
        }
    }
    std::vector<JointBreakRecord> breaks;
    breaks.swap(m_JointBreaks);
    for (const JointBreakRecord& record : breaks) {
        // Finds nothing if the joint was destroyed since the report, and then both parts below are
        // skipped.
        Object* found = Object::IDToPointer(record.jointInstanceID);
        Tavro::Joint* joint = dynamic_object_cast<Tavro::Joint>(found);
        if (joint != nullptr && joint->GetGameObject() != nullptr && joint->GetGameObject()->IsActive())
            SendTo(joint, kOnJointBreak, MessageArgument::FromFloat(record.impulse));
        // Looked up again because the handler just called may have destroyed the joint; the
        // earlier pointer can no longer be used.
        joint = dynamic_object_cast<Tavro::Joint>(Object::IDToPointer(record.jointInstanceID));
        if (joint != nullptr && joint->GetGameObject() != nullptr) {
            // The ban is lifted for this one destruction and put back before the next joint's
            // handler runs. A broken joint goes even if its object is inactive and got no message.
            SetImmediateDestructionForbidden(0);
            DestroyObjectImmediate(joint);
            SetImmediateDestructionForbidden(1);
        }
    }
    SetImmediateDestructionForbidden(forbiddenBefore);
}

// A plain cast without a check: the argument must be one sent with kCollisionParameter.
const PhysicsManager::ContactRecord* GetContactRecordFromArgument(const void* argument) {
    return static_cast<const PhysicsManager::ContactRecord*>(argument);
}

// On a miss, or without a scene, hit is left as it was, so it may be read only after true.
bool PhysicsManager::RaycastClosest(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                                    uint32_t layerMask, RaycastHit& hit) const {
    if (!s_MainScene)
        return false;
    physkit::RaycastHit kitHit;
    if (!s_MainScene->raycastClosest(ToKit(origin), ToKit(direction), maxDistance, layerMask, kitHit))
        return false;
    hit = FromKit(kitHit);
    return true;
}

// Hits come in the order the kit gives them; a caller that wants them by distance has to sort.
std::vector<PhysicsManager::RaycastHit> PhysicsManager::RaycastAll(const Vector3f& origin, const Vector3f& direction,
                                                                   float maxDistance, uint32_t layerMask) const {
    std::vector<RaycastHit> result;
    if (!s_MainScene)
        return result;
    for (const physkit::RaycastHit& kitHit :
         s_MainScene->raycastAll(ToKit(origin), ToKit(direction), maxDistance, layerMask)) {
        result.push_back(FromKit(kitHit));
    }
    return result;
}

// Gives one entry per shape found, in the kit's order, and an empty list without a scene.
std::vector<Collider*> PhysicsManager::OverlapBox(const Vector3f& center, const Vector3f& halfExtents,
                                                  const Quaternionf& rotation, uint32_t layerMask) const {
    std::vector<Collider*> result;
    if (!s_MainScene)
        return result;
    for (physkit::Shape* shape : s_MainScene->overlapBox(ToKit(center), ToKit(halfExtents), ToKit(rotation), layerMask))
        result.push_back(static_cast<Collider*>(shape->userData()));
    return result;
}

// The allocator comes first, so that kit memory is taken from the engine from the first object on,
// and freed to it later. Calling this again replaces the main scene and clears the cloth scenes,
// so nothing may still live in them.
void PhysicsManager::InitializeClass() {
    physkit::SetAllocator(&AllocatePhysicsMemory, &ReleasePhysicsMemory);
    physkit::SetOutputHandler(&KitOutput);
    CreateRaycastInterface();
    CreatePhysicsModule();
    CreateScenes();
    SizeClothSceneSlots();
    RegisterPhysicsBindings();
    // List 2 runs after a scene load destroyed the previous scene's objects.
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Unregister(&RecreatePhysicsSceneIfEmpty);
    // Removed just before it is added, so a repeated call leaves the callback registered once.
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Register(&RecreatePhysicsSceneIfEmpty);
    // In a frame with fixed steps the first slot to run is the interpolation reset, then the fixed
    // update once per step, then the interpolation.
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.slots[ModuleCallbacks::kPhysicsFixedUpdate] = &FixedUpdateEntry;
    callbacks.slots[ModuleCallbacks::kPhysicsBeforeFirstFixedUpdate] = &ResetInterpolationsEntry;
    callbacks.slots[ModuleCallbacks::kPhysicsAfterFixedUpdates] = &InterpolateEntry;
    callbacks.slots[ModuleCallbacks::kPhysicsSkipFrame] = &SimulateZeroTimeEntry;
    callbacks.slots[ModuleCallbacks::kPhysicsFrameUpdate] = &UpdateClothEntry;
}

// Takes things down so that nothing is called or written after its target has gone: callbacks
// first, then materials, report handler and scenes, and the kit's output and allocator last, since
// freeing the scenes still goes through them.
void PhysicsManager::CleanupClass() {
    DestroyRaycastInterface();
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Unregister(&RecreatePhysicsSceneIfEmpty);
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.slots[ModuleCallbacks::kPhysicsFixedUpdate] = nullptr;
    callbacks.slots[ModuleCallbacks::kPhysicsBeforeFirstFixedUpdate] = nullptr;
    callbacks.slots[ModuleCallbacks::kPhysicsAfterFixedUpdates] = nullptr;
    callbacks.slots[ModuleCallbacks::kPhysicsSkipFrame] = nullptr;
    callbacks.slots[ModuleCallbacks::kPhysicsFrameUpdate] = nullptr;
    // No material keeps an index into the freed main scene: a scene made later would otherwise be written through it.
    ReleaseKitMaterials();
    if (s_MainScene)
        s_MainScene->setReportHandler(nullptr);
    s_MainScene.reset();
    s_SecondaryScene.reset();
    s_ClothScenes.clear();
    DestroyPhysicsModule();
    physkit::SetOutputHandler(nullptr);
    // Blocks still alive (kit meshes a Mesh holds) go back to the engine when they are released.
    physkit::SetAllocator(nullptr, nullptr);
}

namespace {
// A static inside a function exists from its first use, so hooks can be declared during static
// initialisation, whatever order that runs in. Until then its pointers are null.
TerrainColliderHooks& TerrainHooks() {
    static TerrainColliderHooks hooks;
    return hooks;
}
} // namespace

// Replaces hooks declared before. The class registration hook takes effect only if it is declared
// before RegisterPhysicsClasses runs.
void DeclareTerrainColliderHooks(const TerrainColliderHooks& hooks) {
    TerrainHooks() = hooks;
}

const TerrainColliderHooks& GetTerrainColliderHooks() {
    return TerrainHooks();
}

// Only records the callbacks for each class; Object::RegisterClassesFromCallbacks acts on them
// afterwards. A class with a cleanup function passes it as the third argument, with null in the
// place between.
void RegisterPhysicsClasses() {
    RegisterClassCallbacksFor<Rigidbody>(&Rigidbody::InitializeClass);
    RegisterClassCallbacksFor<PhysicsManager>(&PhysicsManager::InitializeClass, nullptr, &PhysicsManager::CleanupClass);
    RegisterClassCallbacksFor<Collider>(&Collider::InitializeClass);
    RegisterClassCallbacksFor<Tavro::Joint>();
    RegisterClassCallbacksFor<HingeJoint>();
    RegisterClassCallbacksFor<MeshCollider>(&MeshCollider::InitializeClass);
    RegisterClassCallbacksFor<BoxCollider>();
    RegisterClassCallbacksFor<ConstantForce>();
    RegisterClassCallbacksFor<PhysicMaterial>(&PhysicMaterial::InitializeClass);
    RegisterClassCallbacksFor<SphereCollider>();
    RegisterClassCallbacksFor<CapsuleCollider>();
    RegisterClassCallbacksFor<FixedJoint>();
    RegisterClassCallbacksFor<RaycastCollider>(&RaycastCollider::InitializeClass, nullptr,
                                               &RaycastCollider::CleanupClass);
    RegisterClassCallbacksFor<CharacterController>(&CharacterController::InitializeClass);
    RegisterClassCallbacksFor<CharacterJoint>();
    RegisterClassCallbacksFor<SpringJoint>();
    RegisterClassCallbacksFor<WheelCollider>(&WheelCollider::InitializeClass, nullptr, &WheelCollider::CleanupClass);
    RegisterClassCallbacksFor<ConfigurableJoint>();
    RegisterClassCallbacksFor<Tavro::Cloth>(&Tavro::Cloth::InitializeClass, nullptr, &Tavro::Cloth::CleanupClass);
    RegisterClassCallbacksFor<InteractiveCloth>();
    RegisterClassCallbacksFor<ClothRenderer>();
    RegisterClassCallbacksFor<Tavro::SkinnedCloth>();
    // The terrain collider is reached only through its hooks, so without them the other classes
    // are registered and this one is left out.
    if (TerrainHooks().registerClass != nullptr)
        TerrainHooks().registerClass();
    RegisterPhysicsTransfers();
}

// Collider, Tavro::Joint and Tavro::Cloth are registered as classes above but have no transfer in
// this list. The cloth renderer is registered through a function of its own.
void RegisterPhysicsTransfers() {
    RegisterObjectTransfer<PhysicsManager>();
    RegisterObjectTransfer<PhysicMaterial>();
    RegisterObjectTransfer<Rigidbody>();
    RegisterObjectTransfer<BoxCollider>();
    RegisterObjectTransfer<SphereCollider>();
    RegisterObjectTransfer<CapsuleCollider>();
    RegisterObjectTransfer<RaycastCollider>();
    RegisterObjectTransfer<MeshCollider>();
    RegisterObjectTransfer<WheelCollider>();
    RegisterObjectTransfer<CharacterController>();
    RegisterObjectTransfer<ConstantForce>();
    RegisterObjectTransfer<InteractiveCloth>();
    RegisterObjectTransfer<Tavro::SkinnedCloth>();
    RegisterClothRendererTransfer();
    RegisterObjectTransfer<HingeJoint>();
    RegisterObjectTransfer<FixedJoint>();
    RegisterObjectTransfer<SpringJoint>();
    RegisterObjectTransfer<CharacterJoint>();
    RegisterObjectTransfer<ConfigurableJoint>();
}

// Brings the module up without the full program, and may be called repeatedly. Its three parts are
// tested separately and build on each other: classes, then the main scene, then the manager, whose
// constructor needs both.
void EnsurePhysicsModuleStarted() {
    if (!s_ClassesInitialised) {
        // Set before the work, so a call that comes back here during registration does not start
        // it again.
        s_ClassesInitialised = true;
        // If the program has already registered the physics classes, neither registration nor
        // initialisation is repeated.
        if (Object::ClassIDToRTTI(PhysicsManager::kClassID) == nullptr) {
            RegisterPhysicsClasses();
            Object::RegisterClassesFromCallbacks();
            // PhysicsManager goes first because it installs the kit's allocator and creates the
            // scene before the other classes are set up.
            PhysicsManager::InitializeClass();
            Rigidbody::InitializeClass();
            Collider::InitializeClass();
            MeshCollider::InitializeClass();
            RaycastCollider::InitializeClass();
            WheelCollider::InitializeClass();
            CharacterController::InitializeClass();
            PhysicMaterial::InitializeClass();
            Tavro::Cloth::InitializeClass();
            CloseMessageHandlers();
        }
    }
    // True again after CleanupClass, which drops the scene while the flag above stays set. Scenes
    // and callback slots are then made anew without registering the classes a second time.
    if (s_MainScene == nullptr)
        PhysicsManager::InitializeClass();
    if (GetPhysicsManagerPtr() == nullptr) {
        auto* manager = static_cast<PhysicsManager*>(
            Object::Produce(PhysicsManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        // Reset gives the defaults, the slot makes this the current manager, and AwakeFromLoad
        // sends the values to the kit. With the last two swapped, the default material would not
        // be set there.
        manager->Reset();
        SetManagerPtrInContext(kPhysicsManagerSlot, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
}

namespace {
void NoPhysicsModuleSetup() {}

// The module table's entry for this module (filled when the script runtime starts); its class registration is
// called by the program's class list, not through the table. The module has nothing to set up at that point.
[[maybe_unused]] const bool gPhysicsModuleDeclared =
    DeclareBuiltinModule(BuiltinModule::kPhysics, &RegisterPhysicsClasses, &NoPhysicsModuleSetup);
} // namespace
