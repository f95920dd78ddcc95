// The projectile family on the stage's bullet loop: the motion patterns (aimed shot and the lane limit, arc and
// its end point, the arc lookup, the return arc, the gravity drop, the course rush), attack tagging, placement,
// the boss link and its count, the timer rule, the entry's failures and the loop's resilience; then the classes
// whose Parts give worked values (the magic shot's floor, the lobs' landing points, the falling fire).

#include <gtest/gtest.h>

#include "engine/core/object/base/TextAsset.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/ResourceManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/bullet/cChaseBulletBombs.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/bullet/cChaseBulletBoss012.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/bullet/cChaseBulletHit.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <stdexcept>

// A boss behaviour with the projectiles' link, written for boss `number` (the tests' stand-in for a boss's own).
class cBossLinkProbe : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBossLinkProbe, cBossBehaviour)
public:
    // The number LinkBoss(1, ...) is matched against. With 1 the test bullets link to this probe;
    // a test that sets 2 before the entry gets a bullet without a link.
    int32_t number = 1;
    // The sound field names in the order they were asked for. A test that makes a second bullet
    // has to clear this first, as the probe never empties it.
    std::vector<std::string> played;
    int32_t BulletLinkBossNumber() const override { return number; }
    void PlayBulletSe(std::string_view seField, const Obj<TavroEngine::GameObject>&) override {
        played.emplace_back(seField);
    }
};
TAVRO_REGISTER_SCRIPT_CLASS(cBossLinkProbe, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
// A projectile of the tests' own boss 1 attack that counts itself and tracks near misses while it lives, and one
// that fails in its update.
class cChaseBulletT0011 : public cChaseBulletOf<cChaseBulletT0011> {
    TAVRO_SCRIPT_CLASS(cChaseBulletT0011, cChaseEnemy)
public:
    // EFFPATH and the name in kFiles together give "Assets/Test/Bullet.prefab", which must stay
    // the same path that SetUp registers, or Begin finds no template.
    static inline const std::string EFFPATH = "Assets/Test/";
    static constexpr std::array<const char*, 1> kFiles = {"Bullet.prefab"};
    // The templates are loaded as soon as a bullet is constructed, so a test that wants another
    // template, or none, must arrange the static members before it calls Make.
    explicit cChaseBulletT0011(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    // Follows the entry order of the family: make the instance, tag it, link the boss, attach it,
    // set the place, then look for the control child. A null result means the entry failed, and
    // the tests then expect GetObject to be null as well.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z) {
        if (!Begin())
            return AbortEntry("no template");
        // The stage parameters are read at this moment, so a test has to call SetParam before the
        // entry. A later change does not reach the tag already stored.
        TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
        LinkBoss(1, true, true);
        ParentTo(parent);
        m_X = x;
        m_Y = y;
        m_Z = z;
        // Begin has already made the instance here, so this is the failure that has something to
        // take back; the NoControl template exercises it.
        if (!FindControl(true))
            return nullptr;
        m_State = eAIState::AI_STATE_APPEAR;
        // One second of life, which is 30 of the fixture's frames. Tests that wait for the natural
        // end must step further than that.
        m_WaitCount = 1.0f;
        return m_Object;
    }
    bool fail = false;
    int32_t updates = 0;
    // The counter goes up before the throw, so a failing bullet still shows how often the loop
    // called it. Near misses are tracked before the countdown, so the last living frame is
    // measured too.
    void UpdateEnemy(float, float) override {
        ++updates;
        if (fail)
            throw System::NullReferenceException();
        TrackNearMiss(true);
        // The guard on m_WaitCount keeps the end block from running again once the time is used
        // up. The boss's count is released before the object is removed, so the bullet has left
        // the count by the time it is gone.
        if (m_WaitCount > 0 && CountDown(m_WaitCount, DeltaTime())) {
            ReleaseCount();
            RemoveBullet();
        }
    }
};
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletT0011)
} // namespace Tovrin1::Chase

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Adds the bullet templates and a boss probe to the enemy fixture. The probe is created for each
// test but stays unconnected until LinkBoss is called, so by default bullets enter with no boss
// behaviour from here.
class cChaseBulletTest : public ChaseEnemyTest {
protected:
    // The base SetUp has to come first, because the stage `mm` used below comes from it. Templates
    // are registered before a test makes its first bullet, since construction may already load
    // them.
    void SetUp() override {
        ChaseEnemyTest::SetUp();
        StartRace();
        for (const char* p :
             {"Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_002/Eff_ne008_002_Fire_00.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_002/Eff_ne008_002_Fire_hit_00.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_002/Eff_ne008_002_Rimefall_00.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_002/Eff_ne008_002_Rimefall_01.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_002/Eff_ne008_002_Rimefall_02.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne009_001/Eff_ne009_001_Boss_Mine_00.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne009_001/Eff_ne009_001_Explosives_Burst_00.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne009_001/Eff_ne009_001_Boss_LaserDrum_00.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_001/Eff_ne004_001_Fire_00.prefab",
              "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Eff_Fire_00.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss001_Type001/Eff_Boss001_Type001_PlasmaGrenade_00.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss001_Type001/Eff_Boss001_Type001_PlasmaGrenade_01.prefab",
              "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss001_Type001/LaserDrum/"
              "Eff_Boss001_Type001_LaserDrum_00.prefab",
              "Assets/Test/Bullet.prefab"})
            Template(p, true);
        // The last argument leaves out the control child. This gives the entry failure test a
        // prefab that can be instantiated but that FindControl(true) rejects.
        Template("Assets/Test/NoControl.prefab", true, false);
        probe = mm->gameObject()->AddComponent<cBossLinkProbe>();
    }
    // The template handles and loaded flags are static members and outlive a test. Without these
    // unloads the next test would start with handles to objects of this stage. They run before the
    // base TearDown, and a class used in a single test has to be unloaded by that test.
    void TearDown() override {
        for (auto unload : {&cChaseBulletE0233::unload, &cChaseBulletE0235::unload, &cChaseBulletE0236::unload,
                            &cChaseBulletE0237::unload, &cChaseBulletE0238::unload, &cChaseBulletE0241::unload,
                            &cChaseBulletE0242::unload, &cChaseBulletE0244::unload, &cChaseBulletE0111::unload,
                            &cChaseBulletM001::unload, &cChaseBulletT0011::unload, &cChaseBullet0013::unload,
                            &cChaseBullet0014::unload, &cChaseBullet0012::unload})
            unload();
        ChaseEnemyTest::TearDown();
    }
    // Makes the logic object without entering it. Until EntryDirect succeeds GetObject is null,
    // and a bullet added in that state is purged like an ended one.
    template <class T> Ref<T> Make() { return MakeRef<T>(mm->gameObject()); }
    // Counts living bullets of one class. Ended entries stay in the stage's list until the next
    // purge, so the object check is needed to leave them out; the dynamic_cast would also count
    // classes derived from T.
    template <class T> int32_t Count() const {
        int32_t n = 0;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            n += b != nullptr && b->GetObject() != nullptr && dynamic_cast<T*>(b.Get()) != nullptr;
        return n;
    }
    // Must be called before EntryDirect, because a bullet takes up its boss link during the entry
    // and does not look for it again in these tests.
    void LinkBoss() { mm->m_BossBehaviour = probe; }
    Obj<cBossLinkProbe> probe;
};

// ---- pattern 2, the aimed shot ----

TEST_F(cChaseBulletTest, AimedShotOffTheLanesOrUnderTheDamageCameraLeavesItsHitEffectAndOneTimedOutLeavesNone) {
    struct Case {
        const char* name;
        float x;
        bool damageCamera;
        float life;
        bool hitEffect;
    };
    const Case cases[] = {
        {"beyond +2.7", 2.8f, false, 5.0f, true},
        {"beyond -2.7", -2.8f, false, 5.0f, true},
        {"damage camera", 0.0f, true, 5.0f, true},
        {"life ran out inside the lanes", 0.0f, false, 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the hit effect left by the case before, as Count below expects exactly 0 or 1 for
        // this case alone.
        mm->GetBullets().clear();
        mm->get_ChasePlayer()->DamageCameraCount = c.damageCamera ? 1.0f : 0.0f;
        const Ref<cChaseBulletE0233> shot = Make<cChaseBulletE0233>();
        // Set before the entry so that the shortened life counts from the start. A life of 0.05 s
        // is used up in two flight frames of 1/30 s, inside the three that the loop below allows.
        shot->LIFE_SPAN = c.life;
        ASSERT_NE(shot->EntryDirect(mm->transform(), c.x, 1, 60), nullptr);
        mm->AddBullets(shot);
        // The first update only aims and changes the state. Even a shot that starts outside the
        // lanes is therefore still alive here, and the limit is seen from the next frame on.
        Frame(); // aims
        EXPECT_EQ(shot->m_State, AI::AI_STATE_ACCEL1);
        for (int i = 0; i < 3 && shot->GetObject() != nullptr; ++i)
            Frame();
        EXPECT_EQ(shot->GetObject(), nullptr);
        EXPECT_EQ(shot->m_State, AI::AI_STATE_NONE);
        EXPECT_EQ(Count<cChaseBulletE0235>(), c.hitEffect ? 1 : 0);
    }
    mm->get_ChasePlayer()->DamageCameraCount = 0;
}

// With a speed of 0 the aim has no effect on the place, so x and z must hold in every frame. The
// 400 frame cap turns a ball that never ends into a failed check instead of an endless loop.
TEST_F(cChaseBulletTest, ThunderBallOfSpeedZeroNeverMovesAndGoesAfterFiveSeconds) {
    const Ref<cChaseBulletE0011> ball = Make<cChaseBulletE0011>();
    ASSERT_NE(ball->EntryDirect(mm->transform(), 1, 7, 50, 0, 1), nullptr);
    EXPECT_FLOAT_EQ(ball->m_Y, 1.0f) << "the y argument is not used";
    mm->AddBullets(ball);
    int frames = 0;
    while (ball->GetObject() != nullptr && frames < 400) {
        Frame();
        ++frames;
        EXPECT_FLOAT_EQ(ball->m_X, 1.0f);
        EXPECT_FLOAT_EQ(ball->m_Z, 50.0f);
    }
    // 5 s at 30 frames a second are 150 updates, and the aiming update makes 151. The tolerance of
    // one frame absorbs rounding in the summed frame times.
    EXPECT_NEAR(frames, 151, 1) << "one aiming update, then 5 s of flight";
    EXPECT_EQ(mm->GetBullets().size(), 1u) << "leaves nothing behind; purged on the next frame";
    Frame();
    EXPECT_TRUE(mm->GetBullets().empty());
}

// ---- patterns 3 and 4, the arc ----

TEST_F(cChaseBulletTest, ArcWithNoOutwardTimeIsAtItsEndOnTheFirstUpdateAndExplodesOnTheSecond) {
    const Ref<cChaseBulletE0241> mine = Make<cChaseBulletE0241>();
    const Obj<mbChaseEnemy024> beh = GameObject::Create(u"rider")->AddComponent<mbChaseEnemy024>();
    // The outward time is 0, so there is no span to interpolate over. The mine must go straight to
    // its end point (1, 0, 24) and not produce a value divided by zero.
    ASSERT_NE(mine->EntryDirect(mm->transform(), Vector3(0, 1, 40), Vector3(0.5f, 4, 32), Vector3(1, 0, 24), 0, 2, beh),
              nullptr);
    mm->AddBullets(mine);
    Frame();
    EXPECT_FLOAT_EQ(mine->m_X, 1.0f);
    EXPECT_FLOAT_EQ(mine->m_Z, 24.0f);
    // Arriving and exploding are two separate updates: the mine is shown at its end point for one
    // frame before the burst replaces it.
    EXPECT_EQ(Count<cChaseBulletE0242>(), 0);
    Frame();
    EXPECT_EQ(mine->GetObject(), nullptr);
    ASSERT_EQ(Count<cChaseBulletE0242>(), 1);
    // The mine creates the burst itself and hands out no reference, so the test has to find it in
    // the stage's list.
    for (const Ref<cChaseEnemy>& b : mm->GetBullets())
        if (auto* boom = dynamic_cast<cChaseBulletE0242*>(b.Get()); boom != nullptr) {
            const Obj<cChaseAttackInfo> cai = boom->GetObject()->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_024_ATTACK2);
            // The burst carries the rider's own deceleration and not a stage parameter, which is
            // why the behaviour is passed to the entry.
            EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, beh->ATK2_DECELERATION);
        }
}

// Checks the lookup on its own, without a stage update. GetPos works on three members that must
// agree: the points, their cumulative lengths in `sum`, and the total.
TEST_F(cChaseBulletTest, ArcLookupGivesTheLastPointFromRateOneAndStaysPutOnACurveOfNoLength) {
    const Ref<cChaseBulletE0241> arc = Make<cChaseBulletE0241>();
    arc->SetupArc(Vector3(0, 0, 40), Vector3(0, 3, 30), Vector3(2, 0, 20), 1, 1);
    ASSERT_EQ(arc->smoothTipList.size(), 83u);
    // GetPos also moves m_index to the segment it found. With 83 points the last index is 82, so a
    // rate of 1 must stop there and not step past the list.
    const Vector3 end = arc->GetPos(1.0f);
    EXPECT_EQ(arc->m_index, 82);
    EXPECT_FLOAT_EQ(end.x, 2.0f);
    EXPECT_FLOAT_EQ(end.z, 20.0f);
    // Halfway along the length, not the parameter: the polyline's own length decides.
    arc->m_index = 0;
    const Vector3 mid = arc->GetPos(0.5f);
    float walked = 0;
    // Rebuilds the walked length by hand: the whole segments before m_index, then the part of the
    // current segment up to the point. The sum equals half the total only if m_index names the
    // segment the point lies on.
    for (int32_t i = 0; i < arc->m_index; ++i)
        walked += Vector3::Distance(arc->smoothTipList[size_t(i)], arc->smoothTipList[size_t(i + 1)]);
    walked += Vector3::Distance(arc->smoothTipList[size_t(arc->m_index)], mid);
    EXPECT_NEAR(walked, arc->totalSum * 0.5f, 1e-3f);

    // A curve of no length: every cumulative length 0.
    const Ref<cChaseBulletE0241> still = Make<cChaseBulletE0241>();
    // The tables are filled directly, bypassing SetupArc, so that the points coincide exactly. A
    // NaN from dividing by a zero length would fail the z check, and an unchecked search would run
    // m_index past 82.
    still->smoothTipList.assign(83, Vector3(1, 1, 30));
    still->sum.assign(83, 0.0f);
    still->totalSum = 0;
    for (const float rate : {0.0f, 0.3f, 0.99f}) {
        const Vector3 p = still->GetPos(rate);
        EXPECT_FLOAT_EQ(p.z, 30.0f);
        EXPECT_LT(still->m_index, 83);
    }
}

// Reflects a mine in mid-flight and follows it to its end. The return path reads the rider's place
// through the behaviour given at the entry, so the logic object has to be hung on m_Enemy first.
TEST_F(cChaseBulletTest, ReflectedArcFliesBackOnANewCurveWithTheOutwardLengthsAndExplodesAsTheWeapon) {
    const Obj<mbChaseEnemy024> beh = GameObject::Create(u"rider")->AddComponent<mbChaseEnemy024>();
    // The rider's logic object, without a body of its own.
    const Ref<cChaseEnemy024> rider = MakeRef<cChaseEnemy024>(nullptr);
    rider->m_X = 1;
    rider->m_Y = 0;
    rider->m_Z = 50;
    beh->m_Enemy = rider;
    const Ref<cChaseBulletE0241> mine = Make<cChaseBulletE0241>();
    // The outward flight takes 1 s and the return 0.5 s. The ten frames below cover a third of the
    // outward time, so the mine is reflected well before it would explode by itself.
    ASSERT_NE(mine->EntryDirect(mm->transform(), Vector3(0, 1, 40), Vector3(0, 4, 30), Vector3(0, 0, 20), 1, 0.5f, beh),
              nullptr);
    mm->AddBullets(mine);
    for (int i = 0; i < 10; ++i)
        Frame();
    // A copy, because the reflection replaces the points. The check further down wants the length
    // table unchanged, so after a reflection `sum` and `totalSum` still describe the outward curve
    // and not the new one.
    const std::vector<float> outward = mine->sum;
    const float total = mine->totalSum;
    const Vector3 lastOutward = mine->smoothTipList.back();
    // The reflection's flash is required: without its template the shot is not reflected.
    const Obj<GameObject> savedFlash = cChaseEnemy::m_ReflectHit_Org;
    cChaseEnemy::m_ReflectHit_Org = nullptr;
    mine->SetReflect(true);
    EXPECT_EQ(mine->m_State, AI::AI_STATE_ACCEL1) << "no flash template: not reflected";
    cChaseEnemy::m_ReflectHit_Org = GameObject::Create(u"Eff_ReflectHit_00");
    mine->SetReflect(true);
    // Put back at once, since m_ReflectHit_Org is a static of the enemy base and other tests would
    // otherwise inherit this test's flash.
    cChaseEnemy::m_ReflectHit_Org = savedFlash;
    EXPECT_EQ(mine->m_State, AI::AI_STATE_REFLECT1);
    EXPECT_EQ(mine->sum, outward);
    EXPECT_FLOAT_EQ(mine->totalSum, total);
    // End: the rider's place, raised by ATK2_REFLECT_POS_Y in height and in distance, moved by the drift.
    const Vector3 end = mine->smoothTipList.back();
    EXPECT_FLOAT_EQ(end.x, 1.0f);
    EXPECT_FLOAT_EQ(end.y, 0.5f);
    // Worked out: the rider's 50 plus 0.5 is 50.5, and the drift of -70 * 0.5 / 4.5 takes off
    // about 7.78, so the end lies near 42.72.
    EXPECT_FLOAT_EQ(end.z, 50.0f + 0.5f + (-10.0f - 60.0f) * 0.5f / 4.5f);
    EXPECT_NE(end.z, lastOutward.z);
    // The return of 0.5 s is 15 frames, so 20 are enough for the flight and the explosion that
    // follows it.
    for (int i = 0; i < 20 && mine->GetObject() != nullptr; ++i)
        Frame();
    EXPECT_EQ(mine->GetObject(), nullptr);
    for (const Ref<cChaseEnemy>& b : mm->GetBullets())
        if (auto* boom = dynamic_cast<cChaseBulletE0242*>(b.Get()); boom != nullptr && boom->GetObject() != nullptr) {
            const Obj<cChaseAttackInfo> cai = boom->GetObject()->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            // The reflection changes the owner of the damage: the burst is no longer tagged as the
            // enemy's second attack but as the player's weapon, at level 1 and speed 1.
            EXPECT_EQ(cai->m_Kind, eStageParamKind::PLAYER_WEAPON);
            EXPECT_EQ(cai->m_Level, 1);
            EXPECT_EQ(cai->m_Speed, 1);
        }
    // Once ended, a further reflection does nothing.
    mine->SetReflect(true);
    EXPECT_EQ(mine->m_State, AI::AI_STATE_NONE);
}

// ---- pattern 5, the gravity drop ----

TEST_F(cChaseBulletTest, FallingIceSplintersOnceSoundsItsLandingOnceAndGoesTwoSecondsLater) {
    const Obj<mbChaseEnemy023> caster = GameObject::Create(u"caster")->AddComponent<mbChaseEnemy023>();
    const Ref<cChaseBulletE0236> ice = Make<cChaseBulletE0236>();
    ice->BULLET_SPEED = 2.0f; // slow enough to spend several frames between 0.5 and 0
    // The caster is where the landing sound is played. The ice drops this reference once it has
    // played the sound, which is how the null check at the end can prove that it sounded once.
    ice->m_ParentObj = caster->gameObject();
    ASSERT_NE(ice->EntryDirect(mm->transform(), 0, 3, 20), nullptr);
    mm->AddBullets(ice);
    EXPECT_EQ(Count<cChaseBulletE0237>(), 1) << "the shadow from the entry on";
    int32_t framesBelowHalf = 0, landed = -1, gone = -1;
    for (int32_t f = 0; f < 400 && gone < 0; ++f) {
        Frame();
        // Counts the frames in which the height condition for the splinters holds. More than one
        // such frame is needed, or a single splinter effect would prove nothing about the guard
        // against repeats.
        if (ice->m_State == AI::AI_STATE_ACCEL2 && ice->m_Y < 0.5f && ice->m_Y >= 0)
            ++framesBelowHalf;
        if (landed < 0 && ice->m_State == AI::AI_STATE_ACCEL3)
            landed = f;
        if (ice->GetObject() == nullptr)
            gone = f;
    }
    EXPECT_GT(framesBelowHalf, 1);
    EXPECT_EQ(Count<cChaseBulletE0238>(), 1) << "exactly one splinter effect";
    ASSERT_GE(landed, 0);
    // 2.0 s are 60 frames. Measuring from the landing and not from the entry keeps the check
    // independent of the delay and the length of the fall.
    EXPECT_NEAR(gone - landed, 60, 1) << "2.0 s after landing";
    EXPECT_EQ(ice->m_ParentObj, nullptr) << "the landing sound is played once";
    Frame();
    // The extra frame lets the purge drop the ended ice. The shadow is an entry of its own and
    // does not go with the ice that made it.
    EXPECT_EQ(Count<cChaseBulletE0237>(), 1) << "the shadow stays in the stage's list";
}

TEST_F(cChaseBulletTest, FallingIceMakesItsShadowAndSplintersThroughTheirOwnOperations) {
    const Ref<cChaseBulletE0236> ice = Make<cChaseBulletE0236>();
    ASSERT_NE(ice->EntryDirect(mm->transform(), 0, 3, 20), nullptr);
    mm->AddBullets(ice);
    EXPECT_EQ(Count<cChaseBulletE0237>(), 1);
    // The two operations differ in how they treat a repeat. This one makes a new shadow on each
    // call, while the splinter call below reports success and makes nothing when the effect
    // already exists.
    EXPECT_TRUE(ice->createShadowEffect()) << "a second shadow can be entered and registered";
    EXPECT_EQ(Count<cChaseBulletE0237>(), 2);
    EXPECT_TRUE(ice->createBulletBreakEffect());
    EXPECT_EQ(Count<cChaseBulletE0238>(), 1);
    EXPECT_TRUE(ice->createBulletBreakEffect()) << "made before";
    EXPECT_EQ(Count<cChaseBulletE0238>(), 1) << "and not made again";
    // Without its shadow the ice takes itself back, with no log line.
    cChaseBulletE0237::unload();
    // Setting the flag after the unload keeps preload from trying again, so the template handle
    // stays null as if the content had no such prefab.
    cChaseBulletE0237::m_Loaded = true; // loaded, and missing
    const Ref<cChaseBulletE0236> lone = Make<cChaseBulletE0236>();
    LogCapture log;
    // The shadow is part of a successful entry. When it cannot be made the ice must undo its own
    // instance, or a falling body without a warning would be left on the road.
    EXPECT_EQ(lone->EntryDirect(mm->transform(), 0, 3, 20), nullptr);
    EXPECT_EQ(lone->GetObject(), nullptr);
    EXPECT_EQ(lone->m_shadowEff, nullptr);
    EXPECT_FALSE(log.Contains("cChaseBulletE0236"));
    // Clears the flag set above, so that later users of the class load their template again.
    cChaseBulletE0237::unload();
}

// ---- pattern 6, the course rush ----

TEST_F(cChaseBulletTest, LaserDrumWaitsThenReachesThePlayersRowAndGoesHalfASecondLater) {
    const Obj<mbChaseEnemy024> beh = GameObject::Create(u"rider")->AddComponent<mbChaseEnemy024>();
    const Ref<cChaseBulletE0244> drum = Make<cChaseBulletE0244>();
    // The drum enters at z 0, behind the player's row at 20, and runs forward. Its first z above 0
    // therefore marks the end of the wait.
    ASSERT_NE(drum->EntryDirect(mm->transform(), 1.5f, 0, 0, beh), nullptr);
    // The rider throws the drum, yet the hit counts as the boss's attack B. A change of this tag
    // would change which damage value applies.
    EXPECT_EQ(drum->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind, eStageParamKind::BOSS_ATTACK_B);
    mm->AddBullets(drum);
    int32_t startMoving = -1, reach = -1, gone = -1;
    // Counting from 1 makes f the number of frames stepped so far, which can be compared directly
    // with seconds times 30.
    for (int32_t f = 1; f <= 200 && gone < 0; ++f) {
        Frame();
        if (startMoving < 0 && drum->m_Z > 0)
            startMoving = f;
        if (reach < 0 && drum->m_Z >= 20.0f - 1e-3f)
            reach = f;
        if (drum->GetObject() == nullptr)
            gone = f;
    }
    // 1.5 s wait (45 frames), then 1 / 0.8 = 1.25 s to the row (37.5 frames), removed 0.5 s later.
    EXPECT_NEAR(startMoving, 46, 1);
    EXPECT_NEAR(reach - startMoving, 37.5, 1.5) << reach;
    EXPECT_NEAR(gone - startMoving, 52.5, 1.5) << gone;
}

// ---- attack tagging, placement ----

TEST_F(cChaseBulletTest, AttackTaggingTruncatesTheDecelerationTowardZero) {
    // The values are picked to tell truncation from its neighbours: rounding would turn 3.9 into
    // 4, and rounding down would turn -0.5 into -1 and -2.7 into -3.
    const std::pair<float, float> cases[] = {{3.9f, 3.0f}, {-0.5f, 0.0f}, {2.7f, 2.0f}, {-2.7f, -2.0f}, {5.0f, 5.0f}};
    for (const auto& [param, stored] : cases) {
        SCOPED_TRACE(param);
        SetParam(eStageParamKind::BOSS_DECELERATION_A, param);
        const Ref<cChaseBulletT0011> b = Make<cChaseBulletT0011>();
        ASSERT_NE(b->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
        const Obj<cChaseAttackInfo> cai = b->GetObject()->GetComponent<cChaseAttackInfo>();
        EXPECT_EQ(cai->m_Kind, eStageParamKind::BOSS_ATTACK_A);
        EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, stored);
        EXPECT_EQ(cai->m_SpeedDeceleration, std::trunc(cai->m_SpeedDeceleration));
    }
}

// The id decides whether the loop writes the bullet's place to its transform; the update itself
// runs either way. Code that moves its own object can rely on that with a negative id.
TEST_F(cChaseBulletTest, ANegativeIdIsUpdatedButNotPlaced) {
    const Ref<cChaseBulletT0011> placed = Make<cChaseBulletT0011>();
    const Ref<cChaseBulletT0011> unplaced = Make<cChaseBulletT0011>();
    ASSERT_NE(placed->EntryDirect(mm->transform(), 1, 0, 40), nullptr);
    ASSERT_NE(unplaced->EntryDirect(mm->transform(), 1, 0, 40), nullptr);
    unplaced->m_EnemyId = -1;
    // Serves for both bullets, since they enter with the same coordinates. After the frame one
    // must still be there and the other must have moved.
    const Vector3 before = unplaced->GetObject()->transform()->position();
    mm->AddBullets(placed);
    mm->AddBullets(unplaced);
    Frame();
    EXPECT_EQ(unplaced->updates, 1);
    EXPECT_EQ(placed->updates, 1);
    EXPECT_EQ(unplaced->GetObject()->transform()->position(), before);
    EXPECT_NE(placed->GetObject()->transform()->position(), before);
}

// ---- boss link, count, near misses ----

TEST_F(cChaseBulletTest, BossLinkCountsTheProjectileAndLetsGoOnceWhenItsObjectIsDestroyedFromOutside) {
    LinkBoss();
    // The count and the distance are set by hand so that the checks do not depend on what the
    // probe starts with. LARGE_NUM stands for nothing measured yet, so a smaller value afterwards
    // proves a measurement.
    probe->m_BulletNum = 0;
    probe->m_DistanceMin = cChaseBullet::LARGE_NUM;
    const Ref<cChaseBulletT0011> a = Make<cChaseBulletT0011>();
    const Ref<cChaseBulletT0011> b = Make<cChaseBulletT0011>();
    ASSERT_NE(a->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    ASSERT_NE(b->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    mm->AddBullets(a);
    mm->AddBullets(b);
    EXPECT_EQ(probe->m_BulletNum, 2);
    Frame();
    EXPECT_LT(probe->m_DistanceMin, cChaseBullet::LARGE_NUM) << "near misses tracked";
    // Ends the bullet without its own end step, so ReleaseCount in UpdateEnemy is not reached. The
    // count must come back through the loop dropping the entry, and the second frame shows that it
    // does not come back twice.
    TavroEngine::Object::Destroy(a->GetObject());
    Frame();
    Frame();
    EXPECT_EQ(probe->m_BulletNum, 1) << "the dropped entry let go of its count, once";
    // The remaining bullet has used three of its 30 frames, so 40 more carry it safely past its
    // natural end, where it releases its count itself.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(probe->m_BulletNum, 0) << "the other ended its live phase";
}

TEST_F(cChaseBulletTest, BossLinkToABossOfAnotherClassGivesNoLinkAndIsLogged) {
    LinkBoss();
    // The bullet asks for boss 1 while the probe now answers 2. The entry still succeeds; just the
    // link is refused, so neither the count nor the near miss distance of the wrong boss is
    // touched.
    probe->number = 2;
    probe->m_BulletNum = 0;
    const Ref<cChaseBulletT0011> b = Make<cChaseBulletT0011>();
    LogCapture log;
    ASSERT_NE(b->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    EXPECT_EQ(b->BossLink(), nullptr);
    EXPECT_EQ(probe->m_BulletNum, 0);
    EXPECT_TRUE(log.Contains("not boss 1"));
}

TEST_F(cChaseBulletTest, DamageCameraZeroesTheDistanceForTheRestOfTheLivePhase) {
    LinkBoss();
    probe->m_DistanceMin = cChaseBullet::LARGE_NUM;
    const Ref<cChaseBulletT0011> b = Make<cChaseBulletT0011>();
    ASSERT_NE(b->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    mm->AddBullets(b);
    // One frame under the damage camera is enough to set the distance to 0. The second frame runs
    // with the camera off and shows that normal measuring does not raise it again.
    mm->get_ChasePlayer()->DamageCameraCount = 1.0f;
    Frame();
    mm->get_ChasePlayer()->DamageCameraCount = 0;
    Frame();
    EXPECT_FLOAT_EQ(probe->m_DistanceMin, 0.0f);
}

// ---- the timer rule, entry failures, the loop ----

// Frames of 0.25 s land the counters on exactly 0: the plain countdown, the drop's delay and the course rush end
// only below 0 (one frame later), the two-step form at 0, and the strict end step never (its owner ends it).
TEST_F(cChaseBulletTest, ACounterLandingOnExactlyZeroEndsByItsPatternsOwnRule) {
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/";
    // These three prefabs are not in SetUp's list. The unloads that follow clear flags an earlier
    // test may have left, so that the constructors look up the templates registered here.
    Template(ne + "ne008_002/Eff_ne008_002_Warp_00.prefab");
    Template(ne + "ne011_001/Eff_ne011_001_Fire_ShootOut_00.prefab");
    Template(ne + "ne005_003/Eff_ne005_003_Destruct_02.prefab", true);
    cChaseBulletE0231::unload();
    cChaseBulletE0282::unload();
    cChaseBulletE0303::unload();
    const Obj<mbChaseEnemy024> rider = GameObject::Create(u"rider")->AddComponent<mbChaseEnemy024>();
    const Ref<cChaseBulletE0231> warp = Make<cChaseBulletE0231>();
    const Ref<cChaseBulletE0282> flash = Make<cChaseBulletE0282>();
    const Ref<cChaseBulletE0303> blast = Make<cChaseBulletE0303>();
    const Ref<cChaseBulletE0236> ice = Make<cChaseBulletE0236>();
    const Ref<cChaseBulletE0244> drum = Make<cChaseBulletE0244>();
    // 0.5 and 0.25 are exact in binary, so the subtractions reach exactly 0. With frames of 1/30 s
    // the rest would be a tiny value of either sign and the difference between the rules would not
    // show.
    flash->LIFE_SPAN = 0.5f;
    blast->LIFE_SPAN = 0.5f;
    ice->BULLET_SPEED = 1.0f;
    ice->FALL_TIME = 0.5f;
    drum->BULLET_SPEED = 1.0f; // 1 / 1 + 0.5 = 1.5 s after the wait
    drum->BULLET_WAIT = 0.5f;
    ASSERT_NE(warp->EntryDirect(mm->transform(), 0, 0, 30), nullptr);
    ASSERT_NE(flash->EntryDirect(mm->transform(), 0, 0, 30), nullptr);
    ASSERT_NE(blast->EntryDirect(mm->transform(), 0, 0, 30), nullptr);
    ASSERT_NE(ice->EntryDirect(mm->transform(), 0, 3, 20), nullptr);
    ASSERT_NE(drum->EntryDirect(mm->transform(), 1.5f, 0, 0, rider), nullptr);
    // Written after EntryDirect, so the value the entry gave the counter plays no part.
    warp->m_WaitCount = 0.5f;
    // The list type is spelled out because the five elements are references to different classes,
    // from which no common type could be deduced.
    for (const Ref<cChaseEnemy>& b : std::initializer_list<Ref<cChaseEnemy>>{warp, flash, blast, ice, drum})
        mm->AddBullets(b);
    int32_t warpGone = -1, flashGone = -1, fallStart = -1, drumGone = -1;
    for (int32_t f = 1; f <= 20; ++f) {
        Step(0.25);
        if (warpGone < 0 && warp->GetObject() == nullptr)
            warpGone = f;
        if (flashGone < 0 && flash->GetObject() == nullptr)
            flashGone = f;
        if (fallStart < 0 && ice->m_State == AI::AI_STATE_ACCEL2)
            fallStart = f;
        if (drumGone < 0 && drum->GetObject() == nullptr)
            drumGone = f;
    }
    EXPECT_EQ(warpGone, 3) << "0.5 - 0.25 - 0.25 is 0: the warp is still shown; below 0 it goes";
    EXPECT_EQ(flashGone, 3) << "first update starts the 0.5 s, two more reach 0 and end it";
    EXPECT_EQ(fallStart, 4) << "first update starts the 0.5 s delay; the fall begins below 0";
    // Wait: 0.5 s in APPEAR (2 frames), then 1.5 s reaching 0 after 6 more; gone on the next.
    EXPECT_EQ(drumGone, 9);
    EXPECT_NE(blast->GetObject(), nullptr) << "a strict end at exactly 0 keeps the explosion";
    // The exact comparison is intended: the counter has to rest at 0 itself, not near it, for the
    // strict rule to keep the blast alive through the 20 steps.
    EXPECT_EQ(blast->m_WaitCount, 0.0f);
}

TEST_F(cChaseBulletTest, AnEntryWithoutTemplateOrControlChildLeavesNothingBehind) {
    const auto objectsNamed = [](const char16_t* name) { return GameObject::Find(System::String(name)) != nullptr; };
    // No template: nothing made.
    cChaseBulletE0241::unload();
    cChaseBulletE0241::m_Loaded = true; // loaded, and missing
    const Ref<cChaseBulletE0241> noTemplate = Make<cChaseBulletE0241>();
    LogCapture log;
    EXPECT_EQ(noTemplate->EntryDirect(mm->transform(), Vector3(), Vector3(), Vector3(), 1, 1, nullptr), nullptr);
    EXPECT_EQ(noTemplate->GetObject(), nullptr);
    // No control child where the class scales it: the instance goes again.
    cChaseBulletT0011::unload();
    // Puts the template straight into the static slot and marks the class as loaded, so the
    // preload in the constructor keeps it and does not fetch Bullet.prefab instead.
    cChaseBulletT0011::m_EffOrg[0] = cChaseBullet::LoadTemplate("Assets/Test/", "NoControl.prefab");
    cChaseBulletT0011::m_Loaded = true;
    const Ref<cChaseBulletT0011> noControl = Make<cChaseBulletT0011>();
    EXPECT_EQ(noControl->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    EXPECT_EQ(noControl->GetObject(), nullptr);
    // The removal takes effect with a frame, so the search by name has to come after one step. The
    // "(Clone)" ending picks the instance and not the template, which still exists.
    Step();
    EXPECT_FALSE(objectsNamed(u"NoControl(Clone)"));
    EXPECT_TRUE(log.Contains("no control child"));
}

// The next stage of a mission (after a duel or a continue) finds its templates released by the scene change while
// the loaded flag stays: a template that was found and is gone is loaded again; one the content lacks stays absent.
TEST_F(cChaseBulletTest, ATemplateReleasedByASceneChangeIsLoadedAgainAndAMissingOneIsNotRetried) {
    cChaseBulletT0011::unload();
    cChaseBulletT0011::preload();
    ASSERT_NE(cChaseBulletT0011::m_EffOrg[0], nullptr);
    // The scene change: the template's handle reads null (its object went), the loaded flag stands.
    const Obj<GameObject> first = cChaseBulletT0011::m_EffOrg[0];
    cChaseBulletT0011::m_EffOrg[0] = nullptr;
    const Ref<cChaseBulletT0011> shot = Make<cChaseBulletT0011>(); // its constructor preloads
    // The very same object must come back, which shows that the constructor looked the path up
    // again even though the loaded flag was still set.
    EXPECT_EQ(cChaseBulletT0011::m_EffOrg[0], first);
    EXPECT_NE(shot->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    // Never found: the flag stands and no later load is tried, even once the path has a prefab.
    cChaseBulletE0241::unload();
    cChaseBulletE0241::m_Loaded = true;
    cChaseBulletE0241::preload();
    // The fixture has registered a prefab for this class, so the null handle comes from the flag
    // and not from a missing path.
    EXPECT_EQ(cChaseBulletE0241::m_EffOrg[0], nullptr);
}

// A built-in path that holds a text asset before its prefab: the classes with the typed load find the prefab, the
// five with the untyped load take the text first and so have no template.
TEST_F(cChaseBulletTest, TypedTemplateLoadsSkipAnotherAssetAtThePathAndTheUntypedOnesDoNot) {
    ::Object* previous = GetManagerPtrFromContext(kResourceManagerSlot);
    // A fresh resource manager takes the context's slot for this test, so that the order of the
    // assets under one path is fully under the test's control.
    auto* manager = static_cast<ResourceManager*>(
        ::Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kResourceManagerSlot, manager);
    auto* text = static_cast<TextAsset*>(
        ::Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    std::vector<Obj<GameObject>> prefabs;
    // Stores both assets under one lower-case key, the text first. That order is the point of the
    // test: swapped, the untyped load would meet the prefab first and the difference would vanish.
    const auto store = [&](const std::string& folder, const char* file) {
        std::string lower = folder + file;
        // The cast to unsigned char is needed because tolower is undefined for negative values of
        // a plain char.
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        prefabs.push_back(GameObject::Create(u"Stored"));
        prefabs.back()->SetActive(false);
        manager->AddAsset(lower, text);
        manager->AddAsset(lower, static_cast<::Object*>(prefabs.back()->GetCachedPtr()));
    };
    // Paths the fixture's own templates leave free (a registered template would answer first).
    store(cChaseBulletE0221::EFFPATH, cChaseBulletE0221::kFiles[0]);
    store(cChaseBulletE0224::EFFPATH, cChaseBulletE0224::kFiles[0]);
    store(cChaseBulletE0142::EFFPATH, cChaseBulletE0142::kFiles[0]);

    struct Row {
        void (*unload)();
        void (*preload)();
        // A pointer to the handle and not a copy, because the handle is filled only when the row's
        // preload runs.
        const Obj<GameObject>* org;
        bool found;
    };
    const Row rows[] = {
        {&cChaseBulletE0221::unload, &cChaseBulletE0221::preload, &cChaseBulletE0221::m_EffOrg[0], false},
        {&cChaseBulletE0224::unload, &cChaseBulletE0224::preload, &cChaseBulletE0224::m_EffOrg[0], false},
        {&cChaseBulletE0142::unload, &cChaseBulletE0142::preload, &cChaseBulletE0142::m_EffOrg[0], true},
    };
    // The rows must stay in the order of the store calls above, as row i is compared with
    // prefabs[i].
    for (size_t i = 0; i < std::size(rows); ++i) {
        rows[i].unload();
        rows[i].preload();
        EXPECT_EQ(*rows[i].org != nullptr, rows[i].found) << "row " << i;
        if (rows[i].found)
            EXPECT_EQ(*rows[i].org, prefabs[i]) << "row " << i;
        // Drops the static handle before the prefab it points to is destroyed below.
        rows[i].unload();
    }
    // The old manager goes back before the new one is destroyed, so the slot does not point at a
    // dead object. The row checks are EXPECTs and do not leave the test early, so a failing row
    // still gets here.
    SetManagerPtrInContext(kResourceManagerSlot, previous);
    DestroySingleObject(manager);
    DestroySingleObject(text);
    for (const Obj<GameObject>& prefab : prefabs)
        TavroEngine::Object::DestroyImmediate(prefab);
}

TEST_F(cChaseBulletTest, AnUpdateThatThrowsIsLoggedAndTheOthersStillMoveThatFrame) {
    const Ref<cChaseBulletT0011> bad = Make<cChaseBulletT0011>();
    const Ref<cChaseBulletT0011> good = Make<cChaseBulletT0011>();
    ASSERT_NE(bad->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    ASSERT_NE(good->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    bad->fail = true;
    // The failing bullet is registered first on purpose. Only then does the other one's update
    // show that the loop went on after the exception within the same frame.
    mm->AddBullets(bad);
    mm->AddBullets(good);
    LogCapture log;
    Frame();
    Frame();
    // A failed update does not remove the bullet: it stays in the list and is tried again.
    EXPECT_EQ(bad->updates, 2) << "updated again in the next frame";
    EXPECT_EQ(good->updates, 2);
    EXPECT_TRUE(log.Contains("bullet update failed"));
}

TEST_F(cChaseBulletTest, ThePurgeDropsEveryEndedEntryInOneFrameKeepingTheOrder) {
    std::vector<Ref<cChaseBulletT0011>> all;
    for (int i = 0; i < 6; ++i) {
        all.push_back(Make<cChaseBulletT0011>());
        ASSERT_NE(all.back()->EntryDirect(mm->transform(), float(i), 0, 40), nullptr);
        mm->AddBullets(all.back());
    }
    mm->AddBullets(Make<cChaseBulletT0011>()); // never entered: no object
    // Entries 2 and 3 are neighbours, which catches a purge that skips the element after one it
    // has just erased; entry 0 covers the front of the list.
    for (const int i : {0, 2, 3})
        TavroEngine::Object::Destroy(all[size_t(i)]->GetObject());
    Step(0.0);
    Frame();
    // Seven entries were added; the three destroyed ones and the one never entered go, which
    // leaves 1, 4 and 5 in that order.
    ASSERT_EQ(mm->GetBullets().size(), 3u);
    EXPECT_EQ(mm->GetBullets()[0].Get(), all[1].Get());
    EXPECT_EQ(mm->GetBullets()[1].Get(), all[4].Get());
    EXPECT_EQ(mm->GetBullets()[2].Get(), all[5].Get());
    EXPECT_EQ(all[5]->updates, 2) << "updated in both frames";
}

// ---- classes with worked values ----

TEST_F(cChaseBulletTest, MagicShotTakesAHundredDownToTheShieldFloor) {
    LinkBoss();
    const Ref<cChaseEnemy> boss = MakeRef<cChaseEnemy>();
    boss->m_Z = 0;
    mm->set_ChaseBoss(boss);
    // 30 percent of the maximum of 10000 puts the floor at 3000, the number on which the four
    // cases below are built.
    SetParam(eStageParamKind::BOSS_SHIELD_RATE, 30);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hpMax = 10000;
    struct Case {
        int64_t hp;
        int64_t after;
        bool shield;
        int32_t energy;
    };
    // From 3050 a full hit would give 2950, so it stops at 3000 and raises the shield. From 3100
    // it lands exactly on the floor with no shield. At 3000 nothing is left to take, so the shield
    // rises and no energy is gained. From 5000 the full hundred comes off.
    for (const Case& c : {Case{3050, 3000, true, 1}, Case{3100, 3000, false, 1}, Case{3000, 3000, true, 0},
                          Case{5000, 4900, false, 1}}) {
        SCOPED_TRACE(c.hp);
        enemy.hp = c.hp;
        mm->m_BossShield = false;
        // Remembered for each case, because the parameters are one shared instance and the energy
        // adds up from case to case.
        const int32_t energy = Tovrin1::GM::cBattleParam::instance()->player.energy;
        const Ref<cChaseBulletM001> shot = Make<cChaseBulletM001>();
        // This shot is not handed to AddBullets, so the test gives it the stage itself before
        // calling HitBoss directly.
        shot->m_MakeMap = mm;
        ASSERT_NE(shot->EntryDirect(mm->transform(), 0, 1.5f, 20), nullptr);
        EXPECT_FLOAT_EQ(shot->m_Y, 1.5f);
        // The apex differs from shot to shot, so it is checked as a range: between 6.5 and 11.5
        // once EARTH_Y is added.
        EXPECT_GE(shot->m_TopY + cChaseBulletM001::EARTH_Y, 6.5f);
        EXPECT_LE(shot->m_TopY + cChaseBulletM001::EARTH_Y, 11.5f);
        shot->HitBoss();
        EXPECT_EQ(enemy.hp, c.after);
        EXPECT_EQ(mm->get_BossShield(), c.shield);
        EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->player.energy - energy, c.energy);
    }
}

// The player's volley: one registered shot per count, each from the player's place at 1.5 high, each with its own
// speed, apex and tilt; with no boss nothing is thrown.
TEST_F(cChaseBulletTest, FireMagicThrowsOneShotPerCountFromThePlayer) {
    const Ref<cChaseEnemy> boss = MakeRef<cChaseEnemy>();
    boss->m_Z = 0;
    mm->set_ChaseBoss(boss);
    mm->get_ChasePlayer()->FireMagic(3);
    std::vector<Ref<cChaseBulletM001>> shots;
    for (const Ref<cChaseEnemy>& b : mm->GetBullets())
        if (const Ref<cChaseBulletM001> m = RefAs<cChaseBulletM001>(b); m != nullptr)
            shots.push_back(m);
    ASSERT_EQ(shots.size(), 3u);
    for (const Ref<cChaseBulletM001>& m : shots) {
        EXPECT_FLOAT_EQ(m->m_X, mm->GetPlayerX());
        EXPECT_FLOAT_EQ(m->m_Y, 1.5f);
        EXPECT_FLOAT_EQ(m->m_Z, 20.0f);
    }
    // Fails only if all three speeds agree. Two equal ones are allowed, as the speeds vary by
    // chance and a pair could coincide.
    EXPECT_FALSE(shots[0]->m_BulletSpeed == shots[1]->m_BulletSpeed &&
                 shots[1]->m_BulletSpeed == shots[2]->m_BulletSpeed);
    // Emptied first, so that the check at the end sees just what the volley without a boss adds.
    mm->GetBullets().clear();
    mm->set_ChaseBoss(nullptr);
    mm->get_ChasePlayer()->FireMagic(2);
    EXPECT_TRUE(mm->GetBullets().empty());
}

TEST_F(cChaseBulletTest, MagicShotWithNoBossIsNotThrown) {
    mm->set_ChaseBoss(nullptr);
    const Ref<cChaseBulletM001> shot = Make<cChaseBulletM001>();
    EXPECT_EQ(shot->EntryDirect(mm->transform(), 0, 1.5f, 20), nullptr);
    EXPECT_EQ(shot->GetObject(), nullptr);
}

TEST_F(cChaseBulletTest, LobsLandOnTheirAimPointsAndLeaveTheirSliderThereOnce) {
    for (const float tx : {-2.25f, -1.35f, -0.45f, 0.45f, 1.35f, 2.25f}) {
        SCOPED_TRACE(tx);
        mm->GetBullets().clear();
        const Ref<cChaseBullet0013> lob = Make<cChaseBullet0013>();
        ASSERT_NE(lob->EntryDirect(mm->transform(), 0, 1.5f, 60, tx, 30), nullptr);
        // Height over the rate r follows TOP_Y + m_pA * (r + m_pK)^2. With an apex of 3 and a
        // start of 1.5, r = 0 gives 3 - 8.743 * 0.171 = 1.5 and r = 1 gives 3 - 8.743 * 0.343 = 0;
        // the apex is passed at r = 0.414.
        EXPECT_NEAR(lob->m_pK, -0.414f, 1e-3f);
        EXPECT_NEAR(lob->m_pA, -8.743f, 1e-2f);
        mm->AddBullets(lob);
        for (int f = 0; f < 50 && Count<cChaseBullet0014>() == 0; ++f)
            Frame();
        ASSERT_EQ(Count<cChaseBullet0014>(), 1);
        // The slider comes on the first frame at or past LIFE_SPAN1, where the lob meets (tx, 0, tz).
        EXPECT_GE(lob->m_time1, 1.5f);
        EXPECT_LT(lob->m_time1, 1.5f + 1.0f / 30.0f);
        // The frame that brings the slider may lie slightly past 1.5 s, so r can be a little over
        // 1. The lob keeps moving in a straight line in x and z, and the expected place is scaled
        // by the same r.
        const float r = lob->m_time1 / 1.5f;
        EXPECT_NEAR(lob->m_X, tx * r, 1e-3f);
        EXPECT_NEAR(lob->m_Z, 60.0f + (30.0f - 60.0f) * r, 1e-2f);
        EXPECT_NEAR(lob->GetPosY(1.0f), 0.0f, 1e-4f);
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (auto* slider = dynamic_cast<cChaseBullet0014*>(b.Get()); slider != nullptr) {
                // The slider starts at the lob's actual x in that frame and not at tx, so it
                // appears without a sideways jump.
                EXPECT_FLOAT_EQ(slider->m_X, lob->m_X);
            }
        // A little over half a second more: long enough for the lob to end, and for a repeated
        // slider to show up if the creation were not limited to once.
        for (int f = 0; f < 16; ++f)
            Frame();
        EXPECT_EQ(Count<cChaseBullet0014>(), 1) << "one slider only";
        EXPECT_EQ(lob->GetObject(), nullptr) << "the lob went at LIFE_SPAN2";
    }
}

// A start inside (0, TOP_Y) keeps its height and its curve, however near either end; one at or outside them (no
// curve lands from there) is moved just inside.
TEST_F(cChaseBulletTest, ALobStartsWhereItIsThrownUnlessItLiesOutsideTheRoadAndTheApex) {
    const float top = 3.0f; // the lob's TOP_Y
    const float m = cChaseLobCurve::LOB_MIN_Y;
    const std::pair<float, float> cases[] = {
        {0.0f, m},      {-1.0f, m},        {0.05f, 0.05f}, {1.0f, 1.0f}, {top - 0.05f, top - 0.05f},
        {top, top - m}, {top + 2, top - m}};
    for (const auto& [y, start] : cases) {
        const Ref<cChaseBullet0013> lob = Make<cChaseBullet0013>();
        // The table needs the apex before a lob exists, so it uses a copy. This check stops the
        // test if TOP_Y changes and the copy no longer fits.
        ASSERT_FLOAT_EQ(lob->TOP_Y, top);
        ASSERT_NE(lob->EntryDirect(mm->transform(), 0, y, 60, 0, 30), nullptr);
        EXPECT_FLOAT_EQ(lob->m_Y, start) << y;
        // The start at top + 2 is the hard case: the curve would need a positive m_pA to begin
        // above the apex and a negative one to come down to the road, so no finite pair fits
        // without moving the start.
        EXPECT_TRUE(std::isfinite(lob->m_pA) && std::isfinite(lob->m_pK)) << y;
        EXPECT_NEAR(lob->GetPosY(0), start, 1e-4f) << y;
        EXPECT_NEAR(lob->GetPosY(1), 0.0f, 1e-4f) << y;
    }
}

TEST_F(cChaseBulletTest, FallingFireSinksToItsHeightAndFromThePlayersRowFallsStraight) {
    const Ref<cChaseBulletE0111> fire = Make<cChaseBulletE0111>();
    ASSERT_NE(fire->EntryDirect(mm->transform(), 1, 3, 60, 0), nullptr);
    mm->AddBullets(fire);
    Frame();
    // The first frame above does not lower the fire yet. After 28 more it is at 3 - 2 * 28 / 30 =
    // 1.133, still above its limit; the next step would give 1.067 and has to be held at 1.1.
    for (int f = 0; f < 28; ++f)
        Frame();
    EXPECT_GT(fire->m_Y, 1.1f);
    Frame();
    EXPECT_FLOAT_EQ(fire->m_Y, 1.1f) << "3.0 to 1.1 at 2 a second: 0.95 s";

    const Ref<cChaseBulletE0111> straight = Make<cChaseBulletE0111>();
    // Starting on the player's row leaves no distance over which to spread a sideways drift. The
    // drift must then be 0, as a division by that distance would turn x into a value that is not
    // finite.
    ASSERT_NE(straight->EntryDirect(mm->transform(), 1, 3, cMakeMap::GetPlayerOffset(), 0), nullptr);
    mm->AddBullets(straight);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(straight->m_AddX, 0.0f);
    EXPECT_FLOAT_EQ(straight->m_X, 1.0f);
    EXPECT_TRUE(std::isfinite(straight->m_X));
}

TEST_F(cChaseBulletTest, LaserDrumPlaysItsOwnBossesSoundsOnly) {
    LinkBoss();
    const Ref<cChaseBullet0012> drum = Make<cChaseBullet0012>();
    ASSERT_NE(drum->EntryDirect(mm->transform(), 0, 0, 80), nullptr);
    // Both sounds are requested during the entry itself, the shot before the loop, without any
    // frame being stepped.
    EXPECT_EQ(probe->played, (std::vector<std::string>{"SE_LASER_SHOT", "SE_LASER_LOOP"}));
    probe->played.clear();
    // With another boss number the drum still enters and flies, but it asks the behaviour for no
    // sound, since that behaviour belongs to a different boss.
    probe->number = 2;
    LogCapture quiet;
    const Ref<cChaseBullet0012> other = Make<cChaseBullet0012>();
    ASSERT_NE(other->EntryDirect(mm->transform(), 0, 0, 80), nullptr);
    EXPECT_TRUE(probe->played.empty());
}

// ---- comets: no semi-automatic jump rule ----

TEST_F(cChaseBulletTest, ACometKeepsMeasuringThroughAJumpUnderSemiAutomaticInput) {
    const Obj<GameObject> tmpl =
        Template("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type001/Eff_Boss006_Type001_Comet00.prefab", true);
    // Renamed on the template before the comet is made, so that the instance created from it has
    // the child under this name.
    tmpl->transform()->Find(System::String(u"control/col"))->gameObject()->set_name(System::String(u"bomb"));
    LinkBoss();
    probe->number = 12;
    probe->m_DistanceMin = 10000.0f;
    const Obj<cPlayer01Behaviour> beh = mm->get_ChasePlayer()->GetPlayerBehavior();
    // The jump and the semi-automatic input are both switched on before the comet enters and stay
    // on for the three frames, so there is no frame in which measuring would have been allowed
    // anyway.
    beh->m_IsJump = true;
    mm->set_InputSemiAuto(true);
    const Ref<cChaseBullet0121> comet = Make<cChaseBullet0121>();
    ASSERT_NE(comet->EntryDirect(mm->transform(), 1.0f, 0, 30.0f), nullptr);
    mm->AddBullets(comet);
    Frame();
    Frame();
    Frame();
    beh->m_IsJump = false;
    mm->set_InputSemiAuto(false);
    // A value above 0 shows that the distance was not zeroed, and one below 100 that it really
    // came down from the 10000 set at the start.
    EXPECT_GT(probe->m_DistanceMin, 0.0f);
    EXPECT_LT(probe->m_DistanceMin, 100.0f) << "the jump did not end the comet's measuring";
    // TearDown's list does not include this class, so its template has to be released here.
    cChaseBullet0121::unload();
}

} // namespace ChaseStageTests
