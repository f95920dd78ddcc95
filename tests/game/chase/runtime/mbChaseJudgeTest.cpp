// The action judge: the grade a pass earns (cool, nice, none), what a jump or slide over a fence counts, the timed
// judge, cancelling on a hit, how the cool gates set a judge up, and the stage switching judges off.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseJudge.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using eType = cChaseCollision::eType;

// Most tests put a judge on an obstacle, run the stage frame by frame and compare the counters of
// the shared battle parameters from before and after. Those counters belong to one instance,
// fetched here, and keep their values from case to case, so the checks look at differences and
// never at absolute values. The fixture first brings the stage to its race state; a test then
// places an obstacle, sets the player's action, and lets a pass, a hit or elapsed time settle the
// judgement. The last two tests leave the counters alone and check how judges are set up by the
// gates and stopped by the stage.
Tovrin1::GM::cBattleParam& JudgeBattle() { return *Tovrin1::GM::cBattleParam::instance(); }

} // namespace

class mbChaseJudgeTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        BuildStage(true);
        // A fatal failure in SetUp keeps gtest from running the test body, so no judgement is
        // checked on a stage that is not racing yet.
        ASSERT_TRUE(StepUntil([this] { return mm->IsRaceStatRace(); }));
    }

    // An obstacle 5 m ahead of the player (a child of the player object, so the player's frame is its parent's);
    // tagged as a course gimmick when `gimmick`, its gate carrying a fence attack when `fence`.
    Obj<mbChaseJudge> Obstacle(eType type, int hitId, bool gimmick, bool fence) {
        root = GameObject::Create(u"obstacle");
        // Hanging under the player keeps the obstacle at a fixed distance however far the player
        // runs, so only a change of the local position can make it count as passed.
        root->transform()->set_parent(mm->GetPlayer()->transform());
        root->transform()->set_localPosition(Vector3(0, 0, 5));
        if (gimmick)
            root->AddComponent<cChaseID>();
        const Obj<GameObject> gate = GameObject::Create(u"hitCool0");
        gate->transform()->set_parent(root->transform());
        if (fence)
            gate->AddComponent<cChaseAttackInfo>()->m_Kind = eStageParamKind::FENCE_HIT;
        const Obj<mbChaseJudge> judge = root->AddComponent<mbChaseJudge>();
        judge->m_MakeMap = mm;
        judge->m_Object = gate;
        judge->m_Type = type;
        judge->m_HitId = hitId;
        judge->m_Gimic = gimmick;
        // These are the same waits SetJudge gives: 0 for a gimmick, which is judged by passing it,
        // and 1 s for anything else, which is judged by time.
        judge->m_Wait = gimmick ? 0.0f : 1.0f;
        return judge;
    }
    // Moves the obstacle from 5 in front of the player to 2.5 behind. It acts on the obstacle made
    // last, since each call of Obstacle replaces root.
    void Pass() { root->transform()->set_localPosition(Vector3(0, 0, -2.5f)); }
    void Behaviour(bool jump, bool slide) {
        const Obj<cPlayer01Behaviour> beh = mm->get_ChasePlayer()->GetPlayerBehavior();
        beh->m_IsJump = jump;
        // A slide kind of -1 means no slide; 0 already is one, so clearing the action must write
        // -1 and not 0.
        beh->m_SlideKind = slide ? 0 : -1;
    }

    Obj<GameObject> root;
};

// The last four numbers of a row are the expected increases. In the semi-auto row a cool gate (hit
// ID 2) adds 0 cool and 1 nice, while the jump is still counted. In the last row the slide adds
// nothing, because the gate asks for a jump.
TEST_F(mbChaseJudgeTest, APassedGimmickReportsItsGradeAndCountsAFenceClearedByTheAction) {
    const struct {
        const char* name;
        eType type;
        int hitId;
        bool jump, slide, semiAuto, fence;
        int cool, nice, jumps, slides;
    } cases[] = {
        {"cool gate, no jump", eType::TYPE_JUMP, 2, false, false, false, true, 1, 0, 0, 0},
        {"cool gate, jumped", eType::TYPE_JUMP, 2, true, false, false, true, 1, 0, 1, 0},
        {"cool gate in semi-auto", eType::TYPE_JUMP, 2, true, false, true, true, 0, 1, 1, 0},
        {"nice gate, slid", eType::TYPE_SLIDE, 1, false, true, false, true, 0, 1, 0, 1},
        {"jumped, no fence attack", eType::TYPE_JUMP, 2, true, false, false, false, 1, 0, 0, 0},
        {"slid past a jump gate", eType::TYPE_JUMP, 1, false, true, false, true, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bp = JudgeBattle();
        const int cool = bp.coolActionCount, nice = bp.niceActionCount;
        const int jumps = bp.gimicJumpCount, slides = bp.gimicSlideCount;
        mm->set_InputSemiAuto(c.semiAuto);
        mm->m_niceDodgeTime = -100; // no reward in the last second
        const Obj<mbChaseJudge> judge = Obstacle(c.type, c.hitId, true, c.fence);
        Behaviour(c.jump, c.slide);
        Step();
        EXPECT_NE(judge, nullptr) << "not passed yet";
        // The action ends before the obstacle is passed, so a jump or slide that gets counted must
        // have been noted by the judge in the earlier frame.
        Behaviour(false, false);
        Pass();
        Step();
        Step();
        // The handle compares equal to null once its component has been destroyed, which is how
        // these tests see that a judge is finished.
        EXPECT_EQ(judge, nullptr) << "judged and gone";
        EXPECT_EQ(bp.coolActionCount - cool, c.cool);
        EXPECT_EQ(bp.niceActionCount - nice, c.nice);
        EXPECT_EQ(bp.gimicJumpCount - jumps, c.jumps);
        EXPECT_EQ(bp.gimicSlideCount - slides, c.slides);
        // The cases share one stage, so the input mode has to go back before the next row.
        mm->set_InputSemiAuto(false);
    }
}

TEST_F(mbChaseJudgeTest, AHitOnThePlayerCancelsTheJudgement) {
    const auto& bp = JudgeBattle();
    const int rewards = bp.coolActionCount + bp.niceActionCount;
    // The obstacle is never moved behind the player here, so the judge can only disappear because
    // of the hit.
    const Obj<mbChaseJudge> judge = Obstacle(eType::TYPE_MOVE, 2, true, true);
    Step();
    mm->get_ChasePlayer()->DamageWaitCount = 1.0f;
    Step();
    Step();
    EXPECT_EQ(judge, nullptr);
    EXPECT_EQ(bp.coolActionCount + bp.niceActionCount, rewards) << "no nice dodge";
}

TEST_F(mbChaseJudgeTest, ATimedJudgeReportsWhenItsWaitIsOver) {
    const auto& bp = JudgeBattle();
    // Frames of 0.3 s: 0.9 s is not over, 1.2 s is. Frames of 0.25 s land exactly on 1 s, which is over too (a
    // wait left at exactly 0 would otherwise never be judged).
    const struct {
        double frame;
        int framesBefore;
    } cases[] = {{0.3, 3}, {0.25, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Set again for each case, so that a reward given in the earlier one cannot pass for a
        // recent one.
        mm->m_niceDodgeTime = -100;
        const int nice = bp.niceActionCount;
        const Obj<mbChaseJudge> judge = Obstacle(eType::TYPE_MOVE, 1, false, false);
        for (int i = 0; i < c.framesBefore; ++i)
            Step(c.frame);
        EXPECT_NE(judge, nullptr);
        EXPECT_EQ(bp.niceActionCount, nice);
        // The fourth frame ends the wait: 4 x 0.3 = 1.2 s, or 4 x 0.25 = 1 s, which binary
        // fractions hold without rounding.
        Step(c.frame);
        Step();
        EXPECT_EQ(judge, nullptr);
        EXPECT_EQ(bp.niceActionCount, nice + 1);
    }
}

TEST_F(mbChaseJudgeTest, TheCoolGatesSetUpOneJudgePerEffectRoot) {
    const Obj<cChaseCollision> body = GameObject::Create(u"bikecollision")->AddComponent<cChaseCollision>();
    body->m_MakeMap = mm;
    const struct {
        bool tagged;
        bool gimmick;
        float wait;
    } cases[] = {{true, true, 0.0f}, {false, false, 1.0f}};
    for (const auto& c : cases) {
        const Obj<GameObject> obstacle = GameObject::Create(u"obstacle");
        if (c.tagged)
            obstacle->AddComponent<cChaseID>();
        const Obj<GameObject> gateObj = GameObject::Create(u"hitCool1");
        gateObj->transform()->set_parent(obstacle->transform());
        const Obj<cChaseCollision> gate = gateObj->AddComponent<cChaseCollision>();
        gate->m_EffRoot = obstacle->transform();
        gate->m_Type = eType::TYPE_SLIDE;

        // The first flag picks the grade, true giving hit ID 2 and false 1. The second tells
        // entering the gate from staying in it.
        body->SetJudge(gate, true, true);
        const Obj<mbChaseJudge> judge = obstacle->GetComponent<mbChaseJudge>();
        ASSERT_NE(judge, nullptr);
        EXPECT_EQ(judge->m_MakeMap, mm);
        EXPECT_EQ(judge->m_Object, gateObj);
        EXPECT_EQ(judge->m_Type, eType::TYPE_SLIDE);
        EXPECT_EQ(judge->m_HitId, 2);
        EXPECT_EQ(judge->m_Gimic, c.gimmick);
        EXPECT_FLOAT_EQ(judge->m_Wait, c.wait);

        // The same judge handle shows the new grade, so a second gate under the same effect root
        // updates the judge instead of adding one.
        body->SetJudge(gate, false, true);
        EXPECT_EQ(judge->m_HitId, 1) << "the later gate's grade";
        // A value that is neither 0 nor 1 shows whether the stay wrote the wait: the tagged
        // obstacle keeps 0.3, the untagged one goes back to 1.
        judge->m_Wait = 0.3f;
        body->SetJudge(gate, true, false);
        EXPECT_FLOAT_EQ(judge->m_Wait, c.tagged ? 0.3f : 1.0f) << "a stay re-arms only a timed judge";
        EXPECT_EQ(obstacle->GetComponents<mbChaseJudge>()->Length(), 1);
    }
    body->SetJudge(nullptr, true, true); // no gate: nothing
}

TEST_F(mbChaseJudgeTest, TheCourseTearDownSwitchesEveryJudgeOff) {
    const Obj<GameObject> obstacle = GameObject::Create(u"obstacle");
    obstacle->transform()->set_parent(mm->transform());
    const Obj<mbChaseJudge> judge = obstacle->AddComponent<mbChaseJudge>();
    // No frame is run after this call, so the flag must be set by the tear-down itself.
    cMakeMap::DestroyAll();
    EXPECT_TRUE(judge->m_Stop);
}

} // namespace ChaseStageTests
