// Enemy type 023 on the common frame: the two kinds' tuning rows (the bullet scales), the refused kinds, and the two
// attacks: the fire bullet with its hit, and the falling ice over the player's place.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/types/cChaseEnemy023.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <map>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy023Test : public ChaseEnemyTest {};

// t[4] 0 gives the scale's fallback (0.1 for kind 01, 0.025 for 02), 20 gives 2.0 and 0.5.
TEST_F(cChaseEnemy023Test, EachKindTakesItsOwnTuning) {
    StartRace();
    RegisterCasterEffects();
    struct Row {
        eItemKind kind;
        int32_t t4;
        float scale;
    };
    for (const Row& r : {Row{eItemKind::ENEMY_023_01, 0, 0.1f}, Row{eItemKind::ENEMY_023_01, 20, 2.0f},
                         Row{eItemKind::ENEMY_023_02, 0, 0.025f}, Row{eItemKind::ENEMY_023_02, 20, 0.5f}}) {
        const Ref<cChaseEnemy023> e = RefAs<cChaseEnemy023>(Enter(23, r.kind, 20, {30, 150, 2, 12, r.t4}));
        ASSERT_NE(e, nullptr);
        const mbChaseEnemy023& b = *e->m_Beh;
        const bool two = r.kind == eItemKind::ENEMY_023_02;
        EXPECT_FLOAT_EQ(two ? b.ATK02_BULLET_SCALE : b.ATK01_BULLET_SCALE, r.scale);
        EXPECT_FLOAT_EQ(two ? b.ATK02_WAIT1 : b.ATK01_WAIT1, 1.5f);
        EXPECT_FLOAT_EQ(two ? b.ATK02_WARP_NUM : b.ATK01_WARP_NUM, 2.0f);
        EXPECT_FLOAT_EQ(two ? b.ATK02_BULLET_SPEED : b.ATK01_BULLET_SPEED, 12.0f);
        EXPECT_FLOAT_EQ(two ? b.ATK01_BULLET_SCALE : b.ATK02_BULLET_SCALE, 1.0f) << "the other kind's stays";
        EXPECT_EQ(e->GetObject()->name(), System::String(two ? u"enemy023_02" : u"enemy023_01"));
    }
    EXPECT_EQ(Enter(23, eItemKind::ENEMY_023_03, 20, {30, 150, 2, 12, 0}), nullptr);
    EXPECT_EQ(Enter(23, eItemKind::ENEMY_023_04, 20, {30, 150, 2, 12, 0}), nullptr);
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 4u);
}

// Kind 01 throws the fire bullet with its hit; kind 02 drops the ice over the player's lane, which plays its fall
// through the caster's sound body. Each appears and vanishes with its effects and is removed at the end.
TEST_F(cChaseEnemy023Test, FireAndIceKindsCastTheirSpellsAndLeave) {
    StartRace();
    RegisterCasterEffects();
    for (const eItemKind kind : {eItemKind::ENEMY_023_01, eItemKind::ENEMY_023_02}) {
        SCOPED_TRACE(int(kind));
        const Ref<cChaseEnemy023> e = RefAs<cChaseEnemy023>(Enter(23, kind, 30, {30, 50, 1, 10, 10}));
        ASSERT_NE(e, nullptr);
        std::map<std::string, int32_t> made;
        std::vector<Ref<cChaseEnemy>> seen;
        int32_t fallSounds = 0;
        float iceX = -99;
        for (int32_t f = 0; f < 450 && e->GetObject() != nullptr; ++f) {
            Frame();
            for (const Ref<cChaseEnemy>& b : mm->GetBullets())
                if (std::find(seen.begin(), seen.end(), b) == seen.end()) {
                    seen.push_back(b);
                    ++made[b->GetScriptClass().name];
                    if (RefAs<cChaseBulletE0236>(b) != nullptr)
                        iceX = b->m_X;
                }
            for (const std::string& s : soundsThisFrame)
                fallSounds += s == "se_chase_nightmare_fall_ice";
            soundsThisFrame.clear();
        }
        EXPECT_EQ(e->GetObject(), nullptr) << "removed";
        EXPECT_EQ(made["cChaseBulletE0232"], 2) << "the first appearance and the warp's";
        EXPECT_EQ(made["cChaseBulletE0231"], 2) << "the warp's vanishing and the last";
        if (kind == eItemKind::ENEMY_023_01) {
            EXPECT_EQ(made["cChaseBulletE0233"], 1);
            EXPECT_EQ(made["cChaseBulletE0234"], 1);
            EXPECT_EQ(made["cChaseBulletE0236"], 0);
        } else {
            EXPECT_EQ(made["cChaseBulletE0236"], 1);
            EXPECT_FLOAT_EQ(iceX, mm->GetPlayerX()) << "over the player's place";
            EXPECT_EQ(made["cChaseBulletE0233"], 0);
            EXPECT_EQ(fallSounds, 1);
        }
    }
}

// The first appearance runs beside the attack's first wait. A kill on the very frame that wait runs out (the
// appearance still counting, so it sees the stop first) ends the appearance only: the attack goes on to its warp,
// vanishing once (SE_WARP and the vanish effect), and ends at the warp's next stop test.
TEST_F(cChaseEnemy023Test, AKillAsTheFirstWaitRunsOutStillLetsTheWarpVanish) {
    StartRace();
    RegisterCasterEffects();
    const auto vanishes = [&](int32_t& seen) {
        int32_t now = 0;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            now += RefAs<cChaseBulletE0231>(b) != nullptr;
        const bool more = now > seen;
        seen = now;
        return more;
    };
    // A first wait of 0.3 s, shorter than the appearance's 0.66 s.
    const std::vector<int32_t> target = {30, 30, 1, 10, 10};
    int32_t seen = 0, warpAt = -1;
    {
        const Ref<cChaseEnemy023> probe = RefAs<cChaseEnemy023>(Enter(23, eItemKind::ENEMY_023_01, 30, target));
        ASSERT_NE(probe, nullptr);
        for (int32_t f = 0; f < 60 && warpAt < 0; ++f) {
            Frame();
            if (vanishes(seen))
                warpAt = f;
        }
        ASSERT_GT(warpAt, 0);
        ASSERT_LT(warpAt * (1.0f / 30), probe->m_Beh->ATK01_WARP_OUT_TIME) << "the appearance is still counting";
        Hit(*probe, probe->m_HP);
        for (int32_t f = 0; f < 90 && probe->GetObject() != nullptr; ++f)
            Frame();
        ASSERT_EQ(probe->GetObject(), nullptr);
        vanishes(seen);
    }
    const Ref<cChaseEnemy023> e = RefAs<cChaseEnemy023>(Enter(23, eItemKind::ENEMY_023_01, 30, target));
    ASSERT_NE(e, nullptr);
    for (int32_t f = 0; f < warpAt; ++f)
        Frame();
    EXPECT_FALSE(vanishes(seen));
    Hit(*e, e->m_HP);
    soundsThisFrame.clear();
    Frame();
    EXPECT_TRUE(vanishes(seen)) << "the warp's vanishing";
    EXPECT_EQ(std::count(soundsThisFrame.begin(), soundsThisFrame.end(), "se_chase_wispmask_warp"), 1);
    for (int32_t f = 0; f < 90 && e->GetObject() != nullptr; ++f)
        Frame();
    EXPECT_EQ(e->GetObject(), nullptr) << "the death second ran";
    EXPECT_FALSE(vanishes(seen)) << "no second vanishing: the warp ended at its stop test";
}

} // namespace ChaseStageTests
