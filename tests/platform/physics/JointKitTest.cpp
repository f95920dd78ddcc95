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

} // namespace
