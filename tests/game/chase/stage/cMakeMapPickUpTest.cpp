// The player's bike bodies on the stage and the energy pick-ups they take: a contact of a body with a pick-up
// (through the physics step and the collision dispatch) consumes the entry once and counts the stage's energy; a
// tunnel mark touched by a body switches the tunnel. (The pick-up sound is heard in the flow run.)

#include <gtest/gtest.h>

#include "engine/physics/PhysicsManager.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cItemTrans.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::eItemKind;

class PickUpTest : public ChaseStageTest {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        ChaseStageTest::SetUp();
        BuildStage();
        Step();
        mm->m_raceStat = eRaceStat::RACE;
    }
    // A course object on `layer` with a sphere (or a box) collider and a collision behaviour, at `at`.
    Obj<GameObject> CourseObject(const char* name, int32_t layer, const Vector3& at, bool box = false) {
        const Obj<GameObject> o = GameObject::Create(name);
        o->set_layer(layer);
        o->transform()->set_position(at);
        if (box)
            o->AddComponent<TavroEngine::BoxCollider>()->set_size(Vector3(14, 3, 0.5f));
        else
            o->AddComponent<TavroEngine::SphereCollider>()->set_radius(0.8f);
        o->AddComponent<cChaseCollision>();
        mm->SetCollisionLayer(o, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                              TavroEngine::CollisionDetectionMode::Continuous);
        return o;
    }
    // Physics steps (contacts reach the behaviours), then what the late step does with the item registry.
    void Touch() {
        for (int i = 0; i < 3; ++i) {
            GetPhysicsManagerPtr()->FixedUpdateStep();
        }
        mm->TakeTouchedPickUps();
        mm->ClearItemPlayerHit();
    }
    Vector3 Body() const { return mm->GetPlayerBody()->transform()->position(); }
};

TEST_F(PickUpTest, TheBikeGetsItsTwoBodiesOnThePlayerLayer) {
    for (const char16_t* name : {u"bikecollisionU", u"bikecollisionD"}) {
        const Obj<TavroEngine::Transform> t = mm->GetPlayerBody()->transform()->Find(System::String(name));
        ASSERT_NE(t, nullptr) << System::String(name).ToUTF8();
        EXPECT_EQ(t->gameObject()->layer(), cMakeMap::LAYER_HIT_PLAYER);
        EXPECT_NE(t->GetComponent<cChaseCollision>(), nullptr);
        const Obj<TavroEngine::Rigidbody> body = t->GetComponent<TavroEngine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic()) << "static course colliders report contacts with it";
        EXPECT_FALSE(body->useGravity());
    }
    const int32_t before = mm->GetPlayerBody()->transform()->childCount();
    mm->AddBikeBodies();
    EXPECT_EQ(mm->GetPlayerBody()->transform()->childCount(), before) << "a bike that has its bodies gets none";
}

TEST_F(PickUpTest, ATouchedPickUpIsTakenOnceAndCountsTheStagesEnergy) {
    auto& energy = Tovrin1::GM::cBattleParam::instance()->player.energy;
    energy = 0;
    mm->m_EnergyNum = mm->m_EnergyNumOld = 0;
    const Obj<GameObject> near = CourseObject("Eff_Energy_loop_00", cMakeMap::LAYER_HIT_ITEM, Body());
    const Obj<GameObject> far =
        CourseObject("Eff_Energy_loop_00", cMakeMap::LAYER_HIT_ITEM, Body() + Vector3(0, 0, 30));
    const Obj<GameObject> box = CourseObject("Eff_itembox_loop_00", cMakeMap::LAYER_HIT_ITEM, Body());
    const auto entry = [](eItemKind kind, const Obj<GameObject>& o) {
        Ref<cItemTrans> it = MakeRef<cItemTrans>();
        it->kind = kind;
        it->Object = o;
        it->visible = true;
        return it;
    };
    mm->m_Item = {entry(eItemKind::ENERGY01, far), entry(eItemKind::ENERGY00, near), entry(eItemKind::ITEMBOX01, box)};
    Touch();
    EXPECT_EQ(energy, 1) << "one pick-up touched, the stage gives no GET_ENERGY value: 1";
    EXPECT_EQ(mm->m_Item[1]->kind, eItemKind::NONE);
    EXPECT_TRUE(mm->m_Item[1]->done);
    EXPECT_FALSE(near->activeSelf()) << "gone for good";
    EXPECT_EQ(mm->m_Item[0]->kind, eItemKind::ENERGY01) << "the far one was not touched";
    EXPECT_EQ(mm->m_Item[2]->kind, eItemKind::ITEMBOX01) << "an item box is not energy";
    EXPECT_TRUE(mm->m_ItemPlayerHit.empty());

    // A hit registered again for a consumed entry takes nothing; a closing stage takes nothing.
    mm->AddItemPlayerHit(near);
    EXPECT_EQ(mm->TakeTouchedPickUps(), 0);
    mm->AddItemPlayerHit(far);
    mm->m_raceStat = eRaceStat::CLOSING;
    EXPECT_EQ(mm->TakeTouchedPickUps(), 0);
    EXPECT_EQ(energy, 1);
}

TEST_F(PickUpTest, ATunnelMarkTouchedByABodySwitchesTheTunnel) {
    CourseObject("TunnelStart", cMakeMap::LAYER_HIT_FENCE, Body(), true);
    Touch();
    EXPECT_TRUE(mm->m_InTunnel);
}

} // namespace
} // namespace ChaseStageTests
