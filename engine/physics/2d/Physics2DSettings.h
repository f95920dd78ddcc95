#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/physics/2d/PhysicsMaterial2D.h"

class b2World;
class b2Body;
class Collider2D;
class Rigidbody2D;
class ContactTracker2D;

// The solver's tuning values as the module's process-wide variables (radians where Box2D takes radians), with the
// values they hold before any settings object exists. Box2D 2.4.1 builds most of them in; those it takes at run
// time reach it: the velocity threshold as every fixture's restitution threshold, the polygon radius as the skin of
// every polygon and edge shape built afterwards. The others are kept for reading.
struct Physics2DSolverValues {
    float polygonRadius = 0.01f;
    float velocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 0.13962635f;
    float maxTranslation = 100.0f;
    float maxTranslationSquared = 10000.0f;
    float maxRotation = 157.07964f;
    float maxRotationSquared = 24674.012f;
    float baumgarte = 0.2f;
    float toiBaumgarte = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 0.034906588f;
};
const Physics2DSolverValues& GetPhysics2DSolverValues();

// The project's 2D physics settings (manager-context slot 16) and the owner of the 2D module's world.
//
// Order per fixed step (main thread): Step (world step, pose write-back parent first, contact messages).
class Physics2DSettings : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(Physics2DSettings, GlobalGameManager, 19, false)

    Physics2DSettings(MemLabelId label, ObjectCreationMode mode);
    ~Physics2DSettings() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // After loading: iteration counts of at least 1, tuning values within [0.0001, 1000000] ([0.0001, 1] for the
    // penetration); gravity, material and matrix as stored (rows a short matrix lacks collide).
    void CheckConsistency() override;
    // The world takes the gravity; unless it is zero, sleeping dynamic bodies that gravity moves are woken.
    void ApplyGravity();
    // Writes the tuning fields into the module's solver values (and the velocity threshold into existing fixtures).
    void ApplySolverSettings();
    static void InitializeClass();
    static void CleanupClass();

    Vector2f GetGravity() const { return m_Gravity; }
    int GetVelocityIterations() const { return m_VelocityIterations; }
    int GetPositionIterations() const { return m_PositionIterations; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    bool GetRaycastsStartInColliders() const { return m_RaycastsStartInColliders; }
    void SetRaycastsStartInColliders(bool value) { m_RaycastsStartInColliders = value; }
    PhysicsMaterial2D* GetDefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(PhysicsMaterial2D* material) { m_DefaultMaterial = material; }
    bool GetChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    void SetVelocityThreshold(float value) { m_VelocityThreshold = value; }
    void SetMinPenetrationForPenalty(float value) { m_MinPenetrationForPenalty = value; }
    void SetMaxRotationSpeed(float value) { m_MaxRotationSpeed = value; }
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);

    static const char* GetTypeString() { return "Physics2DSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Gravity, "m_Gravity", 0x200000); // the vector meta flag on its node
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
        transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
        transfer.Transfer(m_PositionIterations, "m_PositionIterations");
        transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
        transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
        transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
        transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
        transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
        transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
        transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
        transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
        transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
        transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
        transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
        transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
        transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
        transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
        transfer.Align();
        transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", 1); // hidden in the inspector
    }

private:
    Vector2f m_Gravity{0, -9.81f};
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int m_VelocityIterations = 8;
    int m_PositionIterations = 3;
    // The tuning values, handed to the solver values by ApplySolverSettings.
    float m_VelocityThreshold = 1;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8;
    float m_MaxTranslationSpeed = 100;
    float m_MaxRotationSpeed = 360;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2;
    bool m_RaycastsHitTriggers = true;
    bool m_RaycastsStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
    std::vector<uint32_t> m_LayerCollisionMatrix;
};

Physics2DSettings* GetPhysics2DSettings();

// The module's world (null outside the module's lifetime), its static ground body and its contact bookkeeping.
b2World* GetPhysics2DWorld();
b2Body* GetPhysics2DGroundBody();
ContactTracker2D& GetContactTracker2D();

// One fixed step of the 2D world: the step, the pose write-back parent first, the contact messages.
void Physics2DFixedUpdate();
// Once per frame: interpolated and extrapolated bodies are placed between the last two steps.
void Physics2DInterpolate();
// The time since the last fixed step as the interpolation measures it: each clock taken in single precision, then
// subtracted.
float Physics2DElapsed(double currentTime, double fixedTime);
// Drops from the broad phase's pending moves what the next pair update would skip or repeat: the holes a destroyed
// proxy leaves and a second entry of a proxy already waiting. A collider rebuilt at every script move leaves one
// hole each time, and without a step nothing clears them, while each proxy destroyed scans them all; the trim runs
// once they outnumber the proxies, so the moves stay bounded by the proxies whether or not the world steps. What the
// next step finds is unchanged: the pairs of the entries kept come in the same order.
void TrimPendingMoves2D();
// The same on any world; `whateverTheCount` trims however few the holes.
void TrimPendingMoves2D(b2World& world, bool whateverTheCount);
// The broad phase's pending moves, holes included (the module's world when null).
int32_t PendingMoveCount2D(const b2World* world = nullptr);
// The bodies the write-back walks, by transform depth.
void AddRigidbody2D(Rigidbody2D& body, int depth);
void RemoveRigidbody2D(Rigidbody2D& body);
// The contact bookkeeping of a collider or body, as colliders and bodies change (the tracker's operations).
void MarkColliderContacts2D(const Collider2D& collider, int32_t state);
void RemoveColliderContacts2D(const Collider2D& collider);
void RemoveRigidbodyContacts2D(const Rigidbody2D& body);
// Every query's depth range: infinite limits become the largest floats, limits not in order are swapped (equal ones
// stay); a depth counts when it lies in the range, ends included.
void NormaliseDepthRange2D(float& minDepth, float& maxDepth);
bool InDepthRange2D(float depth, float minDepth, float maxDepth);
// False while the step writes transforms (the bodies then ignore their own transform changes).
bool Physics2DTransformMessagesEnabled();
// False while the interpolation writes transforms: bodies then take no transform change at all.
bool Physics2DBodyTransformMessagesEnabled();

// Every collider whose shape contains the point, nearest first by the collider's transform z (smallest z first).
std::vector<Collider2D*> OverlapPointAll2D(const Vector2f& point, uint32_t layerMask, float minDepth, float maxDepth);

// The module's classes and transfer bodies, for a host's class list; and, for test programs that start the engine
// before they know of the module, its start (safe to call repeatedly).
void RegisterPhysics2DClasses();
void EnsurePhysics2DModuleStarted();
