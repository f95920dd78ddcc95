// The physics entries of the player loop driven by a real time manager: one kit step per fixed step, poses written
// back parent first, interpolation between the last two steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/RootMotionData.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

double gStepTestNow = 0;
double StepTestClock() {
    return gStepTestNow;
}

class PhysicsStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        manager = GetPhysicsManagerPtr();
        ASSERT_NE(manager, nullptr);
        gStepTestNow = 50.0;
        SetRealClockFunction(&StepTestClock);
        ASSERT_EQ(GetManagerPtrFromContext(kTimeManagerSlot), nullptr);
        time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        time->Reset();
        time->AwakeFromLoad(kDefaultAwakeFromLoad);
        time->SetFixedDeltaTime(0.02f);
        SetManagerPtrInContext(kTimeManagerSlot, time);
    }
    void TearDown() override {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        objects.clear();
        SetManagerPtrInContext(kTimeManagerSlot, nullptr);
        DestroySingleObject(time);
        SetRealClockFunction(nullptr);
    }

    GameObject* Make(const char* name, const Vector3f& position) {
        GameObject* gameObject = MakeTestGameObject(name);
        gameObject->GetTransform()->SetPosition(position);
        objects.push_back(gameObject);
        return gameObject;
    }
    Rigidbody* FloatingBody(GameObject* gameObject, const Vector3f& velocity) {
        auto* body = AddTestComponent<Rigidbody>(*gameObject);
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        return body;
    }

    // One frame's physics as the player loop runs it: the clock moves on, then the reset before the first fixed
    // step, the fixed steps, and the interpolation. Answers the number of fixed steps; `afterStep` sees each one.
    template <typename F> int Frame(double seconds, F afterStep) {
        gStepTestNow += seconds;
        time->AdvanceFrame();
        const ModuleCallbacks& slots = GetModuleCallbacks();
        int steps = 0;
        while (time->NextFixedStep()) {
            if (steps == 0)
                slots.slots[ModuleCallbacks::kPhysicsBeforeFirstFixedUpdate]();
            slots.slots[ModuleCallbacks::kPhysicsFixedUpdate]();
            afterStep();
            ++steps;
        }
        slots.slots[ModuleCallbacks::kPhysicsAfterFixedUpdates]();
        return steps;
    }
    int Frame(double seconds) {
        return Frame(seconds, [] {});
    }

    PhysicsManager* manager = nullptr;
    TimeManager* time = nullptr;
    std::vector<GameObject*> objects;
};

TEST_F(PhysicsStepTest, OneKitStepOfTheFixedDeltaPerFixedStep) {
    GameObject* faller = Make("faller", Vector3f(0, 100, 0));
    Rigidbody* body = AddTestComponent<Rigidbody>(*faller);
    const uint64_t before = GetPhysicsScene()->getStepCount();
    int fixedSteps = 0;
    // Frames shorter, equal to and longer than the fixed step, and one past the longest allowed frame.
    for (double seconds : {0.005, 0.005, 0.02, 0.05, 0.013, 0.031, 1.0, 0.02})
        fixedSteps += Frame(seconds);
    ASSERT_GT(fixedSteps, 8);
    EXPECT_EQ(GetPhysicsScene()->getStepCount() - before, uint64_t(fixedSteps));
    EXPECT_FLOAT_EQ(GetPhysicsScene()->getLastStepTime(), 0.02f);
    // Free fall: every step added g times the fixed delta.
    EXPECT_NEAR(body->GetVelocity().y, -9.81f * 0.02f * float(fixedSteps), 1e-3f);
}

TEST_F(PhysicsStepTest, AChildBodyIsWrittenBackAfterItsParent) {
    GameObject* parent = Make("parent", Vector3f(0, 0, 0));
    GameObject* child = MakeTestChild(parent, "child");
    child->GetTransform()->SetPosition(Vector3f(3, 0, 0));
    // The child's body is created first, so only the depth order can put the parent before it.
    Rigidbody* childBody = FloatingBody(child, Vector3f(0, 0, 1));
    FloatingBody(parent, Vector3f(5, 0, 0));
    Frame(0.02);
    ASSERT_GT(Frame(0.02), 0);
    const Vector3f simulated = childBody->GetPosition();
    const Vector3f written = child->GetTransform()->GetPosition();
    EXPECT_NEAR(written.x, simulated.x, 1e-4f);
    EXPECT_NEAR(written.z, simulated.z, 1e-4f);
    EXPECT_GT(parent->GetTransform()->GetPosition().x, 0.05f);
}

TEST_F(PhysicsStepTest, AHingeSpringPullsTowardsItsTarget) {
    GameObject* door = Make("door", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider>(*door);
    Rigidbody* body = FloatingBody(door, Vector3f(0, 0, 0));
    auto* hinge = AddTestComponent<HingeJoint>(*door);
    hinge->SetAxis(Vector3f(0, 1, 0));
    hinge->SetSpring(JointSpring{40, 8, 60});
    hinge->SetUseSpring(true);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    for (int i = 0; i < 150; ++i)
        Frame(0.02);
    // It turns about its own axis only, and rests at the target.
    const Quaternionf q = body->GetRotation();
    EXPECT_NEAR(q.x, 0.0f, 1e-3f);
    EXPECT_NEAR(q.z, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(2 * std::atan2(q.y, q.w)) * 57.29578f, 60.0f, 3.0f);
    EXPECT_LT(std::fabs(body->GetAngularVelocity().y), 0.05f);
}

// A hinge motor drives a wheel up to its target velocity (90 degrees a second); it brakes one spun faster unless it
// spins freely, and a free-spinning motor still drives a wheel turning the other way round up to the target.
TEST_F(PhysicsStepTest, AFreeSpinningHingeMotorDrivesButNeverBrakes) {
    struct Case {
        int32_t freeSpin;
        float startRate, minRate, maxRate;
    };
    const float target = 3.1415927f / 2;
    for (const Case& c : {Case{0, 0, target - 0.05f, target + 0.05f}, Case{0, 6, target - 0.05f, target + 0.05f},
                          Case{1, 6, 5.5f, 6.0f}, Case{1, -3, target - 0.05f, target + 0.05f}}) {
        SCOPED_TRACE(testing::Message() << "free spin " << c.freeSpin << ", from " << c.startRate);
        GameObject* wheel = Make("wheel", Vector3f(0, 0, 0));
        AddTestComponent<BoxCollider>(*wheel);
        Rigidbody* body = FloatingBody(wheel, Vector3f(0, 0, 0));
        auto* hinge = AddTestComponent<HingeJoint>(*wheel);
        hinge->SetAxis(Vector3f(0, 1, 0));
        hinge->SetMotor(JointMotor{90, 50, c.freeSpin});
        hinge->SetUseMotor(true);
        ASSERT_NE(hinge->GetKitJoint(), nullptr);
        EXPECT_EQ(hinge->GetKitJoint()->desc().motor.freeSpin, c.freeSpin != 0);
        body->SetAngularVelocity(Vector3f(0, c.startRate, 0));
        for (int i = 0; i < 50; ++i)
            Frame(0.02);
        EXPECT_GE(body->GetAngularVelocity().y, c.minRate);
        EXPECT_LE(body->GetAngularVelocity().y, c.maxRate);
        DestroyObjectImmediate(wheel);
        objects.pop_back();
    }
}

// A joint made to an interpolated body between two steps, whose transform lags behind its actor: the joint takes
// both bodies where their transforms are, so the two bodies, moving alike, keep the distance their transforms had
// when it was made.
TEST_F(PhysicsStepTest, AJointToABodyBetweenStepsStartsWhereTheTransformsAre) {
    GameObject* carried = Make("carried", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider>(*carried);
    Rigidbody* carriedBody = FloatingBody(carried, Vector3f(5, 0, 0));
    GameObject* carrier = Make("carrier", Vector3f(2, 0, 0));
    AddTestComponent<BoxCollider>(*carrier);
    Rigidbody* carrierBody = FloatingBody(carrier, Vector3f(5, 0, 0));
    carrierBody->SetInterpolation(1);
    for (int i = 0; i < 3; ++i)
        Frame(0.02);
    Frame(0.01);
    ASSERT_GT(carrierBody->GetPosition().x - carrier->GetTransform()->GetPosition().x, 0.03f)
        << "the transform half a step behind";
    auto* joint = AddTestComponent<FixedJoint>(*carried);
    joint->SetConnectedBody(carrierBody);
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    // The kit's six-axis joint with all six motions locked.
    EXPECT_EQ(joint->GetKitJoint()->desc().type, physkit::JointType::kD6);
    for (int axis = 0; axis < 6; ++axis)
        EXPECT_EQ(joint->GetKitJoint()->desc().motion[axis], 0) << axis;
    const float made = carrier->GetTransform()->GetPosition().x - carried->GetTransform()->GetPosition().x;
    for (int i = 0; i < 25; ++i)
        Frame(0.02);
    const float held = carrierBody->GetPosition().x - carriedBody->GetPosition().x;
    EXPECT_NEAR(held, made, 0.005f);
}

// Each end of a hinge's limits sends a turning body back with its own bounce; ends given in the wrong order swap
// with their bounces. A door spun into its 30 degree end comes back at half its speed, then stops dead at -30.
TEST_F(PhysicsStepTest, HingeLimitEndsBounceWithTheirOwnBounciness) {
    struct Case {
        JointLimits limits;
        const char* what;
    };
    const Case cases[] = {{JointLimits{-30, 30, 0, 0.5f}, "in order"}, {JointLimits{30, -30, 0.5f, 0}, "swapped"}};
    for (const Case& c : cases) {
        GameObject* door = Make("door", Vector3f(0, 0, 0));
        AddTestComponent<BoxCollider>(*door);
        Rigidbody* body = FloatingBody(door, Vector3f(0, 0, 0));
        auto* hinge = AddTestComponent<HingeJoint>(*door);
        hinge->SetAxis(Vector3f(0, 1, 0));
        hinge->SetLimits(c.limits);
        hinge->SetUseLimits(true);
        ASSERT_NE(hinge->GetKitJoint(), nullptr);
        body->SetAngularVelocity(Vector3f(0, 2, 0));
        float back = 0;
        for (int i = 0; i < 30; ++i) {
            Frame(0.02);
            back = std::min(back, body->GetAngularVelocity().y);
        }
        EXPECT_NEAR(back, -1.0f, 0.15f) << c.what;
        for (int i = 0; i < 60; ++i)
            Frame(0.02);
        const Quaternionf q = body->GetRotation();
        EXPECT_NEAR(2 * std::atan2(q.y, q.w) * 57.29578f, -30.0f, 2.0f) << c.what;
        EXPECT_LT(std::fabs(body->GetAngularVelocity().y), 0.1f) << c.what;
        DestroyObjectImmediate(door);
        objects.pop_back();
    }
}

TEST_F(PhysicsStepTest, CharacterAndConfigurableJointsHoldWhatTheyLock) {
    // A ragdoll limb pushed sideways: its anchor holds and the swing stops at its limit.
    GameObject* limb = Make("limb", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider>(*limb);
    Rigidbody* limbBody = AddTestComponent<Rigidbody>(*limb);
    limbBody->SetUseGravity(false);
    auto* character = AddTestComponent<CharacterJoint>(*limb);
    character->SetAxis(Vector3f(0, 1, 0));
    character->m_SwingAxis = Vector3f(1, 0, 0);
    character->SetAnchor(Vector3f(0, 1, 0));
    ASSERT_NE(character->GetKitJoint(), nullptr);
    limbBody->SetVelocity(Vector3f(3, 0, 0));
    for (int i = 0; i < 50; ++i)
        Frame(0.02);
    const Vector3f tip = limb->GetTransform()->TransformPoint(Vector3f(0, 1, 0));
    EXPECT_NEAR(tip.x, 0.0f, 0.05f);
    EXPECT_NEAR(tip.y, 1.0f, 0.05f);
    const Quaternionf q = limb->GetTransform()->GetRotation();
    EXPECT_LT(2 * std::acos(std::min(1.0f, std::fabs(q.w))) * 57.29578f, 45.0f);

    // Every axis free: the body falls; every axis locked: it stays.
    for (int motion : {2, 0}) {
        GameObject* part = Make("part", Vector3f(10, 0, 0));
        AddTestComponent<BoxCollider>(*part);
        AddTestComponent<Rigidbody>(*part);
        auto* configurable = AddTestComponent<ConfigurableJoint>(*part);
        configurable->m_XMotion = configurable->m_YMotion = configurable->m_ZMotion = motion;
        configurable->m_AngularXMotion = configurable->m_AngularYMotion = configurable->m_AngularZMotion = motion;
        configurable->Create(); // fields set directly reach the kit joint at the next creation
        ASSERT_NE(configurable->GetKitJoint(), nullptr);
        for (int i = 0; i < 25; ++i)
            Frame(0.02);
        const float y = part->GetTransform()->GetPosition().y;
        if (motion == 2)
            EXPECT_LT(y, -0.5f);
        else
            EXPECT_NEAR(y, 0.0f, 0.02f);
        DestroyObjectImmediate(part);
        objects.pop_back();
    }
}

// The consistency check keeps a ragdoll joint's limits in range and drops a connected body that is the joint's own;
// a new swing axis reaches the kit joint's normal.
TEST_F(PhysicsStepTest, CharacterJointChecksItsLimitsAndItsConnectedBody) {
    GameObject* limb = Make("limb", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider>(*limb);
    Rigidbody* body = AddTestComponent<Rigidbody>(*limb);
    auto* joint = AddTestComponent<CharacterJoint>(*limb);
    joint->m_LowTwistLimit.limit = -200;
    joint->m_HighTwistLimit.limit = 190;
    joint->m_Swing1Limit.limit = -10;
    joint->m_Swing2Limit.limit = 270;
    joint->SetConnectedBody(body);
    joint->CheckConsistency();
    EXPECT_EQ(joint->m_LowTwistLimit.limit, -180.0f);
    EXPECT_EQ(joint->m_HighTwistLimit.limit, 180.0f);
    EXPECT_EQ(joint->m_Swing1Limit.limit, 0.0f);
    EXPECT_EQ(joint->m_Swing2Limit.limit, 180.0f);
    EXPECT_EQ(joint->GetConnectedBody(), nullptr);
    joint->Create(); // the kit refused the joint while its swing was -10
    joint->SetSwingAxis(Vector3f(0, 0, 1));
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    EXPECT_NEAR(joint->GetKitJoint()->desc().localNormal0.z, 1.0f, 1e-5f);
}

// A ragdoll joint's angular drive: Reset's gains on the swing, twist and slerp drives (off, type 0), the slerp flag,
// and an orientation taken from the body's rotation when the kit joint was made.
TEST_F(PhysicsStepTest, CharacterJointHandsItsAngularDriveToTheKit) {
    GameObject* limb = Make("limb", Vector3f(0, 0, 0));
    const float half = 15.0f * 0.017453292f;
    limb->GetTransform()->SetRotation(Quaternionf(0, 0, std::sin(half), std::cos(half)));
    AddTestComponent<BoxCollider>(*limb);
    AddTestComponent<Rigidbody>(*limb);
    auto* joint = AddTestComponent<CharacterJoint>(*limb);
    joint->m_TargetAngularVelocity = Vector3f(0, 0, 2);
    joint->Create();
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    const physkit::JointD6DriveDesc& d6 = joint->GetKitJoint()->desc().d6;
    for (const physkit::JointDriveDesc* drive : {&d6.swing, &d6.twist, &d6.slerp}) {
        EXPECT_EQ(drive->type, 0);
        EXPECT_FLOAT_EQ(drive->spring, 50.0f);
        EXPECT_FLOAT_EQ(drive->damping, 5.0f);
        EXPECT_FLOAT_EQ(drive->forceLimit, 20.0f);
    }
    EXPECT_TRUE(d6.slerpDrive);
    EXPECT_FLOAT_EQ(d6.angularVelocity.z, 2.0f);
    // Axis x and swing axis y turned with the body: the frame is the body's turn, and F conj(Q) conj(F) the turn
    // back.
    const float sign = d6.orientation.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(sign * d6.orientation.z, -std::sin(half), 1e-5f);
    EXPECT_NEAR(sign * d6.orientation.w, std::cos(half), 1e-5f);
    EXPECT_NEAR(d6.orientation.x, 0.0f, 1e-5f);
    EXPECT_NEAR(d6.orientation.y, 0.0f, 1e-5f);
}

// Swapped bodies put the own body on the kit joint's second side with its own frame; the joint still holds.
TEST_F(PhysicsStepTest, ASwappedConfigurableJointHasTheOwnBodySecond) {
    GameObject* part = Make("swapped", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider>(*part);
    Rigidbody* body = AddTestComponent<Rigidbody>(*part);
    auto* joint = AddTestComponent<ConfigurableJoint>(*part);
    joint->m_XMotion = joint->m_YMotion = joint->m_ZMotion = 0;
    joint->m_SwapBodies = true;
    joint->SetAnchor(Vector3f(0, 0.5f, 0));
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    const physkit::JointDesc& desc = joint->GetKitJoint()->desc();
    EXPECT_EQ(desc.actor0, nullptr) << "the world on the first side";
    EXPECT_EQ(desc.actor1, body->GetActor());
    EXPECT_NEAR(desc.localAnchor1.y, 0.5f, 1e-5f) << "the own body's anchor in its own frame";
    EXPECT_NEAR(desc.localAnchor0.y, 0.5f, 1e-5f) << "the world's anchor is the world point";
    for (int i = 0; i < 25; ++i)
        Frame(0.02);
    EXPECT_NEAR(part->GetTransform()->GetPosition().y, 0.0f, 0.02f) << "locked, it does not fall";
}

// A body thrown into a limit of a configurable joint to the world: a hard limit stops it dead there or, with
// bounciness, sends it back with that share of its speed (turned at most one step before it would touch); a soft one
// lets it pass, and its spring turns it back before long. The same for the twist (30 degrees, reached at 3 radians a
// second) and the linear limit (0.5 m, at 2 m/s).
TEST_F(PhysicsStepTest, ConfigurableJointLimitsBounceAndGiveAsTheySay) {
    struct Case {
        const char* name;
        bool angular;
        SoftJointLimit limit;
        float minReach, maxReach, minBack, maxBack;
    };
    const float twist = 30 * 0.017453292f;
    const Case cases[] = {
        {"hard twist", true, {30, 0, 0, 0}, twist - 0.02f, twist + 0.03f, -0.1f, 0.1f},
        {"bouncing twist", true, {30, 0.5f, 0, 0}, twist - 0.07f, twist + 0.03f, -1.7f, -1.3f},
        {"soft twist", true, {30, 0.5f, 20, 0.2f}, twist + 0.15f, twist + 0.4f, -3.0f, -1.5f},
        {"hard linear", false, {0.5f, 0, 0, 0}, 0.48f, 0.53f, -0.1f, 0.1f},
        {"bouncing linear", false, {0.5f, 0.5f, 0, 0}, 0.45f, 0.53f, -1.15f, -0.85f},
        {"soft linear", false, {0.5f, 0, 50, 0.5f}, 0.65f, 0.9f, -2.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* part = Make("thrown", Vector3f(0, 0, 0));
        AddTestComponent<BoxCollider>(*part);
        Rigidbody* body = FloatingBody(part, Vector3f(0, 0, 0));
        body->SetAngularDrag(0);
        auto* joint = AddTestComponent<ConfigurableJoint>(*part);
        joint->m_XMotion = joint->m_YMotion = joint->m_ZMotion = c.angular ? 0 : 1;
        joint->m_AngularXMotion = c.angular ? 1 : 0;
        joint->m_AngularYMotion = joint->m_AngularZMotion = 0;
        joint->m_LinearLimit = c.angular ? SoftJointLimit{} : c.limit;
        joint->m_HighAngularXLimit = c.angular ? c.limit : SoftJointLimit{};
        joint->m_LowAngularXLimit = SoftJointLimit{-30};
        joint->Create();
        ASSERT_NE(joint->GetKitJoint(), nullptr);
        if (c.angular)
            body->SetAngularVelocity(Vector3f(3, 0, 0));
        else
            body->SetVelocity(Vector3f(2, 0, 0));
        float reach = -1e9f, back = 1e9f;
        for (int i = 0; i < 40; ++i) {
            Frame(0.02);
            const Quaternionf q = body->GetRotation();
            reach = std::max(reach, c.angular ? 2 * std::atan2(q.x, q.w) : body->GetPosition().x);
            back = std::min(back, c.angular ? body->GetAngularVelocity().x : body->GetVelocity().x);
        }
        EXPECT_GE(reach, c.minReach);
        EXPECT_LE(reach, c.maxReach);
        EXPECT_GE(back, c.minBack);
        EXPECT_LE(back, c.maxBack);
        DestroyObjectImmediate(part);
        objects.pop_back();
    }
}

// A ragdoll twist given the wrong way round reaches the kit swapped as wholes, each end with its own bounciness,
// spring and damper; a bounciness the kit cannot take (above 1) leaves the joint without a kit joint.
TEST_F(PhysicsStepTest, CharacterJointTwistEndsSwapWithHowTheyGive) {
    GameObject* limb = Make("limb", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider>(*limb);
    AddTestComponent<Rigidbody>(*limb);
    auto* joint = AddTestComponent<CharacterJoint>(*limb);
    joint->m_LowTwistLimit = SoftJointLimit{80, 0.25f, 10, 1};
    joint->m_HighTwistLimit = SoftJointLimit{-10, 0.75f, 0, 0};
    joint->m_Swing1Limit = SoftJointLimit{40, 0, 30, 2};
    joint->Create();
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    const physkit::JointDesc& desc = joint->GetKitJoint()->desc();
    EXPECT_NEAR(desc.twistLow, -10 * 0.017453292f, 1e-5f);
    EXPECT_NEAR(desc.twistHigh, 80 * 0.017453292f, 1e-5f);
    EXPECT_EQ(desc.twistLowSoft.restitution, 0.75f);
    EXPECT_EQ(desc.twistLowSoft.spring, 0.0f);
    EXPECT_EQ(desc.twistHighSoft.restitution, 0.25f);
    EXPECT_EQ(desc.twistHighSoft.spring, 10.0f);
    EXPECT_EQ(desc.twistHighSoft.damping, 1.0f);
    EXPECT_EQ(desc.swing1Soft.spring, 30.0f);
    EXPECT_EQ(desc.swing1Soft.damping, 2.0f);
    LogCapture log;
    joint->m_Swing2Limit.bounciness = 2;
    joint->Create();
    EXPECT_EQ(joint->GetKitJoint(), nullptr);
}

// A free body on a configurable joint to the world, driven by one drive of each kind.
TEST_F(PhysicsStepTest, ConfigurableJointDrivesReachTheirTargets) {
    struct Case {
        const char* name;
        int linearMode, slerpMode;
        float maximumForce;
    };
    const Quaternionf quarterTurn(0, std::sin(0.3927f), 0, std::cos(0.3927f)); // 45 degrees about y
    for (const Case& c : {Case{"position", 1, 0, 3.4e38f}, Case{"velocity", 2, 0, 3.4e38f},
                          Case{"slerp", 0, 1, 3.4e38f}, Case{"weak", 1, 0, 0.01f}}) {
        SCOPED_TRACE(c.name);
        GameObject* part = Make("driven", Vector3f(0, 0, 0));
        AddTestComponent<BoxCollider>(*part);
        Rigidbody* body = FloatingBody(part, Vector3f(0, 0, 0));
        auto* joint = AddTestComponent<ConfigurableJoint>(*part);
        ASSERT_NE(joint->GetKitJoint(), nullptr);
        const JointDrive drive{c.linearMode, 200, 30, c.maximumForce};
        joint->m_XDrive = joint->m_ZDrive = drive;
        joint->m_TargetPosition = Vector3f(2, 0, 0);
        joint->m_TargetVelocity = Vector3f(0, 0, 1);
        joint->m_RotationDriveMode = 1;
        joint->m_SlerpDrive = JointDrive{c.slerpMode, 50, 10, 3.4e38f};
        joint->m_TargetRotation = quarterTurn;
        joint->ApplyDrive();
        {
            // Gains the kit cannot take are refused and leave the drive as it was.
            LogCapture log;
            physkit::JointD6DriveDesc bad = joint->GetKitJoint()->desc().d6;
            bad.x.spring = -1;
            joint->GetKitJoint()->setD6Drive(bad);
            bad.x.spring = 200;
            bad.orientation = {0, 0, 0, 0};
            joint->GetKitJoint()->setD6Drive(bad);
            EXPECT_EQ(log.Entries().size(), 2u);
            EXPECT_EQ(joint->GetKitJoint()->desc().d6.x.spring, 200.0f);
            EXPECT_NEAR(joint->GetKitJoint()->desc().d6.orientation.w, quarterTurn.w, 1e-6f);
        }
        for (int i = 0; i < 150; ++i)
            Frame(0.02);
        const Vector3f p = body->GetPosition();
        const Quaternionf q = body->GetRotation();
        if (c.linearMode == 1 && c.maximumForce > 1) {
            EXPECT_NEAR(p.x, 2.0f, 0.02f);
            EXPECT_NEAR(p.z, 0.0f, 0.02f);
        } else if (c.linearMode == 2) {
            // Only the velocity drive's target velocity counts: no pull towards the target position.
            EXPECT_NEAR(body->GetVelocity().z, 1.0f, 0.02f);
            EXPECT_NEAR(p.x, 0.0f, 0.02f);
        } else if (c.slerpMode == 1) {
            EXPECT_NEAR(std::fabs(q.y), quarterTurn.y, 0.01f);
            EXPECT_NEAR(std::fabs(q.w), quarterTurn.w, 0.01f);
            EXPECT_NEAR(p.x, 0.0f, 1e-3f);
        } else {
            // A force limit of 0.01 moves a 1 kg body by at most a t^2 / 2 in 3 s.
            EXPECT_LT(std::fabs(p.x), 0.05f);
        }
        DestroyObjectImmediate(part);
        objects.pop_back();
    }
}

// A body torn away from its locked joint: projection puts it back within one step; without it the solver takes
// many steps.
TEST_F(PhysicsStepTest, ConfigurableJointProjectionPullsASeparatedBodyBack) {
    const Quaternionf tilted(std::sin(0.5236f), 0, 0, std::cos(0.5236f)); // 60 degrees about x
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        GameObject* part = Make("held", Vector3f(0, 0, 0));
        AddTestComponent<BoxCollider>(*part);
        Rigidbody* body = FloatingBody(part, Vector3f(0, 0, 0));
        auto* joint = AddTestComponent<ConfigurableJoint>(*part);
        joint->m_XMotion = joint->m_YMotion = joint->m_ZMotion = 0;
        joint->m_AngularXMotion = joint->m_AngularYMotion = joint->m_AngularZMotion = 0;
        joint->m_ProjectionMode = mode;
        joint->m_ProjectionDistance = 0.1f;
        joint->m_ProjectionAngle = 5;
        joint->Create();
        ASSERT_NE(joint->GetKitJoint(), nullptr);
        body->SetPosition(Vector3f(3, 0, 0));
        body->SetRotation(tilted);
        body->SetVelocity(Vector3f(5, 0, 0));
        Frame(0.02);
        const float distance = Magnitude(body->GetPosition());
        const Quaternionf q = body->GetRotation();
        const float degrees = 2 * std::acos(std::min(1.0f, std::fabs(q.w))) * 57.29578f;
        if (mode == 0) {
            EXPECT_GT(distance, 1.0f);
        } else {
            EXPECT_LT(distance, 0.1f);
            EXPECT_LT(std::fabs(body->GetVelocity().x), 0.01f);
        }
        if (mode == 1)
            EXPECT_LT(degrees, 5.0f);
        else
            EXPECT_GT(degrees, 20.0f);
        DestroyObjectImmediate(part);
        objects.pop_back();
    }
}

TEST_F(PhysicsStepTest, ConstantForcesPushDynamicBodiesOnly) {
    GameObject* pushed = Make("pushed", Vector3f(0, 0, 0));
    Rigidbody* body = FloatingBody(pushed, Vector3f(0, 0, 0));
    auto* force = AddTestComponent<ConstantForce>(*pushed);
    force->m_Force = Vector3f(2, 0, 0);
    for (int i = 0; i < 10; ++i) {
        force->FixedUpdate();
        Frame(0.02);
    }
    // Unit mass: a = 2 for ten steps.
    EXPECT_NEAR(body->GetVelocity().x, 2 * 0.2f, 1e-3f);
    body->SetIsKinematic(true);
    const Vector3f before = pushed->GetTransform()->GetPosition();
    force->FixedUpdate();
    Frame(0.02);
    EXPECT_NEAR(pushed->GetTransform()->GetPosition().x, before.x, 1e-5f);
}

TEST_F(PhysicsStepTest, AnEmptySceneIsRebuiltAfterASceneUnload) {
    auto* material = static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    material->Reset();
    material->SetBounciness(0.5f);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    GameObject* kept = Make("kept", Vector3f(0, 0, 0));
    FloatingBody(kept, Vector3f(0, 0, 0));
    physkit::Scene* before = GetPhysicsScene();
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
    EXPECT_EQ(GetPhysicsScene(), before); // an actor is left: kept

    DestroyObjectImmediate(kept);
    objects.clear();
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
    physkit::Scene* scene = GetPhysicsScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getActorCount(), 0);
    // The material has a kit material in the new scene with its values.
    physkit::MaterialDesc desc;
    ASSERT_GT(material->GetMaterialIndex(), 0);
    ASSERT_TRUE(scene->getMaterial(material->GetMaterialIndex(), desc));
    EXPECT_FLOAT_EQ(desc.restitution, 0.5f);
    // The new scene simulates: a body falls.
    GameObject* faller = Make("faller", Vector3f(0, 10, 0));
    AddTestComponent<Rigidbody>(*faller);
    Frame(0.02);
    Frame(0.02);
    EXPECT_LT(faller->GetTransform()->GetPosition().y, 10.0f);

    // A new scene keeps layer 3 from colliding with itself until a manager applies its matrix.
    DestroyObjectImmediate(faller);
    objects.clear();
    SetManagerPtrInContext(kPhysicsManagerSlot, nullptr);
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
    SetManagerPtrInContext(kPhysicsManagerSlot, manager);
    EXPECT_FALSE(GetPhysicsScene()->getGroupCollisionFlag(3, 3));
    EXPECT_TRUE(GetPhysicsScene()->getGroupCollisionFlag(3, 4));
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(GetPhysicsScene()->getGroupCollisionFlag(3, 3)) << "the matrix says they collide";
    DestroySingleObject(material);
}

// Shutting physics down leaves no material holding an index into the freed scene; started again, it gets a new
// kit material of its own.
TEST_F(PhysicsStepTest, ShuttingPhysicsDownReleasesTheMaterialsKitMaterials) {
    auto* material = static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    material->Reset();
    material->SetBounciness(0.25f);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_GT(material->GetMaterialIndex(), 2);
    PhysicsManager::CleanupClass();
    EXPECT_EQ(material->GetMaterialIndex(), 0) << "none";
    PhysicsManager::InitializeClass();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    physkit::MaterialDesc desc;
    ASSERT_GT(material->GetMaterialIndex(), 2);
    ASSERT_TRUE(GetPhysicsScene()->getMaterial(material->GetMaterialIndex(), desc));
    EXPECT_FLOAT_EQ(desc.restitution, 0.25f);
    DestroySingleObject(material);
}

// Late in a session each clock is taken in single precision before the subtraction: the interpolation factor comes
// from the float clocks (about a millisecond apart at 10000 s), not from their exact difference.
TEST_F(PhysicsStepTest, InterpolationTakesEachClockAsAFloat) {
    time->SetMaximumAllowedTimestep(10.0f);
    time->SetFixedDeltaTime(10.0f);
    for (int i = 0; i < 1000; ++i)
        Frame(10.0);
    time->SetFixedDeltaTime(0.02f);
    time->SetMaximumAllowedTimestep(0.1f);
    GameObject* mover = Make("mover", Vector3f(0, 0, 0));
    Rigidbody* body = FloatingBody(mover, Vector3f(4, 0, 0));
    body->SetInterpolation(1);
    std::vector<float> positions;
    auto record = [&] { positions.push_back(body->GetPosition().x); };
    Frame(0.02, record);
    Frame(0.02, record);
    const double target = time->GetFixedClockTime() + 0.02 * 1.5;
    ASSERT_EQ(Frame(target - time->GetDynamicTime().curTime, record), 1);
    const double now = time->GetDynamicTime().curTime, fixed = time->GetFixedClockTime();
    ASSERT_GT(now, 9000.0);
    const float t = std::clamp((float(now) - float(fixed)) / 0.02f, 0.0f, 1.0f);
    ASSERT_GT(std::fabs(t - float((now - fixed) / 0.02)), 0.005f) << "the clocks must round apart for this test";
    const size_t last = positions.size() - 1;
    EXPECT_NEAR(mover->GetTransform()->GetPosition().x,
                positions[last - 1] + (positions[last] - positions[last - 1]) * t, 1e-4f);
}

TEST_F(PhysicsStepTest, InterpolationHalfAStepLaterGivesTheHalfwayPose) {
    GameObject* mover = Make("mover", Vector3f(0, 0, 0));
    Rigidbody* body = FloatingBody(mover, Vector3f(4, 0, 0));
    body->SetAngularVelocity(Vector3f(0, 2, 0));
    body->SetInterpolation(1);
    std::vector<Vector3f> positions;
    std::vector<float> angles; // about the Y axis
    auto record = [&] {
        positions.push_back(body->GetPosition());
        const Quaternionf q = body->GetRotation();
        angles.push_back(2 * std::atan2(q.y, q.w));
    };
    Frame(0.02, record);
    Frame(0.02, record);
    Frame(0.02, record);

    // The next frame ends half a fixed delta past its one fixed step.
    const double target = time->GetFixedClockTime() + 0.02 * 1.5;
    ASSERT_EQ(Frame(target - time->GetDynamicTime().curTime, record), 1);
    ASSERT_NEAR(time->GetDynamicTime().curTime - time->GetFixedClockTime(), 0.01, 1e-6);
    ASSERT_GE(positions.size(), 2u);
    const size_t last = positions.size() - 1;
    const Vector3f shown = mover->GetTransform()->GetPosition();
    EXPECT_NEAR(shown.x, (positions[last - 1].x + positions[last].x) * 0.5f, 1e-4f);
    EXPECT_GT(positions[last].x - positions[last - 1].x, 0.07f); // the body did move in that step
    Quaternionf shownRotation = mover->GetTransform()->GetRotation();
    EXPECT_NEAR(2 * std::atan2(shownRotation.y, shownRotation.w), (angles[last - 1] + angles[last]) * 0.5f, 1e-3f);

    // The next fixed step reads the simulated pose again, not the interpolated one.
    ASSERT_EQ(Frame(0.0101, record), 1);
    EXPECT_NEAR(positions.back().x - positions[last].x, 4 * 0.02f, 1e-3f);
}

} // namespace

namespace {

TEST(PhysicsDispatchTest, DispatchingReportsRestoresTheDestructionRuleItFound) {
    EnsurePhysicsModuleStarted();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    ASSERT_NE(manager, nullptr);
    for (int before : {1, 0}) {
        SetImmediateDestructionForbidden(before);
        manager->DispatchReports();
        EXPECT_EQ(IsImmediateDestructionForbidden(), before);
    }
}

// Built-in root motion reaches bodies and controllers through "OnAnimatorMoveBuiltin"; each marks it applied.
TEST_F(PhysicsStepTest, RootMotionMovesBodiesAndControllersThatTakeIt) {
    for (int frame = 0; frame < 3; ++frame) { // past the start-up frames, then frames of 0.1 s: the handlers' dt
        gStepTestNow += 0.1;
        time->AdvanceFrame();
    }
    ASSERT_NEAR(time->GetDeltaTime(), 0.1f, 1e-6f);
    const Quaternionf turn(0, std::sin(0.25f), 0, std::cos(0.25f));
    auto send = [](GameObject* gameObject, RootMotionData& data) {
        MessageArgument argument = MessageArgument::FromPointer(&data, kRootMotionParameter);
        gameObject->SendMessageAny(kOnAnimatorMoveBuiltin, argument);
    };

    // A kinematic body is moved by the step and turned to the motion's rotation.
    GameObject* carried = Make("carried", Vector3f(1, 0, 0));
    Rigidbody* kinematic = AddTestComponent<Rigidbody>(*carried);
    kinematic->SetIsKinematic(true);
    RootMotionData step{Vector3f(0.5f, 0, 0.25f), turn, 0, false};
    send(carried, step);
    EXPECT_TRUE(step.didApply);
    EXPECT_NEAR(kinematic->GetPosition().x, 1.5f, 1e-5f);
    EXPECT_NEAR(kinematic->GetPosition().z, 0.25f, 1e-5f);
    EXPECT_NEAR(kinematic->GetRotation().y, turn.y, 1e-5f);
    // A step some other receiver applied already is left alone.
    RootMotionData done{Vector3f(9, 9, 9), turn, 0, true};
    send(carried, done);
    EXPECT_NEAR(kinematic->GetPosition().x, 1.5f, 1e-5f);

    // A dynamic body takes the step as its velocity, keeping the gravity weight's share of its own vertical speed.
    GameObject* thrown = Make("thrown", Vector3f(0, 5, 0));
    Rigidbody* dynamic = FloatingBody(thrown, Vector3f(0, 3, 0));
    RootMotionData jump{Vector3f(0.2f, 0.1f, 0), Quaternionf(), 0.5f, false};
    send(thrown, jump);
    EXPECT_TRUE(jump.didApply);
    EXPECT_NEAR(dynamic->GetVelocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(dynamic->GetVelocity().y, 0.5f * 3.0f + 0.5f * 1.0f, 1e-4f);
    // An interpolated body turned by root motion goes on being interpolated (its pose was not set directly).
    dynamic->SetInterpolation(1);
    manager->FixedUpdateStep();
    ASSERT_NE(dynamic->GetInterpolationInfo(), nullptr);
    ASSERT_EQ(dynamic->GetInterpolationInfo()->disabled, 0);
    RootMotionData turnOnly{Vector3f(0, 0, 0), turn, 1.0f, false};
    send(thrown, turnOnly);
    EXPECT_NEAR(dynamic->GetRotation().y, turn.y, 1e-5f);
    EXPECT_EQ(dynamic->GetInterpolationInfo()->disabled, 0);

    // A controller falls by gravity in the weight's share and walks by the step; it turns the transform itself.
    GameObject* walker = Make("walker", Vector3f(0, 10, 0));
    CharacterController* controller = AddTestComponent<CharacterController>(*walker);
    RootMotionData walk{Vector3f(0.1f, 0.5f, 0), turn, 1.0f, false};
    send(walker, walk);
    EXPECT_TRUE(walk.didApply);
    const float fall = -9.81f * 0.1f;
    EXPECT_NEAR(controller->GetVerticalSpeed(), fall, 1e-4f);
    EXPECT_NEAR(walker->GetTransform()->GetPosition().x, 0.1f, 2e-3f);
    EXPECT_NEAR(walker->GetTransform()->GetPosition().y, 10.0f + 0.1f * fall, 2e-3f);
    EXPECT_NEAR(walker->GetTransform()->GetRotation().y, turn.y, 1e-5f);
    // Its own move is no teleport: the fall goes on building up.
    RootMotionData fall2{Vector3f(0, 0, 0), turn, 1.0f, false};
    send(walker, fall2);
    EXPECT_NEAR(controller->GetVerticalSpeed(), 2 * fall, 1e-4f);
    // Disabled, it leaves the step to the animator.
    controller->SetEnabled(false);
    RootMotionData ignored{Vector3f(1, 0, 0), turn, 0, false};
    send(walker, ignored);
    EXPECT_FALSE(ignored.didApply);
}

// A controller's velocity is its last move's displacement times the frame's inverse delta time, which is 1 on a
// frame of no time (time scale 0) or of too little to divide by.
TEST_F(PhysicsStepTest, AControllersVelocityIsItsMoveTimesTheInverseDeltaTime) {
    GameObject* walker = Make("walker", Vector3f(0, 10, 0));
    CharacterController* controller = AddTestComponent<CharacterController>(*walker);
    const struct Case {
        const char* name;
        float timeScale;
        float velocityPerMetre;
    } cases[] = {
        {"frames of 0.1 s", 1.0f, 10.0f},
        {"time scale 0", 0.0f, 1.0f},
        {"a frame of 1e-6 s", 0.00001f, 1.0f},
    };
    for (const Case& c : cases) {
        time->SetTimeScale(c.timeScale);
        for (int frame = 0; frame < 3; ++frame) {
            gStepTestNow += 0.1;
            time->AdvanceFrame();
        }
        const float before = walker->GetTransform()->GetPosition().x;
        controller->Move(Vector3f(0.5f, 0, 0));
        const float moved = walker->GetTransform()->GetPosition().x - before;
        ASSERT_NEAR(moved, 0.5f, 1e-3f) << c.name;
        EXPECT_NEAR(controller->GetVelocity().x, moved * c.velocityPerMetre, 1e-3f * c.velocityPerMetre) << c.name;
    }
    time->SetTimeScale(1.0f);
}

} // namespace

namespace {

// A box, capsule or sphere on a body with continuous detection carries a skeleton of half its kit dimensions (the
// box's 8 corners and 12 triangles, the capsule's 10 points and 16 triangles, the sphere's octahedron), rebuilt when
// its size changes and released with its shape; mode 2 also flags the shape for moving bodies. A fast body so
// equipped stops at a thin wall that a discrete one passes in a step.
TEST_F(PhysicsStepTest, ContinuousDetectionGivesShapesSkeletonsThatStopFastBodies) {
    const int live = physkit::GetLiveCCDSkeletonCount();
    GameObject* crate = Make("crate", Vector3f(0, 20, 0));
    BoxCollider* box = AddTestComponent<BoxCollider>(*crate);
    box->SetSize(Vector3f(1, 2, 3));
    Rigidbody* body = FloatingBody(crate, Vector3f(0, 0, 0));
    EXPECT_EQ(box->GetShape()->getCCDSkeleton(), nullptr) << "discrete";
    body->SetCollisionDetectionMode(1);
    const physkit::CCDSkeleton* skeleton = box->GetShape()->getCCDSkeleton();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_EQ(skeleton->getPoints().size(), 8u);
    EXPECT_EQ(skeleton->getTriangles().size(), 36u);
    const physkit::Vec3 first = skeleton->getPoints()[0];
    EXPECT_FLOAT_EQ(first.x, 0.25f);
    EXPECT_FLOAT_EQ(first.y, -0.5f);
    EXPECT_FLOAT_EQ(first.z, -0.75f);
    EXPECT_EQ(box->GetShape()->getFlags() & physkit::kDynamicDynamicCCD, 0u);
    box->SetSize(Vector3f(2, 2, 2));
    EXPECT_FLOAT_EQ(box->GetShape()->getCCDSkeleton()->getPoints()[0].z, -0.5f);
    EXPECT_EQ(physkit::GetLiveCCDSkeletonCount(), live + 1);
    body->SetCollisionDetectionMode(2);
    EXPECT_NE(box->GetShape()->getFlags() & physkit::kDynamicDynamicCCD, 0u);

    GameObject* pill = Make("pill", Vector3f(5, 20, 0));
    CapsuleCollider* capsule = AddTestComponent<CapsuleCollider>(*pill);
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3); // kit radius 0.5, kit height 2
    FloatingBody(pill, Vector3f(0, 0, 0))->SetCollisionDetectionMode(1);
    const physkit::CCDSkeleton* capsuleSkeleton = capsule->GetShape()->getCCDSkeleton();
    ASSERT_NE(capsuleSkeleton, nullptr);
    ASSERT_EQ(capsuleSkeleton->getPoints().size(), 10u);
    EXPECT_EQ(capsuleSkeleton->getTriangles().size(), 48u);
    EXPECT_FLOAT_EQ(capsuleSkeleton->getPoints()[0].y, -1.25f);
    EXPECT_FLOAT_EQ(capsuleSkeleton->getPoints()[9].y, 1.25f);
    EXPECT_FLOAT_EQ(capsuleSkeleton->getPoints()[3].x, 0.25f);
    // The sphere's octahedron: six points at half the scaled radius, eight triangles; a new radius rebuilds it.
    GameObject* ball = Make("ball", Vector3f(10, 20, 0));
    SphereCollider* sphere = AddTestComponent<SphereCollider>(*ball);
    sphere->SetRadius(1);
    FloatingBody(ball, Vector3f(0, 0, 0))->SetCollisionDetectionMode(1);
    const physkit::CCDSkeleton* sphereSkeleton = sphere->GetShape()->getCCDSkeleton();
    ASSERT_NE(sphereSkeleton, nullptr);
    ASSERT_EQ(sphereSkeleton->getPoints().size(), 6u);
    EXPECT_EQ(sphereSkeleton->getTriangles().size(), 24u);
    EXPECT_FLOAT_EQ(sphereSkeleton->getPoints()[0].y, -0.5f);
    EXPECT_FLOAT_EQ(sphereSkeleton->getPoints()[3].x, 0.5f);
    sphere->SetRadius(2);
    EXPECT_FLOAT_EQ(sphere->GetShape()->getCCDSkeleton()->getPoints()[5].y, 1.0f);
    box->SetEnabled(false);
    capsule->SetEnabled(false);
    sphere->SetEnabled(false);
    EXPECT_EQ(physkit::GetLiveCCDSkeletonCount(), live);

    for (const bool round : {false, true})
        for (const int mode : {0, 1}) {
            GameObject* wall = Make("wall", Vector3f(5, -20, 0));
            AddTestComponent<BoxCollider>(*wall)->SetSize(Vector3f(0.05f, 10, 10));
            GameObject* shot = Make("shot", Vector3f(0, -20, 0));
            if (round)
                AddTestComponent<SphereCollider>(*shot)->SetRadius(0.1f);
            else
                AddTestComponent<BoxCollider>(*shot)->SetSize(Vector3f(0.2f, 0.2f, 0.2f));
            Rigidbody* shotBody = FloatingBody(shot, Vector3f(300, 0, 0)); // 6 units a step
            shotBody->SetCollisionDetectionMode(mode);
            for (int i = 0; i < 3; ++i)
                manager->FixedUpdateStep();
            if (mode == 0)
                EXPECT_GT(shotBody->GetPosition().x, 5.0f) << "through the wall";
            else
                EXPECT_LT(shotBody->GetPosition().x, 5.0f) << "stopped at the wall" << (round ? " (sphere)" : "");
            DestroyObjectImmediate(shot);
            DestroyObjectImmediate(wall);
            objects.pop_back();
            objects.pop_back();
        }
}

// The frame's interpolation moves the transform of an interpolated kinematic body, never its actor.
TEST_F(PhysicsStepTest, InterpolatingAKinematicBodyLeavesItsActorWhereItIs) {
    GameObject* lift = Make("lift", Vector3f(0, 0, 0));
    Rigidbody* body = AddTestComponent<Rigidbody>(*lift);
    body->SetIsKinematic(true);
    body->SetInterpolation(1);
    Frame(0.02);
    Frame(0.02);
    RigidbodyInterpolationInfo* info = body->GetInterpolationInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->disabled, 0);
    const double target = time->GetFixedClockTime() + 0.02 * 1.5;
    ASSERT_EQ(Frame(target - time->GetDynamicTime().curTime, [&] { info->previousPosition = Vector3f(-2, 0, 0); }),
              1);
    EXPECT_NEAR(lift->GetTransform()->GetPosition().x, -1.0f, 1e-3f);
    EXPECT_NEAR(body->GetPosition().x, 0.0f, 1e-5f);
}

// A transform change reaches the actor with what changed: a move keeps the actor's own orientation, a turn its own
// position.
TEST_F(PhysicsStepTest, ATransformMoveOrTurnReachesTheActorAlone) {
    GameObject* crate = Make("crate", Vector3f(0, 0, 0));
    Rigidbody* body = FloatingBody(crate, Vector3f(0, 0, 0));
    const Quaternionf turn(0, std::sin(0.25f), 0, std::cos(0.25f));
    body->SetRotation(turn); // the actor only
    crate->GetTransform()->SetPosition(Vector3f(3, 0, 0));
    EXPECT_NEAR(body->GetPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body->GetRotation().y, turn.y, 1e-5f);
    body->SetPosition(Vector3f(1, 1, 1)); // the actor only
    crate->GetTransform()->SetRotation(Quaternionf());
    EXPECT_NEAR(body->GetRotation().y, 0.0f, 1e-5f);
    EXPECT_NEAR(body->GetPosition().x, 1.0f, 1e-5f);
}

// A new collision-detection mode rebuilds the body's shapes from their fields, once per new mode; the awake applies
// the stored mode the same way. A body awakened from code (not by an activation) leaves its colliders as they are.
TEST_F(PhysicsStepTest, ANewCollisionDetectionModeRebuildsTheBodysShapesOnce) {
    GameObject* crate = Make("crate", Vector3f(0, 0, 0));
    BoxCollider* box = AddTestComponent<BoxCollider>(*crate);
    Rigidbody* body = FloatingBody(crate, Vector3f(0, 0, 0));
    DynamicArray<uint8_t> unit(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*box, unit, 0));
    auto staleSize = [&](float size) { // the field changed, the shape not
        box->SetSize(Vector3f(size, size, size));
        ASSERT_TRUE(ReadObjectFromBuffer(*box, unit, 0));
    };
    auto half = [&] { return box->GetShape()->desc().halfExtents.x; };

    staleSize(4);
    body->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_FLOAT_EQ(half(), 2.0f) << "no rebuild";
    body->SetCollisionDetectionMode(1);
    EXPECT_FLOAT_EQ(half(), 0.5f);
    staleSize(4);
    body->SetCollisionDetectionMode(1);
    EXPECT_FLOAT_EQ(half(), 2.0f) << "the same mode again";

    DynamicArray<uint8_t> continuous(kMemTempAlloc);
    body->SetCollisionDetectionMode(2);
    ASSERT_TRUE(WriteObjectToBuffer(*body, continuous, 0));
    body->SetCollisionDetectionMode(0);
    ASSERT_TRUE(ReadObjectFromBuffer(*body, continuous, 0));
    staleSize(4);
    body->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(body->GetCollisionDetectionMode(), 2);
    EXPECT_FLOAT_EQ(half(), 0.5f) << "the stored mode rebuilt them";
}

// A body's colliders are all rebuilt for a new mode and all let go with its actor, on either side of the count that
// fits the stack list.
TEST_F(PhysicsStepTest, EveryColliderOfABigBodyIsRebuiltAndReleased) {
    for (const int count : {496, 497}) {
        SCOPED_TRACE(count);
        GameObject* pile = Make("pile", Vector3f(0, 0, 0));
        std::vector<BoxCollider*> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back(AddTestComponent<BoxCollider>(*pile));
        Rigidbody* body = FloatingBody(pile, Vector3f(0, 0, 0));
        ASSERT_EQ(body->GetActor()->getShapeCount(), count);
        body->SetCollisionDetectionMode(2);
        ASSERT_EQ(body->GetActor()->getShapeCount(), count);
        for (BoxCollider* box : boxes)
            ASSERT_NE(box->GetShape()->getFlags() & physkit::kDynamicDynamicCCD, 0u);
        body->ReleaseActor(false);
        for (BoxCollider* box : boxes)
            ASSERT_EQ(box->GetShape(), nullptr);
    }
}

} // namespace

namespace {

// A new joint is unbreakable (the kit gets the largest float); an awake on an inactive game object lets a live kit
// joint go; an anchor just off the axis still gives the hinge its normal (a length, not a squared one, of 1e-5).
TEST_F(PhysicsStepTest, AJointStartsUnbreakableAndGoesWhenAwakenedInactive) {
    GameObject* door = Make("door", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider>(*door);
    FloatingBody(door, Vector3f(0, 0, 0));
    auto* hinge = AddTestComponent<HingeJoint>(*door);
    hinge->SetAnchor(Vector3f(0, 0, 0.002f));
    hinge->Create(); // every frame from the fields
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    EXPECT_TRUE(std::isinf(hinge->GetBreakForce()) && hinge->GetBreakForce() > 0);
    EXPECT_TRUE(std::isinf(hinge->GetBreakTorque()) && hinge->GetBreakTorque() > 0);
    EXPECT_EQ(hinge->GetKitJoint()->desc().breakForce, std::numeric_limits<float>::max());
    // The normal is the axis crossed with the anchor: (1, 0, 0) x (0, 0, 0.002) points along -y.
    EXPECT_NEAR(hinge->GetKitJoint()->desc().localNormal0.y, -1.0f, 1e-5f);

    door->SetActive(false); // the flag alone, no deactivation pass
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(hinge->GetKitJoint(), nullptr);
    door->SetActive(true);
}

// A six-axis joint hands its limits and motions to the kit as they stand; the kit refuses a negative swing or reach
// and a motion outside 0..2, and no joint is made.
TEST_F(PhysicsStepTest, ASixAxisJointWithValuesTheKitRefusesIsNotMade) {
    struct Case {
        const char* name;
        int angularYMotion, xMotion;
        float swing, reach;
        bool made;
    } cases[] = {
        {"limited swing 40", 1, 1, 40, 0.5f, true},
        {"limited swing -10", 1, 0, -10, 0, false},
        {"free swing -10 (not used)", 2, 0, -10, 0, true},
        {"limited reach -0.5", 0, 1, 0, -0.5f, false},
        {"motion 3", 3, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* part = Make("part", Vector3f(0, 0, 0));
        AddTestComponent<BoxCollider>(*part);
        FloatingBody(part, Vector3f(0, 0, 0));
        auto* joint = AddTestComponent<ConfigurableJoint>(*part);
        joint->m_XMotion = c.xMotion;
        joint->m_AngularYMotion = c.angularYMotion;
        joint->m_AngularYLimit.limit = c.swing;
        joint->m_LinearLimit.limit = c.reach;
        LogCapture log;
        joint->Create();
        EXPECT_EQ(joint->GetKitJoint() != nullptr, c.made);
        EXPECT_EQ(log.Contains("Invalid joint description"), !c.made);
        if (c.made && c.angularYMotion == 1)
            EXPECT_FLOAT_EQ(joint->GetKitJoint()->desc().swing1, 40 * 2 * 3.1415927f / 360);
    }
}

} // namespace

namespace {

// A live joint keeps its frames across an awake; a setter's frame change or the collision switch writes into it
// without moving either body, and a ragdoll joint's drive keeps the orientation it was created with.
TEST_F(PhysicsStepTest, ALiveJointKeepsItsFramesAndSettersMoveNoBody) {
    GameObject* door = Make("door", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider>(*door);
    Rigidbody* body = FloatingBody(door, Vector3f(0, 0, 0));
    auto* hinge = AddTestComponent<HingeJoint>(*door);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    const physkit::Vec3 worldAxis = hinge->GetKitJoint()->desc().localAxis1; // the world side
    door->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f));
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    EXPECT_NEAR(hinge->GetKitJoint()->desc().localAxis1.x, worldAxis.x, 1e-5f) << "the live frames stay";
    EXPECT_NEAR(hinge->GetKitJoint()->desc().localAxis1.z, worldAxis.z, 1e-5f);

    body->SetPosition(Vector3f(0.5f, 0, 0)); // the actor alone, as between steps
    hinge->SetAxis(Vector3f(0, 0, 1));
    hinge->SetEnableCollision(true);
    EXPECT_NEAR(body->GetPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(hinge->GetKitJoint()->desc().collisionEnabled);

    GameObject* limb = Make("limb", Vector3f(3, 0, 0));
    AddTestComponent<BoxCollider>(*limb);
    FloatingBody(limb, Vector3f(0, 0, 0));
    auto* ragdoll = AddTestComponent<CharacterJoint>(*limb);
    ASSERT_NE(ragdoll->GetKitJoint(), nullptr);
    const physkit::Quat held = ragdoll->GetKitJoint()->desc().d6.orientation;
    limb->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.5f));
    ragdoll->SetAnchor(Vector3f(0, 0.5f, 0));
    ragdoll->SetEnableCollision(true);
    const physkit::Quat kept = ragdoll->GetKitJoint()->desc().d6.orientation;
    EXPECT_NEAR(kept.x, held.x, 1e-5f);
    EXPECT_NEAR(kept.w, held.w, 1e-5f);
    ragdoll->Create(0); // a creation takes the body's rotation now
    EXPECT_GT(std::fabs(ragdoll->GetKitJoint()->desc().d6.orientation.x - held.x), 0.1f);
}

} // namespace
