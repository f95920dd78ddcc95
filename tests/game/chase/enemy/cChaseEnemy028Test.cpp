// Enemy type 028, the fire beast: the entry's tuning rows with their fallbacks and signs, the cast's side, the
// three attacks (pass, claw lunge, cast with the homing fireball) with their checkpoints, deaths by the weapon and
// a fence, and the fireball's own rules (the explosion at a wall, flying on after a near pass, the flash kept on
// the player's side).

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/types/cChaseEnemy028.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>
#include <limits>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

TEST(cChaseEnemy028Cast, TheSideOfTheTurn) {
    struct Row {
        float dx, dz, side;
    };
    for (const Row& r : {Row{1, -1, 1}, Row{-1, -1, -1}, Row{0, -1, -1}, // behind: always a side, 0 turns left
                         Row{0, 1, 0}, Row{1, 1, 0}, Row{-1, 1, 0},      // within +-60 of ahead (45 and 135 deg)
                         Row{1, 0.5f, 1}, Row{-1, 0.5f, -1},             // 26.6 and 153.4 degrees
                         Row{1, 0, 1}, Row{-1, 0, -1}})                  // level
        EXPECT_FLOAT_EQ(mbChaseEnemy028::CastSide(r.dx, r.dz, 60.0f), r.side) << r.dx << " " << r.dz;
}

class cChaseEnemy028Test : public ChaseEnemyTest {
protected:
    // Frames until the enemy is gone (at most `limit`), counting the projectiles of each class made meanwhile.
    int32_t RunUntilGone(const Ref<cChaseEnemy>& e, int32_t limit, const std::string& golden = {}) {
        for (int32_t f = 0; f < limit; ++f) {
            Frame();
            if (!golden.empty())
                TraceFrame(f);
            if (e->GetObject() == nullptr)
                return f;
        }
        return -1;
    }
};

TEST_F(cChaseEnemy028Test, TheEntryTakesItsTuningOrTheFallbacksAndTheSign) {
    StartRace();
    // All zero: every value is its fallback (the move speeds' fallbacks unsigned).
    const Ref<cChaseEnemy028> a = RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_01, 20, {0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT2, 0.01f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_MOVE_SPD2, 1.0f);
    EXPECT_FLOAT_EQ(a->m_X, 0.0f) << "posX 20 is the centre";
    EXPECT_FLOAT_EQ(a->m_Z, cMakeMap::GetPlayerOffset());
    EXPECT_EQ(a->GetObject()->name(), System::String(u"enemy028_01"));
    // target[1] set negates the speed, the fallback included.
    const Ref<cChaseEnemy028> b = RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_01, 30, {30, 1, 250, 0}));
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_MOVE_SPD2, -1.0f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_WAIT2, 2.5f);
    EXPECT_FLOAT_EQ(b->m_X, 1.0f) << "posX 30";
    EXPECT_FLOAT_EQ(b->m_Z, cMakeMap::GetPlayerOffset() + 10.0f);
    const Ref<cChaseEnemy028> c = RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_02, 20, {30, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_WAIT1, 0.01f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_MOVE_SPD1, 0.05f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_ATTACK_Z, 0.1f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_MOVE_SPD2, 0.2f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_POS_LEN, 0.1f);
    const Ref<cChaseEnemy028> d =
        RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_02, 20, {30, 2, 100, 200, 30, 50, 300}));
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->m_Beh->ATK02_WAIT1, 1.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->ATK02_MOVE_SPD1, -10.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->ATK02_ATTACK_Z, 3.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->ATK02_MOVE_SPD2, 10.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->ATK02_POS_LEN, 30.0f);
    const Ref<cChaseEnemy028> e = RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_03, 20, {30, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->m_Beh->ATK03_WAIT2, 0.01f);
    EXPECT_FLOAT_EQ(e->m_Beh->ATK03_MOVE_SPD2, 1.0f);
    EXPECT_FLOAT_EQ(e->m_Beh->ATK03_BULLET_SPD, 1.0f);
    EXPECT_FLOAT_EQ(e->m_Beh->ATK03_BULLET_SCALE, 0.1f);
    EXPECT_FLOAT_EQ(e->m_Beh->ATK03_WAIT3, 0.01f);
    EXPECT_NE(e->m_Signal, nullptr) << "the signal under the head";
    EXPECT_EQ(e->m_Signal->transform()->parent()->gameObject()->name(), System::String(u"Head"));
    EXPECT_NE(e->GetEmitter(), nullptr);
    // Kind 04 and short lists make nothing; another type's kind stands without a pattern.
    const size_t before = mm->get_ChaseEnemies().size();
    EXPECT_EQ(Enter(28, eItemKind::ENEMY_028_04, 20, {30, 0, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(28, eItemKind::ENEMY_028_02, 20, {30, 0, 0, 0, 0, 0}), nullptr) << "short";
    const Ref<cChaseEnemy028> other =
        RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_029_01, 20, {30, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Type, cChaseEnemy::eAIType::AI_NONE);
    // Such a body still gets the signal under its head and fades over the behaviour's body root.
    ASSERT_NE(other->m_Signal, nullptr);
    EXPECT_EQ(other->m_Signal->transform()->parent()->gameObject()->name(), System::String(u"Head"));
    EXPECT_EQ(other->BODY_ROOT, other->m_Beh->BODY_ROOT.ToUTF8());
    EXPECT_NE(other->m_TargetTrans, nullptr);
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before + 1);
}

// Kind 01 at 10 ahead with a 2 s drift: 1 s to appear, the fade-out with 1 s of drift left, removed after the
// drift; it drifts at its speed along the course.
TEST_F(cChaseEnemy028Test, Kind01DriftsFadesAndLeaves) {
    StartRace();
    const Ref<cChaseEnemy028> e = RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_01, 20, {30, 0, 200, 2}));
    ASSERT_NE(e, nullptr);
    const float z0 = e->m_Z;
    float zEnd = z0;
    int32_t goneAt = -1;
    for (int32_t f = 0; f < 200 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr)
            goneAt = f;
        else
            zEnd = e->m_Z;
    }
    EXPECT_NEAR(goneAt, 30 + 60 + 4, 4) << "1 s appearing, 2 s drifting";
    EXPECT_GT(zEnd, z0) << "drifting up the course";
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    CompareGolden("enemy028_kind01");
}

// Kind 02: runs ahead for 0.5 s, runs back until it is 3 ahead of the player, lunges (the damaging scratch with
// the type's second attack, freezes and suction no longer holding it), returns to its depth line and leaves.
TEST_F(cChaseEnemy028Test, Kind02LungesWithTheScratchThatHurts) {
    StartRace();
    const Ref<cChaseEnemy028> e =
        RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_02, 20, {30, 0, 50, 100, 30, 10, 100}));
    ASSERT_NE(e, nullptr);
    int32_t scratchFrom = -1, scratchTo = -1, goneAt = -1;
    for (int32_t f = 0; f < 600 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        Obj<cChaseAttackInfo> scratch;
        const auto infos = e->GetObject()->GetComponentsInChildren<cChaseAttackInfo>(true);
        for (int32_t i = 0; i < infos->Length(); ++i)
            if ((*infos)[i]->m_Kind == eStageParamKind::ENEMY_028_ATTACK2)
                scratch = (*infos)[i];
        if (scratch != nullptr && scratchFrom < 0) {
            scratchFrom = f;
            EXPECT_EQ(scratch->m_SpeedDeceleration, 10.0f);
            EXPECT_EQ(e->get_FreezeCount(), 0.0f) << "the lunge cancels freezes";
            EXPECT_EQ(e->m_WallAttackLimit, 0.0f);
        }
        if (scratch == nullptr && scratchFrom >= 0 && scratchTo < 0)
            scratchTo = f;
    }
    ASSERT_GE(scratchFrom, 0) << "the scratch came; gone at " << goneAt;
    EXPECT_NEAR(scratchTo - scratchFrom, 30, 2) << "it hurts for ATK02_EF_LIFE";
    EXPECT_GT(goneAt, scratchTo);
    CompareGolden("enemy028_kind02");
}

// An enemy sucked in before its lunge makes one lunge pass, and its scratch (made unturned at the behaviour's
// place, the player off to one side) goes on the frame after it came.
TEST_F(cChaseEnemy028Test, Kind02SuckedInBeforeTheLungeDropsItsScratchOnTheNextFrame) {
    StartRace();
    const Ref<cChaseEnemy028> e =
        RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_02, 24, {30, 0, 50, 100, 30, 10, 100}));
    ASSERT_NE(e, nullptr);
    e->m_Beh->m_Suctioned = true;
    int32_t scratchFrom = -1, scratchTo = -1;
    for (int32_t f = 0; f < 600 && scratchTo < 0 && e->GetObject() != nullptr; ++f) {
        Frame();
        if (e->GetObject() == nullptr)
            break;
        bool scratch = false;
        const auto infos = e->GetObject()->GetComponentsInChildren<cChaseAttackInfo>(true);
        for (int32_t i = 0; i < infos->Length(); ++i)
            if ((*infos)[i]->m_Kind == eStageParamKind::ENEMY_028_ATTACK2) {
                scratch = true;
                if (scratchFrom < 0)
                    ExpectMadeUnturned((*infos)[i]->transform());
            }
        if (scratch && scratchFrom < 0)
            scratchFrom = f;
        if (!scratch && scratchFrom >= 0)
            scratchTo = f;
    }
    ASSERT_GE(scratchFrom, 0);
    EXPECT_EQ(scratchTo - scratchFrom, 1);
}

// Kind 03 with the player behind: the cast turns to a side, one fireball and one muzzle flash from the head's
// signal, homing on the player.
TEST_F(cChaseEnemy028Test, Kind03CastsOneHomingFireball) {
    StartRace();
    const Ref<cChaseEnemy028> e =
        RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_03, 20, {30, 0, 50, 1, 10, 10, 100}));
    ASSERT_NE(e, nullptr);
    int32_t fireballs = 0, flashes = 0, goneAt = -1;
    float side = 0;
    bool nearPass = false;
    Ref<cChaseBulletE0281> ball;
    for (int32_t f = 0; f < 400 && goneAt < 0; ++f) {
        const size_t before = mm->GetBullets().size();
        Frame();
        TraceFrame(f);
        for (size_t i = before; i < mm->GetBullets().size(); ++i) {
            if (const auto b = RefAs<cChaseBulletE0281>(mm->GetBullets()[i]); b != nullptr) {
                ++fireballs;
                ball = b;
                EXPECT_FLOAT_EQ(b->m_Radius, 0.5f);
                EXPECT_FLOAT_EQ(b->BULLET_SCALE_X, cMakeMap::GetLaneSize());
                EXPECT_FLOAT_EQ(b->BULLET_SCALE_Z, 0.3f);
                EXPECT_GT(b->m_Y, 0.5f) << "from the head";
            }
            flashes += RefAs<cChaseBulletE0282>(mm->GetBullets()[i]) != nullptr;
        }
        nearPass = nearPass || (ball != nullptr && ball->m_hittedFire);
        if (e->GetObject() == nullptr)
            goneAt = f;
        else
            side = e->m_Beh->m_Side;
    }
    EXPECT_EQ(fireballs, 1);
    EXPECT_EQ(flashes, 1);
    EXPECT_FLOAT_EQ(side, -1.0f) << "the player straight behind: the left";
    EXPECT_TRUE(nearPass) << "it came near the player and flew on (no hit shown in process)";
    EXPECT_GT(goneAt, 0);
    CompareGolden("enemy028_kind03");
}

TEST_F(cChaseEnemy028Test, DiesToTheWeaponAndToAFence) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_028_HP, 1);
    SetParam(eStageParamKind::ENEMY_028_PARTICLE, 2);
    const Ref<cChaseEnemy028> e = RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_01, 20, {30, 0, 900, 1}));
    ASSERT_NE(e, nullptr);
    for (int32_t f = 0; f < 40; ++f)
        Frame();
    // An energy template of its own, so the death's particles can be found.
    const Obj<TavroEngine::GameObject> glowtide = cChaseEnemy::m_GlowtideOrg;
    cChaseEnemy::m_GlowtideOrg = TavroEngine::GameObject::Create(u"Eff_particle2D");
    cChaseEnemy::m_GlowtideOrg->AddComponent<cChaseHoming2D>();
    EXPECT_GT(WeaponHit(*e), 0);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_DEAD);
    cChaseEnemy::m_GlowtideOrg = glowtide;
    // The behaviour's fade-out comes before the energy (each new object takes a lower instance id than the last).
    {
        int32_t fade = 0, energy = std::numeric_limits<int32_t>::min();
        const auto all = TavroEngine::Object::FindObjectsOfType<TavroEngine::Transform>();
        for (int32_t i = 0; i < all->Length(); ++i) {
            const Obj<TavroEngine::GameObject> o = (*all)[i]->gameObject();
            const std::string name = o->name().ToUTF8();
            if (name.find("FadeOut") != std::string::npos && name.find("(Clone)") != std::string::npos)
                fade = std::min(fade, o->GetInstanceID());
            if (name.rfind("Eff_particle2D(Clone)", 0) == 0)
                energy = std::max(energy, o->GetInstanceID()); // the first particle
        }
        ASSERT_LT(fade, 0);
        ASSERT_NE(energy, std::numeric_limits<int32_t>::min()) << "the death sent energy";
        EXPECT_GT(fade, energy);
    }
    EXPECT_EQ(e->m_CauseOfDeath, cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_NE(RunUntilGone(e, 60), -1) << "the death second, then removed";
    const Ref<cChaseEnemy028> g = RefAs<cChaseEnemy028>(Enter(28, eItemKind::ENEMY_028_01, 20, {30, 0, 900, 1}));
    ASSERT_NE(g, nullptr);
    Frame();
    g->setDeadByGimmick();
    EXPECT_EQ(g->m_HP, 0);
    EXPECT_EQ(g->m_CauseOfDeath, cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    // The fence's knock-hit stands where the death was, on no parent, and outlives the body.
    const Obj<TavroEngine::GameObject> knock = KnockHitCopy();
    ASSERT_NE(knock, nullptr);
    EXPECT_EQ(knock->transform()->parent(), nullptr);
    EXPECT_NE(RunUntilGone(g, 60), -1);
    EXPECT_NE(knock, nullptr);
}

class cChaseBulletE0281Test : public ChaseEnemyTest {
protected:
    Ref<cChaseBulletE0281> Fire(float x, float y, float z, float rate) {
        const Ref<cChaseBulletE0281> b = MakeRef<cChaseBulletE0281>(mm->gameObject());
        b->HORMING_RATE = rate;
        if (b->EntryDirect(mm->transform(), x, y, z, 10.0f, 1.0f) == nullptr)
            return nullptr;
        mm->AddBullets(b);
        return b;
    }
    int32_t Count283() const {
        return int32_t(std::count_if(mm->GetBullets().begin(), mm->GetBullets().end(),
                                     [](const Ref<cChaseEnemy>& b) { return RefAs<cChaseBulletE0283>(b) != nullptr; }));
    }
};

// The hurting bomb of both fireballs (028's homing one, 046's straight one) is made at its own template's stored
// place and only parented to the "control" object: it keeps that world place, wherever the control sits.
template <class B> void ExpectBombKeptAtItsTemplatesPlace(const Obj<TavroEngine::GameObject>& stage) {
    B::preload();
    ASSERT_NE(B::m_EffOrg[1], nullptr);
    const TavroEngine::Vector3 stored = B::m_EffOrg[1]->transform()->position();
    B::m_EffOrg[1]->transform()->set_position(stored + TavroEngine::Vector3(0.25f, 0.5f, 0));
    const Ref<B> b = MakeRef<B>(stage);
    ASSERT_NE(b->EntryDirect(stage->transform(), 0, 1.0f, 40.0f, 10.0f, 1.0f), nullptr);
    B::m_EffOrg[1]->transform()->set_position(stored);
    const Obj<cChaseAttackInfo> cai = b->GetObject()->template GetComponentInChildren<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    const TavroEngine::Vector3 at = cai->transform()->position();
    EXPECT_NEAR(at.x, stored.x + 0.25f, 1e-4f);
    EXPECT_NEAR(at.y, stored.y + 0.5f, 1e-4f);
    EXPECT_NEAR(at.z, stored.z, 1e-4f);
    EXPECT_EQ(cai->transform()->parent()->gameObject()->name(), System::String(u"control"));
}

TEST_F(cChaseBulletE0281Test, TheBombKeepsItsTemplatesPlaceUnderTheControl) {
    StartRace();
    ExpectBombKeptAtItsTemplatesPlace<cChaseBulletE0281>(mm->gameObject());
    ExpectBombKeptAtItsTemplatesPlace<cChaseBulletE0461>(mm->gameObject());
}

// Sent sideways with no homing it crosses 10 / 2.6 lanes a second and explodes past 2.7 without a near pass: one
// flash where it is, the fireball ends in the same frame.
TEST_F(cChaseBulletE0281Test, ExplodesAtTheWallWithoutANearPass) {
    StartRace();
    const Ref<cChaseBulletE0281> b = Fire(0, 1.0f, 40.0f, 0);
    ASSERT_NE(b, nullptr);
    Frame();
    b->m_AddX = 1;
    b->m_AddY = 0;
    b->m_AddZ = 0;
    const float x0 = b->m_X;
    Frame();
    EXPECT_NEAR(b->m_X - x0, 10.0f / 2.6f / 30.0f, 1e-4f);
    int32_t f = 0;
    while (b->GetObject() != nullptr && f++ < 60)
        Frame();
    EXPECT_EQ(b->GetObject(), nullptr);
    EXPECT_GT(b->m_X, 2.7f);
    EXPECT_LT(b->m_X, 2.7f + 10.0f / 2.6f / 30.0f + 1e-4f);
    EXPECT_EQ(Count283(), 1);
    EXPECT_FALSE(b->m_hittedFire);
}

// Near the player while no hit is shown it flies on (latched), past the wall too, and ends silently after 4 s; a
// near pass while the hit is shown explodes, the flash on the player's side.
TEST_F(cChaseBulletE0281Test, FliesOnAfterANearPassAndExplodesOnlyWhileTheHitShows) {
    StartRace();
    const float px = mm->GetPlayerX(), pz = mm->GetPlayerZ(), py = mm->GetPlayerY();
    const Ref<cChaseBulletE0281> b = Fire(px, py, pz, 0);
    ASSERT_NE(b, nullptr);
    Frame();
    b->m_AddX = 1;
    b->m_AddY = 0;
    b->m_AddZ = 0;
    Frame();
    EXPECT_TRUE(b->m_hittedFire);
    int32_t frames = 2;
    while (b->GetObject() != nullptr && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 121, 2) << "its 4 s";
    EXPECT_GT(b->m_X, 2.7f) << "beyond the wall and still flying until then";
    EXPECT_EQ(Count283(), 0);

    const Ref<cChaseBulletE0281> c = Fire(px + 0.1f, py, pz, 0);
    ASSERT_NE(c, nullptr);
    Frame();
    c->m_AddX = 1;
    c->m_AddY = 0;
    c->m_AddZ = 0;
    mm->get_ChasePlayer()->DamageCameraCount = 1.0f;
    Frame();
    EXPECT_EQ(c->GetObject(), nullptr);
    ASSERT_EQ(Count283(), 1);
    for (const Ref<cChaseEnemy>& o : mm->GetBullets())
        if (RefAs<cChaseBulletE0283>(o) != nullptr) {
            EXPECT_FLOAT_EQ(o->m_X, mm->GetPlayerX()) << "not beyond the player in its sideways travel";
        }
}

} // namespace ChaseStageTests
