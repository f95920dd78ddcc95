// Enemy type 064: every course entry answers null and makes nothing (its kinds, with floor ahead and a full target
// list); its behaviour, on an instance placed by hand, shows the enemy and plays its engine loop, drives every
// animator, turns the body white and removes its shadow once when the race closes, and holds a dead enemy a second
// before the kill state.

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy064.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy064Test : public ChaseEnemyTest {
protected:
    // An instance as a placement of its own would make it: the prefab, the behaviour's links, a second animator.
    Ref<cChaseEnemy064> Place() {
        // Listed with the stage, so its unload runs at the end of the test as a stage's does.
        cChaseEnemy::PreloadEnemy(64);
        const Ref<cChaseEnemy064> e = MakeRef<cChaseEnemy064>(mm->gameObject());
        const Obj<TavroEngine::GameObject> org = cChaseEnemy064::m_EnemyOrg;
        if (org == nullptr)
            return nullptr;
        e->m_Object = TavroEngine::Object::Instantiate(org, org->transform()->position(), org->transform()->rotation());
        TavroEngine::GameObject::Create(u"rider")->transform()->set_parent(e->m_Object->transform());
        e->m_Object->transform()->Find(u"rider")->gameObject()->AddComponent<TavroEngine::Animator>();
        e->m_Object->GetComponentInChildren<TavroEngine::Transform>()->gameObject()->AddComponent<Eff_EnemyFade2>();
        e->m_Beh = e->m_Object->GetComponent<mbChaseEnemy064>();
        e->m_Beh->m_Enemy = e;
        e->m_Beh->m_MakeMap = mm;
        e->m_HP = 100;
        return e;
    }
};

TEST_F(cChaseEnemy064Test, EveryCourseEntryAnswersNullAndMakesNothing) {
    StartRace();
    LogCapture log;
    const size_t before = mm->get_ChaseEnemies().size();
    for (eItemKind k : {eItemKind::ENEMY_064_01, eItemKind::ENEMY_064_02, eItemKind::ENEMY_064_03,
                        eItemKind::ENEMY_064_04, eItemKind::ENEMY_052_01})
        EXPECT_EQ(Enter(64, k, 20, {60, 100, 100, 100, 100, 100, 100, 100, 100, 100}), nullptr);
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
    EXPECT_NE(log.Text().find("cChaseEnemy064: entry ENEMY_064_01 is not a kind of this type"), std::string::npos);
    // The type's prefab and behaviour are loaded all the same.
    EXPECT_NE(cChaseEnemy064::m_EnemyOrg, nullptr);
}

TEST_F(cChaseEnemy064Test, TheBehaviourPlaysItsLoopDrivesEveryAnimatorAndFadesWhiteOnceAtTheClose) {
    StartRace();
    const Ref<cChaseEnemy064> e = Place();
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy064> b = e->m_Beh;
    bool loop = false;
    for (int i = 0; i < 12; ++i) {
        Frame();
        for (const std::string& s : soundsThisFrame)
            loop = loop || s == "se_chase_sennai_engine_loop";
    }
    EXPECT_TRUE(loop) << "the engine loop 0.2 s in";
    ASSERT_NE(b->m_Anims, nullptr);
    ASSERT_EQ(b->m_Anims->Length(), 2) << "the model's and the rider's";
    EXPECT_NE(b->m_SeBody, nullptr);
    EXPECT_NE(e->m_Object->transform()->Find(u"shadow"), nullptr);
    mm->m_raceStat = eRaceStat::CLOSING;
    Frame();
    EXPECT_TRUE(b->m_closedRace);
    EXPECT_EQ(e->m_Object->transform()->Find(u"shadow"), nullptr) << "the shadow went";
    const Obj<Eff_EnemyFade2> fade = e->m_Object->GetComponentInChildren<Eff_EnemyFade2>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->reverse);
    EXPECT_FLOAT_EQ(fade->m_fade_in, 0.07f);
    fade->m_fade_in = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(fade->m_fade_in, 1.0f) << "once only";
}

TEST_F(cChaseEnemy064Test, ADeadEnemyIsHeldASecondThenKilledOnce) {
    StartRace();
    const Ref<cChaseEnemy064> e = Place();
    ASSERT_NE(e, nullptr);
    Frame();
    e->m_HP = 0;
    Frame();
    EXPECT_TRUE(e->m_Beh->m_enemyDeaded) << "the type's own flag";
    for (int i = 0; i < 25; ++i)
        Frame();
    EXPECT_NE(e->m_Eai, cChaseEnemy064::EAI_KILL) << "held a second";
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(e->m_Eai, cChaseEnemy064::EAI_KILL);
}

// The death stops the control node's sound only while it runs (the running mark stays without a control node);
// a fade-out with the body node but no object still marks the enemy going.
TEST_F(cChaseEnemy064Test, TheDeathStopsTheRunningSoundOnlyWithAControlNodeAndAFadeOutNeedsOnlyTheBodyNode) {
    StartRace();
    const Ref<cChaseEnemy064> bare = Place();
    ASSERT_NE(bare, nullptr);
    bare->m_Running = true;
    bare->SetDead(cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_TRUE(bare->m_Running) << "no control node: nothing to stop";
    const Ref<cChaseEnemy064> e = Place();
    ASSERT_NE(e, nullptr);
    e->m_ObjControl = TavroEngine::GameObject::Create(u"control");
    e->m_ObjControl->AddComponent<TavroEngine::AudioSource>();
    e->m_Running = true;
    e->SetDead(cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_FALSE(e->m_Running);

    const Ref<cChaseEnemy064> f = Place();
    ASSERT_NE(f, nullptr);
    f->m_TargetTrans = f->m_Object->transform();
    f->m_Object = nullptr;
    f->SetFadeIn(false);
    EXPECT_TRUE(f->get_Disappear());
}

} // namespace ChaseStageTests
