// Blink and named display switches: the blink's switching rate, its always-visible end, triggers ignored while it
// runs, and a zero blink time that leaves the renderers alone.

#include <gtest/gtest.h>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseBlink.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <cmath>

namespace ChaseStageTests {

using mbChaseBlinkTest = ChaseStageTest;
using TavroEngine::GameObject;

namespace {

// One renderer sits on the blinking object and one on a child, because the blink has to switch the
// whole hierarchy together.
struct Blinker {
    Obj<GameObject> obj;
    Obj<TavroEngine::MeshRenderer> own, child;
    Obj<mbChaseBlink> blink;
};

Blinker MakeBlinker(float seconds) {
    Blinker b;
    b.obj = GameObject::Create(u"escort");
    b.own = b.obj->AddComponent<TavroEngine::MeshRenderer>();
    const Obj<GameObject> child = GameObject::Create(u"wheel");
    child->transform()->set_parent(b.obj->transform());
    b.child = child->AddComponent<TavroEngine::MeshRenderer>();
    b.blink = b.obj->AddComponent<mbChaseBlink>();
    b.blink->m_BlinkTime = seconds;
    return b;
}

} // namespace

TEST_F(mbChaseBlinkTest, FollowsTheSineAndEndsVisible) {
    const Blinker b = MakeBlinker(0.5f);
    b.blink->set_Trigger(true);
    const double dt = 0.01;
    // Mirrors the blink's remaining time, which runs down from 0.5 to 0. It is lowered right after
    // each Step so that both clocks agree when the sine is compared.
    float t = 0.5f;
    int switches = 0;
    bool last = true;
    Step(dt); // the trigger is taken and the first step runs
    t -= float(dt);
    while (b.blink->m_Running) {
        // Visible while the sine of the remaining time is 0 or more. Once the time has run out the
        // sine no longer counts, otherwise the blink could end on a hidden phase.
        const bool expected = t <= 0 || std::sin(t * mbChaseBlink::BLINK_SPEED) >= 0;
        EXPECT_EQ(b.own->enabled(), expected) << "t " << t;
        EXPECT_EQ(b.child->enabled(), expected);
        if (b.own->enabled() != last)
            ++switches;
        last = b.own->enabled();
        // A hit during the blink does not extend it.
        b.blink->set_Trigger(true);
        // The request is dropped, not kept for later: a stored trigger would start a second blink
        // as soon as this one ended.
        EXPECT_FALSE(b.blink->Trigger());
        Step(dt);
        t -= float(dt);
        // Stops the loop if m_Running never clears.
        ASSERT_GT(t, -0.1f) << "the blink must end";
    }
    // 0.5 s at one switch about every 0.052 s.
    EXPECT_GE(switches, 8);
    // 0.5 / 0.052 is about 9.6 switches. The range leaves room for the phase at the start and for
    // the last switch back to visible.
    EXPECT_LE(switches, 11);
    EXPECT_TRUE(b.own->enabled());
    EXPECT_TRUE(b.child->enabled());
}

TEST_F(mbChaseBlinkTest, AZeroBlinkTimeLeavesTheRenderersAsTheyAre) {
    const Blinker b = MakeBlinker(0);
    // Hidden beforehand, since a blink that ran and ended would make it visible. Its staying
    // hidden shows that the renderers were not touched.
    b.own->set_enabled(false);
    b.blink->set_Trigger(true);
    Step();
    Step();
    EXPECT_FALSE(b.own->enabled());
    EXPECT_TRUE(b.child->enabled());
    EXPECT_FALSE(b.blink->m_Running);
}

TEST_F(mbChaseBlinkTest, EventSwitchesTheRenderersOfListedObjectsByName) {
    const Obj<GameObject> a = GameObject::Create(u"lamp");
    const Obj<TavroEngine::MeshRenderer> ra = a->AddComponent<TavroEngine::MeshRenderer>();
    const Obj<GameObject> b = GameObject::Create(u"door");
    const Obj<TavroEngine::MeshRenderer> rb = b->AddComponent<TavroEngine::MeshRenderer>();
    const Obj<mbChaseEvent> ev = GameObject::Create(u"events")->AddComponent<mbChaseEvent>();
    // The null between the two objects must be skipped, not end the search.
    ev->m_Objects = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{a, nullptr, b});
    // Sent by method name, so DispOff has to keep its name and its single String parameter. The
    // next calls go to the methods directly.
    ev->SendMessage(System::String(u"DispOff"), System::String(u"lamp"));
    EXPECT_FALSE(ra->enabled());
    EXPECT_TRUE(rb->enabled());
    ev->DispOn(System::String(u"lamp"));
    EXPECT_TRUE(ra->enabled());
    ev->DispOff(System::String(u"Lamp"));
    EXPECT_TRUE(ra->enabled()) << "names are compared exactly";
}

} // namespace ChaseStageTests
