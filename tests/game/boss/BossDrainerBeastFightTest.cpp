// Every built attack of bosses 047, 050, 053 and 054 end to end, one row a boss: a fixed seed, a virtual clock at
// 1/30 s, the boss's projectile templates with the parts they look for; each attack is asked for in turn and runs to
// its end, its guides show, its projectiles register and leave the stage, the boss's counts are back at 0 and its
// dodge is graded; then the killing hit, the death held where the boss fell, and "Duel" asked for once.

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/math/Rand.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss047Behaviour.h"
#include "game/boss/types/cBoss053Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss047.h"
#include "game/chase/bullet/cChaseBulletBoss053.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/FallingEffects.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace BossTests {

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using namespace Tovrin1::Chase;

namespace {

using Part = PartTemplate;

template <class T> std::string P(size_t i = 0) {
    return T::EFFPATH + T::kFiles[i];
}

struct FightRow {
    const char* name;
    int32_t boss;
    std::vector<A> attacks;
    std::function<std::vector<Part>()> templates;
    // The boss's counts, guides and dodges as the run reads them.
    std::function<int32_t(cBossBehaviour&)> live, guides, graded;
    std::function<void()> unload;
    // Attacks whose harm is a hit volume of the boss's own, with no projectile.
    std::set<A> noShots = {};
    // What the boss needs of its stage before the run (047: its drains a battle).
    std::function<void(cBossBehaviour&)> prepare = nullptr;
    // What an attack must have shown besides its projectiles (047's lights and laser), checked once it is over.
    std::function<void(cBossBehaviour&, A)> shown = nullptr;
};

void PrintTo(const FightRow& row, std::ostream* os) {
    *os << row.name;
}

template <class B> std::function<int32_t(cBossBehaviour&)> Of(int32_t B::*field) {
    return [field](cBossBehaviour& b) { return static_cast<B&>(b).*field; };
}

} // namespace

class BossDrainerBeastFightTest : public BossTest, public ::testing::WithParamInterface<FightRow> {
protected:
    void TearDown() override {
        GetParam().unload();
        BossTest::TearDown();
    }
};

TEST_P(BossDrainerBeastFightTest, EveryAttackRunsToItsEndThenDeathAndOneDuel) {
    const FightRow& row = GetParam();
    bossNumber = row.boss;
    GetScriptingRand().SetSeed(1234);
    RegisterFlyerPrefab({});
    RegisterPartTemplates(row.templates());
    row.unload();
    StartBossStage();
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh, nullptr);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 100000;
    if (row.prepare)
        row.prepare(*beh);
    const double frame = 1.0 / 30.0;
    // Held, so that a freed projectile's address is not taken for a new one.
    std::vector<Ref<cChaseEnemy>> seen;
    auto note = [&] {
        for (const Ref<cChaseEnemy>& e : mm->GetBullets())
            if (std::find(seen.begin(), seen.end(), e) == seen.end())
                seen.push_back(e);
    };
    for (const A attack : row.attacks) {
        const int32_t guides = row.guides(*beh), graded = row.graded(*beh);
        const size_t before = seen.size();
        int32_t f = 0;
        // Asked for until it runs, then left to the scheduler.
        for (; f < 300 && !(beh->m_ActionRunning && beh->m_Action == attack); ++f) {
            beh->m_NextAction = attack;
            Step(frame);
        }
        ASSERT_TRUE(beh->m_ActionRunning && beh->m_Action == attack) << cBossBehaviour::ToString(attack);
        beh->m_NextAction = A::ACTION_SLEEP;
        for (; f < 30 * 60 && beh->m_ActionRunning && beh->m_Action == attack; ++f) {
            note();
            Step(frame);
        }
        EXPECT_FALSE(beh->m_ActionRunning && beh->m_Action == attack) << "ends: " << cBossBehaviour::ToString(attack);
        // Its projectiles leave the stage; the counts come back to 0 and the dodge is graded.
        for (int32_t g = 0; g < 30 * 20 && (!mm->GetBullets().empty() || row.graded(*beh) == graded); ++g) {
            note();
            beh->m_NextAction = A::ACTION_SLEEP;
            Step(frame);
        }
        if (!row.noShots.count(attack)) {
            EXPECT_GT(seen.size(), before) << "projectiles registered: " << cBossBehaviour::ToString(attack);
        }
        EXPECT_TRUE(mm->GetBullets().empty()) << cBossBehaviour::ToString(attack);
        EXPECT_EQ(row.live(*beh), 0) << cBossBehaviour::ToString(attack);
        EXPECT_GT(row.guides(*beh), guides) << "a guide: " << cBossBehaviour::ToString(attack);
        EXPECT_GT(row.graded(*beh), graded) << "graded: " << cBossBehaviour::ToString(attack);
        if (row.shown)
            row.shown(*beh, attack);
    }
    // The killing hit: the death holds the boss where it fell and the stage asks for the duel once.
    beh->ExecDamage(enemy.hp, 0);
    EXPECT_EQ(enemy.hp, 0);
    for (int32_t f = 0; f < 11 * 30; ++f) {
        Step(frame);
        if (f > 1 && f < 9 * 30) {
            ASSERT_EQ(beh->m_Action, A::ACTION_DEAD) << f;
        }
    }
    int32_t duels = 0;
    for (const std::string& s : loadedScenes)
        duels += s == "Duel";
    EXPECT_EQ(duels, 1) << "the stage asks for the duel once";
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossDrainerBeastFightTest,
    ::testing::Values(
        FightRow{"Boss047",
                 47,
                 {A::ACTION_ATTACK_A, A::ACTION_ATTACK_B, A::ACTION_ATTACK_E, A::ACTION_ATTACK_C, A::ACTION_ATTACK_D,
                  A::ACTION_ATTACK_F},
                 [] {
                     const std::string e = std::string(cChaseBullet0476::EFFPATH) + "Eff_Boss012_Type002_";
                     return std::vector<Part>{{P<cChaseBullet0476>(), {}},
                                              {e + "FarAttack1_Bomb.prefab", {"bomb"}},
                                              {e + "SearchLight_00.prefab", {}},
                                              {e + "SearchLight_01.prefab", {}},
                                              {e + "Laser_00.prefab", {"bomb"}},
                                              {P<cChaseBullet0471>(), {"animator"}},
                                              {P<cChaseBullet0472>(), {}},
                                              {P<cChaseBullet0473>(), {}},
                                              {P<cChaseBullet0474>(), {}},
                                              {P<cChaseBullet0475>(), {}},
                                              {e + "NearAttack1_Slash_00.prefab", {}}};
                 },
                 [](cBossBehaviour& b) { return b.m_BulletNum; },
                 Of<cBoss047Behaviour>(&cBoss047Behaviour::m_Guides),
                 [](cBossBehaviour& b) {
                     auto& d = static_cast<cBoss047Behaviour&>(b);
                     return d.m_Waves + d.m_Drains + d.m_Misses + d.m_SlashJudged + d.m_Rushes + d.m_FeatherJudged +
                            d.m_SweepJudged;
                 },
                 &cBoss047Behaviour::unload,
                 {A::ACTION_ATTACK_B, A::ACTION_ATTACK_D},
                 [](cBossBehaviour& b) { static_cast<cBoss047Behaviour&>(b).ATK_F_DRAIN_NUM = 1; },
                 [](cBossBehaviour& b, A attack) {
                     const auto& d = static_cast<cBoss047Behaviour&>(b);
                     if (attack != A::ACTION_ATTACK_B)
                         return;
                     EXPECT_EQ(d.m_Lights, 2) << "attack B's two searchlights";
                     EXPECT_EQ(d.m_Lasers, 1) << "attack B's laser";
                     EXPECT_EQ(d.m_SweepJudged, 1);
                     EXPECT_EQ(d.m_LaserObj, nullptr) << "the laser is gone";
                 }},
        FightRow{"Boss050",
                 50,
                 {A::ACTION_ATTACK_A, A::ACTION_ATTACK_B, A::ACTION_NEAR_ATTACK_A, A::ACTION_NEAR_ATTACK_B},
                 [] {
                     return std::vector<Part>{{P<cChaseBullet0501>(), {}},
                                              {P<cChaseBullet0502>(), {"animator"}},
                                              {P<cChaseBullet0503>(), {"bomb"}},
                                              {P<cChaseBullet0504>(), {}},
                                              {P<cChaseBullet0505>(), {}},
                                              {P<cChaseBullet0506>(), {}},
                                              {"Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type002/"
                                               "Eff_boss013_Type002_NearAttack1_Slash_00.prefab",
                                               {}}};
                 },
                 Of<cBoss050Behaviour>(&cBoss050Behaviour::m_TornadeNum),
                 Of<cBoss050Behaviour>(&cBoss050Behaviour::m_Guides),
                 [](cBossBehaviour& b) {
                     auto& d = static_cast<cBoss050Behaviour&>(b);
                     return d.m_Dodges + d.m_CoolDodges + d.m_Waves + d.m_Drains + d.m_Misses + d.m_SlashJudged;
                 },
                 &cBoss050Behaviour::unload},
        FightRow{"Boss053",
                 53,
                 {A::ACTION_NEAR_ATTACK_A, A::ACTION_NEAR_ATTACK_B, A::ACTION_NEAR_ATTACK_C, A::ACTION_ATTACK_A},
                 [] {
                     return std::vector<Part>{{P<cChaseBullet0531>(0), {"anim"}},
                                              {P<cChaseBullet0531>(1), {}},
                                              {P<cChaseBullet0532>(), {"bomb"}}};
                 },
                 [](cBossBehaviour& b) { return b.m_BulletNum; },
                 Of<cBoss053Behaviour>(&cBoss053Behaviour::m_Guides),
                 [](cBossBehaviour& b) { return static_cast<cBoss053Behaviour&>(b).m_Judged; },
                 &cBoss053Behaviour::unload,
                 {A::ACTION_NEAR_ATTACK_C, A::ACTION_ATTACK_A}},
        FightRow{"Boss054",
                 54,
                 {A::ACTION_NEAR_ATTACK_A, A::ACTION_NEAR_ATTACK_B, A::ACTION_NEAR_ATTACK_C, A::ACTION_ATTACK_A},
                 [] {
                     return std::vector<Part>{{P<cChaseBullet0541>(0), {"anim"}},
                                              {P<cChaseBullet0542>(), {"bomb"}},
                                              {P<cChaseBullet0543>(), {"bomb", "rock"}}};
                 },
                 [](cBossBehaviour& b) { return b.m_BulletNum; },
                 Of<cBoss054Behaviour>(&cBoss054Behaviour::m_Guides),
                 [](cBossBehaviour& b) { return static_cast<cBoss054Behaviour&>(b).m_Judged; },
                 &cBoss054Behaviour::unload,
                 {A::ACTION_NEAR_ATTACK_B, A::ACTION_ATTACK_A}}));

} // namespace BossTests
