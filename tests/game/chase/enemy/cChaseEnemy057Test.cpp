// Enemy type 057, the thunder flyer: the entries' worked values and refusals; the thunder (the cast waits for the
// player in front within range, at most ATK02_WAIT2; the line along the facing, its hurting parts in place every
// second frame, a hit flash per start of the player's damage display; the exit); a freeze in the cast cancels the
// thunder for good; the rush's beak strike and shoot-out flash, and a wall attack ending the rush in the exit.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy057.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy057Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy057> Enter057(eItemKind kind, std::vector<int32_t> target, int32_t posX = 20) {
        return RefAs<cChaseEnemy057>(Enter(57, kind, posX, std::move(target)));
    }
    template <class B> int32_t Count() const {
        int32_t n = 0;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            n += RefAs<B>(b) != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(cChaseEnemy057Test, TheEntriesTakeTheirWorkedValuesAndRefuseTheOtherKinds) {
    StartRace();
    const Ref<cChaseEnemy057> a = Enter057(eItemKind::ENEMY_057_01, {60, 300, 100, 500}, 35);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->m_X, 1.5f);
    EXPECT_FLOAT_EQ(a->m_Z, cMakeMap::GetPlayerOffset() + 20.0f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT1, 3.0f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_ATK_SPEED, 10.0f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT2, 5.0f);
    EXPECT_FLOAT_EQ(a->m_Xadd, -0.5f);
    EXPECT_EQ(a->GetObject()->name(), System::String(u"enemy057_01"));
    const Ref<cChaseEnemy057> b = Enter057(eItemKind::ENEMY_057_02, {60, 150, 250, 45, 120, -30});
    ASSERT_NE(b, nullptr);
    const mbChaseEnemy057& t = *b->m_Beh;
    EXPECT_FLOAT_EQ(t.ATK02_WAIT1, 1.5f);
    EXPECT_FLOAT_EQ(t.ATK02_WAIT2, 2.5f);
    EXPECT_FLOAT_EQ(t.ATK02_ATK_RANGE, 4.5f);
    EXPECT_FLOAT_EQ(t.ATK02_WAIT3, 1.5f) << "the cast time is the behaviour's own";
    EXPECT_FLOAT_EQ(t.ATK02_WAIT4, 1.2f);
    EXPECT_FLOAT_EQ(t.ATK02_WAIT5, -0.3f) << "no floor under the values";
    EXPECT_EQ(b->m_Type, cChaseEnemy::eAIType::AI_PATTERN1) << "both kinds enter as pattern 1";
    EXPECT_EQ(b->GetObject()->name(), System::String(u"enemy057_02"));
    EXPECT_EQ(b->m_Eai, cChaseEnemy057::EAI_01_RUN);
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_057_03, eItemKind::ENEMY_057_04})
        EXPECT_EQ(Enter057(k, {60, 100, 100, 300, 100, 100}), nullptr);
    EXPECT_EQ(Enter057(eItemKind::ENEMY_057_01, {60, 100, 100}), nullptr) << "the rush reads four";
    EXPECT_EQ(Enter057(eItemKind::ENEMY_057_02, {60, 100, 100, 60, 100}), nullptr) << "the thunder reads six";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// The cast starts as soon as the player stands in front within range, or when ATK02_WAIT2 runs out: range 0 never
// sees the player.
TEST_F(cChaseEnemy057Test, TheCastWaitsForThePlayerInFrontWithinRangeAtMostTheLongestWait) {
    StartRace();
    struct Row {
        int32_t range;
        int32_t castFrom, castTo;
    };
    // Appearance 1 frame, hover 1 s (30 frames); the longest wait 2 s.
    const Row rows[] = {{60, 30, 36}, {0, 90, 96}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.range);
        const Ref<cChaseEnemy057> e = Enter057(eItemKind::ENEMY_057_02, {60, 100, 200, r.range, 100, 100});
        ASSERT_NE(e, nullptr);
        int32_t castAt = -1;
        for (int32_t f = 0; f < 200 && castAt < 0; ++f) {
            Frame();
            if (e->m_Beh->m_magicCastEffect != nullptr)
                castAt = f;
        }
        EXPECT_GE(castAt, r.castFrom);
        EXPECT_LE(castAt, r.castTo);
        ASSERT_NE(e->m_Beh->m_thunderNoticeEffect, nullptr) << "the warning line with the circle";
        const Obj<TavroEngine::Transform> c = e->m_Beh->m_thunderNoticeEffect->transform()->Find(u"control");
        ASSERT_NE(c, nullptr);
        EXPECT_FLOAT_EQ(c->localScale().z, float(r.range) * 0.1f * 2.0f) << "twice the range along the facing";
        EXPECT_FLOAT_EQ(c->localPosition().y, 1.6f);
        Hit(*e, 1000000);
    }
}

// The whole thunder: cast, one line along the facing (z scale the range, the facing's yaw plus 180, raised by its
// height), its hurting parts at 1000 and back each frame, a flash per start of the damage display, the exit.
TEST_F(cChaseEnemy057Test, TheThunderLineLiesAlongTheFacingBlinksItsPartsAndFlashesPerDamageDisplay) {
    StartRace();
    const Ref<cChaseEnemy057> e = Enter057(eItemKind::ENEMY_057_02, {60, 100, 200, 60, 100, 100});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy057> b = e->m_Beh;
    Ref<cChaseBulletE0572> line;
    std::vector<float> bombY;
    int32_t goneAt = -1, lineFrames = 0, lines = 0;
    bool lineAfterThunder = false;
    for (int32_t f = 0; f < 600; ++f) {
        if (line != nullptr) {
            // Two damage displays with a pause between, while the line is up.
            const int32_t k = lineFrames++;
            mm->set_DamageCameraCountW(k < 5 || (k >= 10 && k < 20) ? 0.5f : 0);
        }
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (line != nullptr)
            lineAfterThunder = lineFrames > 40 && b->m_thunderEffect != nullptr;
        lines = std::max(lines, Count<cChaseBulletE0572>());
        if (line == nullptr)
            for (const Ref<cChaseEnemy>& x : mm->GetBullets())
                if (const Ref<cChaseBulletE0572> l = RefAs<cChaseBulletE0572>(x); l != nullptr) {
                    line = l;
                    const Obj<TavroEngine::Transform> c = l->GetObject()->transform()->Find(u"control");
                    ASSERT_NE(c, nullptr);
                    EXPECT_FLOAT_EQ(c->localScale().z, 6.0f);
                    EXPECT_NEAR(c->localEulerAngles().y, std::fmod(b->m_LastYDeg + 180.0f + 360.0f, 360.0f), 0.01f);
                    EXPECT_FLOAT_EQ(c->localPosition().y, 1.6f);
                    const Obj<cChaseAttackInfo> info = l->GetObject()->GetComponent<cChaseAttackInfo>();
                    ASSERT_NE(info, nullptr);
                    EXPECT_EQ(info->m_Kind, eStageParamKind::ENEMY_057_ATTACK2);
                }
        if (line != nullptr && line->GetObject() != nullptr && bombY.size() < 4) {
            const Obj<TavroEngine::Transform> bomb = line->GetObject()->transform()->Find(u"control/bomb");
            ASSERT_NE(bomb, nullptr);
            bombY.push_back(bomb->localPosition().y);
        }
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(lines, 1);
    // As entered (the line comes after the frame's projectile step), then lifted by its first update, and so on.
    EXPECT_EQ(bombY, (std::vector<float>{0.0f, 1000.0f, 0.0f, 1000.0f}));
    EXPECT_EQ(line->get_Flashes(), 2) << "one flash per start of the damage display";
    EXPECT_FALSE(lineAfterThunder) << "the behaviour ends the line";
    // Thunder 1 s, exit hover 1 s and the 2.5 s fade after the cast.
    EXPECT_GT(goneAt, 150);
    CompareGolden("enemy057_kind02");
}

TEST_F(cChaseEnemy057Test, AFreezeDuringTheCastCancelsTheThunderAndTheExitFollows) {
    StartRace();
    const Ref<cChaseEnemy057> e = Enter057(eItemKind::ENEMY_057_02, {60, 100, 200, 60, 100, 100});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy057> b = e->m_Beh;
    int32_t f = 0;
    for (; f < 200 && b->m_magicCastEffect == nullptr; ++f)
        Frame();
    ASSERT_NE(b->m_magicCastEffect, nullptr);
    e->m_FreezeCount = 0.3f;
    int32_t goneAt = -1, lines = 0;
    for (; f < 800; ++f) {
        Frame();
        lines = std::max(lines, Count<cChaseBulletE0572>());
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        e->m_FreezeCount = std::max(0.0f, e->m_FreezeCount - 1.0f / 30.0f);
    }
    EXPECT_EQ(lines, 0) << "the thunder cancelled for good";
    EXPECT_GT(goneAt, 0) << "the exit still follows";
}

// The race closing during the exit: 057 waits for its death there, so it is still taken off after the death's
// second (a type of the common shape just ends its exit).
TEST_F(cChaseEnemy057Test, TheRaceClosingDuringTheExitStillEndsInTheDeath) {
    StartRace();
    const Ref<cChaseEnemy057> e = Enter057(eItemKind::ENEMY_057_02, {60, 100, 200, 60, 100, 100});
    ASSERT_NE(e, nullptr);
    int32_t f = 0;
    for (; f < 800 && e->m_WallAttackLimit != 0 && e->GetObject() != nullptr; ++f)
        Frame();
    ASSERT_NE(e->GetObject(), nullptr);
    ASSERT_EQ(e->m_WallAttackLimit, 0) << "the exit has begun";
    mm->m_raceStat = eRaceStat::CLOSING;
    bool killed = false;
    for (int32_t k = 0; k < 45 && !killed; ++k) {
        Frame();
        killed = e->GetObject() == nullptr || e->m_Eai == cChaseEnemy057::EAI_KILL;
    }
    EXPECT_TRUE(killed);
}

// The rush carries its beak strike (057's first attack) and leaves its shoot-out flash; a wall attack during the
// rush ends it in the exit (056's rush goes on).
TEST_F(cChaseEnemy057Test, AWallAttackDuringTheRushEndsItInTheExit) {
    StartRace();
    const Ref<cChaseEnemy057> e = Enter057(eItemKind::ENEMY_057_01, {90, 100, 20, 100});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy057> b = e->m_Beh;
    int32_t f = 0;
    for (; f < 300 && b->m_dashEffect == nullptr; ++f)
        Frame();
    ASSERT_NE(b->m_dashEffect, nullptr);
    const Obj<cChaseAttackInfo> info = b->m_dashEffect->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_Kind, eStageParamKind::ENEMY_057_ATTACK1);
    EXPECT_EQ(Count<cChaseBulletE0574>(), 1) << "the shoot-out flash";
    Frame();
    e->m_WallAttacked = true;
    Frame();
    Frame();
    e->m_WallAttacked = false;
    EXPECT_EQ(b->m_dashEffect, nullptr);
    const float zAtWall = b->m_Z;
    bool escaped = false;
    int32_t goneAt = -1;
    for (int32_t k = 0; k < 400; ++k) {
        Frame();
        if (e->GetObject() == nullptr) {
            goneAt = k;
            break;
        }
        escaped = escaped || e->m_WallAttackLimit == 0; // the exit's first step
    }
    EXPECT_GT(zAtWall, 12.0f) << "stopped before the player's zone";
    EXPECT_TRUE(escaped);
    // The hold's drop and rise (1.5 s), the exit hover (1 s) and the 2.5 s fade.
    EXPECT_GT(goneAt, 120);
}

} // namespace ChaseStageTests
