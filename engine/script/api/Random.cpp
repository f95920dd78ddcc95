/*
 * Hands each random draw to the engine's generator through an internal call, keeping no generator
 * state here. The unit-circle draw is the one that returns its result through an output parameter.
 */
#include "engine/script/api/Random.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

float Random::Range(float min, float max) {
    static InternalCall<float (*)(float, float)> s_Call("TavroEngine.Random::Range(System.Single,System.Single)");
    return s_Call.Get()(min, max);
}

int32_t Random::RandomRangeInt(int32_t min, int32_t max) {
    // The integer overload of Range in the header ends up here, so both names draw through the
    // same internal call.
    static InternalCall<int32_t (*)(int32_t, int32_t)> s_Call(
        "TavroEngine.Random::RandomRangeInt(System.Int32,System.Int32)");
    return s_Call.Get()(min, max);
}

float Random::value() {
    static InternalCall<float (*)()> s_Call("TavroEngine.Random::get_value()");
    return s_Call.Get()();
}

Vector3 Random::insideUnitSphere() {
    static InternalCall<Vector3 (*)()> s_Call("TavroEngine.Random::get_insideUnitSphere()");
    return s_Call.Get()();
}

Vector3 Random::onUnitSphere() {
    static InternalCall<Vector3 (*)()> s_Call("TavroEngine.Random::get_onUnitSphere()");
    return s_Call.Get()();
}

void Random::GetRandomUnitCircle(Vector2& output) {
    static InternalCall<void (*)(Vector2*)> s_Call("TavroEngine.Random::GetRandomUnitCircle(TavroEngine.Vector2&)");
    s_Call.Get()(&output);
}

// Wraps GetRandomUnitCircle for callers who want a return value; the local vector is only the
// place the engine writes to.
Vector2 Random::insideUnitCircle() {
    Vector2 result{};
    GetRandomUnitCircle(result);
    return result;
}

TAVRO_REGISTER_SCRIPT_CLASS(Random, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
