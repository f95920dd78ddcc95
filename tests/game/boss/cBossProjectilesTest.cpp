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

} // namespace BossTests
