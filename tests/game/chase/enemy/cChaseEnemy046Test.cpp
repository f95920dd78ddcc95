// Enemy type 046, the rushing fire caster: the entry's tuning rows for both kinds (fallbacks, signs, the fan's angle
// without one), the refused kinds; the cast's fan of three fireballs at -, 0 and + the range angle, aimed once and
// never homing, with one muzzle flash; the rush's claw carrying the type's first attack; the knock-hit of a fence's
// death left in place (046, 047; 029's goes with its body); the casters' fade on their active fade parts only.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/types/cChaseEnemy029.h"
#include "game/chase/enemy/types/cChaseEnemy046.h"
#include "game/chase/enemy/types/cChaseEnemy047.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

// Checks casters by entering them into a running race and reading what the entry, the frames or a
// direct call leave behind. Each test calls StartRace first, then Enter, which returns null for a
// refused entry; the tuning is read at once, the attacks by stepping Frame() and noting the frame
// at which something appears or goes. An enemy's handle is kept after its removal, and a null
// GetObject() is the sign that its body is gone. The last three tests also run types 047 or 029
// through the same steps, so a change to one of those types can fail here too.
class cChaseEnemy046Test : public ChaseEnemyTest {};

// The raw values are integers, and each tuned field has its own scale. For the cast, 50 becomes a
// wait of 0.5, 20 a scale of 2.0 and 150 an angle of 15, while the two speeds are taken as they
// are. A zero gives the same result as a raw 1 would (0.01, 1 or 0.1), except for the range angle,
// which stays 0.
TEST_F(cChaseEnemy046Test, TheEntryTakesItsTuningOrTheFallbacks) {
    StartRace();
    const Ref<cChaseEnemy046> a = RefAs<cChaseEnemy046>(Enter(46, eItemKind::ENEMY_046_01, 20, {30, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    const mbChaseEnemy046& b = *a->m_Beh;
    EXPECT_FLOAT_EQ(b.get_ATK01_WAIT1(), 0.01f);
    EXPECT_FLOAT_EQ(b.get_ATK01_MOVE_SPD1(), 0.05f);
    EXPECT_FLOAT_EQ(b.get_ATK01_ATTACK_Z(), 0.1f);
    EXPECT_FLOAT_EQ(b.get_ATK01_MOVE_SPD2(), 0.2f);
    EXPECT_FLOAT_EQ(b.get_ATK01_POS_LEN(), 0.1f);
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_NONE);
    EXPECT_NE(a->m_Signal, nullptr);
    // The second value only decides the sign: -1 here and 1 in the cast's entry below both turn
    // the speed negative, and 0 leaves it positive.
    const Ref<cChaseEnemy046> n =
        RefAs<cChaseEnemy046>(Enter(46, eItemKind::ENEMY_046_01, 20, {30, -1, 100, 20, 0, 0, 0}));
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->m_Beh->get_ATK01_MOVE_SPD1(), -1.0f) << "a negative sign value flips it too";
    const Ref<cChaseEnemy046> c =
        RefAs<cChaseEnemy046>(Enter(46, eItemKind::ENEMY_046_02, 30, {30, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_WAIT2(), 0.01f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_MOVE_SPD2(), 1.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_BULLET_SPD(), 1.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_BULLET_SCALE(), 0.1f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_WAIT3(), 0.01f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_RANGE_DEGREE(), 0.0f) << "no fallback";
    // The lane comes from the position argument as 30 / 10 - 2 = 1.
    EXPECT_FLOAT_EQ(c->m_X, 1.0f);
    EXPECT_EQ(c->GetObject()->name(), System::String(u"enemy046_02"));
    const Ref<cChaseEnemy046> d =
        RefAs<cChaseEnemy046>(Enter(46, eItemKind::ENEMY_046_02, 20, {30, 1, 50, 3, 12, 20, 300, 150}));
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_WAIT2(), 0.5f);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_MOVE_SPD2(), -3.0f) << "unscaled, signed";
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_BULLET_SPD(), 12.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_BULLET_SCALE(), 2.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_WAIT3(), 3.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_RANGE_DEGREE(), 15.0f);
    // Refused entries must leave no trace in the enemy list, so its size is taken before them and
    // compared after.
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_046_03, eItemKind::ENEMY_046_04})
        EXPECT_EQ(Enter(46, k, 20, {30, 0, 0, 0, 0, 0, 0, 0}), nullptr);
    // Seven values are enough for kind 01, as in the first entry above, but kind 02 needs eight.
    EXPECT_EQ(Enter(46, eItemKind::ENEMY_046_02, 20, {30, 0, 0, 0, 0, 0, 0}), nullptr) << "short";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
    // Another type's kind gets the body with its signal and body root, but no place, parent, pattern or state.
    const Ref<cChaseEnemy046> other = RefAs<cChaseEnemy046>(Enter(46, eItemKind::ENEMY_047_01, 4, {}));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Type, cChaseEnemy::eAIType::AI_NONE);
    EXPECT_EQ(other->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    // Here the position is not divided by ten first: 4 - 2 = 2.
    EXPECT_FLOAT_EQ(other->m_X, 2.0f) << "posX - 2";
    EXPECT_NE(other->m_Signal, nullptr);
    EXPECT_EQ(other->BODY_ROOT, other->m_Beh->BODY_ROOT.ToUTF8());
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before + 1);
}

// Kind 02 with a 20-degree fan: three fireballs at -20, 0 and +20 degrees and one flash; each flies straight on the
// direction it took at its first update.
TEST_F(cChaseEnemy046Test, TheFanOfThreeFireballsIsAimedOnceAndNeverHomes) {
    StartRace();
    // The seventh value, 200, is the range angle in tenths of a degree, so the outer balls stand
    // 20 degrees off the middle one.
    const Ref<cChaseEnemy046> e =
        RefAs<cChaseEnemy046>(Enter(46, eItemKind::ENEMY_046_02, 20, {45, 0, 50, 1, 10, 10, 200, 200}));
    ASSERT_NE(e, nullptr);
    std::vector<Ref<cChaseBulletE0461>> balls;
    int32_t flashes = 0, goneAt = -1;
    std::vector<TavroEngine::Vector3> firstDir;
    for (int32_t f = 0; f < 400 && goneAt < 0; ++f) {
        // Taken before the frame, so that the loop below looks only at entries added during it and
        // counts no ball or flash twice.
        const size_t before = mm->GetBullets().size();
        Frame();
        TraceFrame(f);
        for (size_t i = before; i < mm->GetBullets().size(); ++i) {
            if (const auto b = RefAs<cChaseBulletE0461>(mm->GetBullets()[i]); b != nullptr)
                balls.push_back(b);
            flashes += RefAs<cChaseBulletE0462>(mm->GetBullets()[i]) != nullptr;
        }
        // A ball has no direction until its first update, and the ACCEL1 state shows that this has
        // happened. All three must be in the list by then, because later frames pair balls and
        // directions by index.
        if (!balls.empty() && firstDir.empty() && balls[0]->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL1)
            for (const auto& b : balls)
                firstDir.emplace_back(b->m_AddX, b->m_AddY, b->m_AddZ);
        if (!firstDir.empty())
            for (size_t i = 0; i < balls.size(); ++i)
                if (balls[i]->GetObject() != nullptr) {
                    EXPECT_FLOAT_EQ(balls[i]->m_AddX, firstDir[i].x) << "not homing";
                    EXPECT_FLOAT_EQ(balls[i]->m_AddZ, firstDir[i].z);
                }
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    // Stops the test before the fixed indexes below if a ball is missing.
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(flashes, 1);
    // The balls are stored in the order they were fired, from the negative angle to the positive
    // one.
    EXPECT_FLOAT_EQ(balls[0]->BULLET_ANGLE, -20.0f);
    EXPECT_FLOAT_EQ(balls[1]->BULLET_ANGLE, 0.0f);
    EXPECT_FLOAT_EQ(balls[2]->BULLET_ANGLE, 20.0f);
    ASSERT_EQ(firstDir.size(), 3u);
    // The outer ones are the middle one turned by -20 and +20 degrees about the vertical.
    const auto turn = [](const TavroEngine::Vector3& from, const TavroEngine::Vector3& to) {
        // The heading about the vertical, in degrees. The difference of two headings can leave the
        // half-turn range, so it is wrapped: from 170 to -170 gives -340, which becomes 20.
        float d = (std::atan2(to.x, to.z) - std::atan2(from.x, from.z)) * 57.29578f;
        return d > 180.0f ? d - 360.0f : d <= -180.0f ? d + 360.0f : d;
    };
    EXPECT_NEAR(turn(firstDir[1], firstDir[0]), -20.0f, 0.05f);
    EXPECT_NEAR(turn(firstDir[1], firstDir[2]), 20.0f, 0.05f);
    EXPECT_GT(goneAt, 0) << "faded out and removed";
    CompareGolden("enemy046_kind02");
}

// Kind 01: the rush's damaging claw carries ENEMY_046_ATTACK1 for its life, made unturned at the behaviour's place.
// The claw carries the first attack for ATK01_EF_LIFE; an enemy sucked in before its rush drops it on the frame
// after it came.
TEST_F(cChaseEnemy046Test, TheRushClawCarriesTheFirstAttack) {
    StartRace();
    for (const bool suctioned : {false, true}) {
        const Ref<cChaseEnemy046> e =
            RefAs<cChaseEnemy046>(Enter(46, eItemKind::ENEMY_046_01, 24, {30, 0, 50, 100, 30, 10, 100}));
        ASSERT_NE(e, nullptr);
        // Set before the first frame, so the enemy counts as sucked in for the whole run up to its
        // rush.
        e->m_Beh->m_Suctioned = suctioned;
        int32_t clawFrom = -1, clawTo = -1;
        for (int32_t f = 0; f < 600 && e->GetObject() != nullptr && clawTo < 0; ++f) {
            Frame();
            // The enemy can be removed during this frame, and its children can't be searched after
            // that. If the claw was still there, clawTo stays -1 and the length check below fails.
            if (e->GetObject() == nullptr)
                break;
            bool claw = false;
            const auto infos = e->GetObject()->GetComponentsInChildren<cChaseAttackInfo>(true);
            for (int32_t i = 0; i < infos->Length(); ++i)
                if ((*infos)[i]->m_Kind == eStageParamKind::ENEMY_046_ATTACK1) {
                    claw = true;
                    // clawFrom is set only after this loop, so the unturned check runs just on the
                    // frame the claw is first seen.
                    if (clawFrom < 0) {
                        ExpectMadeUnturned((*infos)[i]->transform());
                    }
                }
            if (claw && clawFrom < 0)
                clawFrom = f;
            // The first frame without the claw, so clawTo - clawFrom is the number of frames on
            // which it was seen.
            if (!claw && clawFrom >= 0 && clawTo < 0)
                clawTo = f;
        }
        // The claw has to appear in both cases; being sucked in shortens its life but does not
        // prevent it.
        ASSERT_GE(clawFrom, 0) << suctioned;
        if (suctioned)
            EXPECT_EQ(clawTo - clawFrom, 1);
        else
            EXPECT_NEAR(clawTo - clawFrom, 15, 2) << "ATK01_EF_LIFE";
    }
}

TEST_F(cChaseEnemy046Test, AFencesKnockHitStaysWhereTheDeathWas) {
    StartRace();
    // One row per type: its id, the kind to enter and whether the effect stays behind in the scene
    // instead of hanging under the body.
    for (const auto& [id, kind, stays] :
         {std::tuple{46, eItemKind::ENEMY_046_01, true}, std::tuple{47, eItemKind::ENEMY_047_01, true},
          std::tuple{29, eItemKind::ENEMY_029_01, false}}) {
        SCOPED_TRACE(id);
        // All three get eight values, although kind 01 of 046 needs only seven: a longer row is
        // accepted.
        const Ref<cChaseEnemy> e = Enter(id, kind, 20, {30, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_NE(e, nullptr);
        Frame();
        // The death is called directly on the concrete type, with no fence hit queued, so each
        // type's own handling is what runs.
        if (id == 46)
            RefAs<cChaseEnemy046>(e)->setDeadByGimmick();
        else if (id == 47)
            RefAs<cChaseEnemy047>(e)->setDeadByGimmick();
        else
            RefAs<cChaseEnemy029>(e)->setDeadByGimmick();
        // Searched with no frame in between, so the body is still as the death call left it and
        // its position can be compared with the effect's below.
        const auto under = e->GetObject()->GetComponentsInChildren<TavroEngine::Transform>(true);
        int32_t carried = 0;
        for (int32_t i = 0; i < under->Length(); ++i)
            carried += (*under)[i]->gameObject()->name() == System::String(u"Eff_KnockHit_Demo_00(Clone)");
        EXPECT_EQ(carried, stays ? 0 : 1);
        const Obj<TavroEngine::GameObject> knock = KnockHitCopy();
        ASSERT_NE(knock, nullptr);
        if (stays) {
            // Without a parent the effect does not move or vanish with the body.
            EXPECT_EQ(knock->transform()->parent(), nullptr);
            EXPECT_EQ(knock->transform()->position(), e->GetObject()->transform()->position());
        }
    }
}

// The casters' own fade reaches the active fade parts of the whole prefab; a part the prefab keeps switched off is
// left alone.
TEST_F(cChaseEnemy046Test, TheCastersFadeStartsTheActiveFadePartsOnly) {
    StartRace();
    for (const int32_t id : {46, 47}) {
        SCOPED_TRACE(id);
        const Ref<cChaseEnemy> e = Enter(id, id == 46 ? eItemKind::ENEMY_046_01 : eItemKind::ENEMY_047_01, 20,
                                         {30, 0, 50, 100, 30, 10, 100, 10});
        ASSERT_NE(e, nullptr);
        Frame();
        // Builds a fade part under the enemy after it has entered. The fade must therefore look
        // for its parts when it is called; a list gathered at the entry would miss these.
        const auto part = [&](const char16_t* name, bool active) {
            const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(name);
            o->transform()->set_parent(e->GetObject()->transform());
            o->SetActive(active);
            return o->AddComponent<Eff_EnemyFade2>();
        };
        // Two parts that differ only in being active, so the second shows that the switch alone
        // decides.
        const Obj<Eff_EnemyFade2> on = part(u"fade_on", true), off = part(u"fade_off", false);
        if (id == 46)
            RefAs<cChaseEnemy046>(e)->SetFadeIn(false);
        else
            RefAs<cChaseEnemy047>(e)->SetFadeIn(false);
        EXPECT_TRUE(on->m_DoStart);
        EXPECT_TRUE(on->reverse) << "a fade-out runs in reverse";
        EXPECT_FALSE(off->m_DoStart) << "a switched-off part does not start";
    }
}

// The quieter sound (the fire bullet's) turns down the active sources under its target only.
TEST_F(cChaseEnemy046Test, TheQuieterSoundTurnsDownOnlyActiveSources) {
    StartRace();
    for (const int32_t id : {46, 47}) {
        SCOPED_TRACE(id);
        const Ref<cChaseEnemy> e = Enter(id, id == 46 ? eItemKind::ENEMY_046_01 : eItemKind::ENEMY_047_01, 20,
                                         {30, 0, 50, 100, 30, 10, 100, 10});
        ASSERT_NE(e, nullptr);
        Frame();
        const Obj<TavroEngine::GameObject> target = TavroEngine::GameObject::Create(u"bullet");
        const Obj<TavroEngine::GameObject> off = TavroEngine::GameObject::Create(u"off");
        // The sleeping source hangs under the same target, so it is within reach of the search and
        // is left out only for being inactive.
        off->transform()->set_parent(target->transform());
        off->SetActive(false);
        const Obj<TavroEngine::AudioSource> on = target->AddComponent<TavroEngine::AudioSource>();
        const Obj<TavroEngine::AudioSource> asleep = off->AddComponent<TavroEngine::AudioSource>();
        // Both start at full volume so that any change shows. From 1, the expected 0.3 fits a
        // volume that is set as well as one that is multiplied.
        on->set_volume(1);
        asleep->set_volume(1);
        if (id == 46)
            RefAs<cChaseEnemy046>(e)->m_Beh->PlayAudioSmall(u"se_chase_fire", target);
        else
            RefAs<cChaseEnemy047>(e)->m_Beh->PlayAudioSmall(u"se_chase_fire", target);
        EXPECT_FLOAT_EQ(on->volume(), 0.3f);
        EXPECT_FLOAT_EQ(asleep->volume(), 1.0f) << "an inactive source is left alone";
        // The target is not parented to the enemy, so the test removes it itself before the next
        // type's turn.
        TavroEngine::Object::Destroy(target);
    }
}

} // namespace ChaseStageTests
