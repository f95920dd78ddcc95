// Enemy type 011, the flying searchlight: the entry's tuning rows and refused kinds, the sweep's finding rule, and
// the attack as a trace row (hover, turn aside, sweep with the light, the laser carrying the type's attack, turn
// back, away, removed).

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy011.h"
#include "game/chase/enemy/types/cChaseEnemy012.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

TEST(cChaseEnemy011Sweep, TheBeamFindsABearingBehindItInTheSweepsDirection) {
    EXPECT_TRUE(mbChaseEnemy011::Found(-10, 0, -5)) << "a rising sweep passes a bearing below it";
    EXPECT_FALSE(mbChaseEnemy011::Found(-10, 0, 5));
    EXPECT_TRUE(mbChaseEnemy011::Found(10, 0, 5)) << "a falling one passes a bearing above it";
    EXPECT_FALSE(mbChaseEnemy011::Found(3, 3, -50)) << "a sweep that did not move finds nothing";
}

class cChaseEnemy011Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy011Test, EntryTuningAndRefusedKinds) {
    StartRace();
    struct Row {
        std::vector<int32_t> target;
        float wait1, spd, time, move;
    };
    for (const Row& r :
         {Row{{30, 0, 0, 0, 0}, 0.01f, 0.02f, 0.01f, 1.0f}, Row{{30, 50, 50, 120, 8}, 0.5f, 1.0f, 1.2f, 8.0f}}) {
        const Ref<cChaseEnemy011> e = RefAs<cChaseEnemy011>(Enter(11, eItemKind::ENEMY_011_01, 40, r.target));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, 2.0f);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WAIT1, r.wait1);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_SEARCH_SPD, r.spd);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_SEARCH_TIME, r.time);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_MOVE_SPD2, r.move);
        EXPECT_TRUE(e->IsFlyType());
    }
    for (const eItemKind k : {eItemKind::ENEMY_011_02, eItemKind::ENEMY_011_03, eItemKind::ENEMY_011_04})
        EXPECT_EQ(Enter(11, k, 40, {30, 0, 0, 0, 0}), nullptr) << "refused before anything is made";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 2u);
}

// The searchlights make their body before they look at the kind: a kind of another type gets it at the entry's
// first lane and depth 0 with the common tail (the 2D body on its layer, the machine's first state), but no parent,
// no name, no tuning and no pattern, and its behaviour never starts the attack.
TEST_F(cChaseEnemy011Test, AKindOfAnotherTypeStandsUnconfiguredAndNeverAttacks) {
    StartRace();
    struct Row {
        int32_t id;
        const char16_t* clone;
        std::vector<int32_t> target;
    };
    for (const Row& r : {Row{11, u"enemy011(Clone)", {}}, Row{12, u"enemy012(Clone)", {30}}}) {
        SCOPED_TRACE(r.id);
        const Ref<cChaseEnemy> e = Enter(r.id, eItemKind::ENEMY_058_01, 3, r.target);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetObject()->name(), System::String(r.clone));
        EXPECT_EQ(e->GetObject()->transform()->parent(), nullptr);
        EXPECT_FLOAT_EQ(e->m_X, 1.0f) << "posX - 2";
        EXPECT_FLOAT_EQ(e->m_Z, 0.0f);
        EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_NONE);
        EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
        EXPECT_EQ(e->TraceEai(), cChaseEnemy011::EAI_01_RUN);
        ASSERT_NE(e->get_Collision2D(), nullptr);
        EXPECT_EQ(e->get_Collision2D()->layer(), 18);
        for (int32_t f = 0; f < 90; ++f)
            Frame();
        EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_NONE) << "no attack set a pattern";
        EXPECT_NE(e->GetObject(), nullptr);
    }
}

// Kind 01 with {30, 100, 50, 100, 10} at lane 0: hovers 1 s, turns aside 1 s, sweeps its light (at most 1 s), pauses
// 1 s, winds up 1 s, fires its laser for 2 s (an attack of ENEMY_011_ATTACK1), turns back 0.5 s and leaves at 10.
TEST_F(ChaseEnemyTest, Enemy011Kind01SweepsItsLightAndFiresItsLaser) {
    StartRace();
    const Ref<cChaseEnemy011> e = RefAs<cChaseEnemy011>(Enter(11, eItemKind::ENEMY_011_01, 20, {30, 100, 50, 100, 10}));
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy011> b = e->m_Beh;
    int32_t lightAt = -1, laserFrom = -1, laserTo = -1, goneAt = -1;
    for (int32_t f = 0; f < 600 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (lightAt < 0 && b->m_SearchLightObj != nullptr)
            lightAt = f;
        const bool laser =
            b->m_LaserObj != nullptr && b->m_LaserObj->GetComponent<cChaseAttackInfo>() != nullptr &&
            b->m_LaserObj->GetComponent<cChaseAttackInfo>()->m_Kind == eStageParamKind::ENEMY_011_ATTACK1;
        if (laser && laserFrom < 0)
            laserFrom = f;
        if (!laser && laserFrom >= 0 && laserTo < 0)
            laserTo = f;
    }
    EXPECT_NEAR(lightAt, 62, 3) << "a frame, the hover and the turn";
    EXPECT_GT(laserFrom - lightAt, 60) << "the sweep, the pause and the wind-up";
    EXPECT_LE(laserFrom - lightAt, 95);
    EXPECT_NEAR(laserTo - laserFrom, 60, 2) << "2 s of laser";
    EXPECT_GT(goneAt, laserTo + 15) << "the turn back, then away";
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    CompareGolden("enemy011_kind01");
}

// The light, the eye flash and the laser hang at the active "Hips" under the control node: with that node switched
// off, 011 and 012 sweep and leave without any of them, so they deal no laser hit.
TEST_F(cChaseEnemy011Test, AnInactiveHipsCarriesNoLightNoFlashAndNoLaser) {
    StartRace();
    struct Row {
        int32_t id;
        eItemKind kind;
        std::vector<int32_t> target;
    };
    const auto effects = [](const auto& b) {
        return b->m_SearchLightObj != nullptr || b->m_EyeLightObj != nullptr || b->m_LaserObj != nullptr;
    };
    for (const Row& r : {Row{11, eItemKind::ENEMY_011_01, {30, 100, 50, 100, 10}},
                         Row{12, eItemKind::ENEMY_012_01, {30, 100, 50, 100, 10, 100, 10}}}) {
        SCOPED_TRACE(r.id);
        const Ref<cChaseEnemy> e = Enter(r.id, r.kind, 20, r.target);
        ASSERT_NE(e, nullptr);
        const auto all = e->GetControlObject()->GetComponentsInChildren<TavroEngine::Transform>(true);
        int32_t hips = 0;
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->gameObject()->name() == System::String(u"Hips")) {
                (*all)[i]->gameObject()->SetActive(false);
                ++hips;
            }
        ASSERT_GT(hips, 0);
        bool made = false;
        int32_t f = 0;
        for (; f < 600 && e->GetObject() != nullptr; ++f) {
            Frame();
            if (const Ref<cChaseEnemy011> a = RefAs<cChaseEnemy011>(e); a != nullptr && a->m_Beh != nullptr)
                made = made || effects(a->m_Beh);
            if (const Ref<cChaseEnemy012> b = RefAs<cChaseEnemy012>(e); b != nullptr && b->m_Beh != nullptr)
                made = made || effects(b->m_Beh);
        }
        EXPECT_FALSE(made);
        EXPECT_EQ(e->GetObject(), nullptr) << "the attack ran to its end";
    }
}

} // namespace ChaseStageTests
