// The 2D motion widgets and the line message on a virtual clock: a band's wait and movements, a dance's single run,
// a burst in real time whatever the time scale (0 included), and a line message's phases and echoes.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"
#include "game/duel/mb2dMotion.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;

// Drives the motion components by hand: each Step(dt) plays one frame of dt seconds, and the
// assertions read scale, position or phase right after it. A test creates an object, adds the
// component, starts it and then counts frames, so the step sizes decide which frame a phase change
// lands on. Loops that wait for an end carry a frame limit, which turns a motion that never
// finishes into a failed expectation instead of a hang.
class mb2dMotionTest : public DuelSceneTest {
protected:
    float Height(const Obj<GameObject>& obj) { return obj->transform()->localScale().y; }
};

TEST_F(mb2dMotionTest, ABandWaitsThenCloses_AndOpensToExactlyOne) {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"band"));
    const Obj<mb2dBand> band = obj->AddComponent<mb2dBand>();
    band->wait(0.5f);
    band->close(0.2f);
    for (int i = 0; i < 4; ++i)
        Step(0.125); // 0.5 s: the wait runs out in the fourth frame, which already shrinks
    // 1 - 0.125 / 0.2 = 0.375: the close is given the whole 0.125 s of the frame, although the
    // wait used the same time up.
    EXPECT_FLOAT_EQ(Height(obj), 1 - 0.125f / 0.2f) << "the frame that ends the wait moves the band";
    // The close has now had 0.25 s of its 0.2 s; unclamped, the height would be 1 - 1.25 = -0.25.
    Step(0.125);
    EXPECT_FLOAT_EQ(Height(obj), 0.0f);
    Step(0.125);
    EXPECT_FLOAT_EQ(Height(obj), 0.0f) << "it stays closed";
    band->open(0.3f);
    EXPECT_FLOAT_EQ(Height(obj), 0.0f) << "opening starts from height 0 at once";
    for (int i = 0; i < 4; ++i)
        Step(0.1);
    // Compared exactly, not within rounding: 0.4 s have passed of a 0.3 s opening, so the height
    // must be set to 1 and not merely come near it.
    EXPECT_EQ(Height(obj), 1.0f);
}

TEST_F(mb2dMotionTest, ADanceRunsOnceAndRestsWhereItStarted) {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"digit"));
    obj->transform()->set_position(Vector3(5, 5, 0));
    const Obj<mb2dDance> dance = obj->AddComponent<mb2dDance>();
    dance->m_Times[1] = 0;
    dance->start();
    dance->start(); // refused: already dancing
    Step(0.02);
    EXPECT_EQ(dance->m_Phase, mb2dDance::ePhase::JumpUp) << "a wait of 0 rises in the first update";
    Step(0.02);
    EXPECT_EQ(dance->m_Phase, mb2dDance::ePhase::JumpUp);
    // At most 0.4 s more; a dance still running then fails the next check.
    for (int i = 0; i < 20 && !dance->isStopped(); ++i)
        Step(0.02);
    EXPECT_TRUE(dance->isStopped());
    EXPECT_EQ(obj->transform()->position(), Vector3(5, 5, 0));
}

TEST_F(mb2dMotionTest, ARowDancesFromTheLeftWhateverItsChildOrder) {
    const Obj<GameObject> row = GameObject::Create(System::String(u"row"));
    for (int i = 2; i >= 0; --i) { // made right to left
        const Obj<GameObject> digit = GameObject::Create(System::String(u"digit"));
        digit->transform()->SetParent(row->transform(), false);
        // Child 0 lands at x = 20 and child 2 at x = 0, so child order and screen order are
        // opposite.
        digit->transform()->set_position(Vector3(float(i) * 10, 0, 0));
    }
    cAssist::addDance(row, 2.0f, TavroEngine::Color(1, 1, 0, 1), true);
    for (int c = 0; c < 3; ++c) {
        const Obj<GameObject> digit = row->transform()->GetChild(c)->gameObject();
        const Obj<mb2dDance> dance = digit->GetComponent<mb2dDance>();
        ASSERT_NE(dance, nullptr);
        // The place comes from x, not from the child index: child 0 at x = 20 is place 2 and must
        // wait 2 * 0.085 = 0.17 s, while child 2 waits 0.
        const int place = int(digit->transform()->position().x / 10);
        EXPECT_FLOAT_EQ(dance->m_Times[1], place * 0.085f) << "the leftmost starts first";
        EXPECT_FLOAT_EQ(dance->m_JumpHeight, 48.0f);
        EXPECT_FALSE(dance->isStopped());
    }
    cAssist::removeDance(row);
    Step();
    EXPECT_EQ(row->transform()->GetChild(0)->gameObject()->GetComponent<mb2dDance>(), nullptr);
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0);
    // Parameters outside 0 to 1 are held at the end points. At 0.5 the weights are 1/4, 1/2, 1/4:
    // x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 = 1, so the curve passes below p1.
    EXPECT_EQ(cAssist::CalcSpline2(p0, p1, p2, -1), p0);
    EXPECT_EQ(cAssist::CalcSpline2(p0, p1, p2, 2), p2);
    EXPECT_EQ(cAssist::CalcSpline2(p0, p1, p2, 0.5f), Vector3(1, 1, 0));
}

TEST_F(mb2dMotionTest, ABurstTakesTheSameRealTimeAtAnyTimeScale) {
    for (const float scale : {1.0f, 0.1f, 0.0f}) {
        Time::set_timeScale(scale);
        const Obj<GameObject> obj = GameObject::Create(System::String(u"burst"));
        const Obj<mb2dExpand> burst = obj->AddComponent<mb2dExpand>();
        burst->start();
        Step(0.05);
        EXPECT_EQ(burst->m_Phase, mb2dExpand::ePhase::Wait) << "opaque at once, scale " << scale;
        Step(0.05);
        EXPECT_EQ(burst->m_Phase, mb2dExpand::ePhase::FadeOut) << scale;
        float last = 1;
        int frames = 0;
        // The null check comes first because the burst destroys itself, after which its phase
        // can't be read.
        while (burst != nullptr && burst->m_Phase == mb2dExpand::ePhase::FadeOut && frames < 40) {
            Step(0.05);
            ++frames;
            if (burst != nullptr && burst->m_Phase == mb2dExpand::ePhase::FadeOut) {
                const float s = obj->transform()->localScale().x;
                EXPECT_GT(s, last);
                EXPECT_LT(s, 7.0f);
                last = s;
            }
        }
        // 5 frames * 0.05 s, counting the frame that leaves the phase. At scale 0 scaled time
        // stands still, so only unscaled time can get there.
        EXPECT_EQ(frames, 5) << "0.25 s of real time at scale " << scale;
        Step(0.05);
        EXPECT_EQ(burst, nullptr) << "destroyed with its object";
    }
}

TEST_F(mb2dMotionTest, ALineMessageRunsOnceAndSendsEchoesOnlyWhenAsked) {
    for (const bool echoes : {false, true}) {
        const Obj<GameObject> holder = GameObject::Create(System::String(u"holder"));
        const Obj<mbLineMessage> line = holder->AddComponent<mbLineMessage>();
        line->m_Expand = echoes;
        line->createMessage(GameObject::Create(System::String(u"message")));
        EXPECT_EQ(holder->name().ToUTF8(), "mbLineMessage");
        line->start();
        Step(0.125);
        line->start(); // a running message is not restarted
        Step(0.125);
        // After 0.25 s the message is in its stay; a restart by the second start() would have left
        // it only 0.125 s in.
        EXPECT_EQ(line->m_Phase, mbLineMessage::ePhase::Wait);
        for (int i = 0; i < 11; ++i) // 1.375 s of the stay
            Step(0.125);
        EXPECT_EQ(line->m_Echoes, echoes ? 2 : 0) << "echoes leave at 1.1 s and 1.35 s of the stay";
        // Another 0.75 s covers the rest of the stay, the fade and the destruction.
        for (int i = 0; i < 6; ++i)
            Step(0.125);
        EXPECT_EQ(line, nullptr) << "faded out and destroyed";
        // The object handed to createMessage goes away along with its holder.
        EXPECT_EQ(GameObject::Find(System::String(u"message")), nullptr);
    }
}

} // namespace
} // namespace Tovrin1::Duel
