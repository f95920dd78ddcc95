// The camera guard: pushes by sphere and capsule, colliders it ignores, and the hold and eased recovery.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChasePrevent.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Places colliders near the guard's probe, steps the stage and checks how far the guarded object
// is pushed along its direction. The stretch length carries the state between frames: an overlap
// makes it longer, a delay then holds it, and afterwards it eases back to 0. The set-up first runs
// the guard without a boss and only then hands it a target by hand, so each test starts from a
// guard at rest.
class mbChasePreventTest : public ChaseStageTest {
protected:
    // A guarded object at the origin pushing straight up, its probe 1 ahead on z, and a boss part on layer 10.
    void SetUp() override {
        ChaseStageTest::SetUp();
        guarded = GameObject::Create(u"Camera")->AddComponent<mbChasePrevent>();
        guarded->m_Direction = Vector3(0, 1, 0);
        Step();
        EXPECT_EQ(guarded->m_Targets, nullptr) << "no boss, no targets";
        Step();
        EXPECT_EQ(guarded->m_DummyCamera1, nullptr) << "without targets nothing is built or moved";
        boss = GameObject::Create(u"boss");
        part = GameObject::Create(u"hit");
        part->transform()->set_parent(boss->transform());
        part->set_layer(cMakeMap::LAYER_HIT_ENEMY);
        part->AddComponent<cChaseCollision>();
        guarded->m_Targets = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{boss});
    }
    Obj<mbChasePrevent> guarded;
    Obj<GameObject> boss, part;
};

TEST_F(mbChasePreventTest, SpheresPushByTheOverlapCapsulesByHalfAgainMore) {
    const Obj<TavroEngine::SphereCollider> sphere = part->AddComponent<TavroEngine::SphereCollider>();
    sphere->set_radius(1);
    // The push fits a reach of 2 for this sphere, its own radius of 1 and 1 more for the probe: 2
    // - 1.6 = 0.4.
    part->transform()->set_position(Vector3(0, -1.6f, 1)); // 1.6 below the probe
    Step();
    EXPECT_NEAR(guarded->m_StretchLength, 0.4f, 1e-5);
    EXPECT_EQ(guarded->m_HitCount, 0) << "clear after the push";
    EXPECT_NEAR(guarded->transform()->position().y, 0.4f, 1e-5);

    // Switched off so that the next push comes from the capsule alone.
    sphere->set_enabled(false);
    const Obj<GameObject> other = GameObject::Create(u"capsule");
    other->transform()->set_parent(boss->transform());
    other->set_layer(cMakeMap::LAYER_HIT_ENEMY);
    other->AddComponent<cChaseCollision>();
    const Obj<TavroEngine::CapsuleCollider> capsule = other->AddComponent<TavroEngine::CapsuleCollider>();
    capsule->set_radius(0.25f); // height 1: a segment of 0.5 along its y axis, turned to lie along x
    other->transform()->set_rotation(TavroEngine::Quaternion::Euler(0, 0, 90));
    // The object now sits at 0.4, so the capsule is placed relative to that height. The overlap is
    // 1.25 - 1.1 = 0.15, and half as much again makes 0.225, for a total of 0.625.
    other->transform()->set_position(Vector3(0, 0.4f - 1.1f, 1)); // 1.1 below the probe, reach 1.25
    guarded->m_DelayCount = 1;                                    // no recovery in this frame
    Step();
    EXPECT_NEAR(guarded->m_StretchLength, 0.4f + 0.15f * 1.5f, 1e-5);
}

TEST_F(mbChasePreventTest, IgnoresDisabledCollidersAndOtherLayers) {
    const Obj<TavroEngine::SphereCollider> sphere = part->AddComponent<TavroEngine::SphereCollider>();
    // The sphere is centred on the probe, so if it were not ignored the push could not be missed.
    part->transform()->set_position(Vector3(0, 0, 1));
    sphere->set_enabled(false);
    Step();
    EXPECT_EQ(guarded->m_StretchLength, 0);
    // Enabled again before the layer changes, so that the second check depends on the layer alone.
    sphere->set_enabled(true);
    part->set_layer(cMakeMap::LAYER_HIT_ENEMY + 1);
    Step();
    EXPECT_EQ(guarded->m_StretchLength, 0);
}

TEST_F(mbChasePreventTest, HoldsThenEasesBackOverLengthOverSpeed) {
    const Obj<TavroEngine::SphereCollider> sphere = part->AddComponent<TavroEngine::SphereCollider>();
    sphere->set_radius(1);
    guarded->m_StretchLength = 2;
    // With a stretch of 2 the probe is 1.999 above the sphere's centre, just inside the reach of
    // 2. The contact is a mere 0.001, enough to start the hold with the length almost unchanged.
    part->transform()->set_position(Vector3(0, 2 - 1.999f, 1));
    Step();
    ASSERT_GE(guarded->m_StretchLength, 2.0f);
    const float pushed = guarded->m_StretchLength;
    // The recovery time is length over speed, so at speed 1 it equals the length.
    EXPECT_FLOAT_EQ(guarded->m_MaxTime, pushed) << "recovery speed 1";
    part->SetActive(false); // the way is free
    int frames = 0;
    // The limit of 100 frames turns a hold that never ends into a failed check instead of a hang.
    while (guarded->m_DelayCount > 0 && frames < 100) {
        Step(0.1);
        ++frames;
        EXPECT_FLOAT_EQ(guarded->m_StretchLength, pushed) << "held";
    }
    EXPECT_GE(frames, 5) << "0.5 s of hold";
    EXPECT_LE(frames, 6);
    float last = pushed;
    for (frames = 0; guarded->m_StretchLength > 0 && frames < 100; ++frames) {
        Step(0.1);
        // The way back is eased, so the steps differ in size; the test asks only that the length
        // never grows.
        EXPECT_LE(guarded->m_StretchLength, last);
        last = guarded->m_StretchLength;
    }
    // A length of about 2.001 at speed 1 takes some 20 frames of 0.1 s, so 19 to 22 are accepted
    // to allow for rounding and the first and last frame.
    EXPECT_GE(frames, int(pushed * 10) - 1);
    EXPECT_LE(frames, int(pushed * 10) + 2);
    EXPECT_NEAR(guarded->transform()->position().y, 0, 1e-5) << "back at rest";
}

} // namespace ChaseStageTests
