// Enemy type 056, the flying rusher: the entry's worked values (no defaults) and refusals, the fade length only on
// the body node's fades, the whole attack (enters high and sinks, hovers turning towards the player, rushes with its
// hurting trail and its shoot-out flash, removed on reaching the player's zone), and a freeze in the wind-up
// (the rush is cancelled, the exit's hover, escape and fade follow).

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy056.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy056Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy056> Enter056(int32_t posX, std::vector<int32_t> target) {
        return RefAs<cChaseEnemy056>(Enter(56, eItemKind::ENEMY_056_01, posX, std::move(target)));
    }
};

TEST_F(cChaseEnemy056Test, EntryTakesItsWorkedValuesWithoutDefaultsAndRefusesTheOtherKinds) {
    StartRace();
    struct Row {
        int32_t posX;
        std::vector<int32_t> t;
        float x, z, wait1, speed, wait2, xadd;
    };
    const Row rows[] = {{20, {0, 300, 100, 500}, 0.0f, 20.0f, 3.0f, 10.0f, 5.0f, 0.5f},
                        {35, {60, 0, 0, 0}, 1.5f, 40.0f, 0.0f, 0.0f, 0.0f, -0.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.posX);
        const Ref<cChaseEnemy056> e = Enter056(r.posX, r.t);
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, r.x);
        EXPECT_FLOAT_EQ(e->m_Z, r.z);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WAIT1, r.wait1);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_ATK_SPEED, r.speed);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WAIT2, r.wait2);
        EXPECT_FLOAT_EQ(e->m_Xadd, r.xadd);
        EXPECT_FLOAT_EQ(e->m_OrbiumHitOffsetY, 1.0f);
        EXPECT_TRUE(e->get_QuakeCancel());
        EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy056_01"));
        EXPECT_EQ(e->m_Eai, cChaseEnemy056::EAI_01_RUN);
        EXPECT_NE(e->GetShadow(), nullptr);
    }
    for (eItemKind k : {eItemKind::ENEMY_056_02, eItemKind::ENEMY_056_03, eItemKind::ENEMY_056_04})
        EXPECT_EQ(Enter(56, k, 20, {60, 100, 100, 300}), nullptr);
    EXPECT_EQ(Enter056(20, {60, 100, 100}), nullptr);
}

// The flyers' entry makes the prefab before it looks at the kind: a kind of another type handed to one of them gets
// the body and the common tail (collisions, layers, the behaviour's place, the first machine state) at the entry's
// first lane and depth 0, unparented, unnamed and with the pattern it had (the flyers' entry never resets it); their
// own refused kinds still make nothing.
TEST_F(cChaseEnemy056Test, AKindOfAnotherTypeStandsUnparentedAndUnnamedOnTheFlyers) {
    StartRace();
    struct Row {
        int32_t id;
        const char16_t* clone;
        float hitOffset;
    };
    for (const Row r : {Row{56, u"enemy056(Clone)", 1.0f}, Row{57, u"enemy057(Clone)", 1.0f},
                        Row{60, u"enemy060(Clone)", 1.0f}, Row{65, u"enemy065(Clone)", 0.0f}}) {
        SCOPED_TRACE(r.id);
        const Ref<cChaseEnemy> e = cChaseEnemy::CreateEnemy(r.id, mm->gameObject());
        ASSERT_NE(e, nullptr);
        e->m_Type = cChaseEnemy::eAIType::AI_PATTERN3;
        const std::vector<int32_t> target = {60, 100, 100, 300};
        ASSERT_NE(e->EntryEnemy(mm->transform(), eItemKind::ENEMY_058_01, 3, false, 0, std::span<const int32_t>(target)),
                  nullptr);
        EXPECT_EQ(e->GetObject()->name(), System::String(r.clone));
        EXPECT_EQ(e->GetObject()->transform()->parent(), nullptr);
        EXPECT_FLOAT_EQ(e->m_X, 1.0f) << "posX - 2";
        EXPECT_FLOAT_EQ(e->m_Z, 0.0f);
        EXPECT_FLOAT_EQ(e->m_OrbiumHitOffsetY, r.hitOffset);
        EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_PATTERN3) << "not reset";
        EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
        EXPECT_EQ(e->TraceEai(), cChaseEnemy056::EAI_01_RUN);
        ASSERT_NE(e->get_Collision2D(), nullptr);
        EXPECT_EQ(e->get_Collision2D()->layer(), 18);
        EXPECT_FLOAT_EQ(e->m_Xadd, -0.5f);
    }
}

TEST_F(cChaseEnemy056Test, TheFadeLengthReachesOnlyTheBodyNodesFades) {
    StartRace();
    const Ref<cChaseEnemy056> e = Enter056(20, {60, 100, 100, 300});
    ASSERT_NE(e, nullptr);
    const Obj<Eff_EnemyFade2> elsewhere =
        e->GetObject()->transform()->Find(u"control")->gameObject()->AddComponent<Eff_EnemyFade2>();
    elsewhere->m_fade_in = 1.0f;
    // The body node the alpha set-up found, with a fade of its own.
    ASSERT_NE(e->m_TargetTrans, nullptr);
    e->m_TargetTrans->gameObject()->AddComponent<Eff_EnemyFade2>();
    e->SetFadeTime(2.5f);
    const auto fades = e->m_TargetTrans->gameObject()->GetComponentsInChildren<Eff_EnemyFade2>(true);
    ASSERT_GT(fades->Length(), 0);
    for (int32_t i = 0; i < fades->Length(); ++i)
        EXPECT_FLOAT_EQ((*fades)[i]->m_fade_in, 2.5f);
    EXPECT_FLOAT_EQ(elsewhere->m_fade_in, 1.0f);
}

TEST_F(cChaseEnemy056Test, EntersHighHoversRushesWithItsTrailAndGoesAtThePlayersZone) {
    StartRace();
    const Ref<cChaseEnemy056> e = Enter056(20, {60, 100, 100, 300});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy056> b = e->m_Beh;
    Frame();
    EXPECT_FLOAT_EQ(b->m_Y, 3.0f) << "enters at height 3";
    float lowest = 3.0f;
    bool trail = false, hurting = false, fadeOut = false;
    int32_t flashes = 0, rushFrame = -1;
    for (int32_t f = 0; f < 600 && e->GetObject() != nullptr; ++f) {
        Frame();
        if (e->GetObject() == nullptr)
            break;
        lowest = std::min(lowest, b->m_Y);
        if (b->m_dashEffect != nullptr && !trail) {
            trail = true;
            rushFrame = f;
            hurting = b->m_dashEffect->GetComponent<cChaseAttackInfo>() != nullptr &&
                      b->m_dashEffect->GetComponent<cChaseAttackInfo>()->m_Kind == eStageParamKind::ENEMY_056_ATTACK1;
        }
        for (const Ref<cChaseEnemy>& x : mm->GetBullets())
            flashes = std::max(flashes, RefAs<cChaseBulletE0561>(x) != nullptr ? 1 : 0);
        fadeOut = fadeOut || b->m_enableFadeOut;
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f) << "sinks to its hover height";
    EXPECT_TRUE(trail);
    EXPECT_TRUE(hurting) << "the trail carries the rush's attack";
    EXPECT_EQ(flashes, 1) << "the shoot-out flash";
    // Hover (1 s) and the motion time (1.35 s) before the launch, at 30 frames a second.
    EXPECT_GE(rushFrame, 60);
    EXPECT_FALSE(fadeOut) << "reaching the player's zone removes it at once";
    EXPECT_EQ(e->GetObject(), nullptr);
}

TEST_F(cChaseEnemy056Test, AFreezeInTheWindUpCancelsTheRushAndTheExitFollows) {
    StartRace();
    const Ref<cChaseEnemy056> e = Enter056(20, {60, 100, 100, 100});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy056> b = e->m_Beh;
    // Through the appearance and the hover, into the motion time.
    for (int i = 0; i < 45; ++i)
        Frame();
    ASSERT_EQ(b->m_dashEffect, nullptr);
    e->m_FreezeCount = 0.5f;
    bool trail = false;
    int32_t gone = -1;
    for (int32_t f = 0; f < 400; ++f) {
        Frame();
        if (e->GetObject() == nullptr) {
            gone = f;
            break;
        }
        e->m_FreezeCount = std::max(0.0f, e->m_FreezeCount - 1.0f / 30.0f);
        trail = trail || b->m_dashEffect != nullptr;
    }
    EXPECT_FALSE(trail) << "no rush";
    // The freeze (0.5 s), the exit hover (1 s) and the 2.5 s fade.
    EXPECT_GE(gone, 100);
}

// An animator without a controller never plays the rush motion: the wind-up goes on aiming and the rusher never
// launches (only a stop or a hold ends it).
TEST_F(cChaseEnemy056Test, WithoutAControllerTheWindUpNeverLaunchesTheRush) {
    StartRace();
    const Ref<cChaseEnemy056> e = Enter056(20, {60, 100, 100, 300});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy056> b = e->m_Beh;
    Frame();
    ASSERT_NE(b->m_Anim, nullptr);
    b->m_Anim->set_runtimeAnimatorController(nullptr);
    bool trail = false;
    for (int32_t f = 0; f < 300 && e->GetObject() != nullptr; ++f) {
        Frame();
        trail = trail || (e->GetObject() != nullptr && b->m_dashEffect != nullptr);
    }
    EXPECT_FALSE(trail) << "no rush";
    EXPECT_NE(e->GetObject(), nullptr) << "still winding up";
}

} // namespace ChaseStageTests
