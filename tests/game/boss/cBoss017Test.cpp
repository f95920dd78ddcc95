// Boss 017's camera attacks: the tornadoes' lanes and waits, the blend rate's ramps, attack C run to its end on a
// stage (six tornadoes, the orbit's hook gone with its time, the steering straight again) and the killing hit in the
// middle of attack E, after which the steering keeps the last frame's values and the mission is won.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossCameraHook.h"
#include "game/boss/cBossForms.h"
#include "game/boss/types/cBoss017Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss017.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace BossTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using A = cBossBehaviour::eAction;

class cBoss017Test : public BossTest {
protected:
    void StartBoss017() {
        bossNumber = 17;
        const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/Eff_Boss009_Type001_";
        RegisterFlyerPrefab({path + "Tornado_00.prefab", path + "LaserGun_L_00.prefab", path + "LaserGun_R_00.prefab",
                             path + "NearRushAttack_00.prefab", path + "Ray_00.prefab", path + "RayBall_00.prefab",
                             path + "RayBurst_00.prefab", path + "Thunder_00.prefab", path + "NearTailAttack_00.prefab",
                             path + "NearTailAttack_wait_00.prefab", path + "Attack_00.prefab",
                             path + "BigRayBall_00.prefab", path + "BigRayBurst_00.prefab"});
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 30;
        StartBossStage();
        beh = mm->GetBossBehaviour().As<cBoss017Behaviour>();
        ASSERT_NE(beh, nullptr);
    }
    // Runs the action until `until` holds or it ends; answers whether `until` held.
    template <class F> bool RunAction(A action, F until, int frames = 30 * 30) {
        beh->SetAction(action);
        bool started = false;
        for (int i = 0; i < frames; ++i) {
            SetBossDistance(40);
            Step(1.0 / 30.0);
            started = started || (beh->m_Action == action && beh->m_ActionRunning);
            if (started && until())
                return true;
            if (started && !beh->m_ActionRunning)
                return false;
        }
        return false;
    }
    Obj<cBoss017Behaviour> beh;
};

TEST_F(cBoss017Test, TheTornadoesTakeTheSideLanesAndSetOffInTwoWaves) {
    const Obj<cBoss017Behaviour> b = GameObject::Create(u"boss")->AddComponent<cBoss017Behaviour>();
    const float lanes[6] = {-10, -7.5f, -5, 5, 7.5f, 10};
    for (int32_t h = 0; h < 6; ++h)
        EXPECT_FLOAT_EQ(b->TornadoX(h), lanes[h]) << h;
    struct Case {
        int32_t n, h, first;
        float wait;
    } cases[] = {
        {0, 1, 1, 0.2f}, {1, 2, 1, 0.0f}, {2, 0, 1, 0.01f}, // the first half: 0.2, 0, then the 0.01 floor
        {3, 4, 1, 0.9f}, {5, 3, 1, 0.5f},                   // the other half: 1.5 less 0.2 a tornado
        {0, 3, 3, 0.2f}, {1, 0, 3, 1.3f},                   // posIdx[0] 3: lanes 3 to 5 are the first half
    };
    for (const Case& c : cases)
        EXPECT_NEAR(b->TornadoWait(c.n, c.h, c.first), c.wait, 1e-5f) << c.n << " " << c.h;
}

TEST_F(cBoss017Test, TheBlendRisesHoldsAndFalls) {
    struct Case {
        float t, current, expect;
    } cases[] = {{0, 0, 0}, {1, 0, 0.5f}, {2.0f, 0.9f, 1}, {5, 0.8f, 0.8f}, {9, 1, 0.5f}, {10, 1, 0}, {11, 1, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(cBoss017Behaviour::BlendRate(c.t, 2, 2, 10, 1.0f / 30, c.current), c.expect, 1e-5f) << c.t;
}

TEST_F(cBoss017Test, AttackCCirclesTheCameraRaisesSixTornadoesAndGivesEverythingBack) {
    StartBoss017();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    const Vector3 rotateX = player->SteerInputRotateX;
    const float offsetZ = player->PlayerOffsetZ;
    float lowest = 1;
    bool hooked = false;
    RunAction(A::ACTION_ATTACK_C, [&] {
        lowest = std::min(lowest, player->SteerInputRotateX.x);
        hooked = hooked || cBossCameraHook::IsInstalled(*mm, *beh);
        return false;
    });
    EXPECT_TRUE(hooked);
    EXPECT_LT(lowest, -0.99f) << "the steering turned with the view";
    EXPECT_EQ(beh->m_Tornadoes, 6);
    EXPECT_FALSE(beh->m_ActionRunning);
    for (int i = 0; i < 30; ++i)
        Step(1.0 / 30.0);
    EXPECT_FALSE(cBossCameraHook::IsInstalled(*mm, *beh)) << "the hook went with its time";
    EXPECT_NEAR(Vector3::Distance(player->SteerInputRotateX, rotateX), 0, 1e-5f);
    EXPECT_EQ(player->PlayerOffsetZ, offsetZ);
}

// A killing hit in attack E leaves the side view's hook to run out its time; the steering settings keep the last
// frame's values after it, and the kill closes the mission to the win scene (whose next mission starts its player
// afresh).
TEST_F(cBoss017Test, AKillingHitInAttackEKeepsTheLastFramesSteeringAndWins) {
    StartBoss017();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(RunAction(A::ACTION_ATTACK_E, [&] { return beh->m_curRate >= 1.0f; }));
    EXPECT_NEAR(player->SteerInputScale.x, 0, 1e-5f);
    EXPECT_NEAR(player->SteerLaneScale, 0, 1e-5f);
    EXPECT_FALSE(player->ExecGoodSlidingOk);
    EXPECT_TRUE(cBossCameraHook::IsInstalled(*mm, *beh));
    beh->ExecDamage(1000, 0);
    Step(1.0 / 30.0);
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
    EXPECT_TRUE(mm->IsRaceStatClosing()) << "the kill closes the mission to the win scene";
    EXPECT_TRUE(cBossCameraHook::IsInstalled(*mm, *beh)) << "the hook runs on";
    int frames = 0;
    while (cBossCameraHook::IsInstalled(*mm, *beh) && frames < 30 * 15) {
        Step(1.0 / 30.0);
        ++frames;
    }
    EXPECT_GT(frames, 30) << "the hook ran out its time";
    EXPECT_FALSE(cBossCameraHook::IsInstalled(*mm, *beh));
    EXPECT_NEAR(player->SteerInputScale.x, 0, 1e-5f);
    EXPECT_NEAR(player->SteerLaneScale, 0, 1e-5f);
    EXPECT_FALSE(player->ExecGoodSlidingOk);
    EXPECT_TRUE(mm->IsRaceStatClosing());
}

// Attack D's tunings and the restart's aim-on time are stored fields of the prefab, attack D's between attack C's
// and attack E's.
TEST_F(cBoss017Test, AttackDsAndTheRestartsTuningsAreStored) {
    const ScriptClass& k = ScriptClassOf<cBoss017Behaviour>();
    const auto at = [&](std::string_view name) {
        for (size_t i = 0; i < k.fields.size(); ++i)
            if (k.fields[i].name == name)
                return int(i);
        return -1;
    };
    for (const char* name : {"ATK_D_KEY_WAIT", "ATK_D_WAIT1", "ATK_D_WAIT2", "ATK_D_ARIA_TIME", "ATK_D_ARIA_SCALE",
                             "ATK_D_EF_TIME", "ATK_D_EF_INTERVAL", "ATK_D_EF_YOFS", "ATK_D_EF_ZOFS", "ATK_D_EF_NUM",
                             "ATK_D_POS_Z", "ATK_D_BULLET_SPEED", "ATK_D_TUTORIAL", "ATK_RS_AIMON_TIME"}) {
        ASSERT_GE(at(name), 0) << name;
        EXPECT_TRUE(k.fields[size_t(at(name))].IsPublic()) << name;
    }
    EXPECT_EQ(at("ATK_D_KEY_WAIT"), at("ATK_C_AIMON_TIME") + 1);
    EXPECT_EQ(at("ATK_E_KEY_WAIT"), at("ATK_D_TUTORIAL") + 1);
}

// The ray effect's attach points by name: "Attach_RayBall_R_NN" to slot NN, "_L_NN" to NN + 4; a single digit, another
// name or a number that lands past the eight slots gives none (written there it would overrun them).
TEST_F(cBoss017Test, TheRayAttachPointsTakeTheirSlotsByName) {
    struct Case {
        const char* name;
        int32_t slot;
    } cases[] = {{"Attach_RayBall_R_00", 0},  {"Attach_RayBall_R_03", 3},  {"Attach_RayBall_L_00", 4},
                 {"Attach_RayBall_L_03", 7},  {"Attach_RayBall_L_3", -1},  {"Attach_RayBall_R_04", 4},
                 {"Attach_RayBall_R_07", 7},  {"Attach_RayBall_R_08", -1}, {"Attach_RayBall_L_04", -1},
                 {"Attach_RayBall_L_09", -1}, {"Attach_RayBall_X_01", -1}, {"Attach_RayBall_R_0a", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(cBoss017Behaviour::RayAttachSlot(c.name), c.slot) << c.name;
}

// The fault of attack B: with no ray ball entered (here the ray effect has no attach points) no burst ever comes,
// and the attack waited for one until the boss died. It ends, and grades no dodge for a volley that never burst.
TEST_F(cBoss017Test, AttackBWithoutBallsEnds) {
    StartBoss017();
    RunAction(
        A::ACTION_ATTACK_B, [] { return false; }, 30 * 20);
    EXPECT_FALSE(beh->m_ActionRunning) << "attack B ended";
    EXPECT_EQ(beh->m_RayBalls, 0);
    EXPECT_EQ(beh->m_Dodges + beh->m_CoolDodges, 0) << "no burst, no dodge";
    EXPECT_EQ(beh->m_BulletNum, 0);
}

// Attack D: five bolts on the five lanes, held until the last is placed, then released together.
TEST_F(cBoss017Test, AttackDsWallOfFiveBoltsLeavesTogether) {
    StartBoss017();
    bool heldTogether = false;
    RunAction(A::ACTION_ATTACK_D, [&] {
        int32_t held = 0, moving = 0;
        for (const auto& b : mm->GetBullets())
            if (const auto* bolt = dynamic_cast<Tovrin1::Chase::cChaseBullet0175*>(b.Get()); bolt != nullptr)
                (bolt->m_State == Tovrin1::Chase::cChaseEnemy::eAIState::AI_STATE_ACCEL1 ? moving : held) += 1;
        if (held == 4)
            heldTogether = moving == 0;
        return false;
    });
    EXPECT_EQ(beh->m_Bolts, 5);
    EXPECT_TRUE(heldTogether) << "four bolts held while the fifth was still to come";
    EXPECT_FALSE(beh->m_ActionRunning);
}

// The near attacks: A rushes to the player's row and back 30 ahead; B starting at X 2 eases to the middle, sweeps one
// tail from behind itself toward the player and stays in the middle to its end.
TEST_F(cBoss017Test, TheNearAttacksRushAndSweepTheTail) {
    StartBoss017();
    float nearest = 1000;
    RunAction(A::ACTION_NEAR_ATTACK_A, [&] {
        nearest = std::min(nearest, beh->m_Z + mm->GetBossZ() - mm->GetPlayerZ());
        return false;
    });
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_NEAR(nearest, 0, 0.5f) << "the rush reaches the player's row";
    EXPECT_NEAR(beh->m_Z + mm->GetBossZ() - mm->GetPlayerZ(), 30, 0.5f);
    beh->m_X = 2;
    RunAction(A::ACTION_NEAR_ATTACK_B, [] { return false; });
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_EQ(beh->m_Tails, 1);
    EXPECT_NEAR(beh->m_X, 0, 1e-3f);
}

namespace {
// Copies of `prefab` under `parent` (its children by the template's name).
int CopiesUnder(const Obj<GameObject>& parent, const Obj<GameObject>& prefab) {
    const std::string name = prefab->name().ToUTF8();
    const auto all = parent->GetComponentsInChildren<TavroEngine::Transform>(true);
    int n = 0;
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->parent() == parent->transform() && (*all)[i]->gameObject()->name().ToUTF8().starts_with(name))
            ++n;
    return n;
}
} // namespace

// The near attacks' effects of an earlier attack stay where they were put: the tail's wait effect stays on the body
// (its removal time lies past the attack's clock), and so does a rush effect whose removal time is tuned past it.
TEST_F(cBoss017Test, TheNearAttacksEarlierEffectsStay) {
    StartBoss017();
    beh->m_X = 2;
    RunAction(A::ACTION_NEAR_ATTACK_B, [] { return false; });
    RunAction(A::ACTION_NEAR_ATTACK_B, [] { return false; });
    EXPECT_EQ(beh->m_Tails, 2);
    EXPECT_EQ(CopiesUnder(beh->m_ControlObject, cBoss017Behaviour::m_NearTailAttack_00Org), 2);

    beh->ATK_NA_EF_END = 100;
    RunAction(A::ACTION_NEAR_ATTACK_A, [] { return false; });
    RunAction(A::ACTION_NEAR_ATTACK_A, [] { return false; });
    ASSERT_NE(mm->GetBoss(), nullptr);
    EXPECT_EQ(CopiesUnder(mm->GetBoss()->GetShadow(), cBoss017Behaviour::m_NearRushAttack_00Org), 2);
}

// A death in the rush plays the boss out: the camera's boss aim stays off as the attack set it.
TEST_F(cBoss017Test, ADeathInTheRushLeavesTheBossAimOff) {
    StartBoss017();
    const Obj<cChaseCamera> cc = mm->get_ChaseCamera();
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(
        RunAction(A::ACTION_NEAR_ATTACK_A, [&] { return cc->get_BossAim() == 0 && beh->rushEffect != nullptr; }));
    beh->ExecDamage(1000, 0);
    for (int i = 0; i < 20; ++i)
        Step(1.0 / 30.0);
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
    EXPECT_EQ(cc->get_BossAim(), 0.0f);
}

namespace {
IEnumerator Failing() {
    co_yield nullptr;
    throw std::runtime_error("a part went missing");
}
} // namespace

// The action guard: an action ended by an error runs the standard ending, and boss 017 gives back what its camera
// attack held (the steering turned with the view, the hook).
TEST_F(cBoss017Test, TheGuardsEndingGivesTheCameraAttacksHoldBack) {
    StartBoss017();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    const Vector3 rotateX = player->SteerInputRotateX;
    ASSERT_TRUE(RunAction(A::ACTION_ATTACK_C, [&] { return beh->m_curRate > 0.5f; }));
    ASSERT_TRUE(cBossCameraHook::IsInstalled(*mm, *beh));
    IEnumerator guarded = cBossForms::Guarded(*beh, Failing(), "ActionTypeAtkC");
    EXPECT_TRUE(guarded.MoveNext());
    EXPECT_FALSE(guarded.MoveNext()) << "the error ends the action";
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_NEAR(Vector3::Distance(player->SteerInputRotateX, rotateX), 0, 1e-5f);
    EXPECT_FALSE(cBossCameraHook::IsInstalled(*mm, *beh));
}

// The classes no behaviour fires, from a test firer: the standing attack stays 3 s where it was placed with attack
// A's record; the big ray ball passing the player's row within a lane bursts once (attack F's burst running down the
// course for 2 s) and goes 0.3 s later, one passing two lanes off flies its 2.5 s without a burst; sent back by a
// weapon hit it reaches the boss in 1 s, where its burst, standing, carries the reflection record on layer 13, and
// it ends at 1.2 s; a ball that has ended ignores the hit.
// Every class but the standing attack sets its colliders up for the stage as it is made: a collider under a ray
// ball, a burst, a bolt, a tornado or a tail sweep belongs to the stage once the entry returns.
TEST_F(cBoss017Test, EveryFiredProjectileSetsItsCollidersUpForTheStage) {
    namespace C = Tovrin1::Chase;
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/Eff_Boss009_Type001_";
    std::vector<PartTemplate> templates;
    for (const char* name : {"RayBall_00", "RayBurst_00", "Thunder_00", "Tornado_00", "NearTailAttack_00"})
        templates.push_back({path + name + ".prefab", {"bomb"}});
    RegisterPartTemplates(templates);
    StartBoss017();
    const Vector3 at(0, 1, 40);
    const auto stageOwns = [&](const Obj<GameObject>& o) {
        ASSERT_NE(o, nullptr);
        const Obj<cChaseCollision> c = o->GetComponentInChildren<cChaseCollision>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_MakeMapObject, mm->gameObject());
    };
    stageOwns(MakeRef<C::cChaseBullet0172>(mm->gameObject())->EntryDirect(mm->transform(), at, at, at));
    stageOwns(MakeRef<C::cChaseBullet0173>(mm->gameObject())->EntryDirect(mm->transform(), 0, 1, 40));
    stageOwns(MakeRef<C::cChaseBullet0175>(mm->gameObject())->EntryDirect(mm->transform(), at));
    stageOwns(MakeRef<C::cChaseBullet0174>(mm->gameObject())->EntryDirect(mm->transform(), at, 0.5f));
    stageOwns(MakeRef<C::cChaseBullet0178>(mm->gameObject())->EntryDirect(mm->transform(), at));
}

// The projectiles' times and the bolts' class-wide speed under their names.
TEST_F(cBoss017Test, TheProjectilesTimesByName) {
    namespace C = Tovrin1::Chase;
    const float times[][2] = {{C::cChaseBullet0171::LIFE_SPAN, 3.0f},    {C::cChaseBullet0172::LIFE_LIMIT1, 2.85f},
                              {C::cChaseBullet0172::LIFE_LIMIT1A, 3.0f}, {C::cChaseBullet0172::LIFE_LIMIT1B, 3.3f},
                              {C::cChaseBullet0173::LIFE_SPAN, 2.0f},    {C::cChaseBullet0175::LIFE_LIMIT1, 5.0f},
                              {C::cChaseBullet0176::LIFE_LIMIT1, 2.5f},  {C::cChaseBullet0176::LIFE_LIMIT1A, 0.3f},
                              {C::cChaseBullet0176::LIFE_LIMIT2, 1.0f},  {C::cChaseBullet0176::LIFE_LIMIT2A, 1.2f},
                              {C::cChaseBullet0177::LIFE_SPAN, 2.0f}};
    for (size_t i = 0; i < std::size(times); ++i)
        EXPECT_EQ(times[i][0], times[i][1]) << i;
    EXPECT_EQ(C::cChaseBullet0175::BULLET_SPEED, 60.0f);
}

TEST_F(cBoss017Test, TheUnfiredClassesStandFlyBurstAndReflect) {
    StartBoss017();
    namespace C = Tovrin1::Chase;
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            SetBossDistance(40);
            Step(1.0 / 30.0);
        }
    };
    const Ref<C::cChaseBullet0171> stand = MakeRef<C::cChaseBullet0171>(mm->gameObject());
    const Obj<GameObject> so = stand->EntryDirect(mm->transform(), 1.1f, 0, 40, beh);
    ASSERT_NE(so, nullptr);
    mm->AddBullets(stand);
    EXPECT_EQ(so->GetComponent<cChaseAttackInfo>()->m_Kind, eStageParamKind::BOSS_ATTACK_A);
    frames(88);
    EXPECT_NE(stand->GetObject(), nullptr) << "standing before its 3 s";
    EXPECT_EQ(stand->m_Z, 40.0f);
    frames(4);
    EXPECT_EQ(stand->GetObject(), nullptr) << "gone after its 3 s";

    const float px = mm->GetPlayerX();
    const Ref<C::cChaseBullet0176> ball = MakeRef<C::cChaseBullet0176>(mm->gameObject());
    ASSERT_NE(ball->EntryDirect(mm->transform(), Vector3(px + 2, 1.0f, 60)), nullptr);
    mm->AddBullets(ball);
    int32_t flew = 0;
    for (; flew < 120 && ball->GetObject() != nullptr && !ball->m_Bomb; ++flew)
        frames(1);
    ASSERT_TRUE(ball->m_Bomb) << "burst at the player's row";
    ASSERT_NE(ball->m_Burst, nullptr);
    const Ref<C::cChaseBullet0177> burst = ball->m_Burst;
    EXPECT_EQ(burst->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind, eStageParamKind::BOSS_ATTACK_F);
    const float bz = burst->m_Z;
    frames(9);
    EXPECT_EQ(ball->GetObject(), nullptr) << "the ball goes 0.3 s after its burst";
    EXPECT_LT(burst->m_Z, bz) << "the burst runs down the course";
    frames(60);
    EXPECT_EQ(burst->GetObject(), nullptr) << "the burst's 2 s";

    const Ref<C::cChaseBullet0176> wide = MakeRef<C::cChaseBullet0176>(mm->gameObject());
    ASSERT_NE(wide->EntryDirect(mm->transform(), Vector3(px + 2, 1.0f, 60)), nullptr);
    wide->m_Pos[1].x = px + 2;
    mm->AddBullets(wide);
    frames(74);
    EXPECT_NE(wide->GetObject(), nullptr);
    frames(2);
    EXPECT_EQ(wide->GetObject(), nullptr) << "two lanes off: no burst, gone at 2.5 s";
    EXPECT_FALSE(wide->m_Bomb);
    wide->SetReflect(true);
    EXPECT_EQ(wide->m_State, C::cChaseEnemy::eAIState::AI_STATE_NONE) << "an ended ball ignores the hit";

    const Ref<C::cChaseBullet0176> back = MakeRef<C::cChaseBullet0176>(mm->gameObject());
    ASSERT_NE(back->EntryDirect(mm->transform(), Vector3(px, 1.0f, 60)), nullptr);
    mm->AddBullets(back);
    frames(10);
    const Obj<GameObject> savedFlash = C::cChaseEnemy::m_ReflectHit_Org;
    C::cChaseEnemy::m_ReflectHit_Org = GameObject::Create(u"Eff_ReflectHit_00");
    back->SetReflect(true);
    C::cChaseEnemy::m_ReflectHit_Org = savedFlash;
    EXPECT_EQ(back->m_State, C::cChaseEnemy::eAIState::AI_STATE_REFLECT1);
    frames(29);
    EXPECT_EQ(back->m_Burst, nullptr) << "still on its way back";
    frames(2);
    ASSERT_NE(back->m_Burst, nullptr) << "at the boss after 1 s";
    const Obj<GameObject> ro = back->m_Burst->GetObject();
    ASSERT_NE(ro, nullptr);
    const Obj<cChaseAttackInfo> info = ro->GetComponent<cChaseAttackInfo>();
    EXPECT_EQ(info->m_Kind, eStageParamKind::REFLECTION_BULLET);
    EXPECT_EQ(info->m_Level, 1);
    EXPECT_EQ(info->m_Speed, 1);
    EXPECT_NEAR(back->m_Z, mm->GetBossZ() + mm->GetBoss()->m_Z, 0.5f) << "at the boss";
    const float rz = back->m_Burst->m_Z;
    frames(6);
    EXPECT_EQ(back->GetObject(), nullptr) << "ended at 1.2 s";
    EXPECT_EQ(back->m_Burst->m_Z, rz) << "the reflected burst stands";
}

// The boss's set loads the eight effect templates, the landing and the big ray among them though no attack spawns
// them, and its unload clears all nine templates, the sound body's with them.
TEST_F(cBoss017Test, TheSetLoadsEveryTemplateAndTheUnloadClearsThemAll) {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/Eff_Boss009_Type001_";
    bossNumber = 17;
    RegisterFlyerPrefab({path + "Landing_00.prefab", path + "BigRayAttack_00.prefab", path + "Ray_00.prefab",
                         path + "LaserGun_L_00.prefab", path + "LaserGun_R_00.prefab",
                         path + "NearRushAttack_00.prefab", path + "NearTailAttack_wait_00.prefab"});
    StartBossStage();
    beh = mm->GetBossBehaviour().As<cBoss017Behaviour>();
    ASSERT_NE(beh, nullptr);
    cBoss017Behaviour::unload();
    beh->preload();
    EXPECT_NE(cBoss017Behaviour::m_Landing_00Org, nullptr);
    EXPECT_NE(cBoss017Behaviour::m_BigRayAttack_00Org, nullptr);
    EXPECT_NE(cBoss017Behaviour::m_Ray_00Org, nullptr);
    EXPECT_NE(cBoss017Behaviour::m_NearTailAttack_00Org, nullptr);
    cBoss017Behaviour::unload();
    for (const Obj<GameObject>& o :
         {cBoss017Behaviour::m_Landing_00Org, cBoss017Behaviour::m_Ray_00Org, cBoss017Behaviour::m_LaserGunL_00Org,
          cBoss017Behaviour::m_LaserGunR_00Org, cBoss017Behaviour::m_MagicAria_00Org,
          cBoss017Behaviour::m_BigRayAttack_00Org, cBoss017Behaviour::m_NearRushAttack_00Org,
          cBoss017Behaviour::m_NearTailAttack_00Org, cBoss017Behaviour::m_SeObjOrg})
        EXPECT_EQ(o, nullptr);
    EXPECT_FALSE(cBoss017Behaviour::m_Loaded);
}

// Attack E opens the slide again at its end even where it was shut before the attack; attack C's orbit, once its
// time is out, hands back a normal view that shakes with a quake.
TEST_F(cBoss017Test, TheCameraAttacksEndWithTheSlideOpenAndTheShakeBack) {
    StartBoss017();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    player->ExecGoodSlidingOk = false;
    RunAction(A::ACTION_ATTACK_E, [] { return false; });
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_TRUE(player->ExecGoodSlidingOk);

    const Obj<cChaseCamera> cam = mm->get_ChaseCamera();
    const Obj<GameObject> stand = cChaseCamera::get_StandCamera();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(stand, nullptr);
    mm->set_BossCamera(0);
    mm->set_QuakeCamera(5);
    mm->set_QuakeRate(0.5f);
    EXPECT_FALSE(beh->CameraFuncC());
    EXPECT_GT(Vector3::Distance(stand->transform()->localPosition(), cam->m_CameraPos), 1e-4f)
        << "the normal view shakes";
}

// Attack C's orbit brings the stand camera's parent along with the player's forward offset, (0, 0.05, -0.3) times
// it, after every frame, on the path and on the last call.
TEST_F(cBoss017Test, TheOrbitBringsTheStandParentAlong) {
    StartBoss017();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    const Obj<GameObject> stand = cChaseCamera::get_StandCamera();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(stand, nullptr);
    const Obj<TavroEngine::Transform> parent = stand->transform()->parent();
    ASSERT_NE(parent, nullptr);
    ASSERT_TRUE(
        cBossCameraHook::BuildOrbit(*mm, beh->m_Orbit, 1.0f, Vector3(-2, 0, 3), 15.0f, Vector3(0, 1, 6), 10.0f, 16));
    beh->m_curRate = 0.5f;
    for (const auto& [oz, time] : {std::pair{4.0f, 5.0f}, std::pair{-3.0f, 0.0f}}) {
        player->PlayerOffsetZ = oz;
        parent->set_localPosition(Vector3(9, 9, 9));
        mm->set_BossCamera(time);
        EXPECT_EQ(beh->CameraFuncC(), time > 0);
        EXPECT_NEAR(Vector3::Distance(parent->localPosition(), Vector3(0, 0.05f * oz, -0.3f * oz)), 0, 1e-5f)
            << (time > 0 ? "on the path" : "the last call");
    }
}

} // namespace BossTests
