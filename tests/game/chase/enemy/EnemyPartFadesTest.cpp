// The fade call-backs of the enemy types that fade by their model's parts reach only the parts that are active at
// the call: a part switched off (one the behaviour shows later) keeps its own fade, effect and fade length. 084's
// entry also takes its emitter and its signal's head among the active nodes only.

#include <gtest/gtest.h>

// mbChaseEnemy026.h uses the behaviours' property macro without including its header.
#include "game/chase/enemybehaviours/mbChaseEnemy.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy026.h"
#include "game/chase/enemy/types/cChaseEnemy027.h"
#include "game/chase/enemy/types/cChaseEnemy044.h"
#include "game/chase/enemy/types/cChaseEnemy056.h"
#include "game/chase/enemy/types/cChaseEnemy057.h"
#include "game/chase/enemy/types/cChaseEnemy058.h"
#include "game/chase/enemy/types/cChaseEnemy060.h"
#include "game/chase/enemy/types/cChaseEnemy064.h"
#include "game/chase/enemy/types/cChaseEnemy065.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/enemy/types/cChaseEnemy080.h"
#include "game/chase/enemy/types/cChaseEnemy084.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <functional>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;

namespace {

// A part under `root` carrying a fade and an effect fade, in their untouched state.
struct Part {
    Obj<GameObject> obj;
    Obj<Eff_EnemyFade2> fade;
    Obj<Eff_EnemyEffFade> eff;
};

// Gives both components known values that `FadeTouched` reads as untouched, and sets the active
// state last, once the components are in place.
Part AddPart(const Obj<GameObject>& root, const char16_t* name, bool active) {
    Part p;
    p.obj = GameObject::Create(name);
    p.obj->transform()->set_parent(root->transform());
    p.fade = p.obj->AddComponent<Eff_EnemyFade2>();
    p.fade->m_DoStart = false;
    p.fade->reverse = false;
    p.fade->m_fade_in = 1.0f;
    p.eff = p.obj->AddComponent<Eff_EnemyEffFade>();
    p.eff->m_EffStop = false;
    p.obj->SetActive(active);
    return p;
}

bool FadeTouched(const Part& p) {
    return p.fade->m_DoStart || p.fade->reverse || p.fade->m_fade_in != 1.0f;
}

} // namespace

class EnemyPartFadesTest : public ChaseEnemyTest {
protected:
    // Enters an enemy through the fixture and casts it to its own type. The table stores it as the
    // base type again, so each row's call casts it back.
    template <class T> Ref<T> In(int32_t id, eItemKind kind, std::vector<int32_t> target) {
        return RefAs<T>(Enter(id, kind, 20, std::move(target)));
    }
    // 064 has no course entry: an instance made as its own placement would make it, its body node the root.
    Ref<cChaseEnemy064> Place064() {
        // The preload comes first because `m_EnemyOrg` is read right after it; if that is still
        // null, the function returns null and the test's first assertion on the enemy reports it.
        cChaseEnemy::PreloadEnemy(64);
        const Obj<GameObject> org = cChaseEnemy064::m_EnemyOrg;
        if (org == nullptr)
            return nullptr;
        const Ref<cChaseEnemy064> e = MakeRef<cChaseEnemy064>(mm->gameObject());
        // The instance has to exist before the next lines, which take the behaviour and the target
        // transform from it.
        e->m_Object = TavroEngine::Object::Instantiate(org, org->transform()->position(), org->transform()->rotation());
        e->m_Beh = e->m_Object->GetComponent<mbChaseEnemy064>();
        // Enemy and behaviour need links in both directions: `m_Beh` above leads to the behaviour,
        // and this one leads back.
        e->m_Beh->m_Enemy = e;
        e->m_Beh->m_MakeMap = mm;
        // With the root as target transform, the body node and the whole object are the same place
        // for this type, so the choice of root in the test makes no difference here.
        e->m_TargetTrans = e->m_Object->transform();
        return e;
    }
};

// Runs every row through the same steps: make an enemy, hang one active and one inactive part
// under it, make the fade call, then compare both parts with what the row expects.
TEST_F(EnemyPartFadesTest, EachFadeCallBackLeavesThePartsSwitchedOffUntouched) {
    StartRace();
    using Make = std::function<Ref<cChaseEnemy>()>;
    using Call = std::function<void(cChaseEnemy&)>;
    // One call under test, with the maker of its enemy and the expected effect on an active part.
    // The inactive part needs no column, since nothing may change on it in any row.
    struct Row {
        const char* what;
        Make make;
        bool underBody; // the call works below the body node (else below the whole object)
        bool fades;     // it changes the fades of the parts it reaches
        bool effects;   // it stops the effect fades of the parts it reaches
        Call call;
    };
    // Generic because `SetFadeTime` is called on the concrete type, which each row casts to. The
    // 2.5 differs from the 1.0 set by `AddPart`, so a part that was reached shows up as touched.
    const auto time = [](auto* e) { e->SetFadeTime(2.5f); };
    // Target values shared by the rows of the same type. The makers capture them by reference, so
    // the lists must outlive the loop that runs the rows.
    const std::vector<int32_t> rider26 = {30, 30, 100, 10, 50, 10, 45};
    const std::vector<int32_t> rider27 = {30, 30, 100, 10, 50, 50, 30, 10, 200};
    const std::vector<int32_t> rider44 = {30, 0, 0, 0, 0, 0, 0};
    const std::vector<Row> rows = {
        {"056 SetFadeTime",
         [&] {
             return In<cChaseEnemy056>(56, eItemKind::ENEMY_056_01, {60, 100, 100, 300});
         },
         true, true, false, [&](cChaseEnemy& e) { time(static_cast<cChaseEnemy056*>(&e)); }},
        {"057 SetFadeTime",
         [&] {
             return In<cChaseEnemy057>(57, eItemKind::ENEMY_057_01, {60, 300, 100, 500});
         },
         true, true, false, [&](cChaseEnemy& e) { time(static_cast<cChaseEnemy057*>(&e)); }},
        {"060 SetFadeTime",
         [&] {
             return In<cChaseEnemy060>(60, eItemKind::ENEMY_060_01, {60, 150, 3, 120, 250});
         },
         true, true, false, [&](cChaseEnemy& e) { time(static_cast<cChaseEnemy060*>(&e)); }},
        {"058 SetFadeTime",
         [&] {
             return In<cChaseEnemy058>(58, eItemKind::ENEMY_058_01, {30, 100, 25, 200, 1000, 300, 50, 5});
         },
         true, true, false, [&](cChaseEnemy& e) { time(static_cast<cChaseEnemy058*>(&e)); }},
        {"080 SetFadeTime",
         [&] {
             return In<cChaseEnemy080>(80, eItemKind::ENEMY_080_01, {30, 0, 0, 0, 0, 0, 0, 0, 0});
         },
         true, true, false, [&](cChaseEnemy& e) { time(static_cast<cChaseEnemy080*>(&e)); }},
        {"064 SetFadeIn", [&] { return Place064(); }, false, true, false,
         [](cChaseEnemy& e) { static_cast<cChaseEnemy064&>(e).SetFadeIn(false); }},
        {"064 SetFadeWhite", [&] { return Place064(); }, false, true, true,
         [](cChaseEnemy& e) { static_cast<cChaseEnemy064&>(e).SetFadeWhite(); }},
        {"065 SetFadeIn",
         [&] {
             return In<cChaseEnemy065>(65, eItemKind::ENEMY_065_01, {90, 100, 20, 200, 30, 30, 50, 1000, 500, 50, 5});
         },
         false, true, false, [](cChaseEnemy& e) { static_cast<cChaseEnemy065&>(e).SetFadeIn(false); }},
        {"068 SetFadeIn",
         [&] {
             return In<cChaseEnemy068>(68, eItemKind::ENEMY_068_01, {-15, 30, 20, 20, 150, 450, 7, 30, 300, 20});
         },
         true, true, true, [](cChaseEnemy& e) { static_cast<cChaseEnemy068&>(e).SetFadeIn(false); }},
        {"084 SetFadeIn",
         [&] {
             return In<cChaseEnemy084>(84, eItemKind::ENEMY_084_01, {45, 0, 100, 10, 20, 10, 40});
         },
         false, true, false, [](cChaseEnemy& e) { static_cast<cChaseEnemy084&>(e).SetFadeIn(false); }},
        {"026 SetFadeIn", [&] { return In<cChaseEnemy026>(26, eItemKind::ENEMY_026_01, rider26); }, false, true, true,
         [](cChaseEnemy& e) { static_cast<cChaseEnemy026&>(e).SetFadeIn(false); }},
        {"026 SetFadeWhite", [&] { return In<cChaseEnemy026>(26, eItemKind::ENEMY_026_01, rider26); }, false, true,
         true, [](cChaseEnemy& e) { static_cast<cChaseEnemy026&>(e).SetFadeWhite(); }},
        {"026 setFadeOut", [&] { return In<cChaseEnemy026>(26, eItemKind::ENEMY_026_01, rider26); }, false, true, false,
         [](cChaseEnemy& e) { static_cast<cChaseEnemy026&>(e).setFadeOut(); }},
        {"027 SetFadeIn", [&] { return In<cChaseEnemy027>(27, eItemKind::ENEMY_027_01, rider27); }, false, true, true,
         [](cChaseEnemy& e) { static_cast<cChaseEnemy027&>(e).SetFadeIn(false); }},
        {"027 SetFadeWhite", [&] { return In<cChaseEnemy027>(27, eItemKind::ENEMY_027_01, rider27); }, false, true,
         true, [](cChaseEnemy& e) { static_cast<cChaseEnemy027&>(e).SetFadeWhite(); }},
        {"044 SetFadeIn", [&] { return In<cChaseEnemy044>(44, eItemKind::ENEMY_044_01, rider44); }, false, true, true,
         [](cChaseEnemy& e) { static_cast<cChaseEnemy044&>(e).SetFadeIn(false); }},
        {"044 setFadeOut", [&] { return In<cChaseEnemy044>(44, eItemKind::ENEMY_044_01, rider44); }, false, true, false,
         [](cChaseEnemy& e) { static_cast<cChaseEnemy044&>(e).setFadeOut(); }},
    };
    // Each row makes an enemy of its own, even when the type repeats, so no fade left by one call
    // can reach the next row's parts.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Ref<cChaseEnemy> e = r.make();
        // A failed assertion here leaves the whole test, not just this row, so the rows after it
        // are not run; the trace names the row that stopped it.
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->m_TargetTrans, nullptr);
        // The parts must hang where the call looks. A part placed beside the body node would stay
        // untouched by a call that works below that node, and the row would fail for the wrong
        // reason.
        const Obj<GameObject> root = r.underBody ? e->m_TargetTrans->gameObject() : e->GetObject();
        // Both parts are added once the enemy has been made and no frame is played before the
        // call, so fades begun on entry cannot change them.
        const Part on = AddPart(root, u"shown", true);
        const Part off = AddPart(root, u"hidden", false);
        r.call(*e);
        EXPECT_EQ(FadeTouched(on), r.fades);
        // Checked for false as well as true: 026's `setFadeOut`, for example, must change the fade
        // while leaving the effect running, whereas its `SetFadeIn` must stop the effect too.
        EXPECT_EQ(on.eff->m_EffStop, r.effects);
        EXPECT_FALSE(FadeTouched(off)) << "a part switched off keeps its fade";
        EXPECT_FALSE(off.eff->m_EffStop) << "and its effect";
    }
}

// With a spare "Hips" and "Head" under a node the prefab keeps switched off, 084 still emits from the model's own
// hips and hangs its one signal under the active head.
TEST_F(EnemyPartFadesTest, Enemy084TakesItsEmitterAndSignalHeadAmongTheActiveNodes) {
    StartRace();
    // The spare nodes go into the loaded prefab before the enemy enters, so that the instance made
    // from it carries them too; the last check finds them again in the instance.
    const Obj<GameObject> org =
        Tovrin1::Sys::cResources::Load("Assets/ABResources/Chase/Enemy/enemy084.prefab").As<GameObject>();
    ASSERT_NE(org, nullptr);
    const Obj<GameObject> spare = GameObject::Create(u"spare");
    spare->transform()->set_parent(org->transform()->Find(u"control")->Find(u"model"));
    const Obj<GameObject> spareHips = GameObject::Create(u"Hips");
    spareHips->transform()->set_parent(spare->transform());
    GameObject::Create(u"Head")->transform()->set_parent(spareHips->transform());
    // Only `spare` is switched off. Its Hips and Head keep their own flags and are inactive
    // through their parent, so a search that looked at a node's own flag alone would still accept
    // them.
    spare->SetActive(false);
    const Ref<cChaseEnemy084> e =
        RefAs<cChaseEnemy084>(Enter(84, eItemKind::ENEMY_084_01, 20, {45, 0, 100, 10, 20, 10, 40}));
    ASSERT_NE(e, nullptr);
    // The model's own hips hang directly under `model`, while the spare ones lie one level deeper
    // under `spare`, so this path leads to the active node.
    const Obj<TavroEngine::Transform> hips =
        e->GetObject()->transform()->Find(u"control")->Find(u"model")->Find(u"Hips");
    ASSERT_NE(hips, nullptr);
    EXPECT_EQ(e->m_Emitter, hips->gameObject());
    ASSERT_NE(e->m_Signal, nullptr);
    // Compares the parent itself rather than its name, because both heads are called Head.
    EXPECT_EQ(e->m_Signal->transform()->parent(), hips->Find(u"Head"));
    EXPECT_EQ(e->GetObject()
                  ->transform()
                  ->Find(u"control")
                  ->Find(u"model")
                  ->Find(u"spare")
                  ->Find(u"Hips")
                  ->Find(u"Head")
                  ->childCount(),
              0)
        << "no signal under the head switched off";
}

} // namespace ChaseStageTests
