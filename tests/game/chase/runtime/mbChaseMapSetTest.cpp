// The course's render settings and its darkening: the transition blends each map-part material from its own
// look towards dark by the progress, and lightening brings the saved look back exactly.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseMapSet.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

// Darkens and lightens a one-part course and reads the colours and light value back from the
// part's material. The shader here declares the properties that the tests follow, with start
// values that are all above 0, so a fall to dark shows in each of them. A test sets the dark flag,
// runs frames and compares the material with its starting look.
const char kDarkenableShader[] = "Shader \"Test/Course\" {\n"
                                 "  Properties {\n"
                                 "    _Color (\"Color\", Color) = (0.8, 0.6, 0.4, 1)\n"
                                 "    _EmiColor (\"Emission\", Color) = (0.2, 0.4, 0.6, 1)\n"
                                 "    _LightVal (\"Light\", Float) = 0.75\n"
                                 "  }\n"
                                 "  SubShader { Pass { Color [_Color] } }\n"
                                 "}\n";

} // namespace

class mbChaseMapSetTest : public ChaseStageTest {
protected:
    // A stage whose only map part carries one mesh renderer with a darkenable material, and the settings object.
    void SetUpCourse(float changeTime) {
        BuildStage();
        Step();
        part = TavroEngine::GameObject::Create(u"road");
        const Obj<TavroEngine::GameObject> mesh = TavroEngine::GameObject::Create(u"mesh");
        mesh->transform()->set_parent(part->transform());
        renderer = mesh->AddComponent<TavroEngine::MeshRenderer>();
        renderer->set_sharedMaterial(TavroEngine::Material::Create(System::String::FromUTF8(kDarkenableShader)));
        // Replaces whatever parts the stage had, so the transition has just this one material to
        // work on.
        mm->m_Maps.assign(1, part);
        set = TavroEngine::GameObject::Create(u"setting")->AddComponent<mbChaseMapSet>();
        // The change time is in place before the component's first frame.
        set->m_ChangeTime = changeTime;
        Step();
    }
    // Fetched from the renderer at each call, so a check sees the material that is on it at that
    // moment.
    Obj<TavroEngine::Material> Mat() { return (*renderer->materials())[0]; }
    float Red() { return Mat()->GetColor(System::String(u"_Color")).r; }
    float LightVal() { return Mat()->GetFloat(System::String(u"_LightVal")); }

    Obj<TavroEngine::GameObject> part;
    Obj<TavroEngine::MeshRenderer> renderer;
    Obj<mbChaseMapSet> set;
};

TEST_F(mbChaseMapSetTest, DarkeningBlendsByProgressAndLighteningRestoresTheSavedLook) {
    SetUpCourse(0.5f);
    const float red = Red();
    const float light = LightVal();
    ASSERT_FLOAT_EQ(red, 0.8f);
    ASSERT_FLOAT_EQ(light, 0.75f);

    set->m_Dark = true;
    // A quarter of a second is half of the 0.5 s change time. The checks ask only for a value
    // between the two ends, not for an exact blend.
    Step(0.25); // the transition starts and takes its first step
    EXPECT_TRUE(set->m_ActionRunning);
    EXPECT_GT(Red(), 0.0f) << "half way is not black yet";
    EXPECT_LT(Red(), red);
    EXPECT_GT(LightVal(), 0.0f);
    EXPECT_LT(LightVal(), light);
    // Another 1 s is twice the whole change time, so the transition has surely ended and its end
    // values can be compared.
    for (int i = 0; i < 4; ++i)
        Step(0.25);
    EXPECT_FALSE(set->m_ActionRunning);
    EXPECT_FLOAT_EQ(Red(), 0);
    EXPECT_FLOAT_EQ(Mat()->GetColor(System::String(u"_EmiColor")).b, 0);
    EXPECT_FLOAT_EQ(LightVal(), 0);

    set->m_Dark = false;
    Step(0.25);
    // Still above 0 and below the saved red after one frame: lightening blends back as well and
    // does not jump to the old look.
    EXPECT_GT(Red(), 0.0f) << "lightening rises from dark";
    EXPECT_LT(Red(), red);
    for (int i = 0; i < 4; ++i)
        Step(0.25);
    EXPECT_FALSE(set->m_ActionRunning);
    EXPECT_FLOAT_EQ(Red(), red) << "the look before the darkening is back";
    EXPECT_FLOAT_EQ(Mat()->GetColor(System::String(u"_EmiColor")).b, 0.6f);
    EXPECT_FLOAT_EQ(LightVal(), light);
}

TEST_F(mbChaseMapSetTest, AZeroChangeTimeGivesTheEndLookAtOnce) {
    // With no change time there is no progress to divide out, so one frame has to give the full
    // end look, in both directions.
    SetUpCourse(0);
    set->m_Dark = true;
    Step();
    EXPECT_FLOAT_EQ(Red(), 0);
    EXPECT_TRUE(set->m_DarkLast);
    Step();
    set->m_Dark = false;
    Step();
    EXPECT_FLOAT_EQ(Red(), 0.8f);
}

TEST_F(mbChaseMapSetTest, WithoutAStageNothingDarkens) {
    // SetUpCourse is not called, so there are no map parts to darken. The last applied state stays
    // false although the flag asks for dark.
    const Obj<mbChaseMapSet> s = TavroEngine::GameObject::Create(u"setting")->AddComponent<mbChaseMapSet>();
    s->m_Dark = true;
    Step();
    Step();
    EXPECT_FALSE(s->m_DarkLast) << "the transition ends before it starts";
    EXPECT_FALSE(s->m_ActionRunning);
}

} // namespace ChaseStageTests
