// Every skill kind fired as a tap fires it, on the race stage with enemies 001, 002 and 003 entered as the course
// enters them (fixed seed, the damage's jitter fixed), one row per (spell orbium, connected support, mission goal):
// every third frame of the five seconds that follow traced (every chase object's class, name, course position, hit
// points and state, the shots per class, the sounds) and compared with the row's golden trace. The templates are the
// test's own (a root with its "control" and a "playerBomb" trigger box with the chase collision; the barriers'
// effect), so the trace holds the kinds' own motion, their entries into the bullet list and the damage and heals
// that reach the enemies and the rider through the kinds' own entry points (bolts, homing balls, drain marks, orbs).

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/skills/cChaseOrbium0001.h"
#include "game/chase/skills/cChaseOrbium0002.h"
#include "game/chase/skills/cChaseOrbium0003.h"
#include "game/chase/skills/cChaseOrbium0004.h"
#include "game/chase/skills/cChaseOrbium0005.h"
#include "game/chase/skills/cChaseOrbium0006.h"
#include "game/chase/skills/cChaseOrbium0007.h"
#include "game/chase/skills/cChaseOrbium0008.h"
#include "game/chase/skills/cChaseOrbium0009.h"
#include "game/chase/skills/cChaseOrbium0010.h"
#include "game/chase/skills/cChaseOrbium0011.h"
#include "game/chase/skills/cChaseOrbium1001.h"
#include "game/chase/skills/cChaseOrbium1003.h"
#include "game/chase/skills/cChaseOrbium1004.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/game/chase/skills/SkillTemplates.h"

#include <memory>

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using Tovrin1::GM::eMissionGoal;
using Tovrin1::GM::eOrbiumAction;

// A kind's template whose hurting part has a trigger box on the player-bomb layer, as the content's have.
void RegisterHurting(const char* path) {
    const Obj<TavroEngine::GameObject> prefab = RegisterSkillTemplate(path, true);
    const Obj<TavroEngine::GameObject> bomb = prefab->transform()->GetChild(1)->gameObject();
    bomb->set_layer(13);
    const Obj<TavroEngine::BoxCollider> box = bomb->AddComponent<TavroEngine::BoxCollider>();
    box->set_isTrigger(true);
    box->set_size(TavroEngine::Vector3(1.5f, 2.0f, 1.5f));
}

template <size_t N> void RegisterEach(const std::array<const char*, N>& paths) {
    for (const char* path : paths)
        RegisterHurting(path);
}

void RegisterKinds() {
    RegisterEach(cChaseOrbium0001010::PATHS);
    for (const char* path : {cChaseOrbium0001012::PATH,   cChaseOrbium0001013::PATH,      cChaseOrbium0002010::PATH,
                             cChaseOrbium0002011::PATH,   cChaseOrbium0002012::PATH,      cChaseOrbium0002013::PATH,
                             cChaseOrbium0002014::PATH,   cChaseOrbium0004011::PATH,      cChaseOrbium0004012::PATH,
                             cChaseOrbium0004013::PATH,   cChaseOrbium0005010::PATH_BASE, cChaseOrbium0005010::PATH_ALL,
                             cChaseOrbium0005011::PATH01, cChaseOrbium0005011::PATH02,    cChaseOrbium0005012::PATH01,
                             cChaseOrbium0005012::PATH02, cChaseOrbium0006011::PATH01,    cChaseOrbium0006011::PATH02,
                             cChaseOrbium0006100::PATH,   cChaseOrbium0007010::PATH01,    cChaseOrbium0007011::PATH01,
                             cChaseOrbium0007012::PATH01, cChaseOrbium0008010::PATH,      cChaseOrbium0008100::PATH,
                             cChaseOrbium0008011::PATH,   cChaseOrbium0008012::PATH,      cChaseOrbium0010011::PATH,
                             cChaseOrbium0011010::PATH,   cChaseOrbium0011011::PATH,      cChaseOrbium0011012::PATH,
                             cChaseOrbium0003010::PATH,   cChaseOrbium1001010::PATH,      cChaseOrbium1003010::PATH,
                             cChaseOrbium1004010::PATH})
        RegisterHurting(path);
    RegisterEach(cChaseOrbium0004010::PATHS);
    RegisterEach(cChaseOrbium0006010::PATHS);
    RegisterEach(cChaseOrbium0009010::PATHS);
    RegisterEach(cChaseOrbium0010010::PATHS);
    RegisterEach(cChaseOrbium0011013::PATHS);
    RegisterBarrierTemplates();
}

struct Row {
    const char* name;
    eOrbiumAction spell;
    int32_t id;
    eOrbiumAction support;
    eMissionGoal goal;
};

const Row kRows[] = {{"gale", eOrbiumAction::GALE, 10, eOrbiumAction::DOUBLE, eMissionGoal::ENEMY},
                     {"gravity", eOrbiumAction::GRAVITY, 13, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"cure", eOrbiumAction::CURE, 1, eOrbiumAction::DOUBLE, eMissionGoal::ENEMY},
                     {"thunder_triple", eOrbiumAction::THUNDER, 7, eOrbiumAction::TRIPLE, eMissionGoal::ENEMY},
                     {"thunder_zoderod", eOrbiumAction::THUNDER, 7, eOrbiumAction::ZODEROD, eMissionGoal::ENEMY},
                     {"fire", eOrbiumAction::FIRE, 1, eOrbiumAction::DOUBLE, eMissionGoal::ENEMY},
                     {"fire_zoderod", eOrbiumAction::FIRE, 1, eOrbiumAction::ZODEROD, eMissionGoal::ENEMY},
                     {"blizzard", eOrbiumAction::BLIZZARD, 51, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"drain", eOrbiumAction::DRAIN, 15, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"drain_zoderod", eOrbiumAction::DRAIN, 15, eOrbiumAction::ZODEROD, eMissionGoal::ENEMY},
                     {"poison", eOrbiumAction::POISON, 17, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"comet", eOrbiumAction::COMET, 88, eOrbiumAction::DOUBLE, eMissionGoal::ENEMY},
                     {"quake", eOrbiumAction::QUAKE, 106, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"bio", eOrbiumAction::BIO, 111, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"barrier", eOrbiumAction::BARRIER, 20, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"mbarrier", eOrbiumAction::MBARRIER, 116, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"slow", eOrbiumAction::SLOW, 0, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"protect", eOrbiumAction::PROTECT, 0, eOrbiumAction::NONE, eMissionGoal::ENEMY},
                     {"haste", eOrbiumAction::HASTE, 0, eOrbiumAction::NONE, eMissionGoal::ENEMY}};

class ChaseOrbiumTraceTest : public ChaseEnemyTest {
protected:
    void SetUp() override {
        ChaseEnemyTest::SetUp();
        // The damage's jitter fixed at its middle: the process-wide draw would follow whatever ran before.
        Tovrin1::GM::cBattleDamage::random01 = [] { return 0.5f; };
    }
    void TearDown() override {
        Tovrin1::GM::cBattleDamage::random01 = nullptr;
        cChaseOrbium0012Beh::m_HP = cChaseOrbium0013Beh::m_HP = 0;
        cChaseOrbium0012Beh::m_BarrierParam = cChaseOrbium0013Beh::m_BarrierParam = nullptr;
        ChaseEnemyTest::TearDown();
    }
    void Run(const Row& row) {
        cMakeMap::m_MissionGoal = row.goal;
        StartRace();
        SetParam(eStageParamKind::DRAIN_HEAL_RATIO, 0.5f);
        auto& battle = *Tovrin1::GM::cBattleParam::instance();
        battle.player.hp = 600;
        battle.player.hpMax = 1000;
        battle.enemy.hp = battle.enemy.hpMax = 1000;
        RegisterKinds();
        ASSERT_NE(Enter(1, eItemKind::ENEMY_001_01, 0, {25, 40, 3000, 10, 10, 50, 2, 50, 10}), nullptr);
        ASSERT_NE(Enter(2, eItemKind::ENEMY_002_01, 20, {20, 30, 3000, 10, 10, 40, 1, 30}), nullptr);
        ASSERT_NE(Enter(3, eItemKind::ENEMY_003_01, 2, {0}), nullptr);
        // Enough hit points to show every hit of a run (the stage's table would give them; this one has none).
        for (const Ref<cChaseEnemy>& e : mm->get_ChaseEnemies())
            e->m_HP = e->m_MaxHP = 2000;
        for (int f = 0; f < 15; ++f)
            Frame();
        // The player aims at the first enemy, as a tap on it does.
        mm->GetChasePlayer()->TappedEnemy = mm->get_ChaseEnemies().front();
        Frame();
        auto ma = SkillAction(row.spell, row.id, row.support, 120);
        ma->duration = 4.0f;
        ma->attackParam.physicPow = 300;
        cChaseOrbiumMisc::FireOrbium(ma, mm->gameObject());
        EXPECT_EQ(mm->m_AimedEnemy, 0) << "the stage aims at the tapped enemy";
        // Every third frame of five seconds (the sounds of the frames between are kept for the traced one).
        for (int f = 0; f < 150; ++f) {
            Frame();
            if (f % 3 == 2)
                TraceFrame(f);
        }
        trace.push_back("player hp " + std::to_string(battle.player.hp));
        EXPECT_TRUE(CompareGolden(std::string("orbium_") + row.name));
    }
};

TEST_F(ChaseOrbiumTraceTest, EveryKindsObjectsMoveHitAndLeaveAsTraced) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        trace.clear();
        Run(row);
    }
}

} // namespace
} // namespace ChaseStageTests
