// The kit's memory, Bullet's included, comes from the allocator the caller sets; each block goes back to the
// allocator that made it, also after the allocator was changed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/physics/PhysicsKit.h"

namespace {

int gLive = 0;
int gMade = 0;

void* CountingAllocate(size_t size) {
    ++gLive;
    ++gMade;
    return std::aligned_alloc(16, (size + 15) / 16 * 16);
}
void CountingRelease(void* block) {
    --gLive;
    std::free(block);
}

TEST(AllocatorKitTest, TheKitTakesItsMemoryFromTheCallersAllocatorAndGivesItBack) {
    ASSERT_TRUE(physkit::UsesDefaultAllocator());
    physkit::SetAllocator(&CountingAllocate, &CountingRelease);
    EXPECT_FALSE(physkit::UsesDefaultAllocator());
    {
        physkit::Scene scene(physkit::SceneDesc{});
        physkit::ActorDesc desc;
        desc.dynamic = true;
        physkit::Actor* actor = scene.createActor(desc);
        actor->createShape(physkit::ShapeDesc{});
        scene.simulate(0.02f);
        EXPECT_GT(gMade, 0) << "Bullet's world, the actor's pools and its shape";
        // Changed while the scene's blocks live: they still go back to the counting allocator.
        physkit::SetAllocator(nullptr, nullptr);
        EXPECT_TRUE(physkit::UsesDefaultAllocator());
        scene.createActor(desc)->createShape(physkit::ShapeDesc{});
        scene.simulate(0.02f);
    }
    EXPECT_EQ(gLive, 0);
}

} // namespace
