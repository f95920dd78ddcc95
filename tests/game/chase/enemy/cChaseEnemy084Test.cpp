// Enemy type 084, the ice-and-claw beast: the entries' worked values with their floors and the reversal flag, the
// refusals, the signal under "Head"; the claw rush (runs ahead, falls back, rushes with its hitting scratch, freeze
// and suction cancelled, retreats and is removed), with its golden trace; the head's side before the cast; the ice
// (the block above the player with its shadow, the fall and the crash with the splinters, the block lying 3 s after
// landing, the shadow gone 10 s after its entry) and the caster's removal.

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletE0841.h"
#include "game/chase/enemy/types/cChaseEnemy084.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include <algorithm>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

namespace {
const std::vector<int32_t> kClaw = {45, 0, 100, 10, 20, 10, 40};
const std::vector<int32_t> kIce = {45, 0, 100, 2, 50, 10, 10, 300};
} // namespace

class cChaseEnemy084Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy084> Enter084(eItemKind kind, std::vector<int32_t> target, int32_t posX = 20) {
        return RefAs<cChaseEnemy084>(Enter(84, kind, posX, std::move(target)));
    }
    template <class B> std::vector<Ref<B>> Of() const {
        std::vector<Ref<B>> out;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr)
                out.push_back(r);
        return out;
    }
};

TEST_F(cChaseEnemy084Test, TheEntriesTakeTheirWorkedValuesAndFloorsAndRefuseTheOtherKinds) {
    StartRace();
    const Ref<cChaseEnemy084> a = Enter084(eItemKind::ENEMY_084_01, kClaw, 30);
    ASSERT_NE(a, nullptr);
    const mbChaseEnemy084& ba = *a->m_Beh;
    EXPECT_FLOAT_EQ(ba.ATK01_WAIT1, 1.0f);
    EXPECT_FLOAT_EQ(ba.ATK01_MOVE_SPD1, 0.5f);
    EXPECT_FLOAT_EQ(ba.ATK01_ATTACK_Z, 2.0f);
    EXPECT_FLOAT_EQ(ba.ATK01_MOVE_SPD2, 2.0f);
    EXPECT_FLOAT_EQ(ba.ATK01_POS_LEN, 4.0f);
    EXPECT_FLOAT_EQ(a->m_X, 1.0f);
    EXPECT_FLOAT_EQ(a->m_Z, cMakeMap::GetPlayerOffset() + 15.0f);
    EXPECT_EQ(a->GetObject()->name(), System::String(u"enemy084_01"));
    ASSERT_NE(a->m_Signal, nullptr) << "under Head";
    EXPECT_EQ(a->m_Signal->transform()->parent()->name(), System::String(u"Head"));
    EXPECT_FLOAT_EQ(a->m_Signal->transform()->localPosition().y, ba.SIGNAL_POSY);
    // Every zero below its floor, the reversal after the speed.
    const Ref<cChaseEnemy084> floors = Enter084(eItemKind::ENEMY_084_01, {45, 1, 0, 0, 0, 0, 0});
    ASSERT_NE(floors, nullptr);
    const mbChaseEnemy084& bf = *floors->m_Beh;
    EXPECT_FLOAT_EQ(bf.ATK01_WAIT1, 0.01f);
    EXPECT_FLOAT_EQ(bf.ATK01_MOVE_SPD1, -0.05f);
    EXPECT_FLOAT_EQ(bf.ATK01_ATTACK_Z, 0.1f);
    EXPECT_FLOAT_EQ(bf.ATK01_MOVE_SPD2, 0.2f);
    EXPECT_FLOAT_EQ(bf.ATK01_POS_LEN, 0.1f);
    const Ref<cChaseEnemy084> ice = Enter084(eItemKind::ENEMY_084_02, kIce);
    ASSERT_NE(ice, nullptr);
    const mbChaseEnemy084& bi = *ice->m_Beh;
    EXPECT_FLOAT_EQ(bi.ATK02_WAIT2, 1.0f);
    EXPECT_FLOAT_EQ(bi.ATK02_MOVE_SPD2, 2.0f);
    EXPECT_FLOAT_EQ(bi.ATK02_BULLET_WAIT, 0.5f);
    EXPECT_FLOAT_EQ(bi.ATK02_BULLET_SPD, 10.0f);
    EXPECT_FLOAT_EQ(bi.ATK02_BULLET_SCALE, 1.0f);
    EXPECT_FLOAT_EQ(bi.ATK02_WAIT3, 3.0f);
    EXPECT_EQ(ice->GetObject()->name(), System::String(u"enemy084_02"));
    const Ref<cChaseEnemy084> iceFloors = Enter084(eItemKind::ENEMY_084_02, {45, 1, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(iceFloors, nullptr);
    const mbChaseEnemy084& bj = *iceFloors->m_Beh;
    EXPECT_FLOAT_EQ(bj.ATK02_WAIT2, 0.01f);
    EXPECT_FLOAT_EQ(bj.ATK02_MOVE_SPD2, -1.0f);
    EXPECT_FLOAT_EQ(bj.ATK02_BULLET_WAIT, 0.0f) << "no floor";
    EXPECT_FLOAT_EQ(bj.ATK02_BULLET_SPD, 1.0f);
    EXPECT_FLOAT_EQ(bj.ATK02_BULLET_SCALE, 0.1f);
    EXPECT_FLOAT_EQ(bj.ATK02_WAIT3, 0.01f);
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_084_03, eItemKind::ENEMY_084_04})
        EXPECT_EQ(Enter084(k, kIce), nullptr);
    EXPECT_EQ(Enter084(eItemKind::ENEMY_084_01, {45, 0, 100, 10, 20, 10}), nullptr) << "the rush reads seven";
    EXPECT_EQ(Enter084(eItemKind::ENEMY_084_02, {45, 0, 100, 2, 50, 10, 10}), nullptr) << "the ice reads eight";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// A kind of another type makes the body unconfigured: the entry's first lane and depth 0, no parent, no name, the
// behaviour's body node for the fades, and no attack ever starts.
TEST_F(cChaseEnemy084Test, AKindOfAnotherTypeStandsUnconfiguredAndNeverAttacks) {
    StartRace();
    const Ref<cChaseEnemy084> e = Enter084(eItemKind::ENEMY_058_01, kIce, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy084(Clone)"));
    EXPECT_EQ(e->GetObject()->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(e->m_X, 1.0f) << "posX - 2";
    EXPECT_FLOAT_EQ(e->m_Z, 0.0f);
    EXPECT_EQ(e->BODY_ROOT, e->m_Beh->BODY_ROOT.ToUTF8());
    EXPECT_EQ(e->m_Eai, cChaseEnemy084::EAI_01_RUN);
    ASSERT_NE(e->get_Collision2D(), nullptr);
    EXPECT_EQ(e->get_Collision2D()->layer(), 18);
    for (int32_t f = 0; f < 90; ++f)
        Frame();
    EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_NONE) << "no attack set a pattern";
    EXPECT_EQ(e->m_Beh->m_scratchHit, nullptr);
    EXPECT_TRUE(Of<cChaseBulletE0841>().empty());
}

// The claw rush: ahead first, back towards the player, then the rush with the hitting scratch (084's first attack,
// about 0.5 s), freeze and suction no longer holding it, and the retreat to its removal.
TEST_F(cChaseEnemy084Test, TheClawRushRunsAheadFallsBackRushesWithItsScratchAndRetreats) {
    StartRace();
    const Ref<cChaseEnemy084> e = Enter084(eItemKind::ENEMY_084_01, kClaw);
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy084> b = e->m_Beh;
    const float startZ = e->m_Z;
    float highestZ = startZ;
    int32_t scratchFrames = 0, goneAt = -1;
    bool cancelled = false;
    for (int32_t f = 0; f < 1200; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (f < 30)
            highestZ = std::max(highestZ, b->m_Z);
        if (b->m_scratchHit != nullptr) {
            ++scratchFrames;
            const Obj<cChaseAttackInfo> info = b->m_scratchHit->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->m_Kind, eStageParamKind::ENEMY_084_ATTACK1);
            EXPECT_FLOAT_EQ(info->m_SpeedDeceleration, 10.0f);
            cancelled = e->get_FreezeCancel() && e->get_SuctionCancel();
        }
    }
    EXPECT_GT(highestZ, startZ + 0.5f) << "it runs ahead first";
    EXPECT_NEAR(scratchFrames, 15, 2) << "the scratch hits for 0.5 s";
    EXPECT_TRUE(cancelled);
    EXPECT_GT(goneAt, 0);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::NOTHING) << "left, not killed";
    CompareGolden("enemy084_kind01");
}

// The scratches alone (started by hand on an unconfigured beast): a beast already sucked in keeps the hitting
// scratch for the one frame after it is made; without a control object no scratch is made at all.
TEST_F(cChaseEnemy084Test, TheHittingScratchLastsOneFrameUnderSuctionAndNeedsTheControlObject) {
    StartRace();
    for (const bool control : {true, false}) {
        const Ref<cChaseEnemy084> e = Enter084(eItemKind::ENEMY_058_01, kIce);
        ASSERT_NE(e, nullptr);
        const Obj<mbChaseEnemy084> b = e->m_Beh;
        Frame();
        if (!control)
            TavroEngine::Object::DestroyImmediate(e->GetControlObject());
        b->ATK01_EF1_TIME = b->ATK01_EF_TIME = 0;
        b->m_Suctioned = true;
        b->StartCoroutine(b->ActionAttack1A());
        int32_t hitFrames = 0;
        for (int32_t f = 0; f < 10; ++f) {
            Frame();
            hitFrames += b->m_scratchHit != nullptr ? 1 : 0;
        }
        EXPECT_EQ(hitFrames, control ? 1 : 0) << control;
    }
}

// The head's side before the cast: none inside the 60-degree front cone, else towards the player; a player behind
// turns it by the side alone.
TEST_F(cChaseEnemy084Test, TheHeadTurnsToThePlayersSideOutsideTheFrontCone) {
    StartRace();
    const Ref<cChaseEnemy084> e = Enter084(eItemKind::ENEMY_084_02, kIce);
    ASSERT_NE(e, nullptr);
    mbChaseEnemy084& b = *e->m_Beh;
    const float px = mm->GetPlayerX(), pz = mm->GetPlayerZ();
    struct Row {
        float x, z, side;
    };
    for (const Row r : {Row{px, pz - 5.0f, 0}, Row{px - 2.5f, pz - 0.2f, 1}, Row{px + 2.5f, pz - 0.2f, -1},
                        Row{px - 1.0f, pz + 3.0f, 1}, Row{px + 1.0f, pz + 3.0f, -1}}) {
        SCOPED_TRACE(r.x);
        b.m_X = r.x;
        b.m_Z = r.z;
        b.setNeckDirection();
        EXPECT_FLOAT_EQ(b.m_Side, r.side);
    }
}

// The ice: the block above the player with 084's first attack and its shadow with the second; the fall's sound,
// the crash's with the splinters; the block lies 3 s after landing, the shadow goes 10 s after its entry; the
// caster advances, fades out and is removed.
TEST_F(cChaseEnemy084Test, TheIceFallsOnThePlayerWithItsShadowAndSplinters) {
    StartRace();
    const Ref<cChaseEnemy084> e = Enter084(eItemKind::ENEMY_084_02, kIce);
    ASSERT_NE(e, nullptr);
    Ref<cChaseBulletE0841> block;
    Ref<cChaseBulletE0842> shadow;
    int32_t blockAt = -1, landedAt = -1, blockGoneAt = -1, shadowGoneAt = -1, casterGoneAt = -1;
    int32_t falls = 0, crashes = 0, splinters = 0;
    for (int32_t f = 0; f < 900; ++f) {
        Frame();
        for (const std::string& s : soundsThisFrame) {
            falls += s == "se_chase_nightmare_fall_ice";
            crashes += s == "se_chase_nightmare_crash_ice";
        }
        soundsThisFrame.clear();
        if (block == nullptr) {
            if (const auto a = Of<cChaseBulletE0841>(); !a.empty()) {
                block = a.front();
                blockAt = f;
                EXPECT_FLOAT_EQ(block->m_X, mm->GetPlayerX());
                EXPECT_FLOAT_EQ(block->m_Y, 3.0f);
                EXPECT_EQ(block->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind,
                          eStageParamKind::ENEMY_084_ATTACK1);
                shadow = block->m_shadowEff;
                ASSERT_NE(shadow, nullptr);
                EXPECT_EQ(shadow->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind,
                          eStageParamKind::ENEMY_084_ATTACK2);
            }
            continue;
        }
        splinters = std::max(splinters, int32_t(Of<cChaseBulletE0843>().size()));
        if (landedAt < 0 && block->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL3)
            landedAt = f;
        if (blockGoneAt < 0 && block->GetObject() == nullptr)
            blockGoneAt = f;
        if (shadowGoneAt < 0 && shadow->GetObject() == nullptr)
            shadowGoneAt = f;
        if (casterGoneAt < 0 && e->GetObject() == nullptr)
            casterGoneAt = f;
    }
    ASSERT_GT(blockAt, 0);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(crashes, 1) << "with the splinters, not at the landing";
    EXPECT_EQ(splinters, 1);
    ASSERT_GT(landedAt, 0);
    EXPECT_NEAR(blockGoneAt - landedAt, 90, 2) << "3 s after landing";
    EXPECT_NEAR(shadowGoneAt - blockAt, 300, 2) << "10 s after its entry";
    EXPECT_GT(casterGoneAt, blockAt);
}

// The death motion goes through the behaviour's animator: a killing hit sets it even when the logic has no animator
// of its own.
TEST_F(cChaseEnemy084Test, AKillingHitSetsTheDeathMotionThroughTheBehaviour) {
    StartRace();
    const Ref<cChaseEnemy084> e = Enter084(eItemKind::ENEMY_084_01, kClaw);
    ASSERT_NE(e, nullptr);
    Frame();
    const Obj<TavroEngine::Animator> anim = e->m_Beh->m_Anim;
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(AttachContentAnimator(anim, "enemies/models/enemy084.gltf", "enemies/enemy084_animator.json"));
    e->m_Anim = nullptr;
    e->m_HP = 1;
    Hit(*e, 5, 1);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_DEAD);
    EXPECT_TRUE(anim->GetBool(e->m_Beh->STATE_DEATH));
}

} // namespace ChaseStageTests
