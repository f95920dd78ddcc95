// The pieces of bosses 057 to 085 that a trace does not pin down, as tables: 057's explosive arc and its one landing
// report, the ring's life by its speed and the stage's ring speed setting, the shell that is gone before it lands,
// the fireball leaving the road, the flame cone's margin and the rush's clipping; the entries that refuse under
// another boss; 085's aim step, its freeze roll, its stage tunings and their fallbacks, the spike fan's ring count,
// the ice falls' grid and cells, the spear's capsule distance and the spike's life; 057's ring and fireballs listed
// twice on the stage, and the stage letting go of a projectile listed twice once; 057's sound prefab name as a
// stored field.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss057Behaviour.h"
#include "game/boss/types/cBoss065Behaviour.h"
#include "game/boss/types/cBoss085Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss057.h"
#include "game/chase/bullet/cChaseBulletBoss065.h"
#include "game/chase/bullet/cChaseBulletBoss085.h"
#include "game/chase/enemy/types/cChaseEnemy058.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/support/QuietLogCapture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Tovrin1::Chase {

// A projectile that counts its steps and how often the stage lets go of it.
class cChaseProbeShot057 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseProbeShot057, cChaseEnemy)

public:
    int32_t updates = 0, drops = 0;
    void UpdateEnemy(float, float) override { ++updates; }
    void BulletDropped() override { ++drops; }
};

TAVRO_REGISTER_SCRIPT_CLASS(cChaseProbeShot057, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase

namespace BossTests {

using TavroEngine::GameObject;
using AI = Tovrin1::Chase::cChaseEnemy::eAIState;

namespace {

// A template for class T at its path: a root with a "control" child and `parts` under the control.
template <class T> void RegisterTemplate057(std::initializer_list<const char16_t*> parts = {}) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    const Obj<GameObject> control = GameObject::Create(u"control");
    control->transform()->set_parent(org->transform());
    for (const char16_t* part : parts)
        GameObject::Create(part)->transform()->set_parent(control->transform());
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(T::EFFPATH + T::kFiles[0], org);
    Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("test_template_") + T::kFiles[0], assets);
    T::unload();
}

// A template at `path` with a "control" child and, under it, a strike body "bomb" (a chase collision with a box).
void RegisterStrikeTemplate(const std::string& path) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    const Obj<GameObject> control = GameObject::Create(u"control_fire");
    control->transform()->set_parent(org->transform());
    const Obj<GameObject> bomb = GameObject::Create(u"bomb");
    bomb->transform()->set_parent(control->transform());
    bomb->AddComponent<cChaseCollision>();
    bomb->AddComponent<TavroEngine::BoxCollider>();
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(path, org);
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_strike_" + path, assets);
}

// The stage's boss variables BOSSVAR_001 to _046, all 0 but the ones given.
void StageVars085(std::initializer_list<std::pair<eStageParamKind, float>> values) {
    InstallBossVariables(46, values);
}

} // namespace

class cBoss057To085Test : public BossTest {
protected:
    Obj<cBoss057Behaviour> Start057() {
        bossNumber = 57;
        RegisterTemplate057<Tovrin1::Chase::cChaseBullet0571>();
        RegisterTemplate057<Tovrin1::Chase::cChaseBullet0572>({u"anim"});
        RegisterTemplate057<Tovrin1::Chase::cChaseBullet0573>();
        StartBossStage();
        return mm->GetBossBehaviour().As<cBoss057Behaviour>();
    }
    // Boss 085 on the flyer prefab, with the templates of the given projectile classes.
    template <class... Shots> Obj<cBoss085Behaviour> Start085() {
        bossNumber = 85;
        RegisterFlyerPrefab({});
        (RegisterTemplate057<Shots>(), ...);
        StartBossStage();
        return mm->GetBossBehaviour().As<cBoss085Behaviour>();
    }
};

// 0572 names its own entry failures as info lines: a missing template "cChaseBullet0572 NULL", and nothing is made.
TEST_F(cBoss057To085Test, TheShockRingWithoutItsTemplateSaysSo) {
    using Tovrin1::Chase::cChaseBullet0572;
    bossNumber = 57;
    RegisterTemplate057<Tovrin1::Chase::cChaseBullet0571>();
    StartBossStage();
    cChaseBullet0572::unload();
    QuietLogCapture quiet;
    const Ref<cChaseBullet0572> ring = MakeRef<cChaseBullet0572>(mm->gameObject());
    EXPECT_EQ(ring->EntryDirect(mm->transform(), 0, 0, 40, 1), nullptr);
    EXPECT_EQ(quiet.Count("cChaseBullet0572 NULL"), 1);
    EXPECT_EQ(ring->GetObject(), nullptr);
}

// 0571's arc from 1.2 under TOP_Y 3: d = -1.8, k = -0.4365, a = -9.4476; it peaks at 3 at u = 0.4365 and reaches the
// road at u = 1. A start on the road or at or above the apex has no arc and is refused.
TEST_F(cBoss057To085Test, TheExplosivesArcPeaksAtItsTopAndLandsAtOne) {
    using Tovrin1::Chase::cChaseBullet0571;
    float k = 0, a = 0;
    ASSERT_TRUE(cChaseBullet0571::Arc(1.2f, 3.0f, k, a));
    EXPECT_NEAR(k, -0.4365f, 1e-4f);
    EXPECT_NEAR(a, -9.4476f, 1e-3f);
    EXPECT_NEAR(3.0f + a * k * k, 1.2f, 1e-4f);
    EXPECT_NEAR(3.0f + a * (1 + k) * (1 + k), 0.0f, 1e-4f);
    struct Case {
        float y, top;
    } refused[] = {{0, 3}, {-0.5f, 3}, {3, 3}, {4, 3}};
    for (const Case& c : refused)
        EXPECT_FALSE(cChaseBullet0571::Arc(c.y, c.top, k, a)) << c.y << " under " << c.top;
}

// The landing report comes once, in the step that first reaches LIFE_SPAN1, even when that step also passes
// LIFE_SPAN2 (the report comes before the removal); an explosive aimed at its own x flies straight.
TEST_F(cBoss057To085Test, TheLandingIsReportedOnceEvenWhenTheStepAlsoEndsTheFlight) {
    using Tovrin1::Chase::cChaseBullet0571;
    const Obj<cBoss057Behaviour> beh = Start057();
    ASSERT_NE(beh, nullptr);
    const Ref<cChaseBullet0571> shell = MakeRef<cChaseBullet0571>(mm->gameObject());
    shell->LIFE_SPAN1 = 0.05f;
    shell->LIFE_SPAN2 = 0.06f;
    ASSERT_NE(shell->EntryDirect(mm->transform(), 0.5f, 1.2f, 60, 0.5f, 40), nullptr);
    EXPECT_EQ(shell->m_AddX, 0.0f);
    beh->m_BombFlag = false;
    shell->UpdateEnemy(0, 0); // the first update only starts the flight
    Step(0.1);                // one step past both times (the shell is not registered: updated by hand)
    shell->UpdateEnemy(0, 0);
    EXPECT_TRUE(beh->m_BombFlag);
    EXPECT_NEAR(beh->m_BombX, 0.5f, 1e-5f);
    EXPECT_EQ(shell->m_State, AI::AI_STATE_NONE) << "removed in the same step";
    beh->m_BombFlag = false;
    shell->UpdateEnemy(0, 0);
    EXPECT_FALSE(beh->m_BombFlag) << "reported once";
}

// The ring lives DEFAULT_LIFE / speed (5.0 s at speed 1); the stage's BOSSVAR_001 gives the ring speed setting (0 or
// less: 5, so a ring speed of 1; 40 is cut to 20, a ring speed of 4).
TEST_F(cBoss057To085Test, TheRingLivesFiveSecondsAtSpeedOneAndTheStageSetsItsSpeed) {
    struct Setting {
        float var1, setting;
    } settings[] = {{0, 5}, {-3, 5}, {40, 20}, {0.05f, 0.1f}, {7, 7}};
    for (const Setting& c : settings)
        EXPECT_NEAR(cBoss057Behaviour::RingSpeedSetting(c.var1), c.setting, 1e-6f) << c.var1;
    EXPECT_NEAR(0.2f * cBoss057Behaviour::RingSpeedSetting(40), 4.0f, 1e-6f);

    using Tovrin1::Chase::cChaseBullet0572;
    Start057();
    for (float speed : {1.0f, 4.0f}) {
        const Ref<cChaseBullet0572> ring = MakeRef<cChaseBullet0572>(mm->gameObject());
        ASSERT_NE(ring->EntryDirect(mm->transform(), 0, 0, 40, speed), nullptr);
        EXPECT_NEAR(ring->m_WaitCount, 5.0f / speed, 1e-6f);
    }
    // A ring of no speed would never end: the ring shape ends it on its first update.
    const Ref<cChaseBullet0572> still = MakeRef<cChaseBullet0572>(mm->gameObject());
    ASSERT_NE(still->EntryDirect(mm->transform(), 0, 0, 40, 0), nullptr);
    still->UpdateEnemy(0, 0);
    EXPECT_EQ(still->m_State, AI::AI_STATE_NONE);
}

// A shell that is gone before it lands ends the ring's wait without a ring; a later landing (the next attack's)
// finds no stale wait to release a second ring and judgement.
TEST_F(cBoss057To085Test, TheRingsWaitEndsWithoutARingOnceItsShellIsGone) {
    const Obj<cBoss057Behaviour> beh = Start057();
    const Ref<Tovrin1::Chase::cChaseBullet0571> shell = MakeRef<Tovrin1::Chase::cChaseBullet0571>(mm->gameObject());
    ASSERT_NE(shell->EntryDirect(mm->transform(), 0, 1.2f, 60, 0, 40), nullptr);
    beh->m_BombFlag = false;
    const int32_t rings = beh->m_Rings;
    beh->StartCoroutine(beh->ActionTypeAtkA2(shell));
    Step(1.0 / 30);
    shell->RemoveBullet(); // gone without landing
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 30);
    beh->m_BombFlag = true;
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_Rings, rings);
    beh->m_BombFlag = false;
    beh->StartCoroutine(beh->ActionTypeAtkA2(nullptr)); // no shell at all: no wait for ever either
    Step(1.0 / 30);
    EXPECT_EQ(beh->m_Rings, rings);
}

// A 057 standing in boss slot 1 takes its own slot's control object at start, and a hit on it clears the player's
// tap on that entity (and its targeted mark); a hit on the body in slot 0 leaves the tap alone.
TEST_F(cBoss057To085Test, Boss057InASecondSlotTakesItsOwnControlAndClearsTheTapOnAHit) {
    const Obj<cBoss057Behaviour> beh = Start057();
    ASSERT_NE(beh, nullptr);
    const Ref<Tovrin1::Chase::cChaseEnemy> entity = mm->m_ChaseBoss[0];
    ASSERT_NE(entity, nullptr);
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    player->TappedEnemy = entity;
    beh->ExecDamage(1, 0);
    EXPECT_EQ(player->TappedEnemy, entity) << "slot 0 keeps the tap";

    mm->m_ChaseBoss[1] = entity;
    mm->m_ChaseBoss[0] = nullptr;
    beh->m_Slot = 1;
    beh->m_ControlObject = nullptr;
    beh->Start();
    EXPECT_EQ(beh->m_ControlObject, entity->GetControlObject());
    entity->set_Targeted(true);
    player->TappedEnemy = entity;
    beh->ExecDamage(1, 0);
    EXPECT_EQ(player->TappedEnemy, nullptr);
    EXPECT_FALSE(entity->get_Targeted());
    mm->m_ChaseBoss[0] = entity;
    mm->m_ChaseBoss[1] = nullptr;
}

// A fireball carried past +-2.7 ends in that update with life left and leaves the count; under another boss none
// of the three enters.
TEST_F(cBoss057To085Test, AFireballLeavingTheRoadEndsAndLeavesTheCount) {
    using Tovrin1::Chase::cChaseBullet0573;
    const Obj<cBoss057Behaviour> beh = Start057();
    beh->m_BulletNum = 0;
    const Ref<cChaseBullet0573> ball = MakeRef<cChaseBullet0573>(mm->gameObject());
    ASSERT_NE(ball->EntryDirect(mm->transform(), 2.6f, 1, 40, 6.0f, 0), nullptr);
    EXPECT_EQ(beh->m_BulletNum, 1);
    Step(1.0 / 30); // not registered: updated by hand below
    ball->UpdateEnemy(0, 0);
    EXPECT_EQ(ball->m_State, AI::AI_STATE_NONE);
    EXPECT_GT(ball->m_WaitCount, -1.0f);
    EXPECT_EQ(beh->m_BulletNum, 0);
    ball->BulletDropped(); // the stage dropping the gone entry gives nothing back twice
    EXPECT_EQ(beh->m_BulletNum, 0);
}

// The fireball has no semi-automatic jump rule: a jump under semi-automatic input does not end its measuring.
TEST_F(cBoss057To085Test, AFireballKeepsMeasuringThroughAJumpUnderSemiAutomaticInput) {
    using Tovrin1::Chase::cChaseBullet0573;
    const Obj<cBoss057Behaviour> beh = Start057();
    beh->m_DistanceMin = 10000000.0f;
    const Ref<cChaseBullet0573> ball = MakeRef<cChaseBullet0573>(mm->gameObject());
    ASSERT_NE(ball->EntryDirect(mm->transform(), mm->GetPlayerX(), 1, 40, 0, 0), nullptr);
    // Its harmful part, as the template's "bomb" collision is.
    const Obj<GameObject> bomb = GameObject::Create(u"bomb");
    bomb->transform()->set_parent(ball->GetObject()->transform());
    bomb->AddComponent<TavroEngine::BoxCollider>();
    ball->m_Bomb = bomb;
    const Obj<cPlayer01Behaviour> rider = mm->get_ChasePlayer()->GetPlayerBehavior();
    ASSERT_NE(rider, nullptr);
    rider->m_IsJump = true;
    mm->set_InputSemiAuto(true);
    ball->UpdateEnemy(0, 0);
    rider->m_IsJump = false;
    mm->set_InputSemiAuto(false);
    EXPECT_GT(beh->m_DistanceMin, 0.0f);
    EXPECT_LT(beh->m_DistanceMin, 100.0f) << "the jump did not end the fireball's measuring";
    ball->RemoveBullet();
}

TEST_F(cBoss057To085Test, Boss057sProjectilesRefuseUnderAnotherBoss) {
    using namespace Tovrin1::Chase;
    bossNumber = 1;
    RegisterTemplate057<cChaseBullet0571>();
    RegisterTemplate057<cChaseBullet0572>({u"anim"});
    RegisterTemplate057<cChaseBullet0573>();
    StartBossStage();
    const size_t before = mm->GetBullets().size();
    EXPECT_EQ(MakeRef<cChaseBullet0571>(mm->gameObject())->EntryDirect(mm->transform(), 0, 1.2f, 60, 0, 40), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0572>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 40, 1), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0573>(mm->gameObject())->EntryDirect(mm->transform(), 0, 1, 40, 0, -30), nullptr);
    EXPECT_EQ(mm->GetBullets().size(), before);
}

// Attack B's cone along the control object's -x: a player beside (local x in (-0.01, 0]), on the +x side or past
// the cone's length is not measured; inside the margin is negative.
TEST_F(cBoss057To085Test, TheFlameConesMargin) {
    const float tanSita = std::tan(35.0f * 0.017453292f);
    struct Case {
        float px, pz;
        bool measured;
        float margin;
    } cases[] = {
        {-10, 0, true, -tanSita},
        {-10, 10, true, 1.0f - tanSita},
        {-0.005f, 0, false, 0},
        {0, 1, false, 0},
        {3, 0, false, 0},
        {-20, 0, false, 0}, // exactly the length
        {-19.9f, 0, true, -tanSita},
    };
    for (const Case& c : cases) {
        float m = 0;
        EXPECT_EQ(cBoss057Behaviour::ConeMargin(c.px, c.pz, 20, tanSita, m), c.measured) << c.px << "," << c.pz;
        if (c.measured) {
            EXPECT_NEAR(m, c.margin, 1e-5f) << c.px << "," << c.pz;
        }
    }
}

// Attack D's rush: straight at the player it keeps ATK_D_WAIT2 over the full length; cut at a side edge after a
// tenth of its length it takes ATK_D_MIN_TIME (0.5, not 0.35); a rush along z is never cut at the sides, one across
// never at the near edge.
TEST_F(cBoss057To085Test, TheRushIsClippedAtTheRoadsEdges) {
    const Obj<cBoss057Behaviour> beh = GameObject::Create(u"b")->AddComponent<cBoss057Behaviour>();
    const float sx = cMakeMap::GetLaneSize();
    const float wallX = 2.6f * sx;
    // Toward the player far below: cut at the near edge (z = 6), not at the sides.
    auto r = beh->AimRush(0, 30, 0, -100);
    EXPECT_TRUE(r.zClipped);
    EXPECT_FALSE(r.sideClipped);
    EXPECT_NEAR(r.tz, 6.0f, 1e-4f);
    EXPECT_NEAR(r.time, 3.5f * 24.0f / 40.0f, 1e-4f);
    // Straight ahead with room: the full length and time.
    r = beh->AimRush(0, 60, 0, 0);
    EXPECT_FALSE(r.zClipped || r.sideClipped);
    EXPECT_NEAR(r.tz, 20.0f, 1e-4f);
    EXPECT_NEAR(r.time, 3.5f, 1e-5f);
    // Across toward the right side from 4 short of it: a tenth of the length, the shortest time.
    r = beh->AimRush(wallX - 4.0f, 30, 100, 30);
    EXPECT_TRUE(r.sideClipped);
    EXPECT_NEAR(r.tx, wallX, 1e-4f);
    EXPECT_NEAR(r.time, 0.5f, 1e-6f);
}

// The stage's entries of one projectile.
int64_t Entries(cMakeMap& mm, const void* shot) {
    return std::count_if(mm.GetBullets().begin(), mm.GetBullets().end(),
                         [&](const Ref<Tovrin1::Chase::cChaseEnemy>& e) { return e.Get() == shot; });
}

// Attack A's ring is listed twice, so the stage steps it twice a frame: its 5 s of life at ring speed 1 are spent in
// 2.5 s, and both entries leave together.
TEST_F(cBoss057To085Test, TheRingIsListedTwiceAndSpendsItsLifeInHalfTheTime) {
    using Tovrin1::Chase::cChaseBullet0572;
    const Obj<cBoss057Behaviour> beh = Start057();
    const Ref<Tovrin1::Chase::cChaseBullet0571> shell = MakeRef<Tovrin1::Chase::cChaseBullet0571>(mm->gameObject());
    ASSERT_NE(shell->EntryDirect(mm->transform(), 0, 1.2f, 60, 0, 40), nullptr);
    beh->m_BombFlag = true; // landed
    beh->m_BombX = 0;
    beh->m_BombZ = 60;
    beh->StartCoroutine(beh->ActionTypeAtkA2(shell));
    const cChaseBullet0572* ring = nullptr;
    for (const auto& e : mm->GetBullets())
        if (auto* r = dynamic_cast<cChaseBullet0572*>(e.Get()); r != nullptr)
            ring = r;
    ASSERT_NE(ring, nullptr);
    int frames = 0;
    int64_t listed = Entries(*mm, ring), fewest = listed, most = listed;
    while (listed > 0 && frames < 300) {
        fewest = std::min(fewest, listed);
        most = std::max(most, listed);
        Step(1.0 / 30);
        ++frames;
        listed = Entries(*mm, ring);
    }
    EXPECT_EQ(fewest, 2);
    EXPECT_EQ(most, 2);
    EXPECT_NEAR(frames / 30.0, 2.5, 2.5 / 30) << "stepped twice a frame";
}

// Each of attack E's fireballs is listed twice: it goes twice as far a frame, counts itself once, spends its 5 s in
// 2.5 s, and leaves both entries and the count once.
TEST_F(cBoss057To085Test, EachFireballIsListedTwiceAndLeavesTheCountOnce) {
    using Tovrin1::Chase::cChaseBullet0573;
    const Obj<cBoss057Behaviour> beh = Start057();
    ASSERT_NE(beh->m_ControlObject, nullptr);
    const Obj<GameObject> muzzle = GameObject::Create(u"MuzzlePos");
    muzzle->transform()->set_parent(beh->m_ControlObject->transform());
    muzzle->transform()->set_localPosition(TavroEngine::Vector3(0, 1, 0));
    muzzle->transform()->set_localRotation(TavroEngine::Quaternion::Euler(90, 0, 0)); // its up along +z
    beh->m_MuzzlePosObject = muzzle;
    beh->StartCoroutine(beh->ActionTypeAtkE2());
    struct Seen {
        int first = -1, last = -1;
        float z = 0;
    };
    std::map<const cChaseBullet0573*, Seen> seen;
    const float perFrame = beh->ATK_E_GUN_SPEED0 * beh->ATK_E_GUN_SPEED / 0.3f / 30.0f;
    int64_t fewest = 100, most = 0;
    float shortest = 1e9f, longest = 0;
    int countOff = -1; // the first frame whose count is not the live fireballs'
    for (int f = 0; f < 200; ++f) {
        Step(1.0 / 30);
        int32_t live = 0;
        for (const auto& e : mm->GetBullets()) {
            auto* ball = dynamic_cast<cChaseBullet0573*>(e.Get());
            if (ball == nullptr || ball->GetObject() == nullptr || seen[ball].last == f)
                continue;
            ++live;
            fewest = std::min(fewest, Entries(*mm, ball));
            most = std::max(most, Entries(*mm, ball));
            Seen& s = seen[ball];
            if (s.first >= 0 && s.last == f - 1) {
                shortest = std::min(shortest, ball->m_Z - s.z);
                longest = std::max(longest, ball->m_Z - s.z);
            }
            if (s.first < 0)
                s.first = f;
            s.last = f;
            s.z = ball->m_Z;
        }
        if (beh->m_BulletNum != live && countOff < 0)
            countOff = f;
    }
    EXPECT_EQ(fewest, 2);
    EXPECT_EQ(most, 2);
    EXPECT_NEAR(shortest, 2 * perFrame, 1e-3f) << "two steps a frame";
    EXPECT_NEAR(longest, 2 * perFrame, 1e-3f) << "two steps a frame";
    EXPECT_EQ(countOff, -1) << "counted once each";
    ASSERT_EQ(seen.size(), 2u) << "two a volley";
    for (const auto& [ball, s] : seen) {
        EXPECT_NEAR((s.last - s.first + 1) / 30.0, 2.5, 2.5 / 30);
        EXPECT_EQ(Entries(*mm, ball), 0);
    }
    EXPECT_EQ(beh->m_BulletNum, 0);
}

// A projectile listed twice is stepped twice a frame; once its object is gone both entries leave in the same pass
// and it is told once. A won stage destroys it and empties the list without telling it.
TEST_F(cBoss057To085Test, AProjectileListedTwiceIsLetGoOnce) {
    using Tovrin1::Chase::cChaseProbeShot057;
    Start057();
    const auto probe = [&] {
        const Ref<cChaseProbeShot057> shot = MakeRef<cChaseProbeShot057>();
        shot->m_Object = GameObject::Create(u"probe");
        shot->m_ObjControl = shot->m_Object;
        shot->m_EnemyId = -1; // not placed on the course
        mm->AddBullets(shot);
        mm->AddBullets(shot);
        return shot;
    };
    const Ref<cChaseProbeShot057> gone = probe();
    Step(1.0 / 30);
    EXPECT_EQ(gone->updates, 2);
    TavroEngine::Object::DestroyImmediate(gone->GetObject()); // from outside
    Step(1.0 / 30);
    EXPECT_EQ(Entries(*mm, gone.Get()), 0);
    EXPECT_EQ(gone->drops, 1);
    EXPECT_EQ(gone->updates, 2);

    const Ref<cChaseProbeShot057> live = probe();
    Tovrin1::Chase::cChaseEnemy::SetMissionClear(*mm);
    EXPECT_TRUE(mm->GetBullets().empty());
    EXPECT_EQ(live->drops, 0) << "the won stage tells no projectile it was dropped";
    Step(1.0 / 30);
    EXPECT_EQ(live->GetObject(), nullptr);
}

// The sound prefab's name is a stored field after the bike body's name: a prefab's value replaces "bo_015001" (a copy
// carries it), and preload loads the sound prefab of that name.
TEST_F(cBoss057To085Test, TheSoundPrefabsNameIsAStoredField) {
    const ScriptClass& k = ScriptClassOf<cBoss057Behaviour>();
    std::vector<std::string> names;
    for (const ScriptField& f : k.fields)
        names.push_back(f.name);
    const auto at = std::find(names.begin(), names.end(), "SE_NAME");
    ASSERT_NE(at, names.end());
    ASSERT_NE(at, names.begin());
    EXPECT_EQ(*(at - 1), "BIKE_BODY_NAME");
    EXPECT_TRUE(k.FindField("SE_NAME")->IsPublic());

    const Obj<cBoss057Behaviour> beh = Start057();
    EXPECT_EQ(beh->SE_NAME, System::String(u"bo_015001"));
    const Obj<GameObject> org = GameObject::Create(u"prefab");
    org->SetActive(false);
    org->AddComponent<cBoss057Behaviour>()->SE_NAME = u"bo_099001";
    const Obj<GameObject> copy = TavroEngine::Object::Instantiate(org);
    EXPECT_EQ(copy->GetComponent<cBoss057Behaviour>()->SE_NAME, System::String(u"bo_099001"));

    const Obj<GameObject> sound = GameObject::Create(u"bo_099001");
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back("Assets/ABResources/Chase/Boss/SE/bo_099001.prefab", sound);
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_sound_bo_099001", assets);
    beh->SE_NAME = u"bo_099001";
    beh->preload();
    EXPECT_EQ(cBoss057Behaviour::m_SeObjOrg, sound);
}

// 085's aim: every frame the yaw closes Clamp01(dt x 15) x rate of the way, the target taken the short way round.
TEST_F(cBoss057To085Test, Boss085sAimClosesAQuarterAFrameTheShortWayRound) {
    struct Case {
        float last, target, dt, rate, expect;
    } cases[] = {
        {-180, -160, 1.0f / 60, 1, -175},
        {170, -175, 1.0f / 60, 1, 173.75f}, // the target taken as 185
        {-180, -160, 1.0f / 60, 0.5f, -177.5f},
        {-180, -160, 1.0f, 1, -160}, // the rate is clamped to 1
        {0, 90, 1.0f / 60, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(cBoss085Behaviour::AimStep(c.last, c.target, c.dt, c.rate), c.expect, 1e-3f)
            << c.last << " toward " << c.target;
}

// The freeze roll at rate 70: a draw of 69.9 freezes, 70.0 does not; the dodge grade at the limit 2.5: 2.5 cool,
// 2.51 nice, 0 none, 10000 (nothing came close) nice.
TEST_F(cBoss057To085Test, Boss085sFreezeRollIsBelowTheRateAndItsDodgeGrades) {
    struct Case {
        float d;
        int32_t grade;
    } grades[] = {{2.5f, 1}, {2.51f, 2}, {0.0f, 0}, {10000.0f, 2}, {0.001f, 1}};
    for (const Case& c : grades)
        EXPECT_EQ(cBoss085Behaviour::DodgeGrade(c.d, 2.5f), c.grade) << c.d;
    EXPECT_TRUE(cBoss085Behaviour::FreezeRolls(70.0f, 69.9f));
    EXPECT_FALSE(cBoss085Behaviour::FreezeRolls(70.0f, 70.0f));
    EXPECT_FALSE(cBoss085Behaviour::FreezeRolls(0.0f, 0.0f));
}

// The stage's blocks: BOSSVAR_009 2.9 gives 2 spears, 0.9 truncates to 0 and the whole block falls back (4 spears,
// 3 s); BOSSVAR_020 11 gives 10 ice falls; BOSSVAR_001 0 leaves attack A at its defaults whatever _002 holds, 100
// cuts the angle to 72; BOSSVAR_028 50 alone gives the freeze's floors; BOSSVAR_039 0.05 a tornado of 0.2.
TEST_F(cBoss057To085Test, Boss085sStageBlocksAndTheirFallbacks) {
    using K = eStageParamKind;
    const Obj<cBoss085Behaviour> b = GameObject::Create(u"b")->AddComponent<cBoss085Behaviour>();
    StageVars085({{K::BOSSVAR_009, 2.9f}, {K::BOSSVAR_010, 5.0f}});
    b->TuneB();
    EXPECT_EQ(b->ATK_B_EF_NUM, 2);
    EXPECT_FLOAT_EQ(b->ATK_B_EF_TIME1, 5.0f);
    StageVars085({{K::BOSSVAR_009, 0.9f}, {K::BOSSVAR_010, 5.0f}});
    b->TuneB();
    EXPECT_EQ(b->ATK_B_EF_NUM, 4);
    EXPECT_FLOAT_EQ(b->ATK_B_EF_TIME1, 3.0f);
    StageVars085({{K::BOSSVAR_019, 0.7f}, {K::BOSSVAR_020, 11.0f}});
    b->TuneC();
    EXPECT_EQ(b->ATK_C_EF_NUM, 10);
    StageVars085({{K::BOSSVAR_002, 0.9f}});
    b->TuneA();
    EXPECT_FLOAT_EQ(b->ATK_A_EF_ANGLE, 45.0f);
    EXPECT_FLOAT_EQ(b->ATK_A_EF_INT_TIME, 0.3f);
    StageVars085({{K::BOSSVAR_001, 100.0f}});
    b->TuneA();
    EXPECT_FLOAT_EQ(b->ATK_A_EF_ANGLE, 72.0f);
    StageVars085({{K::BOSSVAR_028, 50.0f}});
    b->TuneD();
    EXPECT_FLOAT_EQ(b->ATK_D_SLIP_RATE, 50.0f);
    EXPECT_FLOAT_EQ(b->ATK_D_SLIP_TIME, 0.01f);
    EXPECT_FLOAT_EQ(b->ATK_D_SLIP_DAMAGE, 1.0f);
    StageVars085({{K::BOSSVAR_039, 0.05f}, {K::BOSSVAR_041, 100.0f}});
    b->TuneF();
    EXPECT_NEAR(b->ATK_F_EF_SIZE, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(b->ATK_F_SPEED, 72.0f);
    StageVars085({{K::BOSSVAR_032, 8.0f}, {K::BOSSVAR_033, 4.0f}});
    b->TuneE();
    EXPECT_FLOAT_EQ(b->ATK_E_SPEED, 5.0f);
    EXPECT_FLOAT_EQ(b->ATK_E_TIME1, 2.0f);
    cMakeMap::m_StageParam = nullptr;
}

// Attack A's fan: 15 / 0.3 in single precision is just under 50, so 49 rings; with the length under the interval no
// ring at all. Attack C's grid at the defaults: 5 columns by 1 row, x -2 to 2 at z 17.5; a taken cell is stepped
// past until a free one.
TEST_F(cBoss057To085Test, Boss085sRingCountAndTheIceFallGrid) {
    const Obj<cBoss085Behaviour> b = GameObject::Create(u"b")->AddComponent<cBoss085Behaviour>();
    EXPECT_EQ(b->RingCount(), 49);
    b->ATK_A_EF_LENGTH = 0.2f;
    EXPECT_EQ(b->RingCount(), 0);
    int32_t cols = 0, rows = 0;
    b->RockGrid(cols, rows);
    EXPECT_EQ(cols, 5);
    EXPECT_EQ(rows, 1);
    for (int32_t r = 0; r < 5; ++r) {
        float x = 0, z = 0;
        b->RockCell(r, cols, rows, x, z);
        EXPECT_NEAR(x, float(r) - 2.0f, 1e-5f);
        EXPECT_NEAR(z, 17.5f, 1e-5f);
    }
    EXPECT_EQ(cBoss085Behaviour::FreeCell(1, {1, 2}), 3);
    EXPECT_EQ(cBoss085Behaviour::FreeCell(2, {3, 2}), 4);
    EXPECT_EQ(cBoss085Behaviour::FreeCell(0, {1}), 0);
}

// The spear's distance to its capsule's surface: inside the capsule it is DIFF_MIN (0.01), never 0 or negative.
TEST_F(cBoss057To085Test, TheSpearsCapsuleDistance) {
    using TavroEngine::Vector3;
    using Tovrin1::Chase::cChaseBullet0852;
    const Vector3 c(0, 0, 0);
    EXPECT_FLOAT_EQ(cChaseBullet0852::CapsuleDistance(Vector3(0, 0, 0), c, 4, 0.5f), 0.01f);
    EXPECT_NEAR(cChaseBullet0852::CapsuleDistance(Vector3(2, 0, 0), c, 4, 0.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(cChaseBullet0852::CapsuleDistance(Vector3(0, 4, 0), c, 4, 0.5f), 2.0f, 1e-5f) << "past the cap";
}

// A falling block's collider distance lowers DistanceMin whatever it is: -1 (its body has no enabled collider)
// included, so the attack counts no dodge.
TEST_F(cBoss057To085Test, AFallingBlocksDistanceOfMinusOneLowersDistanceMin) {
    using Tovrin1::Chase::cChaseBullet0853;
    const Obj<cBoss085Behaviour> b = Start085<cChaseBullet0853>();
    ASSERT_NE(b, nullptr);
    b->m_DistanceMin = 10000.0f;
    const Ref<cChaseBullet0853> block = MakeRef<cChaseBullet0853>(mm->gameObject());
    ASSERT_NE(block->EntryDirect(mm->transform(), 0, 0, 40, 5.0f, 0.01f), nullptr);
    // Its body, its collider switched off.
    const Obj<GameObject> bomb = GameObject::Create(u"bomb");
    bomb->transform()->set_parent(block->GetObject()->transform());
    bomb->AddComponent<TavroEngine::BoxCollider>()->set_enabled(false);
    block->m_Bomb = bomb;
    block->UpdateEnemy(0, 0);
    ASSERT_EQ(block->m_State, AI::AI_STATE_ACCEL1) << "falling";
    block->UpdateEnemy(0, 0);
    EXPECT_FLOAT_EQ(b->m_DistanceMin, -1.0f);
    block->RemoveBullet();
}

// Attack A makes ATK_A_EF_NUM spikes a ring: one spike (no fan) on each of its three rings, and none at all with a
// count of 0, whose first ring ends the series.
TEST_F(cBoss057To085Test, AttackAMakesItsCountOfSpikesARing) {
    using Tovrin1::Chase::cChaseBullet0851;
    const Obj<cBoss085Behaviour> b = Start085<cChaseBullet0851>();
    ASSERT_NE(b, nullptr);
    struct Case {
        int32_t num, pillars, rings;
    } cases[] = {{1, 3, 3}, {0, 0, 0}};
    for (const Case& c : cases) {
        b->StopAllCoroutines();
        b->ATK_A_EF_NUM = c.num;
        b->ATK_A_EF_LENGTH = 1.0f; // 1.0 / 0.3: three rings
        b->ATK_A_WAIT0 = b->ATK_A_WAIT1 = 0.01f;
        b->m_Pillars = 0;
        b->StartCoroutine(b->ActionTypeAtkA1());
        for (int32_t f = 0; f < 90; ++f)
            Step(1.0 / 30.0);
        EXPECT_EQ(b->m_Pillars, c.pillars) << c.num;
        EXPECT_EQ(b->m_Rings, c.rings) << c.num;
    }
}

// The spike fired by attack A (speed 0) stands for 2 s; one below z 5 goes in its first live update; both give the
// count back once.
TEST_F(cBoss057To085Test, ASpikeStandsTwoSecondsAndOneBelowTheLimitGoesAtOnce) {
    using Tovrin1::Chase::cChaseBullet0851;
    const Obj<cBoss085Behaviour> b = Start085<cChaseBullet0851>();
    ASSERT_NE(b, nullptr);
    b->m_BulletNum = 0;
    const Ref<cChaseBullet0851> spike = MakeRef<cChaseBullet0851>(mm->gameObject());
    spike->BULLET_SPEED = 0;
    ASSERT_NE(spike->EntryDirect(mm->transform(), 0.5f, 0, 40, 180), nullptr);
    const Ref<cChaseBullet0851> low = MakeRef<cChaseBullet0851>(mm->gameObject());
    low->BULLET_SPEED = 0;
    ASSERT_NE(low->EntryDirect(mm->transform(), 0, 0, 4.9f, 180), nullptr);
    EXPECT_EQ(b->m_BulletNum, 2);
    spike->UpdateEnemy(0, 0);
    low->UpdateEnemy(0, 0);
    Step(1.0 / 30);
    low->UpdateEnemy(0, 0);
    EXPECT_EQ(low->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(b->m_BulletNum, 1);
    int frames = 0;
    while (spike->m_State != AI::AI_STATE_NONE && frames < 200) {
        spike->UpdateEnemy(0, 0);
        ++frames;
    }
    EXPECT_NEAR(spike->m_X, 0.5f, 1e-6f) << "it stands";
    EXPECT_NEAR(float(frames) / 30.0f, 2.0f, 2.0f / 30) << "2 s";
    EXPECT_EQ(b->m_BulletNum, 0);
    low->BulletDropped();
    EXPECT_EQ(b->m_BulletNum, 0) << "given back once";
}

// 065's summons: the boss's x plus the side offset, clamped to +-2.6, as posX (x + 2) x 10 truncated: 2.6 gives 46,
// -2.6 gives -5 ((-0.6) x 10 in single precision is just above -6).
TEST_F(cBoss057To085Test, Boss065sSummonPlaceIsClampedToTheRoad) {
    struct Case {
        float x;
        int32_t posX;
    } cases[] = {{2.6f, 46}, {3.5f, 46}, {-2.6f, -5}, {-9.0f, -5}, {0.0f, 20}, {1.0f, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(cBoss065Behaviour::SummonPosX(c.x, 2.6f), c.posX) << c.x;
}

// 065 loads its servants' type 058 with itself and releases it with itself; the flag is the type's own, so a course
// entry of 058 after the boss's unload loads it again.
TEST_F(cBoss057To085Test, Boss065LoadsAndReleasesItsServantType) {
    const Obj<cBoss065Behaviour> b = GameObject::Create(u"b")->AddComponent<cBoss065Behaviour>();
    // The boss loads only once it has its stage.
    b->SetMakeMap(GameObject::Create(u"stage")->AddComponent<cMakeMap>());
    b->unload();
    Tovrin1::Chase::cChaseEnemy058::unload();
    b->preload();
    EXPECT_TRUE(Tovrin1::Chase::cChaseEnemy058::m_Loaded);
    b->unload();
    EXPECT_FALSE(Tovrin1::Chase::cChaseEnemy058::m_Loaded);
}

// 065's pillar grid: at the stage default range 5 one cell at (0, 20); at range 1 five by three, x -2.5 to 2.5 in
// steps of 1.25, z 12, 20, 28.
TEST_F(cBoss057To085Test, Boss065sPillarGrid) {
    const Obj<cBoss065Behaviour> b = GameObject::Create(u"b")->AddComponent<cBoss065Behaviour>();
    int32_t nx = 0, nz = 0;
    float x = 0, z = 0;
    b->ATK_B_EF_RANGE = 5.0f;
    b->PillarGrid(nx, nz);
    EXPECT_EQ(nx * nz, 1);
    b->PillarCell(0, nx, nz, x, z);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(z, 20.0f);
    b->ATK_B_EF_RANGE = 1.0f;
    b->PillarGrid(nx, nz);
    EXPECT_EQ(nx, 5);
    EXPECT_EQ(nz, 3);
    b->PillarCell(7, nx, nz, x, z);
    EXPECT_FLOAT_EQ(x, -0.0f + (7 - 5) * 1.25f - 2.5f);
    EXPECT_FLOAT_EQ(z, 20.0f);
    b->PillarCell(14, nx, nz, x, z);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(z, 28.0f);
}

// More pillars than cells: on a 2 x 1 grid (range 2) the third pillar is moved past both taken cells to cell 2 and
// rises where column 2 mod 2 = 0 is, x -2.5 in the middle row, beside the one already there. Each pillar hangs under
// the boss (made with the stage's object, where it finds its stage manager) and is listed on the stage twice, so the
// stage steps it twice a frame; listed twice, it still counts itself once.
TEST_F(cBoss057To085Test, Boss065sExtraPillarKeepsTheColumnAndRowFormulas) {
    using Tovrin1::Chase::cChaseBullet0651;
    bossNumber = 65;
    RegisterFlyerPrefab({});
    RegisterTemplate057<cChaseBullet0651>({u"bomb"});
    StartBossStage();
    const Obj<cBoss065Behaviour> b = mm->GetBossBehaviour().As<cBoss065Behaviour>();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->transform(), mm->transform());
    b->ATK_B_EF_RANGE = 2.0f;
    b->ATK_B_EF_NUM = 3;
    int32_t nx = 0, nz = 0;
    b->PillarGrid(nx, nz);
    ASSERT_EQ(nx * nz, 2);
    b->StartCoroutine(b->ActionTypeAtkB2());
    // The pillars in the order they were listed, with their entries.
    std::vector<std::pair<Ref<cChaseBullet0651>, int32_t>> rocks;
    // The first pillar's start time over two frames while it waits to erupt.
    std::vector<float> firstWait;
    for (int32_t f = 0; f < 120 && rocks.size() < 3; ++f) {
        Step(1.0 / 30.0);
        if (!rocks.empty() && firstWait.size() < 2)
            firstWait.push_back(rocks[0].first->m_WaitCount);
        rocks.clear();
        for (const auto& e : mm->GetBullets())
            if (const auto p = RefAs<cChaseBullet0651>(e); p != nullptr) {
                const auto it = std::find_if(rocks.begin(), rocks.end(), [&](const auto& r) { return r.first == p; });
                if (it == rocks.end())
                    rocks.emplace_back(p, 1);
                else
                    ++it->second;
            }
    }
    ASSERT_EQ(rocks.size(), 3u);
    std::vector<float> xs;
    for (const auto& [rock, entries] : rocks) {
        xs.push_back(rock->m_X);
        EXPECT_EQ(entries, 2);
        EXPECT_EQ(rock->GetObject()->transform()->parent(), b->transform()) << "under the boss";
        EXPECT_EQ(rock->m_MakeMap, mm);
    }
    EXPECT_EQ(std::count(xs.begin(), xs.end(), -2.5f), 2) << "the third on column 0, as the first or second";
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 2.5f), 1);
    EXPECT_EQ(b->m_BulletNum, 3);
    ASSERT_EQ(firstWait.size(), 2u);
    EXPECT_NEAR(firstWait[0] - firstWait[1], 2.0f / 30.0f, 1e-4f) << "stepped twice a frame";
}

// 065's rush effect hurts with the stage's attack-A deceleration as it stands (2.5 stays 2.5).
TEST_F(cBoss057To085Test, Boss065sRushEffectTakesTheStagesDecelerationAsItIs) {
    bossNumber = 65;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBoss065Behaviour> b = mm->GetBossBehaviour().As<cBoss065Behaviour>();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(mm->GetBoss(), nullptr);
    ASSERT_NE(mm->GetBoss()->GetShadow(), nullptr);
    InstallBossVariables(1);
    const Ref<cChaseStageParam> decel = MakeRef<cChaseStageParam>();
    decel->m_Kind = eStageParamKind::BOSS_DECELERATION_A;
    decel->m_Value = 2.5f;
    (*cMakeMap::m_StageParam->m_Data)[0] = decel;
    const Obj<GameObject> org = GameObject::Create(u"rush");
    const Obj<GameObject> saved = cBoss065Behaviour::m_Attack_00Org;
    cBoss065Behaviour::m_Attack_00Org = org;
    float t = b->ATK_A_EF_TIME - 0.01f;
    b->CheckAtkA(t, 0.02f);
    cBoss065Behaviour::m_Attack_00Org = saved;
    ASSERT_NE(b->rushEffect, nullptr);
    const Obj<cChaseAttackInfo> info = b->rushEffect->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->m_SpeedDeceleration, 2.5f);
}

// 065's blocks: attack E's and F's first values are counts (below 1 as whole numbers the whole block falls back);
// C's speed is a tenth of its value and its guide time follows; D's first hold never shrinks.
TEST_F(cBoss057To085Test, Boss065sStageBlocks) {
    using K = eStageParamKind;
    const Obj<cBoss065Behaviour> b = GameObject::Create(u"b")->AddComponent<cBoss065Behaviour>();
    StageVars085({{K::BOSSVAR_030, 0.9f}, {K::BOSSVAR_031, 4.0f}});
    b->TuneE();
    EXPECT_EQ(b->ATK_E_NUM, 2);
    EXPECT_FLOAT_EQ(b->ATK_E_INTERVAL, 1.5f);
    StageVars085({{K::BOSSVAR_030, 3.7f}, {K::BOSSVAR_031, 4.0f}});
    b->TuneE();
    EXPECT_EQ(b->ATK_E_NUM, 3);
    EXPECT_FLOAT_EQ(b->ATK_E_INTERVAL, 4.0f);
    StageVars085({{K::BOSSVAR_038, 12.0f}});
    b->TuneF();
    EXPECT_EQ(b->ATK_F_SERVANT_NUM, 10);
    StageVars085({});
    b->TuneC();
    EXPECT_FLOAT_EQ(b->ATK_C_SPEED, 1.0f);
    EXPECT_NEAR(b->ATK_C_TUTORIAL2, -2.0f + 0.43f + 0.5f + 2.0f + 0.5f, 1e-5f);
    b->TuneD();
    EXPECT_FLOAT_EQ(b->ATK_D_EF2_WAIT, 6.4f);
    EXPECT_FLOAT_EQ(b->ATK_D_WAIT1, 8.4f);
    EXPECT_FLOAT_EQ(b->ATK_D_TUTORIAL1, 5.5f);
    StageVars085({{K::BOSSVAR_023, 1.0f}});
    b->TuneD();
    EXPECT_FLOAT_EQ(b->ATK_D_WAIT1, 8.4f) << "never shrinks";
    cMakeMap::m_StageParam = nullptr;
}

// The pillar's roar comes with its eruption, before the pillar takes its strike body.
TEST_F(cBoss057To085Test, Boss065sPillarRoarsAsItErupts) {
    using Tovrin1::Chase::cChaseBullet0651;
    bossNumber = 65;
    RegisterFlyerPrefab({});
    RegisterStrikeTemplate(cChaseBullet0651::EFFPATH + cChaseBullet0651::kFiles[0]);
    RegisterStrikeTemplate(cChaseBullet0651::EFFPATH + cChaseBullet0651::kFiles[1]);
    cChaseBullet0651::unload();
    StartBossStage();
    const Obj<cBoss065Behaviour> b = mm->GetBossBehaviour().As<cBoss065Behaviour>();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->m_SeBody, nullptr);
    const Obj<GameObject> sounds = GameObject::Create(u"sounds");
    GameObject::Create(b->SE_PILLAR)->transform()->set_parent(sounds->transform());
    Obj<cChaseAudioClip> list = b->m_SeBody->GetComponent<cChaseAudioClip>();
    if (list == nullptr)
        list = b->m_SeBody->AddComponent<cChaseAudioClip>();
    list->m_ReferAudioObj = sounds;
    static Ref<cChaseBullet0651> pillar;
    static std::vector<bool> bombAtRoar;
    bombAtRoar.clear();
    pillar = MakeRef<cChaseBullet0651>(mm->gameObject());
    Tovrin1::Chase::ChaseSoundTrace::sink = [](std::string_view name) {
        if (name == "se_chase_cindrel_pillar")
            bombAtRoar.push_back(pillar->m_Bomb != nullptr);
    };
    ASSERT_NE(pillar->EntryDirect(mm->transform(), 0, 0, 30, 1.0f, 0.01f), nullptr);
    for (int i = 0; i < 5 && pillar->m_State != cChaseEnemy::eAIState::AI_STATE_ACCEL1; ++i) {
        Step(1.0 / 30);
        pillar->UpdateEnemy(0, 0);
    }
    Tovrin1::Chase::ChaseSoundTrace::sink = nullptr;
    EXPECT_EQ(bombAtRoar, std::vector<bool>{false});
    EXPECT_NE(pillar->m_Bomb, nullptr) << "the strike body found after the roar";
    pillar = nullptr;
}

// The ground fire measures its near miss by the shared distance: lanes and course frames scaled before they are
// taken apart (a depth where the two orders round apart).
TEST_F(cBoss057To085Test, Boss065sGroundFireMeasuresTheSharedDistance) {
    using Tovrin1::Chase::cChaseBullet0653;
    bossNumber = 65;
    RegisterFlyerPrefab({});
    RegisterStrikeTemplate(cChaseBullet0653::EFFPATH + cChaseBullet0653::kFiles[0]);
    cChaseBullet0653::unload();
    StartBossStage();
    const Obj<cBoss065Behaviour> b = mm->GetBossBehaviour().As<cBoss065Behaviour>();
    ASSERT_NE(b, nullptr);
    Step(1.0 / 30);
    const float px = mm->GetPlayerX(), py = mm->GetPlayerY(), pz = mm->GetPlayerZ(), lane = cMakeMap::GetLaneSize();
    const auto shared = [&](float x, float z) {
        const float dx = lane * px - lane * x, dy = py - 0.0f, dz = pz * 0.3f - z * 0.3f;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const auto factored = [&](float x, float z) {
        const float dx = lane * (px - x), dy = py - 0.0f, dz = 0.3f * (pz - z);
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    float z = 25.0f;
    while (z < 60.0f && shared(0.7f, z) == factored(0.7f, z))
        z += 0.0137f;
    ASSERT_LT(z, 60.0f) << "a depth where the two orders differ";
    const Ref<cChaseBullet0653> flame = MakeRef<cChaseBullet0653>(mm->gameObject());
    ASSERT_NE(flame->EntryDirect(mm->transform(), 0.7f, 0, z), nullptr);
    flame->UpdateEnemy(0, 0);
    flame->m_AddZ = 0; // held at its depth for the measurement
    b->m_DistanceMin = 1e7f;
    flame->UpdateEnemy(0, 0);
    EXPECT_EQ(b->m_DistanceMin, shared(0.7f, z));
}

} // namespace BossTests
