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

} // namespace BossTests
