// The gravity skill: the tap's bullet, shoot-out and all-range field, the bullet's straight flight and its burst into
// a field (on a hit, past a wall, never after its 3 s), the field's record and life, the hit effect found by name,
// and the entries that have no template.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/skills/cChaseOrbium0002.h"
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
using Tovrin1::GM::cOrbiumAction;
using Tovrin1::GM::eOrbiumAction;

// Id 13, element 2 and the attack are values the tests read back from the attack records of the
// bullet and its fields. The attack is a parameter so that a test can use a number other than the
// default 250 and see which cast a record came from.
std::shared_ptr<cOrbiumAction> Gravity(eOrbiumAction a2 = eOrbiumAction::NONE, int64_t attack = 250) {
    auto ma = std::make_shared<cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
    ma->action1 = eOrbiumAction::GRAVITY;
    ma->action2 = a2;
    ma->action1ID = 13;
    ma->attack = attack;
    ma->element = 2;
    return ma;
}

// These templates are static too. The set covers each gravity kind, since a single one left loaded
// would let the no-template test enter something.
void DropGravityTemplates() {
    cChaseOrbium0002010::unload();
    cChaseOrbium0002011::unload();
    cChaseOrbium0002012::unload();
    cChaseOrbium0002013::unload();
    cChaseOrbium0002014::unload();
}

class ChaseOrbium0002Test : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::GM::cBattleParam::Reset();
        DropGravityTemplates();
        BuildStage(true);
        Step();
    }
    void TearDown() override {
        DropGravityTemplates();
        ChaseStageTest::TearDown();
    }
    // Called by the tests that need projectiles and not by SetUp, which leaves the no-template
    // test with an empty registry.
    static void RegisterAll() {
        RegisterSkillTemplate(cChaseOrbium0002010::PATH, true);
        RegisterSkillTemplate(cChaseOrbium0002011::PATH);
        RegisterSkillTemplate(cChaseOrbium0002012::PATH);
        RegisterSkillTemplate(cChaseOrbium0002013::PATH, true);
        RegisterSkillTemplate(cChaseOrbium0002014::PATH, true);
    }
    // Frames of 1/60 s for `seconds` of game time.
    void StepFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off, so a product that lands
        // just under a whole number does not lose a frame: 0.1 s gives 6 frames.
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i)
            Step();
    }
    // Frames until `obj` has no object; the game time they took (what the objects' timers count).
    template <class T> double LifeOf(const Ref<T>& obj, int limit = 1200) {
        // The reference keeps the projectile readable after its game object is gone, so GetObject
        // turning null is the sign of its end. An object that never ends stops the count at 1200
        // frames, about 20 s, which fails the callers' 5 s and 10 s checks instead of hanging.
        double t = 0;
        for (int i = 0; i < limit && obj->GetObject() != nullptr; ++i) {
            Step();
            t += TavroEngine::Time::deltaTime();
        }
        return t;
    }
    // The result keeps the order of the manager's list, and callers rely on that: the last entry
    // is taken as the newest.
    template <class T> std::vector<Ref<T>> Live() const {
        std::vector<Ref<T>> found;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (b != nullptr && b->GetObject() != nullptr)
                if (T* t = dynamic_cast<T*>(b.Get()))
                    found.push_back(Ref<T>(t));
        return found;
    }
    // The tap's new bullet (null when none came).
    Ref<cChaseOrbium0002014> Fire(eOrbiumAction a2 = eOrbiumAction::NONE, int64_t attack = 250) {
        // Bullets of earlier taps may still be flying, so a new one is recognised by the count
        // having grown over the one step in which the behaviour fires. Without growth the result
        // is null rather than an old bullet.
        const size_t before = Live<cChaseOrbium0002014>().size();
        cChaseOrbiumMisc::FireOrbium(Gravity(a2, attack), mm->gameObject());
        Step();
        const auto bullets = Live<cChaseOrbium0002014>();
        return bullets.size() > before ? bullets.back() : nullptr;
    }
};

TEST_F(ChaseOrbium0002Test, ATapFiresOneBulletAndAShootOutAtThePlayerWhateverIsConnected) {
    RegisterAll();
    for (const eOrbiumAction a2 : {eOrbiumAction::NONE, eOrbiumAction::DOUBLE, eOrbiumAction::TRIPLE}) {
        // Only bullets are cleared between the rows. Earlier shoot-outs may still be alive, so
        // this row is judged by the increase of one, not by the total.
        const size_t shootsBefore = Live<cChaseOrbium0002011>().size();
        const float px = mm->GetPlayerX();
        const Ref<cChaseOrbium0002014> bullet = Fire(a2);
        ASSERT_NE(bullet, nullptr) << "one bullet a tap, action2 " << int(a2);
        EXPECT_EQ(mm->gameObject()->GetComponent<cChaseOrbium0002Beh>(), nullptr) << "the behaviour removed itself";
        EXPECT_EQ(Live<cChaseOrbium0002011>().size(), shootsBefore + 1);
        EXPECT_FLOAT_EQ(bullet->m_X, px);
        EXPECT_FLOAT_EQ(bullet->m_Y, 1.0f);
        EXPECT_FLOAT_EQ(bullet->BULLET_SCALE_X, cMakeMap::GetLaneSize());
        const Obj<cChaseAttackInfo> cai = bullet->GetObject()->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(cai, nullptr);
        EXPECT_EQ(cai->m_Kind, eStageParamKind::ORBIUM_ATTACK);
        EXPECT_EQ(cai->m_OrbiumAction, eOrbiumAction::GRAVITY);
        EXPECT_EQ(cai->m_OrbiumAction2, a2);
        EXPECT_EQ(cai->m_Attack, 250);
        EXPECT_EQ(int32_t(cai->m_ID), 13);
        EXPECT_EQ(int32_t(cai->m_Element), 2);
        // The bullet carries a second record for the field it may burst into. It is filled at the
        // tap, so the burst does not depend on the action still being around.
        ASSERT_NE(bullet->m_ExplosionInfo, nullptr);
        EXPECT_EQ(bullet->m_ExplosionInfo->m_Attack, 250) << "the field's record is kept from the start";
        // Clear the lane for the next row.
        for (const auto& b : Live<cChaseOrbium0002014>())
            EndSkillObject(*b);
        Step();
    }
}

TEST_F(ChaseOrbium0002Test, ABulletFliesStraightAtAHundredUnitsASecondAndLeavesNoFieldAfterThreeSeconds) {
    RegisterAll();
    const Ref<cChaseOrbium0002014> bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    Step(); // state 1 -> 2: no move yet
    const float x = bullet->m_X, z = bullet->m_Z;
    // 0.1 s is 6 frames, and at 100 units a second the bullet moves 10. The step before this is
    // needed because the first frame only changes state; counting it would leave the distance one
    // frame short.
    StepFor(0.1);
    EXPECT_FLOAT_EQ(bullet->m_X, x) << "straight ahead keeps its lane";
    EXPECT_NEAR(bullet->m_Z - z, 10.0f, 1e-3f) << "30 / 0.3 course units a second";
    // 0.1 s has already been flown, so up to 30 more pieces of 0.1 s reach 3.1 s, just past the
    // bullet's 3 s. The loop ends early once the object is gone.
    for (int i = 0; i < 30 && bullet->GetObject() != nullptr; ++i)
        StepFor(0.1);
    EXPECT_EQ(bullet->GetObject(), nullptr) << "gone after its 3 s";
    EXPECT_TRUE(Live<cChaseOrbium0002010>().empty()) << "a bullet that met nothing leaves no field";
}

TEST_F(ChaseOrbium0002Test, AHitBurstsIntoAFiveSecondFieldAtHeightOneWithTheBulletsAttackAndItsOwnShootOut) {
    RegisterAll();
    // 420 differs from the default 250, so finding it in the field's record shows that the value
    // came from this bullet.
    const Ref<cChaseOrbium0002014> bullet = Fire(eOrbiumAction::NONE, 420);
    ASSERT_NE(bullet, nullptr);
    Step();
    bullet->m_Y = 2.5f; // the field stands at 1.0 whatever the bullet's height
    const size_t shoots = Live<cChaseOrbium0002011>().size();
    // Setting the flag on the child's collision component stands in for a real contact; the bullet
    // reads it in the next step and bursts. No enemy has to be placed for this.
    bullet->GetObject()->GetComponentInChildren<cChaseCollision>()->m_Hit = true;
    Step();
    EXPECT_EQ(bullet->GetObject(), nullptr);
    const auto fields = Live<cChaseOrbium0002010>();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_FLOAT_EQ(fields[0]->m_X, bullet->m_X);
    EXPECT_FLOAT_EQ(fields[0]->m_Z, bullet->m_Z);
    EXPECT_FLOAT_EQ(fields[0]->m_Y, 1.0f);
    EXPECT_EQ(Live<cChaseOrbium0002011>().size(), shoots + 1) << "the field's own shoot-out";
    const Obj<cChaseAttackInfo> cai = fields[0]->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(cai->m_Kind, eStageParamKind::ORBIUM_ATTACK);
    EXPECT_EQ(cai->m_Attack, 420);
    EXPECT_EQ(cai->m_OrbiumAction, eOrbiumAction::GRAVITY);
    EXPECT_EQ(bullet->m_ExplosionInfo, nullptr) << "the bullet's record went with it";
    EXPECT_NEAR(LifeOf(fields[0]), 5.0, 0.05) << "5 s";
}

TEST_F(ChaseOrbium0002Test, ABulletBeyondASideWallBurstsInItsFirstRunningFrame) {
    RegisterAll();
    for (const float x : {3.0f, -3.0f}) {
        // A tap fires from the player's lane, so the bullet is built by hand to start beyond a
        // wall. The order matters: EntryDirect makes the object, the attack record is attached to
        // that object and handed over for the burst, and only then is the bullet registered.
        const Ref<cChaseOrbium0002014> bullet = MakeRef<cChaseOrbium0002014>(mm->gameObject(), eOrbiumBranch::Base01);
        const Obj<GameObject> obj = bullet->EntryDirect(mm->transform(), x, 1.0f, mm->GetPlayerZ(), -2);
        ASSERT_NE(obj, nullptr);
        bullet->KeepExplosionInfo(AddSkillAttackRecord(obj, Gravity(), true, true));
        mm->AddBullets(bullet);
        const size_t before = Live<cChaseOrbium0002010>().size();
        // The first step is the entry frame, the second the first running one, in which the
        // position is tested. The field of the first wall is still alive on the second pass, hence
        // the comparison with the count taken before.
        Step();
        Step();
        EXPECT_EQ(bullet->GetObject(), nullptr) << x;
        EXPECT_EQ(Live<cChaseOrbium0002010>().size(), before + 1) << x;
    }
}

TEST_F(ChaseOrbium0002Test, ZoderodAddsAnAllRangeFieldAheadAtHalfTheAttack) {
    RegisterAll();
    // The half is cut towards zero: 7 gives 3 and -7 gives -3, where rounding down would give -4.
    // 250 is the plain even case.
    const struct { int64_t attack, half; } cases[] = {{7, 3}, {-7, -3}, {250, 125}};
    for (const auto& c : cases) {
        const float pz = mm->GetPlayerZ();
        ASSERT_NE(Fire(eOrbiumAction::ZODEROD, c.attack), nullptr);
        const auto all = Live<cChaseOrbium0002013>();
        ASSERT_FALSE(all.empty());
        const Ref<cChaseOrbium0002013> field = all.back();
        // The player's position was read before the tap and the player may advance during its
        // step, which the tolerance of 1.0 allows for. Fields of earlier rows can still be alive,
        // so the newest is taken from the end of the list.
        EXPECT_NEAR(field->m_Z, pz + cChaseOrbium0002Beh::OFFSET_POSZ, 1.0f);
        EXPECT_FLOAT_EQ(field->m_Y, 1.0f);
        const Obj<cChaseAttackInfo> cai = field->GetObject()->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(cai, nullptr);
        EXPECT_EQ(cai->m_Attack, c.half) << c.attack;
        EXPECT_TRUE(cai->m_Zoderod);
        EXPECT_EQ(cai->m_OrbiumAction2, eOrbiumAction::ZODEROD);
        EXPECT_EQ(int32_t(cai->m_ID), 0) << "the all-range field carries no id";
    }
}

TEST_F(ChaseOrbium0002Test, TheHitEffectIsMadeByNameAndGoesAtOnceBeyondAWall) {
    RegisterAll();
    using Tovrin1::Chase::EnemyDetail::EnterByName;
    // Enters the effect at height 1.0 and z 30 and varies only x, so the wall alone decides the
    // difference between the two: 1.0 is inside, 2.8 beyond.
    const auto enter = [&](float x) {
        return EnterByName(*mm, "cChaseOrbium0002012", {},
                           {ScriptValue::FromFloat(x), ScriptValue::FromFloat(1.0f), ScriptValue::FromFloat(30.0f)});
    };
    const Ref<cChaseEnemy> inside = enter(1.0f);
    const Ref<cChaseEnemy> outside = enter(2.8f);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(outside, nullptr);
    mm->AddBullets(inside);
    mm->AddBullets(outside);
    Step();
    Step();
    EXPECT_EQ(outside->GetObject(), nullptr) << "beyond the wall: gone in its first running frame";
    EXPECT_NE(inside->GetObject(), nullptr);
    // The two steps above have already used up to 2/60, about 0.033 s, of the ten seconds; the
    // 0.05 tolerance covers that.
    EXPECT_NEAR(LifeOf(inside), 10.0, 0.05) << "10 s";
}

TEST_F(ChaseOrbium0002Test, WithoutTemplatesATapEntersAndRegistersNothing) {
    LogCapture log;
    const size_t before = mm->GetBullets().size();
    // ZODEROD is used because it asks for the all-range field as well as the bullet and shoot-out,
    // so the unchanged list size covers all of them.
    EXPECT_EQ(Fire(eOrbiumAction::ZODEROD), nullptr);
    EXPECT_EQ(mm->GetBullets().size(), before);
    EXPECT_EQ(mm->gameObject()->GetComponent<cChaseOrbium0002Beh>(), nullptr);
    EXPECT_TRUE(log.Contains("no template"));
    // A bullet of a branch never loaded has no template either.
    cChaseOrbium0002014::unload();
    cChaseOrbium0002014 bare;
    EXPECT_EQ(bare.EntryDirect(mm->transform(), 0, 1, 20, -2), nullptr);
}

TEST_F(ChaseOrbium0002Test, TheStagesEndDropsEveryKindTemplateByName) {
    RegisterAll();
    RegisterSkillTemplate(cChaseOrbium0003010::PATH);
    ASSERT_NE(Fire(), nullptr);
    // This kind belongs to another skill and is loaded without being fired, to show that the
    // stage's end reaches beyond the gravity classes. The loaded state is asserted first, as the
    // checks after unloadAll would mean little if nothing had been loaded. TearDown drops only the
    // gravity kinds, so this one relies on unloadAll.
    cChaseOrbium0003010::preload();
    ASSERT_TRUE(cChaseOrbium0002010::m_Loaded || cChaseOrbium0002011::m_Loaded);
    ASSERT_NE(cChaseOrbium0002014::s_BulletOrgs, nullptr);
    cChaseEnemy::unloadAll();
    EXPECT_FALSE(cChaseOrbium0002010::m_Loaded);
    EXPECT_FALSE(cChaseOrbium0002011::m_Loaded);
    EXPECT_FALSE(cChaseOrbium0002013::m_Loaded);
    EXPECT_EQ(cChaseOrbium0002014::s_BulletOrgs, nullptr);
    EXPECT_FALSE(cChaseOrbium0003010::m_Loaded);
    EXPECT_EQ(cChaseOrbium0003010::m_BulletOrg, nullptr);
}

} // namespace
} // namespace ChaseStageTests
