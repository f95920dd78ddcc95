// The touch effect driven by the headless platform's input file: touches become the engine's touches, the service
// spawns its two effect prefabs (small stand-ins registered under their resource paths) under the 2D layer's root.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/parts/cTouchEffect.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace {

using Tovrin1::Common::cTouchEffect;
using Tovrin1::Common::mbTouchEffectFade;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// One effect as first seen under the root: its name, its world position and the number of the step
// that found it.
struct Spawn {
    std::string name;
    Vector3 at;
    int frame;
};

// Fixture that plays a touch script step by step and records which effects the service adds. The
// service is ended before the resources and the input it works with are taken away.
class TouchEffectTest : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        ASSERT_TRUE(m_Scripted.Start(m_Temp.Path()));
        Tovrin1::Sys::cResources::Setup();
    }
    void TearDown() override {
        cTouchEffect::End();
        Tovrin1::Sys::cResources::Remove();
        m_Scripted.Stop();
        Gui3DTest::TearDown();
    }
    // The two effect prefabs: plain objects under their resource paths, out of the camera's way.
    void RegisterPrefabs() {
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> prefabs;
        for (const char* path : {cTouchEffect::PREFAB, cTouchEffect::PREFAB_SWIPE}) {
            // Takes what follows the last slash, so "Common/TouchEffect/Eff_TouchEffect" gives an
            // object named "Eff_TouchEffect". Count relies on these names to tell the two effects
            // apart.
            const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
            const Obj<GameObject> p = GameObject::Create(System::String(name.c_str()));
            p->transform()->set_position({5000, 5000, 0});
            prefabs.emplace_back(path, p);
        }
        Tovrin1::Sys::cResources::RegistLoadedAssets("effects", prefabs);
    }
    void Step() {
        // Counted up first, so the first step is frame 1, like the first frame in the touch
        // scripts.
        ++m_Frame;
        AdvanceTime(1.0 / 60);
        // The touches have to be in place before the service's Update, or an effect would appear
        // one step late.
        m_Scripted.Deliver();
        cTouchEffect::Update();
        // New effects under the root, in the order they were added.
        const Obj<GameObject> root = Tovrin1::Sys::cGUIRoot::root();
        // m_Seen is the number of children already recorded and so the index of the first new one.
        // This works as long as children are added at the end and none is removed. The root can be
        // null, and then there is nothing to record.
        for (int32_t i = int32_t(m_Seen); root != nullptr && i < root->transform()->childCount(); ++i, ++m_Seen) {
            const Obj<TavroEngine::Transform> t = root->transform()->GetChild(i);
            spawns.push_back({t->gameObject()->name().ToUTF8(), t->position(), m_Frame});
        }
    }
    // Counts the effects whose name starts with the prefix, up to and including the given frame.
    // The default of 1 << 30 lies far beyond any frame used here and so means no limit.
    int Count(const std::string& prefix, int byFrame = 1 << 30) const {
        int n = 0;
        for (const Spawn& s : spawns)
            n += s.name.rfind(prefix, 0) == 0 && s.frame <= byFrame;
        return n;
    }
    static std::string Touch(int frame, const char* phase, float x, float y) {
        return GameSysTests::ScriptedInput::Touch(frame, phase, x, y);
    }

    TempDirectory m_Temp;
    GameSysTests::ScriptedInput m_Scripted;
    std::vector<Spawn> spawns;
    size_t m_Seen = 0;
    int m_Frame = 0;
};

TEST_F(TouchEffectTest, AHeldTouchSpawnsTheTouchDownOnceAndASwipeEveryFifteenHundredths) {
    RegisterPrefabs();
    cTouchEffect::Start();
    // The touch is held from frame 1 to 24 and released in 25; the test runs one step more to see
    // that nothing follows the release.
    std::string lines = Touch(1, "began", 100, 50);
    for (int f = 2; f <= 24; ++f)
        lines += Touch(f, "stationary", 100, 50);
    lines += Touch(25, "ended", 100, 50);
    ASSERT_TRUE(m_Scripted.Load(lines));
    for (int f = 0; f < 26; ++f)
        Step();

    // The bracket belongs to the prefix: a copy's name goes on with "(" after the prefab's name,
    // so "Eff_TouchEffect_Swipe" is not counted here.
    EXPECT_EQ(Count("Eff_TouchEffect("), 1);
    EXPECT_EQ(Count("Eff_TouchEffect(", 1), 1) << "on the frame the touch began";
    // 100 units of spacing earned at 100 / 0.15 units a second of holding, 60 frames a second.
    EXPECT_EQ(Count("Eff_TouchEffect_Swipe", 8), 0);
    // A held frame earns 100 / 0.15 / 60 = 11.1 units, so nine of them make the 100 for one swipe.
    // The first is due near frame 10 and the second near 19; the frames checked leave room for
    // rounding. A third would need 27 held frames, more than the script has.
    EXPECT_EQ(Count("Eff_TouchEffect_Swipe", 11), 1) << "about 0.15 s";
    EXPECT_EQ(Count("Eff_TouchEffect_Swipe", 17), 1);
    EXPECT_EQ(Count("Eff_TouchEffect_Swipe", 20), 2) << "about 0.3 s";
    EXPECT_EQ(Count("Eff_TouchEffect_Swipe"), 2) << "the touch ends before the third at 0.45 s";
    for (const Spawn& s : spawns) {
        EXPECT_NEAR(s.at.x, 100, 1e-3f) << s.name;
        EXPECT_NEAR(s.at.y, 50, 1e-3f) << s.name;
        EXPECT_EQ(s.at.z, cTouchEffect::DEPTH) << s.name;
    }
}

TEST_F(TouchEffectTest, ADragSpawnsAlongTheWayFromTheNewPointBackAndCarriesTheRest) {
    RegisterPrefabs();
    cTouchEffect::Start();
    ASSERT_TRUE(m_Scripted.Load(Touch(1, "began", 0, 0) + Touch(2, "moved", 250, 0) + Touch(3, "ended", 250, 0)));
    Step();
    Step();
    // An ASSERT, as the checks below index into spawns. Entry 0 is the touch-down effect, so the
    // swipes are entries 1 and 2.
    ASSERT_EQ(Count("Eff_TouchEffect_Swipe"), 2);
    // The frame's holding time adds 11.1 units to the 250 dragged, 261.1 in total. The second
    // swipe lies 100 of these back, at 250 * 161.1 / 261.1 = 154.3. Two swipes use up 200, and the
    // remaining 61.1 carry over to the next frame.
    const float credit = (1.0f / 60) * 100 / 0.15f, total = 250 + credit;
    EXPECT_NEAR(spawns[1].at.x, 250, 1e-3f) << "the first on the new point";
    EXPECT_NEAR(spawns[2].at.x, 250 * (total - 100) / total, 1e-2f) << "the next one back towards the old point";
    EXPECT_NEAR(cTouchEffect::instance()->nowDist(), total - 200, 1e-2f);
    EXPECT_LT(cTouchEffect::instance()->nowDist(), 100.0f);
}

TEST_F(TouchEffectTest, TheServiceLivesFromStartToEndAndNeedsItsTouchDownPrefab) {
    // Frames count from the first step, whether the service runs or not. The first touch falls
    // into the time before Start and without prefabs, the second begins after the proper start and
    // ends after End.
    ASSERT_TRUE(m_Scripted.Load(Touch(1, "began", 0, 0) + Touch(2, "moved", 150, 0) + Touch(3, "ended", 150, 0) +
                                Touch(5, "began", 0, 0) + Touch(6, "ended", 0, 0)));
    Step(); // nothing before Start
    EXPECT_EQ(cTouchEffect::instance(), nullptr);
    {
        LogCapture log;
        cTouchEffect::Start();
        EXPECT_TRUE(log.Contains("ASSERT:no prefab:Common/TouchEffect/Eff_TouchEffect")) << log.Text();
        EXPECT_TRUE(log.Contains("ASSERT:no prefab:Common/TouchEffect/Eff_TouchEffect_Swipe"));
    }
    // The 150 units moved in frame 2 are more than one swipe's spacing, so the empty list is not
    // due to too short a drag.
    Step();
    Step();
    EXPECT_TRUE(spawns.empty()) << "without its prefabs the service does nothing";
    // Needed before the next Start, which would otherwise keep the running service that was
    // started without prefabs.
    cTouchEffect::End();

    RegisterPrefabs();
    cTouchEffect::Start();
    const Ref<cTouchEffect> service = cTouchEffect::instance();
    cTouchEffect::Start();
    EXPECT_EQ(cTouchEffect::instance(), service) << "a second Start keeps the service";
    Step(); // frame 4
    Step(); // frame 5: a touch begins
    EXPECT_EQ(Count("Eff_TouchEffect("), 1);
    cTouchEffect::End();
    Step();
    Step();
    // The one entry is the touch-down effect from frame 5; the two steps after End have added
    // nothing to the record.
    EXPECT_EQ(spawns.size(), 1u) << "nothing after End; the spawned effect stays";
}

TEST_F(TouchEffectTest, TheEffectGrowsAndFadesOnRealTimeAndThenGoes) {
    const Obj<GameObject> effect = GameObject::Create(System::String(u"effect"));
    const Obj<TavroEngine::Material> material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    effect->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(material);
    const Obj<mbTouchEffectFade> fade = effect->AddComponent<mbTouchEffectFade>();
    Frame(); // its Start
    // With the time scale at 0, scaled time stands still, so any growth or fading seen below must
    // come from real time.
    TavroEngine::Time::set_timeScale(0); // paused: the effect still runs
    // Nine frames make 0.15 s, where the effect should be halfway: its scale midway between
    // m_startScale and 1 and its alpha at 0.5. The tolerance of 0.03 leaves room for a little
    // drift in timing.
    for (int i = 0; i < 9; ++i) {
        AdvanceTime(1.0 / 60);
        Frame();
    }
    EXPECT_NEAR(effect->transform()->localScale().x, fade->m_startScale + (1 - fade->m_startScale) * 0.5f, 0.03f);
    EXPECT_NEAR(effect->GetComponent<TavroEngine::Renderer>()->material()->color().a, 0.5f, 0.03f);
    // Ten more frames bring the time to 19 / 60 = 0.32 s, past the end of the effect's life.
    for (int i = 0; i < 10; ++i) {
        AdvanceTime(1.0 / 60);
        Frame();
    }
    // The time scale is global, so it is put back before the last check; the checks above are
    // EXPECTs, so a failure does not skip this line.
    TavroEngine::Time::set_timeScale(1);
    EXPECT_EQ(effect, nullptr) << "gone after its life";
}

} // namespace
