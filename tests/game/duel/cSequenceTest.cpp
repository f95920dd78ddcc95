// The duel's phase machine and its phases on a virtual clock: the record's saturated damage, the courses of a
// lost and a won duel, and the settling of an attack by the prompts' ratio (lethal only at ×1.70, the unison
// follow-up, the player's loss, the forced tutorial's last HP).

#include <gtest/gtest.h>

#include "engine/animation/api/AnimationApi.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/hud/mbActionPanel.h"
#include "game/chase/runtime/cRareDropParam.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/stage/eStageParamKind.h"
#include "game/data/model/ReplyValue.h"
#include "game/duel/cCalcData.h"
#include "game/duel/cDuelPhases.h"
#include "game/duel/cQteInfomation.h"
#include "game/duel/cSequence.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/effects/cDemoAnimNotClone.h"
#include "game/duel/mbDuelRoadCreator.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/gui3d/parts/cSkipIcon.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/network/MissionResponses.h"
#include "game/uikit/Localization.h"
#include "game/sys/cSysServices.h"
#include "tests/game/mission/RaidTestSupport.h"
#include "tests/game/duel/DuelSceneFixture.h"

#include <limits>

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;

// Runs the duel's phase machine on stepped virtual time and checks where each scene leads. The
// fixture fills the shared Common slots and the two battle parameters. A typical test then sets
// mbDuelMode::SceneReservation and constructs a cSequence, whose constructor reads the reservation
// and starts the matching phase. From there a test either steps the machine to Finalize or takes
// the current phase and calls end() to settle the attack at once. Outcomes are read back from
// Common::Result, Common::CalcData and the phase itself. Since those are statics, inputs must be
// in place before the construction and TearDown must empty the slots again.
class cSequenceTest : public DuelSceneTest {
protected:
    // The base fixture is set up first and torn down last, so everything this class adds lives
    // inside the base's scene.
    void SetUp() override {
        DuelSceneTest::SetUp();
        Common::Player = MakeRef<cBattler>();
        Common::Enemy = MakeRef<cBattler>();
        Common::Support = MakeRef<cBattler>();
        Common::Player->setUnion(MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up001001001001001001));
        Common::Enemy->setUnion(MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion::ue001001002004601001));
        // The battlers get the addresses of the fixture's own members. The hit points are written
        // further down and tests change them later, and the phases still settle against those
        // values, so this must stay a link and not become a copy.
        Common::Player->set_BattleParam(&player);
        Common::Enemy->set_BattleParam(&enemy);
        // Slot 1 stands for the level 3 attack (KaeloL3), which the tests expect when no weapon
        // pattern overrides it.
        Common::Player->setSlotRealNumber(1);
        const Obj<GameObject> camera = GameObject::Create(System::String(u"DuelCamera"));
        // This object carries the prompt row but no mbDuelCamera, so a phase has no camera
        // animation to wait for and the courses below finish in few steps. Only the result scene
        // test adds the camera component.
        Common::QuickTimeEvent = camera->AddComponent<mbQuickTimeEvent>();
        Common::QuickTimeEvent->initialize();
        Common::EffectManager = GameObject::Create(System::String(u"effects"))->AddComponent<mbDuelEffectManager>();
        Common::Result = eBattleResult::None;
        // An attack that both sides survive sets this flag to true, so it has to start cleared or
        // a check for it could pass on an earlier test's value.
        mbDuelMode::s_goChaseScene = false;
        player.hp = player.hpMax = 2000;
        enemy.hp = enemy.hpMax = 1500;
    }
    void TearDown() override {
        // The hook may hold a lambda that captured a test's local counter by reference, so it must
        // be dropped before anything can draw a random number again.
        Tovrin1::GM::cBattleDamage::random01 = nullptr;
        // The prompt row is destroyed while Common still refers to it; the slot is emptied only
        // afterwards.
        Common::QuickTimeEvent->destroy();
        Common::Player = Common::Enemy = Common::Support = nullptr;
        Common::CalcData = nullptr;
        Common::QuickTimeEvent = nullptr;
        Common::EffectManager = nullptr;
        mbDuelMode::SceneReservation = eDuelScene::None;
        DuelSceneTest::TearDown();
    }
    // The battle model's special-attack formulas give `damage` (no fluctuation): the player's power of 3000
    // against a boss defence of 3000 - damage; the boss's special row of `damage` through no player defence.
    static void PlayerDamage(int64_t damage) {
        Tovrin1::GM::cBattleDamage::random01 = [] { return 0.5f; };
        auto& battle = *Tovrin1::GM::cBattleParam::instance();
        battle.bossDefenceParam = std::make_shared<Tovrin1::GM::cDefenceParam>();
        // The player's power is 3000, so 1000 wanted means a defence of 2000, and 3000 - 2000 =
        // 1000 gets through. The callers stay between 600 and 1234; a value above 3000 would make
        // the defence negative.
        battle.bossDefenceParam->physicDef = float(3000 - damage);
    }
    static void BossDamage(int64_t damage) {
        Tovrin1::GM::cBattleDamage::random01 = [] { return 0.5f; };
        auto& battle = *Tovrin1::GM::cBattleParam::instance();
        // Indexing creates the special-attack row when the stage has none. Without that row the
        // boss would fall back to its plain power and the requested damage would be lost.
        battle.bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_SPECIAL)].physicPow = float(damage);
        battle.playerPhysicDef = 0;
    }
    // Steps the machine until it reaches Finalize, recording every status it passes.
    std::vector<eSequence> RunToEnd(cSequence& sequence, std::vector<eBattleResult>* results = nullptr) {
        // The phase the constructor started is the first entry, so a course has one more entry
        // than there were phase changes.
        std::vector<eSequence> course = {sequence.getPhase()};
        if (results)
            results->push_back(Common::Result);
        // The limit of 600 steps at 1/30 s is 20 s of virtual time. A machine that never reaches
        // Finalize then fails the caller's comparison instead of hanging the run.
        for (int i = 0; i < 600 && sequence.getPhase() != eSequence::Finalize; ++i) {
            // Changes are detected by the phase object and not by its enum value, since one Result
            // or Battle phase can follow another of the same kind and both must appear in the
            // course.
            const auto before = sequence.m_CurrentPhase;
            Step(1.0 / 30.0);
            sequence.update();
            if (sequence.m_CurrentPhase != before) {
                course.push_back(sequence.getPhase());
                // Pushed together with the course entry, so index i of both lists describes the
                // same phase.
                if (results)
                    results->push_back(Common::Result);
            }
        }
        return course;
    }

    // Owned by the fixture and lent to the battlers by address. They must outlive the battlers,
    // which TearDown releases while these members still exist.
    Tovrin1::GM::cBattlePlayerParam player, enemy;
};

// Damage is computed in 64 bits but recorded in 32. Plain narrowing would turn 4294967301 into 5
// and 2147483649 into a negative number, so anything above 2147483647 is held at that maximum. The
// second row is the largest value that still fits unchanged.
TEST_F(cSequenceTest, TheRecordKeepsAHugeHitAtTheThirtyTwoBitMaximum) {
    const struct {
        int64_t damage;
        int32_t kept;
    } cases[] = {{12345, 12345},
                 {int64_t(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max()},
                 {(int64_t(1) << 32) + 5, std::numeric_limits<int32_t>::max()},  // the low bits would be 5
                 {(int64_t(1) << 31) + 1, std::numeric_limits<int32_t>::max()}}; // the low bits would be negative
    for (const auto& c : cases)
        EXPECT_EQ(cCalcData::ToDamage(c.damage), c.kept) << c.damage;
    // The player's attack takes the formula's damage into its record.
    PlayerDamage(1234);
    // The reservation must precede the construction: the constructor alone has already filled
    // CalcData and entered Battle, without a single update.
    mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
    cSequence sequence;
    ASSERT_NE(Common::CalcData, nullptr);
    EXPECT_EQ(Common::CalcData->Damage, 1234);
    EXPECT_EQ(Common::CalcData->Attacker, Common::Player);
    EXPECT_EQ(sequence.getPhase(), eSequence::Battle);
}

// The two Result entries are separate phase objects: the first runs with Common::Result at Lose,
// the second at Regret for the loop. Finalize leaves Regret in place, which is why it appears
// twice in the results. Time scale 1 and 30 frames per second must hold once the machine has
// finished.
TEST_F(cSequenceTest, ALostDuelPlaysTheLoseAnimationThenItsLoop) {
    mbDuelMode::SceneReservation = eDuelScene::Lose;
    cSequence sequence;
    std::vector<eBattleResult> results;
    EXPECT_EQ(RunToEnd(sequence, &results),
              (std::vector<eSequence>{eSequence::Result, eSequence::Result, eSequence::Finalize}));
    EXPECT_EQ(results, (std::vector<eBattleResult>{eBattleResult::Lose, eBattleResult::Regret, eBattleResult::Regret}));
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f);
    EXPECT_EQ(TavroEngine::Application::targetFrameRate(), 30);
}

TEST_F(cSequenceTest, AWonMissionPlaysTheClearThenItsShortLoop) {
    mbDuelMode::SceneReservation = eDuelScene::Win;
    std::vector<std::string> fades;
    // The hooks log their calls in order, and fadeIn is logged too, so the comparison also proves
    // that the plain fade is not used beside the white one.
    Tovrin1::Sys::SysServices().whiteSet = [&](float a) { fades.push_back("white set " + std::to_string(a)); };
    Tovrin1::Sys::SysServices().whiteIn = [&](float t) { fades.push_back("white in " + std::to_string(t)); };
    Tovrin1::Sys::SysServices().fadeIn = [&](float t) { fades.push_back("fade in " + std::to_string(t)); };
    cSequence sequence;
    // The lambdas refer to the local list, so they are removed as soon as the constructor has run.
    // Fades requested by later phases are therefore not part of the log.
    Tovrin1::Sys::SysServices().whiteSet = Tovrin1::Sys::SysServices().whiteIn = Tovrin1::Sys::SysServices().fadeIn =
        nullptr;
    EXPECT_EQ(fades, (std::vector<std::string>{"white set 1.000000", "white in 0.250000"})) << "in from white";
    std::vector<eBattleResult> results;
    EXPECT_EQ(RunToEnd(sequence, &results),
              (std::vector<eSequence>{eSequence::Result, eSequence::Result, eSequence::Finalize}));
    // No mission is running in this test, so reserving Win already yields MissionComplete in the
    // first phase; the loop after it carries MissionResult.
    EXPECT_EQ(results.front(), eBattleResult::MissionComplete);
    EXPECT_EQ(Common::Result, eBattleResult::MissionResult);
    // The machine already stands in Finalize. Asking for the current phase again must not restart
    // it, and an unchanged reload count shows that no phase start touched the effects.
    const int reloads = Common::EffectManager->m_ReloadCount;
    sequence.changePhase(eSequence::Finalize);
    EXPECT_EQ(Common::EffectManager->m_ReloadCount, reloads) << "the same phase changes nothing";
}

// The battle model's stage decides a lethal attack's outcome: before the mission's last stage the duel is won and
// the mission goes on; in the last stage (or outside a mission) the mission is complete.
TEST_F(cSequenceTest, ALethalAttackBeforeTheMissionsLastStageOnlyWinsTheDuel) {
    using Tovrin1::GM::cBattleParam;
    // With a mission running, the outcome depends on the stages started against the stage count: 1
    // of 2 gives Win, while 2 of 2 and 1 of 1 give MissionComplete. The first row has no mission,
    // and there the counts do not matter.
    const struct {
        bool mission;
        int32_t stages, stagesStarted;
        eBattleResult result;
    } cases[] = {{false, 1, 0, eBattleResult::MissionComplete},
                 {true, 2, 1, eBattleResult::Win},
                 {true, 2, 2, eBattleResult::MissionComplete},
                 {true, 1, 1, eBattleResult::MissionComplete}};
    for (const auto& c : cases) {
        // The model is a singleton, so it is removed for each case; otherwise the mission and the
        // started stages of the case before would be counted in.
        cBattleParam::remove();
        if (c.mission)
            cBattleParam::MissionStart();
        cBattleParam::instance()->stageCount = c.stages;
        for (int32_t i = 0; i < c.stagesStarted; ++i)
            cBattleParam::instance()->StageStart();
        Common::Result = eBattleResult::None;
        enemy.hp = 1500;
        PlayerDamage(1000);
        mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
        cSequence sequence;
        // Type and ratio are set by hand after the construction, because starting the phase begins
        // its own prompt row. The hit becomes 1000 * 1.7 = 1700 against 1500 hit points, and the
        // new value is held at 0 instead of going to -200.
        Common::QuickTimeEvent->m_Type = eDamageType::ReCalc;
        Common::QuickTimeEvent->m_Info->m_DamageRatio = 1.7f;
        auto* phase = dynamic_cast<cPhaseBattleDemo*>(sequence.m_CurrentPhase.Get());
        ASSERT_NE(phase, nullptr);
        // Calling end() settles the attack directly, without stepping the demo. The raw pointer is
        // good only while the sequence still holds this phase.
        phase->end();
        EXPECT_EQ(Common::Result, c.result) << c.stages << " stages, " << c.stagesStarted << " started";
        EXPECT_EQ(phase->m_NewHp, 0);
    }
    cBattleParam::remove();
}

// The rider's introduction belongs to the mission's first stage: a later stage's mission start shows the enemy's
// alone.
TEST_F(cSequenceTest, OnlyTheFirstStagesMissionStartIntroducesTheRider) {
    using Tovrin1::GM::cBattleParam;
    // Both battlers need an object here, because the introduction is observed through the active
    // state of the rider's object.
    Common::Player->setGameObject(GameObject::Create(System::String(u"duel_character_player")));
    Common::Enemy->setGameObject(GameObject::Create(System::String(u"duel_character_enemy")));
    const struct {
        int32_t stagesStarted;
        bool riderShown;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        cBattleParam::remove();
        cBattleParam::MissionStart();
        // The stage count is 2 in both cases, so only the number of started stages can make the
        // difference.
        cBattleParam::instance()->stageCount = 2;
        for (int32_t i = 0; i < c.stagesStarted; ++i)
            cBattleParam::instance()->StageStart();
        mbDuelMode::SceneReservation = eDuelScene::MissionStart;
        // The phase starts (hiding the rider for the enemy's introduction) and runs its first frame, in which the
        // camera (none here) has ended the enemy's step.
        cSequence sequence;
        EXPECT_EQ(Common::Player->getGameObject()->activeSelf(), c.riderShown) << "stage " << c.stagesStarted;
    }
    cBattleParam::remove();
}

// The current weapon's special-attack pattern chooses the player's level (1, 2, 3 as levels 3, 5, 7); a weapon
// without one leaves the attacker's slot.
TEST_F(cSequenceTest, TheWeaponsPatternChoosesThePlayersAttackLevel) {
    using Tovrin1::GM::cPlayerWealth;
    const std::shared_ptr<cPlayerWealth> saved = cPlayerWealth::Instance();
    cPlayerWealth::setup();
    // Slot 2 falls back to level 5, which neither pattern 1 (level 3) nor pattern 3 (level 7)
    // gives. Each expected attack therefore tells which source was used.
    Common::Player->setSlotRealNumber(2);
    const struct {
        int32_t pattern;
        eDuelAttack attack;
    } cases[] = {{1, eDuelAttack::KaeloL3}, {3, eDuelAttack::KaeloL7}, {0, eDuelAttack::KaeloL5}};
    for (const auto& c : cases) {
        cPlayerWealth::Instance()->CurrentWeapon = std::make_shared<Tovrin1::GM::cWeapon>(4);
        cPlayerWealth::Instance()->CurrentWeapon->setPeakburstPattern(c.pattern);
        mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
        cSequence sequence;
        auto* phase = dynamic_cast<cPhaseBattleDemo*>(sequence.m_CurrentPhase.Get());
        ASSERT_NE(phase, nullptr);
        EXPECT_EQ(phase->m_Attack, c.attack) << "pattern " << c.pattern;
        phase->end();
    }
    // The earlier wealth is written back by value into the live instance. If there was none
    // before, the instance is removed so that later tests again find none.
    if (saved != nullptr)
        *cPlayerWealth::Instance() = *saved;
    else
        cPlayerWealth::remove();
}

// An escort duel's scenes play the plain scenes' effects: the escort start the rider's introduction's, the escort
// clear the clear's.
TEST_F(cSequenceTest, AnEscortsDemoPlaysThePlainScenesEffects) {
    Common::Enemy->setUnion(MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion(21)));
    // Checks the premise: if this enemy did not count as an escort, the loop would only test the
    // ordinary scenes and still pass.
    ASSERT_TRUE(Common::Enemy->isVip());
    const struct {
        eDuelScene scene;
        const char* effects;
    } cases[] = {{eDuelScene::MissionStart, "mission_start_player"}, {eDuelScene::Win, "mission_clear"}};
    for (const auto& c : cases) {
        // One effect player of that label under the manager, woken with one hidden instance.
        const Obj<GameObject> holder = GameObject::Create(System::String(u"effect"));
        // Built inactive so that the components wake only on the activation below, when the
        // particle list and the label are already filled in.
        holder->SetActive(false);
        holder->AddComponent<TavroEngine::Animation>();
        const Obj<Tovrin1::Effect::cDemoAnimNotClone> effect = holder->AddComponent<Tovrin1::Effect::cDemoAnimNotClone>();
        Ref<Tovrin1::Effect::cEffect> entry = MakeRef<Tovrin1::Effect::cEffect>();
        entry->EffectObject = GameObject::Create(System::String(u"spark"));
        entry->JustStart = true;
        effect->m_Particle = MakeRef<System::Array<Ref<Tovrin1::Effect::cEffect>>>(
            std::initializer_list<Ref<Tovrin1::Effect::cEffect>>{entry});
        effect->m_Label = System::String::FromUTF8(c.effects);
        holder->SetActive(true);
        holder->transform()->set_parent(Common::EffectManager->transform());
        Common::EffectManager->SkipReload = true; // the phase's reload would make fresh, hidden instances
        // One frame runs so that the effect player has its instance before the sequence is
        // constructed and asks for the effect by label.
        Step(0.01);
        ASSERT_NE(effect->Instance(0), nullptr);
        mbDuelMode::SceneReservation = c.scene;
        cSequence sequence;
        EXPECT_TRUE(effect->Instance(0)->activeSelf()) << c.effects;
        TavroEngine::Object::Destroy(holder);
        // Destroy takes effect only at the end of a frame, so a step is needed before the next
        // case puts its own effect under the same manager.
        Step(0.01);
    }
}

TEST_F(cSequenceTest, TheAttackIsLethalOnlyAtOnePointSeventy) {
    // A lethal attack counts a defeated boss in the game model when the chase's mission goal is the boss.
    using Goal = Tovrin1::GM::eMissionGoal;
    // The boss has 1500 hit points and the hit is 1000. A ratio of 1.0 leaves 500, 1.4 leaves 100
    // and 1.7 exceeds the total. The two goals at 1.7 show that the defeat counter moves only when
    // the goal is the boss.
    const struct {
        float ratio;
        Goal goal;
        eBattleResult result;
        int32_t bossesDefeated;
    } cases[] = {{1.7f, Goal::ENEMY, eBattleResult::MissionComplete, 0},
                 {1.7f, Goal::BOSS, eBattleResult::MissionComplete, 1},
                 {1.0f, Goal::BOSS, eBattleResult::Continue, 0},
                 {1.4f, Goal::BOSS, eBattleResult::Continue, 0}};
    const Goal savedGoal = ::cMakeMap::m_MissionGoal;
    for (const auto& c : cases) {
        Common::Result = eBattleResult::None;
        ::cMakeMap::m_MissionGoal = c.goal;
        Tovrin1::GM::cBattleParam::instance()->defeatBossCount = 0;
        // Cleared for each case because a Continue case sets it; a leftover true would hide a
        // missing return to the chase.
        mbDuelMode::s_goChaseScene = false;
        // Taken before the duel so that the Continue branch can show the settlement left the
        // reservation alone.
        const auto entry = ::cMakeMap::get_EntryReservation();
        PlayerDamage(1000);
        mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
        cSequence sequence; // the battle demo starts its (empty) prompt row
        // A reference to the prompt component's own panel, so writing the ratio through it is what
        // end() reads.
        const Ref<cQteInfomation>& panel = Common::QuickTimeEvent->m_Info;
        Common::QuickTimeEvent->m_Type = eDamageType::ReCalc;
        panel->m_DamageRatio = c.ratio;
        auto* phase = dynamic_cast<cPhaseBattleDemo*>(sequence.m_CurrentPhase.Get());
        ASSERT_NE(phase, nullptr);
        EXPECT_EQ(phase->m_Attack, eDuelAttack::KaeloL3) << "slot 1 is level 3";
        phase->end();
        EXPECT_EQ(Common::Result, c.result) << c.ratio;
        EXPECT_EQ(phase->m_NewHp, c.result == eBattleResult::Continue ? 1500 - int64_t(1000 * c.ratio) : 0);
        // end() also closes the prompt row, putting the type set above back to None, so the next
        // case does not start with ReCalc.
        EXPECT_EQ(Common::QuickTimeEvent->getType(), eDamageType::None) << "the row is ended";
        // A surviving boss skips the result scenes and goes straight to Finalize, while a decided
        // duel passes through Result first.
        if (c.result == eBattleResult::Continue) {
            EXPECT_TRUE(mbDuelMode::s_goChaseScene) << "back to the chase";
            EXPECT_EQ(::cMakeMap::get_EntryReservation(), entry) << "with no new entry";
            EXPECT_EQ(phase->getNextPhase(), eSequence::Finalize);
        } else {
            EXPECT_EQ(phase->getNextPhase(), eSequence::Result);
        }
        EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatBossCount, c.bossesDefeated);
    }
    ::cMakeMap::m_MissionGoal = savedGoal;
}

TEST_F(cSequenceTest, ASurvivingBossMeetsTheUnisonSupporterOnce) {
    // The mission's supporter brings the unison special-attack skill: the battle model's demo after the attack.
    // Its values (the records' 10 of the unison skill) do not scale the follow-up's damage.
    Tovrin1::GM::cBattleParam::instance()->supportSkill.push_back({1, {10}, {}, {}});
    // Even two hits of 600 leave 300 of the boss's 1500, so neither the attack nor the follow-up
    // can end the duel and the course depends on the supporter alone.
    PlayerDamage(600);
    const Obj<GameObject> supporter = GameObject::Create(System::String(u"duel_character_support"));
    // The child named "character" is the supporter's rider. The follow-up depends on it: the next
    // test leaves it out and the second attack does not happen.
    GameObject::Create(System::String(u"character"))->transform()->SetParent(supporter->transform(), false);
    Common::Support->setGameObject(supporter);
    Common::Support->setUnion(MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up002001000000000000));
    mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
    cSequence sequence;
    std::vector<eBattleResult> results;
    // The first Battle is the player's attack and the second the supporter's, started as a new
    // phase. The skill is still present after it, so only the once-per-duel rule leads on to
    // Finalize.
    EXPECT_EQ(RunToEnd(sequence, &results),
              (std::vector<eSequence>{eSequence::Battle, eSequence::Battle, eSequence::Finalize}));
    EXPECT_EQ(results[1], eBattleResult::SupportAttack);
    EXPECT_EQ(Common::Result, eBattleResult::Continue) << "never a second follow-up";
    EXPECT_EQ(Common::CalcData->Support, Common::Support);
    EXPECT_EQ(Common::CalcData->Damage, 600);
}

// A unison supporter whose duel model did not load (no rider) cannot follow up: the player's attack goes back to
// the chase.
TEST_F(cSequenceTest, AUnisonSupporterWithoutItsModelDoesNotFollowUp) {
    Tovrin1::GM::cBattleParam::instance()->supportSkill.push_back({1, {}, {}, {}});
    PlayerDamage(600);
    // The supporter has a scene object but no child, so having an object is not enough to follow
    // up. The record's Support then stays null and the course holds a single Battle.
    Common::Support->setGameObject(GameObject::Create(System::String(u"duel_character_support")));
    Common::Support->setUnion(MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up002001000000000000));
    mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
    cSequence sequence;
    EXPECT_EQ(RunToEnd(sequence), (std::vector<eSequence>{eSequence::Battle, eSequence::Finalize}));
    EXPECT_EQ(Common::Result, eBattleResult::Continue);
    EXPECT_EQ(Common::CalcData->Support, nullptr);
}

// The attack record works its damage out from the battle model as the duel starts, the attacking side's alone: the
// player's power against the boss's defence, the boss's special-attack row (or the plain power without one)
// through the player's defence.
TEST_F(cSequenceTest, TheRecordTakesTheAttackersSpecialAttackFormula) {
    using Tovrin1::GM::cBattleDamage;
    using Tovrin1::GM::cBattleParam;
    struct Case {
        float bossDefence;  // < 0: the stage gives the boss no defence row
        float specialPower; // < 0: the stage has no special-attack row
        float playerDefence;
        // Expected damage by attacking side. The player deals 3000 less the boss's defence, so 400
        // gives 2600 and a missing row counts as 0. The boss deals its special power less the
        // player's defence, 900 - 100 = 800; without a special row its plain power of 240 is used,
        // 240 - 40 = 200.
        int64_t player, boss;
    } cases[] = {{-1, -1, 0, 3000, 240}, {400, -1, 40, 2600, 200}, {-1, 900, 100, 3000, 800}};
    for (const Case& c : cases) {
        // Both rows are optional, so the model is emptied for each case; a row left by the case
        // before would take the place of the fallback under test.
        cBattleParam::Reset();
        auto& battle = *cBattleParam::instance();
        if (c.bossDefence >= 0) {
            battle.bossDefenceParam = std::make_shared<Tovrin1::GM::cDefenceParam>();
            battle.bossDefenceParam->physicDef = c.bossDefence;
        }
        // The row must stay absent and not be created with power 0, because its absence is what
        // selects the plain power.
        if (c.specialPower >= 0)
            battle.bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_SPECIAL)].physicPow = c.specialPower;
        battle.playerPhysicDef = c.playerDefence;
        for (const eDuelScene side : {eDuelScene::PlayerAttack, eDuelScene::EnemyAttack}) {
            int draws = 0;
            cBattleDamage::random01 = [&draws] {
                ++draws;
                return 0.5f; // no fluctuation
            };
            mbDuelMode::SceneReservation = side;
            cSequence sequence;
            ASSERT_NE(Common::CalcData, nullptr);
            const bool player = side == eDuelScene::PlayerAttack;
            EXPECT_EQ(Common::CalcData->Damage, player ? c.player : c.boss) << c.bossDefence << " " << c.specialPower;
            EXPECT_EQ(Common::CalcData->EffectType, Tovrin1::GM::eEffectType::NORMAL);
            EXPECT_EQ(Common::CalcData->Attacker, player ? Common::Player : Common::Enemy);
            // Each damage formula draws one random number, so a count of 1 shows that the other
            // side's damage was not worked out as well.
            EXPECT_EQ(draws, 1) << "the attacker's damage alone";
        }
    }
}

TEST_F(cSequenceTest, TheBossAttackCanDefeatThePlayer) {
    // The player has 2000 hit points, so 5000 is lethal without any prompt ratio, and the
    // remainder is held at 0.
    BossDamage(5000);
    Common::Enemy->setSlotRealNumber(3); // the game model's slot: level 7
    mbDuelMode::SceneReservation = eDuelScene::EnemyAttack;
    cSequence sequence;
    EXPECT_EQ(Common::CalcData->Defender, Common::Player);
    auto* phase = dynamic_cast<cPhaseBattleDemo*>(sequence.m_CurrentPhase.Get());
    ASSERT_NE(phase, nullptr);
    EXPECT_EQ(phase->m_Attack, eDuelAttack::HaldorSoldier);
    phase->end();
    EXPECT_EQ(Common::Result, eBattleResult::Lose);
    EXPECT_EQ(phase->m_NewHp, 0);
    EXPECT_EQ(phase->getNextPhase(), eSequence::Result);
    // The result lists the indices of the powers above zero, here 1 and 3, whatever their size. It
    // then adds 10 because the physical power passed second is above zero.
    EXPECT_EQ(cPhaseBattleDemo::convertElementList({0, 2.5f, 0, 1}, 3), (std::vector<int32_t>{1, 3, 10}));
    EXPECT_TRUE(cPhaseBattleDemo::convertElementList({0, 0}, 0).empty());
}

TEST_F(cSequenceTest, TheResultScenesMoveTheRoadAndPickTheEscape) {
    const Obj<GameObject> camera = Common::QuickTimeEvent->gameObject();
    // Added to the object that already carries the prompts. The scene chosen by a result phase is
    // then read from the name of the camera's last animation.
    Common::DuelCamera = camera->AddComponent<mbDuelCamera>();
    Common::RoadCreator = GameObject::Create(System::String(u"Road"))->AddComponent<mbDuelRoadCreator>();
    Common::MainRoad = GameObject::Create(System::String(u"main"));
    Common::FinishRoad = GameObject::Create(System::String(u"finish"));
    Common::FinishRoad->SetActive(false);
    // A won stage scrolls the road; the fanfare starts on its first update.
    Common::Result = eBattleResult::Win;
    // The phases are built here without a sequence. Common::Result must be set before start(),
    // because start() picks the scene from it.
    cPhaseResult win;
    win.start();
    EXPECT_TRUE(Common::RoadCreator->m_Loop);
    win.update();
    EXPECT_TRUE(win.m_FanfarePlayed);
    EXPECT_TRUE(Common::MainRoad->activeSelf());
    // The clear scenes run on the finish road.
    Common::Result = eBattleResult::MissionComplete;
    cPhaseResult clear;
    clear.start();
    EXPECT_FALSE(Common::MainRoad->activeSelf());
    EXPECT_TRUE(Common::FinishRoad->activeSelf());
    EXPECT_EQ(Common::DuelCamera->getLastAnimationName(), "mission_clear");
    // A loss against an enemy with its own escape scene plays the escape instead of the lose scene.
    const Obj<GameObject> enemyObject = GameObject::Create(System::String(u"duel_character_enemy"));
    const Obj<mbDuelOptionData> options = enemyObject->AddComponent<mbDuelOptionData>();
    // Entry 0 is left unset and the option sits at index 1, so the search for the escape option
    // has to pass over an empty entry.
    options->m_Datas = MakeRef<System::Array<Ref<cDuelOptionData>>>(2);
    (*options->m_Datas)[1] = MakeRef<cDuelOptionData>();
    (*options->m_Datas)[1]->Type = eDuelOption::EnableEscapeScene;
    (*options->m_Datas)[1]->Value = System::String(u"1");
    // The first round gives the enemy no scene object at all, and the escape query must then
    // answer false. The second round supplies the object with the option.
    for (const bool ownEscape : {false, true}) {
        Common::Enemy->setGameObject(ownEscape ? enemyObject : Obj<GameObject>());
        EXPECT_EQ(Common::Enemy->isSpecialEscape(), ownEscape);
        Common::Result = eBattleResult::Lose;
        cPhaseResult lose;
        lose.start();
        EXPECT_EQ(Common::DuelCamera->getLastAnimationName(), ownEscape ? "duel_escape_player" : "duel_lose");
    }
    // This fixture's TearDown does not empty these four slots, so the test does it before their
    // scene objects go away.
    Common::DuelCamera = nullptr;
    Common::RoadCreator = nullptr;
    Common::MainRoad = Common::FinishRoad = nullptr;
}

TEST_F(cSequenceTest, AClearedBossMissionTakesTheBossRareDropTheStartReplyGrantedOutsideRaids) {
    using GameEnum::DropType;
    const auto drop = [](DropType type, bool isDrop) {
        return Tovrin1::Network::StartMissionResponse::RareDrop(ReplyMap()
                                                                    .Set("entry_index", int64_t(0))
                                                                    .Set("drop_type", int64_t(type))
                                                                    .Set("drop_flg", isDrop)
                                                                    .Set("drop_limit_count", int64_t(1))
                                                                    .Set("lap_count", int64_t(0)));
    };
    // The place is not the position in the reply: in the first row the granted boss drop is second
    // in the list but has place 0. Only boss types with the drop flag set count, and -1 means
    // there is none. In a raid the place is still recorded, but the drop is not taken.
    const struct {
        std::vector<Tovrin1::Network::StartMissionResponse::RareDrop> drops;
        bool raid;
        int32_t place; // IsBossRareDrop
        bool taken;
    } cases[] = {
        {{drop(DropType::Roulette, true), drop(DropType::DefiniteBoss, true)}, false, 0, true},
        {{drop(DropType::DefiniteBoss, false), drop(DropType::RouletteBoss, true)}, false, 1, true},
        {{drop(DropType::DefiniteBoss, true)}, true, 0, false},
        {{drop(DropType::Definite, true), drop(DropType::RouletteBoss, false)}, false, -1, false},
        {{}, false, -1, false},
    };
    for (const auto& c : cases) {
        Tovrin1::GM::cBattleParam::Reset();
        Tovrin1::GM::cBattleParam::instance()->missionGoal = Tovrin1::GM::eMissionGoal::BOSS;
        RaidTests::SelectRaid(c.raid);
        // The bridge reads this static reply, so the drops must be filled in before
        // recordBossRareDrop() runs, and that must happen before the duel is settled.
        cMissionStartBridge::s_startMissionRes = std::make_shared<Tovrin1::Network::StartMissionResponse>();
        cMissionStartBridge::s_startMissionRes->RareDrops = c.drops;
        cMissionStartBridge::recordBossRareDrop();
        EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->IsBossRareDrop(), c.place) << "case " << (&c - cases);
        // Set after the model's Reset, since the boss's defence is stored in that model and would
        // be dropped by it.
        PlayerDamage(1000);
        mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
        cSequence sequence;
        // A plain hit of 1000 leaves the boss standing, as the 1.0 ratio case shows. With this
        // reserve set, the same hit ends the duel as MissionComplete. It is put back to 0 below
        // because the enemy's parameters are shared by all cases.
        enemy.limitDamageReserve = 2000;
        sequence.m_CurrentPhase->end();
        EXPECT_EQ(Common::Result, eBattleResult::MissionComplete);
        EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->FoundDropRare(0, 0), c.taken) << "case " << (&c - cases);
        enemy.limitDamageReserve = 0;
    }
    // Without a reply nothing is granted.
    cMissionStartBridge::s_startMissionRes = nullptr;
    cMissionStartBridge::recordBossRareDrop();
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->IsBossRareDrop(), -1);
    RaidTests::SelectRaid(false);
}

TEST_F(cSequenceTest, TheBossCaptionShowsTheElementsOfTheStagesSpecialAttack) {
    // The caption exists only when a title has text, so the enemy's own key is loaded; otherwise
    // there would be no panel whose icons could be counted.
    const std::string enemyTitle = "Peakburst_" + KeyName(Common::Enemy->getUnion()->getEnemyID());
    Localization::Clear();
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\n" + enemyTitle + ",Iron Tide\n"));
    Localization::set_language("English");
    // Powers above zero at indices 1 and 3 give icons 1 and 3, and a physical power above zero
    // adds 10. An empty element list suppresses even the physical icon, unlike a list of zeros,
    // which still gives 10.
    const struct {
        bool attack;
        std::vector<float> elements;
        float physical;
        std::vector<int32_t> icons;
    } cases[] = {
        {true, {0, 2.5f, 0, 1, 0, 0, 0, 0, 0, 0}, 3, {1, 3, 10}},
        {true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, {10}},
        {true, {}, 3, {}}, // no element powers: none
        {false, {}, 0, {}},
    };
    for (const auto& c : cases) {
        auto& attacks = Tovrin1::GM::cBattleParam::instance()->bossAttackParams;
        attacks.clear();
        if (c.attack) {
            Tovrin1::GM::cAttackParam special;
            special.physicPow = c.physical;
            special.elementPow = c.elements;
            attacks[int32_t(eStageParamKind::BOSS_ATTACK_SPECIAL)] = special;
        }
        // Another attack kind's powers are not the special attack's.
        Tovrin1::GM::cAttackParam other;
        // The power at index 9 would show up as icon 9 if the rows of different attack kinds were
        // mixed. It is also the only row left when the stage has no special attack.
        other.elementPow = {0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
        attacks[int32_t(eStageParamKind::BOSS_ATTACK_A)] = other;
        EXPECT_EQ(cPhaseBattleDemo::getBossPeakburstElementList(), c.icons) << "case " << (&c - cases);
        Common::Enemy->setSlotRealNumber(3);
        mbDuelMode::SceneReservation = eDuelScene::EnemyAttack;
        cSequence sequence;
        auto* phase = dynamic_cast<cPhaseBattleDemo*>(sequence.m_CurrentPhase.Get());
        ASSERT_NE(phase, nullptr);
        ASSERT_NE(phase->m_Caption, nullptr);
        const Obj<Tovrin1::Chase::mbActionPanel> panel =
            phase->m_Caption->GetComponent<Tovrin1::Chase::mbActionPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_ElementIcon.size(), c.icons.size()) << "case " << (&c - cases);
        phase->end();
    }
    Tovrin1::GM::cBattleParam::instance()->bossAttackParams.clear();
    Localization::Clear();
}

// The player's own special attack is captioned by the current weapon's special-attack name key: none without a
// weapon, none for a key without text.
TEST_F(cSequenceTest, ThePlayersAttackIsCaptionedByItsWeaponsSpecialAttackName) {
    using Tovrin1::GM::cPlayerWealth;
    Localization::Clear();
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\n6210,Gale Cleave\n"));
    Localization::set_language("English");
    const std::shared_ptr<cPlayerWealth> saved = cPlayerWealth::Instance();
    cPlayerWealth::setup();
    // The second key is well formed but has no row in the loaded table, which separates a missing
    // text from a missing weapon; both end without a caption object.
    const struct {
        const char* key;   // null: no weapon
        const char* shown; // null: no caption
    } cases[] = {{"6210", "Gale Cleave"}, {"6211", nullptr}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        cPlayerWealth::Instance()->CurrentWeapon = nullptr;
        if (c.key != nullptr) {
            cPlayerWealth::Instance()->CurrentWeapon = std::make_shared<Tovrin1::GM::cWeapon>(4);
            cPlayerWealth::Instance()->CurrentWeapon->setPeakburstNameKey(c.key);
        }
        mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
        cSequence sequence;
        auto* phase = dynamic_cast<cPhaseBattleDemo*>(sequence.m_CurrentPhase.Get());
        ASSERT_NE(phase, nullptr);
        if (c.shown == nullptr) {
            EXPECT_EQ(phase->m_Caption, nullptr) << (c.key != nullptr ? c.key : "no weapon");
            continue;
        }
        ASSERT_NE(phase->m_Caption, nullptr);
        const Obj<Tovrin1::Chase::mbActionPanel> panel =
            phase->m_Caption->GetComponent<Tovrin1::Chase::mbActionPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_Text.ToUTF8(), c.shown);
        phase->end();
    }
    if (saved != nullptr)
        *cPlayerWealth::Instance() = *saved;
    else
        cPlayerWealth::remove();
    Localization::Clear();
}

TEST_F(cSequenceTest, AnAttacksCaptionIsItsOwnTitleAndGoesWithThePhase) {
    const std::string enemyTitle = "Peakburst_" + KeyName(Common::Enemy->getUnion()->getEnemyID());
    // The enemy's own title wins over the attack's general one when both have text. With only the
    // general one loaded, that is shown, and with neither no caption is made.
    const struct {
        const char* rows;
        const char* shown; // null: no caption
    } cases[] = {
        {"DuelAttack_HaldorSoldier,Storm Lance\n", "Storm Lance"},
        {"DuelAttack_HaldorSoldier,Storm Lance\n%s,Iron Tide\n", "Iron Tide"},
        {"Other,x\n", nullptr},
    };
    for (const auto& c : cases) {
        char rows[256];
        // Only the second format has a place for the enemy's key; snprintf ignores the surplus
        // argument for the other two.
        std::snprintf(rows, sizeof rows, c.rows, enemyTitle.c_str());
        Localization::Clear();
        ASSERT_TRUE(Localization::LoadCSV(std::string("KEY,English\n") + rows));
        Localization::set_language("English");
        Common::Enemy->setSlotRealNumber(3);
        mbDuelMode::SceneReservation = eDuelScene::EnemyAttack;
        cSequence sequence;
        auto* phase = dynamic_cast<cPhaseBattleDemo*>(sequence.m_CurrentPhase.Get());
        ASSERT_NE(phase, nullptr);
        if (c.shown == nullptr) {
            EXPECT_EQ(phase->m_Caption, nullptr);
            continue;
        }
        ASSERT_NE(phase->m_Caption, nullptr) << c.shown;
        const Obj<Tovrin1::Chase::mbActionPanel> panel =
            phase->m_Caption->GetComponent<Tovrin1::Chase::mbActionPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_Text.ToUTF8(), c.shown);
        phase->end();
        // end() releases the caption, so the panel's text has to be read before it.
        EXPECT_EQ(phase->m_Caption, nullptr) << "the caption goes with the attack";
    }
    Localization::Clear();
}

TEST_F(cSequenceTest, TheDebuggerPicksTheDemoAndRestartsItOnlyAfterItsEnd) {
    const Obj<mbDuelDemoDebugger> debugger =
        GameObject::Create(System::String(u"debug"))->AddComponent<mbDuelDemoDebugger>();
    // The debugger must be registered before the sequence is constructed: the constructor then
    // starts no phase, and phases come only from the demo picked in update().
    Common::Debugger = debugger;
    cSequence sequence;
    EXPECT_EQ(sequence.m_CurrentPhase, nullptr) << "the debugger drives the phases";
    const struct {
        eDemo demo;
        // Points at the Common slot and not at a battler, so the comparison below uses whatever
        // the slot holds at that moment.
        Ref<cBattler>* attacker; // null: a result demo
        int32_t slot;
        eBattleResult result;
    } cases[] = {
        {eDemo::PlayerAT_L5, &Common::Player, 2, eBattleResult::None},
        {eDemo::EnemyAttack, &Common::Enemy, 3, eBattleResult::None},
        {eDemo::LargeAttack, &Common::Player, 0, eBattleResult::None},
        {eDemo::escape, nullptr, 0, eBattleResult::TimeUp},
        {eDemo::lose_loop, nullptr, 0, eBattleResult::Regret},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the TimeUp and Regret seen afterwards can only come from
        // the demo just picked.
        Common::Result = eBattleResult::None;
        debugger->set_Demo(c.demo);
        sequence.update();
        EXPECT_EQ(sequence.m_DebugDemo, c.demo);
        if (c.attacker == nullptr) {
            EXPECT_NE(dynamic_cast<cPhaseResult*>(sequence.m_CurrentPhase.Get()), nullptr);
            EXPECT_EQ(Common::Result, c.result);
            continue;
        }
        ASSERT_NE(dynamic_cast<cPhaseBattleDemo*>(sequence.m_CurrentPhase.Get()), nullptr);
        EXPECT_EQ(Common::CalcData->Attacker, *c.attacker);
        // Debug demos use a fixed 10000 and not the battle model's formula, so they need no stage
        // parameters.
        EXPECT_EQ(Common::CalcData->Damage, 10000);
        EXPECT_EQ((*c.attacker)->getSlotRealNumber(), c.slot);
    }
    // The running demo is not started again; once it has ended (a camera-less demo ends at once) it is.
    debugger->set_Demo(eDemo::PlayerAT_L3);
    sequence.update();
    // Kept for comparison by identity: asking for the same demo while it runs must leave this very
    // object in place, and the next update, which finds it ended, must replace it.
    const Ref<cDuelPhase> running = sequence.m_CurrentPhase;
    sequence.changeDemo(eDemo::PlayerAT_L3);
    EXPECT_EQ(sequence.m_CurrentPhase, running);
    sequence.update();
    EXPECT_NE(sequence.m_CurrentPhase, running) << "restarted once it ended";
    EXPECT_EQ(sequence.m_DebugDemo, eDemo::PlayerAT_L3);
    // A debugger left here would keep later sequences from starting their own phase, and the
    // fixture's TearDown does not clear it.
    Common::Debugger = nullptr;
}

// The phases' debug time label is drawn at font size 16, top-left aligned.
class cDuelPhasesDebugTest : public DuelSceneTest {};

TEST_F(cDuelPhasesDebugTest, TheTimeLabelIsSixteenPointsTopLeft) {
    // Called with null, the function must still supply a style of its own.
    const Ref<TavroEngine::GUIStyle> style = DebugTimeStyle(nullptr);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->fontSize(), 16);
    EXPECT_EQ(style->alignment(), int32_t(kUpperLeft));
}

} // namespace
} // namespace Tovrin1::Duel
