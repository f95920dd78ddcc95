// The projectiles of bosses 005, 007 and 008 that take parts of their prefab by name: the shell's shadow, the wall
// rush's wait, the ice pillar raised by the ice ball (its parts, drift, shattering and life) and the falling ice's
// parts. A prefab may keep a part switched off; such a part is never the one taken.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletBoss005.h"
#include "game/chase/bullet/cChaseBulletBoss007.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/stage/cChaseEnemyInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/FallingEffects.h"
#include "game/model/cBattleDamage.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace BossTests {

using TavroEngine::GameObject;
using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;
using O = Tovrin1::GM::eOrbiumAction;

namespace {

Obj<GameObject> ShotPart(const Obj<GameObject>& parent, const char16_t* name, bool active = true) {
    const Obj<GameObject> o = GameObject::Create(name);
    o->transform()->set_parent(parent->transform());
    o->SetActive(active);
    return o;
}

// A template: a root with a "control" child, built further by `build`, registered under the class's path `which`.
template <class T, class F> void RegisterShotTemplate(F build, size_t which = 0) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    build(ShotPart(org, u"control"));
    org->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(T::EFFPATH + T::kFiles[which], org);
    Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("parts_") + T::kFiles[which], assets);
    T::unload();
}

// The object's parts of that name, switched on or off, in hierarchy order.
std::vector<Obj<GameObject>> PartsNamed(const Obj<GameObject>& root, const char16_t* name, bool active) {
    std::vector<Obj<GameObject>> out;
    const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == name && (*all)[i]->gameObject()->activeSelf() == active)
            out.push_back((*all)[i]->gameObject());
    return out;
}

} // namespace

class cBossProjectilesTest : public BossTest {
protected:
    // One frame of 0.1 s for the projectiles that the test updates itself (none of them is registered with the
    // stage, so the stage's frames do not move them).
    void Tick() { Step(0.1); }
};

// The shell takes the last active "shadow" of its prefab; a spare one switched off after it is passed over.
TEST_F(cBossProjectilesTest, TheShellsShadowIsItsLastActiveShadowPart) {
    RegisterShotTemplate<cChaseBullet0051>([](const Obj<GameObject>& control) {
        ShotPart(control, u"shadow");
        ShotPart(control, u"shadow", false);
    });
    const Obj<GameObject> stage = GameObject::Create(u"stage");
    const Ref<cChaseBullet0051> shell = MakeRef<cChaseBullet0051>(stage);
    ASSERT_NE(shell->EntryDirect(stage->transform(), 0, 2.0f, 60, 1, 30), nullptr);
    ASSERT_NE(shell->GetShadow(), nullptr);
    EXPECT_TRUE(shell->GetShadow()->activeSelf());
    cChaseBullet0051::unload();
}

// The fire and ice walls stand 0.5 s, switch on the update their wait runs out, rush back at 50 from the next one
// and end once below depth -10 (at exactly -10 they still stand). The wait is the wall's own: the family's
// countdown is not used.
TEST_F(cBossProjectilesTest, TheWallsWaitThenRushBackAndEndBelowTheirLimit) {
    const auto check = [&]<class T>(T*) {
        SCOPED_TRACE(T::kFiles[0]);
        RegisterShotTemplate<T>([](const Obj<GameObject>&) {});
        const Obj<GameObject> stage = GameObject::Create(u"stage");
        const Ref<T> wall = MakeRef<T>(stage);
        ASSERT_NE(wall->EntryDirect(stage->transform(), 1, 0, 30), nullptr);
        EXPECT_EQ(wall->m_WaitCount, T::WAIT_TIME);
        EXPECT_EQ(static_cast<cChaseEnemy&>(*wall).m_WaitCount, 0.0f) << "the family's countdown is not the wait";
        Tick();
        int32_t waited = 0;
        while (wall->m_State == AI::AI_STATE_APPEAR && waited < 10) {
            wall->UpdateEnemy(0, 20);
            ++waited;
            EXPECT_EQ(wall->m_Z, 30.0f) << "it does not move while it waits, nor on the update it switches";
        }
        EXPECT_GE(waited, 5);
        EXPECT_LE(waited, 6);
        ASSERT_EQ(wall->m_State, AI::AI_STATE_ACCEL1);
        for (const float z : {25.0f, 20.0f, 15.0f, 10.0f, 5.0f, 0.0f, -5.0f, -10.0f}) {
            wall->UpdateEnemy(0, 20);
            EXPECT_EQ(wall->m_Z, z);
            ASSERT_NE(wall->GetObject(), nullptr) << z;
        }
        wall->UpdateEnemy(0, 20);
        EXPECT_EQ(wall->GetObject(), nullptr) << "below -10";
        T::unload();
    };
    check(static_cast<cChaseBullet0071*>(nullptr));
    check(static_cast<cChaseBullet0081*>(nullptr));
}

// Boss 008's ice ball raises the pillar over its target at PILLAR_Y with the ball's speed, as a chase enemy. The
// pillar's emitter is its active "bomb", only its active "col" gets the render watch, and contacts reach it through
// its enemy info. It drifts back at its speed; only a fire orbium attack (or a contact carrying no attack record)
// shatters it, once; the shattered form drifts on and goes 7 s later.
TEST_F(cBossProjectilesTest, TheIcePillarStandsDriftsShattersByFireAndGoesAfterItsLife) {
    bossNumber = 8;
    RegisterFlyerPrefab({});
    RegisterShotTemplate<cChaseBullet0082>([](const Obj<GameObject>&) {});
    RegisterShotTemplate<cChaseBullet0083>([](const Obj<GameObject>& control) {
        ShotPart(control, u"bomb");
        ShotPart(control, u"col");
        ShotPart(control, u"bomb", false);
        ShotPart(control, u"col", false);
    });
    RegisterShotTemplate<cChaseBullet0083>([](const Obj<GameObject>&) {}, 1);
    StartBossStage();
    Tick();

    const Ref<cChaseBullet0082> ball = MakeRef<cChaseBullet0082>(mm->gameObject());
    ball->BULLET_SPEED = 4.0f;
    ASSERT_NE(ball->EntryDirect(mm->transform(), 0, 2.0f, 60, 1, 45), nullptr);
    const size_t enemies = mm->get_ChaseEnemies().size();
    for (int32_t i = 0; i < 20 && mm->get_ChaseEnemies().size() == enemies; ++i)
        ball->UpdateEnemy(0, 20);
    ASSERT_EQ(mm->get_ChaseEnemies().size(), enemies + 1) << "the pillar joins the chase enemies";
    const Ref<cChaseBullet0083> pillar = RefAs<cChaseBullet0083>(mm->get_ChaseEnemies().back());
    ASSERT_NE(pillar, nullptr);
    EXPECT_NEAR(pillar->m_X, 1.0f, 1e-3f);
    EXPECT_EQ(pillar->m_Y, ball->PILLAR_Y);
    EXPECT_NEAR(pillar->m_Z, 45.0f, 1e-2f);
    EXPECT_EQ(pillar->BULLET_SPEED, 4.0f);
    EXPECT_EQ(pillar->CurrentHP(), 100000000);

    const Obj<GameObject> standing = pillar->GetObject();
    ASSERT_NE(pillar->m_Emitter, nullptr);
    EXPECT_TRUE(pillar->m_Emitter->activeSelf());
    for (const bool active : {true, false})
        for (const Obj<GameObject>& col : PartsNamed(standing, u"col", active))
            EXPECT_EQ(col->GetComponent<cChaseWillRender>() != nullptr, active) << "col, active " << active;
    EXPECT_EQ(standing->GetComponent<cChaseEnemyInfo>()->m_Enemy.Get(), pillar.Get());

    pillar->UpdateEnemy(0, 20);
    EXPECT_EQ(pillar->m_State, AI::AI_STATE_ACCEL1);
    const float z0 = pillar->m_Z;
    pillar->UpdateEnemy(0, 20);
    EXPECT_NEAR(pillar->m_Z, z0 - 0.4f, 1e-4f) << "drifting back at its speed";

    // A contact of another object with (or without) its attack record.
    const auto touch = [](cChaseBullet0083& p, bool record, eStageParamKind kind, O action, bool noHit = false) {
        const Obj<GameObject> other = GameObject::Create(u"other");
        if (record) {
            const Obj<cChaseAttackInfo> info = other->AddComponent<cChaseAttackInfo>();
            info->m_Kind = kind;
            info->m_OrbiumAction = action;
            info->m_NoHit = noHit;
        }
        const Obj<cChaseCollision> cc = GameObject::Create(u"contact")->AddComponent<cChaseCollision>();
        cc->m_OtherObject = other;
        p.HitSignal(cc);
    };
    touch(*pillar, true, eStageParamKind::ORBIUM_ATTACK, O::THUNDER);
    touch(*pillar, true, eStageParamKind::ORBIUM_ATTACK, O::FIRE, true);
    touch(*pillar, true, eStageParamKind::BOSS_ATTACK_A, O::FIRE);
    EXPECT_EQ(pillar->GetObject(), standing) << "thunder, a held-back record or another kind leave it standing";
    EXPECT_EQ(pillar->m_State, AI::AI_STATE_ACCEL1);

    touch(*pillar, true, eStageParamKind::ORBIUM_ATTACK, O::FIRE_II);
    const Obj<GameObject> shattered = pillar->GetObject();
    ASSERT_NE(shattered, nullptr);
    EXPECT_NE(shattered, standing);
    EXPECT_EQ(shattered->transform()->parent(), mm->transform());
    EXPECT_EQ(pillar->m_State, AI::AI_STATE_ACCEL2);
    EXPECT_EQ(pillar->CurrentHP(), 0);
    touch(*pillar, true, eStageParamKind::ORBIUM_ATTACK, O::FIRE);
    EXPECT_EQ(pillar->GetObject(), shattered) << "a second hit does nothing";

    const float z1 = pillar->m_Z;
    int32_t updates = 0;
    while (pillar->GetObject() != nullptr && updates < 100) {
        pillar->UpdateEnemy(0, 20);
        ++updates;
    }
    EXPECT_GE(updates, 70);
    EXPECT_LE(updates, 71) << "7 s after shattering";
    EXPECT_NEAR(pillar->m_Z, z1 - 0.4f * float(updates), 1e-2f) << "the shattered form drifts on";

    // A contact whose other object carries no attack record shatters a standing pillar as well.
    const Ref<cChaseBullet0083> bare = MakeRef<cChaseBullet0083>(mm->gameObject());
    ASSERT_NE(bare->EntryDirect(mm->transform(), 0, 0.1f, 40), nullptr);
    bare->UpdateEnemy(0, 20);
    touch(*bare, false, eStageParamKind::NONE, O::NONE);
    EXPECT_EQ(bare->m_State, AI::AI_STATE_ACCEL2);
    cChaseBullet0082::unload();
    cChaseBullet0083::unload();
}

// The ice ball leaves from its entry height wherever that lies: from below the road its arc still peaks at TOP_Y and
// lands, from above the apex it only rises (the negative root counts as 0). Only 0 and TOP_Y themselves, where the
// arc has no solution, are lifted to the nearest height that has one.
TEST_F(cBossProjectilesTest, TheIceBallLeavesFromItsEntryHeight) {
    bossNumber = 8;
    RegisterFlyerPrefab({});
    RegisterShotTemplate<cChaseBullet0082>([](const Obj<GameObject>&) {});
    StartBossStage();
    Tick();
    const float m = cChaseLobCurve::LOB_MIN_Y;
    struct Case {
        float y, arcStart;
        bool lands; // h(1) = 0
    } cases[] = {
        {2.0f, 2.0f, true}, {-1.0f, -1.0f, true}, {8.0f, 8.0f, false}, {0.0f, m, true}, {6.0f, 6.0f - m, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const Ref<cChaseBullet0082> ball = MakeRef<cChaseBullet0082>(mm->gameObject());
        ASSERT_FLOAT_EQ(ball->TOP_Y, 6.0f);
        ASSERT_NE(ball->EntryDirect(mm->transform(), 0, c.y, 60, 1, 45), nullptr);
        EXPECT_FLOAT_EQ(ball->m_Y, c.y) << "placed at its entry height";
        ASSERT_TRUE(std::isfinite(ball->m_pA) && std::isfinite(ball->m_pK));
        EXPECT_NEAR(ball->GetPosY(0), c.arcStart, 1e-4f);
        if (c.lands)
            EXPECT_NEAR(ball->GetPosY(1), 0.0f, 1e-4f);
        else
            EXPECT_GT(ball->GetPosY(1), c.y) << "from above the apex the curve only rises";
        TavroEngine::Object::Destroy(ball->GetObject());
    }
    cChaseBullet0082::unload();
}

// The falling ice takes its active "bomb" as the tracking's reference and starts only its active fall effects.
TEST_F(cBossProjectilesTest, TheFallingIceTakesItsActiveBombAndStartsItsActiveFallEffects) {
    RegisterShotTemplate<cChaseBullet0085>([](const Obj<GameObject>& control) {
        ShotPart(control, u"bomb")->AddComponent<Eff_IceFall>();
        ShotPart(control, u"spare", false)->AddComponent<Eff_IceFall>();
        ShotPart(control, u"bomb", false);
    });
    const Obj<GameObject> stage = GameObject::Create(u"stage");
    const Ref<cChaseBullet0085> ice = MakeRef<cChaseBullet0085>(stage);
    ASSERT_NE(ice->EntryDirect(stage->transform(), 0, 0, 20), nullptr);
    ASSERT_NE(ice->m_BombObj, nullptr);
    EXPECT_TRUE(ice->m_BombObj->activeSelf());
    Tick();
    for (int32_t i = 0; i < 15 && ice->m_State != AI::AI_STATE_ACCEL2; ++i)
        ice->UpdateEnemy(0, 20);
    ASSERT_EQ(ice->m_State, AI::AI_STATE_ACCEL2) << "falling after FALL_TIME";
    const auto falls = ice->GetObject()->GetComponentsInChildren<Eff_IceFall>(true);
    ASSERT_EQ(falls->Length(), 2);
    for (int32_t i = 0; i < falls->Length(); ++i)
        EXPECT_EQ((*falls)[i]->m_EffStart, (*falls)[i]->gameObject()->activeSelf()) << i;
    cChaseBullet0085::unload();
}

} // namespace BossTests
