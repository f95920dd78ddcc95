// Colour and visibility effects: the angle law and front dimming, the axis-distance fade, the kinetra parameter,
// the animation's pace and freeze, the magic circle's end, and a single particle entry colouring the material.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/flares/LensFlare.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/api/LensFlare.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/MaterialEffects.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/effects/EffectTestSupport.h"

namespace ChaseStageTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

using MaterialEffectsTest = ChaseStageTest;

TEST_F(MaterialEffectsTest, TheAngleLawAndTheFrontDimming) {
    // Visibility is 1 up to 25 degrees from the front and falls in a straight line to 0 over the
    // next 20. So 35 gives 1 - 10 / 20 = 0.5. Angles past 180 count from the other side: 330 is 30
    // degrees off, giving 1 - 5 / 20 = 0.75.
    const struct { float phi, f; } table[] = {{10, 1}, {35, 0.5f}, {45, 0}, {180, 0}, {330, 0.75f}, {350, 1}};
    for (const auto& row : table)
        EXPECT_NEAR(AngleLaw(row.phi, 25, 20), row.f, 1e-5f) << "phi " << row.phi;
    // The angle is the first yaw less the second plus 180, wrapped into 0 to 360. For 0 and 350
    // that is -170, which wraps to 190.
    EXPECT_FLOAT_EQ(AngleLawPhi(30, 30), 180.0f) << "equal yaws";
    EXPECT_FLOAT_EQ(AngleLawPhi(210, 30), 0.0f) << "facing the camera";
    EXPECT_FLOAT_EQ(AngleLawPhi(0, 350), 190.0f);
    // The dimming halves the alpha near the front on both sides of zero, so 10 and 350 give the
    // same 0.5, and leaves the back at full strength.
    EXPECT_FLOAT_EQ(Eff_AlphaRotY_OrbiumCR_Refer::FrontDimming(10), 0.5f);
    EXPECT_FLOAT_EQ(Eff_AlphaRotY_OrbiumCR_Refer::FrontDimming(200), 1.0f);
    EXPECT_FLOAT_EQ(Eff_AlphaRotY_OrbiumCR_Refer::FrontDimming(350), 0.5f);
}

// On destruction only the renderer's own "(Clone)" copy goes: the shared asset material it was made from stays,
// whether the effect is destroyed before its first frame or after it has coloured its copy.
TEST_F(MaterialEffectsTest, DestroyingTheOrbiumFadeFreesItsOwnCopyAndKeepsTheSharedMaterial) {
    const Obj<GameObject> eye = GameObject::Create(u"eye");
    eye->AddComponent<TavroEngine::Camera>();
    // The tag marks this camera as the main one, whose yaw the angle effects measure against.
    eye->set_tag(System::String(u"MainCamera"));
    for (const bool framed : {false, true}) {
        const Obj<TavroEngine::Material> shared = EffectTests::TestMaterial();
        // The shared material's name ends in "(Clone)" as well, so the name alone cannot tell the
        // effect which material is its own copy.
        shared->set_name(System::String(u"orb(Clone)"));
        const Obj<GameObject> o = GameObject::Create(u"orb");
        const Obj<TavroEngine::MeshRenderer> r = o->AddComponent<TavroEngine::MeshRenderer>();
        r->set_sharedMaterial(shared);
        o->AddComponent<Eff_AlphaRotY_OrbiumCR_Refer>();
        Obj<TavroEngine::Material> copy;
        if (framed) {
            Step(0.01);
            // Once the effect has coloured its material, the renderer's shared slot holds the
            // copy, which is why it can be fetched here without making another.
            copy = r->sharedMaterial();
            ASSERT_NE(copy, shared) << "the frame coloured a copy of its own";
        }
        // Destroy takes effect at the end of a frame, so the step after it is needed before the
        // results can be checked.
        TavroEngine::Object::Destroy(o);
        Step(0.01);
        // A destroyed object compares equal to null even while a reference to it is held, so this
        // tells whether the material is still alive.
        EXPECT_NE(shared, nullptr) << (framed ? "after a frame" : "before the first frame");
        if (framed) {
            EXPECT_EQ(copy, nullptr) << "the copy is freed";
        }
    }
}

// The lens flare takes the angle law's visibility as its brightness, from the yaw of the reference's parent.
TEST_F(MaterialEffectsTest, ALensFlaresBrightnessFollowsTheAngleLaw) {
    const Obj<GameObject> eye = GameObject::Create(u"eye");
    eye->AddComponent<TavroEngine::Camera>();
    eye->set_tag(System::String(u"MainCamera"));
    const Obj<GameObject> mount = GameObject::Create(u"mount");
    const Obj<GameObject> refer = GameObject::Create(u"refer");
    refer->transform()->set_parent(mount->transform());
    const Obj<GameObject> o = GameObject::Create(u"flare");
    const Obj<TavroEngine::LensFlare> flare = o->AddComponent<TavroEngine::LensFlare>();
    ASSERT_NE(flare, nullptr);
    // Inactive while the flare and the reference are assigned, so that the effect has both when it
    // is first enabled.
    o->SetActive(false);
    const Obj<Eff_LensFlare_AlphaRotY> fx = o->AddComponent<Eff_LensFlare_AlphaRotY>();
    fx->lf = flare;
    fx->_refer = refer;
    o->SetActive(true);
    // The camera's yaw is 0, so a parent yaw of 180 faces it and gives full brightness. 215 is 35
    // degrees off, which the law turns into 0.5, and 270 is 90 degrees off, which is dark.
    const struct { float yaw, brightness; } table[] = {{180, 1}, {215, 0.5f}, {270, 0}};
    for (const auto& row : table) {
        mount->transform()->set_eulerAngles(Vector3(0, row.yaw, 0));
        Step(0.01);
        EXPECT_NEAR(ResolveOrNull<::LensFlare>(flare.Get())->GetBrightness(), row.brightness, 1e-4f) << "parent yaw " << row.yaw;
    }
    refer->transform()->set_parent(nullptr);
    // A value set by hand serves as a marker: if the effect still wrote to the flare, the step
    // would replace 0.3.
    flare->set_brightness(0.3f);
    Step(0.01);
    EXPECT_FLOAT_EQ(ResolveOrNull<::LensFlare>(flare.Get())->GetBrightness(), 0.3f) << "a reference without a parent drives nothing";
}

TEST_F(MaterialEffectsTest, TheAxisDistanceFadesFromFadeInLessFadeOutToFadeIn) {
    // The result is the squared distance from the axis. The axis runs along z, so the point's z of
    // 9 does not count and 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(Eff_VectorDot_OrbiumCR::calcDistance(Vector3(0, 0, 0), Vector3(0, 0, 5), Vector3(3, 4, 9)), 25.0f);
    const Obj<GameObject> o = GameObject::Create(u"crystal");
    o->SetActive(false);
    const Obj<Eff_VectorDot_OrbiumCR> fade = o->AddComponent<Eff_VectorDot_OrbiumCR>();
    o->SetActive(true);
    Step(0.01);
    // With the default limits the fade runs from 0.5 to 1, so 0.75 lies halfway and gives 0.5.
    // Below and above that range the alpha stays at 0 and 1.
    const struct { float d, a; } table[] = {{0.25f, 0}, {0.5f, 0}, {0.75f, 0.5f}, {1.0f, 1}, {3, 1}};
    for (const auto& row : table) {
        EXPECT_NEAR(fade->AlphaAt(row.d), row.a, 1e-5f) << row.d;
        fade->m_reverse = true;
        EXPECT_NEAR(fade->AlphaAt(row.d), 1 - row.a, 1e-5f) << row.d << " reversed";
        fade->m_reverse = false;
    }
    EXPECT_FLOAT_EQ(Eff_KinetraParameterAccess::XPos(2), 0.0f);
    EXPECT_NEAR(Eff_KinetraParameterAccess::XPos(20), 1.0f, 1e-5f);
    // The curve comes within 0.00001 of 1 at 20 but must stay strictly below it.
    EXPECT_LT(Eff_KinetraParameterAccess::XPos(20), 1.0f);
}

TEST_F(MaterialEffectsTest, TheAnimationPlaysAtItsPaceFreezesAndResumes) {
    const Obj<GameObject> o = GameObject::Create(u"circle");
    // The child is named "anim" and is in place before the effect is activated.
    GameObject::Create(u"anim")->transform()->set_parent(o->transform());
    o->SetActive(false);
    const Obj<Eff_AnimeLife> life = o->AddComponent<Eff_AnimeLife>();
    // A time of 2 seconds gives speed 1 / 2. The stop ratio of 0.5 puts the freeze at 2 * 0.5 = 1
    // second, and the wait of 1 second ends it at about 2 seconds.
    life->m_animTime = 2;
    life->m_stopRatio = 0.5f;
    life->m_fadeWaitTime = 1;
    o->SetActive(true);
    std::vector<float> speeds;
    for (int i = 0; i < 30; ++i) {
        Step(0.1);
        // Recorded after the step, so index i holds the speed at (i + 1) * 0.1 seconds; index 5 is
        // 0.6 seconds.
        speeds.push_back(life->Speed());
    }
    EXPECT_FLOAT_EQ(speeds[5], 0.5f) << "0.6 s: half speed";
    EXPECT_FLOAT_EQ(speeds[10], 0.0f) << "1.1 s: frozen";
    EXPECT_FLOAT_EQ(speeds[15], 0.0f) << "1.6 s: still frozen";
    EXPECT_EQ(std::count(speeds.begin(), speeds.end(), 0.0f), 10) << "for about a second";
    EXPECT_FLOAT_EQ(speeds[22], 0.5f) << "2.3 s: resumed";
}

TEST_F(MaterialEffectsTest, TheMagicCircleFadesFromThreeSecondsAndEndsAtFive) {
    const Obj<GameObject> root = GameObject::Create(u"magic");
    const Obj<GameObject> body = GameObject::Create(u"body");
    body->transform()->set_parent(root->transform());
    // "anim" hangs below body and not directly below root, so it is body that must disappear while
    // root and its component live on.
    GameObject::Create(u"anim")->transform()->set_parent(body->transform());
    const Obj<Eff_MagicGrade> grade = root->AddComponent<Eff_MagicGrade>();
    for (int i = 0; i < 49; ++i)
        Step(0.1);
    EXPECT_NE(body, nullptr) << "4.9 s";
    Step(0.1);
    // A further short step gives the destruction time to take effect and covers rounding in the
    // sum of the 0.1 second steps.
    Step(0.01);
    EXPECT_EQ(body, nullptr) << "the parent of \"anim\" goes at 5 s";
    EXPECT_FALSE(grade->enabled());
}

TEST_F(MaterialEffectsTest, OneParticleEntryColoursTheOwnMaterial) {
    const Obj<GameObject> o = GameObject::Create(u"tint");
    const Obj<TavroEngine::MeshRenderer> r = EffectTests::AddRenderer(o);
    o->SetActive(false);
    const Obj<Eff_MaterialColor> color = o->AddComponent<Eff_MaterialColor>();
    color->m_color = Color(0.2f, 0.4f, 0.6f, 1);
    // The single entry is the object that carries the effect, so the colour is expected on that
    // object's own renderer.
    color->m_ParticleSystem = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{o});
    o->SetActive(true);
    Step(0.01);
    // Green is checked because its 0.4 differs from the red and blue values, so a mix-up of
    // channels would show.
    EXPECT_FLOAT_EQ(r->material()->GetColor(System::String(u"_Color")).g, 0.4f);
}

} // namespace ChaseStageTests
