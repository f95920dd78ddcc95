// The second family of the later behaviours (derived from mbChaseEnemy), on a test behaviour and logic object: the
// shared members work on the base's fields (a wall attack's drop moves the base's height, the damage motion's
// switch is the base's), and the death waits for the base's death second before it hands the enemy over, once.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemySecondFamilyImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <gtest/gtest.h>

namespace Tovrin1::Chase {

class cChaseEnemy097 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseEnemy097, cChaseEnemy)

public:
    static constexpr int32_t EAI_KILL = 3;
    int32_t m_Eai = 0;
    void SetEai(int32_t eai) { m_Eai = eai; }
    void SetFadeTime(float) {}
    void SetFadeIn(bool) {}
};

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy097, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase

class mbChaseEnemy097 : public mbChaseEnemySecondFamilyOf<mbChaseEnemy097, Tovrin1::Chase::cChaseEnemy097> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy097, mbChaseEnemy)

public:
    static constexpr const char* SE_NAME = "en_097001";
    System::String SE_APPEAR = u"se_appear";
    System::String SE_MOVE = u"se_move";
    int deaths = 0;
    void BeforeDeath() { ++deaths; }
    void StopRunningEffects() {}
};

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy097, "", "Tovrin1.dll") {}

namespace ChaseStageTests {

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy097;

class mbChaseEnemySecondFamilyTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        enemy = MakeRef<cChaseEnemy097>();
        enemy->m_HP = 100;
        const Obj<GameObject> root = GameObject::Create(u"enemy097");
        GameObject::Create(u"control")->transform()->set_parent(root->transform());
        beh = root->AddComponent<mbChaseEnemy097>();
        beh->m_Enemy = enemy;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    Ref<cChaseEnemy097> enemy;
    Obj<mbChaseEnemy097> beh;
};

TEST_F(mbChaseEnemySecondFamilyTest, TheSharedMembersWorkOnTheBasesFields) {
    mbChaseEnemy& base = *beh;
    base.m_Y = 2.0f;
    enemy->m_WallAttacked = true;
    beh->StartCoroutine(beh->checkFreezeCoroutine());
    Frames(40);
    EXPECT_FLOAT_EQ(base.m_Y, -1.0f) << "dropped to the road on the base's height";
    enemy->m_WallAttacked = false;
    Frames(80);
    EXPECT_FLOAT_EQ(base.m_Y, 2.0f);
    EXPECT_FLOAT_EQ(beh->TurnRate(), base.MOVE_TIME_K);
    // The family's damage-motion switch is the base's, which the base's animator call tests.
    beh->DamageMotionEnable() = false;
    EXPECT_FALSE(base.m_enableDamageMotion);
}

TEST_F(mbChaseEnemySecondFamilyTest, TheDeathWaitsForTheBasesSecondAndHandsOverOnce) {
    enemy->m_HP = 0;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(beh->checkStopEnemyUpdate());
    EXPECT_EQ(beh->deaths, 1);
    EXPECT_TRUE(static_cast<mbChaseEnemy&>(*beh).m_deadedEnemy) << "the base's flag";
    Frames(50);
    EXPECT_EQ(enemy->m_Eai, 0) << "held a second";
    Frames(20);
    EXPECT_EQ(enemy->m_Eai, cChaseEnemy097::EAI_KILL);
}

} // namespace ChaseStageTests
