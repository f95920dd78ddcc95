/*
 * Checks that the static script properties for fog and ambient light read and write the native
 * settings object found in the manager context. The test puts its own object in that slot, writes
 * through the script side, then reads back through both sides. At the end it destroys the object
 * to see how the properties behave with nothing behind them.
 */
#include "engine/script/api/RenderSettings.h"

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/settings/RenderSettings.h"
#include "tests/engine/script/ScriptApiTestFixture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace RenderSettingsTestCases {

namespace {

using ScriptRenderSettings = TavroEngine::RenderSettings;

class RenderSettingsApiTest : public ScriptApiTest {};

TEST_F(RenderSettingsApiTest, ValuesGoToTheScenesSettings) {
    auto* native = static_cast<::RenderSettings*>(
        Object::Produce(::RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The halo and flare strengths checked below are never set here, so they show what the object
    // holds after this call.
    native->Reset();
    SetManagerPtrInContext(kRenderSettingsSlot, native);

    ScriptRenderSettings::set_fog(true);
    ScriptRenderSettings::set_fogMode(TavroEngine::FogMode::Linear);
    ScriptRenderSettings::set_fogStartDistance(2.0f);
    ScriptRenderSettings::set_fogEndDistance(40.0f);
    ScriptRenderSettings::set_fogDensity(0.25f);
    ScriptRenderSettings::set_fogColor(TavroEngine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    ScriptRenderSettings::set_ambientLight(TavroEngine::Color(0.4f, 0.5f, 0.6f, 1.0f));
    EXPECT_TRUE(native->GetFog());
    EXPECT_EQ(native->GetFogMode(), 1);
    EXPECT_EQ(native->GetLinearFogStart(), 2.0f);
    EXPECT_EQ(native->GetLinearFogEnd(), 40.0f);
    EXPECT_EQ(native->GetFogDensity(), 0.25f);
    // Setting the mode on the scene's settings also updates the global fog mode.
    EXPECT_EQ(GetGlobalFogMode(), 1);
    EXPECT_EQ(ScriptRenderSettings::fogColor().g, 0.2f);
    EXPECT_EQ(ScriptRenderSettings::ambientLight().b, 0.6f);
    EXPECT_EQ(ScriptRenderSettings::fogMode(), TavroEngine::FogMode::Linear);
    EXPECT_EQ(ScriptRenderSettings::haloStrength(), 0.5f);
    EXPECT_EQ(ScriptRenderSettings::flareStrength(), 1.0f);

    // Without a scene the getters answer zero values and the setters change nothing.
    DestroySingleObject(native);
    // Fog was switched on above, so false shows that the destroyed object is no longer consulted.
    EXPECT_FALSE(ScriptRenderSettings::fog());
    // The write of 0.5 is dropped without an error, and the getter answers 0.
    ScriptRenderSettings::set_fogDensity(0.5f);
    EXPECT_EQ(ScriptRenderSettings::fogDensity(), 0.0f);
}

} // namespace

} // namespace RenderSettingsTestCases
