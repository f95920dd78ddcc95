// Enemy type 080, the second family's winged creature: the entries' tuning (the poison's damage 1 below 1, the rest
// scaling 0 to 0), the refused kinds; the tail attack (sinking from 3 to 1, closing to 0.6, the dash with its thrust
// carrying 080's first attack, the escape and the hand-over); the tornado sent at the player's place from 2 ahead,
// carrying 080's second attack, fading as it leaves the road (the fade reaching its active parts only).

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletTornadoCreature.h"
#include "game/chase/enemy/types/cChaseEnemy080.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy080Test : public ChaseEnemyTest {
protected:
    std::vector<Ref<cChaseBulletE0801>> Tornados() const {
        std::vector<Ref<cChaseBulletE0801>> out;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<cChaseBulletE0801> r = RefAs<cChaseBulletE0801>(b); r != nullptr)
                out.push_back(r);
        return out;
    }
};

TEST_F(cChaseEnemy080Test, TheEntriesTakeTheirTuningAndRefuseTheOtherKinds) {
    StartRace();
    const Ref<cChaseEnemy080> a =
        RefAs<cChaseEnemy080>(Enter(80, eItemKind::ENEMY_080_01, 20, {30, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    const mbChaseEnemy080& b = *a->m_Beh;
    EXPECT_FLOAT_EQ(b.ATK01_MOVE_SPD, 0);
    EXPECT_FLOAT_EQ(b.ATK01_POISON_RATE, 0);
    EXPECT_FLOAT_EQ(b.ATK01_POISON_DAMAGE, 1.0f) << "1 below 1";
    EXPECT_FLOAT_EQ(a->m_Xadd, 0.5f);
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    EXPECT_FLOAT_EQ(a->m_OrbiumHitOffsetY, 1.0f);
    EXPECT_EQ(a->get_SE_SWORD_HIT(), System::String(u"se_sword_hit_02"));
    EXPECT_EQ(a->get_STATE_DEATH(), b.STATE_DEATH);
    EXPECT_EQ(a->get_STATE_DAMAGE(), System::String(u"Damage"));
    EXPECT_FLOAT_EQ(a->get_POS_Z_LIMIT(), b.POS_Z_LIMIT);
    const Ref<cChaseEnemy080> c =
        RefAs<cChaseEnemy080>(Enter(80, eItemKind::ENEMY_080_01, 30, {30, 20, 60, 30, 100, 300, 300, 50, 5}));
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_MOVE_SPD, 0.2f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_ATK_MOVE_SPD, 0.3f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_POISON_RATE, 30.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_POISON_INTERVAL, 0.5f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_POISON_DAMAGE, 5.0f);
    EXPECT_FLOAT_EQ(c->m_Xadd, -0.5f);
    const Ref<cChaseEnemy080> d = RefAs<cChaseEnemy080>(Enter(80, eItemKind::ENEMY_080_02, 20, {30, 100, 300, 30, 50}));
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->m_Beh->ATK02_WAIT1_TIME, 1.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->ATK02_ATK_MOVE_TIME, 3.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->ATK02_ATK_MOVE_SPD, 3.0f) << "tenths";
    EXPECT_EQ(d->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
    EXPECT_EQ(d->GetObject()->name(), System::String(u"enemy080_02"));
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_080_03, eItemKind::ENEMY_080_04})
        EXPECT_EQ(Enter(80, k, 20, {30, 0, 0, 0, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(80, eItemKind::ENEMY_080_01, 20, {30, 0, 0, 0, 0}), nullptr) << "the tail reads nine";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// The entry's tuning by kind, as the behaviour may call it again: each attack sets its pattern, its values and the
// object's name; another kind or a short list sets nothing. The sound call-back plays on the behaviour's body.
TEST_F(cChaseEnemy080Test, TheEntryParameterCallsAndTheBehaviourForwarders) {
    StartRace();
    const Ref<cChaseEnemy080> a =
        RefAs<cChaseEnemy080>(Enter(80, eItemKind::ENEMY_080_01, 20, {30, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->setEntryParameter(eItemKind::ENEMY_080_02, std::vector<int32_t>{30, 100, 300, 30, 50}));
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK02_ATK_MOVE_SPD, 3.0f);
    EXPECT_EQ(a->GetObject()->name(), System::String(u"enemy080_02"));
    EXPECT_FALSE(a->setEntryParameter(eItemKind::ENEMY_080_03, std::vector<int32_t>(9, 1)));
    EXPECT_FALSE(a->setAttack1EntryParameter(std::vector<int32_t>{30, 1, 1}));
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
    EXPECT_TRUE(a->setAttack1EntryParameter(std::vector<int32_t>{30, 20, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_MOVE_SPD, 0.2f);
    EXPECT_EQ(a->GetObject()->name(), System::String(u"enemy080_01"));
    Frame(); // the behaviour's Start wires its sound body and animator
    soundsThisFrame.clear();
    a->playAudio(a->m_Beh->SE_SWORD_HIT);
    EXPECT_EQ(std::count(soundsThisFrame.begin(), soundsThisFrame.end(), a->m_Beh->SE_SWORD_HIT.ToUTF8()), 1);
    // The appearance under its one name, with and without the aimed wait; the tornado leaves nothing to destroy.
    EXPECT_NE(a->m_Beh->actionAppearCoroutine(), nullptr);
    EXPECT_NE(a->m_Beh->actionAppearCoroutine(0.5f), nullptr);
    const Obj<TavroEngine::GameObject> thrust = TavroEngine::GameObject::Create(u"thrust");
    a->m_Beh->m_thrustEffect = thrust;
    a->m_Beh->destroyTornadeEffect();
    EXPECT_EQ(a->m_Beh->m_thrustEffect, thrust);
}

// The start sounds: the appear sound in the behaviour's first frame, the wing loop 0.2 s later. A death (the dead
// state with hit points left) is the stop test's request, which Update turns into the one death: held still a
// second, then handed over.
TEST_F(cChaseEnemy080Test, TheAppearSoundStartsAtOnceAndUpdateStartsTheDeathTheStopTestAsksFor) {
    StartRace();
    const Ref<cChaseEnemy080> e =
        RefAs<cChaseEnemy080>(Enter(80, eItemKind::ENEMY_080_01, 20, {3, 50, 60, 30, 50, 0, 0, 0, 0}));
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy080> b = e->m_Beh;
    int32_t appearAt = -1, loopAt = -1;
    for (int32_t f = 0; f < 12; ++f) {
        soundsThisFrame.clear();
        Frame();
        const auto heard = [&](const System::String& s) {
            return std::count(soundsThisFrame.begin(), soundsThisFrame.end(), s.ToUTF8()) > 0;
        };
        if (appearAt < 0 && heard(b->SE_APPEAR))
            appearAt = f;
        if (loopAt < 0 && heard(b->SE_MOVE))
            loopAt = f;
    }
    EXPECT_EQ(appearAt, 0) << "the behaviour's first frame";
    EXPECT_NEAR(loopAt - appearAt, 6, 1);
    EXPECT_FALSE(b->m_needActionDead);
    e->m_State = cChaseEnemy::eAIState::AI_STATE_DEAD;
    EXPECT_TRUE(b->checkStopEnemyUpdate());
    EXPECT_TRUE(b->m_needActionDead) << "the base test asks for the death";
    EXPECT_FALSE(b->m_deadedEnemy) << "and leaves it to Update";
    Frame();
    EXPECT_TRUE(b->m_deadedEnemy);
    int32_t killAt = -1;
    for (int32_t f = 0; f < 60 && killAt < 0; ++f) {
        if (e->m_Eai == cChaseEnemy080::EAI_KILL)
            killAt = f;
        Frame();
    }
    EXPECT_NEAR(killAt, 31, 2) << "the base's frame and still second, then the hand-over";
}

// The thrust sound of the dash: once in the first frame of each 0.15 s cycle (five frames at 30 per second), and
// none in the frame in which the dash's time runs out, even when that frame would open a cycle (0.35 s and 0.52 s
// run out in the first frame of the third and the fourth); a hold ends it before any.
TEST_F(cChaseEnemy080Test, TheThrustSoundStartsEachCycleUntilTheDashsTimeRunsOut) {
    StartRace();
    // No approach speed: the attack stays in its approach, which plays no thrust.
    const Ref<cChaseEnemy080> e =
        RefAs<cChaseEnemy080>(Enter(80, eItemKind::ENEMY_080_01, 20, {30, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy080> b = e->m_Beh;
    for (int i = 0; i < 3; ++i)
        Frame();
    struct Case {
        float total;
        bool held;
        int32_t plays;
    };
    for (const Case c : {Case{0.32f, false, 2}, Case{0.35f, false, 2}, Case{0.52f, false, 3}, Case{0.35f, true, 0}}) {
        e->m_FreezeCount = c.held ? 5.0f : 0.0f;
        soundsThisFrame.clear();
        b->StartCoroutine(b->playThrustAudioCoroutine(0.15f, 0, c.total));
        for (int i = 0; i < 25; ++i)
            Frame();
        EXPECT_EQ(std::count(soundsThisFrame.begin(), soundsThisFrame.end(), b->SE_THRUST.ToUTF8()), c.plays)
            << c.total << " held " << c.held;
    }
    e->m_FreezeCount = 0;
}

// The tail attack: from height 3 it sinks to 1 in a second, closes on the player, dashes with its thrust (080's
// first attack), waits, escapes and fades, and is handed over.
TEST_F(cChaseEnemy080Test, TheTailAttackSinksClosesDashesAndEscapes) {
    StartRace();
    const Ref<cChaseEnemy080> e =
        RefAs<cChaseEnemy080>(Enter(80, eItemKind::ENEMY_080_01, 20, {3, 50, 60, 30, 50, 0, 0, 0, 0}));
    ASSERT_NE(e, nullptr);
    int32_t thrustAt = -1, escapeAt = -1, goneAt = -1;
    float firstY = -1, yAfterSink = -1;
    for (int32_t f = 0; f < 600 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (escapeAt < 0 && e->m_Beh->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(
                                e->m_Beh->ATK_RISE_FADEOUT_KINETRA_NAME))
            escapeAt = f;
        if (f == 1)
            firstY = e->m_Beh->m_Y;
        if (f == 35)
            yAfterSink = e->m_Beh->m_Y;
        if (thrustAt < 0 && e->m_Beh->m_thrustEffect != nullptr) {
            thrustAt = f;
            const Obj<cChaseAttackInfo> cai = e->m_Beh->m_thrustEffect->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_080_ATTACK1);
            EXPECT_FALSE(e->m_Beh->m_enableDamageMotion) << "no damage motion through the dash";
        }
    }
    EXPECT_NEAR(firstY, 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(yAfterSink, 1.0f);
    ASSERT_GT(thrustAt, 30);
    ASSERT_GT(goneAt, thrustAt);
    // The dash (0.6 s) and the wait (0.5 s), then the escape motion; from its start the 2.5 s fade.
    ASSERT_GT(escapeAt, thrustAt);
    EXPECT_GE(escapeAt - thrustAt, 33 - 2);
    EXPECT_NEAR(goneAt - escapeAt, 75, 4);
    CompareGolden("enemy080_kind01");
}

// The tornado attack: after its hover and the attack motion's second of aim, the tornado leaves from 2 ahead of the
// creature towards where the player is, with 080's second attack, and fades as it leaves the road.
TEST_F(cChaseEnemy080Test, TheTornadoGoesAtThePlayersPlaceAndFadesAtTheRoadsEdge) {
    StartRace();
    const Ref<cChaseEnemy080> e = RefAs<cChaseEnemy080>(Enter(80, eItemKind::ENEMY_080_02, 40, {6, 50, 300, 30, 50}));
    ASSERT_NE(e, nullptr);
    Ref<cChaseBulletE0801> tornado;
    int32_t motionAt = -1, firedAt = -1, fadedAt = -1;
    for (int32_t f = 0; f < 400 && fadedAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (motionAt < 0 && e->GetObject() != nullptr &&
            e->m_Beh->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(e->m_Beh->ATK02_ATK_MOTION_KINETRA_NAME))
            motionAt = f;
        if (tornado == nullptr && !Tornados().empty()) {
            tornado = Tornados().front();
            firedAt = f;
            const Obj<cChaseAttackInfo> cai = tornado->GetObject()->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_080_ATTACK2);
            EXPECT_LT(tornado->m_X, e->m_Beh->m_X) << "it starts ahead of the creature towards the player";
            EXPECT_LT(tornado->BULLET_DIRECTION.x, 0) << "the player is to the left";
        }
        if (tornado != nullptr && tornado->m_State == cChaseEnemy::eAIState::AI01_STATE_ACCEL2 && fadedAt < 0) {
            fadedAt = f;
            EXPECT_LT(tornado->m_X, -cChaseBulletE0801::ROAD_WIDTH);
        }
    }
    ASSERT_GT(firedAt, 0);
    ASSERT_GE(motionAt, 1 + 15 - 2) << "a frame and the 0.5 s hover before the attack motion";
    EXPECT_NEAR(firedAt - motionAt, 30, 4) << "the second of aim once the attack motion plays";
    ASSERT_GT(fadedAt, firedAt) << "it left the road and faded";
    CompareGolden("enemy080_kind02");
    // The fade lasts a second, then the tornado is gone in its last state.
    int32_t goneAfter = 0;
    while (tornado->GetObject() != nullptr && goneAfter < 100) {
        Frame();
        ++goneAfter;
    }
    EXPECT_NEAR(goneAfter, 30, 2);
    EXPECT_EQ(tornado->m_State, cChaseEnemy::eAIState::AI01_STATE_ACCEL3);
}

// The fade stops the fades and silences the sounds of the tornado's active parts; a part its prefab keeps switched
// off is left as it is.
TEST_F(cChaseEnemy080Test, TheTornadosFadeReachesItsActivePartsOnly) {
    StartRace();
    const Ref<cChaseBulletE0801> tornado = MakeRef<cChaseBulletE0801>(mm->gameObject());
    tornado->BULLET_DIRECTION = TavroEngine::Vector3(1, 0, 0);
    ASSERT_NE(tornado->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    std::vector<Obj<TavroEngine::GameObject>> parts;
    for (const bool active : {true, false}) {
        const Obj<TavroEngine::GameObject> part = TavroEngine::GameObject::Create(active ? u"glow" : u"spare");
        part->transform()->set_parent(tornado->GetObject()->transform());
        part->AddComponent<Eff_EnemyEffFade>();
        part->AddComponent<TavroEngine::AudioSource>()->set_volume(1.0f);
        part->SetActive(active);
        parts.push_back(part);
    }
    tornado->fadeOutEffect();
    for (const Obj<TavroEngine::GameObject>& part : parts) {
        const bool active = part->activeSelf();
        EXPECT_EQ(part->GetComponent<Eff_EnemyEffFade>()->m_EffStop, active) << part->name().ToUTF8();
        EXPECT_EQ(part->GetComponent<TavroEngine::AudioSource>()->volume(), active ? 0.0f : 1.0f)
            << part->name().ToUTF8();
    }
}

} // namespace ChaseStageTests
