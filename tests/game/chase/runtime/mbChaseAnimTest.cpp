// Prefab animation: the trigger starts the listed animators once the player comes near, and the speed pusher only
// pushes changes.

#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseAnim.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

// The animator's classes come with the animation module.
const bool g_ChaseAnimTestModule = (InitializeAnimationModule(), true);

} // namespace

using mbChaseAnimTest = ChaseStageTest;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// The distance must be strictly below the trigger length: with 10, a player at 10 starts nothing
// and one at 9.9 does. Once started, the animator keeps running when the player moves away to 50.
TEST_F(mbChaseAnimTest, TriggerStopsAtAwakeAndStartsOnceWithinItsLength) {
    const Obj<GameObject> animated = GameObject::Create(u"crane");
    const Obj<TavroEngine::Animator> animator = animated->AddComponent<TavroEngine::Animator>();
    ASSERT_TRUE(animator->enabled());
    const Obj<GameObject> holder = GameObject::Create(u"gimmick");
    // Inactive while the component is added, so that Awake waits until the list is filled.
    // Otherwise it would run on an empty list and leave the animator enabled.
    holder->SetActive(false);
    const Obj<mbChaseAnimTrigger> trigger = holder->AddComponent<mbChaseAnimTrigger>();
    // The null entry comes first on purpose: it must be passed over without keeping the animator
    // behind it from being stopped and started.
    trigger->m_AnimObject =
        MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{nullptr, animated});
    trigger->m_TriggerLen = 10;
    holder->SetActive(true); // Awake
    EXPECT_FALSE(animator->enabled());

    const Obj<GameObject> player = GameObject::Create(u"player");
    trigger->m_ReferObject = player;
    const struct {
        float z;
        bool on;
    } path[] = {{30, false}, {10, false}, {9.9f, true}, {50, true}};
    for (const auto& p : path) {
        player->transform()->set_position(Vector3(0, 0, p.z));
        Step();
        EXPECT_EQ(animator->enabled(), p.on) << "player at " << p.z;
    }
    // Switched off by hand with the player well inside the length. A trigger that still compared
    // distances would turn it on again at 1.
    animator->set_enabled(false);
    player->transform()->set_position(Vector3(0, 0, 1));
    Step();
    EXPECT_FALSE(animator->enabled()) << "once only";
}

TEST_F(mbChaseAnimTest, SpeedIsPushedOnlyWhenItChanges) {
    const Obj<GameObject> obj = GameObject::Create(u"boss");
    const Obj<TavroEngine::Animator> animator = obj->AddComponent<TavroEngine::Animator>();
    animator->set_speed(0.25f); // set by someone else: the default 1 is never pushed over it
    const Obj<mbChaseAnimSpeed> speed = obj->AddComponent<mbChaseAnimSpeed>();
    // Two steps, so that both the first update and a later one are shown to leave the 0.25 alone.
    Step();
    Step();
    EXPECT_FLOAT_EQ(animator->speed(), 0.25f);
    // 2 differs from the last speed of 1, so it is pushed over the 0.25 and remembered in
    // m_LastSpeed for the next comparison.
    speed->m_Speed = 2;
    Step();
    EXPECT_FLOAT_EQ(animator->speed(), 2);
    EXPECT_FLOAT_EQ(speed->m_LastSpeed, 2);
}

} // namespace ChaseStageTests
