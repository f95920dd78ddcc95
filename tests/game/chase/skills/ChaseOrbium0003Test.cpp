// The cure skill: one heal a cast by the attack value (the regeneration support's by its own value), DOUBLE and
// TRIPLE one second apart, the tier's effect riding with the player for 5 s, the convoy's boss-slot cure with
// ZODEROD, and a tier without its template healing nothing while the schedule still runs.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/skills/cChaseOrbium0003.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

#include <memory>

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::cOrbiumAction;
using Tovrin1::GM::eOrbiumAction;

// action1 chooses the tier and action2 the number of casts or the convoy extra. The default attack
// of 30 is what one cast adds to the player's hit points.
std::shared_ptr<cOrbiumAction> Cure(eOrbiumAction a1, eOrbiumAction a2 = eOrbiumAction::NONE, int64_t attack = 30) {
    auto ma = std::make_shared<cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
    ma->action1 = a1;
    ma->action2 = a2;
    ma->attack = attack;
    return ma;
}

void DropCureTemplates() {
    cChaseOrbium0003010::unload();
    cChaseOrbium0003020::unload();
    cChaseOrbium0003030::unload();
}

class ChaseOrbium0003Test : public ChaseStageTest {
protected:
    // Hit points are written after the stage is built and stepped, replacing whatever that left
    // there. Starting at 100 of 1000 leaves room for each heal in these tests, so no expected sum
    // touches the maximum: three casts of 30 end at 190.
    void SetUp() override {
        ChaseStageTest::SetUp();
        cBattleParam::Reset();
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
        DropCureTemplates();
        BuildStage(true);
        Step();
        auto& p = cBattleParam::instance()->player;
        p.hpMax = 1000;
        p.hp = 100;
        // A boss with hit points, so the boss mission is not won on its first goal test (a win clears every
        // projectile, the cures with them).
        cBattleParam::instance()->enemy.hp = cBattleParam::instance()->enemy.hpMax = 1000;
    }
    void TearDown() override {
        DropCureTemplates();
        // The goal is static and the convoy test changes it, so it is put back for whatever test
        // runs next.
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
        ChaseStageTest::TearDown();
    }
    static int64_t Hp() { return cBattleParam::instance()->player.hp; }
    // Frames of 1/60 s for `seconds` of game time.
    void StepFor(double seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i)
            Step();
    }
    // Frames until `obj` has no object; the game time they took (what the objects' timers count).
    template <class T> double LifeOf(const Ref<T>& obj, int limit = 1200) {
        double t = 0;
        for (int i = 0; i < limit && obj->GetObject() != nullptr; ++i) {
            Step();
            t += TavroEngine::Time::deltaTime();
        }
        return t;
    }
    // Asking for the common cure class finds an effect of any tier, whichever of the three
    // concrete classes was entered.
    template <class T> std::vector<Ref<T>> Live() const {
        std::vector<Ref<T>> found;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (b != nullptr && b->GetObject() != nullptr)
                if (T* t = dynamic_cast<T*>(b.Get()))
                    found.push_back(Ref<T>(t));
        return found;
    }
    // The casting behaviour outlives its last heal by one interval, so this can be true while no
    // further heal is due.
    bool Casting() const { return mm->gameObject()->GetComponent<cChaseOrbium0003Beh>() != nullptr; }
};

TEST_F(ChaseOrbium0003Test, EachCastHealsByTheAttackValueOneSecondApart) {
    RegisterSkillTemplate(cChaseOrbium0003010::PATH);
    const struct {
        eOrbiumAction a2;
        int casts;
    } cases[] = {
        {eOrbiumAction::NONE, 1}, {eOrbiumAction::DOUBLE, 2}, {eOrbiumAction::TRIPLE, 3}, {eOrbiumAction::ZODEROD, 1}};
    for (const auto& c : cases) {
        cBattleParam::instance()->player.hp = 100;
        cChaseOrbiumMisc::FireOrbium(Cure(eOrbiumAction::CURE, c.a2), mm->gameObject());
        Step();
        EXPECT_EQ(Hp(), 130) << "the first heal at the tap, action2 " << int(c.a2);
        // For the second cast, 54 frames reach 0.9 s and the hit points must still be 130; 9 more
        // reach 1.05 s and they must be 160. The third is looked for between 1.95 s and 2.1 s, so
        // the window still holds the two-second mark.
        for (int k = 1; k < c.casts; ++k) {
            StepFor(0.9);
            EXPECT_EQ(Hp(), 100 + 30 * k) << "not before the second";
            StepFor(0.15);
            EXPECT_EQ(Hp(), 130 + 30 * k) << "cast " << k + 1;
        }
        EXPECT_TRUE(Casting());
        // The wait for the end also guards the next row: a behaviour left running could add a heal
        // of its own to the next row's sum.
        StepUntil([&] { return !Casting(); }, 200);
        EXPECT_FALSE(Casting()) << "the behaviour removes itself after its casts";
        EXPECT_EQ(Hp(), 100 + 30 * c.casts) << "no more heals, action2 " << int(c.a2);
    }
}

TEST_F(ChaseOrbium0003Test, EachTierShowsItsEffectRidingWithThePlayerForFiveSeconds) {
    RegisterSkillTemplate(cChaseOrbium0003010::PATH);
    RegisterSkillTemplate(cChaseOrbium0003020::PATH);
    RegisterSkillTemplate(cChaseOrbium0003030::PATH);
    const struct {
        eOrbiumAction action;
        const char* effect;
    } tiers[] = {{eOrbiumAction::CURE, "cChaseOrbium0003010"},
                 {eOrbiumAction::CURE_II, "cChaseOrbium0003020"},
                 {eOrbiumAction::CURE_III, "cChaseOrbium0003030"}};
    for (const auto& t : tiers) {
        cChaseOrbiumMisc::FireOrbium(Cure(t.action), mm->gameObject());
        Step();
        const auto cures = Live<cChaseOrbiumCure>();
        ASSERT_EQ(cures.size(), 1u) << t.effect;
        const Ref<cChaseOrbiumCure> cure = cures[0];
        EXPECT_EQ(cure->GetScriptClass().name, std::string(t.effect));
        EXPECT_EQ(cure->m_Type, 0);
        EXPECT_EQ(cure->GetObject()->GetComponent<cChaseAttackInfo>(), nullptr) << "a cure hurts nothing";
        // Entry places the effect at height 1.0, and it takes the player's position only when it
        // runs, so one more frame is needed before the position is compared.
        Step();
        EXPECT_FLOAT_EQ(cure->m_Y, mm->GetPlayerY()) << "at the player's height, not the entry's 1.0";
        EXPECT_FLOAT_EQ(cure->m_X, mm->GetPlayerX());
        EXPECT_FLOAT_EQ(cure->m_Z, mm->GetPlayerZ());
        // Waiting out the life also clears the way for the next tier, which expects exactly one
        // live cure.
        EXPECT_NEAR(LifeOf(cure), 5.0, 0.05) << "5 s";
        StepUntil([&] { return !Casting(); }, 200);
    }
}

TEST_F(ChaseOrbium0003Test, InAConvoyZoderodAlsoCuresTheBossSlotOnceAtTheTap) {
    RegisterSkillTemplate(cChaseOrbium0003020::PATH);
    // The boss slot is filled with a plain enemy at a known place and a boss behaviour on its own
    // object. The goal is switched to CONVOY only after that, with the stage already built, so the
    // first convoy frame finds the slot occupied.
    const Ref<cChaseEnemy> escort = MakeRef<cChaseEnemy>(mm->gameObject());
    escort->m_X = 1.5f;
    escort->m_Z = 4.0f;
    mm->set_ChaseBoss(escort);
    const Obj<GameObject> bossObj = GameObject::Create("escort");
    mm->m_BossBehaviour = bossObj->AddComponent<cBossBehaviour>();
    auto& slot = cBattleParam::instance()->enemy;
    slot.hpMax = 500;
    slot.hp = 200;
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::CONVOY;
    cChaseOrbiumMisc::FireOrbium(Cure(eOrbiumAction::CURE_II, eOrbiumAction::ZODEROD, 40), mm->gameObject());
    Step();
    EXPECT_EQ(slot.hp, 240) << "the boss slot, by the attack value";
    EXPECT_EQ(Hp(), 140) << "and the player by the coroutine";
    const auto cures = Live<cChaseOrbiumCure>();
    ASSERT_EQ(cures.size(), 2u);
    // The two effects are told apart by m_Type, 1 for the slot and 0 for the player, so the test
    // does not depend on which was registered first.
    const Ref<cChaseOrbiumCure> onSlot = cures[0]->m_Type == 1 ? cures[0] : cures[1];
    EXPECT_EQ(onSlot->m_Type, 1);
    EXPECT_FLOAT_EQ(onSlot->m_Y, 0.0f);
    // Moving the escort shows that the effect follows it and does not just keep its entry place.
    // The escort's z is relative to the boss position, so the expected value is 4.0 plus
    // GetBossZ().
    escort->m_X = -1.0f;
    Step();
    Step();
    EXPECT_FLOAT_EQ(onSlot->m_X, -1.0f) << "it follows the slot";
    EXPECT_FLOAT_EQ(onSlot->m_Z, 4.0f + mm->GetBossZ());
    EXPECT_FLOAT_EQ(onSlot->m_Y, 0.0f);
    StepUntil([&] { return !Casting(); }, 200);
    EXPECT_EQ(slot.hp, 240) << "once";
    // Takes the test's escort and behaviour out of the manager before the fixture tears the stage
    // down.
    mm->set_ChaseBoss(nullptr);
    mm->m_BossBehaviour = nullptr;
}

TEST_F(ChaseOrbium0003Test, TheRegenerationSupportHealsByItsOwnValue) {
    RegisterSkillTemplate(cChaseOrbium0003010::PATH);
    // The behaviour is added by hand, and its fields must be set before the first step, because
    // that step already heals. With 5000 as attack and 75 as the support's value, 100 + 75 = 175
    // shows which of the two was used.
    const Obj<cChaseOrbium0003Beh> beh = mm->gameObject()->AddComponent<cChaseOrbium0003Beh>();
    beh->m_OrbiumAction = Cure(eOrbiumAction::CURE, eOrbiumAction::NONE, 5000);
    beh->m_SupportSkill = true;
    beh->m_SSHealVal = 75;
    Step();
    EXPECT_EQ(Hp(), 175);
}

TEST_F(ChaseOrbium0003Test, ATierWithoutItsTemplateHealsNothingAndStillRunsItsIntervals) {
    LogCapture log;
    const size_t before = mm->GetBullets().size();
    cChaseOrbiumMisc::FireOrbium(Cure(eOrbiumAction::CURE_III, eOrbiumAction::DOUBLE), mm->gameObject());
    Step();
    EXPECT_EQ(Hp(), 100);
    EXPECT_EQ(mm->GetBullets().size(), before) << "nothing registered";
    EXPECT_TRUE(log.Contains("no template"));
    // 1.05 s is past the first interval and inside the second. A missing effect does not shorten
    // the schedule here, and each cast without a template skips its heal too, so the hit points
    // stay at 100 to the end.
    StepFor(1.05);
    EXPECT_TRUE(Casting()) << "the second interval still runs";
    StepUntil([&] { return !Casting(); }, 200);
    EXPECT_FALSE(Casting());
    EXPECT_EQ(Hp(), 100);
}

} // namespace
} // namespace ChaseStageTests
