// Shadow attachments: the height rate over the band and its fade, the pitch stretch of the second shadow, and the
// rate written into the renderers' own materials.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseShadow.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using mbChaseShadowTest = ChaseStageTest;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Inside the band the rate runs from rateMin at ymin to rateMax at ymax: h = 1 in 0..2 gives 1 +
// (0.2 - 1) * 0.5 = 0.6, and above the band it stays at rateMax. Below ymin, rateMin is scaled by
// h - ymin + fade, held to 0..1: h = -0.5 with fade 1 gives 0.5, and with fade 2 the 1.5 is cut to
// 1.
TEST(cChaseShadowRate, BandLerpAndUnnormalisedFade) {
    const struct {
        float h, ymin, ymax, rateMin, rateMax, fade, rate;
    } cases[] = {
        {1, 0, 2, 1, 0.2f, 1, 0.6f},    {3, 0, 2, 1, 0.2f, 1, 0.2f}, {-0.5f, 0, 2, 1, 0.2f, 1, 0.5f},
        {-1, 0, 2, 1, 0.2f, 1, 0},      {-3, 0, 2, 1, 0.2f, 1, 0},   {0, 0, 2, 1, 0.2f, 1, 1},
        {-0.5f, 0, 2, 1, 0.2f, 2, 1},   // the fade lerp clamps at 1: not normalised by the fade size
        {5, 1, 1, 0.7f, 0.2f, 1, 0.7f}, // an empty band gives the bottom rate
        {5, 2, 1, 0.7f, 0.2f, 1, 0.7f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(cChaseShadowRate::Rate(c.h, c.ymin, c.ymax, c.rateMin, c.rateMax, c.fade), c.rate, 1e-6)
            << "h " << c.h << " band " << c.ymin << ".." << c.ymax << " fade " << c.fade;
}

TEST_F(mbChaseShadowTest, FollowsTheReferenceAndWritesTheRateIntoItsOwnMaterial) {
    const Obj<GameObject> base = GameObject::Create(u"base");
    const Obj<GameObject> refer = GameObject::Create(u"refer");
    refer->transform()->set_parent(base->transform());
    // This place has to be set before the first Step, because the follow offset is taken then: the
    // shadow at 0 and the reference at x = 3, z = 4 give -3 and -4.
    refer->transform()->set_localPosition(Vector3(3, 1, 4));
    refer->transform()->set_localRotation(TavroEngine::Quaternion::Euler(10, 20, 30));
    const Obj<GameObject> shadowObj = GameObject::Create(u"shadow");
    const Obj<TavroEngine::MeshRenderer> renderer = shadowObj->AddComponent<TavroEngine::MeshRenderer>();
    // The shader declares _Rate with a default of 1, which is neither of the rates expected below,
    // so reading 0.6 or 0.2 shows that the component wrote it.
    renderer->set_sharedMaterial(TavroEngine::Material::Create(System::String::FromUTF8(
        "Shader \"Test/Shadow\" { Properties { _Rate (\"Rate\", Float) = 1 } SubShader { Pass { } } }")));
    const Obj<mbChaseShadow> shadow = shadowObj->AddComponent<mbChaseShadow>();
    shadow->m_ReferObject = refer;
    shadow->m_PosReferObject = refer;
    shadow->m_LockY = true;
    // Only the top of the band and its rate are set; the expected 0.6 at height 1 relies on the
    // defaults for the bottom.
    shadow->m_Ymax = 2;
    shadow->m_RateYmax = 0.2f;
    Step();
    EXPECT_NEAR(renderer->material()->GetFloat(System::String(u"_Rate")), 0.6f, 1e-5) << "height 1 over its parent";

    // The new x and z give 5 - 3 = 2 and 6 - 4 = 2. Height 3 is above m_Ymax, so the rate stops at
    // 0.2.
    refer->transform()->set_localPosition(Vector3(5, 3, 6));
    Step();
    const Vector3 p = shadowObj->transform()->localPosition();
    EXPECT_NEAR(p.x, 2, 1e-4) << "x and z follow with the offset taken at Start";
    EXPECT_NEAR(p.y, 0, 1e-4) << "y is locked";
    EXPECT_NEAR(p.z, 2, 1e-4);
    const Vector3 e = shadowObj->transform()->localRotation().eulerAngles();
    // Pitch and roll are taken over from the reference's 10, 20, 30 degrees, while the yaw of 20
    // is dropped.
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3) << "the locked axis";
    EXPECT_NEAR(e.z, 30, 1e-3);
    EXPECT_NEAR(renderer->material()->GetFloat(System::String(u"_Rate")), 0.2f, 1e-5);
}

// The z scale follows m_Scale.y times the sine of the pitch: 3 * sin 30 = 1.5 and 3 * sin 60 =
// 2.598. At pitch 0 the product is 0, yet the scale stays at 1, so a level reference does not
// flatten the shadow.
TEST_F(mbChaseShadowTest, TheSecondShadowStretchesAsItsReferencePitches) {
    const Obj<GameObject> refer = GameObject::Create(u"refer");
    const Obj<mbChaseShadow2> shadow = GameObject::Create(u"shadow")->AddComponent<mbChaseShadow2>();
    shadow->m_ReferObject = refer;
    shadow->m_Rot2Scale = true;
    shadow->m_Scale = Vector3(1, 3, 1);
    // The pitch goes down and up again on one object, so a scale built on the previous frame's
    // result, not on m_Scale, would fail the second or third row.
    const struct { float pitch, z; } cases[] = {{30, 1.5f}, {0, 1}, {60, 2.598076f}};
    for (const auto& c : cases) {
        refer->transform()->set_localRotation(TavroEngine::Quaternion::Euler(c.pitch, 0, 0));
        Step();
        const Vector3 s = shadow->transform()->localScale();
        EXPECT_NEAR(s.x, 1, 1e-5);
        EXPECT_NEAR(s.y, 1, 1e-5);
        EXPECT_NEAR(s.z, c.z, 1e-4) << "pitch " << c.pitch;
    }
}

} // namespace ChaseStageTests
