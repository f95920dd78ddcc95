// A live joint loaded with a new description stays the same joint and holds by the new one; a description of
// another kind, other actors or one the kit cannot take leaves it as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsKit.h"

namespace {

physkit::Actor* Body(physkit::Scene& scene, float x) {
    physkit::ActorDesc desc;
    desc.dynamic = true;
    desc.globalPose.p = {x, 0, 0};
    physkit::Actor* actor = scene.createActor(desc);
    physkit::ShapeDesc box;
    actor->createShape(box);
    return actor;
}

TEST(JointKitTest, ALoadedJointStaysItselfAndRefusesWhatItCannotTake) {
    physkit::Scene scene(physkit::SceneDesc{});
    physkit::Actor* door = Body(scene, 0);
    physkit::Actor* other = Body(scene, 5);
    physkit::JointDesc desc;
    desc.type = physkit::JointType::kRevolute;
    desc.actor0 = door;
    physkit::Joint* hinge = scene.createJoint(desc);
    ASSERT_NE(hinge, nullptr);

    // Held 2 units to the side by a new anchor, the door swings towards it under gravity.
    desc.localAnchor0 = {2, 0, 0};
    desc.localAnchor1 = {2, 0, 0};
    desc.localAxis0 = desc.localAxis1 = {0, 0, 1};
    ASSERT_TRUE(hinge->loadFromDesc(desc));
    EXPECT_EQ(scene.getJointCount(), 1);
    EXPECT_FLOAT_EQ(hinge->desc().localAnchor0.x, 2.0f);
    for (int i = 0; i < 30; ++i)
        scene.simulate(0.02f);
    const physkit::Vec3 p = door->getGlobalPose().p;
    EXPECT_NEAR(std::hypot(p.x - 2.0f, p.y), 2.0f, 0.05f) << "on the circle about the new anchor";
    EXPECT_LT(p.y, -0.1f);

    physkit::JointDesc otherActor = desc;
    otherActor.actor1 = other;
    physkit::JointDesc otherKind = desc;
    otherKind.type = physkit::JointType::kD6;
    physkit::JointDesc badLimit = desc;
    badLimit.limit.low = 1;
    badLimit.limit.high = -1;
    for (const physkit::JointDesc* refused : {&otherActor, &otherKind, &badLimit}) {
        EXPECT_FALSE(hinge->loadFromDesc(*refused));
        EXPECT_EQ(hinge->desc().actor1, nullptr);
        EXPECT_EQ(hinge->getType(), physkit::JointType::kRevolute);
        EXPECT_EQ(hinge->desc().limit.low, 0.0f);
    }
}

// A distance joint with a negative (or undefined) reach, spring or damper is refused, both as a new joint and as a
// live joint's new description; zero for each is taken.
TEST(JointKitTest, ADistanceJointRefusesNegativeDistancesAndSpring) {
    physkit::Scene scene(physkit::SceneDesc{});
    physkit::Actor* weight = Body(scene, 0);
    physkit::JointDesc desc;
    desc.type = physkit::JointType::kDistance;
    desc.actor0 = weight;
    desc.distanceFlags = physkit::kDistanceMaxOn | physkit::kDistanceMinOn | physkit::kDistanceSpringOn;
    desc.maxDistance = 0.5f;
    desc.spring.enabled = true;
    desc.spring.spring = 2;
    desc.spring.damper = 0.2f;
    physkit::JointDesc zero = desc;
    zero.maxDistance = 0;
    zero.spring.spring = 0;
    zero.spring.damper = 0;
    physkit::Joint* joint = scene.createJoint(zero);
    ASSERT_NE(joint, nullptr);

    const struct {
        const char* what;
        void (*spoil)(physkit::JointDesc&);
    } cases[] = {
        {"min", [](physkit::JointDesc& d) { d.minDistance = -0.1f; }},
        {"max", [](physkit::JointDesc& d) { d.maxDistance = -0.5f; }},
        {"NaN max", [](physkit::JointDesc& d) { d.maxDistance = std::nanf(""); }},
        {"spring", [](physkit::JointDesc& d) { d.spring.spring = -2; }},
        {"damper", [](physkit::JointDesc& d) { d.spring.damper = -0.2f; }},
        {"infinite spring", [](physkit::JointDesc& d) { d.spring.spring = INFINITY; }},
    };
    for (const auto& c : cases) {
        physkit::JointDesc bad = desc;
        c.spoil(bad);
        EXPECT_EQ(scene.createJoint(bad), nullptr) << c.what;
        EXPECT_FALSE(joint->loadFromDesc(bad)) << c.what;
        EXPECT_EQ(joint->desc().maxDistance, 0.0f) << c.what;
    }
    EXPECT_EQ(scene.getJointCount(), 1);
    EXPECT_TRUE(joint->loadFromDesc(desc));
}

} // namespace
