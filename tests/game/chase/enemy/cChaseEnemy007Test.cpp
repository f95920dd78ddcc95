// Enemy type 007, the running animal: the entry's worked values, another type's kind left without a pattern, its
// run as a trace row (fade in, run for the entry's time, fade out for 1.2 s still running, removed), the attack
// colliders going at the first hit it survives, and its deaths.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy007.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class cChaseEnemy007Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy007> Enter007(eItemKind kind, int32_t posX, std::vector<int32_t> target) {
        return RefAs<cChaseEnemy007>(Enter(7, kind, posX, std::move(target)));
    }
};

TEST_F(cChaseEnemy007Test, EntryWorkedValuesAndForeignKinds) {
    StartRace();
    struct Row {
        int32_t posX, dir;
        float lane, xadd, speed;
    };
    for (const Row& r : {Row{40, 1, 2.0f, -0.5f, -0.3f}, Row{20, 0, 0.0f, 0.5f, 0.3f}}) {
        const Ref<cChaseEnemy007> e = Enter007(eItemKind::ENEMY_007_01, r.posX, {30, r.dir, 150, 10});
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, r.lane);
        EXPECT_FLOAT_EQ(e->m_Xadd, r.xadd);
        EXPECT_FLOAT_EQ(e->m_MoveSpeedZ, r.speed);
        EXPECT_FLOAT_EQ(e->m_MoveTime, 1.5f);
        EXPECT_FLOAT_EQ(e->m_Z, 30.0f);
        EXPECT_EQ(e->m_State, AI::AI_STATE_APPEAR);
        EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy007"));
    }
    EXPECT_EQ(Enter007(eItemKind::ENEMY_007_03, 20, {30, 0, 150}), nullptr) << "short";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 2u);
    // 008's kind is not 007's: the body is made, named, and left without a pattern or a state.
    // It still takes its lane from posX, as every entry does before it looks at the kind.
    const Ref<cChaseEnemy007> other = Enter007(eItemKind::ENEMY_008_01, 40, {30, 0, 150, 10});
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->m_X, 2.0f);
    EXPECT_FLOAT_EQ(other->m_side, 2.0f);
    EXPECT_FLOAT_EQ(other->m_Xadd, -0.5f);
    EXPECT_EQ(other->m_Type, cChaseEnemy::eAIType::AI_NONE);
    EXPECT_EQ(other->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(other->GetObject()->name(), System::String(u"enemy007"));
    EXPECT_EQ(other->GetControlObject(), nullptr) << "no control node is looked up for it";
    const auto renderers = other->GetObject()->GetComponentsInChildren<TavroEngine::Renderer>(true);
    ASSERT_GT(renderers->Length(), 0);
    for (int32_t i = 0; i < renderers->Length(); ++i)
        EXPECT_NE((*renderers)[i]->gameObject()->layer(), 16) << "its model keeps the prefab's layers";
    for (int32_t f = 0; f < 5; ++f)
        Frame();
    EXPECT_EQ(other->m_State, AI::AI_STATE_NONE) << "UpdateA never runs for it";
}

// Its own kind hangs under the stage at its natural size whatever the stage's scale, on the model layer, with its
// control node found; the sink rate is 0 until a fall sets it.
TEST_F(cChaseEnemy007Test, AnOwnKindTakesItsSizeUnderTheStageAndItsLayers) {
    StartRace();
    mm->transform()->set_localScale(TavroEngine::Vector3(2, 2, 2));
    const Ref<cChaseEnemy007> e = Enter007(eItemKind::ENEMY_007_01, 20, {30, 0, 150, 10});
    mm->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetObject()->transform()->parent(), mm->transform());
    EXPECT_EQ(e->GetObject()->transform()->localScale(), TavroEngine::Vector3(1, 1, 1));
    ASSERT_NE(e->GetControlObject(), nullptr);
    const auto renderers = e->GetObject()->GetComponentsInChildren<TavroEngine::Renderer>(true);
    ASSERT_GT(renderers->Length(), 0);
    EXPECT_EQ((*renderers)[0]->gameObject()->layer(), 16);
    EXPECT_EQ(e->m_Drop, 0.0f);
}

// From 30 ahead at +0.3 for 1 s: then 1.2 s of fading still running, then removed.
TEST_F(cChaseEnemy007Test, ItRunsFadesAndGoes) {
    StartRace();
    const Ref<cChaseEnemy007> e = Enter007(eItemKind::ENEMY_007_02, 20, {30, 0, 100, 10});
    ASSERT_NE(e, nullptr);
    int32_t runAt = -1, fadeAt = -1, killAt = -1;
    float zAtFade = 0;
    AI prev = e->m_State;
    for (int32_t f = 0; f < 300 && e->m_State != AI::AI_STATE_NONE; ++f) {
        Frame();
        TraceFrame(f);
        if (e->m_State == AI::AI_STATE_ACCEL1 && prev == AI::AI_STATE_APPEAR)
            runAt = f;
        if (e->m_State == AI::AI_STATE_DECELE && prev == AI::AI_STATE_ACCEL1) {
            fadeAt = f;
            zAtFade = e->m_Z;
        }
        if (e->m_State == AI::AI_STATE_KILL && prev == AI::AI_STATE_DECELE)
            killAt = f;
        prev = e->m_State;
    }
    EXPECT_NEAR(fadeAt - runAt, 30, 2) << "1 s of running";
    EXPECT_GT(zAtFade, 30.0f) << "running away ahead";
    EXPECT_NEAR(killAt - fadeAt, 36, 2) << "1.2 s of fading";
    EXPECT_EQ(e->GetObject(), nullptr);
    CompareGolden("enemy007_kind02");
}

TEST_F(cChaseEnemy007Test, TheFirstHitItSurvivesTakesItsAttackAndItDies) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_007_HP, 200);
    const Ref<cChaseEnemy007> a = Enter007(eItemKind::ENEMY_007_01, 20, {30, 0, 900, 1});
    const Ref<cChaseEnemy007> b = Enter007(eItemKind::ENEMY_007_01, 30, {30, 0, 900, 1});
    ASSERT_TRUE(a != nullptr && b != nullptr);
    for (int32_t f = 0; f < 5; ++f)
        Frame();
    // The attack part carries a sphere ahead of its box: the hit must switch off the box, the one that hurts.
    const auto attack = [](const Ref<cChaseEnemy007>& e) {
        const auto all = e->GetObject()->GetComponentsInChildren<cChaseCollision>(true);
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->gameObject()->layer() == cChaseEnemy::LAYER_ATTACK) {
                const Obj<TavroEngine::GameObject> part = (*all)[i]->gameObject();
                if (part->GetComponent<TavroEngine::BoxCollider>() == nullptr)
                    part->AddComponent<TavroEngine::BoxCollider>();
                return part->GetComponent<TavroEngine::BoxCollider>();
            }
        return Obj<TavroEngine::BoxCollider>();
    };
    ASSERT_NE(attack(a), nullptr);
    ASSERT_NE(attack(a)->gameObject()->GetComponent<TavroEngine::Collider>(), attack(a));
    attack(a)->set_enabled(true);
    // A second attack part, switched off: only the model's active parts lose their box.
    const Obj<TavroEngine::GameObject> spare = TavroEngine::Object::Instantiate(attack(a)->gameObject());
    spare->transform()->SetParent(attack(a)->transform()->parent(), false);
    spare->GetComponent<TavroEngine::BoxCollider>()->set_enabled(true);
    spare->SetActive(false);
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    // The damage entry's end (its body node is the control node, which the test's weapon does not reach).
    Hit(*a, 50);
    EXPECT_TRUE(a->IsAlive());
    EXPECT_FALSE(attack(a)->enabled()) << "no attack after the first hit";
    EXPECT_TRUE(spare->GetComponent<TavroEngine::BoxCollider>()->enabled()) << "an inactive part is left alone";
    Hit(*a, 500);
    EXPECT_EQ(a->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    mm->GetEnemyFenceHit().push_back(b->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
    Frame();
    EXPECT_EQ(b->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 2);
    for (int32_t f = 0; f < 120; ++f)
        Frame();
    EXPECT_EQ(a->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(b->m_State, AI::AI_STATE_NONE);
}

} // namespace ChaseStageTests
