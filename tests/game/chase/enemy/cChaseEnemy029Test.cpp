// Enemy type 029, the winged caster: the entry's tuning rows, the aim and the thunder's wait window, the drain end
// to end (the player's hit points taken, the caster healed by the same amount, "MISS!" when the player is out of
// reach or invincible), the drained life's flight ending with its caster's hit points, and the thunder beam's
// attack record, length and fading colliders.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/enemy/types/cChaseEnemy029.h"
#include "game/chase/hud/cChaseNamePanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using TavroEngine::Vector3;

TEST(cChaseEnemy029Aim, TheYawAndTheThunderWindow) {
    EXPECT_NEAR(mbChaseEnemy029::AimYaw(Vector3(0, 0, -5)), 0.0f, 1e-3f) << "straight behind";
    EXPECT_NEAR(mbChaseEnemy029::AimYaw(Vector3(5, 0, 0)), -90.0f, 1e-3f);
    EXPECT_NEAR(mbChaseEnemy029::AimYaw(Vector3(-5, 0, 0)), -270.0f, 1e-3f) << "the same turn as 90";
    struct Row {
        Vector3 p;
        bool level;
    };
    for (const Row& r : {Row{{0.5f, 0, -0.9f}, true}, Row{{0.5f, 0, 3}, true}, Row{{1.0f, 0, 0}, false},
                         Row{{-0.99f, 0, 0}, true}, Row{{0, 0, -1.0f}, false}, Row{{0, 0, -1.1f}, false}})
        EXPECT_EQ(mbChaseEnemy029::PlayerLevel(r.p, 1.0f, 1.0f), r.level) << r.p.x << " " << r.p.z;
}

class cChaseEnemy029Test : public ChaseEnemyTest {
protected:
    template <class B> Ref<B> Find() const {
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr)
                return r;
        return nullptr;
    }
    bool Heard(const char* sound) const {
        return std::find(soundsThisFrame.begin(), soundsThisFrame.end(), sound) != soundsThisFrame.end();
    }
};

TEST_F(cChaseEnemy029Test, TheEntryTakesItsTuningOrTheFallbacks) {
    StartRace();
    const Ref<cChaseEnemy029> a = RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_01, 20, {0, 0, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    const mbChaseEnemy029& b = *a->m_Beh;
    for (const float v : {b.ATK01_WAIT1, b.ATK01_WAIT2, b.ATK01_WAIT3})
        EXPECT_FLOAT_EQ(v, 0.01f);
    EXPECT_FLOAT_EQ(b.ATK01_MOVE_SPD1, 0.05f);
    EXPECT_FLOAT_EQ(b.ATK01_RADIUS, 0.05f);
    EXPECT_TRUE(a->m_QuakeCancel);
    const Ref<cChaseEnemy029> c =
        RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_02, 30, {30, 100, 50, 20, 200, 150}));
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_WAIT1, 1.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_WAIT2, 0.5f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_RANGE, 2.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_WAIT3, 2.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK02_WAIT4, 1.5f);
    EXPECT_FLOAT_EQ(c->m_X, 1.0f);
    EXPECT_EQ(c->GetObject()->name(), System::String(u"enemy029_02"));
    const Ref<cChaseEnemy029> z = RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_02, 20, {0, 0, 0, 0, 0, 0}));
    ASSERT_NE(z, nullptr);
    for (const float v : {z->m_Beh->ATK02_WAIT1, z->m_Beh->ATK02_WAIT2, z->m_Beh->ATK02_WAIT3, z->m_Beh->ATK02_WAIT4})
        EXPECT_FLOAT_EQ(v, 0.01f);
    EXPECT_FLOAT_EQ(z->m_Beh->ATK02_RANGE, 0.1f);
    const size_t before = mm->get_ChaseEnemies().size();
    EXPECT_EQ(Enter(29, eItemKind::ENEMY_029_03, 20, {30, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(29, eItemKind::ENEMY_029_04, 20, {30, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(29, eItemKind::ENEMY_029_01, 20, {30, 0, 0, 0, 0}), nullptr) << "short";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// Kind 01 on the player's row: the chase, the mark, the circle and the drain hit on the bike. The hit takes the
// player's points as the player's hit handling does (into the record's m_LastDamage); the life flies back and the
// caster, hurt before, heals by what was drained.
TEST_F(cChaseEnemy029Test, TheDrainTakesThePlayersPointsAndHealsTheCasterBySoMuch) {
    StartRace();
    // The damage spread held at its middle: the heal is exactly what was drained.
    Tovrin1::GM::cBattleDamage::random01 = [] { return 0.5f; };
    SetParam(eStageParamKind::ENEMY_029_HP, 1000);
    const Ref<cChaseEnemy029> e =
        RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_01, 20, {0, 100, 20, 100, 40, 100}));
    ASSERT_NE(e, nullptr);
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    player.hp = 5000;
    // An attack record the prefab already carries stays as it is: the heal adds its own.
    const Obj<cChaseAttackInfo> own = e->m_Beh->gameObject()->AddComponent<cChaseAttackInfo>();
    own->m_Kind = eStageParamKind::ENEMY_029_ATTACK2;
    int64_t drained = 0, hpBeforeHeal = 0, playerBefore = 0;
    bool marked = false, circled = false, flew = false, recovered = false, missed = false;
    int32_t goneAt = -1;
    for (int32_t f = 0; f < 400 && goneAt < 0; ++f) {
        soundsThisFrame.clear();
        Frame();
        const bool recoverSound = Heard("se_chase_gargoyle_recover");
        missed = missed || Heard("se_miss");
        TraceFrame(f);
        if (f == 10)
            Hit(*e, 400);
        marked = marked || Find<cChaseBulletE0291>() != nullptr;
        circled = circled || Find<cChaseBulletE0294>() != nullptr;
        if (const Ref<cChaseBulletE0292> hit = Find<cChaseBulletE0292>(); hit != nullptr && drained == 0) {
            // The player's hit handling.
            const Obj<cChaseAttackInfo> cai = hit->GetObject()->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_029_ATTACK1);
            EXPECT_FLOAT_EQ(hit->m_Y, 0.5f);
            playerBefore = player.hp;
            bool noEffect = false;
            drained = mm->get_ChasePlayer()->ReducePlayerHP(cai->m_Kind, 1.0f, noEffect);
            cai->m_LastDamage = drained;
            ASSERT_GT(drained, 0);
            EXPECT_EQ(player.hp, playerBefore - drained);
            hpBeforeHeal = e->m_HP;
        }
        flew = flew || Find<cChaseBulletE0293>() != nullptr;
        if (recoverSound) {
            recovered = true;
            EXPECT_EQ(e->m_Beh->m_AbsorpVal, drained);
            EXPECT_EQ(e->m_HP - hpBeforeHeal, drained);
            EXPECT_EQ(own->m_Kind, eStageParamKind::ENEMY_029_ATTACK2);
            const auto infos = e->m_Beh->gameObject()->GetComponents<cChaseAttackInfo>();
            ASSERT_EQ(infos->Length(), 2);
            EXPECT_EQ((*infos)[1]->m_Kind, eStageParamKind::ABSORPTION);
        }
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_TRUE(marked);
    EXPECT_TRUE(circled);
    EXPECT_TRUE(flew);
    EXPECT_TRUE(recovered);
    EXPECT_FALSE(missed);
    EXPECT_GT(goneAt, 0) << "faded out and removed";
    Tovrin1::GM::cBattleDamage::random01 = nullptr;
    CompareGolden("enemy029_kind01");
}

// An invincible player gets "MISS!": no drain hit, no heal.
TEST_F(cChaseEnemy029Test, AnInvinciblePlayerIsMissed) {
    StartRace();
    const Ref<cChaseEnemy029> e =
        RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_01, 20, {0, 100, 20, 100, 40, 100}));
    ASSERT_NE(e, nullptr);
    bool missed = false, drained = false;
    const int32_t panels = Tovrin1::Common::cChaseNamePanel::s_Shown;
    for (int32_t f = 0; f < 200 && e->GetObject() != nullptr; ++f) {
        mm->get_ChasePlayer()->InvincibleCount = 1.0f;
        soundsThisFrame.clear();
        Frame();
        missed = missed || Heard("se_miss");
        drained = drained || Find<cChaseBulletE0292>() != nullptr || Heard("se_chase_gargoyle_recover");
    }
    EXPECT_TRUE(missed);
    EXPECT_FALSE(drained);
    EXPECT_EQ(Tovrin1::Common::cChaseNamePanel::s_Shown, panels + 1) << "one text panel";
    EXPECT_EQ(Tovrin1::Common::cChaseNamePanel::s_LastText, System::String(u"MISS!"));
}

// The drained life flies to its caster and ends in the frame the caster's hit points are found gone; a flight of
// no time ends on its first update; without a winged caster no flight is made.
TEST_F(cChaseEnemy029Test, TheFlightEndsWithItsCaster) {
    StartRace();
    const Ref<cChaseEnemy029> e =
        RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_02, 20, {30, 900, 900, 10, 10, 10}));
    ASSERT_NE(e, nullptr);
    Frame();
    const Ref<cChaseBulletE0293> flight = MakeRef<cChaseBulletE0293>(mm->gameObject());
    flight->m_ParentObj = e->m_Beh->gameObject();
    flight->LIFE_SPAN = 1.5f;
    ASSERT_NE(flight->EntryDirect(mm->transform(), 0, 0.5f, 20.0f), nullptr);
    mm->AddBullets(flight);
    EXPECT_FLOAT_EQ(flight->m_SplinePivot.y, (0.5f + flight->m_SplineEnd.y) * 0.5f + 5.0f);
    EXPECT_LE(std::fabs(flight->m_SplinePivot.x - (flight->m_SplineStart.x + flight->m_SplineEnd.x) * 0.5f), 2.0f);
    Frame();
    Frame();
    EXPECT_NEAR(flight->m_Z, 20.0f, 1e-3f) << "its first flying frame is at the start";
    for (int32_t f = 0; f < 10; ++f)
        Frame();
    ASSERT_NE(flight->GetObject(), nullptr);
    EXPECT_GT(flight->m_Z, 20.0f);
    e->m_HP = 0;
    Frame();
    EXPECT_EQ(flight->GetObject(), nullptr);

    const Ref<cChaseBulletE0293> none = MakeRef<cChaseBulletE0293>(mm->gameObject());
    EXPECT_EQ(none->EntryDirect(mm->transform(), 0, 0, 20.0f), nullptr) << "no caster";
    const Ref<cChaseEnemy029> g =
        RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_02, 20, {30, 900, 900, 10, 10, 10}));
    ASSERT_NE(g, nullptr);
    const Ref<cChaseBulletE0293> zero = MakeRef<cChaseBulletE0293>(mm->gameObject());
    zero->m_ParentObj = g->m_Beh->gameObject();
    zero->LIFE_SPAN = 0;
    ASSERT_NE(zero->EntryDirect(mm->transform(), 0, 0, 20.0f), nullptr);
    mm->AddBullets(zero);
    Frame();
    EXPECT_EQ(zero->GetObject(), nullptr);
}

// Kind 02 beside the player: aims, casts and the beam comes on the control object with the type's second attack
// and the range as its length; after the beam time its colliders are off; the caster fades and is removed with it.
TEST_F(cChaseEnemy029Test, TheThunderBeamHurtsForItsTimeThenFades) {
    StartRace();
    const Ref<cChaseEnemy029> e =
        RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_02, 20, {0, 100, 50, 20, 100, 50}));
    ASSERT_NE(e, nullptr);
    int32_t onAt = -1, offAt = -1, goneAt = -1;
    for (int32_t f = 0; f < 400 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        const Obj<TavroEngine::GameObject> beam = e->m_Beh->m_ThunderObj;
        if (beam == nullptr)
            continue;
        if (onAt < 0) {
            onAt = f;
            const Obj<cChaseAttackInfo> cai = beam->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_029_ATTACK2);
            EXPECT_FLOAT_EQ(beam->transform()->localScale().z, 2.0f);
            EXPECT_EQ(beam->transform()->parent()->gameObject(), e->GetControlObject());
        }
        const auto cols = beam->GetComponentsInChildren<TavroEngine::Collider>(true);
        if (offAt < 0 && cols->Length() > 0 && !(*cols)[0]->enabled())
            offAt = f;
    }
    ASSERT_GE(onAt, 0);
    EXPECT_NEAR(offAt - onAt, 30, 2) << "on for ATK02_WAIT3";
    EXPECT_NEAR(goneAt - offAt, 15 + 30, 3) << "the fade, then the fade-out to removal";
    CompareGolden("enemy029_kind02");
}

// The beam's end reaches its active parts only: their fades stop and their colliders go off, while a part switched
// off keeps its collider on and its fade running.
TEST_F(cChaseEnemy029Test, TheBeamsEndLeavesASwitchedOffPartAlone) {
    StartRace();
    const Ref<cChaseEnemy029> e =
        RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_02, 20, {0, 100, 50, 20, 100, 50}));
    ASSERT_NE(e, nullptr);
    struct Part {
        Obj<TavroEngine::Collider> col;
        Obj<Eff_EnemyEffFade> fade;
    };
    std::vector<Part> parts;
    bool ended = false;
    for (int32_t f = 0; f < 400 && !ended; ++f) {
        Frame();
        ASSERT_NE(e->GetObject(), nullptr) << "the beam ends before the caster goes";
        if (!parts.empty()) {
            ended = !parts[0].col->enabled();
            continue;
        }
        const Obj<TavroEngine::GameObject> beam = e->m_Beh->m_ThunderObj;
        if (beam == nullptr)
            continue;
        for (const bool active : {true, false}) {
            const Obj<TavroEngine::GameObject> g = TavroEngine::GameObject::Create(active ? u"on" : u"off");
            g->transform()->set_parent(beam->transform());
            g->SetActive(active);
            parts.push_back({g->AddComponent<TavroEngine::BoxCollider>(), g->AddComponent<Eff_EnemyEffFade>()});
        }
    }
    ASSERT_TRUE(ended) << "the beam was made and ended";
    EXPECT_TRUE(parts[0].fade->m_EffStop);
    EXPECT_FALSE(parts[1].fade->m_EffStop) << "switched off";
    EXPECT_TRUE(parts[1].col->enabled());
}

} // namespace ChaseStageTests
