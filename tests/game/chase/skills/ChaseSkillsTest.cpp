// The skill framework: the prefab table, what a tapped action fires (kind behaviour, assist object, barrier renewal
// or generic object), the standard attack record and the bullet list, the skill object's life, the hit effect, the
// aim points, and the limit burst's object, record and hit count.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cOrbiumMountPanel.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/skills/cChaseLimitBurst003.h"
#include "game/chase/skills/cChaseOrbium0003.h"
#include "game/chase/skills/cChaseOrbium1001.h"
#include "game/chase/skills/cChaseOrbium1003.h"
#include "game/chase/skills/cChaseOrbium1004.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "game/model/cOrbiumPrefabPathDB.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <string>

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::cOrbiumAction;
using Tovrin1::GM::cOrbiumPrefabPathDB;
using Tovrin1::GM::eOrbiumAction;
using Tovrin1::GM::eOrbiumVariation;
using Voice = cMakeMap::eVoicePlayer;

// Kept rows are numbered in order and a row without a path still takes a number: Starfall is 0,
// the empty row 1, CometHit 2 and Comet 3. Tabs and commas both separate the columns. The indices
// expected in the tests depend on this order, so a row added in the middle shifts them.
constexpr const char* kTable = "# action, variation, path\n"
                               "21\t0\tAssets/Test/Starfall.prefab\n"
                               "21\t1\t\n" // no path: not a row to answer
                               "20\t4\tAssets/Test/CometHit.prefab\n"
                               "20, 0, Assets/Test/Comet.prefab\n"
                               "x\t0\tAssets/Test/Broken.prefab\n" // does not parse: dropped
                               "1\t9\tAssets/Test/BadVariation.prefab\n";

// The values are picked to be recognised later: attack 250 and element 3 must turn up unchanged in
// the attack record, and 250 is also the hit points a barrier is raised with. The support and the
// id default to nothing, so a test that passes them is checking what becomes of them.
std::shared_ptr<cOrbiumAction> Action(eOrbiumAction a1, eOrbiumAction a2 = eOrbiumAction::NONE, int32_t id = 0) {
    auto ma = std::make_shared<cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
    ma->action1 = a1;
    ma->action2 = a2;
    ma->action1ID = id;
    ma->attack = 250;
    ma->element = 3;
    ma->duration = 4.0f;
    return ma;
}

// Much of the skill code's state is static (the prefab table, the loaded templates, the timer's
// scales, the barrier's values) and outlives a test. SetUp and TearDown therefore bracket each
// test with a known state; a new static that a test touches needs its reset here too.
class ChaseSkillsTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        // The battle's counters and best hit count are compared with absolute numbers below, so
        // they have to start fresh for each test.
        cBattleParam::Reset();
        cOrbiumPrefabPathDB::Load(kTable);
        // The template slots are static, so one filled by an earlier test could otherwise still
        // answer after the table has been loaded again.
        cChaseOrbiumBase::s_Prefabs.fill(nullptr);
        for (const char* path : {"Assets/Test/Starfall.prefab", "Assets/Test/CometHit.prefab",
                                 "Assets/Test/Comet.prefab", cChaseLimitBurst003::EFFECT_PATH,
                                 cChaseOrbium1001010::PATH, cChaseOrbium1003010::PATH, cChaseOrbium1004010::PATH}) {
            // Each template is a bare object, parked 100 below the course so that it stays clear
            // of what the stage holds. It is registered under its own path, the key by which a
            // skill asks for it. The barrier's templates are not in this list; the barrier test
            // registers its own.
            const Obj<GameObject> prefab = GameObject::Create("template");
            prefab->transform()->set_position(Vector3(0, -100, 0));
            Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("test_") + path, {{path, prefab}});
        }
        // The stage is built after the table and templates are in place, and one frame is run so
        // that a test begins on a stage that has already been through its first update.
        BuildStage(true);
        Step();
    }
    void TearDown() override {
        cOrbiumPrefabPathDB::Clear();
        cChaseOrbiumBase::s_Prefabs.fill(nullptr);
        cChaseLimitBurst003::unload();
        cChaseOrbium1001010::unload();
        cChaseOrbium1003010::unload();
        cChaseOrbium1004010::unload();
        // One test fires SLOW and HASTE; a scale of 1 with no duration puts the timer back so that
        // later tests step at normal speed.
        cChaseTimer::slow(1.0f, 0);
        cChaseTimer::haste(1.0f, 0);
        // A barrier tap checks the static barrier state to choose between raising and renewing.
        // Hit points left here would let the first tap of a later test pass for a renewal.
        cChaseOrbium0012Beh::m_HP = cChaseOrbium0012Beh::m_MaxHP = 0;
        cChaseOrbium0012Beh::m_IsSupportSkill = false;
        cChaseOrbium0012Beh::m_BarrierParam = nullptr;
        ChaseStageTest::TearDown();
    }
    // Counts the list's entries, including those whose object has gone but which have not been
    // purged yet.
    size_t Bullets() const { return mm->GetBullets().size(); }
};

TEST_F(ChaseSkillsTest, ThePrefabTableAnswersTheFirstRowWithAPath) {
    LogCapture log;
    // Six rows follow the header line; the two bad ones go, which leaves four.
    EXPECT_EQ(cOrbiumPrefabPathDB::Load(kTable), 4) << "the row without a path is kept, the two bad ones dropped";
    EXPECT_TRUE(log.Contains("does not parse"));
    EXPECT_EQ(cOrbiumPrefabPathDB::getPrefabIndex(eOrbiumAction::STARFALL, eOrbiumVariation::Normal), 0);
    // Max doubles as the "not found" answer, so a caller has to compare with it before using the
    // index.
    EXPECT_EQ(cOrbiumPrefabPathDB::getPrefabIndex(eOrbiumAction::STARFALL, eOrbiumVariation::Burst),
              cOrbiumPrefabPathDB::Max)
        << "a row without a path does not answer";
    // The empty row holds index 1 and CometHit index 2, which puts Comet at 3.
    EXPECT_EQ(cOrbiumPrefabPathDB::getPrefabIndex(eOrbiumAction::COMET, eOrbiumVariation::Normal), 3);
    EXPECT_EQ(cOrbiumPrefabPathDB::getPath(3), "Assets/Test/Comet.prefab");
    EXPECT_EQ(cOrbiumPrefabPathDB::getPath(20), "");
    // A Burst or All variation without its own row takes the Normal one; Normal has no fallback.
    const Obj<GameObject> starfall = cChaseOrbiumBase::loadPrefab(eOrbiumAction::STARFALL, eOrbiumVariation::Normal);
    ASSERT_NE(starfall, nullptr);
    // The same object comes back, not merely an equal one: the table has no All row for STARFALL,
    // so the Normal template is shared.
    EXPECT_EQ(cChaseOrbiumBase::loadPrefab(eOrbiumAction::STARFALL, eOrbiumVariation::All), starfall);
    EXPECT_EQ(cChaseOrbiumBase::loadPrefab(eOrbiumAction::GRAVITY, eOrbiumVariation::Normal), nullptr);
    // The fallback from Burst to Normal finds no GRAVITY row either, so the answer stays null.
    EXPECT_EQ(cChaseOrbiumBase::loadPrefab(eOrbiumAction::GRAVITY, eOrbiumVariation::Burst), nullptr);
    // Twenty rows at most.
    std::string many;
    // 25 good rows are offered and Max are kept. The valid indices then end at Max - 1, so a full
    // table can't produce an index that reads as "not found".
    for (int i = 0; i < 25; ++i)
        many += "1\t0\tAssets/Test/Row" + std::to_string(i) + ".prefab\n";
    EXPECT_EQ(cOrbiumPrefabPathDB::Load(many), cOrbiumPrefabPathDB::Max);
}

TEST_F(ChaseSkillsTest, ATappedActionStartsItsKindWithItsVoice) {
    // GRAVITY and POISON are the two rows that neither take over the action's id nor speak: their
    // behaviour keeps id 0 although 7 is passed, and the last voice stays at -1.
    const struct {
        eOrbiumAction action;
        const char* behaviour;
        bool withId;
        int32_t voice;
    } kinds[] = {
        {eOrbiumAction::GALE_II, "cChaseOrbium0001Beh", true, int32_t(Voice::VO_ORBIUM_GALE)},
        {eOrbiumAction::GRAVITY, "cChaseOrbium0002Beh", false, -1},
        {eOrbiumAction::THUNDER_III, "cChaseOrbium0004Beh", true, int32_t(Voice::VO_ORBIUM_THUNDER)},
        {eOrbiumAction::FIRE, "cChaseOrbium0005Beh", true, int32_t(Voice::VO_ORBIUM_FIRE)},
        {eOrbiumAction::BLIZZARD_II, "cChaseOrbium0006Beh", true, int32_t(Voice::VO_ORBIUM_BLIZZARD)},
        {eOrbiumAction::DRAIN, "cChaseOrbium0007Beh", true, int32_t(Voice::VO_ORBIUM_DRAIN)},
        {eOrbiumAction::POISON, "cChaseOrbium0008Beh", false, -1},
        {eOrbiumAction::COMET, "cChaseOrbium0009Beh", true, int32_t(Voice::VO_ORBIUM_COMET)},
        {eOrbiumAction::QUAKE, "cChaseOrbium0010Beh", true, int32_t(Voice::VO_ORBIUM_QUAKE)},
        {eOrbiumAction::BIO, "cChaseOrbium0011Beh", true, int32_t(Voice::VO_ORBIUM_BIO)},
    };
    for (const auto& k : kinds) {
        // Reset for each row, since a silent kind would otherwise show the voice of the row before
        // it.
        mm->m_LastVoice = Voice(-1);
        const size_t before = Bullets();
        cChaseOrbiumMisc::FireOrbium(Action(k.action, eOrbiumAction::NONE, 7), mm->gameObject());
        // The lookup goes by the common base class, so it finds whichever kind was added; the
        // script class name then tells which one it is.
        const Obj<cChaseOrbiumKindBeh> beh = mm->gameObject()->GetComponent<cChaseOrbiumKindBeh>();
        ASSERT_NE(beh, nullptr) << k.behaviour;
        EXPECT_EQ(beh->GetScriptClass().name, k.behaviour);
        EXPECT_EQ(beh->m_OrbiumAction->get_action1(), k.action) << k.behaviour;
        EXPECT_EQ(beh->m_ID, k.withId ? 7 : 0) << k.behaviour;
        EXPECT_EQ(int32_t(mm->m_LastVoice), k.voice) << k.behaviour;
        EXPECT_EQ(Bullets(), before) << "a kind fires from its own Start";
        // Removed at once, without running a frame. Otherwise the next row's lookup by base class
        // could find this behaviour again, and a later frame would run its Start and fire its
        // shots.
        TavroEngine::Object::DestroyImmediate(beh);
    }
    // A kind's behaviour is gone once its shots are out.
    cChaseOrbiumMisc::FireOrbium(Action(eOrbiumAction::GALE), mm->gameObject());
    // No frame has run since the tap, so the behaviour still has its Start ahead of it; two frames
    // are enough for it to fire and be gone.
    Step();
    Step();
    EXPECT_EQ(mm->gameObject()->GetComponent<cChaseOrbiumKindBeh>(), nullptr);
    // The cure heals through its own behaviour.
    cChaseOrbiumMisc::FireOrbium(Action(eOrbiumAction::CURE_II), mm->gameObject());
    EXPECT_NE(mm->gameObject()->GetComponent<cChaseOrbium0003Beh>(), nullptr);
}

TEST_F(ChaseSkillsTest, AssistsAndUnkindActionsAreEnteredWithTheStandardAttackRecord) {
    // The assists lie on the ground at height 0, while STARFALL, which has no kind behaviour, goes
    // in through the generic object at height 1.
    const struct {
        eOrbiumAction action;
        float y;
    } objects[] = {
        {eOrbiumAction::SLOW, 0}, {eOrbiumAction::PROTECT, 0}, {eOrbiumAction::HASTE, 0}, {eOrbiumAction::STARFALL, 1}};
    for (const auto& o : objects) {
        const size_t before = Bullets();
        // DOUBLE and id 9 are passed on purpose: the record must show NONE and 0, which proves
        // that the entry does not copy them.
        const auto ma = Action(o.action, eOrbiumAction::DOUBLE, 9);
        cChaseOrbiumMisc::FireOrbium(ma, mm->gameObject());
        ASSERT_EQ(Bullets(), before + 1) << int32_t(o.action);
        // Entering appends to the list, so the newest object is the last one.
        const Ref<cChaseEnemy> entered = mm->GetBullets().back();
        EXPECT_FLOAT_EQ(entered->m_X, mm->GetPlayerX());
        EXPECT_FLOAT_EQ(entered->m_Y, o.y);
        const Obj<cChaseAttackInfo> cai = entered->GetObject()->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(cai, nullptr);
        EXPECT_EQ(cai->m_Kind, eStageParamKind::ORBIUM_ATTACK);
        // The record holds the very action that was fired, so the support and the id can still be
        // read through it even though the record's own fields leave them empty.
        EXPECT_EQ(cai->get_orbiumAct(), ma);
        EXPECT_EQ(cai->m_OrbiumAction, o.action);
        EXPECT_EQ(cai->m_OrbiumAction2, eOrbiumAction::NONE) << "the entry helper leaves the support out";
        EXPECT_EQ(int32_t(cai->m_Element), 3);
        EXPECT_EQ(cai->m_Attack, 250);
        EXPECT_FALSE(cai->m_NoHit || cai->m_Zoderod);
        EXPECT_EQ(int32_t(cai->m_ID), 0);
    }
    // The generic object rides at the player's distance, one unit up, under its "orbium_base" holder.
    const Ref<cChaseEnemy> generic = mm->GetBullets().back();
    EXPECT_EQ(generic->GetObject()->name(), System::String(u"orbium_base"));
    EXPECT_FLOAT_EQ(generic->m_Z, mm->GetPlayerZ());
    EXPECT_EQ(generic->GetObject()->transform()->childCount(), 1);
}

TEST_F(ChaseSkillsTest, AnObjectWithoutATemplateIsNotEnteredAndRegistersNothing) {
    LogCapture log;
    const size_t before = Bullets();
    // GRAVITY's generic form has no row in the table: no object, nothing in the list.
    const auto gravity = MakeRef<cChaseOrbiumBase>(mm->gameObject(), Action(eOrbiumAction::GRAVITY));
    EXPECT_EQ(gravity->m_MainPrefab, nullptr);
    cChaseOrbiumMisc::entry(mm, Action(eOrbiumAction::GRAVITY), gravity, 1.0f);
    EXPECT_EQ(Bullets(), before);
    EXPECT_EQ(gravity->GetObject(), nullptr);
    EXPECT_TRUE(log.Contains("nothing entered"));
    // Nor without an action or a stage.
    cChaseOrbiumMisc::entry(mm, nullptr, MakeRef<cChaseOrbiumBase>(mm->gameObject(), Action(eOrbiumAction::STARFALL)),
                            1);
    cChaseOrbiumMisc::entry(nullptr, Action(eOrbiumAction::STARFALL),
                            MakeRef<cChaseOrbiumBase>(mm->gameObject(), Action(eOrbiumAction::STARFALL)), 1);
    // The count is compared once for both refused calls, as neither may leave anything behind in
    // the list.
    EXPECT_EQ(Bullets(), before);
    // A hit effect without a row is not entered either; COMET's HitEffect row is.
    const auto none = MakeRef<cChaseOrbiumHitEffect>(mm->gameObject(), int32_t(eOrbiumAction::GRAVITY));
    EXPECT_EQ(none->EntryDirect(mm->transform(), 0, 0, 20), nullptr);
    // COMET's hit effect comes from the "20, 4" row, which is separate from the comet's own
    // template in the "20, 0" row.
    const auto comet = MakeRef<cChaseOrbiumHitEffect>(mm->gameObject(), int32_t(eOrbiumAction::COMET));
    EXPECT_NE(comet->EntryDirect(mm->transform(), 0, 0, 20), nullptr);
    EXPECT_EQ(comet->m_MainPrefab, cChaseOrbiumBase::loadPrefab(eOrbiumAction::COMET, eOrbiumVariation::HitEffect));
}

TEST_F(ChaseSkillsTest, ASkillObjectLivesItsTimeAndLeavesTheList) {
    cChaseOrbiumMisc::FireOrbium(Action(eOrbiumAction::STARFALL), mm->gameObject());
    const Ref<cChaseEnemy> shot = mm->GetBullets().back();
    // Firing enters the object but runs no update, so it is still appearing; the first frame moves
    // it on and starts its 8 second wait.
    EXPECT_EQ(shot->m_State, cChaseEnemy::eAIState::AI_STATE_APPEAR);
    Step();
    EXPECT_EQ(shot->m_State, cChaseEnemy::eAIState::AI_STATE_ACCEL1);
    EXPECT_NEAR(shot->m_WaitCount, 8.0f, 0.05f);
    double t = 0;
    // The limit of 20 seconds ends the loop if the object never leaves, so the test reports a
    // wrong time instead of hanging. With steps of 0.25 the tolerance of 0.3 allows one step more
    // or less.
    while (shot->GetObject() != nullptr && t < 20) {
        Step(0.25);
        t += 0.25;
    }
    EXPECT_NEAR(t, 8.0, 0.3);
    EXPECT_EQ(shot->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    // The object goes first and the list entry follows: the state is already NONE, but it takes
    // another frame until the list lets go of it. The reference held here keeps the address valid
    // for the comparison.
    Step();
    for (const Ref<cChaseEnemy>& b : mm->GetBullets())
        EXPECT_NE(b, shot) << "purged after its object went";
    // A comet starts 30 ahead of the given point (the offset is kept through the entry).
    const auto comet = MakeRef<cChaseOrbiumBase>(mm->gameObject(), Action(eOrbiumAction::COMET));
    EXPECT_EQ(comet->m_StartType, eOrbiumStartPoint::Comet);
    // The given z of 20 plus the comet's own 30 makes 50, so the entry adds to the start offset
    // and does not overwrite it.
    cChaseOrbiumMisc::entry(mm, comet->m_OrbiumAction, comet, Vector3(0, 0, 20));
    EXPECT_FLOAT_EQ(comet->m_Z, 50.0f);
}

TEST_F(ChaseSkillsTest, ASecondBarrierTapRenewsTheFirst) {
    RegisterBarrierTemplates();
    auto ma = Action(eOrbiumAction::BARRIER);
    ma->action1ID = 20; // the first tier's barrier
    ma->duration = 1.0f; // below LIFE_MIN
    cChaseOrbiumMisc::FireOrbium(ma, mm->gameObject());
    EXPECT_EQ(int32_t(mm->m_LastVoice), int32_t(Voice::VO_ORBIUM_BARRIER));
    Step();
    ASSERT_EQ(cChaseOrbium0012Beh::m_HP, 250) << "raised with the action's attack value";
    // The action asks for 1 second and gets LIFE_MIN; the tolerance covers the frame that has just
    // run.
    EXPECT_NEAR(cChaseOrbium0012Beh::m_TimeLeft, cChaseOrbiumMisc::LIFE_MIN, 0.05f);
    // A tapped barrier is refilled and its time reset.
    cChaseOrbium0012Beh::SetDamage(200);
    cChaseOrbiumMisc::FireOrbium(ma, mm->gameObject());
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 250);
    // The renewal happens inside the tap itself. No frame lies between, so the time can be
    // compared exactly.
    EXPECT_FLOAT_EQ(cChaseOrbium0012Beh::m_TimeLeft, cChaseOrbiumMisc::LIFE_MIN);
    EXPECT_FLOAT_EQ(cChaseOrbium0012Beh::m_BarrierParam->m_barrierLifeTime, cChaseOrbiumMisc::LIFE_MIN);
    Step();
    int barriers = 0;
    // Entries whose object has gone are skipped, so what is counted is barriers standing on the
    // stage.
    for (const Ref<cChaseEnemy>& b : mm->GetBullets())
        barriers += b != nullptr && b->GetObject() != nullptr && dynamic_cast<cChaseOrbium0012010*>(b.Get()) != nullptr;
    EXPECT_EQ(barriers, 1) << "no second barrier";
    EXPECT_EQ(mm->gameObject()->GetComponent<cChaseOrbium0012Beh>(), nullptr) << "nor a behaviour";
    // A supporter's barrier gains time instead.
    cChaseOrbium0012Beh::m_IsSupportSkill = true;
    cChaseOrbium0012Beh::SetDamage(200);
    ma->duration = 5.0f;
    cChaseOrbiumMisc::FireOrbium(ma, mm->gameObject());
    // The hit points stay at 250 - 200 = 50, where a tapped barrier would have been refilled, and
    // the action's 5 seconds are added to the time instead of replacing it.
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 50);
    EXPECT_FLOAT_EQ(cChaseOrbium0012Beh::m_TimeLeft, cChaseOrbiumMisc::LIFE_MIN + 5.0f);
}

TEST_F(ChaseSkillsTest, TheAimPointOnATarget) {
    // Without a target both calls answer the zero vector, and the offset passed in is not applied.
    EXPECT_EQ(cChaseOrbiumMisc::GetPosition(nullptr, mm, Vector3(1, 1, 1), false), Vector3());
    EXPECT_EQ(cChaseOrbiumMisc::GetWorldPosition(nullptr), Vector3());
    // The course position (1.5, 0.5, 30) and the world position (4, 2, 9) differ in every
    // coordinate, so a result that mixes up the two spaces shows at once.
    const auto enemy = MakeRef<cChaseEnemy>();
    enemy->m_X = 1.5f;
    enemy->m_Y = 0.5f;
    enemy->m_Z = 30;
    const Obj<GameObject> control = GameObject::Create("control");
    control->transform()->set_position(Vector3(4, 2, 9));
    const Obj<GameObject> emitter = GameObject::Create("emitter");
    emitter->transform()->set_position(Vector3(4, 3.25f, 9));
    enemy->m_ObjControl = control;
    enemy->m_Emitter = emitter;
    // x and z are the enemy's course position. The height is its course height plus the emitter's
    // rise above the control: 0.5 + (3.25 - 2) = 1.75.
    EXPECT_EQ(cChaseOrbiumMisc::GetPosition(enemy, mm, Vector3(1, 1, 1), false), Vector3(1.5f, 1.75f, 30));
    // The world form takes the emitter's position as it is, with no conversion to the course.
    EXPECT_EQ(cChaseOrbiumMisc::GetWorldPosition(enemy), Vector3(4, 3.25f, 9));
    // Without an emitter and renderers: the control point, raised by half the (empty) bounds less its height.
    enemy->m_Emitter = nullptr;
    // Empty bounds add nothing, so the control's height is simply taken off: 0.5 + 0 - 2 = -1.5.
    EXPECT_EQ(cChaseOrbiumMisc::GetPosition(enemy, mm, Vector3(1, 1, 1), false), Vector3(1.5f, -1.5f, 30));
}

TEST_F(ChaseSkillsTest, ALimitBurstKeepsItsLevelInTheRecordAndTheBestHitCount) {
    auto& battle = *cBattleParam::instance();
    // The second burst hits fewer enemies than the first, 3 against 5, so the best count has to
    // stay at 5; a plain overwrite would show 3.
    const struct {
        int32_t level;
        int32_t hits;
        int32_t best;
    } bursts[] = {{3, 5, 5}, {1, 3, 5}};
    Obj<GameObject> shown;
    for (const auto& b : bursts) {
        // 99 is a value the burst can't leave by chance, so the 0 expected after firing proves the
        // reset.
        mm->m_LimitBurstDefeatCount = 99;
        mm->m_LastVoice = Voice(-1);
        cChaseEnemy::FireLimitBurst(b.level, mm->gameObject());
        EXPECT_EQ(mm->m_LimitBurstDefeatCount, 0) << "the count restarts";
        EXPECT_EQ(int32_t(mm->m_LastVoice), int32_t(Voice::VO_LIMIT_BURST));
        const Ref<cChaseEnemy> burst = mm->GetBullets().back();
        ASSERT_NE(dynamic_cast<cChaseLimitBurst003*>(burst.Get()), nullptr);
        const Obj<cChaseAttackInfo> cai = burst->GetObject()->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(cai, nullptr);
        EXPECT_EQ(cai->m_Kind, eStageParamKind::LIMIT_BURST);
        // The record counts levels from zero: level 3 is kept as 2 and level 1 as 0.
        EXPECT_EQ(cai->m_Level, b.level - 1);
        EXPECT_FLOAT_EQ(burst->m_X, mm->GetPlayerX());
        EXPECT_FLOAT_EQ(burst->m_Z, mm->GetPlayerZ());
        // Set after the firing, which clears the count. The battle's best count is read once the
        // burst has left, so the hits must be in place before the loop runs.
        mm->m_LimitBurstDefeatCount = b.hits;
        double t = 0;
        while (burst->GetObject() != nullptr && t < 5) {
            Step(0.1);
            t += 0.1;
        }
        // The entry frame, then the life span.
        EXPECT_NEAR(t, 0.1 + cChaseLimitBurst003::LIFE_SPAN, 0.15);
        EXPECT_EQ(battle.limitBurstDefeatCount, b.best);
    }
    // Without its effect nothing is entered, no counter is reset and nothing is registered.
    cChaseLimitBurst003::unload();
    cChaseLimitBurst003::m_Eff_00Org = nullptr;
    // Marked as loaded with a null effect, the state after a load that found nothing. The flag is
    // set after unload so that the order can't undo it.
    cChaseLimitBurst003::m_Loaded = true;
    // A refused burst must leave the 4 alone, unlike the 99 above, which a successful one clears.
    mm->m_LimitBurstDefeatCount = 4;
    const size_t before = Bullets();
    cChaseEnemy::FireLimitBurst(2, mm->gameObject());
    EXPECT_EQ(Bullets(), before);
    EXPECT_EQ(mm->m_LimitBurstDefeatCount, 4);
}

TEST_F(ChaseSkillsTest, TheStagesTapFiresALimitBurstAtALevelOrTheTappedSkillOnce) {
    auto& battle = *cBattleParam::instance();
    // Some energy is needed here so that the later drop to 0 can be seen as the burst's cost.
    battle.player.energy = 500;
    const Ref<cChaseRaceView> view = mm->get_raceView();
    ASSERT_NE(view, nullptr);
    // No level: the tap fires nothing.
    mm->m_LimitLevel = 0;
    // The tests raise the panel's tap flag by hand and let GUIAction pick it up, as no input is
    // simulated. With a level of 0 the flag alone must not fire, count or spend anything.
    view->m_playerLimit->m_isTap = true;
    const size_t before = Bullets();
    mm->GUIAction();
    EXPECT_EQ(Bullets(), before);
    EXPECT_EQ(battle.limitBurstCount, 0);
    // A full gauge's tap: one burst, counted, the energy spent and the player covered for a second.
    mm->m_LimitLevel = 3;
    view->m_playerLimit->m_isTap = true;
    mm->GUIAction();
    // No frame runs between the taps, so the list just grows: one entry for the burst here and a
    // second for the skill below.
    ASSERT_EQ(Bullets(), before + 1);
    EXPECT_NE(dynamic_cast<cChaseLimitBurst003*>(mm->GetBullets().back().Get()), nullptr);
    EXPECT_EQ(battle.limitBurstCount, 1);
    EXPECT_EQ(battle.player.energy, 0);
    EXPECT_FLOAT_EQ(mm->get_ChasePlayer()->InvincibleCount, cMakeMap::LIMIT_BURST_INVINCIBLE_TIME);
    // A charged skill's tap goes to its firing once and is counted.
    view->m_orbiumMount->m_tapAction = Action(eOrbiumAction::STARFALL);
    view->m_orbiumMount->m_isTap = true;
    mm->GUIAction();
    EXPECT_EQ(battle.useOrbiumCount, 1);
    ASSERT_EQ(Bullets(), before + 2);
    EXPECT_NE(dynamic_cast<cChaseOrbiumBase*>(mm->GetBullets().back().Get()), nullptr);
    // The flag is not raised again, so a second pass finds no tap and the count stays at 1.
    mm->GUIAction();
    EXPECT_EQ(battle.useOrbiumCount, 1) << "the tap was taken";
}

} // namespace
} // namespace ChaseStageTests
