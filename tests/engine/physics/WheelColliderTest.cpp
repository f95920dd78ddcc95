// Wheel colliders on a small car built in code: the suspension carries the body at the height its spring gives,
// motor torque drives it, brakes stop it, steering turns it; plus the wheel's shape description and stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/serialize/TransferUtility.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

constexpr float kCarMass = 100;
constexpr float kSpring = 5000;
constexpr float kWheelRadius = 0.4f;
constexpr float kTravel = 0.3f;

class WheelColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        manager = GetPhysicsManagerPtr();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        objects.clear();
        manager->GetContactRecords().clear();
        EXPECT_EQ(GetPhysicsScene()->getActorCount(), 0);
    }
    GameObject* Make(const char* name, const Vector3f& position, GameObject* parent = nullptr) {
        GameObject* gameObject = MakeTestGameObject(name);
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent->GetTransform());
        gameObject->GetTransform()->SetPosition(position);
        if (parent == nullptr)
            objects.push_back(gameObject);
        return gameObject;
    }
    void Ground() {
        GameObject* ground = Make("ground", Vector3f(0, -0.5f, 0));
        AddTestComponent<BoxCollider>(*ground)->SetSize(Vector3f(400, 1, 400));
    }
    // A 100 kg box on four wheels (front ones at +Z), its origin 0.8 above the ground; wheels on child objects.
    void MakeCar() {
        car = Make("car", Vector3f(0, 0.8f, 0));
        AddTestComponent<BoxCollider>(*car)->SetSize(Vector3f(1.6f, 0.4f, 3));
        body = AddTestComponent<Rigidbody>(*car);
        body->SetMass(kCarMass);
        const float xs[] = {-0.8f, 0.8f, -0.8f, 0.8f};
        const float zs[] = {1.2f, 1.2f, -1.2f, -1.2f};
        for (int i = 0; i < 4; ++i) {
            GameObject* hub = Make("wheel", Vector3f(xs[i], 0.8f, zs[i]), car);
            WheelCollider* wheel = AddTestComponent<WheelCollider>(*hub);
            wheel->SetRadius(kWheelRadius);
            wheel->SetSuspensionDistance(kTravel);
            wheel->SetSuspensionSpring(JointSpring{kSpring, 600, 0});
            wheels.push_back(wheel);
        }
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            manager->FixedUpdateStep();
    }
    Vector3f Position() const { return car->GetTransform()->GetPosition(); }
    // The kit wheel's contact and axle speed (turns per minute): the engine reads neither.
    static bool Contact(const WheelCollider& wheel, physkit::WheelContact& contact) {
        return wheel.GetShape() != nullptr && wheel.GetShape()->getContact(contact);
    }
    static float Rpm(const WheelCollider& wheel) {
        return wheel.GetShape()->getAxleSpeed() * 60.0f / (2 * 3.14159265f);
    }

    PhysicsManager* manager = nullptr;
    std::vector<GameObject*> objects;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, CarRestsWhereTheSpringsCarryItsWeight) {
    Ground();
    MakeCar();
    for (WheelCollider* wheel : wheels) {
        ASSERT_NE(wheel->GetShape(), nullptr);
        EXPECT_EQ(wheel->GetAttachedRigidbody(), body); // on the parent's actor
    }
    Steps(200);
    // Together the springs carry the weight (averaged: the tires keep the body trembling slightly).
    float carried = 0;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        for (WheelCollider* wheel : wheels) {
            physkit::WheelContact hit;
            ASSERT_TRUE(Contact(*wheel, hit));
            carried += hit.force / 20;
        }
    }
    EXPECT_NEAR(carried, kCarMass * 9.81f, 0.05f * kCarMass * 9.81f);
    // Each wheel carries a quarter of the weight: compression = m g / (4 k) from full extension.
    const float compression = kCarMass * 9.81f / (4 * kSpring);
    EXPECT_NEAR(Position().y, kWheelRadius + kTravel - compression, 0.01f);
    EXPECT_LT(Magnitude(body->GetVelocity()), 0.02f);
    for (WheelCollider* wheel : wheels) {
        physkit::WheelContact hit;
        ASSERT_TRUE(Contact(*wheel, hit));
        EXPECT_GT(hit.force, 0.0f);
        ASSERT_NE(hit.other, nullptr);
        EXPECT_EQ(hit.other->userData(), objects[0]->QueryComponent<BoxCollider>());
        EXPECT_GT(hit.normal.y, 0.99f);
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
        EXPECT_NEAR(Rpm(*wheel), 0.0f, 1.0f);
    }
}

// The kit's wheel model under the engine's shapes: the drive values go to the kit shape directly.
TEST_F(WheelColliderTest, MotorTorqueDrivesTheCarForwardAndBrakesStopIt) {
    Ground();
    MakeCar();
    Steps(100);
    for (int i = 2; i < 4; ++i)
        wheels[size_t(i)]->GetShape()->setMotorTorque(50);
    Steps(100);
    const Vector3f driving = body->GetVelocity();
    // Two wheels of radius 0.4 pushing 50 N m each: about 2.5 m/s^2 for two seconds.
    EXPECT_GT(driving.z, 3.5f);
    EXPECT_LT(std::fabs(driving.x), 0.05f);
    EXPECT_GT(Rpm(*wheels[2]), 60.0f);
    // Rolling without much slip: the axle's rim speed matches the ground speed.
    EXPECT_NEAR(Rpm(*wheels[2]) * 2 * 3.14159265f / 60 * kWheelRadius, driving.z, 0.3f);

    for (WheelCollider* wheel : wheels) {
        wheel->GetShape()->setMotorTorque(0);
        wheel->GetShape()->setBrakeTorque(400);
    }
    const float brakeStart = Position().z;
    Steps(100);
    EXPECT_LT(Magnitude(body->GetVelocity()), 0.05f);
    EXPECT_NEAR(Rpm(*wheels[2]), 0.0f, 0.5f);
    // Four wheels can stop at most 4 x 400 / 0.4 N: at least v^2 / (2 a) of road.
    EXPECT_GT(Position().z - brakeStart, driving.z * driving.z / (2 * 4 * 400 / kWheelRadius / kCarMass) - 0.05f);
}

TEST_F(WheelColliderTest, SteeringTheFrontWheelsTurnsTheCar) {
    Ground();
    MakeCar();
    Steps(100);
    for (int i = 0; i < 4; ++i) {
        if (i < 2)
            wheels[size_t(i)]->GetShape()->setSteerAngle(20);
        else
            wheels[size_t(i)]->GetShape()->setMotorTorque(30);
    }
    Steps(150);
    const Vector3f forward = car->GetTransform()->TransformDirection(Vector3f(0, 0, 1));
    EXPECT_GT(forward.x, 0.2f); // turned towards +X
    EXPECT_GT(Position().x, 0.5f);
    EXPECT_GT(Position().y, 0.4f); // still on its wheels
}

TEST_F(WheelColliderTest, ShapeDescriptionFollowsScaleMassAndTheKitsRules) {
    Ground();
    LogCapture log;
    GameObject* alone = Make("alone", Vector3f(0, 3, 0));
    WheelCollider* orphan = AddTestComponent<WheelCollider>(*alone);
    EXPECT_EQ(orphan->GetShape(), nullptr);
    EXPECT_TRUE(log.Contains("WheelCollider requires an attached Rigidbody to function."));

    GameObject* scaled = Make("scaled", Vector3f(0, 3, 0));
    scaled->GetTransform()->SetLocalScale(Vector3f(3, 2, 3));
    AddTestComponent<Rigidbody>(*scaled);
    WheelCollider* wheel = AddTestComponent<WheelCollider>(*scaled);
    wheel->SetIsTrigger(true);
    wheel->SetRadius(0.5f);
    wheel->SetSuspensionDistance(0.2f);
    wheel->SetMass(0);
    ASSERT_NE(wheel->GetShape(), nullptr);
    const physkit::WheelDesc& kit = wheel->GetShape()->getWheel();
    EXPECT_FLOAT_EQ(kit.radius, 1.0f); // the Y scale only
    EXPECT_FLOAT_EQ(kit.suspensionTravel, 0.4f);
    EXPECT_FLOAT_EQ(wheel->GetMass(), 0.00001f);
    EXPECT_FLOAT_EQ(kit.inverseWheelMass, 100000.0f);
    // The engine drives no wheel.
    EXPECT_EQ(kit.motorTorque, 0.0f);
    EXPECT_EQ(kit.brakeTorque, 0.0f);
    EXPECT_EQ(kit.steerAngle, 0.0f);
    // A re-made wheel is never a trigger.
    wheel->SetEnabled(false);
    wheel->SetEnabled(true);
    ASSERT_NE(wheel->GetShape(), nullptr);
    EXPECT_FALSE(wheel->GetIsTrigger());
    EXPECT_FALSE(wheel->GetShape()->isTrigger());
    EXPECT_EQ(wheel->GetShape()->desc().material, kWheelMaterialIndex); // the frictionless one

    // Curves the kit refuses leave the wheel without a shape.
    WheelFrictionCurve flat;
    flat.extremumSlip = 2.0f;
    flat.asymptoteSlip = 2.0f;
    wheel->SetForwardFriction(flat);
    wheel->SetEnabled(false);
    wheel->SetEnabled(true);
    EXPECT_EQ(wheel->GetShape(), nullptr);
    EXPECT_TRUE(log.Contains("This collider has some illegal parameters."));
}

// A wheel makes no sweep skeleton, but its body's detection mode 2 marks it for sweeps against moving bodies as it
// does every other shape; the other modes leave the mark off.
TEST_F(WheelColliderTest, AWheelIsMarkedForSweepsAgainstMovingBodiesOnlyInMode2) {
    GameObject* hub = Make("hub", Vector3f(0, 3, 0));
    Rigidbody* owner = AddTestComponent<Rigidbody>(*hub);
    WheelCollider* wheel = AddTestComponent<WheelCollider>(*hub);
    for (const int mode : {2, 1, 0, 2}) {
        owner->SetCollisionDetectionMode(mode);
        ASSERT_NE(wheel->GetShape(), nullptr) << mode;
        EXPECT_EQ((wheel->GetShape()->getFlags() & physkit::kDynamicDynamicCCD) != 0, mode == 2) << mode;
        EXPECT_EQ(wheel->GetShape()->getCCDSkeleton(), nullptr) << mode;
    }
}

// A setter that reaches a live wheel wakes its body with the body's wake counter (0.4 s of rest left).
TEST_F(WheelColliderTest, ALiveWheelsSetterWakesItsBodyWithTheWakeCounter) {
    MakeCar();
    body->Sleep();
    ASSERT_TRUE(body->IsSleeping());
    wheels[0]->SetRadius(kWheelRadius * 1.1f);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NEAR(body->GetActor()->getWakeCounter(), 0.4f, 1e-4f);
}

TEST_F(WheelColliderTest, StoredFormRoundTripsWithoutMaterialOrTrigger) {
    GameObject* holder = Make("holder", Vector3f(0, 0, 0));
    WheelCollider* wheel = AddTestComponent<WheelCollider>(*holder);
    wheel->SetCenter(Vector3f(1, 2, 3));
    wheel->SetRadius(0.35f);
    wheel->SetSuspensionDistance(0.25f);
    wheel->SetSuspensionSpring(JointSpring{3500, 450, 0.5f});
    wheel->SetMass(20);
    wheel->SetForwardFriction({0.4f, 1, 0.8f, 0.5f, 60});
    wheel->SetSidewaysFriction({0.2f, 1.5f, 0.5f, 0.75f, 40});
    wheel->SetEnabled(false);

    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*wheel, buffer, 0));
    // The component's reference (8 bytes), 3 + 1 + 1 + 3 + 1 + 5 + 5 floats, the enabled byte padded to 4.
    EXPECT_EQ(buffer.size(), 8u + 19u * 4u + 4u);
    auto* loaded = static_cast<WheelCollider*>(
        Object::Produce(WheelCollider::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, buffer, 0));
    loaded->SetGameObjectInternal(nullptr);
    EXPECT_EQ(loaded->GetCenter(), Vector3f(1, 2, 3));
    EXPECT_FLOAT_EQ(loaded->GetRadius(), 0.35f);
    EXPECT_FLOAT_EQ(loaded->GetSuspensionDistance(), 0.25f);
    EXPECT_FLOAT_EQ(loaded->GetSuspensionSpring().spring, 3500);
    EXPECT_FLOAT_EQ(loaded->GetSuspensionSpring().damper, 450);
    EXPECT_FLOAT_EQ(loaded->GetSuspensionSpring().targetPosition, 0.5f);
    EXPECT_FLOAT_EQ(loaded->GetMass(), 20);
    EXPECT_EQ(loaded->GetForwardFriction(), (WheelFrictionCurve{0.4f, 1, 0.8f, 0.5f, 60}));
    EXPECT_EQ(loaded->GetSidewaysFriction(), (WheelFrictionCurve{0.2f, 1.5f, 0.5f, 0.75f, 40}));
    EXPECT_FALSE(loaded->GetEnabled());
    DestroyObjectImmediate(loaded);
}

} // namespace

namespace {

// A wheel has no surface material: setting one is reported, kept and put on the live shape, while a new shape takes
// the wheel's own frictionless material again.
TEST_F(WheelColliderTest, AWheelReportsASurfaceMaterialButKeepsTheReference) {
    MakeCar();
    WheelCollider* wheel = wheels[0];
    ASSERT_NE(wheel->GetShape(), nullptr);
    const int kitMaterial = wheel->GetShape()->getMaterial();
    auto* material = static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    material->Reset();
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_GT(material->GetMaterialIndex(), 2);
    {
        LogCapture log;
        wheel->SetMaterial(material);
        EXPECT_TRUE(log.Contains("Setting the Material property is not supported for Colliders of type WheelCollider."));
    }
    EXPECT_EQ(wheel->GetMaterial(), material);
    EXPECT_EQ(wheel->GetShape()->getMaterial(), material->GetMaterialIndex());
    wheel->SetEnabled(false);
    wheel->SetEnabled(true); // a new shape leaves the material out
    ASSERT_NE(wheel->GetShape(), nullptr);
    EXPECT_EQ(wheel->GetShape()->getMaterial(), kitMaterial);
    wheel->SetMaterial(nullptr);
    DestroyObjectImmediate(material);
}

} // namespace
