// Enemy type 065, the acid rider: the entries' worked values (the two kinds differing only in the name, the poison
// damage 1 below 1) and refusals; the depth steering's three regimes; the sequence (kind 01 rides back first, then
// follows the player's depth, leans towards the player, releases one acid sideways and leaves, removed at depth
// 10); a hold during the attack motion cancelling the acid; the acid's roll, band and single poison check.

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy065.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

namespace {
const std::vector<int32_t> kFull = {90, 100, 20, 200, 30, 30, 50, 1000, 500, 50, 5};
}

class cChaseEnemy065Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy065> Enter065(eItemKind kind, std::vector<int32_t> target, int32_t posX = 20) {
        return RefAs<cChaseEnemy065>(Enter(65, kind, posX, std::move(target)));
    }
    template <class B> std::vector<Ref<B>> Of() const {
        std::vector<Ref<B>> out;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr)
                out.push_back(r);
        return out;
    }
    Ref<cChaseBulletE0651> Acid(float x, float distance, float side) {
        cChaseBulletE0651::preload();
        const Ref<cChaseBulletE0651> a = MakeRef<cChaseBulletE0651>(mm->gameObject());
        a->BULLET_DIRECTION = TavroEngine::Vector3(side, 0, 0);
        a->BULLET_DISTANCE = distance;
        a->ATK_POISON_RATE = 100.0f;
        a->m_ScaleX = cMakeMap::GetLaneSize();
        a->m_ScaleZ = cMakeMap::GetCollision2DScaleY();
        if (a->EntryDirect(mm->transform(), x, 1.2f, mm->GetPlayerZ()) == nullptr)
            return nullptr;
        mm->AddBullets(a);
        return a;
    }
};

TEST_F(cChaseEnemy065Test, TheEntriesTakeTheirWorkedValuesAndRefuseTheOtherKinds) {
    StartRace();
    struct Row {
        eItemKind kind;
        int32_t posX;
        int32_t t10;
        float x, xadd, damage;
        const char16_t* name;
    };
    for (const Row r : {Row{eItemKind::ENEMY_065_01, 20, 0, 0.0f, 0.5f, 1.0f, u"enemy065_01"},
                        Row{eItemKind::ENEMY_065_02, 30, -3, 1.0f, -0.5f, 1.0f, u"enemy065_02"},
                        Row{eItemKind::ENEMY_065_01, 15, 4, -0.5f, 0.5f, 4.0f, u"enemy065_01"}}) {
        SCOPED_TRACE(r.posX);
        std::vector<int32_t> t = kFull;
        t[10] = r.t10;
        const Ref<cChaseEnemy065> e = Enter065(r.kind, t, r.posX);
        ASSERT_NE(e, nullptr);
        const mbChaseEnemy065& b = *e->m_Beh;
        EXPECT_FLOAT_EQ(b.get_ATK01_MOVE_TIME1(), 1.0f);
        EXPECT_FLOAT_EQ(b.get_ATK01_MOVE_SPD1(), 2.0f);
        EXPECT_FLOAT_EQ(b.get_ATK01_MOVE_TIME2(), 2.0f);
        EXPECT_FLOAT_EQ(b.get_ATK01_MOVE_SPD2(), 3.0f);
        EXPECT_FLOAT_EQ(b.get_ATK01_ACID_DISTANCE(), 3.0f);
        EXPECT_FLOAT_EQ(b.get_ATK01_ATKED_WAIT(), 0.5f);
        EXPECT_FLOAT_EQ(b.get_ATK01_POISON_RATE(), 100.0f);
        EXPECT_FLOAT_EQ(b.get_ATK01_POISON_SLIP_TIME(), 5.0f);
        EXPECT_FLOAT_EQ(b.get_ATK01_POISON_SLIP_INTERVAL(), 0.5f);
        EXPECT_FLOAT_EQ(b.get_ATK01_POISON_SLIP_DAMAGE(), r.damage);
        EXPECT_FLOAT_EQ(e->m_X, r.x);
        EXPECT_FLOAT_EQ(e->m_Xadd, r.xadd);
        EXPECT_FLOAT_EQ(e->m_Z, cMakeMap::GetPlayerOffset() + 90.0f * 0.1f / 0.3f);
        EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_PATTERN1) << "set by the entry; the behaviour sets kind 02's";
        EXPECT_EQ(e->get_IllSize(), 1);
        EXPECT_EQ(e->GetObject()->name(), System::String(r.name));
    }
    Frame();
    const auto& all = mm->get_ChaseEnemies();
    EXPECT_EQ(all[all.size() - 2]->m_Type, cChaseEnemy::eAIType::AI_PATTERN2) << "kind 02 runs pattern 2";
    const size_t before = all.size();
    for (const eItemKind k : {eItemKind::ENEMY_065_03, eItemKind::ENEMY_065_04})
        EXPECT_EQ(Enter065(k, kFull), nullptr);
    EXPECT_EQ(Enter065(eItemKind::ENEMY_065_01, {90, 100, 20, 200, 30, 30, 50, 1000, 500, 50}), nullptr)
        << "the kind reads eleven";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// setDirection steers along the depth only: stopped within 0.1, slowed within |speed| in proportion to the distance
// left, and back at half speed when the target lies against the travel.
TEST_F(cChaseEnemy065Test, TheDepthSteeringStopsSlowsAndTurnsBack) {
    StartRace();
    const Ref<cChaseEnemy065> e = Enter065(eItemKind::ENEMY_065_01, kFull);
    ASSERT_NE(e, nullptr);
    mbChaseEnemy065& b = *e->m_Beh;
    b.m_ScaleZ = 2.2f;
    b.m_Z = 20.0f;
    struct Row {
        float target, speed;
        bool moving;
        float vy;
    };
    for (const Row r : {Row{20.05f, 3.0f, false, 0}, Row{30.0f, 3.0f, true, 3.0f}, Row{21.5f, 3.0f, true, 1.5f},
                        Row{10.0f, 3.0f, true, -1.5f}, Row{30.0f, -2.0f, true, 1.0f}, Row{10.0f, -2.0f, true, -2.0f}}) {
        SCOPED_TRACE(r.target);
        EXPECT_EQ(b.setDirection(r.target, r.speed), r.moving);
        EXPECT_NEAR(e->get_Move2D()->GetDirectionY(), r.vy, 1e-5f);
        EXPECT_EQ(e->get_Move2D()->GetDirectionX(), 0.0f);
    }
}

// Kind 01 from the left of the player: back down the road first, then the player's depth, the lean to the right,
// one acid rolling right with 065's attack, "Direction" straight again, and the removal at depth 10.
TEST_F(cChaseEnemy065Test, TheRiderRidesBackFollowsLeansReleasesOneAcidAndLeaves) {
    StartRace();
    const Ref<cChaseEnemy065> e = Enter065(eItemKind::ENEMY_065_01, kFull, 15);
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy065> b = e->m_Beh;
    const float startZ = e->m_Z;
    float lowestZInMove1 = startZ, maxLean = 0, lastLean = -1;
    Ref<cChaseBulletE0651> acid;
    int32_t acids = 0, goneAt = -1, smokeSounds = 0;
    for (int32_t f = 0; f < 900; ++f) {
        Frame();
        for (const std::string& s : soundsThisFrame)
            smokeSounds += s == "se_chase_aepyornis_smoke";
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (f < 30)
            lowestZInMove1 = std::min(lowestZInMove1, b->m_Z);
        lastLean = b->m_Anim->GetFloat(b->STATE_DIRECTION);
        maxLean = std::max(maxLean, lastLean);
        if (const auto a = Of<cChaseBulletE0651>(); !a.empty() && acid == nullptr) {
            acid = a.front();
            const Obj<cChaseAttackInfo> info = acid->GetObject()->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->m_Kind, eStageParamKind::ENEMY_065_ATTACK1);
            EXPECT_FLOAT_EQ(acid->BULLET_DIRECTION.x, 1.0f) << "towards the player";
            EXPECT_NEAR(acid->m_X, b->m_X + 0.8f, 0.2f);
            EXPECT_FLOAT_EQ(acid->BULLET_SPEED, 1.0f) << "3 lanes in 3 s";
        }
        acids = std::max(acids, int32_t(Of<cChaseBulletE0651>().size()));
    }
    EXPECT_LT(lowestZInMove1, startZ - 1.0f) << "kind 01 first rides back";
    EXPECT_FLOAT_EQ(maxLean, 1.0f);
    EXPECT_EQ(acids, 1);
    EXPECT_EQ(smokeSounds, 1);
    EXPECT_FLOAT_EQ(lastLean, 0.0f) << "straight again as it leaves";
    EXPECT_GT(goneAt, 0);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::NOTHING) << "left, not killed";
    CompareGolden("enemy065_kind01");
}

// A freeze during the attack motion, before its last 0.0615 s, cancels the acid for good; the rider still leaves.
TEST_F(cChaseEnemy065Test, AHoldDuringTheMotionCancelsTheAcid) {
    StartRace();
    const Ref<cChaseEnemy065> e = Enter065(eItemKind::ENEMY_065_02, kFull, 30);
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy065> b = e->m_Beh;
    int32_t f = 0;
    for (; f < 600 && b->m_motionDamageEnable; ++f)
        Frame();
    ASSERT_FALSE(b->m_motionDamageEnable) << "the attack motion began";
    e->m_FreezeCount = 0.5f;
    bool gone = false, created = false, acid = false;
    for (; f < 1500 && !gone; ++f) {
        Frame();
        gone = e->GetObject() == nullptr;
        created = created || (!gone && b->m_createdAttack);
        acid = acid || !Of<cChaseBulletE0651>().empty();
    }
    EXPECT_TRUE(gone) << "it leaves all the same";
    EXPECT_FALSE(created);
    EXPECT_FALSE(acid);
}

// The acid rolls BULLET_DISTANCE in LIFE_TIME and as long again while it fades; without a distance it stays; past
// 2.6 its phase ends at once and it goes the next update; its one poison check may come in the fading phase. (The
// player-defence rate is still the model's stand-in clamped to 0..1, so the roll itself is not asserted.)
TEST_F(cChaseEnemy065Test, TheAcidRollsEndsOutsideTheBandAndPoisonsOnce) {
    StartRace();
    const Ref<cChaseBulletE0651> still = Acid(0.0f, 0.0f, 1.0f);
    const Ref<cChaseBulletE0651> roll = Acid(-1.0f, 1.5f, 1.0f);
    const Ref<cChaseBulletE0651> edge = Acid(2.55f, 3.0f, 1.0f);
    ASSERT_NE(still, nullptr);
    ASSERT_NE(roll, nullptr);
    ASSERT_NE(edge, nullptr);
    bool edgeFading = false;
    int32_t edgeEndFrame = -1;
    for (int32_t f = 0; f < 45; ++f) {
        Frame();
        if (edge->GetObject() != nullptr && edge->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL2 && !edgeFading) {
            edgeFading = true;
            edgeEndFrame = f;
            EXPECT_GT(edge->m_X, cChaseBulletE0651::LATERAL_BAND);
        }
        if (edgeFading && edge->GetObject() == nullptr) {
            EXPECT_EQ(f, edgeEndFrame + 1) << "destroyed the update after";
            edgeFading = false;
            edgeEndFrame = -2;
        }
    }
    EXPECT_EQ(edgeEndFrame, -2);
    EXPECT_FLOAT_EQ(still->m_X, 0.0f);
    EXPECT_NEAR(roll->m_X, -1.0f + 0.5f * 1.5f, 0.05f) << "1.5 s of a 3 s roll over 1.5 lanes";
    for (int32_t f = 0; f < 60; ++f)
        Frame();
    ASSERT_EQ(roll->m_State, cChaseEnemy::eAIState::AI_STATE_ACCEL2);
    EXPECT_NEAR(roll->m_X, 0.5f + 0.25f, 0.05f) << "it rolls on while fading";
    // Its bombs are gone, but its one roll comes at the first damage display.
    roll->m_X = mm->GetPlayerX();
    mm->set_DamageCameraCountW(0.5f);
    Frame();
    EXPECT_TRUE(roll->m_hitted) << "checked while fading";
    EXPECT_TRUE(still->m_hitted);
    mm->set_DamageCameraCountW(0);
    for (int32_t f = 0; f < 120; ++f)
        Frame();
    EXPECT_EQ(roll->GetObject(), nullptr) << "gone after the fade";
}

// The death motion goes through the behaviour's animator: a killing hit sets it even when the logic has no animator
// of its own.
TEST_F(cChaseEnemy065Test, AKillingHitSetsTheDeathMotionThroughTheBehaviour) {
    StartRace();
    const Ref<cChaseEnemy065> e = Enter065(eItemKind::ENEMY_065_01, kFull);
    ASSERT_NE(e, nullptr);
    Frame();
    const Obj<TavroEngine::Animator> anim = e->m_Beh->m_Anim;
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(AttachContentAnimator(anim, "enemies/models/enemy065.gltf", "enemies/enemy065_animator.json"));
    e->m_Anim = nullptr;
    e->m_HP = 1;
    Hit(*e, 5, 1);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_DEAD);
    EXPECT_TRUE(anim->GetBool(e->m_Beh->STATE_DEATH));
}

} // namespace ChaseStageTests
