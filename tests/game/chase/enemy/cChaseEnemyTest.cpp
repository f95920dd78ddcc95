// The chase object: its model, the factory that reaches only registered chase-object classes, the common entry,
// marks and fading, hits, the wall attack, kills and glowtide, and gimmick crossing. The objects are the tests' own
// type 009 (ChaseTestEnemy.h) on the least stage of the stage tests.

#include <gtest/gtest.h>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemy046.h"
#include "game/chase/enemybehaviours/mbChaseEnemy047.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseReflect.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/network/MissionResponses.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/chase/enemy/ChaseTestEnemy.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

// A mark that writes down the messages it receives, in order ("SetVisible 1", "SetGauge 0.5", "SetDamageAB 40").
class mbMarkProbe : public TavroEngine::ScriptBehaviour {
    // The functions below are plain members, so each received call becomes one line of text, and a
    // test can compare both the values and the order of what a mark heard.
    TAVRO_SCRIPT_CLASS(mbMarkProbe, TavroEngine::ScriptBehaviour)
public:
    std::vector<std::string> got;
    void SetVisible(bool v) { got.push_back("SetVisible " + std::to_string(int(v))); }
    // std::to_string prints six decimals and the cut keeps four characters, so 0.5 is noted as
    // 0.50 and 1 as 1.00. Tests that look at the gauge compare the first nine characters and leave
    // the number out.
    void SetGauge(float v) { got.push_back("SetGauge " + std::to_string(v).substr(0, 4)); }
    void LockOn(bool v) { got.push_back("LockOn " + std::to_string(int(v))); }
    void Kill() { got.push_back("Kill"); }
    void SetDamage(int32_t v) { got.push_back("SetDamage " + std::to_string(v)); }
    void SetDamageW1(int32_t v) { got.push_back("SetDamageW1 " + std::to_string(v)); }
    void SetDamageR1(int32_t v) { got.push_back("SetDamageR1 " + std::to_string(v)); }
    void SetDamageAB(int32_t v) { got.push_back("SetDamageAB " + std::to_string(v)); }
    void SetDamageNE(int32_t v) { got.push_back("SetDamageNE " + std::to_string(v)); }
};
// The methods are registered so that a message sent by name can find them on the component. A
// method left out here would leave no line in the list, and a test would read that as a message
// not sent.
TAVRO_REGISTER_SCRIPT_CLASS(mbMarkProbe, "", "Tovrin1.dll") {
    klass.Method<&mbMarkProbe::SetVisible>();
    klass.Method<&mbMarkProbe::SetGauge>();
    klass.Method<&mbMarkProbe::LockOn>();
    klass.Method<&mbMarkProbe::Kill>();
    klass.Method<&mbMarkProbe::SetDamage>();
    klass.Method<&mbMarkProbe::SetDamageW1>();
    klass.Method<&mbMarkProbe::SetDamageR1>();
    klass.Method<&mbMarkProbe::SetDamageAB>();
    klass.Method<&mbMarkProbe::SetDamageNE>();
}

namespace Tovrin1::Chase {
// A class whose name the factory could be led to, but that is no chase object.
class cChaseEnemy099 : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseEnemy099, System::Object)
public:
    // The constructor takes a stage object as the real chase objects' constructors do, so the
    // signature gives the factory no reason to refuse this class. What sets it apart is its base
    // class, which is not cChaseEnemy.
    explicit cChaseEnemy099(const Obj<TavroEngine::GameObject>&) {}
};
// It is registered in the same namespace and module as the chase objects, so a lookup of number 99
// does meet a class by that name. A refusal then shows that the base class is checked, and not
// merely that the name is missing.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy099, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
}
} // namespace Tovrin1::Chase

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy009;
using Tovrin1::Chase::eItemKind;
using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::eEffectType;
using AI = cChaseEnemy::eAIState;

// The fixture for chase objects. Its helpers build the stage on first use, so a test that needs no
// stage can work on a bare object and pay nothing for one.
class cChaseEnemyTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        // The battle parameters and the static members below outlive a single test. Without these
        // resets the preload counts, the list of requested ids and the kill counters would depend
        // on which tests ran before.
        cBattleParam::Reset();
        cChaseEnemy009::preloads = cChaseEnemy009::unloads = 0;
        cChaseEnemy::m_EnemyIdx.clear();
    }
    // The stage in its race, and one type-009 object entered on it with `hp` hit points.
    Ref<cChaseEnemy009> Entered(int64_t hp = 100, int32_t delay = 0) {
        // The stage is built on the first call only. Later calls put further objects on the same
        // stage and leave its race state as they find it, which a test uses to enter an object
        // while the stage is already closing.
        if (mm == nullptr) {
            BuildStage();
            Step();
            mm->m_raceStat = eRaceStat::RACE;
        }
        // The factory returns the base type. The cast gives access to the counters that type 009
        // keeps for the tests, such as damages, and yields null if another class was made.
        const Ref<cChaseEnemy009> e = RefAs<cChaseEnemy009>(cChaseEnemy::CreateEnemy(9, mm->gameObject()));
        e->EntryEnemy(mm->transform(), eItemKind::ENEMY_009_01, 1, false, delay, 0, 0);
        // This has to follow the entry, because the entry sets the hit points itself. Both fields
        // are set together since healing is clamped at m_MaxHP: with the maximum left at 1, an
        // object of 100 points could not be healed properly.
        e->m_HP = e->m_MaxHP = hp;
        return e;
    }
    // The component is returned, not its object: tests read the notes through it and pass
    // gameObject() to the mark fields, which hold game objects.
    static Obj<mbMarkProbe> Probe() { return GameObject::Create(u"mark")->AddComponent<mbMarkProbe>(); }
    // An attack of a kind, on an object of its own.
    static Obj<cChaseAttackInfo> Attack(eStageParamKind kind) {
        // Each attack has its own game object, so changing the kind, index or last damage of one
        // cannot affect another attack in the same test.
        const Obj<cChaseAttackInfo> cai = GameObject::Create(u"attack")->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = kind;
        return cai;
    }
};

// ---- model ----

TEST_F(cChaseEnemyTest, SerialsCountUpAndTheStageSerialNeverReachesZero) {
    // The generator is read rather than assumed to be zero, because it is static and earlier tests
    // have already drawn numbers from it.
    const int32_t next = cChaseEnemy::SnoGen;
    const auto a = MakeRef<cChaseEnemy>();
    const auto b = MakeRef<cChaseEnemy>();
    EXPECT_EQ(a->Sno, next);
    EXPECT_EQ(b->Sno, next + 1);
    // The counter is set to its largest value so that the next constructor call has to step past
    // it. A plain increment would overflow the signed type; the expected result is a restart at 1.
    cChaseEnemy::m_SerialID = std::numeric_limits<int32_t>::max();
    const auto c = MakeRef<cChaseEnemy009>(GameObject::Create(u"stage"));
    EXPECT_EQ(cChaseEnemy::m_SerialID, 1) << "past the largest int it restarts at 1";
    // A negative start takes the same path: stepping from -5 would give -4, which is not a usable
    // serial, so the counter becomes 1 again.
    cChaseEnemy::m_SerialID = -5;
    const auto d = MakeRef<cChaseEnemy009>(GameObject::Create(u"stage"));
    EXPECT_EQ(cChaseEnemy::m_SerialID, 1);
    EXPECT_EQ(d->m_Z, 10000.0f);
    EXPECT_EQ(d->m_EnemyId, 9);
    EXPECT_EQ(d->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::NOTHING);
    EXPECT_TRUE(d->m_DummyMat == nullptr && d->m_Shaders.empty() && !d->m_ForceEnd);
}

TEST_F(cChaseEnemyTest, AliveFlyingFrozenAndSuckedInReadTheirFields) {
    const auto e = MakeRef<cChaseEnemy>();
    // An object counts as alive unless its state is one of the three listed first. AI_STATE_DEAD2
    // is therefore still alive in spite of its name, and so is the bare number 27.
    const struct {
        AI state;
        bool alive;
    } states[] = {{AI::AI_STATE_NONE, false}, {AI::AI_STATE_DEAD, false}, {AI::AI_STATE_KILL, false},
                  {AI::AI_STATE_DEAD2, true}, {AI::AI_STATE_RUN, true},   {AI(27), true}};
    for (const auto& s : states) {
        e->m_State = s.state;
        EXPECT_EQ(e->IsAlive(), s.alive) << int(s.state);
    }
    // The loop runs from -1 to 14, beyond both ends of the flying types, so that a range test such
    // as 4 to 12 in place of the five single ids would fail at 7 to 10.
    for (int32_t id = -1; id <= 14; ++id) {
        e->m_EnemyId = id;
        EXPECT_EQ(e->IsFlyType(), id == 4 || id == 5 || id == 6 || id == 11 || id == 12) << id;
    }
    // The cancel flags hide the counts from the getters but do not clear them. The getters return
    // 0 while the fields keep 2 and 3, and get_Freezed reads the field, so a cancelled freeze
    // still reports the object as frozen.
    e->m_FreezeCount = 2;
    e->m_SuctionCount = 3;
    e->set_FreezeCancel(true);
    e->set_SuctionCancel(true);
    EXPECT_EQ(e->get_FreezeCount(), 0.0f);
    EXPECT_EQ(e->get_SuctionCount(), 0.0f);
    EXPECT_TRUE(e->get_Freezed()) << "the stored count still freezes";
    // With the stored count at 0 the object is free again, which leaves the wall attack flag on
    // the next lines as the single reason for being frozen.
    e->m_FreezeCount = 0;
    EXPECT_FALSE(e->get_Freezed());
    e->m_WallAttacked = true;
    EXPECT_TRUE(e->get_Freezed()) << "a wall attack holds the object";
    EXPECT_EQ(e->get_Mass(), 0.0f) << "no 2D body yet";
}

// ---- factory ----

// The stage end's fixed unload list: every name but the one no class answers to reaches a class with a static
// unload (a renamed or unregistered class would keep its templates into the next stage); the player's shots last.
TEST_F(cChaseEnemyTest, TheStageEndUnloadsTheFixedClassesWithThePlayersShotsLast) {
    // The list holds class names as plain text, so the compiler cannot notice when one of them
    // stops matching a class. This loop looks up each name in the registry in its place.
    const auto& list = cChaseEnemy::kStageUnloadClasses;
    for (const char* name : list) {
        const ScriptClass* klass = Tovrin1::Chase::EnemyDetail::ChaseObjectClass(name);
        if (std::string_view(name) == "cChaseOrbium0001011") {
            EXPECT_EQ(klass, nullptr) << "no class: the lookup skips it";
            continue;
        }
        // The check stops the test on failure, because the next line would otherwise look for a
        // method through a null class.
        ASSERT_NE(klass, nullptr) << name;
        // The two flags limit the search to static methods that the class itself declares. An
        // unload inherited from a base class would not count, as it would not show that this class
        // releases its own templates.
        EXPECT_NE(klass->FindMethod("unload", 0, kSearchSkipInstance | kSearchNoBaseClasses), nullptr) << name;
    }
    EXPECT_STREQ(list.front(), "cChaseLimitBurst003");
    EXPECT_STREQ(list[1], "cChaseEscort001");
    EXPECT_STREQ(list[list.size() - 2], "cChaseBulletH001");
    EXPECT_STREQ(list.back(), "cChaseBulletH002");
    // The count goes by prefix, so it also includes the one name that no class answers to and that
    // the loop above skips.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const char* n) { return std::string_view(n).starts_with("cChaseOrbium"); }),
              44)
        << "the 43 skill objects the stage end names and kind 0002's bullet";
}

// The preload counter climbs by one for each construction and each explicit preload: 1 after the
// first object, 2 after the one made without a stage, 3 after PreloadEnemy(9).
TEST_F(cChaseEnemyTest, TheFactoryReachesOnlyRegisteredChaseObjectClasses) {
    const Ref<cChaseEnemy> e = cChaseEnemy::CreateEnemy(9, GameObject::Create(u"stage"));
    ASSERT_NE(RefAs<cChaseEnemy009>(e), nullptr);
    EXPECT_EQ(cChaseEnemy009::preloads, 1) << "its constructor preloads";
    EXPECT_NE(cChaseEnemy::CreateEnemy(9, nullptr), nullptr);
    EXPECT_EQ(cChaseEnemy::CreateEnemy(99, nullptr), nullptr) << "a class that is no chase object";
    EXPECT_EQ(cChaseEnemy::CreateEnemy(500, nullptr), nullptr) << "no such class";
    EXPECT_EQ(cChaseEnemy::CreateEnemy(-3, nullptr), nullptr);
    // The ids stand in the order of their first request, and ids that produced no object are
    // listed too. The second request for 9 adds nothing, which is why the class is later unloaded
    // a single time.
    EXPECT_EQ(cChaseEnemy::m_EnemyIdx, (std::vector<int32_t>{9, 99, 500, -3})) << "each id listed once";
    cChaseEnemy::PreloadEnemy(9);
    EXPECT_EQ(cChaseEnemy009::preloads, 3);
    // The list still contains ids without a usable class, 99, 500 and -3. The unloading has to
    // pass over them and still reach type 009.
    cChaseEnemy::unloadAll();
    EXPECT_EQ(cChaseEnemy009::unloads, 1) << "unloaded once however often it was made";
    EXPECT_TRUE(cChaseEnemy::m_EnemyIdx.empty());
    EXPECT_FALSE(cChaseEnemy::m_Loaded);

    // The same kind that CreateEnemy can build through its number is refused here, so a caller of
    // CreateBoss has to be ready for null.
    EXPECT_EQ(cChaseEnemy::CreateBoss(eItemKind::ENEMY_009_01, nullptr), nullptr) << "not a boss kind";
    EXPECT_NE(cChaseEnemy::CreateBoss(eItemKind::ESCORT001, nullptr), nullptr)
        << "the escort vehicle takes the boss slot";
}

// ---- entry and frame ----

TEST_F(cChaseEnemyTest, EntryMakesTheBodyHitPointsAndWaitsItsDelay) {
    const Ref<cChaseEnemy009> now = Entered();
    EXPECT_EQ(now->m_AppearWait, 0.0f);
    EXPECT_TRUE(now->m_IsVisible);
    ASSERT_NE(now->get_Collision2D(), nullptr);
    // The body's name is built from the static serial, which the constructor has just advanced.
    // The comparison has to come before another object is made, or the serial would already belong
    // to that one.
    EXPECT_EQ(now->get_Collision2D()->name().ToUTF8(), "enemy_ENEMY_009_01_" + std::to_string(cChaseEnemy::m_SerialID));
    EXPECT_EQ(now->m_Collider2D.size(), 1u) << "a flat body: one circle";
    EXPECT_EQ(now->CountCollision2D(), 1);
    EXPECT_EQ(now->CountCollision2D0(), 1);
    // Switching the collision off leaves the colliders in place but takes them out of the count,
    // so the count goes from 1 to 0 while the scan list checked below still has its entry.
    now->SetCollision2D(false);
    EXPECT_EQ(now->CountCollision2D(), 0);
    EXPECT_EQ(now->m_ScanCollision.size(), 1u);
    EXPECT_NE(now->m_WallAttachL, nullptr);
    EXPECT_NE(now->m_WallAttachR, nullptr);
    EXPECT_NE(now->GetObject()->GetComponent<cChaseHP>(), nullptr);

    // This object is entered by hand, because Entered overwrites the hit points that the entry has
    // chosen and they are what is looked at here.
    const Ref<cChaseEnemy009> fresh = RefAs<cChaseEnemy009>(cChaseEnemy::CreateEnemy(9, mm->gameObject()));
    fresh->EntryEnemy(mm->transform(), eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
    EXPECT_EQ(fresh->m_MaxHP, 1) << "no hit-point parameter: 1";
    EXPECT_EQ(fresh->CurrentHP(), 1);

    const Ref<cChaseEnemy009> late = Entered(100, 150);
    // The delay is given in hundredths of a second: 150 becomes a wait of 1.5. Until it has passed
    // the object stays invisible.
    EXPECT_FLOAT_EQ(late->m_AppearWait, 1.5f);
    EXPECT_FALSE(late->m_IsVisible);
    // The second call meets a body that is already gone. It has to be harmless, and the collider
    // list is emptied along with the body so that no entry outlives it.
    late->DestroyCollision();
    late->DestroyCollision();
    EXPECT_EQ(late->get_Collision2D(), nullptr);
    EXPECT_TRUE(late->m_Collider2D.empty());
}

TEST_F(cChaseEnemyTest, MoveXZStepsByDistanceBands) {
    const Ref<cChaseEnemy009> e = Entered();
    const struct {
        float d, v;
    } bands[] = {{2.5f, -2.0f}, {2.0f, -1.0f}, {0.2f, -1.0f}, {0.1f, 0.0f},
                 {-0.1f, 0.0f}, {-2.0f, 1.0f}, {-2.5f, 2.0f}};
    // range 1, speed 2: far away the full speed, within two ranges half of range x speed, within a tenth nothing.
    for (const auto& b : bands) {
        // The target is at 0, so m_X is the signed distance to it. An object at 2.5 has to move in
        // the negative direction to come closer, hence the opposite sign of the expected speed.
        e->m_X = b.d;
        e->m_Z = 0;
        e->MoveXZ(0, 0, 1, 2, 2);
        EXPECT_FLOAT_EQ(e->get_Move2D()->GetDirectionX(), b.v) << b.d;
        EXPECT_FLOAT_EQ(e->get_Move2D()->GetDirectionY(), 0) << b.d;
    }
}

TEST_F(cChaseEnemyTest, AnOldObjectOnScreenOrHeldStaysAndOneOffScreenGoes) {
    const Ref<cChaseEnemy009> e = Entered();
    // The age is set directly to a value at which UpdateAge would remove the object, so that in
    // each following step the outcome depends on visibility and type alone.
    e->m_Age = 60;
    auto will = e->GetObject()->GetComponentInChildren<cChaseWillRender>();
    ASSERT_NE(will, nullptr);
    will->m_Visible = 1;
    EXPECT_FALSE(e->UpdateAge()) << "on screen";
    // The object is taken off screen first, so the wall attack type is now the one remaining
    // reason to keep it. Each guard is tried without help from the other.
    will->m_Visible = 0;
    e->m_Type = cChaseEnemy::eAIType::AI_WALL_ATTACK;
    EXPECT_FALSE(e->UpdateAge()) << "held by a wall attack";
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    EXPECT_TRUE(e->UpdateAge());
    // The checks follow without a frame in between: when UpdateAge returns true, the object and
    // its body are already released and the state is reset. A caller must not touch the game
    // object after that.
    EXPECT_EQ(e->GetObject(), nullptr);
    EXPECT_EQ(e->get_Collision2D(), nullptr);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
}

// ---- marks and fading ----

TEST_F(cChaseEnemyTest, MarksAreShownTogetherAndNeverForTheDead) {
    // The three marks are separate probes, so the test can tell which of them a call reached. The
    // goal mark starts inactive to show that hiding and showing treat it differently.
    const Ref<cChaseEnemy009> e = Entered();
    const Obj<mbMarkProbe> mark = Probe(), goal = Probe(), rare = Probe();
    e->m_LockOnObj = mark->gameObject();
    e->m_GoalMark = goal->gameObject();
    e->m_RareMark = rare->gameObject();
    goal->gameObject()->SetActive(false);
    e->SetVisibleLockOn(false);
    EXPECT_TRUE(goal->got.empty()) << "an inactive goal mark is left alone when hiding";
    e->SetVisibleLockOn(true);
    EXPECT_TRUE(goal->gameObject()->activeSelf()) << "and reactivated when showing";
    EXPECT_EQ(goal->got, (std::vector<std::string>{"SetVisible 1"}));
    // With no hit points left, a request to show is turned into one to hide. The target mark's
    // list therefore ends in SetVisible 0, although the last call asked for 1.
    e->m_HP = 0;
    e->SetVisibleLockOn(true);
    EXPECT_EQ(mark->got, (std::vector<std::string>{"SetVisible 0", "SetVisible 1", "SetVisible 0"}));
    EXPECT_EQ(rare->got.back(), "SetVisible 0");

    e->m_LockOnOk = true;
    e->set_Targeted(true);
    e->UpdateLockOn();
    e->UpdateLockOn();
    EXPECT_EQ(mark->got.back(), "LockOn 1");
    // The player keeps a reference to the enemy that was tapped. Ending the marks has to clear it
    // together with the targeted flag, or the player would go on aiming at an object whose mark is
    // gone.
    mm->get_ChasePlayer()->TappedEnemy = e;
    e->DestroyLockOn();
    EXPECT_EQ(mark->got.back(), "Kill");
    EXPECT_EQ(goal->got.back(), "Kill");
    EXPECT_FALSE(e->get_Targeted());
    EXPECT_EQ(mm->get_ChasePlayer()->TappedEnemy, nullptr);
}

TEST_F(cChaseEnemyTest, TheBossMarkHidesOnTheFifthFrameAskingAndReturnsAtOnce) {
    const Ref<cChaseEnemy009> boss = Entered();
    // The object takes the boss's id and is then entered in the stage's boss slot, so that
    // UpdateLockOnBoss works on the object the stage regards as its boss.
    boss->m_EnemyId = 0;
    mm->set_ChaseBoss(boss);
    // The boss is on screen (drawn by the main camera in the last update).
    boss->GetObject()->AddComponent<cChaseWillRender>()->m_Visible = cChaseWillRender::VISIBLE_COUNT;
    cBattleParam::instance()->enemy.hp = 500;
    const Obj<mbMarkProbe> mark = Probe();
    boss->m_LockOnObj = mark->gameObject();
    boss->m_LockOnOk = true;
    boss->m_LockOnVis = true;
    boss->m_Z = 50;
    // The two arguments lie so far on either side that the test does not depend on the exact limit
    // against which the position is compared.
    const float hide = 1e9f, show = -1e9f;
    for (int frame = 1; frame <= 4; ++frame)
        boss->UpdateLockOnBoss(hide);
    EXPECT_TRUE(boss->m_LockOnVis) << "four frames asking still show it";
    // The frames that ask for hiding must follow each other. Four, one showing and four more make
    // eight requests, and the mark still stays, because the count began again at 0 after the
    // interruption.
    boss->UpdateLockOnBoss(show);
    EXPECT_EQ(boss->m_LockOnVisCount, 0) << "one frame showing resets the count";
    for (int frame = 1; frame <= 4; ++frame)
        boss->UpdateLockOnBoss(hide);
    EXPECT_TRUE(mark->got.empty());
    // This is the fifth request in a row and the first message to the mark. The delay applies to
    // hiding alone, so a position that wavers around the limit does not make the mark flicker.
    boss->UpdateLockOnBoss(hide);
    EXPECT_FALSE(boss->m_LockOnVis);
    EXPECT_EQ(mark->got, (std::vector<std::string>{"SetVisible 0"}));
    boss->UpdateLockOnBoss(show);
    EXPECT_EQ(mark->got.back(), "SetVisible 1") << "back on the first frame asking";
}

TEST_F(cChaseEnemyTest, AlphaSwapsTheTwinsMaterialsOnceEachWayAndFadeOutMakesItUntouchable) {
    const Ref<cChaseEnemy009> e = Entered();
    // Neither name exists on the object. The setup then leaves m_TargetTrans null, and a later
    // fade has to cope with that instead of following a null transform.
    e->SetupAlphaShader("nothing", "nowhere");
    EXPECT_EQ(e->m_TargetTrans, nullptr);
    e->SetFadeIn(false);
    EXPECT_FALSE(e->get_Disappear()) << "nothing to fade";

    e->SetupAlphaShader("dummy", "body");
    ASSERT_NE(e->m_TargetTrans, nullptr);
    const Obj<TavroEngine::Renderer> model = e->m_TargetTrans->GetComponent<TavroEngine::Renderer>();
    const Obj<TavroEngine::Renderer> twin =
        e->m_DummyTrans->Find(u"body")->GetComponent<TavroEngine::Renderer>();
    ASSERT_TRUE(model != nullptr && twin != nullptr);
    // Both materials are read before the first SetAlpha, since that call puts the twin's own
    // instance in place of the shared asset. Read afterwards, there would be nothing left to
    // compare with.
    const Obj<TavroEngine::Material> own = model->sharedMaterial(), asset = twin->sharedMaterial();
    ASSERT_NE(own, asset);
    // The same alpha is set twice on purpose. The swap belongs to the step from opaque to
    // transparent, so the second call, and the change to 0.2 further down, must leave m_SwapCount
    // at 1.
    e->SetAlpha(0.5f);
    e->SetAlpha(0.5f);
    EXPECT_EQ(e->m_SwapCount, 1);
    // The twin's own instances go to the model; the prefab's shared material is left as it was.
    const Obj<TavroEngine::Material> instance = twin->sharedMaterial();
    EXPECT_NE(instance, asset) << "the twin's list is read as its own instances";
    EXPECT_EQ(model->sharedMaterial(), instance) << "the model takes the twin's list";
    e->SetAlpha(0.2f);
    EXPECT_EQ(e->m_SwapCount, 1);
    // Full alpha is the way back and counts as the second swap. After it m_Swaped is clear, so a
    // later fade would start from the opaque state again.
    e->SetAlpha(1.0f);
    EXPECT_EQ(e->m_SwapCount, 2);
    EXPECT_FALSE(e->m_Swaped);
    EXPECT_EQ(model->sharedMaterial(), instance) << "and takes it again: its own list is not put back";
    EXPECT_EQ(twin->sharedMaterial(), instance) << "the twin keeps its own";

    // With a target set up, the same call that did nothing before now starts the fade-out. The
    // colliders are switched off at once, so the object cannot be hit while it is still partly
    // visible.
    e->SetFadeIn(false);
    EXPECT_TRUE(e->get_Disappear());
    EXPECT_EQ(e->CountCollision2D(), 0);
}

TEST_F(cChaseEnemyTest, TheControlNodeAReflectorUsedOnceAndMarksEndedOnce) {
    // The object is made without a stage and given a bare game object, so the first reflection
    // below really finds no player.
    const auto e = MakeRef<cChaseEnemy009>();
    e->m_Object = GameObject::Create(u"shot");
    // The children are attached in the order of the calls, and that order matters: the search
    // takes the first match it meets.
    const auto child = [&](const char16_t* name) {
        const Obj<GameObject> c = GameObject::Create(name);
        c->transform()->set_parent(e->m_Object->transform());
        return c;
    };
    child(u"contr");
    e->GetObjControl();
    EXPECT_EQ(e->GetControlObject(), nullptr) << "shorter names are skipped";
    // The name is compared by its beginning, so controller matches as well as control does. As it
    // was attached earlier, it wins over the exact name that follows.
    const Obj<GameObject> controller = child(u"controller");
    child(u"control");
    e->GetObjControl();
    EXPECT_EQ(e->GetControlObject(), controller) << "the first name beginning with control";

    // The reflection needs the stage's player and the flash's template: without either the call ends and the
    // object keeps its reflector; with both the flash shows under the player and the reflector goes.
    e->m_Object->AddComponent<cChaseReflect>();
    // The flash template is a static member shared by all chase objects. It is kept here and put
    // back at the end, so that later tests do not find this test's object in it.
    const Obj<GameObject> saved = cChaseEnemy::m_ReflectHit_Org;
    cChaseEnemy::m_ReflectHit_Org = GameObject::Create(u"Eff_ReflectHit_00");
    e->SetReflect(true);
    // A frame passes before the look at the reflector, because a component removed during a call
    // may still be found until the frame ends. Without the step, a wrongly removed one could pass
    // as kept.
    Step();
    EXPECT_NE(e->m_Object->GetComponentInChildren<cChaseReflect>(), nullptr) << "no stage, no player: kept";
    Entered();
    ASSERT_NE(mm->GetPlayer(), nullptr);
    e->m_MakeMap = mm;
    const Obj<GameObject> flash = cChaseEnemy::m_ReflectHit_Org;
    cChaseEnemy::m_ReflectHit_Org = nullptr;
    e->SetReflect(true);
    Step();
    EXPECT_NE(e->m_Object->GetComponentInChildren<cChaseReflect>(), nullptr) << "no template: kept";
    cChaseEnemy::m_ReflectHit_Org = flash;
    // The player may have children of its own, so the flash is recognised by the count growing by
    // one and not by a fixed number.
    const int32_t before = mm->GetPlayer()->transform()->childCount();
    e->SetReflect(true);
    Step();
    EXPECT_EQ(e->m_Object->GetComponentInChildren<cChaseReflect>(), nullptr) << "reflected once only";
    EXPECT_EQ(mm->GetPlayer()->transform()->childCount(), before + 1) << "the flash under the player";
    cChaseEnemy::m_ReflectHit_Org = saved;
    EXPECT_FALSE(e->IsAudioPlaying());

    const Obj<mbMarkProbe> mark = Probe();
    e->m_LockOnObj = mark->gameObject();
    e->m_LockOnOk = true;
    // The first call hides the mark and then ends it. The second finds the marks already ended and
    // sends nothing, so the mark is not told to end twice.
    e->DestroyLockOn();
    e->DestroyLockOn();
    EXPECT_EQ(mark->got, (std::vector<std::string>{"SetVisible 0", "Kill"})) << "ended once";
    e->m_LockOnObj = nullptr;
    e->set_Targeted(true);
    e->UpdateLockOn();
    EXPECT_FALSE(e->m_LastLockOn) << "no mark: nothing sent, nothing recorded";
}

// ---- hits ----

TEST_F(cChaseEnemyTest, HitPointsAreClampedAndADeadObjectTakesNoMoreHits) {
    const Ref<cChaseEnemy009> e = Entered(100);
    const Obj<cChaseAttackInfo> heal = Attack(eStageParamKind::ABSORPTION);
    // The healing is derived from the damage last dealt. At 1000 it is meant to exceed the 10
    // points missing between 90 and 100, so the clamp has to act.
    heal->m_LastDamage = 1000;
    e->m_HP = 90;
    e->ExecuteDamage(heal, false, true, 0);
    EXPECT_EQ(e->CurrentHP(), 100) << "healing stops at the maximum";
    EXPECT_EQ(e->get_DamageType(), eEffectType::ABSORB);
    EXPECT_LT(e->get_LastDamageValue(), 0);

    const Obj<cChaseAttackInfo> hazard = Attack(eStageParamKind::SLIP_DAMAGE); // 1 a tick without an ailment
    e->m_Invincible = true;
    // The running total is compared with its value before the hit, so the healing just done does
    // not disturb the check.
    const int64_t before = cBattleParam::instance()->totalDamageCount;
    e->ExecuteDamage(hazard, false, false, 0);
    EXPECT_EQ(e->CurrentHP(), 100);
    // The count of 2 is made up of the healing and this hit. The reaction is called for both,
    // although this one changes neither the hit points nor the damage total.
    EXPECT_EQ(e->damages, 2) << "an invincible object still reacts, to 0";
    EXPECT_EQ(e->get_LastDamageValue(), 0);
    EXPECT_EQ(cBattleParam::instance()->totalDamageCount, before);
    e->m_Invincible = false;
    // One point is left, so the hazard's single point brings the object to exactly 0. The cChaseHP
    // component must show the same value, as it keeps a copy of its own.
    e->m_HP = 1;
    e->ExecuteDamage(hazard, false, false, 0);
    EXPECT_EQ(e->CurrentHP(), 0);
    EXPECT_EQ(e->GetObject()->GetComponent<cChaseHP>()->m_HP, 0);
    EXPECT_EQ(cBattleParam::instance()->totalDamageCount, before + 1);
    e->ExecuteDamage(hazard, false, false, 0);
    EXPECT_EQ(e->damages, 3) << "at 0 every later hit is ignored";

    mm->m_raceStat = eRaceStat::CLOSING;
    // Entered does not set the race state again once the stage exists, so this object enters a
    // stage that stays in CLOSING. It has full hit points, so only the state can be what stops the
    // hit.
    const Ref<cChaseEnemy009> other = Entered(100);
    other->ExecuteDamage(hazard, false, false, 0);
    EXPECT_EQ(other->damages, 0) << "only while racing";
}

// Each object remembers the ids of up to four thunder attacks, with -1 for a free slot.
// CheckDamageNG is true when the attack's id is among them, which means that this attack has
// already hit.
TEST_F(cChaseEnemyTest, ThunderHitsEachObjectOnceAndForgetsTheSmallestOfFour) {
    const auto e = MakeRef<cChaseEnemy>();
    const Obj<cChaseAttackInfo> cai = Attack(eStageParamKind::ORBIUM_ATTACK);
    cai->m_SubIdx = 7;
    EXPECT_FALSE(e->CheckDamageNG(cai));
    const struct {
        // The free slots fill from the left. Once full, the smallest id gives way: 8 takes the
        // place of 3 in 7, 3, 9, 5, and then 1 takes the place of 5 in 7, 8, 9, 5. The others keep
        // their slots.
        int32_t add;
        std::array<int32_t, 4> after;
    } steps[] = {{7, {7, -1, -1, -1}}, {3, {7, 3, -1, -1}}, {9, {7, 3, 9, -1}},
                 {5, {7, 3, 9, 5}},    {8, {7, 8, 9, 5}},   {1, {7, 8, 9, 1}}};
    for (const auto& s : steps) {
        e->AddThundaDamage(s.add);
        EXPECT_EQ(e->m_ThundaId, s.after) << s.add;
    }
    EXPECT_TRUE(e->CheckDamageNG(cai));
    cai->m_SubIdx = 3;
    EXPECT_FALSE(e->CheckDamageNG(cai)) << "3 was the smallest and is forgotten";
    cai->m_SubIdx = -1;
    EXPECT_FALSE(e->CheckDamageNG(cai)) << "empty slots match nothing";
}

// The effect type set before the hit selects the message, and a number without a message of its
// own, such as 9, falls back to plain SetDamage.
TEST_F(cChaseEnemyTest, TheTargetMarkHearsTheDamageByEffectType) {
    const Ref<cChaseEnemy009> e = Entered(200);
    const Obj<mbMarkProbe> mark = Probe();
    e->m_LockOnObj = mark->gameObject();
    const Obj<cChaseAttackInfo> hazard = Attack(eStageParamKind::SLIP_DAMAGE);
    const struct {
        eEffectType type;
        const char* message;
    } table[] = {{eEffectType::NORMAL, "SetDamage 1"},
                 {eEffectType::WEAK, "SetDamageW1 1"},
                 {eEffectType::RESIST, "SetDamageR1 1"},
                 {eEffectType::NO_EFFECT, "SetDamageNE 1"},
                 {eEffectType(9), "SetDamage 1"}};
    for (const auto& row : table) {
        // The notes are cleared for each row, so exactly two messages, the gauge and the damage,
        // have to come from this one hit.
        mark->got.clear();
        e->set_DamageType(row.type);
        e->ExecuteDamage(hazard, false, false, 0);
        ASSERT_EQ(mark->got.size(), 2u);
        EXPECT_EQ(mark->got[0].substr(0, 9), "SetGauge ") << "the gauge first";
        EXPECT_EQ(mark->got[1], row.message);
    }
    const Obj<cChaseAttackInfo> heal = Attack(eStageParamKind::ABSORPTION);
    // The five hits above took one point each, so the object stands at 195 of 200 and there is
    // room for healing.
    heal->m_LastDamage = 40;
    e->ExecuteDamage(heal, false, true, 0);
    // The prefix is 12 characters long, space included, so the number begins at position 12. The
    // damage is stored as negative when healing, but the mark is given it without the sign.
    EXPECT_EQ(mark->got.back().substr(0, 12), "SetDamageAB ") << "absorbed: the absolute value";
    EXPECT_GT(std::stoi(mark->got.back().substr(12)), 0);
}

TEST_F(cChaseEnemyTest, LimitBurstHitsAreCountedEvenAtNoDamage) {
    const Ref<cChaseEnemy009> e = Entered(100);
    // Invincibility brings the damage to 0. The count rises all the same, since it counts hits and
    // not damage; it is kept by the stage and handed to the battle parameters when the stage is
    // won.
    e->m_Invincible = true;
    mm->m_LimitBurstDefeatCount = 0;
    e->ExecuteDamage(Attack(eStageParamKind::LIMIT_BURST), false, false, 0);
    e->ExecuteDamage(Attack(eStageParamKind::LIMIT_BURST), false, false, 0);
    EXPECT_EQ(mm->m_LimitBurstDefeatCount, 2);
}

// CheckIll answers with 0 when the attack is no bio hit, 1 when it is one but does not infect, and
// 2 when the poison has taken hold.
TEST_F(cChaseEnemyTest, ABioHitInfectsByChanceUnlessPoisonIsNullified) {
    const Ref<cChaseEnemy009> e = Entered(100);
    Tovrin1::GM::cDefenceParam row;
    // The object keeps a plain pointer to this local row. The row is destroyed before the object
    // is, so the pointer is cleared further down, before the test ends.
    e->m_DefenceParam = &row;
    const auto act = std::make_shared<Tovrin1::GM::cOrbiumAction>(nullptr, nullptr, 0, 0, 0);
    const Obj<cChaseAttackInfo> cai = Attack(eStageParamKind::SLIP_CHECK);
    cai->m_OrbiumAction = Tovrin1::GM::eOrbiumAction::BIO;
    cai->set_orbiumAct(act);
    act->probability = 1.0f;
    act->duration = 4;
    act->value2 = 10; // 0.01 s: raised to 0.05
    act->value3 = 80;
    EXPECT_EQ(e->CheckIll(Attack(eStageParamKind::PLAYER_WEAPON)), 0) << "not a bio hit";
    EXPECT_EQ(e->CheckIll(cai), 2);
    const Obj<mbChaseIll> ill = e->GetObject()->GetComponent<mbChaseIll>();
    ASSERT_NE(ill, nullptr);
    EXPECT_FLOAT_EQ(ill->PoisonCount(), 4);
    EXPECT_FLOAT_EQ(ill->GetIllDamage(mbChaseIll::SD_POISON), 80);

    // The duration of 0.04 lies below the shortest interval of 0.05, so not a single tick would
    // fit in.
    act->duration = 0.04f;
    EXPECT_EQ(e->CheckIll(cai), 1) << "too short";
    act->duration = 4;
    // A negative chance fails whatever number is drawn, so the result does not depend on the
    // random generator.
    act->probability = -0.1f;
    EXPECT_EQ(e->CheckIll(cai), 1) << "the roll fails";
    act->probability = 1.0f;
    // The row's reaction to poison decides; the effect an element's hit would show does not.
    using GameEnum::ElementAttribute;
    // The tables are indexed by element, and slot 8 is the one read for poison. They are filled to
    // ten entries so that this index exists.
    row.elementEffect.assign(10, eEffectType::NORMAL);
    row.elementEffect[8] = eEffectType::ABSORB;
    EXPECT_EQ(e->CheckIll(cai), 2) << "an absorbing effect alone is no immunity";
    row.elementEffect.clear();
    const struct {
        ElementAttribute atr;
        int32_t result;
    } reactions[] = {{ElementAttribute::Invalid, 1}, {ElementAttribute::Absorption, 1},
                     {ElementAttribute::Strong, 2}, {ElementAttribute::Weak, 2}};
    for (const auto& r : reactions) {
        // The whole table is filled again for each row, so a reaction set in one pass cannot carry
        // over into the next. Invalid and Absorption prevent the infection, while Strong and Weak
        // do not.
        row.elementAtr.assign(10, ElementAttribute::None);
        row.elementAtr[8] = r.atr;
        EXPECT_EQ(e->CheckIll(cai), r.result) << int(r.atr);
    }
    row.elementAtr.clear();
    // The poison resistance lowers the chance by a thousandth a point and the damage by a point, to a quarter.
    row.elementPow.assign(10, 0.0f);
    // A resistance of 1000 takes 1000 thousandths, that is 1.0, from a chance of 1.0. Nothing is
    // left for the roll.
    row.elementPow[8] = 1000;
    EXPECT_EQ(e->CheckIll(cai), 1) << "resisted out of any chance";
    // With a base damage of 80, a resistance of 20 leaves 60. A resistance of 70 would leave 10,
    // but the damage does not fall below a quarter of 80, so it is 20.
    const struct {
        float resistance, damage;
    } resisted[] = {{20, 60}, {70, 20}};
    // The resistance also lowers the chance, to 1.98 and 1.93 here. Both stay above 1, so the
    // infection succeeds and the damage can be checked. The second infection also shows that a
    // weaker poison replaces the value of the running one.
    act->probability = 2.0f; // sure to infect whatever the roll
    for (const auto& r : resisted) {
        row.elementPow[8] = r.resistance;
        ASSERT_EQ(e->CheckIll(cai), 2) << r.resistance;
        EXPECT_FLOAT_EQ(e->GetObject()->GetComponent<mbChaseIll>()->GetIllDamage(mbChaseIll::SD_POISON), r.damage);
    }
    e->m_DefenceParam = nullptr;
    EXPECT_EQ(e->CheckIll(cai), 1) << "no defence row";

    // Through a hit: a bio hit shows nothing and reports nothing.
    const Obj<mbMarkProbe> mark = Probe();
    e->m_LockOnObj = mark->gameObject();
    e->m_DefenceParam = nullptr;
    e->ExecuteDamage(cai, true, false, 0);
    EXPECT_TRUE(mark->got.empty());
}

// ---- glowtide, particles and kills ----

TEST_F(cChaseEnemyTest, GlowtideSharesSpreadTheRemainderAndAreCutAfterALimitBurst) {
    const auto e = MakeRef<cChaseEnemy>();
    using V = std::vector<int32_t>;
    // Seven points over three particles give 2 each with 1 left over, and the remainder goes to
    // the first ones: 3, 2, 2. The sum stays 7, so no points are lost.
    EXPECT_EQ(e->GlowtideShares(3, 7), (V{3, 2, 2}));
    EXPECT_EQ(e->GlowtideShares(5, 0), V{}) << "no points, no particles";
    EXPECT_EQ(e->GlowtideShares(0, 9), V{});
    e->m_LastDamageKind = eStageParamKind::LIMIT_BURST;
    EXPECT_EQ(e->GlowtideShares(3, 4), (V{1}));
    EXPECT_EQ(e->GlowtideShares(10, 20), (V{2, 2}));

    // The kind is changed back to a normal weapon hit, because the cut after a limit burst would
    // otherwise hide the effect of the gear.
    e->m_LastDamageKind = eStageParamKind::PLAYER_WEAPON;
    // The four rates multiply the number of particles by gear band. Two particles become 2, 4, 6
    // or 8, and the 10 points are enough for even eight of them to carry at least one each.
    cBattleParam::speedLimitRate = {1, 2, 3, 4};
    const struct {
        float gear;
        // The edges 0.3 and 0.6 still belong to the lower band, while the highest rate needs the
        // full 1.0: at 0.999 the rate is still 3.
        size_t particles;
    } bands[] = {{0.3f, 2}, {0.31f, 4}, {0.6f, 4}, {0.61f, 6}, {0.999f, 6}, {1.0f, 8}};
    const float limit = cChaseCamera::GEAR_TIME_LIMIT;
    cChaseCamera::GEAR_TIME_LIMIT = 1.0f; // the gear rate is the gear time itself
    for (const auto& b : bands) {
        cChaseCamera::m_GearTime = b.gear;
        EXPECT_EQ(e->GlowtideShares(2, 10).size(), b.particles) << b.gear;
    }
    // The time limit, the gear time and the rates are static, so they are put back here. Left as
    // they are, they would change the particle numbers in later tests.
    cChaseCamera::GEAR_TIME_LIMIT = limit;
    cChaseCamera::m_GearTime = 0;
    cBattleParam::speedLimitRate.clear();
}

TEST_F(cChaseEnemyTest, GlowtideParticlesCarryTheirSharesAndOneThatCannotFlyGoes) {
    const Ref<cChaseEnemy009> e = Entered();
    const Obj<GameObject> saved = cChaseEnemy::m_GlowtideOrg;
    // The particles are created as children of the stage and carry the template's name with
    // (Clone) added. They are collected in child order, which keeps the order in which the shares
    // were handed out.
    const auto clones = [&](const char* name) {
        std::vector<Obj<GameObject>> found;
        for (int32_t i = 0; i < mm->transform()->childCount(); ++i)
            if (mm->transform()->GetChild(i)->gameObject()->name().ToUTF8() == name)
                found.push_back(mm->transform()->GetChild(i)->gameObject());
        return found;
    };
    const Obj<GameObject> flying = GameObject::Create(u"glow");
    // The homing behaviour is what carries a particle's share, in m_ReduceHP, so the template
    // needs it for the clones to have it.
    flying->AddComponent<cChaseHoming2D>();
    cChaseEnemy::m_GlowtideOrg = flying;
    e->EmitGlowtide(e->GetObject(), 0.0f, 3, 7);
    std::vector<int32_t> carried;
    for (const Obj<GameObject>& p : clones("glow(Clone)"))
        carried.push_back(p->GetComponent<cChaseHoming2D>()->m_ReduceHP);
    EXPECT_EQ(carried, (std::vector<int32_t>{3, 2, 2}));
    for (const Obj<GameObject>& p : clones("glow(Clone)"))
        TavroEngine::Object::DestroyImmediate(p);

    // A particle without its homing behaviour cannot fly to the gauge: it goes, and the call goes on.
    cChaseEnemy::m_GlowtideOrg = GameObject::Create(u"broken");
    e->EmitGlowtide(e->GetObject(), 0.0f, 3, 7);
    // The frame lets the removal of the useless particles take effect before the stage's children
    // are searched.
    Step();
    EXPECT_TRUE(clones("broken(Clone)").empty());
    cChaseEnemy::m_GlowtideOrg = saved;
}

TEST_F(cChaseEnemyTest, ParticleCountsGrowWithEachDoubling) {
    // The number is the count of doublings needed to reach the points, and at least 1. A power of
    // two belongs to the lower step: 4 gives 2 and 5 gives 3, and 100 gives 7 because it lies
    // between 64 and 128.
    const struct {
        float points;
        int32_t num;
    } table[] = {{0, 1}, {2, 1}, {2.5f, 2}, {4, 2}, {5, 3}, {8, 3}, {9, 4}, {100, 7}};
    for (const auto& row : table)
        EXPECT_EQ(cBattleParam::GetLimitParticleNum(row.points), row.num) << row.points;
}

TEST_F(cChaseEnemyTest, AKillIsCountedOnceItHasAppeared) {
    // The delay of 150 leaves this object waiting 1.5 seconds, and no frame runs before it is
    // killed, so it dies without having appeared.
    const Ref<cChaseEnemy009> late = Entered(100, 150);
    late->ExecDead();
    EXPECT_EQ(cBattleParam::instance()->defeatEnemyCount, 0) << "not yet appeared";
    const Ref<cChaseEnemy009> e = Entered();
    // The total is static and is not among the values reset in SetUp, so the difference is checked
    // and not the number itself. The counter in the battle parameters was reset and can be
    // compared with 1.
    const int dead = cMakeMap::m_TotalDeadCount;
    e->ExecDead();
    EXPECT_EQ(cBattleParam::instance()->defeatEnemyCount, 1);
    EXPECT_EQ(cMakeMap::m_TotalDeadCount, dead + 1);
}

TEST_F(cChaseEnemyTest, AKillWithRareDropsShowsTwoPanelsPerSlotAndStreamsEachItemToItsCounter) {
    using Tovrin1::Chase::cRareDropPanel;
    using Tovrin1::Chase::mbRareDropPanel;
    using DropType = GameEnum::DropType;
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
    const Ref<cChaseEnemy009> e = Entered();
    // The panels are shown on the layout, so it is set up before the kill and removed at the end
    // of the test.
    Tovrin1::Sys::cLayout::Setup();
    // The four panel prefabs, each with its item node.
    for (const int32_t number : {21, 20, 11, 10}) {
        const Obj<GameObject> prefab = GameObject::Create(u"RareDropPanel");
        const Obj<GameObject> item = GameObject::Create(u"Item");
        item->transform()->set_parent(prefab->transform());
        // The panel's item node is set on the prefab, so that a panel made from it knows where its
        // item stream has to start.
        prefab->AddComponent<mbRareDropPanel>()->m_ItemObj = item;
        ChaseHudTests::RegisterPrefab(cRareDropPanel::PrefabPath(number), prefab);
    }
    const Obj<GameObject> saved0 = cChaseEnemy::m_RareDrop2D_00Org, saved1 = cChaseEnemy::m_RareDrop2D_01Org;
    // One loop prepares both templates and tells them apart by the address of the static member.
    // Each gets the homing behaviour that the streams are examined by later.
    for (Obj<GameObject>* org : {&cChaseEnemy::m_RareDrop2D_00Org, &cChaseEnemy::m_RareDrop2D_01Org}) {
        *org = GameObject::Create(org == &cChaseEnemy::m_RareDrop2D_00Org ? u"stream0" : u"stream1");
        (*org)->AddComponent<cChaseHoming2D>();
    }
    // The data index and the laps together identify a found drop. Index 5 with laps 3 and 4 is
    // what the battle parameters are asked for after the kill.
    e->m_DataIndex = 5;
    auto& drops = *e->m_RareDropParam;
    drops.m_RareDrop = {true, true};
    // The first slot holds a definite drop and the second a roulette drop, so that effects of the
    // slot and effects of the type can be told apart below.
    drops.m_RareDropType = {DropType::Definite, DropType::Roulette};
    drops.m_RareDropIndex = {0, 0};
    drops.m_RareDropLap = {3, 4};
    e->ExecDead();

    // The helper accepts a missing panel or a panel without an object and returns null, so the
    // checks in the loop fail cleanly instead of crashing.
    const auto panel = [](const Ref<cRareDropPanel>& p) {
        return p != nullptr && p->m_Object != nullptr ? p->m_Object->GetComponent<mbRareDropPanel>() : nullptr;
    };
    for (int32_t slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(panel(e->m_RareDropPanel1[size_t(slot)]), nullptr);
        ASSERT_NE(panel(e->m_RareDropPanel2[size_t(slot)]), nullptr);
        // Of the two panels in a slot, one alone holds the enemy. If both called back, the item of
        // that slot would be streamed twice.
        EXPECT_EQ(e->m_RareDropPanel1[size_t(slot)]->m_Enemy, e) << "the first panel calls the kill back";
        EXPECT_EQ(e->m_RareDropPanel2[size_t(slot)]->m_Enemy, nullptr);
        EXPECT_EQ(e->m_RareDropPanel1[size_t(slot)]->m_Index, slot);
        EXPECT_EQ(panel(e->m_RareDropPanel1[size_t(slot)])->m_ofs2d, Vector3(-126, 0, -20));
        EXPECT_EQ(panel(e->m_RareDropPanel2[size_t(slot)])->m_ofs2d, Vector3(2, 0, -20));
        EXPECT_EQ(panel(e->m_RareDropPanel1[size_t(slot)])->m_ofs3d, Vector3(0, 1.2f, 0));
        EXPECT_EQ(panel(e->m_RareDropPanel1[size_t(slot)])->m_target, e->GetObject()->transform());
    }
    EXPECT_FLOAT_EQ(panel(e->m_RareDropPanel1[0])->m_PreWaitCount, 0);
    EXPECT_FLOAT_EQ(panel(e->m_RareDropPanel2[1])->m_PreWaitCount, 1.0f) << "the roulette opens after the definite";
    EXPECT_TRUE(cBattleParam::instance()->FoundDropRare(5, 3));
    EXPECT_TRUE(cBattleParam::instance()->FoundDropRare(5, 4));

    // The first panel's wait has run out: the item streams from the panel's item node to its counter.
    const auto streams = [&] {
        // The streams are found by name among the stage's children and returned in the order they
        // were made, which the checks below rely on.
        std::vector<Obj<cChaseHoming2D>> found;
        for (int32_t i = 0; i < mm->transform()->childCount(); ++i)
            if (mm->transform()->GetChild(i)->gameObject()->name().ToUTF8() == "RareStream")
                found.push_back(mm->transform()->GetChild(i)->GetComponent<cChaseHoming2D>());
        return found;
    };
    // The second slot is called first. Its stream still goes to the first counter and that of slot
    // 0 to the second, so the counter follows the type of the drop and not the slot or the order.
    e->m_RareDropPanel1[1]->DropStream();
    e->m_RareDropPanel1[0]->DropStream();
    const std::vector<Obj<cChaseHoming2D>> flying = streams();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_EQ(flying[0]->m_After, eAFTER::RARE_DROP1) << "a roulette item to the first counter";
    EXPECT_EQ(flying[1]->m_After, eAFTER::RARE_DROP2);
    EXPECT_EQ(flying[0]->m_Base, panel(e->m_RareDropPanel1[1])->m_ItemObj);
    EXPECT_FLOAT_EQ(flying[0]->m_GUIz, -130.0f);

    // A slot that dropped nothing streams nothing.
    e->m_RareDropPanel1[0] = nullptr;
    // The enemy is called directly, since the panel that would normally do so has just been taken
    // away. The number of streams stays at 2.
    e->DropStream(0);
    EXPECT_EQ(streams().size(), 2u);
    cChaseEnemy::m_RareDrop2D_00Org = saved0;
    cChaseEnemy::m_RareDrop2D_01Org = saved1;
    Tovrin1::Sys::cLayout::Remove();
}

TEST_F(cChaseEnemyTest, AWonStageFadesTheEnemiesAndRemovesEveryProjectile) {
    const Ref<cChaseEnemy009> e = Entered();
    mm->AddChaseEnemies(e);
    const Obj<mbMarkProbe> mark = Probe();
    e->m_LockOnObj = mark->gameObject();
    e->m_LockOnOk = true;
    // The projectile is of the same class as the enemy. What separates them is the stage list each
    // was added to, and that alone decides whether it fades or is removed.
    const Ref<cChaseEnemy009> shot = Entered();
    mm->AddBullets(shot);
    mm->m_LimitBurstDefeatCount = 6;
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
    // The buffs on the hub's own object end; one below it is not looked for (neither has started: an ended one has
    // made its slots).
    const Obj<mbChaseBuff> own = mm->gameObject()->AddComponent<mbChaseBuff>();
    const Obj<GameObject> below = GameObject::Create(u"below");
    below->transform()->set_parent(mm->transform());
    const Obj<mbChaseBuff> other = below->AddComponent<mbChaseBuff>();
    // m_BuffHP is null until a buff has made its slots, and ending a buff makes them. The pointer
    // therefore serves as the sign of which buff was ended.
    ASSERT_TRUE(own->m_BuffHP == nullptr && other->m_BuffHP == nullptr);
    cChaseEnemy::SetMissionClear(*mm);
    EXPECT_NE(own->m_BuffHP, nullptr) << "the hub's buff ends";
    EXPECT_EQ(other->m_BuffHP, nullptr) << "a buff below the hub is left alone";
    EXPECT_EQ(cBattleParam::instance()->limitBurstDefeatCount, 6);
    EXPECT_EQ(mark->got.back(), "Kill") << "its marks go";
    // The projectile list is empty as soon as the call returns, but the object itself is checked
    // after a frame.
    EXPECT_TRUE(mm->GetBullets().empty());
    Step();
    EXPECT_EQ(shot->GetObject(), nullptr);
    EXPECT_NE(e->GetObject(), nullptr) << "enemies fade, they are not removed";
}

// ---- wall attack ----

TEST_F(cChaseEnemyTest, SparkRowsByTypeAndBoss) {
    // The row is looked up by kind and boss flag together. A result of -1 means that the kind has
    // no row, so it must not be used as an index.
    const struct {
        eItemKind kind;
        bool boss;
        int32_t row;
    } table[] = {{eItemKind::ENEMY_001_01, false, 0},  {eItemKind::ENEMY_017_01, false, 1},
                 {eItemKind::ENEMY_020_01, false, 2},  {eItemKind::ENEMY_007_01, false, 3},
                 {eItemKind::ENEMY_013_01, false, -1}, {eItemKind::BOSS001, true, 1},
                 {eItemKind::BOSS005, true, -1}};
    for (const auto& row : table)
        EXPECT_EQ(cChaseEnemy::WallAttackEffectRow(row.kind, row.boss), row.row) << int(row.kind);
}

TEST_F(cChaseEnemyTest, AHeldObjectSlidesBesideThePlayerShakesTakesTicksAndIsReleased) {
    // The hit points are set far above what the ticks can take, because a dead object would ignore
    // further hits and the count would stop too early.
    const Ref<cChaseEnemy009> e = Entered(10000);
    mm->get_ChasePlayer()->GetPlayer()->AddComponent<cChaseAttackInfo>();
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN2;
    const float px = mm->GetPlayerX();
    // The body is placed one lane to the left of the player. The side on which the object is held
    // is chosen from this position, and the negative offset below confirms it.
    e->get_Collision2D()->transform()->set_position(Vector3((px - 1) * cMakeMap::GetLaneSize(), 0, 0));
    e->m_WallAttacked = true;
    e->UpdateWallAttack();
    EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_WALL_ATTACK);
    // The former type is stored when the hold begins, because the release has to give it back.
    // Storing it again in a later frame would overwrite it with AI_WALL_ATTACK.
    EXPECT_EQ(e->m_TypeOld, cChaseEnemy::eAIType::AI_PATTERN2);
    EXPECT_LT(e->m_WallAttackOfsX2, 0) << "left of the player: to the left";
    EXPECT_TRUE(e->get_Freezed());
    // The least stage plays its opening while it steps; hits count in the race only.
    const auto frame = [&] {
        Step(0.02);
        mm->m_raceStat = eRaceStat::RACE;
        e->UpdateWallAttack();
    };
    // Thirty frames of 0.02 make 0.6 seconds, in which the object slides to its place beside the
    // player. The height is checked in each frame, as the shaking may not exceed 0.2 on the way
    // either.
    for (int i = 0; i < 30; ++i) {
        frame();
        EXPECT_NEAR(e->m_Y, 0, 0.2f + 1e-4f);
    }
    EXPECT_NEAR(e->m_X, px + e->m_WallAttackOfsX2, 0.1f + 1e-4f) << "attached, within the swing";
    const int arrivals = e->damages;
    EXPECT_EQ(arrivals, 1) << "the arrival tick only: no ticks while m_WallAttackHit is clear";
    // From here on the ticks are allowed. Twenty-five frames make 0.5 seconds, which at one tick
    // in 0.2 gives 2 or 3, depending on where in the interval the count starts.
    e->m_WallAttackHit = true;
    for (int i = 0; i < 25; ++i)
        frame();
    EXPECT_GE(e->damages - arrivals, 2) << "a tick every 0.2 s";
    EXPECT_LE(e->damages - arrivals, 3);
    // Clearing the flag is all a release takes. The next update restores the type and sets the
    // count back to 0, so a new hold starts from the beginning.
    e->m_WallAttacked = false;
    e->UpdateWallAttack();
    EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
    EXPECT_EQ(e->m_WallAttackCount, 0.0f);
}

// ---- gimmick crossing ----

class GimmickTest : public cChaseEnemyTest {
protected:
    // A road part with `gates` fence gates across the course at z 10, 20 ..., each 4 wide.
    Obj<GameObject> Road(int gates, cChaseCollision::eType type = cChaseCollision::eType::TYPE_SLIDE) {
        const Obj<GameObject> road = GameObject::Create(u"road");
        for (int i = 0; i < gates; ++i) {
            const Obj<GameObject> gate = GameObject::Create(u"fence01");
            gate->transform()->set_parent(road->transform());
            gate->transform()->set_position(Vector3(0, 0, 10.0f * float(i + 1)));
            // The box is 4 wide and centred on x 0, so a crossing counts between -2 and 2. The
            // tests use 0 and 1 for inside and 5 and 6 for outside.
            gate->AddComponent<TavroEngine::BoxCollider>()->set_size(Vector3(4, 1, 1));
            gate->AddComponent<cChaseCollision>()->m_Type = type;
        }
        // Each road also gets a child without cChaseCollision. The search for gimmicks has to pass
        // over it, and a road with 0 gates still has something to search.
        GameObject::Create(u"post")->transform()->set_parent(road->transform());
        return road;
    }
};

TEST_F(GimmickTest, CrossingAGateWithinItsWidthIsReportedOnce) {
    const Ref<cChaseEnemy009> e = Entered();
    // With just two parts, the part before and the part after the player's are the same one. It
    // has no gates, so any crossing reported comes from the gate at z 10 in the current part.
    mm->m_Maps = {Road(1), Road(0)};
    mm->m_PlayerMapIdx = 0;
    const auto at = [&](float x, float z) { e->GetObject()->transform()->set_position(Vector3(x, 0, z)); };
    at(0, 5);
    EXPECT_FALSE(e->checkThroughGimmicks()) << "the first test only builds the window";
    // The remembered index differs from the player's part, which is 0, and this difference is what
    // triggers the rebuild.
    e->m_roadIndexMem = 1; // the player moves on: the window is rebuilt (previous, current, next)
    mm->m_PlayerMapIdx = 0;
    // A crossing is judged between two positions, so each try first records a point before the
    // gate and then moves. From z 5 to 12 passes the gate at 10, and x 1 lies within its width.
    at(0, 5);
    e->checkThroughGimmicks();
    at(1, 12);
    EXPECT_TRUE(e->checkThroughGimmicks()) << "through the gate's width";
    // The object is set back in front of the gate for the next try. The result of this call is
    // ignored, because it serves only to record the new starting point.
    at(5, 5);
    e->checkThroughGimmicks();
    at(5, 15);
    EXPECT_FALSE(e->checkThroughGimmicks()) << "past its end";
    at(6, 5);
    e->checkThroughGimmicks();
    at(6, 9);
    EXPECT_FALSE(e->checkThroughGimmicks()) << "beside it, never through";

    // With gates switched off, the window is emptied and rebuilt, since the switch is applied when
    // gimmicks are collected. Entries from before would otherwise remain.
    e->m_enableHitGate = false;
    e->m_nearGimmickTrans.clear();
    e->m_roadIndexMem = -1;
    e->getNearGimmick();
    for (const auto& row : e->m_nearGimmickTrans)
        for (const auto& cell : row)
            EXPECT_EQ(cell, nullptr) << "gates are not even kept";
}

TEST_F(GimmickTest, TheWindowWrapsAndAFifthGimmickIsDropped) {
    const Ref<cChaseEnemy009> e = Entered();
    mm->m_Maps = {Road(5), Road(2, cChaseCollision::eType::TYPE_JUMP), Road(1)};
    // The player is in the last of three parts. The window's rows are then part 1, part 2 and,
    // wrapping round, part 0.
    mm->m_PlayerMapIdx = 2;
    e->getNearGimmick();
    ASSERT_EQ(e->m_nearGimmickTrans.size(), size_t(cChaseEnemy::GIMMICK_TRANS_LENGTH));
    // Both constants are checked in one number: 3 rows times 10 plus 4 entries gives 34.
    EXPECT_EQ(cChaseEnemy::GIMMICK_TRANS_LENGTH * 10 + cChaseEnemy::GIMMICK_MAX_IN_ROAD, 34) << "3 rows of 4";
    EXPECT_NE(e->m_nearGimmickTrans[1][0], nullptr) << "current: part 2";
    EXPECT_NE(e->m_nearGimmickTrans[2][3], nullptr) << "next wraps to part 0, four kept";
    // The gates stand at z 10 to 50. The last slot holds the one at 40, so the first four are kept
    // in order and the one at 50 is dropped.
    EXPECT_EQ(e->m_nearGimmickTrans[2][3]->position().z, 40.0f);
    mm->m_PlayerMapIdx = 0;
    e->getNearGimmick();
    EXPECT_NE(e->m_nearGimmickTrans[2][1], nullptr) << "jump fences kept while they count";
    // The same row held four gates a moment ago. The null shows that the rebuild clears old
    // entries and does not just write over the first ones.
    EXPECT_EQ(e->m_nearGimmickTrans[2][2], nullptr);
}

TEST_F(cChaseEnemyTest, ColliderCentreWeighsCapsulesTwice) {
    const Obj<GameObject> o = GameObject::Create(u"o");
    o->transform()->set_position(Vector3(10, 0, 0));
    // The object has no collider yet, and the function falls back to its position, so the caller
    // gets a usable point and there is no division by a zero weight.
    EXPECT_EQ(cChaseEnemy::GetColliderCenter(o), Vector3(10, 0, 0)) << "no such collider: its position";
    o->AddComponent<TavroEngine::CapsuleCollider>()->set_center(Vector3(0, 2, 0));
    const Obj<GameObject> child = GameObject::Create(u"c");
    child->transform()->set_parent(o->transform());
    child->AddComponent<TavroEngine::CapsuleCollider>()->set_center(Vector3(0, 4, 0));
    // Two capsules at heights 2 and 4 weigh the same, so the middle is 3, added to the object's
    // position.
    EXPECT_EQ(cChaseEnemy::GetColliderCenter(o), Vector3(10, 3, 0));
    o->AddComponent<TavroEngine::SphereCollider>()->set_center(Vector3(0, 0, 6));
    // Each capsule counts twice and the sphere once, five parts in all. The height is (2 x 2 + 2 x
    // 4 + 0) / 5 = 2.4 and the depth is 6 / 5 = 1.2.
    EXPECT_EQ(cChaseEnemy::GetColliderCenter(o), Vector3(10, 2.4f, 1.2f));
}

} // namespace ChaseStageTests

namespace ChaseStageTests {

// What is set by name through the registry reaches the object: the chase object's plain fields, registered as live
// values, never stored; the attack properties the rush casters' logic objects hand their behaviours are reached by
// their get_ and set_ methods and are no fields.
TEST(ChaseEnemyFieldsByName, TheModelsPlainFieldsAreLiveFieldsAndTheCastersAttackSettingsProperties) {
    const struct {
        const ScriptClass* klass;
        const char* field;
    } rows[] = {
        {&ScriptClassOf<Tovrin1::Chase::cChaseEnemy>(), "m_X"},
        {&ScriptClassOf<Tovrin1::Chase::cChaseEnemy>(), "m_WaitCount"},
        {&ScriptClassOf<Tovrin1::Chase::cChaseEnemy>(), "m_EnemyId"},
    };
    for (const auto& row : rows) {
        const ScriptField* f = row.klass->FindField(row.field);
        ASSERT_NE(f, nullptr) << row.klass->name << "." << row.field;
        // The flag marks a field that can be reached by name but is left out when an object is
        // stored.
        EXPECT_NE(f->flags & kFieldNotSerialized, 0u) << row.field;
    }
    const struct {
        const ScriptClass* klass;
        const char* property;
    } properties[] = {
        {&ScriptClassOf<mbChaseEnemy046>(), "ATK01_WAIT1"},
        {&ScriptClassOf<mbChaseEnemy046>(), "ATK02_RANGE_DEGREE"},
        {&ScriptClassOf<mbChaseEnemy047>(), "ATK02_BULLET_WAIT"},
        {&ScriptClassOf<mbChaseEnemy047>(), "ATK02_BULLET_SCALE"},
    };
    for (const auto& row : properties) {
        // A property that was also registered as a field could be set past its set_ method, so the
        // field lookup has to come back empty.
        EXPECT_EQ(row.klass->FindField(row.property), nullptr) << row.property;
        // The second argument is the number of parameters: none for the getter and one for the
        // setter.
        EXPECT_NE(row.klass->FindMethod(std::string("get_") + row.property, 0), nullptr) << row.property;
        EXPECT_NE(row.klass->FindMethod(std::string("set_") + row.property, 1), nullptr) << row.property;
    }
    const Ref<Tovrin1::Chase::cChaseEnemy> e = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    // The value is written through the registry and read back from the C++ member, which proves
    // that the registered field refers to the object's own memory and not to a copy.
    ScriptClassOf<Tovrin1::Chase::cChaseEnemy>().FindField("m_X")->SetValue(e.Get(), ScriptValue::FromFloat(1.5f));
    EXPECT_EQ(e->m_X, 1.5f);
}

} // namespace ChaseStageTests
