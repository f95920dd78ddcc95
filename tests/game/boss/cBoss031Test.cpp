// Boss 031's own pieces: the wind's side draw and push, the wind gone with the boss, the tornado's run to m_Z 0 and
// the ring's hit band; the projectiles refused under another boss.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss031Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss031.h"
#include "game/chase/enemy/types/cChaseEnemy033.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/mbChaseDispCollider.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <vector>

namespace BossTests {

using TavroEngine::GameObject;
using AI = Tovrin1::Chase::cChaseEnemy::eAIState;

namespace {

template <class T> void Register031Template(size_t which = 0, const char16_t* part = nullptr) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    const Obj<GameObject> control = GameObject::Create(u"control");
    control->transform()->set_parent(org->transform());
    if (part != nullptr)
        GameObject::Create(part)->transform()->set_parent(control->transform());
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(T::EFFPATH + T::kFiles[which], org);
    Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("test_template_") + T::kFiles[which], assets);
    T::unload();
}

} // namespace

class cBoss031Test : public BossTest {};

// The defaults (40, 40, 10, 10 for sides 1, 3, 2, 0) after a wind from side 0: over a sum of 90, side 1 for
// [0, 40), side 3 for [40, 80), side 2 for [80, 90): 4/9, 4/9, 1/9. The first wind never blows from side 0; when only
// the last side has weight the wind blows from it again.
TEST_F(cBoss031Test, TheWindsSideIsDrawnWithoutTheLastSide) {
    const auto w = cBoss031Behaviour::WindWeights(40, 40, 10, 10);
    EXPECT_FLOAT_EQ(cBoss031Behaviour::WindSum(w, 0), 90.0f);
    struct Case {
        int32_t previous;
        float r;
        int32_t side;
    } cases[] = {{0, 0, 1},     {0, 39.9f, 1}, {0, 40, 3}, {0, 79.9f, 3}, {0, 80, 2},
                 {0, 89.9f, 2}, {1, 0, 3},     {1, 45, 2}, {1, 55, 0},    {3, 39, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(cBoss031Behaviour::PickWindSide(w, c.previous, c.r), c.side) << c.previous << " " << c.r;
    const auto only2 = cBoss031Behaviour::WindWeights(0, 0, 100, 0);
    EXPECT_EQ(cBoss031Behaviour::WindSum(only2, 2), 0.0f);
    EXPECT_EQ(cBoss031Behaviour::PickWindSide(only2, 2, 0), 2) << "the same side again";
    EXPECT_EQ(cBoss031Behaviour::WindWeights(-5, 150, 0, 0)[3], 100.0f) << "clamped";
    // The push: side 0 from ahead (WindZ negative), 1 and 3 across by the lane size, 2 from behind.
    const auto w0 = cBoss031Behaviour::WindOf(0, 5, 0.5f), w1 = cBoss031Behaviour::WindOf(1, 5, 0.5f);
    EXPECT_FLOAT_EQ(w0[1], -0.5f * 5 / 0.3f);
    EXPECT_FLOAT_EQ(w1[0], -5 / cMakeMap::GetLaneSize());
    EXPECT_EQ(w1[1], 0.0f);
}

// A killing hit leaves no wind: the death takes the effect away and the player's push back to 0.
TEST_F(cBoss031Test, TheBosssDeathTakesTheWindAway) {
    bossNumber = 31;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBoss031Behaviour> beh = mm->GetBossBehaviour().As<cBoss031Behaviour>();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(mm->get_ChasePlayer(), nullptr);
    beh->m_WindObj = GameObject::Create(u"wind");
    mm->get_ChasePlayer()->WindX = 1.9f;
    mm->get_ChasePlayer()->WindZ = -8.0f;
    beh->StartCoroutine(beh->ActionTypeDead());
    Step(1.0 / 30);
    EXPECT_EQ(beh->m_WindObj, nullptr);
    EXPECT_EQ(mm->get_ChasePlayer()->WindX, 0.0f);
    EXPECT_EQ(mm->get_ChasePlayer()->WindZ, 0.0f);
    cBoss031Behaviour::unload();
}

// Far attack C sets the wind component of its side even when it comes out 0 (a Z scale of 0 from ahead) and leaves
// the other one as it was: with no wind effect to fade, the last attack's push is not cleared before.
TEST_F(cBoss031Test, TheWindSetsItsSidesComponentEvenAtZero) {
    bossNumber = 31;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBoss031Behaviour> beh = mm->GetBossBehaviour().As<cBoss031Behaviour>();
    ASSERT_NE(beh, nullptr);
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    // Only side 0 (from ahead) has weight.
    InstallBossVariables(18, {{eStageParamKind::BOSSVAR_013, 5.0f}, {eStageParamKind::BOSSVAR_017, 50.0f}});
    beh->StopAllCoroutines();
    beh->m_WindSide = 1;
    beh->ATK_C_WIND_Z_SCALE = 0;
    player->WindX = 1.5f;
    player->WindZ = 3.0f;
    beh->StartCoroutine(beh->ActionTypeAtkC());
    for (int f = 0; f < 60 && beh->m_Winds == 0; ++f)
        Step(1.0 / 30);
    ASSERT_EQ(beh->m_WindSide, 0);
    EXPECT_EQ(player->WindZ, 0.0f) << "side 0's component, 0 at a Z scale of 0";
    EXPECT_EQ(player->WindX, 1.5f) << "the other component is left";
    cBoss031Behaviour::unload();
}

// Boss 031 loads its servants' type (033) with its own projectiles when the stage loads, and lets it go with them.
TEST_F(cBoss031Test, LoadsAndUnloadsItsServantsType) {
    using Tovrin1::Chase::cChaseEnemy033;
    cChaseEnemy033::unload();
    bossNumber = 31;
    RegisterFlyerPrefab({});
    StartBossStage();
    EXPECT_TRUE(cChaseEnemy033::m_Loaded);
    cBoss031Behaviour::unload();
    EXPECT_FALSE(cChaseEnemy033::m_Loaded);
}

// The ring's band: a player exactly at COLLISION_RADIUS from its radius is no hit, just inside it is. Under another
// boss neither projectile enters.
TEST_F(cBoss031Test, TheRingsBandIsStrictAndBothRefuseUnderAnotherBoss) {
    using Tovrin1::Chase::cChaseBullet0311;
    using Tovrin1::Chase::cChaseBullet0312;
    Register031Template<cChaseBullet0311>();
    StartBossStage();
    const Ref<cChaseBullet0311> stray = MakeRef<cChaseBullet0311>(mm->gameObject());
    EXPECT_EQ(stray->EntryDirect(mm->transform(), 0, 0, 63), nullptr) << "boss 001's stage: refused";
    const Ref<cChaseBullet0312> strayRing = MakeRef<cChaseBullet0312>(mm->gameObject());
    EXPECT_EQ(strayRing->EntryDirect(mm->transform(), 0, 0, 63, 1), nullptr);

    const cChaseBullet0312& ring = *strayRing;
    EXPECT_FALSE(ring.IsHit(ring.COLLISION_RADIUS));
    EXPECT_TRUE(ring.IsHit(ring.COLLISION_RADIUS - 1e-4f));
    EXPECT_FLOAT_EQ(cChaseBullet0312::LineDistance(TavroEngine::Vector3(3, 0, 4), 4.5f), 0.5f);
    EXPECT_FLOAT_EQ(cChaseBullet0312::LineDistance(TavroEngine::Vector3(0, 0, 1), 4.5f), 3.5f) << "inside the ring";
    cChaseBullet0311::unload();
}

// Under the collision display the ring draws its test shape on its "anim" child: a torus of its scale and band.
TEST_F(cBoss031Test, TheRingDrawsItsTestShapeUnderTheCollisionDisplay) {
    using Tovrin1::Chase::cChaseBullet0312;
    bossNumber = 31;
    RegisterFlyerPrefab({});
    Register031Template<cChaseBullet0312>(0, u"anim");
    Register031Template<cChaseBullet0312>(1);
    StartBossStage();
    Tovrin1_Debug::cDebugSetting::set_showCollision(true);
    const Ref<cChaseBullet0312> ring = MakeRef<cChaseBullet0312>(mm->gameObject());
    ring->COLLISION_SCALE = 1.5f;
    ASSERT_NE(ring->EntryDirect(mm->transform(), 0, 0, 63, 1), nullptr);
    Tovrin1_Debug::cDebugSetting::set_showCollision(false);
    ASSERT_NE(ring->m_AnimObj, nullptr);
    const Obj<mbChaseDispCollider> disp = ring->m_AnimObj->GetComponent<mbChaseDispCollider>();
    ASSERT_NE(disp, nullptr);
    EXPECT_EQ(disp->m_Shape, mbChaseDispCollider::eShapeType::TORUS);
    EXPECT_FLOAT_EQ(disp->m_TorusR1, 1.5f);
    EXPECT_FLOAT_EQ(disp->m_TorusR2, ring->COLLISION_RADIUS);
    cChaseBullet0312::unload();
}

// The tornado from m_Z 63 at 42 lives 1.5 s and goes where it reaches m_Z 0 (within the last frame's step).
TEST_F(cBoss031Test, TheTornadoFrom63At42EndsAtZero) {
    using Tovrin1::Chase::cChaseBullet0311;
    bossNumber = 31;
    RegisterFlyerPrefab({});
    Register031Template<cChaseBullet0311>();
    StartBossStage();
    const Ref<cChaseBullet0311> tornado = MakeRef<cChaseBullet0311>(mm->gameObject());
    tornado->BULLET_SPEED = 42.0f;
    ASSERT_NE(tornado->EntryDirect(mm->transform(), 0, 0, 63), nullptr);
    EXPECT_FLOAT_EQ(tornado->m_WaitCount, 1.5f);
    mm->AddBullets(tornado);
    float lastZ = 63;
    int frames = 0;
    for (; frames < 60 && tornado->m_State != AI::AI_STATE_NONE; ++frames) {
        lastZ = tornado->m_Z;
        Step(1.0 / 30);
    }
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 46);
    EXPECT_NEAR(lastZ, 0.0f, 42.0f / 30 + 1e-3f) << "it goes where it reaches m_Z 0";
    cChaseBullet0311::unload();
    cBoss031Behaviour::unload();
}

} // namespace BossTests
