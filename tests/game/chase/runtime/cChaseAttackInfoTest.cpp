// The attack descriptor: which formula each kind takes, the barrier and darkness rules, enemy attack names, stage
// hazards, the cache of one calculation per armed hit, and the parent-chain lookup.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseAttackInfoTests {
namespace {

using Tovrin1::GM::cBattleDamage;
using Tovrin1::GM::eEffectType;

// Runs the chase's attack calculation against one descriptor and one defence row and checks the
// damage, effect type and attribute factor it yields. The calculation also reads statics: the
// battle parameters, the stage's value table, the random source and the active player with its
// barrier counts and darkness rate. SetUp gives these a known start, and a test changes only what
// its rule needs. The descriptor keeps its last result until its calculated flag is cleared, so
// most tests go through a helper that clears it before asking for damage.
class cChaseAttackInfoTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        // The tests write attack rows and a boss defence row into this shared instance, so rows
        // left by one test would change the damage expected in the next.
        Tovrin1::GM::cBattleParam::Reset();
        // A fluctuation of exactly 1 (the middle of 0.99..1.01) keeps the formulas' numbers exact.
        cBattleDamage::random01 = [this] {
            // Counted so that a test can tell a fresh calculation from a reused result, which the
            // equal damage numbers alone would not show.
            ++draws;
            return 0.5f;
        };
        holder = TavroEngine::GameObject::Create("weapon");
        info = holder->AddComponent<cChaseAttackInfo>();
        // The barriers and the darkness are the active player's.
        const Obj<TavroEngine::GameObject> rider = TavroEngine::GameObject::Create("rider");
        cChasePlayer::s_Current = rider->AddComponent<cChasePlayer>();
        // The darkness test sets its illness time through this pointer, so it has to be in place
        // before that test body runs.
        cChasePlayer::s_Current->m_Ill = rider->AddComponent<mbChaseIll>();
    }
    void TearDown() override {
        // The function captured this fixture, which is destroyed after the test; left in place, it
        // would write to a dead counter.
        cBattleDamage::random01 = nullptr;
        cChasePlayer::s_Current = nullptr;
        cChaseAttackInfo::m_MakeMap = nullptr;
        ChaseStageTest::TearDown();
    }
    // Clearing the calculated flag forces a new calculation for the given kind and level. The
    // result then stays on the descriptor, so an effect or attribute query made straight
    // afterwards describes the same hit.
    int64_t Damage(eStageParamKind kind, int32_t level = 1) {
        info->m_Kind = kind;
        info->m_Level = level;
        info->set_isCalcDamage(false);
        return cChaseAttackInfo::GetDamage(info, &defence);
    }

    Obj<TavroEngine::GameObject> holder;
    Obj<cChaseAttackInfo> info;
    Tovrin1::GM::cDefenceParam defence;
    int draws = 0;
};

TEST_F(cChaseAttackInfoTest, KindsChooseTheirFormula) {
    // The key is the enemy number and a zero-based attack index: {12, 1} serves ENEMY_012_ATTACK2,
    // while ENEMY_012_ATTACK1 would need {12, 0}, finds no row and falls to the minimum of 1.
    Tovrin1::GM::cBattleParam::instance()->enemyAttackParams[{12, 1}].physicPow = 400;
    const Obj<TavroEngine::GameObject> stage = TavroEngine::GameObject::Create("params");
    cMakeMap::m_StageParam = stage->AddComponent<cChaseStageParams>();
    cMakeMap::m_StageParam->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(1);
    (*cMakeMap::m_StageParam->m_Data)[0] = MakeRef<cChaseStageParam>();
    (*cMakeMap::m_StageParam->m_Data)[0]->m_Kind = eStageParamKind::ENEMY_011_HP;
    (*cMakeMap::m_StageParam->m_Data)[0]->m_Value = -50.7f;
    cMakeMap::m_StageParam->m_Size = 1;
    // Set once for the whole table, since the helper rewrites only kind, level and flag. The
    // absorption row expects this amount with its sign turned, -300, as healing.
    info->m_LastDamage = 300;

    const struct {
        eStageParamKind kind;
        int64_t damage;
        eEffectType effect;
    } cases[] = {
        {eStageParamKind::PLAYER_WEAPON, 100, eEffectType::NORMAL},
        {eStageParamKind::LIMIT_BURST, 3000, eEffectType::NORMAL},
        {eStageParamKind::WALL_ATTACK, 300, eEffectType::NORMAL},
        {eStageParamKind::REFLECTION_BULLET, 300, eEffectType::NORMAL},
        {eStageParamKind::ABSORPTION, -300, eEffectType::ABSORB},
        {eStageParamKind::SLIP_CHECK, 0, eEffectType::NORMAL},
        {eStageParamKind::SLIP_DAMAGE, 1, eEffectType::NORMAL},
        {eStageParamKind::ENEMY_012_ATTACK2, 400, eEffectType::NORMAL}, // enemy 12, second attack
        {eStageParamKind::ENEMY_012_ATTACK1, 1, eEffectType::NORMAL},   // no such attack parameter
        {eStageParamKind::ENEMY_001_ATTACK1_0, 1, eEffectType::NORMAL}, // enemy 1, no attack parameter
        {eStageParamKind::BOSS_ATTACK_SPECIAL_8, 1, eEffectType::NORMAL},
        {eStageParamKind::ENEMY_011_HP, -50, eEffectType::ABSORB}, // a stage hazard's value, truncated
        {eStageParamKind::ENEMY_012_HP, 0, eEffectType::NORMAL},   // a kind the stage does not give
    };
    // The order inside the loop matters: the damage call makes the calculation, and the effect
    // query then reads its result.
    for (const auto& c : cases) {
        EXPECT_EQ(Damage(c.kind), c.damage) << ToString(c.kind);
        EXPECT_EQ(cChaseAttackInfo::GetEffectType(info, &defence), c.effect) << ToString(c.kind);
    }
    // The table is static and belongs to this test's stage object, and this fixture's TearDown
    // does not reset it. The EXPECT checks above do not end the test on failure, so this line is
    // still reached.
    cMakeMap::m_StageParam = nullptr;
}

TEST_F(cChaseAttackInfoTest, EnemyAttacksOnTheEscortMeetTheBossDefence) {
    // An enemy's attack on the escorted vehicle is held by the boss's defence row, whatever the descriptor's target;
    // the least a landed attack takes is 1.
    auto& battle = *Tovrin1::GM::cBattleParam::instance();
    battle.enemyAttackParams[{24, 2}].physicPow = 400;
    EXPECT_EQ(Damage(eStageParamKind::ENEMY_024_ATTACK3), 400) << "no boss row: no defence";
    battle.bossDefenceParam = std::make_shared<Tovrin1::GM::cDefenceParam>();
    battle.bossDefenceParam->physicDef = 150;
    // A decoy: if the descriptor's own target counted, the next hit would be 400 - 390 = 10. The
    // expected 250 is 400 - 150, from the boss row.
    defence.physicDef = 390;
    EXPECT_EQ(Damage(eStageParamKind::ENEMY_024_ATTACK3), 250);
    battle.bossDefenceParam->physicDef = 1000;
    // 400 - 1000 would be negative, so the result is raised to the minimum of 1 and does not turn
    // into healing.
    EXPECT_EQ(Damage(eStageParamKind::ENEMY_024_ATTACK3), 1);
    EXPECT_EQ(Damage(eStageParamKind::ENEMY_024_ATTACK1), 1) << "no row for the attack";
}

TEST_F(cChaseAttackInfoTest, BarriersAndDarknessStopThePlayersAttacks) {
    // The two barrier counts are raised one at a time, each put back to 0 before the next step, so
    // that a blocked hit can be traced to a single barrier.
    cChasePlayer::set_BossBarrierCount(1);
    for (int32_t level : {1, 5, 99}) {
        EXPECT_EQ(Damage(eStageParamKind::PLAYER_WEAPON, level), 0) << level;
        EXPECT_EQ(info->get_effectType(), eEffectType::NO_EFFECT);
    }
    EXPECT_EQ(Damage(eStageParamKind::ORBIUM_ATTACK), 1) << "the plain barrier lets skills through";
    cChasePlayer::set_BossBarrierCount(0);
    cChasePlayer::set_BossMBarrierCount(1);
    EXPECT_EQ(Damage(eStageParamKind::ORBIUM_ATTACK), 0);
    EXPECT_EQ(cChaseAttackInfo::GetAttributeEffect(info, &defence), 0.0f);
    // Level 1 gives 100 with the same weapon kind, so 120 also shows that the level still counts
    // while this barrier is up.
    EXPECT_EQ(Damage(eStageParamKind::PLAYER_WEAPON, 2), 120) << "the magic barrier lets weapons through";
    cChasePlayer::set_BossMBarrierCount(0);

    // Darkness needs time left on the active player's illness as well as a rate. The time stays at
    // 1 through both loops, so only the change of rate from 100 to -1 brings the damage back.
    cChasePlayer::s_Current->m_Ill->m_IllParams[mbChaseIll::ILL_TIME][mbChaseIll::SD_DARKNESS] = 1;
    cChasePlayer::set_DarknessRate(100);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Damage(eStageParamKind::PLAYER_WEAPON), 0);
        // A miss through darkness reports a different effect from a hit stopped by a barrier,
        // although both deal 0.
        EXPECT_EQ(info->get_effectType(), eEffectType::NO_EFFECT2);
    }
    cChasePlayer::set_DarknessRate(-1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Damage(eStageParamKind::PLAYER_WEAPON), 100);
}

TEST_F(cChaseAttackInfoTest, OneCalculationPerArmedHit) {
    info->m_Kind = eStageParamKind::PLAYER_WEAPON;
    defence.elementEffect = {};
    // Called directly, not through the helper, which would clear the flag each time and hide the
    // reuse tested here.
    const int64_t first = cChaseAttackInfo::GetDamage(info, &defence);
    EXPECT_EQ(cChaseAttackInfo::GetAttributeEffect(info, &defence), 1.0f);
    EXPECT_EQ(cChaseAttackInfo::GetDamage(info, &defence), first);
    EXPECT_EQ(draws, 1) << "damage and attribute effect of one hit share one draw";
    info->set_isCalcDamage(false);
    // With the flag cleared, an effect query alone is enough to start a calculation, hence the
    // second draw.
    cChaseAttackInfo::GetEffectType(info, &defence);
    EXPECT_EQ(draws, 2);

    // Import arms the copy and leaves out the orbium id, sub-index, all-enemies flag and last damage.
    const Obj<cChaseAttackInfo> child = TavroEngine::GameObject::Create("child")->AddComponent<cChaseAttackInfo>();
    info->m_Level = 7;
    info->m_Zoderod = true;
    info->m_LastDamage = 55;
    // Set beforehand so that the check for a cleared flag proves Import resets it; a new
    // descriptor might have it clear already.
    child->set_isCalcDamage(true);
    child->Import(info);
    EXPECT_EQ(child->m_Kind, eStageParamKind::PLAYER_WEAPON);
    EXPECT_EQ(child->m_Level, 7);
    EXPECT_FALSE(child->m_Zoderod);
    EXPECT_EQ(child->m_LastDamage, 0);
    EXPECT_FALSE(child->get_isCalcDamage());

    // Without a descriptor: about 66 (66 x 0.99 to 1.01, truncated), effect normal and factor 1.
    EXPECT_EQ(cChaseAttackInfo::GetDamage(nullptr, &defence), 66);
    // The lowest draw gives a factor of 0.99: 66 x 0.99 = 65.34, truncated to 65. It replaces the
    // counting source for the rest of this test.
    cBattleDamage::random01 = [] { return 0.0f; };
    EXPECT_EQ(cChaseAttackInfo::GetDamage(nullptr, &defence), 65);
    EXPECT_EQ(cChaseAttackInfo::GetEffectType(nullptr, &defence), eEffectType::NORMAL);
    EXPECT_EQ(cChaseAttackInfo::GetAttributeEffect(nullptr, &defence), 1.0f);
}

TEST_F(cChaseAttackInfoTest, FoundUpTheParentChainUpToTheStage) {
    const Obj<TavroEngine::GameObject> stage = TavroEngine::GameObject::Create("MapRoot");
    const Obj<TavroEngine::GameObject> effect = TavroEngine::GameObject::Create("effect");
    const Obj<TavroEngine::GameObject> hitBox = TavroEngine::GameObject::Create("hit");
    // Marks where the upward search ends. It is static, so TearDown clears it.
    cChaseAttackInfo::m_MakeMap = stage;
    holder->transform()->set_parent(stage->transform());
    effect->transform()->set_parent(holder->transform());
    hitBox->transform()->set_parent(effect->transform());
    // The hit box and the effect above it carry no descriptor, so the search has to climb two
    // levels to reach the weapon's.
    EXPECT_EQ(cChaseAttackInfo::GetFromParent(hitBox), info);
    EXPECT_EQ(cChaseAttackInfo::GetFromParent(nullptr), nullptr);
    // The search stops before the stage's own object.
    stage->AddComponent<cChaseAttackInfo>();
    // Its only parent is the stage, which now carries a descriptor, so a null result shows that
    // the search stopped there and not that there was nothing to find.
    const Obj<TavroEngine::GameObject> loose = TavroEngine::GameObject::Create("loose");
    loose->transform()->set_parent(stage->transform());
    EXPECT_EQ(cChaseAttackInfo::GetFromParent(loose), nullptr);
}

} // namespace
} // namespace ChaseAttackInfoTests
