/*
 * Runs the script light's setters and getters against the native light behind them. One test
 * checks that values are brought within their limits. The other takes a light that never had a
 * game object and then destroys it, to separate the calls that need a game object from those that
 * need just the light.
 */
#include "engine/script/api/Light.h"

#include <cmath>
#include <limits>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/Light.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/TavroException.h"
#include "engine/script/api/Transform.h"
#include "tests/engine/script/ScriptApiTestFixture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace LightTestCases {

namespace {

using TavroEngine::GameObject;
using TavroEngine::Light;

class LightApiTest : public ScriptApiTest {};

TEST_F(LightApiTest, SettingsAreStoredWithinTheirLimits) {
    Obj<Light> light = GameObject::Create(u"Lamp")->AddComponent<Light>();
    ASSERT_NE(light, nullptr);
    // The native light behind the script wrapper. The leading :: is needed because the using
    // declaration above makes plain Light the script class.
    auto* native = static_cast<::Light*>(light->GetCachedPtr());
    EXPECT_EQ(light->type(), TavroEngine::LightType::Point);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Range has a lower limit of 0. NaN fails every comparison, so the limit has to be written in
    // such a way that NaN ends up at 0 instead of passing through.
    const struct {
        float set;
        float range;
    } ranges[] = {{25.0f, 25.0f}, {-5.0f, 0.0f}, {0.0f, 0.0f}, {nan, 0.0f}};
    for (const auto& row : ranges) {
        light->set_range(row.set);
        EXPECT_EQ(light->range(), row.range) << row.set;
    }
    // Intensity is kept within 0 to 8, so 9 becomes 8. It is read from the native light to show
    // what was really stored.
    const struct {
        float set;
        float intensity;
    } intensities[] = {{3.0f, 3.0f}, {9.0f, 8.0f}, {-1.0f, 0.0f}, {nan, 0.0f}};
    for (const auto& row : intensities) {
        light->set_intensity(row.set);
        EXPECT_EQ(native->GetIntensity(), row.intensity) << row.set;
    }
    light->set_color(TavroEngine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(light->color().g, 0.25f);
    // The signed -1 of the script keeps its bits and becomes a mask with all 32 layers set.
    light->set_cullingMask(-1);
    EXPECT_EQ(native->GetCullingMask(), 0xffffffffu);
}

TEST_F(LightApiTest, ComponentsWithoutAGameObject) {
    ::Light* loose =
        static_cast<::Light*>(Object::Produce(::Light::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // A light produced directly, not through AddComponent, has to be given its defaults and woken
    // by hand before its script handle is looked up by instance ID.
    loose->Reset();
    loose->AwakeFromLoad(kDefaultAwakeFromLoad);
    Obj<Light> light = Obj<Light>::FromInstanceID(loose->GetInstanceID());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->gameObject(), nullptr);
    try {
        // Unlike gameObject(), which returns null for a loose component, transform() and tag()
        // raise.
        light->transform();
        FAIL();
    } catch (const TavroEngine::TavroException& exception) {
        EXPECT_STREQ(exception.what(), "The component is not attached to any game object!");
    }
    EXPECT_THROW(light->tag(), TavroEngine::TavroException);
    light->set_range(4.0f);
    EXPECT_EQ(light->range(), 4.0f) << "the light's own bindings need no game object";
    // Destroying the native light makes the handle compare equal to null, and using it now raises
    // NullReferenceException instead of TavroException.
    DestroySingleObject(loose);
    EXPECT_EQ(light, nullptr);
    EXPECT_THROW(light->range(), System::NullReferenceException);
}

} // namespace

} // namespace LightTestCases
