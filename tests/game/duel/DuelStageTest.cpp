// The duel's stage on the script loop: the camera's rigs (cuts, the hand-over event, held poses), the mood's
// transitions and rigs (levels over time, the sun turned cumulatively, the time of day's rig on its layer), the
// road's part codes and scrolling, the shadow's fade and the demo debugger's scrolling.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/player/InputManager.h"
#include "engine/render/Light.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/duel/mbDuelLights.h"
#include "game/duel/mbDuelRoadCreator.h"
#include "game/duel/mbDuelShadow.h"
#include "game/sys/cCoordinate.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/TempDirectory.h"

#include <cmath>

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

class DuelStageTest : public DuelSceneTest {
protected:
    void TearDown() override {
        Common::DuelCamera = nullptr;
        Common::CelestialSphere = nullptr;
        DuelSceneTest::TearDown();
    }
    static Obj<GameObject> Make(const char16_t* name, const Obj<GameObject>& parent = nullptr) {
        const Obj<GameObject> obj = GameObject::Create(System::String(name));
        if (parent != nullptr)
            obj->transform()->SetParent(parent->transform(), false);
        return obj;
    }
    static bool Live(const Obj<GameObject>& rig) {
        return rig->GetComponent<TavroEngine::Camera>()->enabled() &&
               rig->GetComponent<TavroEngine::AudioListener>()->enabled();
    }
    static bool Off(const Obj<GameObject>& rig) {
        return !rig->GetComponent<TavroEngine::Camera>()->enabled() &&
               !rig->GetComponent<TavroEngine::AudioListener>()->enabled();
    }
    // "DuelCamera" with both rigs (camera and listener each), registered as the scene's camera.
    Obj<mbDuelCamera> MakeCamera() {
        const Obj<GameObject> owner = Make(u"DuelCamera");
        for (const char16_t* name : {u"MainCamera", u"SubCamera"}) {
            const Obj<GameObject> rig = Make(name, owner);
            rig->AddComponent<TavroEngine::Camera>();
            rig->AddComponent<TavroEngine::AudioListener>();
            rig->AddComponent<mbAnimationKeep>();
        }
        Common::DuelCamera = owner->AddComponent<mbDuelCamera>();
        Step();
        return Common::DuelCamera;
    }
};

// The rigs are the scene's cameras of those names, wherever they stand and whether or not their camera is on.
TEST_F(DuelStageTest, TheRigsAreTheScenesCamerasOfTheirNames) {
    const Obj<GameObject> main = Make(u"MainCamera");
    main->AddComponent<TavroEngine::Camera>()->set_enabled(false);
    main->AddComponent<TavroEngine::AudioListener>();
    const Obj<GameObject> sub = Make(u"SubCamera");
    sub->AddComponent<TavroEngine::Camera>();
    sub->AddComponent<TavroEngine::AudioListener>();
    const Obj<mbDuelCamera> camera = Make(u"DuelCamera")->AddComponent<mbDuelCamera>();
    EXPECT_EQ(camera->MainCamera(), main) << "a switched-off camera is listed too";
    EXPECT_EQ(camera->SubCamera(), sub);
}

TEST_F(DuelStageTest, OneRigIsLiveAndTheClipsHandThePictureOver) {
    const Obj<mbDuelCamera> camera = MakeCamera();
    const Obj<GameObject> main = camera->MainCamera();
    const Obj<GameObject> sub = camera->SubCamera();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(Live(main) && Off(sub)) << "the main rig after start";

    // The main rig's clip cuts to the sub rig, the sub rig's back; any other object changes nothing.
    main->GetComponent<mbAnimationKeep>()->relieveCamera();
    EXPECT_TRUE(Live(sub) && Off(main));
    EXPECT_TRUE(sub->activeSelf() && main->activeSelf()) << "both rigs keep animating";
    Make(u"prop")->AddComponent<mbAnimationKeep>()->relieveCamera();
    EXPECT_TRUE(Live(sub) && Off(main));
    EXPECT_EQ(camera->getAnimationTime("none"), 0.0f) << "the live sub rig lacks the clip";
    // A clip started while the sub rig is live goes back to the main rig first; the name is kept without a clip.
    camera->playAnimationExtension("duel_attack_none");
    EXPECT_TRUE(Live(main) && Off(sub));
    EXPECT_EQ(camera->getLastAnimationName(), "duel_attack_none");
    EXPECT_FALSE(camera->isPlaying());
    sub->GetComponent<mbAnimationKeep>()->relieveCamera();
    EXPECT_TRUE(Live(main) && Off(sub)) << "the sub rig hands back to the main one";
    camera->changeSub();
    camera->stop();
    EXPECT_TRUE(Live(main) && Off(sub)) << "stop returns to the main rig";
}

TEST_F(DuelStageTest, AHeldPoseIsTheFirstCaptureUntilFreed) {
    const Obj<GameObject> obj = Make(u"rig");
    const Obj<mbAnimationKeep> keep = obj->AddComponent<mbAnimationKeep>();
    obj->transform()->set_position(Vector3(1, 2, 3));
    keep->setAnimationKeepEnable(FLAG::TRUE);
    obj->transform()->set_position(Vector3(5, 5, 5));
    keep->setAnimationKeepEnable(FLAG::TRUE); // already holding: the first pose stays
    Step();
    EXPECT_EQ(obj->transform()->position(), Vector3(1, 2, 3));
    keep->setAnimationKeepEnable(FLAG::FALSE);
    obj->transform()->set_position(Vector3(7, 0, 0));
    Step();
    EXPECT_EQ(obj->transform()->position(), Vector3(7, 0, 0)) << "free: the object moves";
    keep->setAnimationKeepEnable(FLAG::TRUE);
    obj->transform()->set_position(Vector3(9, 9, 9));
    Step();
    EXPECT_EQ(obj->transform()->position(), Vector3(7, 0, 0)) << "a new capture after freeing";
    EXPECT_EQ(int32_t(FLAG::TRUE), 0) << "the inverted numbering the clips' arguments use";
}

TEST(DuelMoodTest, ATransitionMovesFromStartToEndLevel) {
    const auto param = [](float range, float start, float end) {
        cDuelFadeParam p;
        p.TimeRange = range;
        p.StartVolume = start;
        p.EndVolume = end;
        return p;
    };
    const struct {
        cDuelFadeParam p;
        float dt, level;
        bool done;
    } cases[] = {
        {param(2, 1, 0.5f), 1, 0.75f, false}, // half way
        {param(2, 1, 0.5f), 3, 0.5f, true},   // capped at the end level
        {param(0, 1, 0.5f), 0.1f, 0.5f, true}, // no time range: the end level at once
        {param(0, 1, 0.5f), 0, 0.5f, true},    // 0 / 0 counts as the end
    };
    for (const auto& c : cases) {
        float time = 0;
        bool done = false;
        EXPECT_FLOAT_EQ(DuelFadeStep(time, c.p, c.dt, done), c.level) << c.p.TimeRange << " " << c.dt;
        EXPECT_EQ(done, c.done);
    }
}

// A touch: the unlatched tap-down leaves the prompts' latch alone, and the release gives where it happened, in its
// frame only. On the iPhone player the mouse never stands in.
TEST_F(DuelStageTest, TapsGoDownAndReleaseWithTheirPosition) {
    TempDirectory temp;
    GameSysTests::ScriptedInput scripted;
    ASSERT_TRUE(scripted.Start(temp.Path()));
    ASSERT_TRUE(scripted.Load(GameSysTests::ScriptedInput::Tap(1, -100, 50)));
    TavroEngine::Vector2 down, at;
    scripted.Deliver();
    ASSERT_TRUE(Common::_anywhereClickDown(down));
    EXPECT_TRUE(Common::anywhereClickDown());
    EXPECT_FALSE(Common::s_clickDown) << "nothing latched";
    EXPECT_FALSE(Common::takeClickPoint(at)) << "not released yet";
    scripted.Deliver();
    EXPECT_FALSE(Common::anywhereClickDown());
    ASSERT_TRUE(Common::takeClickPoint(at));
    EXPECT_EQ(at.x, down.x);
    EXPECT_EQ(at.y, down.y);
    scripted.Deliver();
    EXPECT_FALSE(Common::takeClickPoint(at)) << "the release belongs to its frame";

    // The player is the iPhone player, which reads touches alone: the mouse button is not a tap there.
    ASSERT_EQ(TavroEngine::Application::platform(), TavroEngine::RuntimePlatform::IPhonePlayer);
    InputManager& input = *scripted.input();
    input.mousePosition[0] = 120;
    input.mousePosition[1] = 80;
    input.SetKeyState(323, true); // mouse button 0
    EXPECT_FALSE(Common::anywhereClickDown());
    scripted.Deliver();
    input.SetKeyState(323, false);
    EXPECT_FALSE(Common::takeClickPoint(at));
    scripted.Stop();
}

// The backdrop is the sky's parent, whatever stands above it; a sky standing alone has none and goes by itself.
TEST_F(DuelStageTest, TheBackdropIsTheSkysParentAndGoesWithTheRegistry) {
    const Obj<GameObject> map = Make(u"DuelMap");
    const Obj<GameObject> backdrop = Make(u"bg", map);
    const Obj<GameObject> sky = Make(u"skybox", backdrop);
    Common::CelestialSphere = sky->AddComponent<mbDuelCelestialSphere>();
    EXPECT_EQ(Common::DuelMap(), backdrop);
    Common::destroyAll();
    Step();
    EXPECT_EQ(backdrop, nullptr);
    EXPECT_EQ(sky, nullptr);
    EXPECT_NE(map, nullptr) << "only the sky's parent is the registry's";
    EXPECT_EQ(Common::DuelMap(), nullptr);

    const Obj<GameObject> alone = Make(u"map_dummy");
    Common::CelestialSphere = alone->AddComponent<mbDuelCelestialSphere>();
    EXPECT_EQ(Common::DuelMap(), nullptr);
    Common::destroyAll();
    Step();
    EXPECT_EQ(alone, nullptr);
}

TEST_F(DuelStageTest, TheSunTurnsCumulativelyAndResetsToTheFirstSave) {
    const Obj<GameObject> map = Make(u"DuelMap");
    Common::CelestialSphere = Make(u"skybox", map)->AddComponent<mbDuelCelestialSphere>();
    const Obj<GameObject> sun = Make(u"sun", map);
    const Obj<TavroEngine::Light> light = sun->AddComponent<TavroEngine::Light>();
    static_cast<::Light*>(light->GetCachedPtr())->SetType(LightType(1));
    const Obj<GameObject> lamp = Make(u"lamp", map);
    lamp->AddComponent<TavroEngine::Light>(); // a point light is not the sun
    sun->transform()->set_eulerAngles(Vector3(50, 30, 0));
    const Obj<mbDuelDirectionalLight> turn = Make(u"events")->AddComponent<mbDuelDirectionalLight>();
    turn->m_Params = MakeRef<System::Array<Ref<cDuelDirectionalLightParam>>>(1);
    (*turn->m_Params)[0] = MakeRef<cDuelDirectionalLightParam>();
    (*turn->m_Params)[0]->Angles = Vector3(0, 10, 0);
    turn->changeDirectionalLight(0);
    turn->changeDirectionalLight(3); // out of range: ignored
    turn->changeDirectionalLight(0);
    EXPECT_NEAR(sun->transform()->eulerAngles().y, 50.0f, 1e-3f);
    EXPECT_NEAR(lamp->transform()->eulerAngles().y, 0.0f, 1e-3f);
    turn->resetDirectionalLight();
    EXPECT_NEAR(sun->transform()->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(sun->transform()->eulerAngles().x, 50.0f, 1e-3f);
}

TEST_F(DuelStageTest, TheRigOfTheTimeOfDayLightsItsCharacterAlone) {
    const Obj<GameObject> chara = Make(u"duel_character_player");
    const Obj<GameObject> rigs = Make(u"lights", chara);
    const Obj<GameObject> day = Make(u"001_daytime", rigs);
    const Obj<GameObject> evening = Make(u"002_evening", rigs);
    const Obj<GameObject> deep = Make(u"002_evening", Make(u"nested", day)); // same name, deeper
    Make(u"003_night", rigs);
    const Obj<TavroEngine::Light> eveningLight = evening->AddComponent<TavroEngine::Light>();
    const Obj<TavroEngine::Light> dayLight = day->AddComponent<TavroEngine::Light>();
    const Obj<mbDuelCharacterLight> light = chara->AddComponent<mbDuelCharacterLight>();
    light->changeMap(Tovrin1::Map::eMap::m001002); // condition 2
    EXPECT_FALSE(day->activeSelf());
    EXPECT_TRUE(evening->activeSelf());
    EXPECT_TRUE(deep->activeSelf()) << "names are switched at any depth";
    light->setLayer(9);
    EXPECT_EQ(chara->layer(), 9);
    EXPECT_EQ(evening->layer(), 9);
    EXPECT_EQ(static_cast<::Light*>(eveningLight->GetCachedPtr())->GetCullingMask(), 512u);
    EXPECT_NE(static_cast<::Light*>(dayLight->GetCachedPtr())->GetCullingMask(), 512u)
        << "a light of an inactive rig keeps its mask";
    light->changeMap(Tovrin1::Map::eMap::None); // condition 0: logged, lit as day
    EXPECT_TRUE(day->activeSelf());
    EXPECT_FALSE(evening->activeSelf());
}

TEST_F(DuelStageTest, TheRoadRepeatsItsPatternAndScrollsOneCycleBack) {
    EXPECT_EQ(mbDuelRoadCreator::partCodes(8), (std::vector<int32_t>{1, 1, 1, 2, 2, 0, 1, 1}));
    EXPECT_TRUE(mbDuelRoadCreator::partCodes(0).empty());

    const Obj<mbDuelRoadCreator> road = Make(u"Road")->AddComponent<mbDuelRoadCreator>();
    road->m_Offset = Vector3(1, 0, 10);
    road->m_Objects = MakeRef<System::Array<Obj<GameObject>>>(2);
    const Obj<GameObject> main = Make(u"MadeCouse");
    (*road->m_Objects)[0] = main;
    main->transform()->set_position(Vector3(1, 0, 10 + 74.9f));
    road->m_Loop = true;
    Step(0.2 / 3.0); // 0.2 at the default speed of 3
    EXPECT_NEAR(main->transform()->position().z, 10.1f, 1e-3f);
    road->m_Loop = false;
    Step(1.0);
    EXPECT_NEAR(main->transform()->position().z, 10.1f, 1e-3f) << "no scrolling without the loop";

    const auto setting = [](int32_t map, bool enable) {
        auto s = MakeRef<cMiddleBackGroundSetting>();
        s->Map = map;
        s->Enable = enable;
        return s;
    };
    road->m_DefaultMBGSetting = setting(0, false);
    road->m_OptionalMBGSettings = MakeRef<System::Array<Ref<cMiddleBackGroundSetting>>>(3);
    (*road->m_OptionalMBGSettings)[1] = setting(5, true);
    (*road->m_OptionalMBGSettings)[2] = setting(5, false);
    EXPECT_TRUE(road->getMBGSetting(Tovrin1::Map::eMap(5))->Enable) << "the first of two entries";
    EXPECT_EQ(road->getMBGSetting(Tovrin1::Map::eMap(6)), road->m_DefaultMBGSetting);
}

TEST(DuelShadowTest, TheShadowFadesAsTheRiderLeavesTheGround) {
    EXPECT_FLOAT_EQ(mbDuelShadow::rateFor(0), 1.0f);
    EXPECT_FLOAT_EQ(mbDuelShadow::rateFor(0.1f), 0.75f);
    EXPECT_FLOAT_EQ(mbDuelShadow::rateFor(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(mbDuelShadow::rateFor(-1), 1.0f);
}

// The shadow is the global "mbDuelShadow" its prefabs name; the object it shadows is stored, so a prefab may name
// another than the parent, whose height at wake-up is the shadow's ground height.
TEST_F(DuelStageTest, TheShadowsReferredObjectIsStoredAndTakenAtWakeUp) {
    const ScriptClass& klass = ScriptClassOf<mbDuelShadow>();
    EXPECT_EQ(klass.fullName, "mbDuelShadow");
    const ScriptField* refer = klass.FindField("m_ReferObject");
    ASSERT_NE(refer, nullptr);
    EXPECT_EQ(refer->flags & kFieldNotSerialized, 0u) << "stored";
    const Obj<GameObject> rider = Make(u"rider");
    rider->transform()->set_position(TavroEngine::Vector3(0, 1.5f, 0));
    const Obj<GameObject> holder = Make(u"holder");
    holder->SetActive(false);
    const Obj<GameObject> shadowObj = Make(u"shadow", holder);
    const Obj<mbDuelShadow> shadow = shadowObj->AddComponent<mbDuelShadow>();
    shadow->m_ReferObject = rider;
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(shadow->m_initY, 1.5f);
}

TEST_F(DuelStageTest, TheDebuggerListScrollsWithinItsRange) {
    const Obj<mbDuelDemoDebugger> debugger = Make(u"debugger")->AddComponent<mbDuelDemoDebugger>();
    debugger->Start();
    EXPECT_FLOAT_EQ(debugger->m_ScrollBarLength, 868);
    EXPECT_FLOAT_EQ(debugger->m_ScrollBarClipLength, 128);
    // Wheel steps (the desktop's −640 per step), clamped to 0 .. 740.
    EXPECT_FLOAT_EQ(debugger->clampScroll(0 + 1 * -640.0f), 0);
    EXPECT_FLOAT_EQ(debugger->clampScroll(0 + 640.0f), 640);
    EXPECT_FLOAT_EQ(debugger->clampScroll(640 + 640.0f), 740);
    // A drag that begins outside the area, or stays within 25 units, does not scroll.
    debugger->touch(0, Vector3(600, 200, 0));
    debugger->touch(1, Vector3(760, 300, 0));
    EXPECT_FLOAT_EQ(debugger->m_Scroll, 0);
    debugger->touch(3, Vector3(760, 300, 0));
    debugger->touch(0, Vector3(760, 100, 0));
    debugger->touch(1, Vector3(760, 120, 0));
    EXPECT_FLOAT_EQ(debugger->m_Scroll, 0) << "20 units from the start";
    debugger->touch(1, Vector3(760, 160, 0));
    EXPECT_FLOAT_EQ(debugger->m_Scroll, 40) << "the movement since the previous point";
    EXPECT_EQ(debugger->Demo(), eDemo::Invalid);
    ASSERT_EQ(debugger->m_List->Length(), 13);
    EXPECT_EQ((*debugger->m_List)[12], System::String(u"SupportAttack")) << "the captions are the demos' names";
}

// A finger on a phone is taken in the layout the area keeps to (m_Layout) and tracked in the first record: set to
// the left, the area's place on the right side of the wide screen is no longer inside it.
TEST_F(DuelStageTest, TheDebuggerTracksTheFingerInItsAreasLayout) {
    TempDirectory folder;
    GameSysTests::ScriptedInput touches;
    ASSERT_TRUE(touches.Start(folder.Path()));
    Tovrin1::Sys::cScreen::SetSize(1136, 640); // the scripted phone's pixels
    Tovrin1::Sys::cLayout::instance()->Update();
    const Obj<mbDuelDemoDebugger> debugger = Make(u"debugger")->AddComponent<mbDuelDemoDebugger>();
    ASSERT_EQ(debugger->m_Layout, Tovrin1::Sys::eLayout::RIGHT);
    debugger->m_Layout = Tovrin1::Sys::eLayout::LEFT;
    const auto frame = [&] {
        touches.Deliver();
        Step();
    };
    frame();
    // The 2D layer's world point (ScriptedInput::Touch) of a point of a layout.
    const auto world = [](Tovrin1::Sys::eLayout layout, Vector3 p) {
        const Vector3 gui = Tovrin1::Sys::cLayout::GetGUImatrix(layout).MultiplyPoint3x4(p);
        return Vector3(gui.x - 568, 320 - gui.y, 0);
    };
    const Vector3 inside(760, 200, 0);
    const Vector3 right = world(Tovrin1::Sys::eLayout::RIGHT, inside);
    const Vector3 left = world(Tovrin1::Sys::eLayout::LEFT, inside);
    ASSERT_GT(right.x - left.x, 100) << "a screen wider than the layout";
    using In = GameSysTests::ScriptedInput;
    const int64_t f = touches.frame();
    ASSERT_TRUE(touches.Load(In::Touch(f + 1, "began", right.x, right.y) + In::Touch(f + 2, "ended", right.x, right.y) +
                             In::Touch(f + 3, "began", left.x, left.y) +
                             In::Touch(f + 4, "moved", left.x, left.y - 60) +
                             In::Touch(f + 5, "ended", left.x, left.y - 60)));
    const GM::cControllData& data = *debugger->m_Datas[0];
    frame();
    EXPECT_FALSE(data.Active()) << "the area's right-hand place read in the left layout";
    frame();
    frame();
    ASSERT_TRUE(data.Active());
    EXPECT_NEAR(data.Start().x, inside.x, 1);
    EXPECT_NEAR(data.Start().y, inside.y, 1);
    frame();
    EXPECT_NEAR(debugger->m_Scroll, 60, 1);
    EXPECT_NEAR(data.Prev().y, inside.y + 60, 1);
    frame();
    EXPECT_FALSE(data.Active());
    for (size_t i = 1; i < debugger->m_Datas.size(); ++i)
        EXPECT_FALSE(debugger->m_Datas[i]->Active()) << "only the first record is used";
    touches.Stop();
    Tovrin1::Sys::cScreen::SetSize(0, 0);
}

} // namespace
} // namespace Tovrin1::Duel
