#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/physics/PhysicsRaycastHit.h"

namespace physkit {
class Scene;
}
class Collider;
class PhysicMaterial;
class Rigidbody;
struct RigidbodyInterpolationInfo;

// The main scene's material 2: no friction, and flagged so (wheels take their grip from their tire functions).
constexpr int kWheelMaterialIndex = 2;

// The project-wide manager of 3D physics (manager-context slot 9). It owns the kit's main scene, where every
// collider, rigid body, joint and character controller lives, and a secondary scene that is never stepped (it keeps
// the actors of rigid bodies on inactive game objects). Its player-loop entries step the main scene once per fixed
// step, write body poses back parent first, deliver the collision, trigger and joint-break messages right after the
// step, and interpolate bodies between steps.
//
// Order per frame (main thread): ResetInterpolations before the first fixed step, FixedUpdate per fixed step,
// Interpolate after the fixed steps; SimulateZeroTime instead of steps while the time scale is 0.
class PhysicsManager : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager, 55, false)

    PhysicsManager(MemLabelId label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    static void InitializeClass();
    static void CleanupClass();

    Vector3f GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count);
    // Layers i and j collide.
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    // Takes a loaded matrix: other than 32 rows are padded with colliding rows or cut, never read past.
    void SetLayerCollisionMatrix(const std::vector<uint32_t>& matrix);
    void ApplyLayerCollisionMatrix();

    // The fixed step: interpolation records, one kit step of the fixed delta time, the pose write-back parent
    // first, then the messages.
    void FixedUpdateStep();
    void ResetInterpolationsStep();
    void InterpolateStep();
    void SimulateZeroTimeStep();
    // The cloth frame (once per rendered frame while playing): the cloth-linked skinned renderers are skinned, every
    // cloth scene that holds cloth is stepped over the smoothed frame time on the job scheduler (a scene left
    // without cloth is released), and the renderers upload what their cloths wrote back.
    void UpdateClothStep();
    float GetSmoothedDeltaTime() const { return m_SmoothedDeltaTime; }
    // Sends the queued trigger, contact and joint-break reports as messages, with immediate destruction forbidden.
    void DispatchReports();

    bool GetCollidersFollowTransforms() const { return m_CollidersFollowTransforms; }
    // False while the frame's interpolation moves the bodies' transforms: no body's actor follows those moves.
    bool GetRigidbodiesFollowTransforms() const { return m_RigidbodiesFollowTransforms; }

    using RaycastHit = PhysicsRaycastHit;
    bool RaycastClosest(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit) const;
    // Every hit, nearest first. The list belongs to the caller, so concurrent callers never share it.
    std::vector<RaycastHit> RaycastAll(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                                       uint32_t layerMask) const;
    std::vector<Collider*> OverlapBox(const Vector3f& center, const Vector3f& halfExtents, const Quaternionf& rotation,
                                      uint32_t layerMask) const;

    // The rigid-body lists the manager walks. The bodies link themselves in through their own nodes and leave by
    // unlinking them (a freed interpolation record leaves with its node).
    // Links the body's node at the end of the list of its transform depth (63 and deeper share the last list).
    void AddRigidbodyToDepthList(Rigidbody& body, int depth);
    // Links the record at the head of the interpolation list.
    void AddInterpolated(RigidbodyInterpolationInfo& info);

    // What the kit reported during the last step, in report order (read by the dispatch and by tests).
    struct TriggerRecord {
        int status;
        Collider* trigger;
        Collider* other;
    };
    struct ContactPointRecord {
        Collider* collider0;
        Collider* collider1;
        Vector3f point, normal;
    };
    struct ContactRecord {
        uint32_t events = 0;
        uint8_t receiverIsSecond = 0;
        Rigidbody* rigidbody0 = nullptr;
        Rigidbody* rigidbody1 = nullptr;
        Collider* collider0 = nullptr;
        Collider* collider1 = nullptr;
        Vector3f sumNormalForce, sumFrictionForce, relativeVelocity;
        std::vector<ContactPointRecord> points;
    };
    struct JointBreakRecord {
        float impulse;
        int32_t jointInstanceID;
    };
    std::vector<TriggerRecord>& GetTriggerRecords() { return m_Triggers; }
    std::vector<ContactRecord>& GetContactRecords() { return m_Contacts; }
    std::vector<JointBreakRecord>& GetJointBreakRecords() { return m_JointBreaks; }

    static const char* GetTypeString() { return "PhysicsManager"; }
    // The project's physics settings. The bounce and sleep thresholds, the largest turn rate and the minimum
    // penetration live in the kit only: writing reads them from it, reading hands them to it at once. The rest is
    // stored; AwakeFromLoad hands gravity and the layer matrix (brought to 32 rows) to the kit.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Gravity, "m_Gravity");
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
        KitSettings kit = ReadKitSettings();
        transfer.Transfer(kit.bounceThreshold, "m_BounceThreshold");
        transfer.Transfer(kit.sleepVelocity, "m_SleepVelocity");
        transfer.Transfer(kit.sleepAngularVelocity, "m_SleepAngularVelocity");
        transfer.Transfer(kit.maxAngularVelocity, "m_MaxAngularVelocity");
        transfer.Transfer(kit.minPenetrationForPenalty, "m_MinPenetrationForPenalty");
        if constexpr (TransferFunction::IsReading())
            ApplyKitSettings(kit);
        transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
        if constexpr (TransferFunction::IsReading())
            SetSolverIterationCount(m_SolverIterationCount);
        transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
        transfer.Align();
        transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    }

    PhysicMaterial* GetDefaultMaterial() const;
    void SetDefaultMaterial(PhysicMaterial* material);
    // Kit material 0: the default material's values, or friction 0.6 and no bounce without one.
    void SetupDefaultMaterial();
    // The settings the kit keeps, as the stored form has them (the kit's parameters 4 negated, 2 and 3 their
    // roots, 7 and 1). Without a kit: the kit's own defaults for the first four, 1.0 for the minimum penetration.
    struct KitSettings {
        float bounceThreshold, sleepVelocity, sleepAngularVelocity, maxAngularVelocity, minPenetrationForPenalty;
    };
    static KitSettings ReadKitSettings();
    // Into the kit at once; nothing without one.
    static void ApplyKitSettings(const KitSettings& settings);
    float GetBounceThreshold() const { return ReadKitSettings().bounceThreshold; }
    float GetSleepVelocity() const { return ReadKitSettings().sleepVelocity; }
    float GetSleepAngularVelocity() const { return ReadKitSettings().sleepAngularVelocity; }
    float GetMaxAngularVelocity() const { return ReadKitSettings().maxAngularVelocity; }
    float GetMinPenetrationForPenalty() const { return ReadKitSettings().minPenetrationForPenalty; }
    // Every class that derives from Collider and can be made, listed at construction while the kit exists.
    const std::vector<int32_t>& GetColliderClassIDs() const { return m_ColliderClassIDs; }

private:
    Vector3f m_Gravity{0, -9.81f, 0};
    PPtr<PhysicMaterial> m_DefaultMaterial;
    int m_SolverIterationCount = 6;
    bool m_RaycastsHitTriggers = true;
    std::vector<uint32_t> m_LayerCollisionMatrix;
    bool m_CollidersFollowTransforms = true;
    bool m_RigidbodiesFollowTransforms = true;
    float m_SmoothedDeltaTime = 0;

    std::vector<TriggerRecord> m_Triggers;
    std::vector<ContactRecord> m_Contacts;
    std::vector<JointBreakRecord> m_JointBreaks;
    std::vector<int32_t> m_ColliderClassIDs;
    // Bodies by the depth of their transform: the write-back walks them from depth 0 up, each list in the order the
    // bodies joined, so a parent is placed before its children.
    static constexpr int kDepthListCount = 64;
    std::array<List<Rigidbody>, kDepthListCount> m_DepthLists;
    // Newest first.
    List<RigidbodyInterpolationInfo> m_Interpolated;
    // The write-back's copy of one depth list (kept to save the allocation per list and step).
    std::vector<Rigidbody*> m_WriteBackBodies;
};

PhysicsManager* GetPhysicsManagerPtr();
// Null before the module's class initialisation and after its clean-up.
physkit::Scene* GetPhysicsScene();
physkit::Scene* GetSecondaryPhysicsScene();
// The cloth scene whose cloths hold the fewest particles (a scene without cloth at once), made on demand in the
// pool of cloth scene slots; null before the module's class initialisation.
physkit::Scene* GetLeastLoadedClothScene();
// The pool's slots (min(4 x processors, 32), or 1 on a single processor) and how many hold a scene.
int GetClothSceneSlotCount();
int GetLiveClothSceneCount();

// The classes of the 3D physics module, for the player's class list, rigid body first and the terrain collider
// last (when the program holds the terrain code).
void RegisterPhysicsClasses();
// The terrain collider's class record and its script call live with the terrain code, which this module cannot
// see: the terrain library hands them over from its static initialiser, and the physics class list and bindings
// register them in their places. Null members are skipped.
struct TerrainColliderHooks {
    void (*registerClass)() = nullptr;
    void (*registerBindings)() = nullptr;
};
void DeclareTerrainColliderHooks(const TerrainColliderHooks& hooks);
const TerrainColliderHooks& GetTerrainColliderHooks();
// Their transfer bodies (RegisterPhysicsClasses registers them too).
void RegisterPhysicsTransfers();
// For hosts that start the engine before they know of physics (the test programs): registers the classes, runs
// their class initialisation, closes the message tables again and creates the manager. Safe to call repeatedly.
void EnsurePhysicsModuleStarted();

// The message argument code of a contact record (kCollisionParameter).
const PhysicsManager::ContactRecord* GetContactRecordFromArgument(const void* argument);
