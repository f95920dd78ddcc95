#include "engine/physics/2d/Physics2DSettings.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>
#include <cmath>
#include <memory>

#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/ContactTracker2D.h"
#include "engine/physics/2d/Joint2D.h"
#include "engine/physics/2d/Physics2DBindings.h"
#include "engine/physics/2d/PhysicsMaterial2D.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

std::unique_ptr<b2World> s_World;
b2Body* s_Ground = nullptr;
ContactTracker2D s_Tracker;
std::vector<std::vector<Rigidbody2D*>> s_DepthLists(64);
// The bodies that interpolate, in depth order; rebuilt by the step whenever the body set changed.
std::vector<Rigidbody2D*> s_Interpolated;
bool s_BodiesChanged = true;
bool s_TransformMessagesEnabled = true;
// Off while the interpolation writes transforms: no body then reacts to a change, not even a kinematic or sleeping
// body below an interpolated one, which would otherwise be teleported to the drawn pose of its parent.
bool s_BodyTransformMessagesEnabled = true;
bool s_ModuleStarted = false;
Physics2DSolverValues s_SolverValues;

Collider2D* ColliderOfFixture(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

ContactTracker2D::Key PairKey2D(const Collider2D* a, const Collider2D* b) {
    const int32_t ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? ContactTracker2D::Key(ia, ib) : ContactTracker2D::Key(ib, ia);
}

bool ColliderAlive2D(const Collider2D* collider) {
    const GameObject* gameObject = collider->GetGameObject();
    return collider->GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

// The body a collider's contacts move with: its attached rigid body's, or the static ground body without one.
const b2Body* BodyOfSide2D(const Collider2D* collider) {
    const Rigidbody2D* body = collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
    if (body != nullptr && body->GetBody() != nullptr)
        return body->GetBody();
    return s_Ground;
}

// Box2D's events, folded into one record per pair of colliders.
class CollisionListener2D : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOfFixture(contact->GetFixtureA());
        Collider2D* b = ColliderOfFixture(contact->GetFixtureB());
        if (a == nullptr || b == nullptr)
            return;
        s_Tracker.Begin(PairKey2D(a, b), a, b, a->GetAttachedRigidbody(), b->GetAttachedRigidbody(),
                        contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor());
    }
    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOfFixture(contact->GetFixtureA());
        Collider2D* b = ColliderOfFixture(contact->GetFixtureB());
        if (a == nullptr || b == nullptr)
            return;
        s_Tracker.End(PairKey2D(a, b), ColliderAlive2D(a) && ColliderAlive2D(b));
    }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        Collider2D* a = ColliderOfFixture(contact->GetFixtureA());
        Collider2D* b = ColliderOfFixture(contact->GetFixtureB());
        if (a == nullptr || b == nullptr)
            return;
        ContactRecord2D* record = s_Tracker.Find(PairKey2D(a, b));
        if (record == nullptr || record->state == ContactRecord2D::kDropped ||
            record->state == ContactRecord2D::kExiting)
            return;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        record->pointCount = contact->GetManifold()->pointCount;
        record->normal = Vector2f(manifold.normal.x, manifold.normal.y);
        for (int i = 0; i < record->pointCount && i < 2; ++i)
            record->points[i] = Vector2f(manifold.points[i].x, manifold.points[i].y);
        const b2Vec2 p = manifold.points[0];
        // The record's sides, not this contact's fixtures: a later fixture contact of the same pair may hold its
        // fixtures in the other order, and the velocity must keep the sign the record's A and B give it.
        const b2Body* bodyA = BodyOfSide2D(record->colliderA);
        const b2Body* bodyB = BodyOfSide2D(record->colliderB);
        const b2Vec2 vA = bodyA->GetLinearVelocityFromWorldPoint(p);
        const b2Vec2 vB = bodyB->GetLinearVelocityFromWorldPoint(p);
        record->relativeVelocity = Vector2f(vB.x - vA.x, vB.y - vA.y);
    }
};

// Pairs of two bodies that cannot move collide only through a trigger; disabled colliders and ignored layers never.
class ContactFilter2D : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        if (fixtureA->GetBody()->GetType() != b2_dynamicBody && fixtureB->GetBody()->GetType() != b2_dynamicBody &&
            !fixtureA->IsSensor() && !fixtureB->IsSensor())
            return false;
        Collider2D* a = ColliderOfFixture(fixtureA);
        Collider2D* b = ColliderOfFixture(fixtureB);
        if (a == nullptr || b == nullptr || !a->GetEnabled() || !b->GetEnabled())
            return false;
        const Physics2DSettings* settings = GetPhysics2DSettings();
        const GameObject* ga = a->GetGameObject();
        const GameObject* gb = b->GetGameObject();
        if (settings != nullptr && ga != nullptr && gb != nullptr &&
            settings->GetIgnoreLayerCollision(int(ga->GetLayer()), int(gb->GetLayer())))
            return false;
        return true;
    }
};

// A body's destruction takes its joints along: their components must forget them.
class DestructionListener2D : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* component = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
            component->ForgetJoint();
    }
    void SayGoodbye(b2Fixture*) override {}
};

CollisionListener2D s_Listener;
ContactFilter2D s_Filter;
DestructionListener2D s_DestructionListener;

void CreateWorld2D(const Vector2f& gravity) {
    s_World = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    s_World->SetContactListener(&s_Listener);
    s_World->SetContactFilter(&s_Filter);
    s_World->SetDestructionListener(&s_DestructionListener);
    b2BodyDef ground;
    s_Ground = s_World->CreateBody(&ground);
}

// The ground body goes with the world rather than by its own DestroyBody: that would report the ground's contacts
// to the listener, whose colliders may already be gone when the module shuts down.
void DestroyWorld2D() {
    s_Tracker.Clear();
    s_Ground = nullptr;
    if (s_World) {
        // Components still holding joints forget them before the world frees them.
        for (b2Joint* joint = s_World->GetJointList(); joint != nullptr; joint = joint->GetNext()) {
            if (auto* component = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
                component->ForgetJoint();
        }
    }
    s_World.reset();
}

// After a scene unload: a world left with only its ground body is replaced by a fresh one, so nothing of the old
// scene (broad-phase growth, stale proxies) carries over.
void RecreatePhysics2DWorldIfEmpty() {
    if (!s_World || s_World->GetBodyCount() > 1 || s_World->GetJointCount() > 0 ||
        (s_Ground != nullptr && (s_Ground->GetFixtureList() != nullptr || s_Ground->GetJointList() != nullptr)))
        return;
    DestroyWorld2D();
    const Physics2DSettings* settings = GetPhysics2DSettings();
    CreateWorld2D(settings != nullptr ? settings->GetGravity() : Vector2f(0, -9.81f));
}

void SendTo2D(Component* receiver, const MessageDefinition& message, MessageArgument& argument) {
    if (receiver == nullptr)
        return;
    if (GameObject* gameObject = receiver->GetGameObject())
        gameObject->SendMessageAny(message, argument);
}

// Receivers in order: body A, collider A (unless on the body's game object), body B, collider B (likewise).
void ReportContacts() {
    std::vector<ContactRecord2D>& pending = s_Tracker.CollectMessages([](const ContactRecord2D& record) {
        return record.rigidbodyA != nullptr && record.rigidbodyB != nullptr && record.rigidbodyA->IsSleeping() &&
               record.rigidbodyB->IsSleeping();
    });
    const bool stopOnChange = GetPhysics2DSettings() != nullptr && GetPhysics2DSettings()->GetChangeStopsCallbacks();
    for (size_t i = 0; i < pending.size(); ++i) {
        ContactRecord2D& message = pending[i];
        const int32_t state = message.state;
        const MessageDefinition* definition = message.isTrigger ? (state == 1   ? &kOnTriggerEnter2D
                                                                   : state == 2 ? &kOnTriggerExit2D
                                                                                : &kOnTriggerStay2D)
                                                                : (state == 1   ? &kOnCollisionEnter2D
                                                                   : state == 2 ? &kOnCollisionExit2D
                                                                                : &kOnCollisionStay2D);
        auto onOwnObject = [](Rigidbody2D* body, Collider2D* collider) {
            return body != nullptr && collider != nullptr && body->GetGameObject() == collider->GetGameObject();
        };
        Component* receivers[4] = {
            pending[i].rigidbodyA,
            onOwnObject(pending[i].rigidbodyA, pending[i].colliderA) ? nullptr : pending[i].colliderA,
            pending[i].rigidbodyB,
            onOwnObject(pending[i].rigidbodyB, pending[i].colliderB) ? nullptr : pending[i].colliderB};
        for (int r = 0; r < 4; ++r) {
            if (r > 0 && stopOnChange && pending[i].state == ContactRecord2D::kDropped)
                break;
            const bool sideA = r < 2;
            MessageArgument argument;
            if (pending[i].isTrigger) {
                argument = MessageArgument::FromPointer(sideA ? pending[i].colliderB : pending[i].colliderA,
                                                        Collider2D::kClassID);
            } else {
                pending[i].flipped = sideA;
                argument = MessageArgument::FromPointer(&pending[i], kCollision2DParameter);
            }
            SendTo2D(receivers[r], *definition, argument);
        }
    }
    pending.clear();
    pending.shrink_to_fit();
}

} // namespace

// No default material, an empty matrix, then Reset: the solver values are handed on from the start and the matrix
// gets its 32 colliding rows.
Physics2DSettings::Physics2DSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    m_DefaultMaterial = nullptr;
    Physics2DSettings::Reset();
}

Physics2DSettings::~Physics2DSettings() = default;

void Physics2DSettings::Reset() {
    GlobalGameManager::Reset();
    // Every setting but the default material; rows the matrix already has keep their bits.
    m_Gravity = Vector2f(0, -9.81f);
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8;
    m_MaxTranslationSpeed = 100;
    m_MaxRotationSpeed = 360;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    ApplySolverSettings();
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
}

void Physics2DSettings::CheckConsistency() {
    GlobalGameManager::CheckConsistency();
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    for (float* value : {&m_VelocityThreshold, &m_MaxLinearCorrection, &m_MaxAngularCorrection, &m_MaxTranslationSpeed,
                         &m_MaxRotationSpeed, &m_BaumgarteScale, &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep,
                         &m_LinearSleepTolerance, &m_AngularSleepTolerance})
        *value = std::clamp(*value, 0.0001f, 1000000.0f);
    m_MinPenetrationForPenalty = std::clamp(m_MinPenetrationForPenalty, 0.0001f, 1.0f);
    // Gravity, material and matrix stay as stored; a short matrix is read with its missing rows colliding.
}

void Physics2DSettings::AwakeFromLoad(AwakeFromLoadMode mode) {
    GlobalGameManager::AwakeFromLoad(mode);
    ApplyGravity();
    ApplySolverSettings();
}

void Physics2DSettings::ApplySolverSettings() {
    constexpr float kDegreesToRadians = 0.017453292f;
    Physics2DSolverValues& v = s_SolverValues;
    v.polygonRadius = m_MinPenetrationForPenalty;
    v.velocityThreshold = m_VelocityThreshold;
    v.maxLinearCorrection = m_MaxLinearCorrection;
    v.maxAngularCorrection = m_MaxAngularCorrection * kDegreesToRadians;
    v.maxTranslation = m_MaxTranslationSpeed;
    v.maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    v.maxRotation = m_MaxRotationSpeed * kDegreesToRadians;
    v.maxRotationSquared = v.maxRotation * v.maxRotation;
    v.baumgarte = m_BaumgarteScale;
    v.toiBaumgarte = m_BaumgarteTimeOfImpactScale;
    v.timeToSleep = m_TimeToSleep;
    v.linearSleepTolerance = m_LinearSleepTolerance;
    v.angularSleepTolerance = m_AngularSleepTolerance * kDegreesToRadians;
    // The library keeps the threshold per fixture: every existing one takes the new value, as a process-wide
    // value would reach them all.
    if (s_World) {
        for (b2Body* body = s_World->GetBodyList(); body != nullptr; body = body->GetNext())
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
                fixture->SetRestitutionThreshold(v.velocityThreshold);
    }
}

const Physics2DSolverValues& GetPhysics2DSolverValues() {
    return s_SolverValues;
}

void Physics2DSettings::ApplyGravity() {
    if (!s_World)
        return;
    s_World->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    if (m_Gravity.x == 0 && m_Gravity.y == 0)
        return;
    for (b2Body* body = s_World->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0 && !body->IsAwake())
            body->SetAwake(true);
}

bool Physics2DSettings::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        ErrorString("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31");
        return false;
    }
    // A row a stored matrix lacks collides with every layer.
    if (size_t(a) >= m_LayerCollisionMatrix.size())
        return false;
    return ((m_LayerCollisionMatrix[size_t(a)] >> b) & 1u) == 0;
}

void Physics2DSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        ErrorString("Failed IgnoreLayerCollision : layer numbers must be between 0 and 31");
        return;
    }
    // A short stored matrix gets the rows it lacks, colliding, as it would read them.
    if (m_LayerCollisionMatrix.size() < 32)
        m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    for (auto [row, bit] : {std::pair(a, b), std::pair(b, a)}) {
        if (ignore)
            m_LayerCollisionMatrix[size_t(row)] &= ~(1u << bit);
        else
            m_LayerCollisionMatrix[size_t(row)] |= 1u << bit;
    }
    // The change reaches the pairs the world filters from now on; contacts that already exist go on.
}

void Physics2DSettings::InitializeClass() {
    RegisterFieldRename("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    // List 2 runs after a scene load destroyed the previous scene's objects.
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Unregister(&RecreatePhysics2DWorldIfEmpty);
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Register(&RecreatePhysics2DWorldIfEmpty);
    // The module: its world, its bindings and its two player-loop slots.
    CreateWorld2D(Vector2f(0, -9.81f));
    RegisterPhysics2DBindings();
    GetModuleCallbacks().slots[ModuleCallbacks::kPhysics2DFixedUpdate] = &Physics2DFixedUpdate;
    GetModuleCallbacks().slots[ModuleCallbacks::kPhysics2DAfterFixedUpdates] = &Physics2DInterpolate;
}

void Physics2DSettings::CleanupClass() {
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Unregister(&RecreatePhysics2DWorldIfEmpty);
    GetModuleCallbacks().slots[ModuleCallbacks::kPhysics2DFixedUpdate] = nullptr;
    GetModuleCallbacks().slots[ModuleCallbacks::kPhysics2DAfterFixedUpdates] = nullptr;
    DestroyWorld2D();
}

Physics2DSettings* GetPhysics2DSettings() {
    return static_cast<Physics2DSettings*>(GetManagerPtrFromContext(kPhysics2DSettingsSlot));
}

b2World* GetPhysics2DWorld() {
    return s_World.get();
}

b2Body* GetPhysics2DGroundBody() {
    return s_Ground;
}

ContactTracker2D& GetContactTracker2D() {
    return s_Tracker;
}

bool Physics2DTransformMessagesEnabled() {
    return s_TransformMessagesEnabled;
}

bool Physics2DBodyTransformMessagesEnabled() {
    return s_BodyTransformMessagesEnabled;
}

namespace {
void UnlinkFromDepthList(Rigidbody2D& body) {
    for (auto& list : s_DepthLists) {
        auto it = std::find(list.begin(), list.end(), &body);
        if (it != list.end()) {
            list.erase(it);
            return;
        }
    }
}
} // namespace

// A body that moves to another depth (a new parent) keeps its place in the interpolation list: it goes on being
// interpolated until the next step rebuilds the list.
void AddRigidbody2D(Rigidbody2D& body, int depth) {
    UnlinkFromDepthList(body);
    s_DepthLists[size_t(std::clamp(depth, 0, 63))].push_back(&body);
    s_BodiesChanged = true;
}

void RemoveRigidbody2D(Rigidbody2D& body) {
    s_BodiesChanged = true;
    s_Interpolated.erase(std::remove(s_Interpolated.begin(), s_Interpolated.end(), &body), s_Interpolated.end());
    UnlinkFromDepthList(body);
}

void MarkColliderContacts2D(const Collider2D& collider, int32_t state) {
    s_Tracker.MarkCollider(&collider, state);
}
void RemoveColliderContacts2D(const Collider2D& collider) {
    s_Tracker.RemoveCollider(&collider);
}
void RemoveRigidbodyContacts2D(const Rigidbody2D& body) {
    s_Tracker.RemoveRigidbody(&body);
}

namespace {

// Asks the broad phase's pair update, specialised below, for a trim of its pending moves.
struct PendingMoveTrim {
    bool countOnly = false;
    bool whateverTheCount = false;
    int32_t count = 0;
};

} // namespace

// Box2D keeps its pending moves private and has no call to drop their holes; a specialisation of its own pair update
// for the tag above is a member of the broad phase and may. It finds no pairs: only the entries the real update would
// skip (holes) or repeat (a proxy queried twice finds the same pairs again, whose second report adds nothing, since
// the contact exists or the filter, which changes nothing, refuses it again) are dropped, the rest keep their order.
template <> void b2BroadPhase::UpdatePairs<PendingMoveTrim>(PendingMoveTrim* trim) {
    trim->count = m_moveCount;
    if (trim->countOnly || (!trim->whateverTheCount && m_moveCount <= 2 * m_proxyCount + 32))
        return;
    static std::vector<uint8_t> s_Seen;
    int32_t highest = -1;
    for (int32_t i = 0; i < m_moveCount; ++i)
        highest = std::max(highest, m_moveBuffer[i]);
    s_Seen.assign(size_t(highest + 1), 0);
    int32_t kept = 0;
    for (int32_t i = 0; i < m_moveCount; ++i) {
        const int32_t proxyId = m_moveBuffer[i];
        if (proxyId == e_nullProxy || s_Seen[size_t(proxyId)] != 0)
            continue;
        s_Seen[size_t(proxyId)] = 1;
        m_moveBuffer[kept++] = proxyId;
    }
    m_moveCount = kept;
    trim->count = kept;
}

namespace {
int32_t RunPendingMoveTrim(b2World* world, PendingMoveTrim trim) {
    // Not inside a step, whose own pair update owns the moves then. The world's contact manager is only handed out
    // read-only; the world itself is not const.
    if (world == nullptr || world->IsLocked())
        return 0;
    const_cast<b2ContactManager&>(world->GetContactManager()).m_broadPhase.UpdatePairs(&trim);
    return trim.count;
}
} // namespace

void TrimPendingMoves2D() {
    RunPendingMoveTrim(s_World.get(), PendingMoveTrim{});
}

void TrimPendingMoves2D(b2World& world, bool whateverTheCount) {
    RunPendingMoveTrim(&world, PendingMoveTrim{false, whateverTheCount, 0});
}

int32_t PendingMoveCount2D(const b2World* world) {
    return RunPendingMoveTrim(const_cast<b2World*>(world != nullptr ? world : s_World.get()),
                              PendingMoveTrim{true, false, 0});
}

void NormaliseDepthRange2D(float& minDepth, float& maxDepth) {
    if (minDepth == -std::numeric_limits<float>::infinity())
        minDepth = -std::numeric_limits<float>::max();
    if (maxDepth == std::numeric_limits<float>::infinity())
        maxDepth = std::numeric_limits<float>::max();
    if (!(minDepth < maxDepth) && minDepth != maxDepth)
        std::swap(minDepth, maxDepth);
}

bool InDepthRange2D(float depth, float minDepth, float maxDepth) {
    return minDepth <= depth && depth <= maxDepth;
}

void Physics2DFixedUpdate() {
    if (!s_World)
        return;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    for (Rigidbody2D* body : s_Interpolated) {
        if (!body->IsBodyActive())
            continue;
        if (body->GetInterpolate() != 0)
            body->StorePreviousPose();
        else
            body->InvalidatePreviousPose();
    }
    TuneWheelJointSuspensions2D();
    s_World->Step(dt, settings != nullptr ? settings->GetVelocityIterations() : 8,
                  settings != nullptr ? settings->GetPositionIterations() : 3);
    s_TransformMessagesEnabled = false;
    const bool rebuildInterpolated = s_BodiesChanged;
    if (rebuildInterpolated)
        s_Interpolated.clear();
    // A write-back may move a body to another list, so each list is walked from a copy; the copy's storage is kept
    // from step to step, so a step allocates nothing of its own once it has seen its largest list.
    static std::vector<Rigidbody2D*> s_Walked;
    for (auto& list : s_DepthLists) {
        s_Walked.assign(list.begin(), list.end());
        for (Rigidbody2D* body : s_Walked) {
            if (!body->IsBodyActive())
                continue;
            body->EndRotationMove();
            if (rebuildInterpolated && body->GetInterpolate() != 0)
                s_Interpolated.push_back(body);
            if (!body->IsSleeping())
                body->WritePoseToTransform();
        }
    }
    s_BodiesChanged = false;
    s_TransformMessagesEnabled = true;
    const int forbidden = IsImmediateDestructionForbidden();
    SetImmediateDestructionForbidden(1);
    ReportContacts();
    SetImmediateDestructionForbidden(forbidden);
}

float Physics2DElapsed(double currentTime, double fixedTime) {
    return float(currentTime) - float(fixedTime);
}

void Physics2DInterpolate() {
    TimeManager* time = GetTimeManagerPtr();
    if (s_Interpolated.empty() || time == nullptr)
        return;
    const float elapsed = Physics2DElapsed(time->GetDynamicTime().curTime, time->GetFixedClockTime());
    const float dt = time->GetFixedDeltaTime();
    const float alpha = dt > 0 ? elapsed / dt : 1.0f;
    const float t = alpha < 0 ? 0.0f : std::min(1.0f, alpha);
    s_TransformMessagesEnabled = false;
    s_BodyTransformMessagesEnabled = false;
    for (Rigidbody2D* body : s_Interpolated) {
        if (!body->IsBodyActive() || body->GetInterpolate() == 0 || !body->IsPreviousPoseValid() ||
            body->IsSleeping())
            continue;
        const Rigidbody2D::Pose2D& previous = body->GetPreviousPose();
        const Rigidbody2D::Pose2D& current = body->GetCurrentPose();
        if (body->GetInterpolate() == 1) {
            const Vector3f position = previous.position * (1 - t) + current.position * t;
            body->WriteInterpolatedPose(position, Slerp(previous.rotation, current.rotation, t));
        } else if (body->GetInterpolate() == 2) {
            const Vector2f v = body->GetVelocity();
            const Vector3f position(current.position.x + v.x * elapsed, current.position.y + v.y * elapsed,
                                    current.position.z);
            const float w = body->GetAngularVelocity();
            Quaternionf rotation = current.rotation;
            if (std::fabs(w) >= 0.000001f) {
                const float turn = w * 0.017453292f * elapsed;
                rotation = Quaternionf(0, 0, std::sin(turn * 0.5f), std::cos(turn * 0.5f)) * current.rotation;
            }
            body->WriteInterpolatedPose(position, rotation);
        }
    }
    s_BodyTransformMessagesEnabled = true;
    s_TransformMessagesEnabled = true;
}

std::vector<Collider2D*> OverlapPointAll2D(const Vector2f& point, uint32_t layerMask, float minDepth, float maxDepth) {
    std::vector<std::pair<float, Collider2D*>> found;
    if (!s_World)
        return {};
    NormaliseDepthRange2D(minDepth, maxDepth);
    const bool hitTriggers = GetPhysics2DSettings() == nullptr || GetPhysics2DSettings()->GetRaycastsHitTriggers();
    const b2Vec2 p(point.x, point.y);
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<b2Fixture*> fixtures;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(p))
                fixtures.push_back(fixture);
            return true;
        }
    } query;
    query.p = p;
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    s_World->QueryAABB(&query, box);
    for (b2Fixture* fixture : query.fixtures) {
        Collider2D* collider = ColliderOfFixture(fixture);
        const GameObject* gameObject = collider != nullptr ? collider->GetGameObject() : nullptr;
        if (gameObject == nullptr || gameObject->GetLayer() >= 32 ||
            ((layerMask >> gameObject->GetLayer()) & 1u) == 0 || (fixture->IsSensor() && !hitTriggers))
            continue;
        const float depth = gameObject->GetTransform() != nullptr ? gameObject->GetTransform()->GetPosition().z : 0;
        if (!InDepthRange2D(depth, minDepth, maxDepth))
            continue;
        // A collider of several fixtures is listed once.
        if (std::none_of(found.begin(), found.end(), [&](const auto& entry) { return entry.second == collider; }))
            found.emplace_back(depth, collider);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> result;
    for (const auto& entry : found)
        result.push_back(entry.second);
    return result;
}

void RegisterPhysics2DClasses() {
    RegisterClassCallbacksFor<Physics2DSettings>(&Physics2DSettings::InitializeClass, nullptr,
                                                 &Physics2DSettings::CleanupClass);
    RegisterClassCallbacksFor<Rigidbody2D>(&Rigidbody2D::InitializeClass);
    RegisterClassCallbacksFor<Collider2D>(&Collider2D::InitializeClass);
    RegisterClassCallbacksFor<BoxCollider2D>();
    RegisterClassCallbacksFor<CircleCollider2D>();
    RegisterClassCallbacksFor<EdgeCollider2D>();
    RegisterClassCallbacksFor<PolygonColliderBase2D>();
    RegisterClassCallbacksFor<PolygonCollider2D>();
    RegisterClassCallbacksFor<Joint2D>();
    RegisterClassCallbacksFor<AnchoredJoint2D>();
    RegisterClassCallbacksFor<SpringJoint2D>();
    RegisterClassCallbacksFor<DistanceJoint2D>();
    RegisterClassCallbacksFor<HingeJoint2D>();
    RegisterClassCallbacksFor<SliderJoint2D>();
    RegisterClassCallbacksFor<WheelJoint2D>();
    RegisterClassCallbacksFor<PhysicsMaterial2D>();
    RegisterObjectTransfer<Physics2DSettings>();
    RegisterObjectTransfer<Rigidbody2D>();
    RegisterObjectTransfer<BoxCollider2D>();
    RegisterObjectTransfer<CircleCollider2D>();
    RegisterObjectTransfer<EdgeCollider2D>();
    RegisterObjectTransfer<PolygonCollider2D>();
    RegisterObjectTransfer<SpringJoint2D>();
    RegisterObjectTransfer<DistanceJoint2D>();
    RegisterObjectTransfer<HingeJoint2D>();
    RegisterObjectTransfer<SliderJoint2D>();
    RegisterObjectTransfer<WheelJoint2D>();
    RegisterObjectTransfer<PhysicsMaterial2D>();
}

void EnsurePhysics2DModuleStarted() {
    if (!s_ModuleStarted) {
        s_ModuleStarted = true;
        if (Object::ClassIDToRTTI(Physics2DSettings::kClassID) == nullptr) {
            RegisterPhysics2DClasses();
            Object::RegisterClassesFromCallbacks();
            Rigidbody2D::InitializeClass();
            Collider2D::InitializeClass();
            CloseMessageHandlers();
        }
    }
    if (!s_World)
        Physics2DSettings::InitializeClass();
    if (GetPhysics2DSettings() == nullptr) {
        auto* settings = static_cast<Physics2DSettings*>(
            Object::Produce(Physics2DSettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        settings->Reset();
        SetManagerPtrInContext(kPhysics2DSettingsSlot, settings);
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
}

namespace {
void NoPhysics2DModuleSetup() {}

// The module table's entry for this module (filled when the script runtime starts); its class registration is
// called by the program's class list, not through the table. The module has nothing to set up at that point.
[[maybe_unused]] const bool gPhysics2DModuleDeclared =
    DeclareBuiltinModule(BuiltinModule::kPhysics2D, &RegisterPhysics2DClasses, &NoPhysics2DModuleSetup);
} // namespace
