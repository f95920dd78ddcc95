// Headless scenes built in code: bodies fall and rest, messages reach both sides after the step, rays hit what the
// settings allow, joints break, the character controller climbs what its step offset allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/CapsuleAxis.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestClassIDs.h"

namespace {

// Records the physics messages its game object receives, in order.
class PhysicsMessageRecorder : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(PhysicsMessageRecorder, Component, TestClassIDs::kPhysicsMessageRecorder, false)
    PhysicsMessageRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~PhysicsMessageRecorder() override = default;
    uint32_t GetWantedMessages() override { return wanted; }
    uint32_t wanted = 1 | 2; // enter, exit and stay; 0x20 adds the velocity after each step

    struct Received {
        std::string message;
        Collider* other = nullptr;
        Vector3f normal, relativeVelocity;
        // The other body's velocity minus the receiver's own as the message arrives (zero for no body).
        Vector3f velocitiesNow;
        float value = 0;
    };
    std::vector<Received> received;
};

void RecordCollision(Object* receiver, int32_t messageID, MessageArgument& argument) {
    auto& recorder = *static_cast<PhysicsMessageRecorder*>(receiver);
    const auto* record = GetContactRecordFromArgument(argument.GetPointer<void>());
    PhysicsMessageRecorder::Received entry;
    entry.message = GetMessageHandler()->GetMessageName(messageID);
    const bool second = record->receiverIsSecond != 0;
    entry.other = second ? record->collider0 : record->collider1;
    entry.relativeVelocity = second ? record->relativeVelocity : record->relativeVelocity * -1.0f;
    const auto velocity = [](const Rigidbody* body) { return body != nullptr ? body->GetVelocity() : Vector3f(0, 0, 0); };
    const Vector3f v0 = velocity(record->rigidbody0), v1 = velocity(record->rigidbody1);
    entry.velocitiesNow = second ? v0 - v1 : v1 - v0;
    if (!record->points.empty())
        entry.normal = second ? record->points[0].normal * -1.0f : record->points[0].normal;
    recorder.received.push_back(entry);
}

void RecordTrigger(Object* receiver, int32_t messageID, MessageArgument& argument) {
    auto& recorder = *static_cast<PhysicsMessageRecorder*>(receiver);
    PhysicsMessageRecorder::Received entry;
    entry.message = GetMessageHandler()->GetMessageName(messageID);
    entry.other = argument.GetPointer<Collider>();
    recorder.received.push_back(entry);
}

void RecordVelocity(Object* receiver, int32_t messageID, MessageArgument& argument) {
    auto& recorder = *static_cast<PhysicsMessageRecorder*>(receiver);
    PhysicsMessageRecorder::Received entry;
    entry.message = GetMessageHandler()->GetMessageName(messageID);
    entry.relativeVelocity = *argument.GetPointer<Vector3f>();
    recorder.received.push_back(entry);
}

void RecordJointBreak(Object* receiver, int32_t messageID, MessageArgument& argument) {
    auto& recorder = *static_cast<PhysicsMessageRecorder*>(receiver);
    recorder.received.push_back({GetMessageHandler()->GetMessageName(messageID), nullptr, {}, {}, {}, argument.GetFloat()});
}

void EnsureRecorderRegistered() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterClassCallbacksFor<PhysicsMessageRecorder>();
    Object::RegisterClassesFromCallbacks();
    const int32_t id = PhysicsMessageRecorder::kClassID;
    for (const MessageDefinition* message : {&kOnCollisionEnter, &kOnCollisionStay, &kOnCollisionExit})
        RegisterMessageHandler(id, *message, &RecordCollision, kCollisionParameter);
    for (const MessageDefinition* message : {&kOnTriggerEnter, &kOnTriggerStay, &kOnTriggerExit})
        RegisterMessageHandler(id, *message, &RecordTrigger, Collider::kClassID);
    RegisterMessageHandler(id, kOnJointBreak, &RecordJointBreak, kFloatParameter);
    RegisterMessageHandler(id, kOnDidVelocityChange, &RecordVelocity, kVelocityChangeParameter);
    CloseMessageHandlers();
}

std::vector<std::string> Names(const PhysicsMessageRecorder& recorder) {
    std::vector<std::string> names;
    for (const auto& entry : recorder.received)
        names.push_back(entry.message);
    return names;
}

class PhysicsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        EnsureRecorderRegistered();
        manager = GetPhysicsManagerPtr();
        ASSERT_NE(manager, nullptr);
        manager->SetRaycastsHitTriggers(true);
    }
    void TearDown() override {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        objects.clear();
        manager->GetTriggerRecords().clear();
        manager->GetContactRecords().clear();
        manager->GetJointBreakRecords().clear();
        EXPECT_EQ(GetPhysicsScene()->getActorCount(), 0);
        EXPECT_EQ(GetPhysicsScene()->getJointCount(), 0);
    }

    GameObject* Make(const char* name, const Vector3f& position) {
        GameObject* gameObject = MakeTestGameObject(name);
        gameObject->GetTransform()->SetPosition(position);
        objects.push_back(gameObject);
        return gameObject;
    }
    template <typename T> T* Add(GameObject* gameObject) { return AddTestComponent<T>(*gameObject); }
    BoxCollider* Ground() {
        GameObject* ground = Make("ground", Vector3f(0, -0.5f, 0));
        BoxCollider* box = Add<BoxCollider>(ground);
        box->SetSize(Vector3f(20, 1, 20));
        return box;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            manager->FixedUpdateStep();
    }

    PhysicsManager* manager = nullptr;
    std::vector<GameObject*> objects;
};

TEST_F(PhysicsSceneTest, BoxDroppedOnStaticGroundComesToRestOnIt) {
    Ground();
    GameObject* box = Make("box", Vector3f(0, 2, 0));
    Add<BoxCollider>(box);
    Rigidbody* body = Add<Rigidbody>(box);
    Steps(150);
    EXPECT_NEAR(box->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_LT(Magnitude(body->GetVelocity()), 0.05f);
}

TEST_F(PhysicsSceneTest, ASleepingBodyMovedByItsTransformWakesAndMeetsWhatItIsMovedInto) {
    GameObject* wall = Make("wall", Vector3f(0, 0, 10));
    Add<BoxCollider>(wall)->SetSize(Vector3f(4, 4, 1));
    GameObject* bike = Make("bike", Vector3f(0, 0, 0));
    auto* recorder = Add<PhysicsMessageRecorder>(bike);
    Add<BoxCollider>(bike);
    Rigidbody* body = Add<Rigidbody>(bike);
    body->SetUseGravity(false);
    body->SetConstraints(126); // frozen: only its transform moves it
    bike->UpdateWantedMessages();
    Steps(2);
    body->Sleep();
    ASSERT_TRUE(body->IsSleeping());
    bike->GetTransform()->SetPosition(Vector3f(0, 0, 10));
    EXPECT_FALSE(body->IsSleeping());
    Steps(2);
    ASSERT_FALSE(recorder->received.empty());
    EXPECT_EQ(recorder->received[0].message, "OnCollisionEnter");
}

// A body asleep when its game object is deactivated sleeps on in the inactive scene, and its next activation puts it
// in place (the kit's pose set wakes it). A wake-up of the body gives it the wake counter: 0.4 s of rest before it
// sleeps again, not the kit's own 2 s.
TEST_F(PhysicsSceneTest, ABodySleepsOnWhileInactiveAndAWakeUpGivesItTheWakeCountersRest) {
    GameObject* crate = Make("crate", Vector3f(0, 5, 0));
    Add<BoxCollider>(crate);
    Rigidbody* body = Add<Rigidbody>(crate);
    body->SetUseGravity(false);
    body->SetConstraints(6);
    body->Sleep();
    crate->SetActive(false);
    ASSERT_FALSE(body->IsInMainScene());
    EXPECT_TRUE(body->IsSleeping()) << "asleep in the inactive scene";
    EXPECT_EQ(body->GetConstraints(), 6);
    crate->SetActive(true);
    ASSERT_TRUE(body->IsInMainScene());
    EXPECT_FALSE(body->IsSleeping());

    const std::function<void()> wakeUps[] = {[&] { body->WakeUp(); }, [&] { body->SetConstraints(2); }};
    for (const auto& wakeUp : wakeUps) {
        body->Sleep();
        wakeUp();
        ASSERT_FALSE(body->IsSleeping());
        int steps = 0;
        for (; !body->IsSleeping() && steps < 200; ++steps)
            Steps(1);
        EXPECT_GE(steps, 19);
        EXPECT_LE(steps, 22) << "the wake counter's rest";
    }
}

// A parked body's actor starts over at the origin with its velocity and settings; it is out of the write-back and has
// no interpolation record, so neither moves its transform there. Activation places it at its transform again, and
// the record (made whenever it interpolates in the main scene) starts disabled until the next step.
TEST_F(PhysicsSceneTest, AParkedBodySitsAtTheOriginOutOfTheStepUntilItsActivationPlacesIt) {
    GameObject* crate = Make("crate", Vector3f(3, 5, 0));
    const Quaternionf turned = AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f);
    crate->GetTransform()->SetRotation(turned);
    Add<BoxCollider>(crate);
    Rigidbody* body = Add<Rigidbody>(crate);
    body->SetUseGravity(false);
    body->SetInterpolation(1);
    const RigidbodyInterpolationInfo* info = body->GetInterpolationInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->body, body);
    EXPECT_EQ(info->disabled, 1);
    EXPECT_EQ(info->previousPosition.y, 0.0f);
    EXPECT_EQ(info->previousRotation.w, 1.0f);
    Steps(1);
    EXPECT_EQ(info->disabled, 0);
    EXPECT_NEAR(info->previousPosition.x, 3.0f, 1e-5f);
    body->SetPosition(Vector3f(3, 5, 0));
    EXPECT_EQ(info->disabled, 1) << "a teleport";
    body->SetVelocity(Vector3f(0, 0, 2));

    crate->SetActive(false);
    ASSERT_FALSE(body->IsInMainScene());
    EXPECT_EQ(body->GetInterpolationInfo(), nullptr);
    const Vector3f parked = body->GetPosition();
    const Quaternionf parkedRotation = body->GetRotation();
    EXPECT_EQ(parked.x, 0.0f);
    EXPECT_EQ(parked.y, 0.0f);
    EXPECT_EQ(parked.z, 0.0f);
    EXPECT_EQ(parkedRotation.y, 0.0f);
    EXPECT_EQ(parkedRotation.w, 1.0f);
    EXPECT_NEAR(body->GetVelocity().z, 2.0f, 1e-5f);
    Steps(2);
    manager->ResetInterpolationsStep();
    manager->InterpolateStep();
    EXPECT_NEAR(crate->GetTransform()->GetPosition().x, 3.0f, 1e-5f) << "no step writes the parked pose back";
    body->SetPosition(Vector3f(1, 1, 1));
    EXPECT_EQ(body->GetInterpolationInfo(), nullptr);

    crate->GetTransform()->SetPosition(Vector3f(-2, 5, 0));
    crate->SetActive(true);
    ASSERT_TRUE(body->IsInMainScene());
    EXPECT_NEAR(body->GetPosition().x, -2.0f, 1e-5f);
    EXPECT_NEAR(body->GetRotation().y, turned.y, 1e-5f);
    EXPECT_NEAR(body->GetVelocity().z, 2.0f, 1e-5f);
    ASSERT_NE(body->GetInterpolationInfo(), nullptr);
    EXPECT_EQ(body->GetInterpolationInfo()->disabled, 1);
    body->SetInterpolation(0);
    EXPECT_EQ(body->GetInterpolationInfo(), nullptr);
}

TEST_F(PhysicsSceneTest, CollisionEnterStayExitReachBothSidesInOrderWithOppositeViews) {
    Ground();
    GameObject* ball = Make("ball", Vector3f(0, 1, 0));
    auto* ballRecorder = Add<PhysicsMessageRecorder>(ball);
    Add<SphereCollider>(ball);
    Rigidbody* body = Add<Rigidbody>(ball);
    GameObject* ground = objects[0];
    auto* groundRecorder = Add<PhysicsMessageRecorder>(ground);
    ground->UpdateWantedMessages();
    ball->UpdateWantedMessages();

    Steps(40);
    ASSERT_FALSE(ballRecorder->received.empty());
    EXPECT_EQ(ballRecorder->received[0].message, "OnCollisionEnter");
    ASSERT_FALSE(groundRecorder->received.empty());
    EXPECT_EQ(groundRecorder->received[0].message, "OnCollisionEnter");
    // Each side sees the other, the normal pointing at itself, and the other's velocity relative to its own as the
    // bodies move after the step that reported the touch.
    const auto& ballEnter = ballRecorder->received[0];
    const auto& groundEnter = groundRecorder->received[0];
    EXPECT_EQ(ballEnter.other, ground->QueryComponent<BoxCollider>());
    EXPECT_EQ(groundEnter.other, ball->QueryComponent<SphereCollider>());
    EXPECT_GT(ballEnter.normal.y, 0.9f);
    EXPECT_LT(groundEnter.normal.y, -0.9f);
    EXPECT_EQ(ballEnter.relativeVelocity, ballEnter.velocitiesNow);
    EXPECT_EQ(groundEnter.relativeVelocity, groundEnter.velocitiesNow);
    EXPECT_EQ(groundEnter.relativeVelocity, ballEnter.relativeVelocity * -1.0f);
    EXPECT_EQ(Names(*ballRecorder).back(), "OnCollisionStay");

    body->SetVelocity(Vector3f(0, 8, 0));
    Steps(10);
    const auto names = Names(*ballRecorder);
    auto exitAt = std::find(names.begin(), names.end(), "OnCollisionExit");
    ASSERT_NE(exitAt, names.end());
    EXPECT_EQ(Names(*groundRecorder).back() == "OnCollisionExit" ||
                  std::count(Names(*groundRecorder).begin(), Names(*groundRecorder).end(), "OnCollisionExit") == 1,
              true);
}

// Several pairs at once: the one that leaves gets its exit while the others go on staying, each pair entering once.
TEST_F(PhysicsSceneTest, OnePairEndingAmongOthersExitsAloneAndTheRestStay) {
    Ground();
    std::vector<PhysicsMessageRecorder*> recorders;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        GameObject* ball = Make("ball", Vector3f(float(i) * 3.0f - 4.5f, 1, 0));
        recorders.push_back(Add<PhysicsMessageRecorder>(ball));
        Add<SphereCollider>(ball);
        bodies.push_back(Add<Rigidbody>(ball));
        ball->UpdateWantedMessages();
    }
    Steps(40);
    for (PhysicsMessageRecorder* r : recorders)
        r->received.clear();
    bodies[2]->SetVelocity(Vector3f(0, 8, 0));
    Steps(10);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto names = Names(*recorders[i]);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(std::count(names.begin(), names.end(), "OnCollisionEnter"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "OnCollisionExit"), i == 2 ? 1 : 0);
        if (i != 2) {
            EXPECT_EQ(std::count(names.begin(), names.end(), "OnCollisionStay"), 10);
        }
    }
}

// A pair no one listens to is still known to touch: once a listener appears it hears a stay, not an enter, and
// the exit when the pair parts.
TEST_F(PhysicsSceneTest, PairTouchingUnheardGoesOnStayingOnceHeard) {
    Ground();
    GameObject* ball = Make("ball", Vector3f(0, 0.6f, 0));
    Add<SphereCollider>(ball);
    Rigidbody* body = Add<Rigidbody>(ball);
    Steps(20);
    EXPECT_TRUE(manager->GetContactRecords().empty());
    auto* recorder = Add<PhysicsMessageRecorder>(ball);
    ball->UpdateWantedMessages();
    Steps(2);
    EXPECT_EQ(Names(*recorder), (std::vector<std::string>{"OnCollisionStay", "OnCollisionStay"}));
    recorder->received.clear();
    body->SetVelocity(Vector3f(0, 8, 0));
    Steps(5);
    const auto names = Names(*recorder);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "OnCollisionExit");
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnCollisionExit"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnCollisionEnter"), 0);
}

TEST_F(PhysicsSceneTest, TriggerOnKinematicBodyReportsToTheTriggerAndTheBodyThatEntered) {
    GameObject* zone = Make("zone", Vector3f(0, 0, 0));
    auto* zoneRecorder = Add<PhysicsMessageRecorder>(zone);
    BoxCollider* trigger = Add<BoxCollider>(zone);
    trigger->SetSize(Vector3f(4, 1, 4));
    trigger->SetIsTrigger(true);
    Add<Rigidbody>(zone)->SetIsKinematic(true);

    GameObject* ball = Make("ball", Vector3f(0, 2, 0));
    auto* ballRecorder = Add<PhysicsMessageRecorder>(ball);
    SphereCollider* sphere = Add<SphereCollider>(ball);
    Add<Rigidbody>(ball);
    Steps(60);
    const auto zoneNames = Names(*zoneRecorder);
    ASSERT_GE(zoneNames.size(), 3u);
    EXPECT_EQ(zoneNames.front(), "OnTriggerEnter");
    EXPECT_EQ(zoneNames.back(), "OnTriggerExit");
    EXPECT_EQ(zoneRecorder->received.front().other, sphere);
    const auto ballNames = Names(*ballRecorder);
    ASSERT_FALSE(ballNames.empty());
    EXPECT_EQ(ballNames.front(), "OnTriggerEnter");
    EXPECT_EQ(ballRecorder->received.front().other, trigger);
}

TEST_F(PhysicsSceneTest, ZeroTimeStepStillReportsWithoutMoving) {
    GameObject* zone = Make("zone", Vector3f(0, 0, 0));
    auto* recorder = Add<PhysicsMessageRecorder>(zone);
    BoxCollider* trigger = Add<BoxCollider>(zone);
    trigger->SetIsTrigger(true);
    GameObject* ball = Make("ball", Vector3f(0, 0.2f, 0));
    Add<SphereCollider>(ball);
    Add<Rigidbody>(ball);
    manager->SimulateZeroTimeStep();
    EXPECT_EQ(Names(*recorder), std::vector<std::string>{"OnTriggerEnter"});
    manager->SimulateZeroTimeStep();
    EXPECT_EQ(Names(*recorder), (std::vector<std::string>{"OnTriggerEnter", "OnTriggerStay"}));
    EXPECT_FLOAT_EQ(ball->GetTransform()->GetPosition().y, 0.2f);
}

TEST_F(PhysicsSceneTest, RaycastHitsTriggerOnKinematicBodyUnlessTriggersAreHidden) {
    GameObject* zone = Make("zone", Vector3f(0, 0, 5));
    BoxCollider* trigger = Add<BoxCollider>(zone);
    trigger->SetIsTrigger(true);
    Add<Rigidbody>(zone)->SetIsKinematic(true);

    PhysicsManager::RaycastHit hit;
    ASSERT_TRUE(manager->RaycastClosest(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 100, 0xFFFFFFFFu, hit));
    EXPECT_EQ(hit.collider, trigger);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    manager->SetRaycastsHitTriggers(false);
    trigger->SetIsTrigger(true); // the collider applies the setting to its shape
    EXPECT_FALSE(manager->RaycastClosest(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 100, 0xFFFFFFFFu, hit));
    trigger->SetIsTrigger(false);
    EXPECT_TRUE(manager->RaycastClosest(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 100, 0xFFFFFFFFu, hit));
    // Layer masks leave the layer out.
    EXPECT_FALSE(manager->RaycastClosest(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 100, ~1u, hit));
}

// A box on a cell under a scaled list, turned a quarter about z and sitting off its transform by its centre: moving
// the list (as a scroll moves a view) puts the shape where a ray then finds it, turned and scaled with the cell.
TEST_F(PhysicsSceneTest, AColliderFollowsAMoveOfAnAncestorWithItsCentreTurnAndScale) {
    GameObject* list = Make("list", Vector3f(0, 0, 0));
    list->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    GameObject* cell = Make("cell", Vector3f(0, 0, 0));
    cell->GetTransform()->SetParent(list->GetTransform(), false);
    cell->GetTransform()->SetLocalPosition(Vector3f(1, 0, 0));
    cell->GetTransform()->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.5707964f));
    BoxCollider* box = Add<BoxCollider>(cell);
    box->SetCenter(Vector3f(1, 0, 0));
    box->SetSize(Vector3f(2, 1, 1)); // in the world: 2 wide (x), 4 high (y), 2 deep, centred at (2, 2, 0)

    list->GetTransform()->SetLocalPosition(Vector3f(0, 5, 0)); // the centre now at (2, 7, 0)
    struct Case {
        const char* name;
        Vector3f from;
        bool hits;
    } cases[] = {
        {"the centre", Vector3f(2, 7, -10), true},
        {"where the centre was", Vector3f(2, 2, -10), false},
        {"1.5 above the centre (within the turned height)", Vector3f(2, 8.5f, -10), true},
        {"1.5 beside the centre (past the turned width)", Vector3f(3.5f, 7, -10), false},
    };
    for (const Case& c : cases) {
        PhysicsManager::RaycastHit hit;
        const bool hits = manager->RaycastClosest(c.from, Vector3f(0, 0, 1), 100, 0xFFFFFFFFu, hit);
        EXPECT_EQ(hits, c.hits) << c.name;
        if (hits && c.hits) {
            EXPECT_EQ(hit.collider, box) << c.name;
            EXPECT_NEAR(hit.distance, 9.0f, 1e-3f) << c.name;
        }
    }
}

// A list's cells under a scope root: once the scope is recorded its moves are no longer walked cell by cell, and
// the box colliders among the cells must still be placed after every move, before the next query, wherever they sit
// in the scope (one in a nested scope, one turned on only after the first moves).
TEST_F(PhysicsSceneTest, CollidersInAScopeFollowEveryMoveOfItsRoot) {
    GameObject* view = Make("view", Vector3f(0, 0, 0));
    GameObject* grid = Make("grid", Vector3f(0, 0, 0));
    grid->GetTransform()->SetParent(view->GetTransform(), false);
    GameObject* inner = Make("inner", Vector3f(0, 0, 0));
    inner->GetTransform()->SetParent(view->GetTransform(), false);
    GameObject* cells[3];
    for (int i = 0; i < 3; ++i) {
        cells[i] = Make("cell", Vector3f(float(i) * 3.0f, 0, 0));
        cells[i]->GetTransform()->SetParent((i == 1 ? inner : grid)->GetTransform(), false);
        cells[i]->GetTransform()->SetLocalPosition(Vector3f(float(i) * 3.0f, 0, 0));
        Add<BoxCollider>(cells[i]);
    }
    cells[2]->SetActive(false);
    view->GetTransform()->SetChangeScopeRoot(true);
    inner->GetTransform()->SetChangeScopeRoot(true);
    const TransformScopeRecord* record = nullptr;
    for (int move = 1; move <= 6; ++move) {
        if (move == 4)
            cells[2]->SetActive(true);
        view->GetTransform()->SetLocalPosition(Vector3f(0, float(move) * 2.0f, 0));
        record = view->GetTransform()->GetOwnScopeRecord();
        for (int i = 0; i < 3; ++i) {
            const bool on = i != 2 || move >= 4;
            for (float y : {float(move) * 2.0f, float(move - 1) * 2.0f}) {
                PhysicsManager::RaycastHit hit;
                const bool hits =
                    manager->RaycastClosest(Vector3f(float(i) * 3.0f, y, -10), Vector3f(0, 0, 1), 100, ~0u, hit);
                const bool expected = on && y == float(move) * 2.0f;
                EXPECT_EQ(hits, expected) << "move " << move << ", cell " << i << ", y " << y;
                if (hits && expected) {
                    EXPECT_EQ(hit.collider->GetGameObject(), cells[i]);
                }
            }
        }
    }
    ASSERT_NE(record, nullptr);
    EXPECT_GT(record->generation, 0u) << "the moves were all walked in full";
}

// A static box is moved, with nothing reading the scene in between, by each kind of move (its own, its parent's, a
// recorded scope root's, a turn of the parent), then read by each kind of reader: every reader must find it where
// the last move left it. The box is read once before the moves, so a reader that did not place what the moves kept
// back would find it at its first place. A write without a message after the moves leaves the shape where the
// messages put it.
TEST_F(PhysicsSceneTest, AMovedStaticColliderIsWhereItsLastMoveLeftItForEveryReader) {
    enum class MoveKind { kOwn, kParent, kScopeRoot, kParentTurn };
    enum class Reader { kRay, kRayAll, kOverlap, kShapeRay, kBounds, kContactStep, kTriggerStep, kControllerMove,
                        kSilentWrite };
    const std::pair<MoveKind, const char*> moves[] = {{MoveKind::kOwn, "own"},
                                                      {MoveKind::kParent, "parent"},
                                                      {MoveKind::kScopeRoot, "scope root"},
                                                      {MoveKind::kParentTurn, "parent turn"}};
    const std::pair<Reader, const char*> readers[] = {
        {Reader::kRay, "ray"},           {Reader::kRayAll, "all hits"},         {Reader::kOverlap, "overlap"},
        {Reader::kShapeRay, "shape ray"}, {Reader::kBounds, "bounds"},          {Reader::kContactStep, "contact"},
        {Reader::kTriggerStep, "trigger"}, {Reader::kControllerMove, "controller"}, {Reader::kSilentWrite, "silent"}};
    for (const auto& [move, moveName] : moves) {
        for (const auto& [reader, readerName] : readers) {
            SCOPED_TRACE(std::string(moveName) + " then " + readerName);
            GameObject* root = Make("root", Vector3f(0, 0, 0));
            GameObject* boxObject = Make("box", Vector3f(0, 0, 0));
            boxObject->GetTransform()->SetParent(root->GetTransform(), false);
            boxObject->GetTransform()->SetLocalPosition(Vector3f(10, 0, 0));
            if (move == MoveKind::kScopeRoot)
                root->GetTransform()->SetChangeScopeRoot(true);
            auto* boxRecorder = Add<PhysicsMessageRecorder>(boxObject);
            BoxCollider* box = Add<BoxCollider>(boxObject);
            box->SetIsTrigger(reader == Reader::kTriggerStep);
            physkit::Shape* shape = box->GetShape();
            ASSERT_NE(shape, nullptr);
            // Made before the moves (a new transform's reset places what is kept back) and brought in after them.
            const Vector3f parked(100, 100, 100);
            GameObject* ball = Make("ball", parked);
            auto* ballRecorder = Add<PhysicsMessageRecorder>(ball);
            Add<SphereCollider>(ball)->SetRadius(reader == Reader::kTriggerStep ? 0.2f : 0.5f);
            Add<Rigidbody>(ball)->SetIsKinematic(reader != Reader::kContactStep);
            GameObject* walker = Make("walker", parked + Vector3f(10, 0, 0));
            CharacterController* controller = Add<CharacterController>(walker);
            PhysicsManager::RaycastHit first;
            ASSERT_TRUE(manager->RaycastClosest(Vector3f(10, 0, -5), Vector3f(0, 0, 1), 100, ~0u, first));
            for (int k = 1; k <= 3; ++k) {
                if (move == MoveKind::kOwn)
                    boxObject->GetTransform()->SetLocalPosition(Vector3f(10, float(k) * 3.0f, 0));
                else if (move == MoveKind::kParentTurn)
                    root->GetTransform()->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), float(k) * 0.5f));
                else
                    root->GetTransform()->SetLocalPosition(Vector3f(0, float(k) * 3.0f, 0));
            }
            const Vector3f at = boxObject->GetTransform()->GetPosition();
            ASSERT_GT(Magnitude(at - Vector3f(10, 0, 0)), 5.0f);
            const Vector3f rayFrom = at - Vector3f(0, 0, 5);
            switch (reader) {
            case Reader::kRay: {
                PhysicsManager::RaycastHit hit;
                const bool hits = manager->RaycastClosest(rayFrom, Vector3f(0, 0, 1), 100, ~0u, hit);
                EXPECT_TRUE(hits);
                if (hits) {
                    EXPECT_EQ(hit.collider, box);
                    EXPECT_NEAR(hit.point.z, at.z - 0.5f, 0.05f);
                }
                break;
            }
            case Reader::kRayAll: {
                const auto hits = manager->RaycastAll(rayFrom, Vector3f(0, 0, 1), 100, ~0u);
                EXPECT_EQ(hits.size(), 1u);
                if (!hits.empty()) {
                    EXPECT_EQ(hits[0].collider, box);
                }
                break;
            }
            case Reader::kOverlap:
                EXPECT_EQ(manager->OverlapBox(at, Vector3f(0.1f, 0.1f, 0.1f), Quaternionf(), ~0u),
                          std::vector<Collider*>{box});
                break;
            case Reader::kShapeRay: {
                // The shape taken before the moves: the scene's own shape test must place the kept-back pose.
                physkit::RaycastHit hit;
                EXPECT_TRUE(
                    GetPhysicsScene()->raycastShape(*shape, ToKit(rayFrom), physkit::Vec3{0, 0, 1}, 100, hit));
                break;
            }
            case Reader::kBounds: {
                const physkit::Bounds bounds = box->GetShape()->getWorldBounds();
                EXPECT_NEAR((bounds.min.x + bounds.max.x) * 0.5f, at.x, 1e-3f);
                EXPECT_NEAR((bounds.min.y + bounds.max.y) * 0.5f, at.y, 1e-3f);
                EXPECT_NEAR((bounds.min.z + bounds.max.z) * 0.5f, at.z, 1e-3f);
                break;
            }
            case Reader::kContactStep: {
                ball->GetTransform()->SetPosition(at + Vector3f(0, 0.9f, 0));
                Steps(1);
                EXPECT_EQ(Names(*ballRecorder), std::vector<std::string>{"OnCollisionEnter"});
                break;
            }
            case Reader::kTriggerStep: {
                ball->GetTransform()->SetPosition(at);
                Steps(1);
                EXPECT_EQ(Names(*boxRecorder), std::vector<std::string>{"OnTriggerEnter"});
                break;
            }
            case Reader::kControllerMove: {
                walker->GetTransform()->SetPosition(at - Vector3f(2, 0, 0));
                controller->Move(Vector3f(3, 0, 0));
                EXPECT_LT(walker->GetTransform()->GetPosition().x, at.x - 0.5f); // stopped at the face
                break;
            }
            case Reader::kSilentWrite: {
                boxObject->GetTransform()->SetPositionWithoutNotification(at + Vector3f(0, 20, 0));
                PhysicsManager::RaycastHit hit;
                EXPECT_TRUE(manager->RaycastClosest(rayFrom, Vector3f(0, 0, 1), 100, ~0u, hit));
                EXPECT_FALSE(
                    manager->RaycastClosest(rayFrom + Vector3f(0, 20, 0), Vector3f(0, 0, 1), 100, ~0u, hit));
                break;
            }
            }
            for (auto it = objects.rbegin(); it != objects.rend(); ++it)
                DestroyObjectImmediate(*it);
            objects.clear();
            manager->GetTriggerRecords().clear();
            manager->GetContactRecords().clear();
        }
    }
}

TEST_F(PhysicsSceneTest, RaycastAllListsEveryHitNearestFirstInTheCallersOwnList) {
    for (int i = 0; i < 3; ++i) {
        GameObject* wall = Make("wall", Vector3f(0, 0, float(3 - i) * 2.0f + 2.0f));
        Add<BoxCollider>(wall);
    }
    const auto first = manager->RaycastAll(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 100, 0xFFFFFFFFu);
    const auto second = manager->RaycastAll(Vector3f(0, 0, 0), Vector3f(0, 0, -1), 100, 0xFFFFFFFFu);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(second.empty());
    EXPECT_LT(first[0].distance, first[1].distance);
    EXPECT_LT(first[1].distance, first[2].distance);
}

TEST_F(PhysicsSceneTest, HingePastItsBreakForceGetsJointBreakAndIsDestroyed) {
    GameObject* weight = Make("weight", Vector3f(0, 5, 0));
    auto* recorder = Add<PhysicsMessageRecorder>(weight);
    Add<BoxCollider>(weight);
    Rigidbody* body = Add<Rigidbody>(weight);
    body->SetMass(10);
    HingeJoint* hinge = Add<HingeJoint>(weight);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    const int32_t hingeID = hinge->GetInstanceID();
    Steps(5);
    EXPECT_TRUE(recorder->received.empty()); // unbreakable by default
    hinge->SetBreakForce(50);                // the weight alone pulls with about 98
    Steps(5);
    ASSERT_EQ(Names(*recorder), std::vector<std::string>{"OnJointBreak"});
    EXPECT_GT(recorder->received[0].value, 0.0f);
    EXPECT_EQ(Object::IDToPointer(hingeID), nullptr);
    EXPECT_EQ(GetPhysicsScene()->getJointCount(), 0);
}

// A joint whose connected body's game object is inactive holds its body to the world, and the parked body stays out
// of the simulation.
TEST_F(PhysicsSceneTest, AJointToAnInactiveBodyHoldsToTheWorld) {
    GameObject* parked = Make("parked", Vector3f(3, 5, 0));
    Add<BoxCollider>(parked);
    Rigidbody* parkedBody = Add<Rigidbody>(parked);
    parked->SetActive(false);
    GameObject* weight = Make("weight", Vector3f(0, 5, 0));
    Add<BoxCollider>(weight);
    Add<Rigidbody>(weight);
    HingeJoint* hinge = Add<HingeJoint>(weight);
    hinge->SetConnectedBody(parkedBody);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    Steps(30);
    EXPECT_NEAR(weight->GetTransform()->GetPosition().y, 5.0f, 0.05f) << "held to the world, not falling with a body";
    EXPECT_FALSE(parkedBody->IsInMainScene());
}

// A connected body parked after the joint was made takes the kit joint with its actor: the joint component lets go
// of it (a setter then has nothing to reach), and its next creation holds to the world.
TEST_F(PhysicsSceneTest, AConnectedBodyParkedLaterTakesTheKitJointWithIt) {
    GameObject* post = Make("post", Vector3f(3, 5, 0));
    Add<BoxCollider>(post);
    Rigidbody* postBody = Add<Rigidbody>(post);
    GameObject* weight = Make("weight", Vector3f(0, 5, 0));
    Add<BoxCollider>(weight);
    Add<Rigidbody>(weight);
    HingeJoint* hinge = Add<HingeJoint>(weight);
    hinge->SetConnectedBody(postBody);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    post->SetActive(false);
    EXPECT_EQ(GetPhysicsScene()->getJointCount(), 0);
    EXPECT_EQ(hinge->GetKitJoint(), nullptr);
    hinge->SetBreakForce(100);
    hinge->SetAnchor(Vector3f(0, 1, 0));
    hinge->Create();
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    EXPECT_EQ(hinge->GetKitJoint()->desc().actor1, nullptr) << "to the world";
}

// Hinge limits: each end held within a full turn either way (said once per end) and the lower one first; the
// connected anchor follows the own anchor into the connected body unless set by hand; Reset keeps the break values
// and the hinge's own fields.
TEST_F(PhysicsSceneTest, HingeLimitsConnectedAnchorsAndResetKeepWhatTheyShould) {
    GameObject* door = Make("door", Vector3f(0, 5, 0));
    Add<BoxCollider>(door);
    Add<Rigidbody>(door);
    GameObject* frame = Make("frame", Vector3f(2, 5, 0));
    Add<BoxCollider>(frame);
    Rigidbody* frameBody = Add<Rigidbody>(frame);
    HingeJoint* hinge = Add<HingeJoint>(door);
    hinge->SetAnchor(Vector3f(1, 0, 0));
    hinge->SetConnectedBody(frameBody);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    EXPECT_EQ(hinge->GetConnectedAnchor(), Vector3f(-1, 0, 0)) << "the own anchor in the frame's space";
    hinge->SetUseLimits(true);
    const float pi = 3.1415927f;
    struct Case {
        float min, max, low, high;
        int errors;
    };
    for (const Case& c : {Case{30, -30, -pi / 6, pi / 6, 0}, Case{-400, 10, -2 * pi, 10 * pi / 180, 1},
                          Case{-500, 500, -2 * pi, 2 * pi, 2}}) {
        LogCapture log;
        hinge->SetLimits(JointLimits{c.min, c.max});
        ASSERT_NE(hinge->GetKitJoint(), nullptr) << c.min;
        EXPECT_NEAR(hinge->GetKitJoint()->desc().limit.low, c.low, 1e-5f) << c.min;
        EXPECT_NEAR(hinge->GetKitJoint()->desc().limit.high, c.high, 1e-5f) << c.min;
        int errors = 0;
        for (const LogCapture::Entry& e : log.Entries())
            errors += e.text.find("Joint limits for hinge joint out of bounds. Limits need to be between -360 and "
                                  "360 degrees.") != std::string::npos;
        EXPECT_EQ(errors, c.errors) << c.min;
    }
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetConnectedAnchor(Vector3f(0, 1, 0));
    const physkit::Vec3 a1 = hinge->GetKitJoint()->desc().localAnchor1;
    EXPECT_NEAR(a1.x, 0, 1e-5f);
    EXPECT_NEAR(a1.y, 1, 1e-5f) << "the stored anchor in the frame's space";
    // A changed limit keeps the joint's frames although the door has moved since; a new anchor computes them anew.
    hinge->SetAutoConfigureConnectedAnchor(true);
    EXPECT_NEAR(hinge->GetKitJoint()->desc().localAnchor1.y, 0.0f, 1e-4f);
    door->GetTransform()->SetPosition(Vector3f(0, 7, 0));
    hinge->SetLimits(JointLimits{-10, 10});
    EXPECT_NEAR(hinge->GetKitJoint()->desc().localAnchor1.y, 0.0f, 1e-4f) << "frames kept";
    EXPECT_EQ(hinge->GetConnectedAnchor(), Vector3f(-1, 0, 0)) << "the stored anchor kept with them";
    hinge->SetAnchor(Vector3f(1, 0, 0));
    EXPECT_NEAR(hinge->GetKitJoint()->desc().localAnchor1.y, 2.0f, 1e-4f) << "the anchor taken anew from the pose";
    hinge->SetBreakForce(50);
    hinge->Reset();
    EXPECT_EQ(hinge->GetBreakForce(), 50.0f);
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_EQ(hinge->limits.min, -10.0f);
    EXPECT_TRUE(hinge->GetAutoConfigureConnectedAnchor());
    EXPECT_EQ(hinge->GetAxis(), Vector3f(1, 0, 0));
}

// The frame setters and the collision switch load the live kit joint with what it holds: the hinge's limits are
// not filled (or checked and reported) again, and a limit the kit joint was given stays until the next Create. A
// character joint keeps the drive orientation its creation set.
TEST_F(PhysicsSceneTest, FrameSettersAndTheCollisionSwitchKeepWhatTheLiveJointHolds) {
    GameObject* door = Make("door", Vector3f(0, 5, 0));
    Add<BoxCollider>(door);
    Add<Rigidbody>(door);
    HingeJoint* hinge = Add<HingeJoint>(door);
    hinge->SetUseLimits(true);
    {
        LogCapture log;
        hinge->SetLimits(JointLimits{-400, 10});
        EXPECT_TRUE(log.Contains("Joint limits for hinge joint out of bounds."));
    }
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    physkit::JointLimit held = hinge->GetKitJoint()->desc().limit;
    held.high = 0.5f;
    hinge->GetKitJoint()->setLimit(held);
    const struct {
        const char* name;
        std::function<void()> set;
    } setters[] = {
        {"SetAxis", [&] { hinge->SetAxis(Vector3f(0, 0, 1)); }},
        {"SetAnchor", [&] { hinge->SetAnchor(Vector3f(0, 1, 0)); }},
        {"SetConnectedAnchor", [&] { hinge->SetConnectedAnchor(Vector3f(0, 6, 0)); }},
        {"SetAutoConfigureConnectedAnchor", [&] { hinge->SetAutoConfigureConnectedAnchor(false); }},
        {"SetEnableCollision", [&] { hinge->SetEnableCollision(true); }},
    };
    for (const auto& setter : setters) {
        LogCapture log;
        setter.set();
        ASSERT_NE(hinge->GetKitJoint(), nullptr) << setter.name;
        EXPECT_FALSE(log.Contains("Joint limits for hinge joint out of bounds.")) << setter.name;
        EXPECT_FLOAT_EQ(hinge->GetKitJoint()->desc().limit.high, 0.5f) << setter.name;
    }
    EXPECT_TRUE(hinge->GetKitJoint()->desc().collisionEnabled);
    EXPECT_NEAR(hinge->GetKitJoint()->desc().localAxis0.z, 1.0f, 1e-5f);
    {
        LogCapture log;
        hinge->Create(0);
        EXPECT_TRUE(log.Contains("Joint limits for hinge joint out of bounds."));
    }
    EXPECT_NEAR(hinge->GetKitJoint()->desc().limit.high, 10 * 3.1415927f / 180, 1e-5f);

    // A limb made while turned a quarter about y holds that turn by its drive orientation.
    GameObject* limb = Make("limb", Vector3f(5, 5, 0));
    limb->GetTransform()->SetRotation(Quaternionf(0, 0.70710677f, 0, 0.70710677f));
    Add<BoxCollider>(limb);
    Add<Rigidbody>(limb);
    CharacterJoint* character = Add<CharacterJoint>(limb);
    ASSERT_NE(character->GetKitJoint(), nullptr);
    const physkit::Quat made = character->GetKitJoint()->desc().d6.orientation;
    ASSERT_GT(std::fabs(made.w), 0.0f);
    ASSERT_LT(std::fabs(made.w), 0.99f) << "not the identity";
    limb->GetTransform()->SetRotation(Quaternionf(0, 0, 0, 1));
    character->SetAnchor(Vector3f(0, 0.5f, 0));
    character->SetEnableCollision(true);
    const physkit::Quat kept = character->GetKitJoint()->desc().d6.orientation;
    EXPECT_FLOAT_EQ(kept.x, made.x);
    EXPECT_FLOAT_EQ(kept.y, made.y);
    EXPECT_FLOAT_EQ(kept.z, made.z);
    EXPECT_FLOAT_EQ(kept.w, made.w);
}

TEST_F(PhysicsSceneTest, RaycastCollidersAreThinMasslessProbesBelowTheirTop) {
    struct Case {
        Vector3f scale;
        float length;
        bool trigger;
        float kitHeight, kitRadius;
    } cases[] = {
        {Vector3f(2, -3, 1), 1, false, 3, 1e-5f}, // the Y scale only, its size
        {Vector3f(2, 0.5f, 1), 1, true, 0.5f, 0.05f},
        {Vector3f(1, 1, 1), -2, false, 2, 1e-5f},
        {Vector3f(1, 1, 1), 0, false, 1e-5f, 1e-5f},
    };
    for (const Case& c : cases) {
        GameObject* probe = Make("probe", Vector3f(0, 5, 0));
        probe->GetTransform()->SetLocalScale(c.scale);
        auto* ray = Add<RaycastCollider>(probe);
        ray->SetIsTrigger(c.trigger);
        ray->SetLength(c.length);
        ray->ReCreate();
        ASSERT_NE(ray->GetShape(), nullptr);
        const physkit::ShapeDesc& desc = ray->GetShape()->desc();
        EXPECT_EQ(desc.type, physkit::ShapeType::kCapsule);
        EXPECT_NEAR(desc.height, c.kitHeight, 1e-6f) << c.scale.y << " " << c.length;
        EXPECT_EQ(desc.radius, c.kitRadius);
    }

    // The capsule hangs half its length below the top, its axis along the object's -Y.
    GameObject* probe = Make("probe", Vector3f(0, 5, 0));
    auto* ray = Add<RaycastCollider>(probe);
    ray->SetCenter(Vector3f(0, 1, 0));
    ray->SetLength(2);
    const physkit::Pose pose = ray->GetShape()->getGlobalPose();
    EXPECT_NEAR(pose.p.y, 5.0f, 1e-5f); // 5 + 1 - 2 / 2
    const Vector3f up = RotateVectorByQuat(FromKit(pose.q), Vector3f(0, 1, 0));
    EXPECT_NEAR(up.y, -1.0f, 1e-5f);

    // On a body it weighs nothing: the inertia is the box's alone.
    GameObject* plain = Make("plain", Vector3f(10, 5, 0));
    Add<BoxCollider>(plain);
    Rigidbody* plainBody = Add<Rigidbody>(plain);
    GameObject* probed = Make("probed", Vector3f(-10, 5, 0));
    Add<BoxCollider>(probed);
    Rigidbody* probedBody = Add<Rigidbody>(probed);
    Add<RaycastCollider>(probed)->SetLength(3);
    probedBody->UpdateMassDistribution();
    const physkit::Vec3 a = plainBody->GetActor()->getMassSpaceInertia();
    const physkit::Vec3 b = probedBody->GetActor()->getMassSpaceInertia();
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(PhysicsSceneTest, SpringJointsHoldTheirBodyWithAKitDistanceJoint) {
    GameObject* weight = Make("weight", Vector3f(0, 5, 0));
    Add<BoxCollider>(weight);
    Add<Rigidbody>(weight);
    auto* spring = Add<SpringJoint>(weight);
    ASSERT_NE(spring->GetKitJoint(), nullptr);
    struct Case {
        float minDistance, maxDistance;
        float kitMin, kitMax;
    } cases[] = {
        {0, 0.5f, 0, 0.5f}, // the defaults
        {1, 0.5f, 0.5f, 1}, // either order
        {0.7f, 0.7f, 0.7f, 0.7f},
    };
    for (const Case& c : cases) {
        spring->m_MinDistance = c.minDistance;
        spring->m_MaxDistance = c.maxDistance;
        spring->Create();
        ASSERT_NE(spring->GetKitJoint(), nullptr);
        const physkit::JointDesc& desc = spring->GetKitJoint()->desc();
        EXPECT_EQ(desc.type, physkit::JointType::kDistance);
        EXPECT_EQ(desc.minDistance, c.kitMin);
        EXPECT_EQ(desc.maxDistance, c.kitMax);
        EXPECT_TRUE(desc.spring.enabled);
        EXPECT_EQ(desc.spring.spring, 2.0f);
        EXPECT_EQ(desc.spring.damper, 0.2f);
        EXPECT_EQ(desc.breakForce, 3.4028235e38f);
        EXPECT_EQ(desc.distanceFlags, 7u); // maximum, minimum and spring on
    }
    // Held to the world at its anchor, the weight does not fall away.
    Steps(60);
    EXPECT_GT(weight->GetTransform()->GetPosition().y, 3.5f);

    // Both distances 0 make 0 the maximum: a weight without a spring stays at its anchor.
    GameObject* held = Make("held", Vector3f(10, 5, 0));
    Add<BoxCollider>(held);
    Add<Rigidbody>(held);
    auto* tight = Add<SpringJoint>(held);
    tight->m_MinDistance = 0;
    tight->m_MaxDistance = 0;
    tight->m_Spring = 0;
    tight->Create();
    Steps(60);
    EXPECT_GT(held->GetTransform()->GetPosition().y, 4.8f);

    // The kit refuses a negative distance, spring or damper; the joint is then left without a kit joint.
    for (float SpringJoint::*field :
         {&SpringJoint::m_MinDistance, &SpringJoint::m_MaxDistance, &SpringJoint::m_Spring, &SpringJoint::m_Damper}) {
        LogCapture log;
        spring->m_MinDistance = 0;
        spring->m_MaxDistance = 0.5f;
        spring->m_Spring = 2;
        spring->m_Damper = 0.2f;
        spring->*field = -1;
        spring->Create();
        EXPECT_EQ(spring->GetKitJoint(), nullptr);
        EXPECT_TRUE(log.Contains("Invalid joint description"));
        spring->*field = 0;
        spring->Create();
        EXPECT_NE(spring->GetKitJoint(), nullptr);
    }
}

// A live spring joint takes a new anchor, axis or collision flag without reading its spring and distances again:
// those reach the kit joint at the next Create only. Nor do the setters move the body's actor to its transform (an
// interpolated body's actor is ahead of its drawn pose between steps).
TEST_F(PhysicsSceneTest, SpringJointSettersKeepTheKitJointsSpringUntilTheNextCreate) {
    GameObject* weight = Make("weight", Vector3f(0, 5, 0));
    Add<BoxCollider>(weight);
    Rigidbody* body = Add<Rigidbody>(weight);
    auto* spring = Add<SpringJoint>(weight);
    ASSERT_NE(spring->GetKitJoint(), nullptr);
    body->GetActor()->setGlobalPosition(physkit::Vec3{0, 4.5f, 0});
    const struct {
        const char* what;
        void (*change)(SpringJoint&);
    } cases[] = {
        {"anchor", [](SpringJoint& j) { j.SetAnchor(Vector3f(0, 0.25f, 0)); }},
        {"axis", [](SpringJoint& j) { j.SetAxis(Vector3f(0, 0, 1)); }},
        {"connected anchor", [](SpringJoint& j) { j.SetConnectedAnchor(Vector3f(0, 4, 0)); }},
        {"auto-configure", [](SpringJoint& j) { j.SetAutoConfigureConnectedAnchor(false); }},
        {"collision", [](SpringJoint& j) { j.SetEnableCollision(true); }},
    };
    for (const auto& c : cases) {
        spring->m_Spring = 5;
        spring->m_Damper = 1;
        spring->m_MinDistance = 2;
        spring->m_MaxDistance = 3;
        c.change(*spring);
        ASSERT_NE(spring->GetKitJoint(), nullptr) << c.what;
        const physkit::JointDesc& desc = spring->GetKitJoint()->desc();
        EXPECT_EQ(desc.spring.spring, 2.0f) << c.what;
        EXPECT_EQ(desc.spring.damper, 0.2f) << c.what;
        EXPECT_EQ(desc.minDistance, 0.0f) << c.what;
        EXPECT_EQ(desc.maxDistance, 0.5f) << c.what;
        EXPECT_NEAR(body->GetActor()->getGlobalPose().p.y, 4.5f, 1e-5f) << c.what;
    }
    EXPECT_TRUE(spring->GetKitJoint()->desc().collisionEnabled);
    spring->Create();
    EXPECT_EQ(spring->GetKitJoint()->desc().spring.spring, 5.0f);
    EXPECT_EQ(spring->GetKitJoint()->desc().minDistance, 2.0f);
    EXPECT_EQ(spring->GetKitJoint()->desc().maxDistance, 3.0f);

    // Without a kit joint the flag is only stored; the next Create applies it.
    spring->Release();
    spring->SetEnableCollision(false);
    EXPECT_EQ(spring->GetKitJoint(), nullptr);
    EXPECT_FALSE(spring->GetEnableCollision());
    spring->Create();
    EXPECT_FALSE(spring->GetKitJoint()->desc().collisionEnabled);
}

TEST_F(PhysicsSceneTest, JointWithoutOwnBodyMakesNoJointAndSaysSo) {
    LogCapture log;
    GameObject* lone = Make("lone", Vector3f(0, 0, 0));
    FixedJoint* joint = Add<FixedJoint>(lone);
    EXPECT_EQ(joint->GetKitJoint(), nullptr);
    EXPECT_TRUE(log.Contains("needs a Rigidbody"));
}

// A hinge whose values the kit cannot take (a bounce outside 0..1, a negative motor force, spring or damper) has no
// kit joint; the kit says why. Put right, the joint is made.
TEST_F(PhysicsSceneTest, AHingeTheKitCannotTakeHasNoKitJoint) {
    GameObject* door = Make("door", Vector3f(0, 5, 0));
    Add<BoxCollider>(door);
    Add<Rigidbody>(door);
    HingeJoint* hinge = Add<HingeJoint>(door);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    struct Case {
        const char* what;
        JointLimits limits;
        JointMotor motor;
        JointSpring spring;
    };
    for (const Case& c : {Case{"bounce above 1", {-10, 10, 2, 0}, {}, {}}, Case{"bounce below 0", {-10, 10, 0, -0.5f}, {}, {}},
                          Case{"negative motor force", {}, {90, -1, 0}, {}},
                          Case{"negative spring", {}, {}, {-1, 0, 0}}, Case{"negative damper", {}, {}, {1, -1, 0}}}) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        hinge->SetLimits(c.limits);
        hinge->SetMotor(c.motor);
        hinge->SetSpring(c.spring);
        hinge->Create();
        EXPECT_EQ(hinge->GetKitJoint(), nullptr);
        EXPECT_TRUE(log.Contains("Invalid joint description"));
        hinge->SetLimits({});
        hinge->SetMotor({});
        hinge->SetSpring({});
        hinge->Create();
        EXPECT_NE(hinge->GetKitJoint(), nullptr);
    }
}

TEST_F(PhysicsSceneTest, KitRefusalsKeepTheBodyDynamic) {
    LogCapture log;
    GameObject* box = Make("box", Vector3f(0, 10, 0));
    Add<BoxCollider>(box);
    Rigidbody* body = Add<Rigidbody>(box);
    body->SetMass(-1);
    body->SetMass(std::numeric_limits<float>::quiet_NaN());
    body->SetDrag(-2);
    EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(body->GetDrag(), 0.0f);
    Steps(5);
    EXPECT_LT(box->GetTransform()->GetPosition().y, 10.0f); // still falls
    EXPECT_TRUE(log.Contains("mass must be positive"));
}

// Layers are kept apart per pair of shapes inside the bodies' compounds; while no layer pair is ignored anywhere that
// test is skipped, so ignoring a pair, and allowing it again, must each take effect at once.
TEST_F(PhysicsSceneTest, IgnoredLayerPairFallsThroughAndCollidesAgainOnceAllowed) {
    Ground();
    auto drop = [&](const char* name) {
        GameObject* box = Make(name, Vector3f(0, 1.5f, 0));
        box->SetLayer(8);
        Add<BoxCollider>(box);
        Add<Rigidbody>(box);
        return box;
    };
    manager->IgnoreLayerCollision(0, 8, true);
    GameObject* ghost = drop("ghost");
    Steps(60);
    EXPECT_LT(ghost->GetTransform()->GetPosition().y, -2.0f);
    manager->IgnoreLayerCollision(0, 8, false);
    GameObject* solid = drop("solid");
    Steps(100);
    EXPECT_NEAR(solid->GetTransform()->GetPosition().y, 0.5f, 0.05f);
}

TEST_F(PhysicsSceneTest, LayerMatrixOfOtherThan32RowsIsPaddedWithCollidingRows) {
    manager->SetLayerCollisionMatrix({0xFFFFFFFEu});
    EXPECT_TRUE(manager->GetIgnoreLayerCollision(0, 0));
    EXPECT_FALSE(manager->GetIgnoreLayerCollision(0, 1));
    EXPECT_FALSE(manager->GetIgnoreLayerCollision(31, 31));
    EXPECT_EQ(manager->GetLayerCollisionMatrix().size(), 32u);
    manager->SetLayerCollisionMatrix(std::vector<uint32_t>(40, 0xFFFFFFFFu));
    EXPECT_EQ(manager->GetLayerCollisionMatrix().size(), 32u);
    EXPECT_FALSE(manager->GetIgnoreLayerCollision(0, 0));
}

// The module interface reaches bodies and colliders without the caller knowing their classes: a body's state goes
// in and comes back, a capsule takes a height, a collider's material and a mesh collider's mesh come back as IDs; an
// object of another class is left alone.
TEST_F(PhysicsSceneTest, TheModuleInterfaceReachesBodiesAndColliders) {
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr);
    GameObject* go = Make("body", Vector3f(0, 0, 0));
    CapsuleCollider* capsule = Add<CapsuleCollider>(go);
    Rigidbody* body = Add<Rigidbody>(go);
    RigidbodyState in;
    in.position = Vector3f(1, 2, 3);
    in.velocity = Vector3f(0, 4, 0);
    in.angularVelocity = Vector3f(0, 0, 1);
    physics->SetRigidbodyState(*body, in);
    RigidbodyState out;
    physics->GetRigidbodyState(*body, out);
    EXPECT_EQ(out.position, in.position);
    EXPECT_EQ(out.velocity, in.velocity);
    EXPECT_EQ(out.angularVelocity, in.angularVelocity);
    physics->SetCapsuleColliderHeight(*capsule, 5.0f);
    EXPECT_EQ(capsule->GetHeight(), 5.0f);
    EXPECT_EQ(physics->GetColliderMaterial(*capsule), 0);
    // The stored reference, also once it no longer resolves.
    auto* material = static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    capsule->SetMaterial(material);
    const int32_t materialID = material->GetInstanceID();
    EXPECT_EQ(physics->GetColliderMaterial(*capsule), materialID);
    DestroyObjectImmediate(material);
    EXPECT_EQ(physics->GetColliderMaterial(*capsule), materialID) << "a material that is gone";
    EXPECT_EQ(physics->GetMeshColliderSharedMesh(*capsule), 0) << "not a mesh collider";
    physics->SetCapsuleColliderHeight(*body, 7.0f); // not a capsule: nothing happens
    EXPECT_EQ(capsule->GetHeight(), 5.0f);
}

// A character controller is never a trigger (asking logs and leaves its capsule solid), takes no negative slope
// cosine from a slope past 90 degrees, and fits an object without bounds with radius 0.5 and height 2.
TEST_F(PhysicsSceneTest, ACharacterControllerStaysSolidFloorsItsSlopeAndFitsWithoutBounds) {
    GameObject* walker = Make("walker", Vector3f(0, 1.0f, 0));
    CharacterController* controller = Add<CharacterController>(walker);
    ASSERT_NE(controller->GetKitController(), nullptr);
    {
        LogCapture log;
        static_cast<Collider*>(controller)->SetIsTrigger(true);
        EXPECT_TRUE(log.Contains("A Character Controller cannot be a trigger."));
    }
    EXPECT_FALSE(controller->GetIsTrigger());
    EXPECT_EQ(controller->GetShape()->getFlags() & physkit::kTriggerEnable, 0u);
    for (const auto& [degrees, cosine] : {std::pair{0.0f, 1.0f}, std::pair{90.0f, 0.0f}, std::pair{120.0f, 0.0f}}) {
        controller->SetSlopeLimit(degrees);
        EXPECT_NEAR(controller->GetKitController()->desc().slopeLimitCos, cosine, 1e-6f) << degrees;
    }
    controller->SetRadius(0.1f);
    controller->SetHeight(5.0f);
    controller->ResetToFit();
    EXPECT_FLOAT_EQ(controller->GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(controller->GetHeight(), 2.0f);
}

// A box dropped onto a controller rests on it while the controller detects collisions and falls through it once it
// does not; a controller made again (disabled and enabled) keeps the switch.
TEST_F(PhysicsSceneTest, AControllerThatDetectsNoCollisionsLetsABodyFallThrough) {
    GameObject* walker = Make("walker", Vector3f(0, 0, 0));
    CharacterController* controller = Add<CharacterController>(walker);
    EXPECT_TRUE(controller->GetDetectCollisions());
    EXPECT_TRUE(controller->GetKitController()->getCollision());
    for (const bool detect : {true, false}) {
        controller->SetDetectCollisions(detect);
        controller->SetEnabled(false);
        controller->SetEnabled(true);
        ASSERT_NE(controller->GetKitController(), nullptr);
        EXPECT_EQ(controller->GetKitController()->getCollision(), detect);
        GameObject* crate = Make("crate", Vector3f(0, 2, 0));
        Add<BoxCollider>(crate);
        Rigidbody* body = Add<Rigidbody>(crate);
        Steps(100);
        if (detect)
            EXPECT_GT(body->GetPosition().y, 1.0f);
        else
            EXPECT_LT(body->GetPosition().y, -2.0f);
        DestroyObjectImmediate(crate);
        objects.erase(std::find(objects.begin(), objects.end(), crate));
    }
}

class ControllerStepTest : public PhysicsSceneTest, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(ControllerStepTest, ClimbsStepsUpToItsStepOffset) {
    const auto [stepHeight, climbs] = GetParam();
    Ground();
    GameObject* step = Make("step", Vector3f(2, stepHeight * 0.5f, 0));
    Add<BoxCollider>(step)->SetSize(Vector3f(2, stepHeight, 4));
    GameObject* walker = Make("walker", Vector3f(0, 1.0f, 0));
    CharacterController* controller = Add<CharacterController>(walker);
    controller->SetStepOffset(0.3f);
    for (int i = 0; i < 60; ++i)
        controller->Move(Vector3f(0.05f, -0.2f, 0));
    const Vector3f position = walker->GetTransform()->GetPosition();
    if (climbs) {
        EXPECT_GT(position.x, 1.5f);
        EXPECT_NEAR(position.y, 1.0f + stepHeight, 0.05f);
    } else {
        EXPECT_LT(position.x, 1.0f);
        EXPECT_NEAR(position.y, 1.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ControllerStepTest,
                         ::testing::Values(std::pair<float, bool>{0.25f, true}, std::pair<float, bool>{0.4f, false}));

// A ramp rising along x whose surface meets the ground at x = 1. Each small move rises less than the step offset, so
// only the slope limit keeps the walker off a ramp steeper than it.
struct SlopeCase {
    float rampDegrees, slopeLimit;
    bool climbs;
};
class ControllerSlopeTest : public PhysicsSceneTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ControllerSlopeTest, WalksUpNoSlopeSteeperThanItsLimit) {
    const SlopeCase c = GetParam();
    Ground();
    const float angle = c.rampDegrees * 3.1415927f / 180.0f;
    GameObject* ramp = Make("ramp", Vector3f(1.0f + 0.5f / std::sin(angle), 0, 0));
    ramp->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), angle));
    Add<BoxCollider>(ramp)->SetSize(Vector3f(6, 1, 4));
    GameObject* walker = Make("walker", Vector3f(0, 1.0f, 0));
    CharacterController* controller = Add<CharacterController>(walker);
    controller->SetSlopeLimit(c.slopeLimit);
    for (int i = 0; i < 60; ++i)
        controller->Move(Vector3f(0.05f, -0.2f, 0));
    const Vector3f position = walker->GetTransform()->GetPosition();
    if (c.climbs) {
        EXPECT_GT(position.x, 2.0f);
        EXPECT_GT(position.y, 1.5f);
    } else {
        EXPECT_LT(position.x, 1.5f);
        EXPECT_NEAR(position.y, 1.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, ControllerSlopeTest,
                         ::testing::Values(SlopeCase{30, 45, true}, SlopeCase{60, 45, false}, SlopeCase{60, 70, true}));

// The controller meets the layers of its own layer's row of the matrix, also where the other layer's row says
// otherwise.
TEST_F(PhysicsSceneTest, AControllerMeetsTheLayersOfItsOwnLayersRow) {
    GameObject* wall = Make("wall", Vector3f(1.5f, 1, 0));
    Add<BoxCollider>(wall)->SetSize(Vector3f(0.5f, 4, 4));
    GameObject* walker = Make("walker", Vector3f(0, 1, 0));
    walker->SetLayer(8);
    CharacterController* controller = Add<CharacterController>(walker);
    std::vector<uint32_t> matrix(32, 0xFFFFFFFFu);
    matrix[8] &= ~1u; // layer 8 ignores layer 0; layer 0's row still names layer 8
    manager->SetLayerCollisionMatrix(matrix);
    controller->Move(Vector3f(3, 0, 0));
    const float passed = walker->GetTransform()->GetPosition().x;
    manager->SetLayerCollisionMatrix(std::vector<uint32_t>(32, 0xFFFFFFFFu));
    EXPECT_NEAR(passed, 3.0f, 1e-3f);
    controller->Move(Vector3f(-3, 0, 0));
    EXPECT_GT(walker->GetTransform()->GetPosition().x, 1.9f) << "with the pair allowed the wall stops it again";
}

} // namespace

// Every fixed step tells a game object that wants it (mask bit 0x20, a nav-mesh obstacle's) its body's new velocity.
TEST_F(PhysicsSceneTest, AFixedStepSendsTheBodysVelocityToWhoWantsIt) {
    GameObject* falling = Make("falling", Vector3f(0, 10, 0));
    Add<BoxCollider>(falling);
    Rigidbody* body = Add<Rigidbody>(falling);
    auto* recorder = Add<PhysicsMessageRecorder>(falling);
    recorder->wanted |= 0x20;
    falling->UpdateWantedMessages();
    manager->FixedUpdateStep();
    ASSERT_EQ(Names(*recorder), std::vector<std::string>{"OnDidVelocityChange"});
    EXPECT_LT(recorder->received[0].relativeVelocity.y, 0.0f);
    EXPECT_EQ(recorder->received[0].relativeVelocity, body->GetVelocity());
}

namespace {

// The stored form of `object` read back into it: its fields return to what they were when `buffer` was written,
// while its kit objects stay as they are (what a load into a live object does).
template <class T> void ReadBackInto(T& object, const DynamicArray<uint8_t>& buffer) {
    ASSERT_TRUE(ReadObjectFromBuffer(object, buffer, 0));
}
// A physic material with its kit material (the caller destroys it).
PhysicMaterial* MakeKitMaterial() {
    auto* material = static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    return material;
}
template <class T> DynamicArray<uint8_t> StoredForm(T& object) {
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    EXPECT_TRUE(WriteObjectToBuffer(object, buffer, 0));
    return buffer;
}

} // namespace

// A controller's move is heard by the rest of its hierarchy: a trigger on a child follows it in the kit. A turn of
// the transform alone leaves the controller where it is; a teleport moves it.
TEST_F(PhysicsSceneTest, AControllerMoveReachesItsChildrenAndOnlyPositionChangesMoveIt) {
    GameObject* walker = Make("walker", Vector3f(0, 1, 0));
    CharacterController* controller = Add<CharacterController>(walker);
    controller->SetCenter(Vector3f(0, 0.5f, 0));
    GameObject* sensor = Make("sensor", Vector3f(0, 1, 0));
    sensor->GetTransform()->SetParent(walker->GetTransform(), true);
    BoxCollider* sensorBox = Add<BoxCollider>(sensor);
    sensorBox->SetIsTrigger(true);

    controller->Move(Vector3f(2, 0, 0));
    EXPECT_NEAR(walker->GetTransform()->GetPosition().x, 2.0f, 1e-3f);
    EXPECT_NEAR(sensorBox->GetShape()->getGlobalPose().p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(controller->GetKitController()->getPosition().y, 1.5f, 1e-3f);

    walker->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.5707964f));
    EXPECT_NEAR(controller->GetKitController()->getPosition().x, 2.0f, 1e-3f) << "a turn is no teleport";
    EXPECT_NEAR(controller->GetKitController()->getPosition().y, 1.5f, 1e-3f);
    walker->GetTransform()->SetPosition(Vector3f(5, 1, 0));
    EXPECT_NEAR(controller->GetKitController()->getPosition().x, 4.5f, 1e-3f) << "the turned centre";
}

// Radius, height and scale resize the live kit capsule: what it overlaps goes on overlapping (no exit and enter).
TEST_F(PhysicsSceneTest, ResizingAControllerKeepsItsCapsuleAndWhatItOverlaps) {
    GameObject* zone = Make("zone", Vector3f(0, 1, 0));
    Add<BoxCollider>(zone)->SetIsTrigger(true);
    auto* recorder = Add<PhysicsMessageRecorder>(zone);
    zone->UpdateWantedMessages();
    GameObject* walker = Make("walker", Vector3f(0, 1, 0));
    CharacterController* controller = Add<CharacterController>(walker);
    PhysicMaterial* ice = MakeKitMaterial();
    controller->SetMaterial(ice);
    physkit::Controller* kit = controller->GetKitController();
    Steps(2);
    ASSERT_FALSE(recorder->received.empty());
    ASSERT_EQ(Names(*recorder).front(), "OnTriggerEnter");

    controller->SetRadius(0.4f);
    controller->SetHeight(3.0f);
    walker->GetTransform()->SetLocalScale(Vector3f(2, 1, 1));
    EXPECT_EQ(controller->GetKitController(), kit);
    EXPECT_FLOAT_EQ(kit->desc().radius, 0.8f);
    EXPECT_FLOAT_EQ(kit->desc().height, 3.0f - 1.6f);
    EXPECT_EQ(controller->GetShape()->desc().material, ice->GetMaterialIndex()) << "the same capsule";
    recorder->received.clear();
    Steps(2);
    for (const std::string& name : Names(*recorder))
        EXPECT_NE(name, "OnTriggerExit");
    controller->SetMaterial(nullptr);
    DestroySingleObject(ice);
}

// A load into a live controller reaches its kit capsule and puts its material back on the new shape; the kit height
// keeps its floors with a negative radius.
TEST_F(PhysicsSceneTest, AwakingALiveControllerBuildsItFromItsFields) {
    GameObject* walker = Make("walker", Vector3f(0, 1, 0));
    CharacterController* controller = Add<CharacterController>(walker);
    PhysicMaterial* ice = MakeKitMaterial();
    controller->SetMaterial(ice);
    const DynamicArray<uint8_t> stored = StoredForm(*controller);
    controller->SetHeight(4.0f);
    ReadBackInto(*controller, stored);
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(controller->GetKitController(), nullptr);
    EXPECT_FLOAT_EQ(controller->GetKitController()->desc().height, 2.0f - 0.6f);
    EXPECT_EQ(controller->GetShape()->desc().material, ice->GetMaterialIndex());

    controller->SetRadius(-1.0f);
    controller->SetHeight(0.0f);
    EXPECT_FLOAT_EQ(controller->GetKitController()->desc().height, 1e-5f + 2.0f);
    controller->SetMaterial(nullptr);
    DestroySingleObject(ice);
}

// A move asked of a controller without a kit controller (disabled) changes nothing and says nothing.
TEST_F(PhysicsSceneTest, MovingADisabledControllerIsQuietlyNothing) {
    GameObject* walker = Make("walker", Vector3f(0, 1, 0));
    CharacterController* controller = Add<CharacterController>(walker);
    controller->SetEnabled(false);
    LogCapture log;
    EXPECT_EQ(controller->Move(Vector3f(1, 0, 0)), 0);
    EXPECT_EQ(walker->GetTransform()->GetPosition().x, 0.0f);
    EXPECT_FALSE(log.Contains("CharacterController"));
}

// World bounds per collider kind, and the closest point on them with its squared distance.
TEST_F(PhysicsSceneTest, CollidersGiveTheirOwnWorldBounds) {
    GameObject* upright = Make("upright", Vector3f(1, 2, 3));
    auto* capsule = Add<CapsuleCollider>(upright);
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);
    GameObject* lying = Make("lying", Vector3f(0, 0, 0));
    auto* alongX = Add<CapsuleCollider>(lying);
    ASSERT_TRUE(LoadCapsuleDirection(*alongX, 0));
    alongX->AwakeFromLoad(kDefaultAwakeFromLoad);
    alongX->SetHeight(4.0f);
    GameObject* ball = Make("ball", Vector3f(0, 5, 0));
    auto* sphere = Add<SphereCollider>(ball);
    sphere->SetCenter(Vector3f(0, 1, 0));
    GameObject* walker = Make("walker", Vector3f(4, 0, 0));
    auto* controller = Add<CharacterController>(walker);
    GameObject* off = Make("off", Vector3f(7, 8, 9));
    auto* disabled = Add<BoxCollider>(off);
    disabled->SetEnabled(false);

    struct Case {
        const char* name;
        const Collider* collider;
        Vector3f center, extent;
    } cases[] = {
        {"capsule radius 0.5 height 2", capsule, Vector3f(1, 2, 3), Vector3f(0.5f, 1, 0.5f)},
        {"capsule along X", alongX, Vector3f(0, 0, 0), Vector3f(2, 0.5f, 0.5f)},
        {"sphere around its centre", sphere, Vector3f(0, 6, 0), Vector3f(0.5f, 0.5f, 0.5f)},
        {"controller (r, h/2 + r, r)", controller, Vector3f(4, 0, 0), Vector3f(0.3f, 1, 0.3f)},
        {"no shape: the position, no extent", disabled, Vector3f(7, 8, 9), Vector3f(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const AABB bounds = c.collider->GetBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.GetCenter()[axis], c.center[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(bounds.GetExtent()[axis], c.extent[axis], 1e-4f) << c.name << " axis " << axis;
        }
    }
    Vector3f closest;
    float sqrDistance = 0;
    capsule->ClosestPointOnBounds(Vector3f(1, 2, 6), closest, sqrDistance);
    EXPECT_NEAR(closest.z, 3.5f, 1e-4f);
    EXPECT_NEAR(sqrDistance, 2.5f * 2.5f, 1e-3f);
    disabled->ClosestPointOnBounds(Vector3f(7, 8, 10), closest, sqrDistance);
    EXPECT_EQ(closest, Vector3f(7, 8, 9));
    EXPECT_FLOAT_EQ(sqrDistance, 1.0f);
}

// A child collider moved under its body changes the body's inertia. (The kit's inertia grows with the box around
// all the body's shapes, so the body has a second, fixed box.)
TEST_F(PhysicsSceneTest, ACentreOrAChildMoveReshapesTheBodyItIsOn) {
    auto bodyWithTwoBoxes = [&](const char* name, const Vector3f& position, BoxCollider*& own, GameObject*& child) {
        GameObject* root = Make(name, position);
        own = Add<BoxCollider>(root);
        child = Make("child", position);
        child->GetTransform()->SetParent(root->GetTransform(), true);
        Add<BoxCollider>(child);
        return Add<Rigidbody>(root);
    };
    BoxCollider* box = nullptr;
    GameObject* child = nullptr;
    Rigidbody* cart = bodyWithTwoBoxes("cart", Vector3f(10, 5, 0), box, child);
    const physkit::Vec3 together = cart->GetActor()->getMassSpaceInertia();
    child->GetTransform()->SetLocalPosition(Vector3f(0, 3, 0));
    EXPECT_GT(cart->GetActor()->getMassSpaceInertia().x, together.x * 1.5f);

    // The same spread by the centre of the box on the body's own object.
    Rigidbody* trolley = bodyWithTwoBoxes("trolley", Vector3f(-10, 5, 0), box, child);
    box->SetCenter(Vector3f(0, 3, 0));
    EXPECT_GT(trolley->GetActor()->getMassSpaceInertia().x, together.x * 1.5f);
}

// Only a solid collider's creation refits its body's mass properties: a collider released (disabled here), a trigger
// or a probe made on the body leave them as they are.
TEST_F(PhysicsSceneTest, OnlyASolidCollidersCreationRefitsItsBody) {
    GameObject* root = Make("cart", Vector3f(0, 5, 0));
    Add<BoxCollider>(root);
    GameObject* child = Make("load", Vector3f(0, 8, 0));
    child->GetTransform()->SetParent(root->GetTransform(), true);
    BoxCollider* load = Add<BoxCollider>(child);
    Rigidbody* cart = Add<Rigidbody>(root);
    const float spread = cart->GetActor()->getMassSpaceInertia().x;
    load->SetEnabled(false);
    EXPECT_FLOAT_EQ(cart->GetActor()->getMassSpaceInertia().x, spread) << "released";
    // Each made on a game object that becomes active (the trigger flag set before).
    for (const bool probe : {false, true}) {
        GameObject* sensor = Make("sensor", Vector3f(0, 5, 0));
        sensor->GetTransform()->SetParent(root->GetTransform(), true);
        sensor->SetActive(false);
        Collider* made = probe ? static_cast<Collider*>(Add<RaycastCollider>(sensor)) : Add<BoxCollider>(sensor);
        if (!probe)
            made->SetIsTrigger(true);
        sensor->SetActive(true);
        ASSERT_EQ(made->GetAttachedRigidbody(), cart);
        EXPECT_FLOAT_EQ(cart->GetActor()->getMassSpaceInertia().x, spread) << (probe ? "a probe" : "a trigger");
    }
    load->SetEnabled(true);
    load->SetEnabled(false);
    GameObject* crate = Make("crate", Vector3f(0, 5, 0));
    crate->GetTransform()->SetParent(root->GetTransform(), true);
    Add<BoxCollider>(crate);
    EXPECT_LT(cart->GetActor()->getMassSpaceInertia().x, spread * 0.75f) << "a solid box made: refitted";
}

// A collider on its rigid body's own game object sits where its centre, the object's scale and the capsule's axis
// put it within the body: rays find the shape there and not where it was made.
TEST_F(PhysicsSceneTest, AColliderOnItsBodysOwnObjectFollowsItsCentreScaleAndAxis) {
    auto hitsAt = [&](float x) {
        PhysicsManager::RaycastHit hit;
        return manager->RaycastClosest(Vector3f(x, 10, 0), Vector3f(0, -1, 0), 100, 0xFFFFFFFFu, hit);
    };
    GameObject* crate = Make("crate", Vector3f(0, 0, 0));
    BoxCollider* box = Add<BoxCollider>(crate);
    Add<Rigidbody>(crate)->SetIsKinematic(true);
    ASSERT_NE(box->GetAttachedRigidbody(), nullptr);
    box->SetCenter(Vector3f(5, 0, 0));
    EXPECT_TRUE(hitsAt(5));
    EXPECT_FALSE(hitsAt(0));
    crate->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_TRUE(hitsAt(10));
    EXPECT_FALSE(hitsAt(5));
    // Moving the body takes the shape along, still at its scaled centre.
    crate->GetTransform()->SetPosition(Vector3f(0, 0, 1));
    PhysicsManager::RaycastHit hit;
    EXPECT_TRUE(manager->RaycastClosest(Vector3f(10, 10, 1), Vector3f(0, -1, 0), 100, 0xFFFFFFFFu, hit));
    DestroyObjectImmediate(crate);
    objects.erase(std::find(objects.begin(), objects.end(), crate));

    // A capsule laid along X by its stored axis: the awake turns the shape on the body.
    GameObject* log = Make("log", Vector3f(0, 0, 0));
    CapsuleCollider* capsule = Add<CapsuleCollider>(log);
    capsule->SetHeight(4);
    Add<Rigidbody>(log)->SetIsKinematic(true);
    EXPECT_FALSE(hitsAt(1.5f));
    ASSERT_TRUE(LoadCapsuleDirection(*capsule, 0));
    capsule->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(hitsAt(1.5f));
}

// A sphere on its rigid body's own game object sits at its scaled centre within the body, and a probe hangs from its
// top there: rays across the sphere find it at its centre, not where it was made.
TEST_F(PhysicsSceneTest, ASphereAndAProbeOnTheirBodysOwnObjectFollowTheirCentres) {
    auto hitsAcrossAt = [&](float y) {
        PhysicsManager::RaycastHit hit;
        return manager->RaycastClosest(Vector3f(-10, y, 0), Vector3f(1, 0, 0), 100, 0xFFFFFFFFu, hit);
    };
    GameObject* ball = Make("ball", Vector3f(0, 10, 0));
    SphereCollider* sphere = Add<SphereCollider>(ball);
    Add<Rigidbody>(ball)->SetIsKinematic(true);
    ASSERT_NE(sphere->GetAttachedRigidbody(), nullptr);
    sphere->SetCenter(Vector3f(0, 3, 0));
    EXPECT_TRUE(hitsAcrossAt(13));
    EXPECT_FALSE(hitsAcrossAt(10));
    ball->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_TRUE(hitsAcrossAt(16));
    EXPECT_TRUE(hitsAcrossAt(16.9f)) << "the radius scaled too";
    EXPECT_FALSE(hitsAcrossAt(13));

    GameObject* foot = Make("foot", Vector3f(5, 0, 0));
    RaycastCollider* probe = Add<RaycastCollider>(foot);
    Add<Rigidbody>(foot)->SetIsKinematic(true);
    ASSERT_NE(probe->GetShape(), nullptr);
    probe->SetCenter(Vector3f(0, 2, 0));
    EXPECT_NEAR(probe->GetShape()->getLocalPose().p.y, 1.5f, 1e-6f) << "half its length below its top";
}

// Fields read into live boxes and capsules reach their shapes at the awake, the capsule's axis too.
TEST_F(PhysicsSceneTest, AwakingALiveColliderAppliesItsFields) {
    GameObject* crate = Make("crate", Vector3f(0, 0, 0));
    BoxCollider* box = Add<BoxCollider>(crate);
    const DynamicArray<uint8_t> storedBox = StoredForm(*box);
    box->SetSize(Vector3f(3, 3, 3));
    ReadBackInto(*box, storedBox);
    box->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(box->GetShape()->desc().halfExtents.x, 0.5f);

    GameObject* pillar = Make("pillar", Vector3f(5, 0, 0));
    CapsuleCollider* capsule = Add<CapsuleCollider>(pillar);
    const DynamicArray<uint8_t> storedCapsule = StoredForm(*capsule); // along Y
    ASSERT_TRUE(LoadCapsuleDirection(*capsule, 0));
    capsule->AwakeFromLoad(kDefaultAwakeFromLoad);
    ReadBackInto(*capsule, storedCapsule);
    capsule->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Along Y the kit capsule is turned half about X.
    const physkit::Quat q = capsule->GetShape()->getGlobalPose().q;
    EXPECT_NEAR(std::fabs(q.x), 1.0f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-5f);

    GameObject* ball = Make("ball", Vector3f(-5, 0, 0));
    SphereCollider* sphere = Add<SphereCollider>(ball);
    const DynamicArray<uint8_t> storedSphere = StoredForm(*sphere);
    sphere->SetRadius(3);
    ReadBackInto(*sphere, storedSphere);
    sphere->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(sphere->GetShape()->desc().radius, 0.5f);

    GameObject* foot = Make("foot", Vector3f(0, 0, 5));
    auto* probe = Add<RaycastCollider>(foot);
    const DynamicArray<uint8_t> storedProbe = StoredForm(*probe); // length 1, top at the origin
    probe->SetLength(4);
    probe->SetCenter(Vector3f(0, 2, 0));
    ReadBackInto(*probe, storedProbe);
    probe->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(probe->GetShape()->desc().height, 1.0f);
    EXPECT_NEAR(probe->GetShape()->getGlobalPose().p.y, -0.5f, 1e-5f);
}

// A radius that is not a number is not floored into a tiny sphere: the kit refuses it and the shape keeps its size.
TEST_F(PhysicsSceneTest, ASphereRadiusThatIsNotANumberLeavesTheShapeAsItWas) {
    GameObject* ball = Make("ball", Vector3f(0, 0, 0));
    SphereCollider* sphere = Add<SphereCollider>(ball);
    LogCapture log;
    sphere->SetRadius(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(sphere->GetShape()->desc().radius, 0.5f);
    EXPECT_TRUE(log.Contains("Invalid sphere radius"));
}

// A collider the kit would refuse is refused before the body is touched: its mass properties are not refitted for a
// shape it does not get.
TEST_F(PhysicsSceneTest, AnIllegalColliderLeavesItsBodysMassPropertiesAlone) {
    GameObject* ball = Make("ball", Vector3f(0, 5, 0));
    Add<SphereCollider>(ball);
    Rigidbody* body = Add<Rigidbody>(ball);
    GameObject* part = Make("part", Vector3f(1, 5, 0));
    part->GetTransform()->SetParent(ball->GetTransform(), true);
    SphereCollider* bad = Add<SphereCollider>(part);
    bad->SetRadius(std::numeric_limits<float>::quiet_NaN());
    bad->SetEnabled(false);
    ASSERT_TRUE(body->GetActor()->setMassSpaceInertia({7, 7, 7}));
    LogCapture log;
    bad->SetEnabled(true);
    EXPECT_EQ(bad->GetShape(), nullptr);
    EXPECT_TRUE(log.Contains("This collider has some illegal parameters."));
    EXPECT_EQ(body->GetActor()->getShapeCount(), 1);
    const physkit::Vec3 inertia = body->GetActor()->getMassSpaceInertia();
    EXPECT_FLOAT_EQ(inertia.x, 7);
    EXPECT_FLOAT_EQ(inertia.z, 7);
}

// A collider's own ray test meets its shape only (another collider in the way is passed through), takes an infinite
// distance, and answers false without a shape.
TEST_F(PhysicsSceneTest, AColliderRaycastMeetsItsOwnShapeOnly) {
    GameObject* near = Make("near", Vector3f(0, 0, 3));
    Add<BoxCollider>(near);
    GameObject* far = Make("far", Vector3f(0, 0, 10));
    BoxCollider* target = Add<BoxCollider>(far);
    PhysicsRaycastHit hit;
    ASSERT_TRUE(target->Raycast(Vector3f(0, 0, 0), Vector3f(0, 0, 2), std::numeric_limits<float>::infinity(), hit));
    EXPECT_EQ(hit.collider, target);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(target->Raycast(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 5.0f, hit)) << "out of reach";
    target->SetEnabled(false);
    EXPECT_FALSE(target->Raycast(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 100.0f, hit));
}
