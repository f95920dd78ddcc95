// A fast small box passes a thin wall in one step without continuous detection and stops at it with a CCD skeleton
// on its shape; the skeleton's inner radius is the distance from its centre to its nearest face.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsKit.h"

namespace {

// The box skeleton the engine's box collider builds (half extents x, y, z).
physkit::CCDSkeleton* BoxSkeleton(float x, float y, float z) {
    const physkit::Vec3 points[8] = {{x, -y, -z}, {x, -y, z}, {x, y, -z}, {x, y, z},
                                     {-x, -y, -z}, {-x, -y, z}, {-x, y, -z}, {-x, y, z}};
    const uint32_t triangles[36] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                    4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    physkit::SimpleTriangleMeshDesc desc;
    desc.points = points;
    desc.pointCount = 8;
    desc.triangles = triangles;
    desc.triangleCount = 12;
    return physkit::createCCDSkeleton(desc);
}

TEST(ContinuousDetectionKitTest, ASkeletonStopsAFastBodyAtAThinWall) {
    physkit::CCDSkeleton* skeleton = BoxSkeleton(0.05f, 0.1f, 0.1f);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_NEAR(skeleton->getInnerRadius(), 0.05f, 1e-6f);
    for (const bool continuous : {false, true}) {
        physkit::SceneDesc sceneDesc;
        sceneDesc.gravity = {0, 0, 0};
        physkit::Scene scene(sceneDesc);
        physkit::ActorDesc wallDesc;
        wallDesc.globalPose.p = {5, 0, 0};
        physkit::ShapeDesc wallShape;
        wallShape.halfExtents = {0.025f, 5, 5};
        scene.createActor(wallDesc)->createShape(wallShape);
        physkit::ActorDesc bulletDesc;
        bulletDesc.dynamic = true;
        bulletDesc.body.linearVelocity = {300, 0, 0}; // 6 units a step of 0.02 s
        physkit::Actor* bullet = scene.createActor(bulletDesc);
        physkit::ShapeDesc box;
        box.halfExtents = {0.1f, 0.1f, 0.1f};
        if (continuous)
            box.ccdSkeleton = skeleton;
        bullet->createShape(box);
        for (int i = 0; i < 3; ++i)
            scene.simulate(0.02f);
        if (continuous)
            EXPECT_LT(bullet->getGlobalPose().p.x, 5.0f) << "stopped at the wall";
        else
            EXPECT_GT(bullet->getGlobalPose().p.x, 5.0f) << "through the wall";
    }
    const uint32_t past[3] = {0, 1, 9};
    const physkit::Vec3 points[4] = {};
    physkit::SimpleTriangleMeshDesc bad;
    bad.points = points;
    bad.pointCount = 4;
    bad.triangles = past;
    bad.triangleCount = 1;
    EXPECT_EQ(physkit::createCCDSkeleton(bad), nullptr);
    physkit::releaseCCDSkeleton(skeleton);
    EXPECT_EQ(physkit::GetLiveCCDSkeletonCount(), 0);
}

} // namespace
