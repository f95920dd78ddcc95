// Enemy type 060, the acid hoverer: the entries' worked values (kind 01's side moves unscaled, kind 02's poison
// damage 1 below 1) and refusals; the rush (side moves into the other half of the road, the charge with its hurting
// rush effect and shoot-out flash, removed at the player's zone); the acid attack (approach, circling, charge, one
// acid with 060's second attack flying along the facing, a tenth of a second ahead, poisoning at most once).

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy060.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/Number.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/QuietLogCapture.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy060Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy060> Enter060(eItemKind kind, std::vector<int32_t> target, int32_t posX = 20) {
        return RefAs<cChaseEnemy060>(Enter(60, kind, posX, std::move(target)));
    }
    template <class B> std::vector<Ref<B>> Of() const {
        std::vector<Ref<B>> out;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr)
                out.push_back(r);
        return out;
    }
};

TEST_F(cChaseEnemy060Test, TheEntriesTakeTheirWorkedValuesAndRefuseTheOtherKinds) {
    StartRace();
    const Ref<cChaseEnemy060> a = Enter060(eItemKind::ENEMY_060_01, {60, 150, 3, 120, 250});
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT1, 1.5f);
    EXPECT_EQ(a->m_Beh->ATK01_WARP_NUM, 3) << "unscaled";
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_ATK_SPEED, 12.0f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT2, 2.5f);
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    EXPECT_EQ(a->get_IllSize(), 0);
    struct Row {
        int32_t t10;
        float damage;
    };
    for (const Row r : {Row{0, 1.0f}, Row{-4, 1.0f}, Row{3, 3.0f}}) {
        SCOPED_TRACE(r.t10);
        const Ref<cChaseEnemy060> b =
            Enter060(eItemKind::ENEMY_060_02, {60, 15, 25, 150, 120, 40, 100, 500, 800, 50, r.t10});
        ASSERT_NE(b, nullptr);
        const mbChaseEnemy060& t = *b->m_Beh;
        EXPECT_FLOAT_EQ(t.ATK02_POISON_SLIP_DAMAGE, r.damage);
        EXPECT_FLOAT_EQ(t.ATK02_MOVE_SPD1, 1.5f);
        EXPECT_FLOAT_EQ(t.ATK02_PLAYER_DIST, 2.5f);
        EXPECT_FLOAT_EQ(t.ATK02_SPIN_STOP_TIME, 1.5f);
        EXPECT_FLOAT_EQ(t.ATK02_CHARGE_TIME, 1.2f);
        EXPECT_FLOAT_EQ(t.ATK02_ACID_MOVE_SPD, 4.0f);
        EXPECT_FLOAT_EQ(t.ATK02_POISON_RATE, 50.0f);
        EXPECT_FLOAT_EQ(t.ATK02_POISON_SLIP_TIME, 8.0f);
        EXPECT_FLOAT_EQ(t.ATK02_POISON_SLIP_INTERVAL, 0.5f);
        EXPECT_EQ(b->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
        EXPECT_EQ(b->GetObject()->name(), System::String(u"enemy060_02"));
    }
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_060_03, eItemKind::ENEMY_060_04})
        EXPECT_EQ(Enter060(k, {60, 150, 3, 120, 250}), nullptr);
    EXPECT_EQ(Enter060(eItemKind::ENEMY_060_01, {60, 150, 3, 120}), nullptr) << "the rush reads five";
    EXPECT_EQ(Enter060(eItemKind::ENEMY_060_02, {60, 15, 25, 150, 120, 40, 100, 500, 800, 50}), nullptr)
        << "the acid reads eleven";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// From the middle (m_X 0) the side move goes into the left half; then the charge with its hurting rush effect and
// The aims: a turn towards a yaw first records the control node's parent's angles once (as the aim at the player
// does); the aim at a world point turns by that point's angle in the behaviour's frame, the same as the aim at the
// player when the point is the player's place.
TEST_F(cChaseEnemy060Test, EveryAimRecordsTheFirstAnglesOnceAndAWorldPointTurnsLikeThePlayer) {
    StartRace();
    const Ref<cChaseEnemy060> e = Enter060(eItemKind::ENEMY_060_01, {60, 150, 3, 120, 250});
    ASSERT_NE(e, nullptr);
    mbChaseEnemy060& b = *e->m_Beh;
    Frame();
    const Obj<TavroEngine::Transform> up = e->GetControlObject()->transform()->parent();
    ASSERT_NE(up, nullptr);
    up->set_rotation(TavroEngine::Quaternion::Euler(0, 30, 0));
    b.m_memoryFirstDeg = false;
    b.m_firstDeg = TavroEngine::Vector3();
    b.aimForTargetAngle(45);
    EXPECT_TRUE(b.m_memoryFirstDeg);
    EXPECT_NEAR(b.m_firstDeg.y, 30, 1e-3);
    up->set_rotation(TavroEngine::Quaternion::Euler(0, 60, 0));
    b.aimForTargetAngle(45);
    EXPECT_NEAR(b.m_firstDeg.y, 30, 1e-3) << "once";

    const float last = b.m_LastYDeg;
    b.aimForPlayerDirection();
    const float byPlayer = b.m_LastYDeg;
    b.m_LastYDeg = last;
    b.aimForTargetDirection(mm->GetPlayer()->transform()->position());
    EXPECT_FLOAT_EQ(b.m_LastYDeg, byPlayer);
}

// the shoot-out flash, and the removal at the player's zone.
TEST_F(cChaseEnemy060Test, TheRushMovesToTheOtherSideThenChargesWithItsHurtingEffect) {
    StartRace();
    const Ref<cChaseEnemy060> e = Enter060(eItemKind::ENEMY_060_01, {90, 50, 1, 150, 100});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy060> b = e->m_Beh;
    float lowestX = 0;
    bool hurting = false;
    int32_t flashes = 0, goneAt = -1;
    for (int32_t f = 0; f < 900; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (b->m_rushEffect == nullptr)
            lowestX = std::min(lowestX, b->m_X);
        if (b->m_rushEffect != nullptr && !hurting) {
            const Obj<cChaseAttackInfo> info = b->m_rushEffect->GetComponent<cChaseAttackInfo>();
            hurting = info != nullptr && info->m_Kind == eStageParamKind::ENEMY_060_ATTACK1;
        }
        flashes = std::max(flashes, int32_t(Of<cChaseBulletE0602>().size()));
    }
    EXPECT_LT(lowestX, -0.4f) << "the side move from the middle goes left";
    EXPECT_TRUE(hurting);
    EXPECT_EQ(flashes, 1);
    EXPECT_GT(goneAt, 0);
    CompareGolden("enemy060_kind01");
}

// The acid: approach, circle, charge, then one acid along the facing carrying 060's second attack, started a tenth
// of a second of flight ahead; a damage display with the player beside it rolls the poison once, a later one not.
TEST_F(cChaseEnemy060Test, TheAcidFliesAlongTheFacingAndRollsThePoisonOnce) {
    StartRace();
    const Ref<cChaseEnemy060> e = Enter060(eItemKind::ENEMY_060_02, {90, 60, 60, 50, 50, 40, 100, 1000, 500, 50, 5});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy060> b = e->m_Beh;
    Ref<cChaseBulletE0601> acid;
    float startZ = 0, behZ = 0;
    for (int32_t f = 0; f < 900 && acid == nullptr; ++f) {
        Frame();
        ASSERT_NE(e->GetObject(), nullptr);
        behZ = b->m_Z;
        if (const auto a = Of<cChaseBulletE0601>(); !a.empty()) {
            acid = a.front();
            startZ = acid->m_Z;
        }
    }
    ASSERT_NE(acid, nullptr);
    const Obj<cChaseAttackInfo> info = acid->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_Kind, eStageParamKind::ENEMY_060_ATTACK2);
    EXPECT_EQ(acid->m_State, cChaseEnemy::eAIState::AI01_STATE_ACCEL1);
    EXPECT_NE(startZ, behZ) << "started ahead of the mouth";
    // Two damage displays: the first is the only roll (rate 100: it poisons when the player is near).
    QuietLogCapture log;
    mm->set_DamageCameraCountW(0.5f);
    Frame();
    EXPECT_TRUE(acid->m_hitted);
    const bool first = acid->get_Poisoned();
    // The check says why, its numbers in the runtime's own float text form, not six fixed decimals.
    const auto text = [](float v) { return System::Single::ToString(v).ToUTF8(); };
    const float dx = std::abs(mm->GetPlayerX() - acid->m_X) * acid->m_ScaleX;
    const float dz = std::abs(mm->GetPlayerZ() - acid->m_Z) * acid->m_ScaleZ;
    const bool near = dx <= 1.2f && dz <= 2.2f;
    int32_t reasons = 0;
    for (const auto& [level, line] : log.Entries())
        reasons += near ? line.ends_with(" : " + text(acid->ATK02_POISON_RATE))
                        : line == "dist : " + text(dx) + ", " + text(dz);
    EXPECT_EQ(reasons, 1) << "one distance or roll line for the one check";
    mm->set_DamageCameraCountW(0);
    Frame();
    mm->set_DamageCameraCountW(0.5f);
    Frame();
    EXPECT_EQ(acid->get_Poisoned(), first) << "one poison check per acid";
    mm->set_DamageCameraCountW(0);
    int32_t goneAt = -1;
    for (int32_t f = 0; f < 900; ++f) {
        Frame();
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
    }
    EXPECT_GT(goneAt, 0) << "the hover and the fade after the spit";
}

// 060's freeze wait knows no nested wall hold: a wall attack that comes during a freeze does not drop the enemy
// to the road; a hold that begins with a wall attack does, and lifts it back afterwards.
TEST_F(cChaseEnemy060Test, AWallAttackInsideAFreezeDoesNotDropTheEnemy) {
    StartRace();
    for (const bool wallFirst : {false, true}) {
        const Ref<cChaseEnemy060> e = Enter060(eItemKind::ENEMY_060_01, {60, 300, 1, 150, 100});
        ASSERT_NE(e, nullptr);
        const Obj<mbChaseEnemy060> b = e->m_Beh;
        for (int32_t f = 0; f < 30; ++f)
            Frame();
        const float y0 = b->m_Y;
        if (wallFirst)
            e->m_WallAttacked = true;
        else
            e->m_FreezeCount = 2.0f;
        Frame();
        e->m_WallAttacked = true;
        float lowest = y0;
        for (int32_t f = 0; f < 30; ++f) {
            Frame();
            lowest = std::min(lowest, b->m_Y);
        }
        e->m_WallAttacked = false;
        e->m_FreezeCount = 0;
        if (wallFirst)
            EXPECT_NEAR(lowest, -1.0f, 1e-3f) << "a hold that begins with the wall drops the enemy";
        else
            EXPECT_FLOAT_EQ(lowest, y0) << "no drop inside a freeze";
        for (int32_t f = 0; f < 45; ++f)
            Frame();
        EXPECT_NEAR(b->m_Y, y0, 1e-3f) << wallFirst;
    }
}

} // namespace ChaseStageTests
