// Contact materials: a box sliding over a floor keeps or loses its speed by the two shapes' combined friction, found
// from each shape's material index as it is when the contact is made (also after the index is changed).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/physics/PhysicsKit.h"

namespace {

using physkit::MaterialDesc;
using physkit::Vec3;

struct SlideCase {
    const char* name;
    MaterialDesc floor;
    MaterialDesc box;
    bool setBoxMaterialAfterCreation; // the box's shape is made with material 0 and given its own afterwards
    bool releaseBoxMaterial;          // the box's index names a released material: the default one stands in
    bool keepsSliding;
};

MaterialDesc Friction(float friction, int combine, uint32_t flags = 0) {
    MaterialDesc desc;
    desc.dynamicFriction = desc.staticFriction = friction;
    desc.frictionCombine = combine;
    desc.flags = flags;
    return desc;
}

class MaterialKitTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(MaterialKitTest, SlidingBoxFollowsTheCombinedFriction) {
    const SlideCase& c = GetParam();
    physkit::Scene scene(physkit::SceneDesc{});
    const int floorMaterial = scene.createMaterial(c.floor);
    const int boxMaterial = scene.createMaterial(c.box);
    ASSERT_GT(floorMaterial, 0);
    ASSERT_GT(boxMaterial, 0);

    physkit::ActorDesc floorActor;
    floorActor.globalPose.p = Vec3{0, -0.5f, 0};
    physkit::ShapeDesc floorShape;
    floorShape.halfExtents = Vec3{50, 0.5f, 50};
    floorShape.material = floorMaterial;
    scene.createActor(floorActor)->createShape(floorShape);

    physkit::ActorDesc boxActor;
    boxActor.globalPose.p = Vec3{0, 0.5f, 0};
    boxActor.dynamic = true;
    physkit::Actor* box = scene.createActor(boxActor);
    physkit::ShapeDesc boxShape;
    boxShape.material = c.setBoxMaterialAfterCreation ? 0 : boxMaterial;
    physkit::Shape* shape = box->createShape(boxShape);
    box->updateMassFromShapes(1);
    if (c.setBoxMaterialAfterCreation)
        shape->setMaterial(boxMaterial);
    if (c.releaseBoxMaterial)
        scene.releaseMaterial(boxMaterial);

    for (int i = 0; i < 10; ++i) // settle on the floor
        scene.simulate(0.02f);
    box->setLinearVelocity(Vec3{4, 0, 0});
    for (int i = 0; i < 60; ++i)
        scene.simulate(0.02f);
    const float speed = box->getLinearVelocity().x;
    if (c.keepsSliding)
        EXPECT_GT(speed, 3.5f) << c.name;
    else
        EXPECT_LT(speed, 0.5f) << c.name;
}

const MaterialDesc kRough = Friction(0.8f, physkit::kCombineAverage);
const MaterialDesc kIceMin = Friction(0.0f, physkit::kCombineMin);

INSTANTIATE_TEST_SUITE_P(
    Materials, MaterialKitTest,
    ::testing::Values(SlideCase{"rough on rough", kRough, kRough, false, false, false},
                      SlideCase{"ice with the minimum rule on rough", kRough, kIceMin, false, false, true},
                      SlideCase{"rough on ice with the minimum rule", kIceMin, kRough, false, false, true},
                      SlideCase{"ice given after the shape was made", kRough, kIceMin, true, false, true},
                      SlideCase{"released ice: the default material", kRough, kIceMin, false, true, false},
                      SlideCase{"friction disabled on one side", kRough,
                                Friction(0.8f, physkit::kCombineAverage, physkit::kMaterialDisableFriction), false,
                                false, true}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
