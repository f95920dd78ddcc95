// The spawners' waves: box runs held, released and looped; grid points within the truncated reach; the loop stop;
// the child mover's two countdowns; the wall replacement at half the corridor; the yaw-step copies.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/EffectSpawners.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/effects/EffectTestSupport.h"
#include "tests/support/LogCapture.h"

#include <set>

namespace ChaseStageTests {

using EffectTests::CountNamed;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

// Runs spawner and effect components inside a simulated stage and checks what they leave in the
// scene after a set number of frames. Components are built on an inactive object, so their
// settings are in place before they wake; Step then advances time, and the results are read from
// live object counts, child positions or the component's own state. Objects persist between the
// sections of a test, so sections that count by name need separate names or a clean-up first.
class EffectSpawnersTest : public ChaseStageTest {
protected:
    // The template keeps its plain name while copies end in "(Clone)"; CountNamed compares whole
    // names, so the template itself is not counted.
    Obj<GameObject> Prefab(const char16_t* name = u"puff") {
        const Obj<GameObject> p = GameObject::Create(System::String(name));
        p->SetActive(false);
        return p;
    }
    // Takes a snapshot of the direct children only; grandchildren are not visited.
    static std::vector<Obj<Transform>> Children(const Obj<Transform>& t) {
        std::vector<Obj<Transform>> out;
        for (int32_t i = 0; i < t->childCount(); ++i)
            out.push_back(t->GetChild(i));
        return out;
    }
    // The name comes first here but last in MakeEffect, and the null parent makes the new object a
    // root, so its local and world positions agree.
    template <class T, class F> static Obj<T> Make(const char16_t* name, F setup) {
        return EffectTests::MakeEffect<T>(setup, nullptr, name);
    }
};

TEST_F(EffectSpawnersTest, BoxRunsWaitForTheHoldAndLoopOnTheirClock) {
    const Obj<GameObject> prefab = Prefab();
    const Obj<Eff_BOXAreaRandomInstance_Repeat> held =
        Make<Eff_BOXAreaRandomInstance_Repeat>(u"held", [&](const Obj<Eff_BOXAreaRandomInstance_Repeat>& s) {
            s->prefab = prefab;
            s->m_WaitTrigger = true;
            // With no spread in x, the exact position check further down can expect the spawner's
            // own 5.
            s->AreaX = 0;
            s->Repeat = 2;
        });
    held->transform()->set_position(Vector3(5, 0, 0));
    for (int i = 0; i < 5; ++i)
        Step(0.1);
    EXPECT_EQ(CountNamed("puff(Clone)"), 0) << "held from the start";
    EXPECT_TRUE(held->RunPending());
    held->m_WaitTrigger = false;
    Step(0.1);
    EXPECT_FALSE(held->RunPending()) << "one run starts in the frame the hold is released";
    Step(0.1);
    EXPECT_EQ(CountNamed("puff(Clone)"), 1) << "its first copy after its wait of 0";
    for (int i = 0; i < 9; ++i)
        Step(0.1);
    EXPECT_EQ(CountNamed("puff(Clone)"), 1);
    // Together with the nine frames before, this brackets the second copy: none 0.9 s after the
    // first was seen, one by 1.9 s.
    for (int i = 0; i < 10; ++i)
        Step(0.1);
    EXPECT_EQ(CountNamed("puff(Clone)"), 2) << "its second copy an interval later, and no further run";
    for (const Obj<Transform>& t : Children(held->transform()))
        EXPECT_FLOAT_EQ(t->position().x, 5.0f) << "an area of 0 keeps the spawner's x";
    // The next section counts the same clone name and expects 1, so the two copies under this
    // spawner must go with it; the short step lets the destruction take effect.
    TavroEngine::Object::Destroy(held->gameObject());
    Step(0.01);

    const Obj<Eff_BOXAreaRandomInstance_Repeat> looping =
        Make<Eff_BOXAreaRandomInstance_Repeat>(u"loop", [&](const Obj<Eff_BOXAreaRandomInstance_Repeat>& s) {
            s->prefab = prefab;
            s->Loop = true;
        });
    // The run of Start makes its copy a frame later; the clock adds 0.25 a frame until a frame finds it above 1.0,
    // which starts a run and adds nothing (frames 1 to 5 bring it to 1.25).
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(CountNamed("puff(Clone)"), 1) << "the run of Start";
    // These are frames 3 to 6. Frame 5 finds the clock at exactly 1.0, which is not above the
    // limit, so it only adds; 0.25 is exact in binary, so rounding cannot move that edge.
    for (int i = 0; i < 4; ++i)
        Step(0.25);
    EXPECT_EQ(CountNamed("puff(Clone)"), 1) << "frame 6 starts the second run";
    Step(0.25);
    EXPECT_EQ(CountNamed("puff(Clone)"), 2) << "which makes its copy";
    looping->m_Kill = true;
    Step(0.01);
    // The local handle still exists, but it compares equal to null once its component is
    // destroyed.
    EXPECT_EQ(looping, nullptr);
}

TEST_F(EffectSpawnersTest, GridCopiesStayWithinTheTruncatedReach) {
    const Obj<GameObject> prefab = Prefab(u"grain");
    const Obj<Eff_BOXGritAreaRandomInstance> grid =
        Make<Eff_BOXGritAreaRandomInstance>(u"grid", [&](const Obj<Eff_BOXGritAreaRandomInstance>& s) {
            s->prefab = prefab;
            s->NumberY = 0.9f;
            s->IntervalTime = 0.01f;
        });
    for (int i = 0; i < 60; ++i)
        Step(0.02);
    // Sets collapse repeated positions, so this checks which grid points are used, not how often.
    // Equality also needs both x values to turn up, hence the long run of frames above.
    std::set<float> xs, ys;
    for (const Obj<Transform>& t : Children(grid->transform())) {
        xs.insert(t->position().x);
        ys.insert(t->position().y);
    }
    EXPECT_EQ(xs, (std::set<float>{-0.5f, 0.0f})) << "a reach of 1 gives -space and 0, never +space";
    EXPECT_EQ(ys, (std::set<float>{0.0f})) << "a reach of 0.9 truncates to 0";
}

TEST_F(EffectSpawnersTest, LoopStopMoversWallAndYawSteps) {
    // The loop stop turns its spawner into a one-copy looper and, with no fade time, ends in its first stopped frame.
    const Obj<GameObject> prefab = Prefab();
    const Obj<GameObject> host = GameObject::Create(u"spawner");
    const Obj<Eff_BOXAreaRandomInstance_Repeat> spawner = host->AddComponent<Eff_BOXAreaRandomInstance_Repeat>();
    spawner->prefab = prefab;
    spawner->Repeat = 5;
    const Obj<Eff_InstanceLoopStop> stop = Make<Eff_InstanceLoopStop>(u"stop", [&](const Obj<Eff_InstanceLoopStop>& s) {
        // The null second entry makes the stop cope with an empty slot beside a real spawner.
        s->m_instanceLoop =
            MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{host, nullptr});
        s->m_fadeOutTime = 0;
    });
    Step(0.01);
    EXPECT_EQ(spawner->Repeat, 1);
    EXPECT_TRUE(spawner->Loop);
    stop->m_fadeOut = true;
    Step(0.01);
    // The stop holds the spawner through the same flag that the first test sets by hand.
    EXPECT_TRUE(spawner->m_WaitTrigger);
    EXPECT_EQ(stop, nullptr);

    // A reset countdown shorter than the move: back first, then moved for good.
    const Obj<GameObject> parent = GameObject::Create(u"Rig");
    const Obj<GameObject> child = GameObject::Create(u"arm");
    child->transform()->set_parent(parent->transform());
    child->transform()->set_localPosition(Vector3(1, 0, 0));
    Make<Eff_GameObject_ActiveChange>(u"mover", [](const Obj<Eff_GameObject_ActiveChange>& m) {
        m->ParentTarget1 = System::String(u"Rig");
        m->ChildTarget1 = MakeRef<System::Array<System::String>>(std::initializer_list<System::String>{u"arm"});
        m->ChildTarget1_Move_Timing = 0.5f;
        m->ChildTarget1_Reset_Timing = 0.2f;
        m->Target1_MovePos = Vector3(0, 9, 0);
    });
    // 0.3 s lies between the reset at 0.2 s and the move at 0.5 s; the five frames after it reach
    // 0.8 s, past both.
    for (int i = 0; i < 3; ++i)
        Step(0.1);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 1.0f) << "moved back to where it started";
    for (int i = 0; i < 5; ++i)
        Step(0.1);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 9.0f) << "and left at the move's position";

    // The wall effect is replaced only beyond half the corridor.
    const Obj<GameObject> map = GameObject::Find(System::String(u"MapRoot"));
    // Reuses a map root that is already in the scene, so that a lookup by name cannot meet two of
    // them.
    const Obj<GameObject> bike = map != nullptr ? map : GameObject::Create(u"MapRoot");
    const Obj<GameObject> base = GameObject::Create(u"BikeBase3");
    base->transform()->set_parent(bike->transform());
    const Obj<GameObject> wallPrefab = Prefab(u"burst");
    const Obj<Eff_WallWork> wall =
        Make<Eff_WallWork>(u"wall", [&](const Obj<Eff_WallWork>& w) { w->prefab = wallPrefab; });
    // Placing the wall relative to the base makes the expected sideways offset 5 wherever the base
    // stands.
    wall->transform()->set_position(base->transform()->position() + Vector3(5, 0, 0));
    Step(0.01);
    EXPECT_NEAR(wall->xp, 5.0f, 1e-4f);
    EXPECT_NE(wall, nullptr) << "exactly half the width stays";
    // The negative side shows that the distance counts in both directions: 5.5 is beyond the half
    // width of 5.
    wall->transform()->set_position(base->transform()->position() + Vector3(-5.5f, 0, 3));
    Step(0.01);
    Step(0.01);
    EXPECT_EQ(wall, nullptr);
    EXPECT_EQ(CountNamed("burst(Clone)"), 1);

    // Copies at yaw steps of 30: the first at once, then at 60, 90, ... 330: eleven in all.
    const Obj<GameObject> turner = GameObject::Create(u"turner");
    const Obj<GameObject> flarePrefab = Prefab(u"flare");
    const Obj<Eff_RollingEffect01> roll =
        Make<Eff_RollingEffect01>(u"roll", [&](const Obj<Eff_RollingEffect01>& r) { r->prefab = flarePrefab; });
    // The effect inherits its yaw from this parent, so turning the parent drives it.
    roll->transform()->set_parent(turner->transform());
    {
        // The enclosing block ends the capture as soon as the sweep is over.
        LogCapture quiet;
        for (int yaw = 0; yaw < 360; yaw += 5) {
            turner->transform()->set_localEulerAngles(Vector3(0, float(yaw), 0));
            Step(0.01);
        }
    }
    // The last copy comes at 330, the 11th multiple of 30. The next would be the 12th, at 360, but
    // the sweep ends at 355.
    EXPECT_FLOAT_EQ(roll->NextCopy(), 12.0f);
}

} // namespace ChaseStageTests
