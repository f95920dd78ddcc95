/*
 * Serves script code with the engine's clocks and with random numbers and points. The clock
 * functions fetch the time manager on each call and have a fixed answer for when there is none.
 * The random functions all draw from the one script generator, so each call moves the sequence on
 * for the others. The point functions shape uniform draws so that the points spread evenly over a
 * sphere's surface, a ball or a disc.
 */
#include <cmath>

#include "engine/core/math/Rand.h"
#include "engine/player/TimeManager.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"

namespace {

using TavroEngine::Vector2;
using TavroEngine::Vector3;

// --- Time: the time manager's clocks; 0 everywhere while there is none ---------------------------------------------

float get_time() {
    const TimeManager* time = GetTimeManagerPtr();
    // A float has 24 significant bits, so long sessions lose resolution: from 131072 seconds on,
    // about 36 hours, neighbouring values are 1/64 second apart.
    return time != nullptr ? float(time->GetCurTime()) : 0.0f;
}

float get_timeSinceLevelLoad() {
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
}

float get_deltaTime() {
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

float get_unscaledTime() {
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetUnscaledTime()) : 0.0f;
}

float get_unscaledDeltaTime() {
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetUnscaledDeltaTime()) : 0.0f;
}

float get_timeScale() {
    const TimeManager* time = GetTimeManagerPtr();
    // The exception to the zeros of this section: with no manager the scale is 1, normal speed,
    // since 0 would read as a paused game.
    return time != nullptr ? time->GetTimeScale() : 1.0f;
}

void set_timeScale(float scale) {
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetTimeScale(scale);
}

int32_t get_frameCount() {
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

float get_realtimeSinceStartup() {
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetRealtimeSinceStartup()) : 0.0f;
}

// --- Random: the script generator; cos, sin, pow and the square root in single precision ----------------------------

constexpr float kTwoPi = 6.2831855f;

// This and RandomRangeInt call the same GetRange name; the argument types choose the float or the
// integer overload.
float Range(float min, float max) {
    return GetScriptingRand().GetRange(min, max);
}

int32_t RandomRangeInt(int32_t min, int32_t max) {
    return GetScriptingRand().GetRange(min, max);
}

float get_value() {
    return GetScriptingRand().GetFloat();
}

Vector3 get_insideUnitSphere() {
    // The draws are separate statements in a fixed order: height, angle, radius. Reordering them
    // would give different points for the same generator state.
    Rand& rand = GetScriptingRand();
    // Maps a draw of 0 to 1, 0.25 to 0.5 and 1 to -1. Slices of equal height cover equal areas of
    // a sphere, so an even z gives an even spread over the surface.
    const float z = 1.0f - 2.0f * rand.GetFloat();
    const float angle = rand.GetRange(0.0f, kTwoPi);
    // Volume grows with the cube of the radius, so the cube root keeps points from crowding at the
    // centre: a draw of 0.125 gives radius 0.5, and half the radius holds an eighth of the volume.
    const float radius = powf(rand.GetFloat(), 0.33333334f);
    // Radius of the circle at height z on the unit sphere; z = 0.6 gives 0.8.
    const float ring = sqrtf(1.0f - z * z);
    return Vector3(radius * (ring * cosf(angle)), radius * (ring * sinf(angle)), radius * z);
}

// The same construction without the radius step, so it uses two draws where get_insideUnitSphere
// uses three.
Vector3 get_onUnitSphere() {
    Rand& rand = GetScriptingRand();
    const float z = 1.0f - 2.0f * rand.GetFloat();
    const float angle = rand.GetRange(0.0f, kTwoPi);
    const float ring = sqrtf(1.0f - z * z);
    return Vector3(ring * cosf(angle), ring * sinf(angle), z);
}

void GetRandomUnitCircle(Vector2* output) {
    NullCheckArgument(output);
    Rand& rand = GetScriptingRand();
    const float angle = rand.GetRange(0.0f, kTwoPi);
    // Area grows with the square of the radius, hence the square root: a draw of 0.25 gives radius
    // 0.5, and that inner disc holds a quarter of the area.
    const float radius = sqrtf(rand.GetRange(0.0f, 1.0f));
    *output = Vector2(radius * cosf(angle), radius * sinf(angle));
}

} // namespace

void RegisterTimeBindings() {
    RegisterInternalCall("TavroEngine.Time::get_time", &get_time);
    RegisterInternalCall("TavroEngine.Time::get_timeSinceLevelLoad", &get_timeSinceLevelLoad);
    RegisterInternalCall("TavroEngine.Time::get_deltaTime", &get_deltaTime);
    RegisterInternalCall("TavroEngine.Time::get_unscaledTime", &get_unscaledTime);
    RegisterInternalCall("TavroEngine.Time::get_unscaledDeltaTime", &get_unscaledDeltaTime);
    RegisterInternalCall("TavroEngine.Time::get_timeScale", &get_timeScale);
    RegisterInternalCall("TavroEngine.Time::set_timeScale", &set_timeScale);
    RegisterInternalCall("TavroEngine.Time::get_frameCount", &get_frameCount);
    RegisterInternalCall("TavroEngine.Time::get_realtimeSinceStartup", &get_realtimeSinceStartup);

    RegisterInternalCall("TavroEngine.Random::Range", &Range);
    RegisterInternalCall("TavroEngine.Random::RandomRangeInt", &RandomRangeInt);
    RegisterInternalCall("TavroEngine.Random::get_value", &get_value);
    RegisterInternalCall("TavroEngine.Random::get_insideUnitSphere", &get_insideUnitSphere);
    RegisterInternalCall("TavroEngine.Random::get_onUnitSphere", &get_onUnitSphere);
    RegisterInternalCall("TavroEngine.Random::GetRandomUnitCircle", &GetRandomUnitCircle);
}
