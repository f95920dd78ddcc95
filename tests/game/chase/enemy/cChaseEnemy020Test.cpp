// Enemy type 020 on the common frame: the entry's tuning rows (a value below 1 takes the row's fallback), the
// kinds it declines, a kind of another type (it stands without a pattern), and the needle attack's phases.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy020.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy020Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy020Test, TheEntryTakesItsWaitsAndSpeedsOrTheirFallbacks) {
    StartRace();
    struct Row {
        std::vector<int32_t> target;
        float wait1, speed1, wait2, wait5, speed2;
        bool skip;
    };
    for (const Row& r : {Row{{30, 0, 0, 0, 0, 0, 0}, 0.01f, 1.0f, 0.0f, 0.01f, 1.0f, false},
                         Row{{30, 150, 3, 80, 40, 5, 1}, 1.5f, 3.0f, 0.8f, 0.4f, 5.0f, true}}) {
        const Ref<cChaseEnemy020> e = RefAs<cChaseEnemy020>(Enter(20, eItemKind::ENEMY_020_01, 25, r.target));
        ASSERT_NE(e, nullptr);
        const mbChaseEnemy020& b = *e->m_Beh;
        EXPECT_FLOAT_EQ(b.ATK01_WAIT1, r.wait1);
        EXPECT_FLOAT_EQ(b.ATK01_SPEED1, r.speed1);
        EXPECT_FLOAT_EQ(b.ATK01_WAIT2, r.wait2);
        EXPECT_FLOAT_EQ(b.ATK01_WAIT5, r.wait5);
        EXPECT_FLOAT_EQ(b.ATK01_SPEED2, r.speed2);
        EXPECT_EQ(b.ATK01_SKIP, r.skip);
        EXPECT_FLOAT_EQ(e->m_X, 0.5f) << "posX 25, the kind's formula";
        EXPECT_FLOAT_EQ(e->m_Z, 30.0f);
        EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy020_01"));
    }
    for (const eItemKind k : {eItemKind::ENEMY_020_02, eItemKind::ENEMY_020_03, eItemKind::ENEMY_020_04})
        EXPECT_EQ(Enter(20, k, 25, {30, 0, 0, 0, 0, 0, 0}), nullptr) << "declined";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 2u);
}

// A kind of another type still makes the body and its collisions, with the lane from posX, but no kind step: no
// parent, no name, depth 0, and no pattern, so the state machine never starts. Its own declined kinds make nothing.
TEST_F(cChaseEnemy020Test, AKindOfAnotherTypeStandsWithoutAPattern) {
    StartRace();
    const Ref<cChaseEnemy020> e = RefAs<cChaseEnemy020>(Enter(20, eItemKind::ENEMY_021_01, 3, {30, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->GetObject(), nullptr);
    EXPECT_EQ(e->GetObject()->transform()->parent(), nullptr);
    EXPECT_NE(e->GetObject()->name(), System::String(u"enemy020_01"));
    EXPECT_FLOAT_EQ(e->m_X, 1.0f) << "posX - 2";
    EXPECT_FLOAT_EQ(e->m_Z, 0.0f);
    EXPECT_FLOAT_EQ(e->m_Beh->m_X, 1.0f);
    EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_NONE);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    EXPECT_EQ(e->m_Eai, cChaseEnemy020::EAI_01_RUN);
    EXPECT_EQ(e->m_Kind, eItemKind::ENEMY_021_01);
    EXPECT_NE(e->GetObject()->GetComponentInChildren<TavroEngine::Collider>(), nullptr);
    EXPECT_EQ(Enter(20, eItemKind::ENEMY_020_03, 3, {30, 0, 0, 0, 0, 0, 0}), nullptr) << "its own declined kind";
}

} // namespace ChaseStageTests
