// A body at rest sleeps once its wake counter has run out: a wake-up with a counter keeps it awake for that many
// seconds of rest, one without for the kit's own rest time. A pose set wakes a sleeping body, and the body state
// saved for another scene carries the sleep state and the counter.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsKit.h"

namespace {

struct RestingBody {
    RestingBody() : scene(Desc()) {
        physkit::ActorDesc desc;
        desc.dynamic = true;
        actor = scene.createActor(desc);
        physkit::ShapeDesc box;
        box.halfExtents = {0.5f, 0.5f, 0.5f};
        actor->createShape(box);
    }
    static physkit::SceneDesc Desc() {
        physkit::SceneDesc desc;
        desc.gravity = {0, 0, 0};
        return desc;
    }
    // Steps of 0.02 s until the body sleeps (at most `limit`).
    int StepsUntilAsleep(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            scene.simulate(0.02f);
            if (actor->isSleeping())
                return i;
        }
        return limit + 1;
    }
    physkit::Scene scene;
    physkit::Actor* actor = nullptr;
};

TEST(SleepKitTest, AWakeCounterIsTheRestTimeBeforeTheBodySleeps) {
    RestingBody fresh;
    const int ownRest = fresh.StepsUntilAsleep();
    EXPECT_GT(ownRest, 90) << "a new body without a counter rests for the kit's own time (2 s)";

    fresh.actor->wakeUp(0.39999998f);
    EXPECT_FALSE(fresh.actor->isSleeping());
    EXPECT_NEAR(fresh.actor->getWakeCounter(), 0.4f, 1e-4f);
    const int counted = fresh.StepsUntilAsleep();
    EXPECT_GE(counted, 19);
    EXPECT_LE(counted, 22);

    fresh.actor->wakeUp();
    EXPECT_EQ(fresh.StepsUntilAsleep(), ownRest);

    // A new body given a counter rests that long.
    RestingBody counted2;
    physkit::ActorDesc desc;
    desc.dynamic = true;
    desc.body.wakeUpCounter = 0.2f;
    counted2.scene.releaseActor(counted2.actor);
    counted2.actor = counted2.scene.createActor(desc);
    EXPECT_LE(counted2.StepsUntilAsleep(), 12);
}

TEST(SleepKitTest, APoseSetWakesASleepingBody) {
    RestingBody body;
    body.actor->putToSleep();
    ASSERT_TRUE(body.actor->isSleeping());
    physkit::Pose pose = body.actor->getGlobalPose();
    pose.p = {0, 3, 0};
    body.actor->setGlobalPose(pose);
    EXPECT_FALSE(body.actor->isSleeping());
    body.actor->putToSleep();
    body.actor->setGlobalPosition({1, 3, 0});
    EXPECT_FALSE(body.actor->isSleeping());
    body.actor->putToSleep();
    body.actor->setGlobalOrientation({0, 0.70710677f, 0, 0.70710677f});
    EXPECT_FALSE(body.actor->isSleeping());
}

TEST(SleepKitTest, TheSavedBodyStateCarriesTheSleepStateAndTheCounter) {
    RestingBody body;
    physkit::Scene other(RestingBody::Desc());
    body.actor->putToSleep();
    physkit::ActorDesc desc;
    desc.dynamic = true;
    body.actor->saveBodyDesc(desc.body);
    EXPECT_EQ(desc.body.wakeUpCounter, 0.0f);
    EXPECT_TRUE(other.createActor(desc)->isSleeping()) << "asleep stays asleep";

    body.actor->wakeUp(0.3f);
    body.scene.simulate(0.02f);
    body.actor->saveBodyDesc(desc.body);
    EXPECT_NEAR(desc.body.wakeUpCounter, 0.28f, 1e-3f);
    physkit::Actor* moved = other.createActor(desc);
    EXPECT_FALSE(moved->isSleeping());
    EXPECT_NEAR(moved->getWakeCounter(), 0.28f, 1e-3f);
}

} // namespace
