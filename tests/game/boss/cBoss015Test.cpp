// Boss 015 and its projectiles as tables: the move-and-reset's length, the fan's rows by their times, the falling
// fireball's one fire wall, the fire point's run to 10 behind the player and the big fireball's point.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/boss/types/cBoss015Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss015.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include <string>
#include <vector>

namespace BossTests {

using TavroEngine::GameObject;

namespace {

std::vector<std::string> FireTemplates() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss008_Type001/Eff_Boss008_Type001_";
    return {path + "FireBall_00.prefab", path + "FireWall_01.prefab", path + "FirePoint_00.prefab",
            path + "BigFireBall_00.prefab"};
}

} // namespace

class cBoss015Test : public BossTest {
protected:
    void TearDown() override {
        cBoss015Behaviour::unload();
        BossTest::TearDown();
    }
};

TEST_F(cBoss015Test, ResetLengthAndFanRows) {
    struct Reset {
        float dz, time;
    } resets[] = {{0, 0.5f}, {25, 0.5f}, {-25, 0.5f}, {50, 1.0f}, {-100, 2.0f}};
    for (const Reset& c : resets)
        EXPECT_FLOAT_EQ(cBoss015Behaviour::ResetTime(c.dz), c.time) << c.dz;
    struct Fan {
        float t0, t1;
        std::vector<int32_t> rows;
    } fans[] = {{0, 0.05f, {}}, {0.05f, 0.1f, {0}}, {0.1f, 0.15f, {0}}, {0.15f, 0.45f, {1, 2, 3}}, {0.45f, 9, {4}}};
    const Obj<cBoss015Behaviour> beh = TavroEngine::GameObject::Create(u"control")->AddComponent<cBoss015Behaviour>();
    for (const Fan& c : fans)
        EXPECT_EQ(cBoss015Behaviour::FanRowsIn(beh->bulletER, c.t0, c.t1), c.rows) << c.t0;
    EXPECT_EQ(beh->bulletEL[2][2], -9.0f) << "the middle rows turn 9 degrees";
    // The tables are each behaviour's own: one given other rows leaves the next one's defaults alone.
    beh->bulletER[0][3] = 0.3f;
    EXPECT_EQ(cBoss015Behaviour::FanRowsIn(beh->bulletER, 0.25f, 0.35f), (std::vector<int32_t>{0, 2}));
    const Obj<cBoss015Behaviour> other = TavroEngine::GameObject::Create(u"control")->AddComponent<cBoss015Behaviour>();
    EXPECT_EQ(other->bulletER[0][3], 0.1f);
}

// The classes' listed constants under their names, the ones the flights read among them.
TEST_F(cBoss015Test, TheProjectilesListedConstants) {
    using namespace Tovrin1::Chase;
    const Obj<GameObject> stage = GameObject::Create(u"stage");
    struct Row {
        const char* name;
        float life, speed;
    } rows[] = {{"0151", 0, 1.5f}, {"0152", 5.1f, 40.0f}, {"0153", 5.0f, 15.0f}, {"0154", 4.0f, 0},
                {"0155", 5.1f, 0}, {"0156", 5.0f, 0},     {"0157", 5.0f, 0}};
    const Ref<cChaseBullet> made[] = {MakeRef<cChaseBullet0151>(stage), MakeRef<cChaseBullet0152>(stage),
                                      MakeRef<cChaseBullet0153>(stage), MakeRef<cChaseBullet0154>(stage),
                                      MakeRef<cChaseBullet0155>(stage), MakeRef<cChaseBullet0156>(stage),
                                      MakeRef<cChaseBullet0157>(stage)};
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(made[i]->LIFE_SPAN, rows[i].life) << rows[i].name;
        EXPECT_EQ(made[i]->BULLET_SPEED, rows[i].speed) << rows[i].name;
    }
    EXPECT_EQ(cChaseBullet0152::BULLET_SCALE_Z, 5.0f);
    EXPECT_EQ(cChaseBullet0155::BULLET_SCALE_X, 1.0f);
    EXPECT_EQ(cChaseBullet0157::HORMING_RATE, 1.0f);
    EXPECT_EQ(cChaseBullet0157::BULLET_SCALE_WAIT, 1.0f);
    MakeRef<cChaseBullet0151>(stage)->SmokeEnabled(false); // nothing under it yet: nothing to switch
}

// A fireball from 3.0 passes 0.5 once and leaves one fire wall; one from below 0.5 leaves none and goes below -0.5;
// a fire point entered at 60 runs 40 a second and ends at 10 after 1.25 s.
TEST_F(cBoss015Test, FireballWallAndFirePoint) {
    using namespace Tovrin1::Chase;
    bossNumber = 15;
    RegisterFlyerPrefab(FireTemplates());
    StartBossStage();
    for (const auto& [y, walls] : {std::pair{3.0f, 1}, {0.4f, 0}}) {
        const Ref<cChaseBullet0154> ball = MakeRef<cChaseBullet0154>(mm->gameObject());
        ASSERT_NE(ball->EntryDirect(mm->transform(), 0, y, 40), nullptr);
        mm->AddBullets(ball);
        for (int i = 0; i < 120 && ball->GetObject() != nullptr; ++i)
            Step(1.0 / 30);
        EXPECT_EQ(ball->GetObject(), nullptr) << y;
        EXPECT_EQ(ball->m_Walls, walls) << y;
    }
    const Ref<cChaseBullet0152> point = MakeRef<cChaseBullet0152>(mm->gameObject());
    ASSERT_NE(point->EntryDirect(mm->transform(), 0, 0, 60), nullptr);
    mm->AddBullets(point);
    int32_t frames = 0;
    float lastZ = point->m_Z;
    while (point->GetObject() != nullptr && frames < 400) {
        lastZ = point->m_Z;
        Step(1.0 / 60);
        ++frames;
    }
    EXPECT_NEAR(frames, 1 + 75, 2) << "the first update, then 1.25 s";
    EXPECT_GE(lastZ, 10.0f);
    EXPECT_LT(lastZ, 11.0f);

    // A fire point given a part to grow counts its scale wait down from 1.0 as the aimed shot does, from its first
    // update, and turns that part to the player when asked.
    const Ref<cChaseBullet0152> grown = MakeRef<cChaseBullet0152>(mm->gameObject());
    ASSERT_NE(grown->EntryDirect(mm->transform(), 0, 0, 60), nullptr);
    mm->AddBullets(grown);
    const Obj<GameObject> part = GameObject::Create(u"part");
    grown->m_BulletTrans = part->transform();
    EXPECT_EQ(grown->m_ScaleCount, 1.0f);
    for (int i = 0; i < 15; ++i)
        Step(1.0 / 60);
    EXPECT_NEAR(grown->m_ScaleCount, 0.75f, 0.02f);
    grown->LookAtPlayer();
}

// Boss 015's death stops the effects on its body once the fade is placed: the fade's own effects stop with them, and
// so does an effect put on the body in the death's first frame.
TEST_F(cBoss015Test, DeathStopsTheBodysEffectsOnceTheFadeIsPlaced) {
    bossNumber = 15;
    RegisterFlyerPrefab(FireTemplates());
    StartBossStage();
    const Obj<cBoss015Behaviour> beh = mm->GetBossBehaviour().As<cBoss015Behaviour>();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(beh->m_ControlObject, nullptr);
    const Obj<TavroEngine::GameObject> fade = TavroEngine::GameObject::Create(u"fade template");
    fade->AddComponent<Eff_EnemyEffFade>();
    const Obj<TavroEngine::GameObject> saved = cBossBehaviour::m_FadeInM_00Org;
    cBossBehaviour::m_FadeInM_00Org = fade;
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = 1;
    beh->ExecDamage(10, 1);
    const Obj<TavroEngine::GameObject> late = TavroEngine::GameObject::Create(u"late effect");
    late->transform()->set_parent(beh->m_ControlObject->transform());
    const Obj<Eff_EnemyEffFade> lateFade = late->AddComponent<Eff_EnemyEffFade>();
    for (int i = 0; i < 3; ++i)
        Step(1.0f / 30.0f);
    cBossBehaviour::m_FadeInM_00Org = saved;
    const auto fades = beh->m_ControlObject->GetComponentsInChildren<Eff_EnemyEffFade>();
    ASSERT_GE(fades->Length(), 2) << "the fade's copy and the late effect on the body";
    for (int32_t i = 0; i < fades->Length(); ++i)
        EXPECT_TRUE((*fades)[i]->m_EffStop) << (*fades)[i]->gameObject()->name().ToUTF8();
    EXPECT_TRUE(lateFade->m_EffStop);
}

// Attack B's wind-up ends on the lunge's state, its full name formed from the animator's own first layer: under a
// layer not called "Base Layer" the wind-up ran its whole 3 s.
TEST_F(cBoss015Test, TheWindUpEndsOnTheLungeUnderTheAnimatorsOwnLayerName) {
    bossNumber = 15;
    RegisterFlyerPrefab(FireTemplates());
    StartBossStage();
    const Obj<cBoss015Behaviour> beh = mm->GetBossBehaviour().As<cBoss015Behaviour>();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(beh->m_Anim, nullptr);
    ASSERT_TRUE(ChaseStageTests::AttachContentAnimator(beh->m_Anim, "models/bosses/Boss015Demon.gltf",
                                                       "boss/animators/boss015_demon.json", "Demon Layer"));
    ASSERT_EQ(beh->m_Anim->GetLayerName(0).ToUTF8(), "Demon Layer");
    const System::String lunge = System::String(u"Demon Layer.") + beh->STATE_ATTACK002_01;
    beh->SetAction(cBossBehaviour::eAction::ACTION_ATTACK_B);
    float clock = 0, reached = -1, sunk = -1;
    for (int i = 0; i < 30 * 20 && sunk < 0; ++i) {
        SetBossDistance(40);
        Step(1.0f / 30.0f);
        // An animator given its controller after the boss started is not ticked by the stage: it is stepped here.
        beh->m_Anim->Update(1.0f / 30.0f);
        clock += 1.0f / 30.0f;
        if (reached < 0 && beh->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(lunge))
            reached = clock;
        if (beh->m_Y < -4.0f)
            sunk = clock;
    }
    ASSERT_GE(reached, 0) << "the lunge's state was reached";
    ASSERT_GE(sunk, 0);
    // From the lunge on: the lunge's move, the hold, and no more of the wind-up.
    EXPECT_LT(sunk - reached, beh->ATK_B_WAIT2 + beh->ATK_B_WAIT3 + 0.2f);
}

} // namespace BossTests
