// The self-destructing bombs 030 and 031: the entry's tuning (waits with their fallbacks, the bomb scale and the
// speeds without), the lanes and sideways drift from posX, the refused kinds; the approach stopping 0.6 from the
// player, the swell growing the hips to 3 and no more, the blast's attack record and the hand-over 0.1 s later, a
// freeze pausing the countdown, a kill before the blast; 031's ice pillar sliding back and crashing.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletBombs.h"
#include "game/chase/enemy/types/cChaseEnemy030.h"
#include "game/chase/enemy/types/cChaseEnemy031.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/ParticleScaleSeek.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

namespace {
std::vector<std::string> s_Loads;
void RecordLoad(Logger::Level, std::string_view message) {
    if (message.starts_with("[cResources] Load => "))
        s_Loads.emplace_back(message.substr(std::string_view("[cResources] Load => ").size()));
}
size_t LoadIndex(const std::string& tail) {
    for (size_t i = 0; i < s_Loads.size(); ++i)
        if (s_Loads[i].ends_with(tail))
            return i;
    return s_Loads.size();
}
} // namespace

TEST(cChaseEnemy030Steps, TheApproachStopAndTheSwellCap) {
    using B = mbChaseEnemy030;
    EXPECT_FALSE(B::Halts(0.6f, 0, 0.6f)) << "exactly 0.6 still moves";
    EXPECT_TRUE(B::Halts(0.599f, 0, 0.6f));
    EXPECT_TRUE(B::Halts(0.3f, 0.4f, 0.6f)) << "0.5 away";
    EXPECT_FALSE(B::Halts(0.36f, 0.48f, 0.6f)) << "0.6 away";
    EXPECT_FLOAT_EQ(B::SwellStep(1.0f, 0.75f, 1.5f), 2.0f);
    EXPECT_FLOAT_EQ(B::SwellStep(2.9f, 0.5f, 1.5f), 3.0f) << "never above 3";
    EXPECT_FLOAT_EQ(B::YawStep(170.0f, -170.0f, 1.0f), -170.0f) << "the short way round, wrapped";
    EXPECT_FLOAT_EQ(B::YawStep(0, 90.0f, 1.0f / 30.0f), 45.0f) << "half way at 15 a second in a 1/30 s frame";
}

class cChaseEnemy030Test : public ChaseEnemyTest {
protected:
    template <class B> std::vector<Ref<B>> All() const {
        std::vector<Ref<B>> out;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr)
                out.push_back(r);
        for (const Ref<cChaseEnemy>& b : mm->get_ChaseEnemies())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr && r->GetObject() != nullptr)
                out.push_back(r);
        return out;
    }
};

TEST_F(cChaseEnemy030Test, TheEntryTakesItsTuningAndRefusesTheOtherKinds) {
    StartRace();
    const Ref<cChaseEnemy030> a = RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 20, {30, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT1, 0.01f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT2, 0.01f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_BOMB_SCALE, 0.0f) << "no fallback";
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_MOVE_SPD, 0.0f) << "no fallback";
    EXPECT_FLOAT_EQ(a->m_X, 0.0f);
    EXPECT_FLOAT_EQ(a->m_Xadd, 0.5f) << "lane 0 drifts right";
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    EXPECT_NE(a->GetHipsPostST(), nullptr);
    EXPECT_EQ(a->GetHipsObject()->name(), System::String(u"Hips"));
    EXPECT_NE(a->m_ScaleObj, nullptr);
    EXPECT_NE(a->GetShadow(), nullptr);
    const Ref<cChaseEnemy030> b = RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 30, {30, 300, 150, 2, 4}));
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_WAIT1, 3.0f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_WAIT2, 1.5f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_BOMB_SCALE, 0.7f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_MOVE_SPD, 0.2f);
    EXPECT_FLOAT_EQ(b->m_X, 1.0f);
    EXPECT_FLOAT_EQ(b->m_Xadd, -0.5f);
    EXPECT_EQ(b->GetObject()->name(), System::String(u"enemy030_01"));
    const Ref<cChaseEnemy031> c = RefAs<cChaseEnemy031>(Enter(31, eItemKind::ENEMY_031_01, 20, {30, 0, 0, 0, 4, 60}));
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_MOVE_SPD, 0.4f) << "031's speed is in tenths";
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_ICE_PILLAR_SPEED, 6.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_DECELERATION, 100.0f);
    EXPECT_EQ(c->m_Beh->STATE_ATTACK004, System::String(u"Attack004"));
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_030_02, eItemKind::ENEMY_030_03, eItemKind::ENEMY_030_04})
        EXPECT_EQ(Enter(30, k, 20, {30, 0, 0, 0, 0}), nullptr);
    for (const eItemKind k : {eItemKind::ENEMY_031_02, eItemKind::ENEMY_031_03, eItemKind::ENEMY_031_04})
        EXPECT_EQ(Enter(31, k, 20, {30, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(30, eItemKind::ENEMY_030_01, 20, {30, 0, 0, 0}), nullptr) << "short";
    EXPECT_EQ(Enter(31, eItemKind::ENEMY_031_01, 20, {30, 0, 0, 0, 0}), nullptr) << "short";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// 030 a course unit ahead of the player: it flies to 0.6 from the player and stays there, swells 1.5 s (the hips
// to 3, no more), explodes with its attack at the bomb's scale, and is handed over 0.1 s later.
TEST_F(cChaseEnemy030Test, ApproachSwellBlastAndHandOver) {
    StartRace();
    // Approach speed 0.1: the mover's 1 plane unit a second, 2.5 course units.
    const Ref<cChaseEnemy030> e = RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 20, {3, 100, 150, 2, 2}));
    ASSERT_NE(e, nullptr);
    float minDist = 100, maxScale = 0;
    int32_t swellAt = -1, blastAt = -1, goneAt = -1;
    for (int32_t f = 0; f < 300 && goneAt < 0; ++f) {
        soundsThisFrame.clear();
        Frame();
        const bool swell =
            std::find(soundsThisFrame.begin(), soundsThisFrame.end(), "se_chase_bomb_swell") != soundsThisFrame.end();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (swell)
            swellAt = f;
        const float dx = mm->GetPlayerX() - e->m_Beh->m_X, dz = mm->GetPlayerZ() - e->m_Beh->m_Z;
        minDist = std::min(minDist, std::sqrt(dx * dx + dz * dz));
        maxScale = std::max(maxScale, e->GetHipsPostST()->m_Scale);
        if (blastAt < 0 && !All<cChaseBulletE0303>().empty()) {
            blastAt = f;
            const Ref<cChaseBulletE0303> blast = All<cChaseBulletE0303>().front();
            const Obj<cChaseAttackInfo> cai = blast->GetObject()->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_030_ATTACK1);
            EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, 50.0f);
            EXPECT_NEAR(blast->GetControlObject()->transform()->localScale().x, 0.7f, 1e-5f);
        }
    }
    // It moves while 0.6 or more away and stands once nearer. The behaviour reads its place from the 2D body
    // before the body's own step of the frame, so it stands within two steps (0.083 each) below 0.6.
    EXPECT_LT(minDist, 0.6f) << "the approach stops just inside 0.6 of the player";
    EXPECT_GT(minDist, 0.6f - 2 * 2.5f / 30.0f - 1e-3f);
    EXPECT_FLOAT_EQ(maxScale, 3.0f) << "the hips reach 3 and no more";
    EXPECT_NEAR(swellAt, 31, 2) << "a frame, then the 1 s approach";
    EXPECT_NEAR(blastAt - swellAt, 46, 2) << "the 1.5 s swell";
    EXPECT_NEAR(goneAt - blastAt, 4, 2) << "handed over 0.1 s after the blast";
    CompareGolden("enemy030_kind01");
}

// A freeze of 1 s in the swell holds its countdown: the blast comes that much later.
TEST_F(cChaseEnemy030Test, AFreezePausesTheCountdown) {
    StartRace();
    int32_t blastAt[2] = {-1, -1};
    for (int32_t run = 0; run < 2; ++run) {
        const Ref<cChaseEnemy030> e =
            RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 20, {3, 100, 150, 2, 20}));
        ASSERT_NE(e, nullptr);
        const size_t before = All<cChaseBulletE0303>().size();
        for (int32_t f = 0; f < 200 && blastAt[run] < 0; ++f) {
            if (run == 1 && f == 50)
                e->m_FreezeCount = 1.0f;
            Frame();
            if (All<cChaseBulletE0303>().size() > before)
                blastAt[run] = f;
        }
        for (int32_t f = 0; f < 150; ++f)
            Frame();
    }
    ASSERT_GT(blastAt[0], 0);
    EXPECT_NEAR(blastAt[1] - blastAt[0], 30, 3);
}

// Killed by the weapon in its approach: the death second, removal, no explosion.
TEST_F(cChaseEnemy030Test, AKillBeforeTheBlastExplodesNothing) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_030_HP, 1);
    const Ref<cChaseEnemy030> e = RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 20, {3, 300, 150, 2, 20}));
    ASSERT_NE(e, nullptr);
    for (int32_t f = 0; f < 10; ++f)
        Frame();
    EXPECT_GT(WeaponHit(*e), 0);
    int32_t goneAt = -1;
    for (int32_t f = 0; f < 100 && goneAt < 0; ++f) {
        Frame();
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_NEAR(goneAt, 31, 3) << "the death second";
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_TRUE(All<cChaseBulletE0303>().empty());
}

TEST(cChaseBulletE0314Crash, WhatCrashesThePillar) {
    EXPECT_TRUE(cChaseBulletE0314::Crashes(nullptr)) << "the bike's body carries no record";
    cChaseAttackInfo fire;
    fire.m_Kind = eStageParamKind::ORBIUM_ATTACK;
    for (const auto a : {Tovrin1::GM::eOrbiumAction::FIRE, Tovrin1::GM::eOrbiumAction::FIRE_II,
                         Tovrin1::GM::eOrbiumAction::FIRE_III}) {
        fire.m_OrbiumAction = a;
        EXPECT_TRUE(cChaseBulletE0314::Crashes(&fire));
    }
    fire.m_NoHit = true;
    EXPECT_FALSE(cChaseBulletE0314::Crashes(&fire)) << "marked no-hit";
    fire.m_NoHit = false;
    fire.m_OrbiumAction = Tovrin1::GM::eOrbiumAction::NONE;
    EXPECT_FALSE(cChaseBulletE0314::Crashes(&fire)) << "not a fire action";
    cChaseAttackInfo weapon;
    weapon.m_Kind = eStageParamKind::PLAYER_WEAPON;
    EXPECT_FALSE(cChaseBulletE0314::Crashes(&weapon));
}

// 031: the blast and an ice pillar in the enemy list, hurting with 031's attack (BOSS_DECELERATION_B 2.9 gives 2),
// sliding back at its speed; touched by the bike it crashes, shows its crash effect and slides on.
TEST_F(cChaseEnemy030Test, Enemy031LeavesAnIcePillarThatTheBikeCrashes) {
    StartRace();
    SetParam(eStageParamKind::BOSS_DECELERATION_B, 2.9f);
    const Ref<cChaseEnemy031> e =
        RefAs<cChaseEnemy031>(Enter(31, eItemKind::ENEMY_031_01, 20, {3, 100, 150, 2, 10, 60}));
    ASSERT_NE(e, nullptr);
    Ref<cChaseBulletE0314> pillar;
    for (int32_t f = 0; f < 200 && pillar == nullptr; ++f) {
        Frame();
        if (const auto p = All<cChaseBulletE0314>(); !p.empty())
            pillar = p.front();
    }
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(All<cChaseBulletE0313>().size(), 1u);
    const Obj<cChaseAttackInfo> cai = pillar->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_031_ATTACK1);
    EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, 2.0f);
    EXPECT_EQ(pillar->m_HP, 100000000);
    // Touched in its first frame nothing happens.
    const Obj<TavroEngine::GameObject> bike = TavroEngine::GameObject::Create(u"bikecollisionU");
    const Obj<cChaseCollision> touch = bike->AddComponent<cChaseCollision>();
    touch->m_OtherObject = bike;
    pillar->HitSignal(touch);
    EXPECT_EQ(pillar->m_State, cChaseEnemy::eAIState::AI_STATE_APPEAR);
    Frame();
    const float z0 = pillar->m_Z;
    for (int32_t f = 0; f < 15; ++f)
        Frame();
    EXPECT_NEAR(z0 - pillar->m_Z, 6.0f * 0.5f, 0.05f) << "back along the course at 6 a second";
    pillar->HitSignal(touch);
    EXPECT_EQ(pillar->m_State, cChaseEnemy::eAIState::AI_STATE_ACCEL2);
    EXPECT_EQ(pillar->m_HP, 0);
    ASSERT_NE(pillar->GetObject(), nullptr);
    EXPECT_EQ(pillar->GetObject()->name(), System::String(u"Eff_ne005_005_NearFireWallCrash_00(Clone)"));
    const float z1 = pillar->m_Z;
    Frame();
    EXPECT_LT(pillar->m_Z, z1) << "the crashed pillar slides on";
    pillar->HitSignal(touch);
    EXPECT_EQ(pillar->m_State, cChaseEnemy::eAIState::AI_STATE_ACCEL2) << "a second touch changes nothing";
    TavroEngine::Object::Destroy(bike);
}

// The lap clock runs in every frame of the machine, a fall's too; the end hides the body before it goes.
TEST_F(cChaseEnemy030Test, TheLapClockRunsWhileFallingAndTheEndHidesTheBody) {
    StartRace();
    const Ref<cChaseEnemy030> e = RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 20, {30, 0, 0, 0, 0}));
    ASSERT_NE(e, nullptr);
    Frame();
    e->m_Eai = cChaseEnemy030::EAI_FALL;
    const float lap = e->m_lapTime, swing = e->m_SwingTime;
    e->UpdateEnemy(0, 0);
    EXPECT_GT(e->m_lapTime, lap);
    EXPECT_GT(e->m_SwingTime, swing);
    const Obj<TavroEngine::GameObject> body = e->GetObject();
    e->m_Eai = cChaseEnemy030::EAI_KILL;
    e->UpdateEnemy(0, 0);
    EXPECT_EQ(e->GetObject(), nullptr);
    ASSERT_NE(body, nullptr) << "destroyed at the end of the frame";
    EXPECT_FALSE(body->activeSelf());
}

// Both bombers load their prefab, the hit and knock-hit effects, the entry effect and then the fade-out.
TEST_F(cChaseEnemy030Test, TheEntryEffectLoadsBeforeTheFadeOut) {
    for (void (*reload)() : {+[] { cChaseEnemy030::unload(); cChaseEnemy030::preload(); },
                             +[] { cChaseEnemy031::unload(); cChaseEnemy031::preload(); }}) {
        s_Loads.clear();
        Logger::setQuietWatcher(&RecordLoad);
        reload();
        Logger::setQuietWatcher(nullptr);
        const size_t knock = LoadIndex("Eff_KnockHit_Demo_00.prefab"), in = LoadIndex("Eff_Enemy_in_00.prefab"),
                     out = LoadIndex("Eff_AnimalEnemyFadeOut_M_00.prefab");
        EXPECT_LT(knock, in);
        EXPECT_LT(in, out);
        EXPECT_LT(out, s_Loads.size());
    }
    // Loaded outside a stage: the next test loads them again with its own templates.
    cChaseEnemy030::unload();
    cChaseEnemy031::unload();
}

// The bombers' death leaves the hit points to the step that caused it (a killing hit or a gimmick clears them).
TEST_F(cChaseEnemy030Test, TheDeathLeavesTheHitPoints) {
    StartRace();
    const Ref<cChaseEnemy030> e = RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 20, {30, 0, 0, 0, 0}));
    ASSERT_NE(e, nullptr);
    e->m_HP = 3;
    e->SetDead(cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_EQ(e->m_HP, 3);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_DEAD);
}

// The bomb's swell effect takes its seek scale on its own root only (a seek part further down keeps its scale), and
// the destruct effects' stop reaches their active fading parts only. The logic object is registered after the
// animator, before the live effects.
TEST_F(cChaseEnemy030Test, TheSwellsSeekScaleIsTheEffectsOwnAndItsStopSparesSwitchedOffParts) {
    StartRace();
    const Obj<TavroEngine::GameObject> org = Tovrin1::Sys::cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_003/Eff_ne005_003_Destruct_01.prefab");
    ASSERT_NE(org, nullptr);
    const Obj<TavroEngine::GameObject> part = TavroEngine::GameObject::Create(u"seekPart");
    part->transform()->set_parent(org->transform());
    part->AddComponent<Eff_SeekParticleScale>();
    for (const bool onRoot : {false, true}) {
        SCOPED_TRACE(onRoot ? "on the root too" : "on a part only");
        if (onRoot)
            org->AddComponent<Eff_SeekParticleScale>();
        const Ref<cChaseEnemy030> e =
            RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 20, {3, 100, 150, 2, 2}));
        ASSERT_NE(e, nullptr);
        const mbChaseEnemy030& b = *e->m_Beh;
        for (int32_t f = 0; f < 60 && b.m_destruct01 == nullptr; ++f)
            Frame();
        ASSERT_NE(b.m_destruct01, nullptr);
        ASSERT_NE(b.m_destruct00, nullptr);
        const Obj<Eff_SeekParticleScale> own = b.m_destruct01->GetComponent<Eff_SeekParticleScale>();
        EXPECT_EQ(own != nullptr, onRoot);
        if (own != nullptr)
            EXPECT_FLOAT_EQ(own->m_ScaleControl, b.ATK01_BOMB_SCALE * 0.05f);
        const Obj<Eff_SeekParticleScale> below =
            b.m_destruct01->transform()->Find(u"seekPart")->gameObject()->GetComponent<Eff_SeekParticleScale>();
        EXPECT_FLOAT_EQ(below->m_ScaleControl, 1.0f) << "a part's seek keeps its scale";
        std::vector<Obj<Eff_EnemyEffFade>> fades;
        for (const bool active : {true, false}) {
            const Obj<TavroEngine::GameObject> g = TavroEngine::GameObject::Create(active ? u"on" : u"off");
            g->transform()->set_parent(b.m_destruct00->transform());
            g->SetActive(active);
            fades.push_back(g->AddComponent<Eff_EnemyEffFade>());
        }
        Hit(*e, e->m_HP);
        Frame();
        EXPECT_TRUE(fades[0]->m_EffStop);
        EXPECT_FALSE(fades[1]->m_EffStop) << "switched off";
        for (int32_t f = 0; f < 60 && e->GetObject() != nullptr; ++f)
            Frame();
    }
    const ScriptClass& k = ScriptClassOf<mbChaseEnemy030>();
    const auto at = [&](const char* name) {
        for (size_t i = 0; i < k.fields.size(); ++i)
            if (k.fields[i].name == name)
                return int32_t(i);
        return -1;
    };
    EXPECT_EQ(at("m_Enemy"), at("m_Anim") + 1);
    EXPECT_EQ(at("m_destruct00"), at("m_Enemy") + 1);
}

} // namespace ChaseStageTests
