// The diorama: assembly through the duel's builder once all three ids are known, the build only while shown, the
// standing clip by bike category, the bike lights' delay, the camera, the loading plate's wait and its fade.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/duel/mbDuelShadow.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/gui3d/model/mbCommonModelDiorama.h"
#include "game/gui3d/model/mbHomeLoadingPlate.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/sys/cMisc.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/LogCapture.h"

namespace ModelDisplayTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::cGM;
using Tovrin1::GM::eBike;
using Tovrin1::GM::eCharaId;
using Tovrin1::GM::eWeapon;
using Tovrin1::Sys::cMisc;

namespace {

// A clip of `seconds` (a still curve on a child), so clips tell apart by length once an animation holds them.
Obj<TavroEngine::AnimationClip> Clip(const char* name, float seconds = 1) {
    ::AnimationClip* clip = animfixtures::NewClip(name);
    animfixtures::AddPositionCurve(
        *clip, "none", animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {seconds, Vector3f(0, 0, 0)}}));
    clip->ClipWasModified(false);
    return Obj<TavroEngine::AnimationClip>(WrapperAs<TavroEngine::AnimationClip>(clip));
}

Obj<GameObject> Under(const Obj<GameObject>& parent, const char16_t* name) {
    Obj<GameObject> child = GameObject::Create(System::String(name));
    child->transform()->set_parent(parent->transform());
    return child;
}

} // namespace

class DioramaTest : public ModelDisplayTest {
protected:
    void SetUp() override {
        ModelDisplayTest::SetUp();
        facade = MakeCommonModel2();
        diorama = facade->m_diorama;
        Step();
        for (float i : {0.0f, 1.0f}) {
            standBike.push_back(Clip("bike stand", 1 + i));
            standRider.push_back(Clip("rider stand", 3 + i));
        }
        diorama->m_bikeAnim = MakeRef<System::Array<Obj<TavroEngine::AnimationClip>>>(2);
        diorama->m_charaAnim = MakeRef<System::Array<Obj<TavroEngine::AnimationClip>>>(2);
        for (int32_t i = 0; i < 2; ++i) {
            (*diorama->m_bikeAnim)[i] = standBike[size_t(i)];
            (*diorama->m_charaAnim)[i] = standRider[size_t(i)];
        }
    }
    // The rider with its "body_core", a bike of either category with a front light, and the weapon.
    void DeliverSet(eBike bike) {
        Obj<GameObject> rider = MakePrefab("rider");
        rider->AddComponent<TavroEngine::Animation>();
        Under(rider, u"body_core")->transform()->set_localPosition(Vector3(0, 0.5f, 0));
        Under(rider, u"weapon_point");
        // The rider's own blob shadow, as the content's riders carry it.
        Under(rider, u"shadow")->AddComponent<::mbDuelShadow>();
        Deliver(eCharaId(1), rider);
        Obj<GameObject> bikePrefab = MakePrefab("bike");
        bikePrefab->AddComponent<TavroEngine::Animation>();
        Obj<GameObject> light = cMisc::GenerateColorPlane(0.1f, 0.1f, Tovrin1::Sys::eOriginIs::CENTER);
        light->set_name(System::String(u"eff_frontlight_L"));
        light->transform()->set_parent(bikePrefab->transform());
        Deliver(bike, bikePrefab);
        Deliver(eWeapon(1));
    }
    void SetAll(eBike bike = eBike(1)) {
        diorama->setChara(eCharaId(1));
        diorama->setBike(bike);
        diorama->setWeapon(eWeapon(1));
    }
    Obj<GameObject> Built(const char16_t* name) {
        return cMisc::FindGameObjectIn(diorama->m_root, System::String(name));
    }
    // The length of the clip the built part holds as "STAND" (bike clips 1 and 2 s, rider clips 3 and 4 s).
    float StandOf(const char16_t* part) {
        Ref<TavroEngine::AnimationState> state =
            Built(part)->GetComponent<TavroEngine::Animation>()->GetState(System::String(u"STAND"));
        return state != nullptr ? state->length() : 0;
    }
    bool LightOn() {
        Obj<GameObject> light = Built(u"eff_frontlight_L");
        return light != nullptr && light->GetComponent<TavroEngine::Renderer>()->enabled();
    }
    // A plate prefab kept out of the running scene under an inactive holder.
    Obj<GameObject> PlatePrefab() {
        Obj<GameObject> holder = GameObject::Create(System::String(u"prefabs"));
        holder->SetActive(false);
        Obj<GameObject> plate = Under(holder, u"plate");
        Obj<TavroEngine::Animation> anim = plate->AddComponent<TavroEngine::Animation>();
        anim->AddClip(Clip("show"), System::String(u"ShowHomeLoading"));
        anim->AddClip(Clip("fade"), System::String(u"FadeHomeLoading"));
        // The plate's own colour behaviour, a part's (disabled in the prefab) and the shadow beside them.
        Obj<mbHomeLoadingPlate> script = plate->AddComponent<mbHomeLoadingPlate>();
        script->m_ColorScript = plate->AddComponent<mbAnimMaterialColor>();
        script->m_ColorScript->set_enabled(false);
        Under(plate, u"part")->AddComponent<mbAnimMaterialColor>()->set_enabled(false);
        script->m_shadowObj = Under(plate, u"shadow");
        return plate;
    }
    Obj<mbHomeLoadingPlate> ShownPlate() {
        Obj<mbHomeLoadingPlate> plate;
        for (int32_t i = 0; i < diorama->transform()->childCount(); ++i)
            if (Obj<mbHomeLoadingPlate> p =
                    diorama->transform()->GetChild(i)->gameObject()->GetComponent<mbHomeLoadingPlate>();
                p != nullptr)
                plate = p;
        return plate;
    }

    Obj<mbCommonModel2> facade;
    Obj<mbCommonModelDiorama> diorama;
    std::vector<Obj<TavroEngine::AnimationClip>> standBike, standRider;
};

TEST_F(DioramaTest, AssemblesOnceAllIdsAreKnownAndOnlyWhileShown) {
    DeliverSet(eBike(1));
    SetAll();
    Step(2);
    EXPECT_EQ(diorama->m_root->transform()->childCount(), 0) << "hidden: nothing is built";
    EXPECT_TRUE(diorama->m_update);

    facade->setMode(eCommonModel2::DIORAMA); // shown: built at once
    EXPECT_FALSE(diorama->m_update);
    ASSERT_NE(Built(u"character"), nullptr);
    ASSERT_NE(Built(u"bike"), nullptr);
    EXPECT_EQ(Built(u"wpn")->transform()->parent()->gameObject()->name().ToUTF8(), "weapon_point");
    EXPECT_EQ(diorama->m_cameraTarget, Built(u"body_core"));
    EXPECT_EQ(diorama->getLocalObj(), nullptr) << "the model stays children of the root";
    EXPECT_TRUE(Built(u"shadow")->GetComponent<::mbDuelShadow>()->isCommonModel());
    EXPECT_EQ(Built(u"character")->layer(), 15);
    Obj<TavroEngine::Camera> camera = diorama->m_camera;
    EXPECT_FALSE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 22.2f);
    EXPECT_FLOAT_EQ(StandOf(u"bike"), 1);
    EXPECT_FLOAT_EQ(StandOf(u"character"), 3);
    const float y0 = diorama->m_root->transform()->position().y;

    // The camera follows the body from one unit along -x, after the updates.
    Step();
    const Vector3 target = Built(u"body_core")->transform()->position() + diorama->m_cameraTargetOffset;
    const Vector3 eye = camera->transform()->position();
    EXPECT_NEAR(eye.x, target.x - 1, 1e-4);
    EXPECT_NEAR(eye.y, target.y, 1e-4);
    EXPECT_NEAR(eye.z, target.z, 1e-4);

    // The same ids raise no rebuild; a forced one raises the root by a further 0.005 and turns it by another -30.
    const float yaw0 = diorama->m_root->transform()->eulerAngles().y;
    SetAll();
    EXPECT_FALSE(diorama->m_update);
    diorama->m_update = true;
    Step();
    EXPECT_NEAR(diorama->m_root->transform()->position().y, y0 + 0.005f, 1e-5);
    EXPECT_NEAR(std::fmod(yaw0 - diorama->m_root->transform()->eulerAngles().y + 360.0f, 360.0f), 30, 1e-3);
}

TEST_F(DioramaTest, BikeCategoryPicksTheStandingClipAndLightsComeOnInTheSecondUpdate) {
    const eBike b2 = cGM::enumParse("b002001", eBike::None);
    DeliverSet(b2);
    facade->setMode(eCommonModel2::DIORAMA);
    SetAll(b2);
    Step(); // assembled in this update
    EXPECT_FLOAT_EQ(StandOf(u"bike"), 2);
    EXPECT_FLOAT_EQ(StandOf(u"character"), 4);
    EXPECT_FALSE(LightOn());
    Step();
    EXPECT_FALSE(LightOn());
    Step();
    EXPECT_TRUE(LightOn());
}

TEST_F(DioramaTest, ThePlateShowsAfterThreeSecondsWithoutAModelAndFadesOnceWhenItStands) {
    diorama->m_homeLoadingPrefab = PlatePrefab();
    DeliverSet(eBike(1));
    facade->setMode(eCommonModel2::DIORAMA); // no ids: the wait starts
    EXPECT_FLOAT_EQ(diorama->m_showLoadingWaitTime_sec, 3.0f);
    Step(179);
    EXPECT_EQ(ShownPlate(), nullptr);
    Step(2);
    Obj<mbHomeLoadingPlate> plate = ShownPlate();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(diorama->m_homeLoadingScript, plate);
    EXPECT_NEAR(plate->transform()->localPosition().x, -1.155f, 1e-5);
    Obj<mbAnimMaterialColor> part =
        cMisc::FindGameObjectIn(plate->gameObject(), System::String(u"part"))->GetComponent<mbAnimMaterialColor>();
    EXPECT_TRUE(part->enabled()) << "the parts colour while the plate shows";
    EXPECT_NE(part->m_animMeshColor, nullptr) << "through their meshes";
    EXPECT_FALSE(plate->m_ColorScript->enabled());
    Obj<GameObject> shadow = plate->m_shadowObj;
    EXPECT_EQ(shadow->transform()->parent(), nullptr) << "the shadow leaves the plate (made at the root)";
    EXPECT_FLOAT_EQ(diorama->m_showLoadingWaitTime_sec, -1);

    SetAll();
    Step();
    EXPECT_EQ(diorama->m_homeLoadingScript, nullptr);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->m_startedFadeOut);
    EXPECT_FALSE(part->enabled());
    EXPECT_NE(plate->m_ColorScript->m_animMeshColor, nullptr) << "the plate's own colour fades its meshes";
    Step();
    EXPECT_EQ(shadow, nullptr) << "the fade removes the shadow";
    plate->FadeOut();
    EXPECT_EQ(plate->gameObject()->GetComponents<cChaseAutoKill>()->Length(), 1) << "a second fade-out does nothing";

    // A model forgotten while it stands is removed at the next update, and the wait begins again.
    facade->m_mode = eCommonModel2::WEAPON; // as if the facade had shown the weapon display before
    facade->setMode(eCommonModel2::DIORAMA);
    Step();
    EXPECT_EQ(Built(u"character"), nullptr);
    EXPECT_NEAR(diorama->m_showLoadingWaitTime_sec, 3.0f, 0.02f);
}

TEST_F(DioramaTest, AModelCompletedInTimeNeverShowsThePlate) {
    diorama->m_homeLoadingPrefab = PlatePrefab();
    DeliverSet(eBike(1));
    facade->setMode(eCommonModel2::DIORAMA);
    Step(60);
    SetAll();
    Step(300);
    EXPECT_EQ(ShownPlate(), nullptr);
    EXPECT_NE(Built(u"character"), nullptr);
}

TEST_F(DioramaTest, AModelWithoutABodyIsReportedAndWithoutADuelBuilderNothingIsBuilt) {
    Deliver(eCharaId(1), MakePrefab("rider without body"));
    Deliver(eBike(1));
    Deliver(eWeapon(1));
    facade->setMode(eCommonModel2::DIORAMA);
    {
        LogCapture log;
        SetAll();
        Step();
        EXPECT_TRUE(log.Contains("ASSERT:no cameraTarget"));
    }
    EXPECT_NE(Built(u"character"), nullptr);
    cCommonModelLinks::ConstructPlayerModel = nullptr;
    diorama->m_update = true;
    Step();
    EXPECT_EQ(diorama->m_root->transform()->childCount(), 0);
}

} // namespace ModelDisplayTests
