// Enemy types 005 and 006, the gunships that fly themselves: the entry table (lanes, start distances and states,
// names, refused kinds), the dive's worked values, the shelling run and the drill dive as trace rows, and the deaths
// (the wreck's fall, burst, landing with its glowtide and fade; a hit while frozen; fence hits do not touch them).

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy005.h"
#include "game/chase/enemy/types/cChaseEnemy006.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class cChaseEnemy005Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy005> Enter005(eItemKind kind, int32_t posX, std::vector<int32_t> target = {-1}) {
        return RefAs<cChaseEnemy005>(Enter(5, kind, posX, std::move(target)));
    }
    // The bombs lying on the player's base points: each one's base point and whether its colliders are on.
    std::vector<std::pair<int32_t, bool>> Bombs(eStageParamKind kind) {
        std::vector<std::pair<int32_t, bool>> out;
        for (int32_t i = 0; i < 4; ++i) {
            const Obj<TavroEngine::GameObject> base = mm->GetPlayerBase(i);
            if (base == nullptr)
                continue;
            const auto infos = base->GetComponentsInChildren<cChaseAttackInfo>(true);
            for (int32_t k = 0; k < infos->Length(); ++k) {
                EXPECT_EQ((*infos)[k]->m_Kind, kind);
                const Obj<TavroEngine::Collider> c =
                    (*infos)[k]->gameObject()->GetComponentInChildren<TavroEngine::Collider>();
                out.emplace_back(i, c != nullptr && c->enabled());
            }
        }
        return out;
    }
};

TEST_F(cChaseEnemy005Test, EntryTakesTheKindsStartAndRefusesTheRest) {
    StartRace();
    struct Row {
        eItemKind kind;
        int32_t posX;
        float x, z;
        int32_t eai;
        const char* name;
    };
    using G = cChaseEnemy005;
    for (const Row& r : {Row{eItemKind::ENEMY_005_01, 0, -2.0f, -10.0f, G::EAI_01_APPEAR, "ENEMY_005_01"},
                         Row{eItemKind::ENEMY_005_02, 4, 2.0f, 40.0f, G::EAI_02_APPEAR, "ENEMY_005_02"},
                         Row{eItemKind::ENEMY_005_03, 2, 0.0f, -10.0f, G::EAI_01_APPEAR, "ENEMY_005_03"},
                         Row{eItemKind::ENEMY_005_04, 3, 1.0f, -10.0f, G::EAI_03_APPEAR, "enemy005"}}) {
        SCOPED_TRACE(r.name);
        const Ref<cChaseEnemy005> e = Enter005(r.kind, r.posX, {4});
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, r.x);
        EXPECT_FLOAT_EQ(e->m_Z, r.z);
        EXPECT_EQ(e->m_Eai, r.eai);
        EXPECT_EQ(e->m_Target, 4);
        EXPECT_EQ(e->m_State, AI::AI_STATE_RUN);
        EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_PATTERN4);
        EXPECT_TRUE(e->GetObject()->name().ToUTF8().rfind(r.name, 0) == 0) << e->GetObject()->name().ToUTF8();
        EXPECT_FLOAT_EQ(e->m_WallAttackLimit, 5.0f);
        EXPECT_NE(e->m_AudioClip, nullptr);
    }
    const size_t made = mm->get_ChaseEnemies().size();
    EXPECT_EQ(Enter005(eItemKind::ENEMY_006_01, 2), nullptr) << "another type's kind";
    EXPECT_EQ(Enter005(eItemKind::ENEMY_005_01, 2, {}), nullptr) << "no target value";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), made) << "nothing made";
}

// The dive's worked values: target lane 4 (lane 2) from lane 0 gives 0.4 x 10 x 2 / 3 sideways, and the aim
// atan2(2, 3) x 2 = 1.176 held at 0.99.
TEST_F(cChaseEnemy005Test, DiveSpeedAndAimFromTheDefaults) {
    StartRace();
    const Ref<cChaseEnemy005> e = Enter005(eItemKind::ENEMY_005_04, 2, {4});
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->DiveSpeedX(2.0f, 0), 2.6667f, 1e-3f);
    EXPECT_FLOAT_EQ(e->DrillAim(2.0f, 0), 0.99f);
    EXPECT_FLOAT_EQ(e->DrillAim(-2.0f, 0), -0.99f);
    EXPECT_NEAR(e->DrillAim(0.5f, 0), std::atan2(0.5f, 3.0f) * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(e->DrillAim(1.0f, 1.0f), 0);
}

// Kind 01 from lane 0 with the player on lane 0: forward past 40, the sideways approach that stops on the player's
// lane, the warning, the shelling spot, then four bombs on base points 3, 2, 1, 0 every 0.15 s (only the last can
// hit, ENEMY_005_ATTACK1), 1.5 s of hovering, back along the course and removed below -5.
TEST_F(cChaseEnemy005Test, Enemy005Kind01ShellsThePlayersBasePoints) {
    StartRace();
    const Ref<cChaseEnemy005> e = RefAs<cChaseEnemy005>(Enter(5, eItemKind::ENEMY_005_01, 2, {-1}));
    ASSERT_NE(e, nullptr);
    using G = cChaseEnemy005;
    int32_t shellAt = -1, lastBombAt = -1, deceleAt = -1, goneAt = -1, bombs = 0;
    for (int32_t f = 0; f < 900 && goneAt < 0; ++f) {
        const int32_t before = e->m_BombIndex;
        const int32_t eai = e->m_Eai;
        Frame();
        TraceFrame(f);
        if (eai != G::EAI_01_ATTACK3 && e->m_Eai == G::EAI_01_ATTACK3)
            shellAt = f;
        if (eai == G::EAI_01_ATTACK3 && (e->m_BombIndex != before || e->m_Eai != eai)) {
            ++bombs;
            lastBombAt = f;
        }
        if (deceleAt < 0 && e->m_Eai == G::EAI_01_DECELE)
            deceleAt = f;
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    ASSERT_GT(shellAt, 0);
    EXPECT_EQ(bombs, 4);
    EXPECT_NEAR(lastBombAt - shellAt, 4 * 0.15 * 30, 2) << "one every 0.15 s";
    EXPECT_NEAR(deceleAt - lastBombAt, 1.5 * 30, 2) << "hovering after the last bomb";
    // Only the bomb on base point 0 keeps its colliders.
    EXPECT_EQ(Bombs(eStageParamKind::ENEMY_005_ATTACK1),
              (std::vector<std::pair<int32_t, bool>>{{0, true}, {1, false}, {2, false}, {3, false}}));
    EXPECT_GT(goneAt, deceleAt);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    CompareGolden("enemy005_kind01");
}

// Type 006, kind 04 aimed at lane 4: overtakes to 20 and becomes harmful (ENEMY_006_ATTACK2), stops at 20, rises to
// 1, aims 1.7 s, dives across the lanes without its lock-on mark and falls back; it never banks.
TEST_F(cChaseEnemy005Test, Enemy006Kind04DivesWithItsDrill) {
    StartRace();
    const Ref<cChaseEnemy006> e = RefAs<cChaseEnemy006>(Enter(6, eItemKind::ENEMY_006_04, 2, {4}));
    ASSERT_NE(e, nullptr);
    using G = cChaseEnemy006;
    int32_t harmfulAt = -1, aimAt = -1, diveAt = -1, goneAt = -1;
    float xAtDive = 0, xAfter = 0;
    for (int32_t f = 0; f < 900 && goneAt < 0; ++f) {
        const int32_t eai = e->m_Eai;
        Frame();
        TraceFrame(f);
        if (harmfulAt < 0 && e->GetObject() != nullptr && e->GetObject()->GetComponent<cChaseAttackInfo>() != nullptr) {
            harmfulAt = f;
            EXPECT_EQ(e->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind, eStageParamKind::ENEMY_006_ATTACK2);
            EXPECT_GT(e->m_Z, 20.0f);
        }
        if (eai != G::EAI_03_ATTACK1 && e->m_Eai == G::EAI_03_ATTACK1) {
            aimAt = f;
            EXPECT_GE(e->m_Y, 1.0f);
            EXPECT_FLOAT_EQ(e->m_Z, 20.0f);
        }
        if (eai == G::EAI_03_ATTACK1 && e->m_Eai == G::EAI_03_ATTACK2) {
            diveAt = f;
            xAtDive = e->m_X;
            EXPECT_EQ(e->get_LockOnObj(), nullptr) << "no lock-on once it dives";
        }
        if (e->m_Eai == G::EAI_03_DECELE && xAfter == 0)
            xAfter = e->m_X;
        EXPECT_FLOAT_EQ(e->m_Direction, 0) << "the drill never banks";
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    ASSERT_GT(harmfulAt, 0);
    EXPECT_NEAR(diveAt - aimAt, 1.7 * 30, 2);
    EXPECT_GT(xAfter, xAtDive) << "across towards lane 2";
    EXPECT_GT(goneAt, diveAt);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    CompareGolden("enemy006_kind04");
}

// A weapon kill: the explosion and the death effect at once, the wreck falls 3 a second, bursts passing -0.8, lands
// at -1.3 about 0.43 s later with its glowtide 1.5 above it (not at the hit), fades in about 1.67 s and is removed.
// A hit that survives plays the sword hit only without its flag; a hit after death changes nothing.
TEST_F(cChaseEnemy005Test, AShotDownWreckFallsBurstsLandsAndFades) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_005_HP, 200);
    SetParam(eStageParamKind::ENEMY_005_PARTICLE, 3);
    const Ref<cChaseEnemy005> e = Enter005(eItemKind::ENEMY_005_03, 2);
    ASSERT_NE(e, nullptr);
    for (int32_t f = 0; f < 30; ++f)
        Frame();
    soundsThisFrame.clear();
    Hit(*e, 1, 1);
    EXPECT_TRUE(soundsThisFrame.empty()) << "a flagged hit plays nothing";
    Hit(*e, 1, 0);
    EXPECT_EQ(soundsThisFrame, (std::vector<std::string>{"se_sword_hit_02"}));
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    const float y0 = e->m_Y;
    for (int32_t i = 0; i < 20 && e->IsAlive(); ++i)
        WeaponHit(*e, 12);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_EQ(e->m_Eai, cChaseEnemy005::EAI_DEAD);
    EXPECT_FLOAT_EQ(e->m_Alpha, 1.0f);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 1);
    EXPECT_EQ(WeaponHit(*e, 12), 0) << "a hit after death is ignored";
    int32_t burstAt = -1, landAt = -1, fadedAt = -1;
    for (int32_t f = 0; f < 120 && fadedAt < 0; ++f) {
        const float before = e->m_Y;
        const int32_t eai = e->m_Eai;
        Frame();
        if (before > -0.8f && e->m_Y < -0.8f)
            burstAt = f;
        if (eai == cChaseEnemy005::EAI_DEAD && e->m_Eai == cChaseEnemy005::EAI_DEAD2) {
            landAt = f;
            EXPECT_FLOAT_EQ(e->m_Y, -1.3f);
        }
        if (landAt >= 0 && e->m_State == AI::AI_STATE_KILL && fadedAt < 0)
            fadedAt = f;
    }
    EXPECT_NEAR(y0, 0, 1e-4f);
    EXPECT_NEAR(burstAt, 0.8 / 3 * 30, 1.5);
    EXPECT_NEAR(landAt, 0.43 * 30, 1.5);
    EXPECT_NEAR(fadedAt - landAt, 1.67 * 30, 2);
    Frame();
    EXPECT_EQ(e->GetObject(), nullptr);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
}

// A fence hit does not touch a gunship (it flies); a hit while it is frozen kills it like any weapon hit.
TEST_F(cChaseEnemy005Test, FencesDoNotTouchItAHitWhileFrozenKills) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_006_HP, 200);
    const Ref<cChaseEnemy006> e = RefAs<cChaseEnemy006>(Enter(6, eItemKind::ENEMY_006_01, 2, {-1}));
    ASSERT_NE(e, nullptr);
    for (int32_t f = 0; f < 30; ++f)
        Frame();
    mm->GetEnemyFenceHit().push_back(e->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
    Frame();
    EXPECT_TRUE(e->IsAlive());
    mm->GetEnemyFenceHit().clear();
    e->get_Move2D()->m_Freeze = true;
    e->get_Move2D()->SetDirection(0, 0);
    e->m_FreezeCount = cChaseEnemy::THUNDER_FREEZE_COUNT;
    Frame();
    for (int32_t i = 0; i < 20 && e->IsAlive(); ++i)
        WeaponHit(*e, 12);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    for (int32_t f = 0; f < 120; ++f)
        Frame();
    EXPECT_EQ(e->GetObject(), nullptr);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
}

} // namespace ChaseStageTests
