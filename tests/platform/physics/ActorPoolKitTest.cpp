// A scene makes its actors, their bodies and their box, sphere and capsule shapes in blocks of its own and reuses
// the blocks of released ones: an actor made in a released actor's place (another kind of shape in a box's block, a
// kinematic body in a dynamic one's) starts from its own description, and the others keep their state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsKit.h"

namespace {

using physkit::Vec3;

constexpr float kStep = 0.02f;
constexpr int kSteps = 5;

struct Made {
    physkit::Actor* actor;
    physkit::ShapeType type;
    float size;   // half extent or radius
    Vec3 start;   // position
    Vec3 velocity;
    bool kinematic;
};

Made MakeActor(physkit::Scene& scene, physkit::ShapeType type, float size, const Vec3& start, const Vec3& velocity,
               bool kinematic) {
    physkit::ActorDesc desc;
    desc.dynamic = true;
    desc.globalPose.p = start;
    desc.body.linearVelocity = velocity;
    desc.body.angularDamping = 0;
    if (kinematic)
        desc.body.flags = physkit::kKinematic;
    physkit::Actor* actor = scene.createActor(desc);
    physkit::ShapeDesc shape;
    shape.type = type;
    shape.halfExtents = Vec3{size, size, size};
    shape.radius = size;
    shape.height = 2 * size;
    EXPECT_NE(actor->createShape(shape), nullptr);
    return {actor, type, size, start, velocity, kinematic};
}

TEST(ActorPoolKitTest, ActorsMadeInReleasedPlacesStartFromTheirOwnDescription) {
    // No gravity and actors 10 apart: each moves by its own velocity only.
    physkit::Scene scene(physkit::SceneDesc{Vec3{0, 0, 0}});
    std::vector<Made> actors;
    for (int i = 0; i < 150; ++i) // more than one slab of blocks
        actors.push_back(MakeActor(scene, physkit::ShapeType::kBox, 0.5f, Vec3{float(i) * 10, 0, 0},
                                   Vec3{1, 0, 0}, false));
    for (int i = 0; i < kSteps; ++i)
        scene.simulate(kStep);
    std::vector<Made> kept;
    for (size_t i = 0; i < actors.size(); ++i) {
        if (i % 2 == 0) {
            scene.releaseActor(actors[i].actor);
        } else {
            actors[i].start.x += 1.0f * kStep * kSteps;
            kept.push_back(actors[i]);
        }
    }
    const physkit::ShapeType types[] = {physkit::ShapeType::kSphere, physkit::ShapeType::kCapsule,
                                        physkit::ShapeType::kBox};
    std::vector<Made> fresh;
    for (int i = 0; i < 75; ++i) {
        const bool kinematic = i % 5 == 0;
        fresh.push_back(MakeActor(scene, types[i % 3], 0.25f + 0.01f * float(i), Vec3{float(i) * 10, 0, 40},
                                  kinematic ? Vec3{} : Vec3{0, 2, 0}, kinematic));
    }
    EXPECT_EQ(scene.getActorCount(), 150);
    for (int i = 0; i < kSteps; ++i)
        scene.simulate(kStep);

    const float moved = kStep * kSteps;
    auto check = [&](const Made& made, const char* which) {
        const Vec3 p = made.actor->getGlobalPose().p;
        const Vec3 want{made.start.x + made.velocity.x * moved, made.start.y + made.velocity.y * moved, made.start.z};
        EXPECT_NEAR(p.x, want.x, 1e-3f) << which;
        EXPECT_NEAR(p.y, want.y, 1e-3f) << which;
        EXPECT_NEAR(p.z, want.z, 1e-3f) << which;
        EXPECT_NEAR(made.actor->getLinearVelocity().y, made.velocity.y, 1e-5f) << which;
        EXPECT_EQ(made.actor->isKinematic(), made.kinematic) << which;
        ASSERT_EQ(made.actor->getShapeCount(), 1) << which;
        const physkit::Shape* shape = made.actor->getShape(0);
        EXPECT_EQ(shape->getType(), made.type) << which;
        // The Bullet shape is the actor's own: its bounds are its size across.
        const physkit::Bounds bounds = shape->getWorldBounds();
        EXPECT_NEAR(bounds.max.x - bounds.min.x, 2 * made.size, 1e-3f) << which;
        EXPECT_NEAR(bounds.max.z - bounds.min.z, 2 * made.size, 1e-3f) << which;
        // And the broad phase knows it where it is (the ray meets round shapes within a small tolerance).
        physkit::RaycastHit hit;
        ASSERT_TRUE(scene.raycastClosest(Vec3{p.x, p.y, p.z - 5}, Vec3{0, 0, 1}, 10, 0xFFFFFFFFu, hit)) << which;
        EXPECT_EQ(&hit.shape->getActor(), made.actor) << which;
        EXPECT_NEAR(hit.distance, 5 - made.size, 0.02f) << which;
    };
    for (const Made& made : kept)
        check(made, "kept");
    for (const Made& made : fresh)
        check(made, "made again");
}

} // namespace
