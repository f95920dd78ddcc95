/*
 * Forms the native end of the script Animator calls: each binding turns the script wrapper into
 * the engine's Animator, converts the arguments and forwards to it. Self does the first step and
 * raises a script error when the wrapper cannot be resolved, so a binding that goes through it
 * never works on a missing animator. Parameter names become hashes through HashOf, and the status
 * codes of parameter calls end in ReportParameterError. Register ties the functions to the names
 * used in AnimatorApi.cpp and is reached through RegisterAnimatorBindings.
 */
#include "engine/animation/animator/bindings/AnimatorBindings.h"

#include <cstdio>
#include <cstring>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/log/Log.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/bindings/BindingSupport.h"

namespace animator_bindings {

using AnimatorWrapper = TavroEngine::Animator;

::Animator& Self(AnimatorWrapper* self) { return ResolveOrRaise<::Animator>(self); }

// Null is answered here with 0 and is never converted to UTF-8. Other strings go through the same
// hash function as native callers use.
int32_t HashOf(const System::String& name) {
    if (name.IsNull()) return 0;
    return AnimatorStringToHash(ToUTF8(name));
}

// A failed call's text is made as the engine's reporter makes it, and then dropped: parameter misses are silent.
void ReportParameterError(int status, const System::String& name) {
    // Status 0 means success, so the name is converted to UTF-8 only for a call that failed.
    if (status == 0) return;
    (void)FormatAnimatorParameterError(status, ToUTF8(name));
}

int32_t StringToHash(System::String name) { return HashOf(name); }

float GetFloatString(AnimatorWrapper* self, System::String name) {
    // The preset value is what a script gets when the lookup fails without writing to it. The
    // lookup runs first, as an argument of the reporting call, so value is final by the time it is
    // returned.
    float value = 0.0f;
    ReportParameterError(Self(self).GetFloatID(HashOf(name), value), name);
    return value;
}
void SetFloatString(AnimatorWrapper* self, System::String name, float value) {
    ReportParameterError(Self(self).SetFloatID(HashOf(name), value), name);
}
bool GetBoolString(AnimatorWrapper* self, System::String name) {
    bool value = false;
    ReportParameterError(Self(self).GetBoolID(HashOf(name), value), name);
    return value;
}
void SetBoolString(AnimatorWrapper* self, System::String name, bool value) {
    ReportParameterError(Self(self).SetBoolID(HashOf(name), value), name);
}
void SetIntegerString(AnimatorWrapper* self, System::String name, int32_t value) {
    ReportParameterError(Self(self).SetIntegerID(HashOf(name), value), name);
}
// A trigger is set through the boolean setter, and the reset below writes false the same way.
// Whether the parameter's type fits is judged by SetBoolID through its status.
void SetTriggerString(AnimatorWrapper* self, System::String name) {
    ReportParameterError(Self(self).SetBoolID(HashOf(name), true), name);
}
void ResetTriggerString(AnimatorWrapper* self, System::String name) {
    ReportParameterError(Self(self).SetBoolID(HashOf(name), false), name);
}
// The argument order changes here: scripts give the state first and the layer second, while
// GotoState takes the layer first. The two trailing zeros are fixed for each script Play.
void Play(AnimatorWrapper* self, int32_t stateHash, int32_t layer, float normalizedTime) {
    Self(self).GotoState(layer, stateHash, normalizedTime, 0.0f, 0.0f);
}
TavroEngine::AnimatorStateInfo StateInfo(AnimatorWrapper* self, int32_t layer, bool current) {
    ::Animator::StateInfo info;
    // The script record starts with every field 0 and is filled only on success, so a failed query
    // returns that zeroed record. The current flag selects the current state when true and the
    // next one when false.
    TavroEngine::AnimatorStateInfo result;
    if (Self(self).GetAnimatorStateInfo(layer, current, info)) {
        result.m_Name = info.m_Name;
        result.m_Path = info.m_Path;
        result.m_NormalizedTime = info.m_NormalizedTime;
        result.m_Length = info.m_Length;
        result.m_Tag = info.m_Tag;
        result.m_Loop = info.m_Loop;
    }
    return result;
}
TavroEngine::AnimatorStateInfo GetCurrentAnimatorStateInfo(AnimatorWrapper* self, int32_t layer) {
    return StateInfo(self, layer, true);
}
TavroEngine::AnimatorStateInfo GetNextAnimatorStateInfo(AnimatorWrapper* self, int32_t layer) {
    return StateInfo(self, layer, false);
}
System::Array<TavroEngine::AnimationInfo>* GetCurrentAnimationClipState(AnimatorWrapper* self, int32_t layer) {
    const std::vector<::Animator::ClipInfo> clips = Self(self).GetAnimationClipState(layer, true);
    // The array has exactly one element per clip, so a layer with no clips yields an empty array
    // and not null.
    auto result = NewScriptingArray<TavroEngine::AnimationInfo>(int32_t(clips.size()));
    TavroEngine::AnimationInfo* elements = ScriptingArrayElements(*result);
    for (size_t i = 0; i < clips.size(); ++i) {
        elements[i].m_ClipInstanceID = clips[i].m_ClipInstanceID;
        elements[i].m_Weight = clips[i].m_Weight;
    }
    // Detach gives up the local handle's reference without releasing it, so the array outlives
    // this function and the caller becomes responsible for that reference.
    return result.Detach();
}
System::String GetLayerName(AnimatorWrapper* self, int32_t layer) {
    return System::String(Self(self).GetLayerName(layer).c_str());
}
void SetIKPosition(AnimatorWrapper* self, TavroEngine::AvatarIKGoal goal, TavroEngine::Vector3* position) {
    ::Animator& animator = Self(self);
    // The animator is resolved before this check, so an unusable wrapper raises even when the
    // position is null; a null position on its own is ignored.
    if (position != nullptr) animator.SetIKPosition(int(goal), Vector3f(position->x, position->y, position->z));
}
void SetIKPositionWeight(AnimatorWrapper* self, TavroEngine::AvatarIKGoal goal, float value) {
    Self(self).SetIKPositionWeight(int(goal), value);
}
void SetIKRotationWeight(AnimatorWrapper* self, TavroEngine::AvatarIKGoal goal, float value) {
    Self(self).SetIKRotationWeight(int(goal), value);
}
float get_speed(AnimatorWrapper* self) { return Self(self).GetSpeed(); }
void set_speed(AnimatorWrapper* self, float value) { Self(self).SetSpeed(value); }
void set_cullingMode(AnimatorWrapper* self, TavroEngine::AnimatorCullingMode mode) { Self(self).SetCullingMode(int(mode)); }
void StopPlayback(AnimatorWrapper* self) { (void)Self(self); }
TavroEngine::RuntimeAnimatorController* get_runtimeAnimatorController(AnimatorWrapper* self) {
    return WrapperAs<TavroEngine::RuntimeAnimatorController>(Self(self).GetRuntimeAnimatorController());
}
void set_runtimeAnimatorController(AnimatorWrapper* self, TavroEngine::RuntimeAnimatorController* controller) {
    // Unlike self, the controller may be absent, so it is resolved with the variant that yields
    // null instead of raising.
    Self(self).SetController(ResolveOrNull<::RuntimeAnimatorController>(controller));
}
void Update(AnimatorWrapper* self, float deltaTime) { Self(self).Update(deltaTime); }
// This binding belongs to no animator, so it takes no self and works from the instance ID alone.
TavroEngine::AnimationClip* ClipInstanceToScriptingObject(int32_t instanceID) {
    return WrapperAs<TavroEngine::AnimationClip>(PPtr<::AnimationClip>::FromInstanceID(instanceID).Get());
}

} // namespace animator_bindings

int32_t AnimatorStringToHash(const std::string& utf8) {
    // Text after an embedded NUL does not count: a string holding "Run", a NUL and "Fast" hashes
    // the same as "Run".
    const size_t length = std::strlen(utf8.c_str()); // up to the first NUL
    return static_cast<int32_t>(AnimationNameHash(std::string(utf8.c_str(), length).c_str()));
}

std::string FormatAnimatorParameterError(int status, const std::string& name) {
    const char* format = nullptr;
    switch (status) {
    case 1: format = "Parameter type '%s' does not match."; break;
    case 2: format = "Parameter '%s' does not exist."; break;
    case 4: format = "Parameter '%s' is controlled by a curve."; break;
    // Any other status, 0 included, has no message and gives an empty string. The listed codes are
    // 1, 2 and 4, so 3 also ends here.
    default: return std::string();
    }
    char text[512];
    // The output is limited to 511 characters plus the terminator, so a very long name is cut
    // instead of overrunning the buffer. Status 2 with the name "Speed" gives "Parameter 'Speed'
    // does not exist."
    std::snprintf(text, sizeof text, format, name.c_str());
    return text;
}

namespace animator_bindings {
// Each name must equal the part before the parenthesis in the matching signature text of
// AnimatorApi.cpp, and each function must keep the parameter and return types declared there. A
// change on one side therefore needs the same change on the other.
void Register() {
    RegisterInternalCall("TavroEngine.AnimationInfo::ClipInstanceToScriptingObject", &ClipInstanceToScriptingObject);
    RegisterInternalCall("TavroEngine.Animator::StringToHash", &StringToHash);
    RegisterInternalCall("TavroEngine.Animator::GetFloatString", &GetFloatString);
    RegisterInternalCall("TavroEngine.Animator::SetFloatString", &SetFloatString);
    RegisterInternalCall("TavroEngine.Animator::GetBoolString", &GetBoolString);
    RegisterInternalCall("TavroEngine.Animator::SetBoolString", &SetBoolString);
    RegisterInternalCall("TavroEngine.Animator::SetIntegerString", &SetIntegerString);
    RegisterInternalCall("TavroEngine.Animator::SetTriggerString", &SetTriggerString);
    RegisterInternalCall("TavroEngine.Animator::ResetTriggerString", &ResetTriggerString);
    RegisterInternalCall("TavroEngine.Animator::Play", &Play);
    RegisterInternalCall("TavroEngine.Animator::GetCurrentAnimatorStateInfo", &GetCurrentAnimatorStateInfo);
    RegisterInternalCall("TavroEngine.Animator::GetNextAnimatorStateInfo", &GetNextAnimatorStateInfo);
    RegisterInternalCall("TavroEngine.Animator::GetCurrentAnimationClipState", &GetCurrentAnimationClipState);
    RegisterInternalCall("TavroEngine.Animator::GetLayerName", &GetLayerName);
    RegisterInternalCall("TavroEngine.Animator::INTERNAL_CALL_SetIKPosition", &SetIKPosition);
    RegisterInternalCall("TavroEngine.Animator::SetIKPositionWeight", &SetIKPositionWeight);
    RegisterInternalCall("TavroEngine.Animator::SetIKRotationWeight", &SetIKRotationWeight);
    RegisterInternalCall("TavroEngine.Animator::get_speed", &get_speed);
    RegisterInternalCall("TavroEngine.Animator::set_speed", &set_speed);
    RegisterInternalCall("TavroEngine.Animator::set_cullingMode", &set_cullingMode);
    RegisterInternalCall("TavroEngine.Animator::StopPlayback", &StopPlayback);
    RegisterInternalCall("TavroEngine.Animator::get_runtimeAnimatorController", &get_runtimeAnimatorController);
    RegisterInternalCall("TavroEngine.Animator::set_runtimeAnimatorController", &set_runtimeAnimatorController);
    RegisterInternalCall("TavroEngine.Animator::Update", &Update);
}
} // namespace animator_bindings

// This is the entry point outside the namespace, so callers need not name animator_bindings.
void RegisterAnimatorBindings() { animator_bindings::Register(); }
