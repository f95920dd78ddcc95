// The blob shadow: its strength over the height band (with the unscaled fade below it), and how it follows its
// reference with the offset taken at start, the rotation and position locks and the scale.
#include "game/chase/runtime/cChaseShadow.h"

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;

// Checks the shadow in three stages: the mapping from height to strength by direct calls, the
// following of its reference objects through stepped frames, and the writing of the strength into
// materials. Where frames are stepped, the shadow's fields are set before the first Step, because
// its offset, own scale and renderers are taken then. Later steps move the references and compare
// the result, within a small tolerance since positions pass through parent and rotation maths.
void ExpectFollow(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class ShadowTest : public ChaseStageTest {};

TEST_F(ShadowTest, StrengthFollowsTheHeightBandAndFadesBelowIt) {
    const Obj<cChaseShadow> shadow = GameObject::Create("Shadow")->AddComponent<cChaseShadow>();
    shadow->m_Ymin = 1;
    shadow->m_Ymax = 3;
    shadow->m_RateYmin = 0.4f;
    shadow->m_RateYmax = 1.0f;
    shadow->m_FadeSize = 2;
    // Inside the band the strength is interpolated: height 2 is halfway from 1 to 3, so 0.4 + 0.5
    // * 0.6 = 0.7. Below it the parameter is the distance above the fade's bottom, 1 - 2 = -1, not
    // divided by the fade size: -0.5 gives 0.5 and 0.4 * 0.5 = 0.2. Full bottom strength is thus
    // reached at height 0 already, not at m_Ymin.
    const struct {
        float h, rate;
    } rows[] = {
        {4, 1.0f},     {3, 1.0f},    {2, 0.7f},
        {1, 0.4f},     {0.5f, 0.4f}, // 0.5 below the band with a fade of 2: parameter 1.5, clamped to full strength
        {-0.5f, 0.2f},               // parameter 0.5
        {-1, 0},                     // at the bottom of the fade
        {-5, 0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(shadow->ShadowRate(row.h), row.rate, 1e-5f) << row.h;
    shadow->m_Ymax = 1; // a band that is not one always gives the strength at its bottom
    // With a normal band -10 would give 0 and 10 would give 1, so these heights show that an empty
    // band skips both the fade and the upper strength.
    for (float h : {-10.0f, 1.0f, 10.0f})
        EXPECT_FLOAT_EQ(shadow->ShadowRate(h), 0.4f) << h;
}

TEST_F(ShadowTest, FollowsItsReferenceWithTheStartOffsetLocksAndScale) {
    const Obj<GameObject> ground = GameObject::Create("Ground");
    // The common parent stands off the origin, so mixing up local and world heights would shift
    // the results by 1.
    ground->transform()->set_position(Vector3(0, 1, 0));
    const Obj<GameObject> caster = GameObject::Create("Caster");
    caster->transform()->set_parent(ground->transform());
    caster->transform()->set_localPosition(Vector3(0, 0, 0));
    caster->transform()->set_localRotation(Quaternion::Euler(10, 90, 30));
    const Obj<GameObject> follow = GameObject::Create("Follow");
    follow->transform()->set_parent(ground->transform());
    follow->transform()->set_localPosition(Vector3(0, 0, 0));
    follow->transform()->set_localRotation(Quaternion::Euler(0, 90, 0));
    const Obj<GameObject> obj = GameObject::Create("Shadow");
    obj->transform()->set_parent(ground->transform());
    obj->transform()->set_localPosition(Vector3(0, 0.1f, 0));
    obj->transform()->set_localScale(Vector3(0.5f, 0.5f, 0.5f));
    const Obj<cChaseShadow> shadow = obj->AddComponent<cChaseShadow>();
    shadow->m_ReferObject = caster;
    shadow->m_PosReferObject = follow;
    shadow->m_OffsetPos = Vector3(0, 0, 1); // in the followed object's axes: world +x after its 90° turn
    shadow->m_LockX = true;
    shadow->m_UseScale = true;
    Step();
    // The start offset is the shadow's local position minus the followed position and the turned
    // m_OffsetPos: (0, 0.1, 0) - (0, 0, 0) - (1, 0, 0) = (-1, 0.1, 0).
    ExpectFollow(shadow->m_Offset, Vector3(-1, 0.1f, 0), "offset taken at start");
    ExpectFollow(shadow->m_LocalScale, Vector3(0.5f, 0.5f, 0.5f), "own scale taken at start");

    // Only the position of one reference and the scale of the other change, so each result below
    // can be traced to its own source.
    follow->transform()->set_localPosition(Vector3(3, 2, 4));
    caster->transform()->set_localScale(Vector3(2, 1, 3));
    Step();
    // Followed position, start offset and turned m_OffsetPos add up to (3, 2.1, 4); the position
    // lock keeps y at 0.1 instead. m_LockX acts on the rotation, not the position: x still moves
    // to 3, while the caster's 10° tilt about x is dropped below.
    ExpectFollow(obj->transform()->localPosition(), Vector3(3, 0.1f, 4), "x and z followed, y locked");
    const Vector3 e = obj->transform()->localRotation().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-2f);
    EXPECT_NEAR(e.y, 90, 1e-2f);
    EXPECT_NEAR(e.z, 30, 1e-2f);
    ExpectFollow(obj->transform()->localScale(), Vector3(1, 0.5f, 1.5f), "scaled with the caster");
}

TEST_F(ShadowTest, TheStrengthGoesIntoTheOwnMaterialsOfItsRenderersEveryFrame) {
    const Obj<GameObject> caster = GameObject::Create("Caster");
    const Obj<GameObject> obj = GameObject::Create("Shadow");
    const Obj<GameObject> blob = GameObject::Create("Blob");
    blob->transform()->set_parent(obj->transform());
    const Obj<TavroEngine::MeshRenderer> renderer = blob->AddComponent<TavroEngine::MeshRenderer>();
    // The property starts at 1, which differs from both strengths expected on the instance, so a
    // write to the wrong material would show.
    const Obj<TavroEngine::Material> shared = TavroEngine::Material::Create(System::String::FromUTF8(
        "Shader \"Test/Shadow\" { Properties { _Rate (\"Rate\", Float) = 1 } SubShader { Pass { } } }"));
    renderer->set_sharedMaterial(shared);
    const Obj<cChaseShadow> shadow = obj->AddComponent<cChaseShadow>();
    shadow->m_ReferObject = caster;
    shadow->m_Ymax = 2;
    shadow->m_RateYmax = 0.2f;
    caster->transform()->set_position(Vector3(0, 1, 0));
    Step();
    const System::String rate(u"_Rate");
    // Height 1 is the middle of a band from 0 to 2, and 0.6 is midway between 1 and 0.2. The
    // bottom height and strength are not set here, so this value depends on the class defaults.
    EXPECT_NEAR(renderer->material()->GetFloat(rate), 0.6f, 1e-5f);
    caster->transform()->set_position(Vector3(0, 3, 0));
    Step();
    EXPECT_NEAR(renderer->material()->GetFloat(rate), 0.2f, 1e-5f) << "the instance found at start, written again";
    EXPECT_NEAR(shared->GetFloat(rate), 1.0f, 1e-5f) << "the shared material is left as it was";

    // A renderer added below the shadow after its first rate gets the next one too.
    const Obj<GameObject> late = GameObject::Create("LateBlob");
    late->transform()->set_parent(obj->transform());
    const Obj<TavroEngine::MeshRenderer> lateRenderer = late->AddComponent<TavroEngine::MeshRenderer>();
    lateRenderer->set_sharedMaterial(shared);
    // Going back to height 1 changes the expected strength from 0.2 to 0.6, so the first renderer
    // passes only if it is still written along with the late one.
    caster->transform()->set_position(Vector3(0, 1, 0));
    Step();
    EXPECT_NEAR(lateRenderer->material()->GetFloat(rate), 0.6f, 1e-5f);
    EXPECT_NEAR(renderer->material()->GetFloat(rate), 0.6f, 1e-5f);
}

} // namespace
} // namespace ChaseStageTests
