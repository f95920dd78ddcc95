#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Object.h"

namespace TavroEngine {

class Material;

enum class FogMode : int32_t {
    Linear = 1,
    Exponential = 2,
    ExponentialSquared = 3,
};

// The loaded scene's fog and ambient light. Every setter stores the value and pushes fog and ambient to the device
// at once. Without a loaded scene the getters answer zero values and the setters do nothing.
class RenderSettings : public Object {
    TAVRO_SCRIPT_CLASS(RenderSettings, Object)

    static bool fog();
    static void set_fog(bool value);
    static FogMode fogMode();
    static void set_fogMode(FogMode value);
    static Color fogColor();
    static void set_fogColor(const Color& value);
    static float fogDensity();
    static void set_fogDensity(float value);
    static float fogStartDistance();
    static void set_fogStartDistance(float value);
    static float fogEndDistance();
    static void set_fogEndDistance(float value);
    static Color ambientLight();
    static void set_ambientLight(const Color& value);
    static float haloStrength();
    static float flareStrength();
    // The scene's skybox material (null without one). Defined with the script Material class
    // (engine/render/api/MaterialApi.cpp), which sits above this library.
    static Obj<Material> skybox();
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::FogMode)
