#include "engine/script/api/Time.h"

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/TimeManager.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
using FloatGetter = float (*)();
} // namespace

float Time::time() {
    static InternalCall<FloatGetter> s_Call("TavroEngine.Time::get_time()");
    return s_Call.Get()();
}

float Time::timeSinceLevelLoad() {
    static InternalCall<FloatGetter> s_Call("TavroEngine.Time::get_timeSinceLevelLoad()");
    return s_Call.Get()();
}

float Time::deltaTime() {
    static InternalCall<FloatGetter> s_Call("TavroEngine.Time::get_deltaTime()");
    return s_Call.Get()();
}

float Time::unscaledTime() {
    static InternalCall<FloatGetter> s_Call("TavroEngine.Time::get_unscaledTime()");
    return s_Call.Get()();
}

float Time::unscaledDeltaTime() {
    static InternalCall<FloatGetter> s_Call("TavroEngine.Time::get_unscaledDeltaTime()");
    return s_Call.Get()();
}

float Time::timeScale() {
    static InternalCall<FloatGetter> s_Call("TavroEngine.Time::get_timeScale()");
    return s_Call.Get()();
}

void Time::set_timeScale(float value) {
    static InternalCall<void (*)(float)> s_Call("TavroEngine.Time::set_timeScale(System.Single)");
    s_Call.Get()(value);
}

// Every widget's Update asks this once a frame. While the time manager's slot holds an object of the time
// manager's class, the answer is read here (what the binding answers through GetTimeManagerPtr: that object's frame
// count); anything else takes the binding. The class ID is the time manager's own and no class derives from it, so
// its own GetFrameCount is the one the virtual call would reach: called directly, without the indirect call.
int32_t Time::frameCount() {
    const ::Object* manager = GetManagerPtrFromContextSlot<kTimeManagerSlot>();
    if (manager != nullptr && manager->GetCachedClassID() == TimeManager::kClassID) [[likely]]
        return static_cast<const TimeManager*>(manager)->TimeManager::GetFrameCount();
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Time::get_frameCount()");
    return s_Call.Get()();
}

float Time::realtimeSinceStartup() {
    static InternalCall<FloatGetter> s_Call("TavroEngine.Time::get_realtimeSinceStartup()");
    return s_Call.Get()();
}

TAVRO_REGISTER_SCRIPT_CLASS(Time, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
