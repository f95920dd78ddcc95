// Enemy type 058, the second family's flying fire rusher (also boss 065's summons): the entry's tuning (the burn's
// damage 1 below 1, the summons' lane), the refused kinds and short lists; the rush (sinking from 3 to 1, the hover,
// the launch with its shoot-out flash and the trail carrying 058's first attack, removed once it reaches the
// player's zone); the burn rolled once per player hit; hits while removed ignored, the killing hit
// ending it by the weapon.

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletE0581.h"
#include "game/chase/enemy/types/cChaseEnemy056.h"
#include "game/chase/enemy/types/cChaseEnemy058.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/enemy/types/cChaseEnemy080.h"
#include "game/chase/enemy/types/cChaseEnemy084.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy058Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy058> Enter058(int32_t posX, std::vector<int32_t> target) {
        return RefAs<cChaseEnemy058>(Enter(58, eItemKind::ENEMY_058_01, posX, std::move(target)));
    }
    // Type E's entry of `kind` (n target values): whether it took the model's animator, and whether it left the
    // pattern it found (seen on an entry that ends after the reset: a prefab without its behaviour).
    template <class E> void ExpectEntryOf(int32_t id, eItemKind kind, size_t n, bool ownAnimator, bool keepsType) {
        SCOPED_TRACE(id);
        const std::vector<int32_t> target(n, 10);
        const Ref<E> e = RefAs<E>(Enter(id, kind, 20, target));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->GetObject()->template GetComponentInChildren<TavroEngine::Animator>(), nullptr);
        EXPECT_EQ(e->m_Anim != nullptr, ownAnimator);
        const Obj<TavroEngine::GameObject> org = E::m_EnemyOrg;
        E::m_EnemyOrg = TavroEngine::GameObject::Create(u"bare");
        const Ref<cChaseEnemy> f = cChaseEnemy::CreateEnemy(id, mm->gameObject());
        f->m_Type = cChaseEnemy::eAIType::AI_PATTERN3;
        EXPECT_EQ(f->EntryEnemy(mm->transform(), kind, 20, false, 0, std::span<const int32_t>(target)), nullptr);
        E::m_EnemyOrg = org;
        EXPECT_EQ(f->m_Type, keepsType ? cChaseEnemy::eAIType::AI_PATTERN3 : cChaseEnemy::eAIType::AI_NONE);
    }
    int32_t Flashes() const {
        int32_t n = 0;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            n += RefAs<cChaseBulletE0581>(b) != nullptr ? 1 : 0;
        return n;
    }
};

// 058, 080 and 084 keep no animator of their own (their motions go through the behaviour); 056 and 068 take the
// model's. 056, 058, 068 and 080 leave the pattern to the kind's set-up; 084's entry resets it.
TEST_F(cChaseEnemy058Test, WhichEntriesTakeTheModelsAnimatorAndWhichResetThePattern) {
    StartRace();
    ExpectEntryOf<cChaseEnemy056>(56, eItemKind::ENEMY_056_01, 4, true, true);
    ExpectEntryOf<cChaseEnemy058>(58, eItemKind::ENEMY_058_01, 8, false, true);
    ExpectEntryOf<cChaseEnemy068>(68, eItemKind::ENEMY_068_01, 10, true, true);
    ExpectEntryOf<cChaseEnemy080>(80, eItemKind::ENEMY_080_01, 9, false, true);
    ExpectEntryOf<cChaseEnemy084>(84, eItemKind::ENEMY_084_01, 7, false, false);
}

// The behaviours on the shared sound-prefab base keep a loaded flag and a sound prefab each: releasing 058's leaves
// 080's and 084's in place, and loading it again brings back its own (056's) sound prefab.
TEST_F(cChaseEnemy058Test, EachBehaviourKeepsItsOwnLoadedFlagAndSoundPrefab) {
    StartRace();
    mbChaseEnemy058::preload();
    mbChaseEnemy080::preload();
    mbChaseEnemy084::preload();
    ASSERT_TRUE(mbChaseEnemy058::s_Loaded && mbChaseEnemy080::s_Loaded && mbChaseEnemy084::s_Loaded);
    const Obj<TavroEngine::GameObject> sound058 = mbChaseEnemy058::m_SeObjOrg;
    ASSERT_NE(sound058, nullptr);
    EXPECT_NE(sound058, mbChaseEnemy080::s_SeObjOrg);
    mbChaseEnemy058::unload();
    EXPECT_FALSE(mbChaseEnemy058::s_Loaded);
    EXPECT_EQ(mbChaseEnemy058::m_SeObjOrg, nullptr);
    EXPECT_TRUE(mbChaseEnemy080::s_Loaded && mbChaseEnemy084::s_Loaded);
    EXPECT_NE(mbChaseEnemy080::s_SeObjOrg, nullptr);
    EXPECT_NE(mbChaseEnemy084::s_SeObjOrg, nullptr);
    mbChaseEnemy058::preload();
    EXPECT_TRUE(mbChaseEnemy058::s_Loaded);
    EXPECT_EQ(mbChaseEnemy058::m_SeObjOrg, sound058);
}

TEST_F(cChaseEnemy058Test, TheEntryTakesItsTuningAndRefusesTheOtherKinds) {
    StartRace();
    struct Case {
        int32_t posX, t7;
        float x, xadd, damage;
    };
    // posX 35 is the summons' lane 1.5 ((1.5 + 2) x 10); the burn's damage is 1 below 1.
    for (const Case c :
         {Case{20, 0, 0.0f, 0.5f, 1.0f}, Case{35, -3, 1.5f, -0.5f, 1.0f}, Case{5, 2, -1.5f, 0.5f, 2.0f}}) {
        const Ref<cChaseEnemy058> e = Enter058(c.posX, {30, 100, 25, 200, 1000, 300, 50, c.t7});
        ASSERT_NE(e, nullptr) << c.posX;
        EXPECT_FLOAT_EQ(e->m_X, c.x);
        EXPECT_FLOAT_EQ(e->m_Xadd, c.xadd);
        EXPECT_FLOAT_EQ(e->m_Beh->get_ATK01_FIRE_SLIP_DAMAGE(), c.damage);
    }
    const Ref<cChaseEnemy058> e = Enter058(20, {30, 100, 25, 200, 1000, 300, 50, 5});
    ASSERT_NE(e, nullptr);
    const mbChaseEnemy058& b = *e->m_Beh;
    EXPECT_FLOAT_EQ(e->m_Z, cMakeMap::GetPlayerOffset() + 30 * 0.1f / 0.3f);
    EXPECT_FLOAT_EQ(b.get_ATK01_APPEAR_WAIT_TIME(), 1.0f);
    EXPECT_FLOAT_EQ(b.get_ATK01_RUSH_SPD(), 2.5f) << "tenths";
    EXPECT_FLOAT_EQ(b.get_ATK01_WALL_WAIT_TIME(), 2.0f);
    EXPECT_FLOAT_EQ(b.get_ATK01_FIRE_RATE(), 100.0f);
    EXPECT_FLOAT_EQ(b.get_ATK01_FIRE_SLIP_TIME(), 3.0f);
    EXPECT_FLOAT_EQ(b.get_ATK01_FIRE_SLIP_INTERVAL(), 0.5f);
    EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    EXPECT_EQ(e->m_Eai, cChaseEnemy058::EAI_01_RUN);
    EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy058_01"));
    EXPECT_FLOAT_EQ(e->m_OrbiumHitOffsetY, 1.0f);
    EXPECT_TRUE(e->m_QuakeCancel);
    EXPECT_EQ(e->m_EnemyId, 58);
    EXPECT_FALSE(e->setEntryParameter(eItemKind::ENEMY_058_02, std::vector<int32_t>(8)));
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_058_02, eItemKind::ENEMY_058_03, eItemKind::ENEMY_058_04})
        EXPECT_EQ(Enter(58, k, 20, {30, 100, 25, 200, 1000, 300, 50, 5}), nullptr);
    EXPECT_EQ(Enter(58, eItemKind::ENEMY_058_01, 20, {30, 100, 25, 200, 1000, 300, 50}), nullptr) << "reads eight";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// The sound call-back plays on the behaviour's body.
TEST_F(cChaseEnemy058Test, PlayAudioAndTheReadOutsReachTheBehaviour) {
    StartRace();
    const Ref<cChaseEnemy058> e =
        RefAs<cChaseEnemy058>(Enter(58, eItemKind::ENEMY_058_01, 20, {30, 100, 10, 100, 10, 100, 100, 5}));
    ASSERT_NE(e, nullptr);
    Frame(); // the behaviour's Start wires its sound body
    soundsThisFrame.clear();
    e->playAudio(e->get_SE_SWORD_HIT());
    EXPECT_EQ(std::count(soundsThisFrame.begin(), soundsThisFrame.end(), "se_sword_hit_02"), 1);
    EXPECT_EQ(e->get_STATE_DEATH(), System::String(u"Death"));
    EXPECT_EQ(e->get_STATE_DAMAGE(), System::String(u"Damage")) << "the behaviour base's";
    EXPECT_FLOAT_EQ(e->get_POS_Z_LIMIT(), e->m_Beh->POS_Z_LIMIT);
}

// The rush: from height 3 it sinks to 1 in a second and hovers its second aiming; the wind-up's motion (1.35 s)
// ends in the launch, with the shoot-out flash (3 s) and the trail carrying 058's first attack; at depth 12 it is
// removed.
TEST_F(cChaseEnemy058Test, TheRushSinksHoversLaunchesWithItsTrailAndEndsAtThePlayer) {
    StartRace();
    const Ref<cChaseEnemy058> e = Enter058(20, {30, 100, 100, 200, 0, 300, 50, 5});
    ASSERT_NE(e, nullptr);
    int32_t launchAt = -1, goneAt = -1, flashGoneAt = -1;
    float yAfterSink = -1;
    for (int32_t f = 0; f < 400 && (goneAt < 0 || flashGoneAt < 0); ++f) {
        Frame();
        TraceFrame(f);
        if (goneAt < 0 && e->GetObject() == nullptr)
            goneAt = f;
        if (goneAt < 0 && f == 35)
            yAfterSink = e->m_Beh->m_Y;
        if (launchAt < 0 && goneAt < 0 && e->m_Beh->m_rushEffect != nullptr) {
            launchAt = f;
            const Obj<cChaseAttackInfo> cai = e->m_Beh->m_rushEffect->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_058_ATTACK1);
            EXPECT_FALSE(e->m_Beh->m_enableDamageMotion) << "no damage motion through the rush";
            EXPECT_EQ(Flashes(), 1);
        }
        if (launchAt >= 0 && flashGoneAt < 0 && Flashes() == 0)
            flashGoneAt = f;
    }
    EXPECT_FLOAT_EQ(yAfterSink, 1.0f);
    // A frame, the second's hover, then the motion's 1.35 s.
    EXPECT_NEAR(launchAt, 1 + 30 + 41, 4);
    ASSERT_GT(goneAt, launchAt) << "removed at the player's zone";
    EXPECT_NEAR(flashGoneAt - launchAt, 90, 2) << "the flash lasts 3 s";
    CompareGolden("enemy058_kind01");
}

// A hold in the wind-up's motion time cancels the rush (no trail, no flash): the hold, the exit's aimed wait of
// ATK01_WALL_WAIT_TIME (1 s), the escape and the 2.5 s fade, then the hand-over.
TEST_F(cChaseEnemy058Test, AHoldInTheWindUpCancelsTheRushAndTheExitFollows) {
    StartRace();
    const Ref<cChaseEnemy058> e = Enter058(20, {30, 100, 100, 100, 0, 300, 50, 5});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy058> b = e->m_Beh;
    // Through the appearance and the hover, into the motion time.
    for (int i = 0; i < 45; ++i)
        Frame();
    ASSERT_EQ(b->m_rushEffect, nullptr);
    e->m_FreezeCount = 0.5f;
    bool trail = false, dust = false;
    int32_t gone = -1;
    for (int32_t f = 0; f < 400; ++f) {
        Frame();
        if (e->GetObject() == nullptr) {
            gone = f;
            break;
        }
        e->m_FreezeCount = std::max(0.0f, e->m_FreezeCount - 1.0f / 30.0f);
        trail = trail || b->m_rushEffect != nullptr;
        dust = dust || (f > 0 && b->m_flapEffect != nullptr);
    }
    EXPECT_FALSE(trail) << "no rush";
    EXPECT_EQ(Flashes(), 0);
    EXPECT_FALSE(dust) << "the wind-up's dust goes with the hold";
    EXPECT_NEAR(gone, 15 + 30 + 75, 6) << "the hold, the exit's wait and the fade";
}

// The burn: rolled on the first rush step of a player hit and not again while that hit shows; the next hit opens
// the roll again. A rate of 0 never burns.
TEST_F(cChaseEnemy058Test, TheBurnIsRolledOncePerPlayerHit) {
    StartRace();
    const Ref<cChaseEnemy058> e = Enter058(30, {30, 100, 100, 200, 0, 300, 50, 5});
    ASSERT_NE(e, nullptr);
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    constexpr int32_t fire = int32_t(GameEnum::Element::Fire);
    cChasePlayer::SetIllTime(fire, 0);
    mbChaseEnemy058& b = *e->m_Beh;
    struct Step {
        float hit;
        bool rolled;
    };
    for (const Step s : {Step{0, false}, Step{1, true}, Step{1, true}, Step{0, false}, Step{1, true}}) {
        player->DamageCameraCount = s.hit;
        b.catchFirePlayer();
        EXPECT_EQ(b.m_hittedFireEffect, s.rolled) << s.hit;
    }
    EXPECT_FLOAT_EQ(cChasePlayer::GetIllTime(fire), 0) << "a rate of 0 never burns";
    player->DamageCameraCount = 0;
}

// Hits: one that would kill while the enemy is removed changes nothing (the base is not reached); the killing one
// ends it by the weapon.
TEST_F(cChaseEnemy058Test, NothingReachesARemovedEnemyAndTheKillingHitEndsIt) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_058_HP, 100);
    const Ref<cChaseEnemy058> e = Enter058(20, {30, 100, 100, 200, 0, 300, 50, 5});
    ASSERT_NE(e, nullptr);
    Frame();
    Hit(*e, 10);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_RUN);
    e->m_State = cChaseEnemy::eAIState::AI_STATE_KILL;
    Hit(*e, 200);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_KILL) << "removed: nothing reaches it";
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::NOTHING);
    e->m_State = cChaseEnemy::eAIState::AI_STATE_RUN;
    Hit(*e, 10);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_DEAD);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
}

} // namespace ChaseStageTests
