// Enemy type 022 on the common frame: the entry's tuning rows (bullet scale and fallbacks), the warp's side, and
// the refused kinds.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy022.h"
#include "game/chase/enemy/types/cChaseEnemy023.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

// Checks the warping casters at three levels: the bare landing formula, the values an entry
// stores, and what a running warp takes from the model. The formula is static and needs no stage,
// so its test uses no fixture, while the others start a race and enter real enemies. The last test
// also covers type 023, which picks its body part and colliders by the same rule but keeps them in
// its own behaviour class.
TEST(cChaseEnemy022Warp, TheWarpAlwaysCrossesTheCentreLine) {
    for (const float r : {0.5f, 1.2f, 1.999f}) {
        EXPECT_LT(mbChaseEnemy022::WarpX(0.0f, r), 0.0f) << "the centre goes left";
        EXPECT_LT(mbChaseEnemy022::WarpX(1.5f, r), 0.0f);
        EXPECT_GT(mbChaseEnemy022::WarpX(-0.1f, r), 0.0f);
    }
    // The side comes from the sign of the first argument, but the second is not simply the
    // distance from the centre: 0.5 lands at -2.0 on the left, while 2.0 lands at 2.0 on the
    // right.
    EXPECT_FLOAT_EQ(mbChaseEnemy022::WarpX(1.0f, 0.5f), -2.0f);
    EXPECT_FLOAT_EQ(mbChaseEnemy022::WarpX(-1.0f, 2.0f), 2.0f);
}

class cChaseEnemy022Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy022Test, TheEntryTakesTheWarpsAndTheBulletOrTheirFallbacks) {
    StartRace();
    struct Row {
        std::vector<int32_t> target;
        float wait1, warps, speed, scale;
    };
    // The wait is given in hundredths and the scale in tenths: 250 becomes 2.5 s and 20 becomes
    // 2.0, while the warp count and speed are taken as they are. A 0 gives the same result as a 1
    // would: 0.01, 1, 1 and 0.1.
    for (const Row& r :
         {Row{{30, 0, 0, 0, 0}, 0.01f, 1.0f, 1.0f, 0.1f}, Row{{30, 250, 3, 12, 20}, 2.5f, 3.0f, 12.0f, 2.0f}}) {
        const Ref<cChaseEnemy022> e = RefAs<cChaseEnemy022>(Enter(22, eItemKind::ENEMY_022_01, 25, r.target));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WAIT1, r.wait1);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WARP_NUM, r.warps);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_BULLET_SPEED, r.speed);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_BULLET_SCALE, r.scale);
        EXPECT_FLOAT_EQ(e->m_X, 0.5f);
        EXPECT_TRUE(e->m_QuakeCancel);
    }
    EXPECT_EQ(Enter(22, eItemKind::ENEMY_022_02, 25, {30, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(22, eItemKind::ENEMY_022_01, 25, {30, 0, 0, 0}), nullptr) << "short";
    const Ref<cChaseEnemy022> e = RefAs<cChaseEnemy022>(mm->get_ChaseEnemies().front());
    // While warping in, the enemy can hit neither fence nor gate; ending the warp must switch both
    // back on.
    e->SetWarpIn(true);
    EXPECT_FALSE(e->m_enableHitFence);
    EXPECT_FALSE(e->m_enableHitGate);
    e->SetWarpIn(false);
    EXPECT_TRUE(e->m_enableHitFence && e->m_enableHitGate);
}

// Both warping casters take the first active "Hips" (a switched-off one before it in the hierarchy is passed over)
// and only its active colliders: the vanishing switches those off, and a collider of a part switched off is left
// as it was.
TEST_F(cChaseEnemy022Test, TheWarpTakesTheActiveHipsAndItsActiveColliders) {
    StartRace();
    RegisterCasterEffects();
    struct Row {
        int32_t id;
        eItemKind kind;
        bool decoy;
    };
    // Each type runs with and without the decoy, so a failure in only one of the two points to the
    // search for the part rather than to the warp.
    for (const Row& r : {Row{22, eItemKind::ENEMY_022_01, true}, Row{22, eItemKind::ENEMY_022_01, false},
                         Row{23, eItemKind::ENEMY_023_01, true}, Row{23, eItemKind::ENEMY_023_01, false}}) {
        SCOPED_TRACE(testing::Message() << r.id << (r.decoy ? " with a switched-off Hips first" : ""));
        const Ref<cChaseEnemy> e = Enter(r.id, r.kind, 30, {30, 10, 1, 10, 10});
        ASSERT_NE(e, nullptr);
        // The model's own Hips is looked up before the decoy exists, so hips is certain to be the
        // one the warp should find.
        const auto all = e->GetObject()->GetComponentsInChildren<TavroEngine::Transform>();
        Obj<TavroEngine::GameObject> hips;
        for (int32_t i = 0; i < all->Length() && hips == nullptr; ++i)
            if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                hips = (*all)[i]->gameObject();
        ASSERT_NE(hips, nullptr);
        if (r.decoy) {
            const Obj<TavroEngine::GameObject> decoy = TavroEngine::GameObject::Create(u"Hips");
            decoy->transform()->set_parent(e->GetObject()->transform()->Find(u"control"));
            // First among its siblings, the decoy comes up before the real Hips in a search that
            // ignores the active flag. No frame runs until it is switched off, so the warp never
            // sees it active.
            decoy->transform()->SetAsFirstSibling();
            decoy->SetActive(false);
        }
        // Switching off the game object leaves the collider's own enabled flag true, so that flag
        // later shows whether the warp touched it.
        const auto part = [&](const char16_t* name, bool active) {
            const Obj<TavroEngine::GameObject> g = TavroEngine::GameObject::Create(name);
            g->transform()->set_parent(hips->transform());
            g->SetActive(active);
            return Obj<TavroEngine::Collider>(g->AddComponent<TavroEngine::BoxCollider>());
        };
        const Obj<TavroEngine::Collider> on = part(u"on", true), off = part(u"off", false);
        // The two behaviours name the field differently (scaleObj and m_scaleObj), so the enemy is
        // cast to each type in turn. The collider array is null until the warp fills it and then
        // counts as 0.
        const auto found = [&]() -> std::pair<Obj<TavroEngine::GameObject>, int32_t> {
            const auto taken = [](const auto& b) { return b->m_Colliders != nullptr ? b->m_Colliders->Length() : 0; };
            if (const Ref<cChaseEnemy022> a = RefAs<cChaseEnemy022>(e); a != nullptr)
                return {a->m_Beh->scaleObj, taken(a->m_Beh)};
            const Ref<cChaseEnemy023> b = RefAs<cChaseEnemy023>(e);
            return {b->m_Beh->m_scaleObj, taken(b->m_Beh)};
        };
        for (int32_t f = 0; f < 30 && found().first == nullptr; ++f)
            Frame();
        EXPECT_EQ(found().first, hips);
        EXPECT_EQ(found().second, 1) << "the active part's collider only";
        EXPECT_FALSE(on->enabled()) << "hidden";
        EXPECT_TRUE(off->enabled()) << "a part switched off is not the warp's";
        // A hit for all its hit points kills the caster, and the frames after it let its object go
        // before the next row enters another.
        Hit(*e, e->m_HP);
        for (int32_t f = 0; f < 90 && e->GetObject() != nullptr; ++f)
            Frame();
    }
}

} // namespace ChaseStageTests
