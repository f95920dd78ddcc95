/*
 * Implements the script-facing Animator API as thin calls into native functions found by name, and
 * registers its enums, records and classes with the script runtime. Each Animator member that
 * makes a call keeps a static InternalCall holding the full signature text and passes itself as
 * the first argument. The native ends are in AnimatorBindings.cpp, which registers the same names
 * without the parameter list. State and transition records hold hashes instead of text, so name
 * checks go through Animator::StringToHash. The registration blocks at the end list the record
 * fields that the runtime is told about.
 */
#include "engine/animation/animator/api/AnimatorApi.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The native side receives the mode as a plain integer, so the enum's numeric values are part of
// the contract, not just the names listed here.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::AnimatorCullingMode, "TavroEngine", "AnimatorCullingMode",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("AlwaysAnimate", TavroEngine::AnimatorCullingMode::AlwaysAnimate);
    klass.EnumValue("BasedOnRenderers", TavroEngine::AnimatorCullingMode::BasedOnRenderers);
}
// A goal also reaches the native animator as its number, from 0 for LeftFoot to 3 for RightHand,
// so reordering the enum would move the IK target to another limb.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::AvatarIKGoal, "TavroEngine", "AvatarIKGoal", TavroEngine::kEngineAssembly) {
    klass.EnumValue("LeftFoot", TavroEngine::AvatarIKGoal::LeftFoot);
    klass.EnumValue("RightFoot", TavroEngine::AvatarIKGoal::RightFoot);
    klass.EnumValue("LeftHand", TavroEngine::AvatarIKGoal::LeftHand);
    klass.EnumValue("RightHand", TavroEngine::AvatarIKGoal::RightHand);
}

namespace TavroEngine {

// The text is hashed once and matched against both hashes in the record, so either the form behind
// m_Name or the form behind m_Path is accepted. Equality is of hashes, not of characters.
bool AnimatorStateInfo::IsName(System::String name) const {
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_Path;
}

// A null tag hashes to 0 in the binding, so it matches a record whose m_Tag is 0.
bool AnimatorStateInfo::IsTag(System::String tag) const {
    return Animator::StringToHash(tag) == m_Tag;
}

bool AnimatorTransitionInfo::IsName(System::String name) const {
    return Animator::StringToHash(name) == m_Name;
}
// This compares with m_UserName, while IsName above compares with m_Name; the two hashes are
// separate and a name that fits one need not fit the other.
bool AnimatorTransitionInfo::IsUserName(System::String name) const {
    return Animator::StringToHash(name) == m_UserName;
}

// A null script string crosses as empty text and comes back as an empty string.
NativeHumanBone ToNative(const HumanBone& bone) {
    // The braces fill NativeHumanBone by position, so its fields must stay in the order boneName,
    // humanName, limit.
    return {bone.m_BoneName.IsNull() ? std::string() : bone.m_BoneName.ToUTF8(),
            bone.m_HumanName.IsNull() ? std::string() : bone.m_HumanName.ToUTF8(), bone.limit};
}
HumanBone FromNative(const NativeHumanBone& bone) {
    HumanBone out;
    out.m_BoneName = System::String::FromUTF8(bone.boneName);
    out.m_HumanName = System::String::FromUTF8(bone.humanName);
    out.limit = bone.limit;
    return out;
}
NativeSkeletonBone ToNative(const SkeletonBone& bone) {
    // This initialiser is positional as well and depends on the field order of NativeSkeletonBone.
    return {bone.name.IsNull() ? std::string() : bone.name.ToUTF8(), bone.position, bone.rotation, bone.scale,
            bone.transformModified};
}
SkeletonBone FromNative(const NativeSkeletonBone& bone) {
    SkeletonBone out;
    out.name = System::String::FromUTF8(bone.name);
    out.position = bone.position;
    out.rotation = bone.rotation;
    out.scale = bone.scale;
    out.transformModified = bone.transformModified;
    return out;
}

// The record stores only an instance ID, and the clip object is looked up again on each call. ID 0
// stands for no clip and gives null without entering native code.
Obj<AnimationClip> AnimationInfo::clip() const {
    static InternalCall<AnimationClip* (*)(int32_t)> s_Call(
        "TavroEngine.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)");
    return m_ClipInstanceID != 0 ? Obj<AnimationClip>(s_Call.Get()(m_ClipInstanceID)) : nullptr;
}

// The hash comes from the same native function that the parameter bindings use, so a hash computed
// here agrees with the one they derive from the same name.
int32_t Animator::StringToHash(System::String name) {
    static InternalCall<int32_t (*)(System::String)> s_Call("TavroEngine.Animator::StringToHash(System.String)");
    return s_Call.Get()(name);
}
// A parameter that is missing or of another type raises nothing: the binding returns 0 when its
// lookup leaves the value unset.
float Animator::GetFloat(System::String name) {
    static InternalCall<float (*)(Animator*, System::String)> s_Call(
        "TavroEngine.Animator::GetFloatString(System.String)");
    return s_Call.Get()(this, name);
}
// Failure is silent here too, so a misspelt name simply has no visible effect.
void Animator::SetFloat(System::String name, float value) {
    static InternalCall<void (*)(Animator*, System::String, float)> s_Call(
        "TavroEngine.Animator::SetFloatString(System.String,System.Single)");
    s_Call.Get()(this, name, value);
}
bool Animator::GetBool(System::String name) {
    static InternalCall<bool (*)(Animator*, System::String)> s_Call(
        "TavroEngine.Animator::GetBoolString(System.String)");
    return s_Call.Get()(this, name);
}
void Animator::SetBool(System::String name, bool value) {
    static InternalCall<void (*)(Animator*, System::String, bool)> s_Call(
        "TavroEngine.Animator::SetBoolString(System.String,System.Boolean)");
    s_Call.Get()(this, name, value);
}
void Animator::SetInteger(System::String name, int32_t value) {
    static InternalCall<void (*)(Animator*, System::String, int32_t)> s_Call(
        "TavroEngine.Animator::SetIntegerString(System.String,System.Int32)");
    s_Call.Get()(this, name, value);
}
// The binding stores true in the named parameter through the same native setter that SetBool uses;
// ResetTrigger stores false.
void Animator::SetTrigger(System::String name) {
    static InternalCall<void (*)(Animator*, System::String)> s_Call(
        "TavroEngine.Animator::SetTriggerString(System.String)");
    s_Call.Get()(this, name);
}
void Animator::ResetTrigger(System::String name) {
    static InternalCall<void (*)(Animator*, System::String)> s_Call(
        "TavroEngine.Animator::ResetTriggerString(System.String)");
    s_Call.Get()(this, name);
}
// The name is hashed and passed to the overload below, so both forms take the same path. The
// declared defaults, layer -1 and a time of negative infinity, travel on to the native animator
// unchanged.
void Animator::Play(System::String stateName, int32_t layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}
void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
    static InternalCall<void (*)(Animator*, int32_t, int32_t, float)> s_Call(
        "TavroEngine.Animator::Play(System.Int32,System.Int32,System.Single)");
    s_Call.Get()(this, stateNameHash, layer, normalizedTime);
}
// When the native animator has no state to report for the layer, the record comes back with every
// field 0; no exception marks that case.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) {
    static InternalCall<AnimatorStateInfo (*)(Animator*, int32_t)> s_Call(
        "TavroEngine.Animator::GetCurrentAnimatorStateInfo(System.Int32)");
    return s_Call.Get()(this, layerIndex);
}
// This shares its native helper with the current-state query, so it gives the same zeroed record
// when there is nothing to report.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layerIndex) {
    static InternalCall<AnimatorStateInfo (*)(Animator*, int32_t)> s_Call(
        "TavroEngine.Animator::GetNextAnimatorStateInfo(System.Int32)");
    return s_Call.Get()(this, layerIndex);
}
Ref<System::Array<AnimationInfo>> Animator::GetCurrentAnimationClipState(int32_t layerIndex) {
    static InternalCall<System::Array<AnimationInfo>* (*)(Animator*, int32_t)> s_Call(
        "TavroEngine.Animator::GetCurrentAnimationClipState(System.Int32)");
    // The binding hands over a new array with its one reference.
    System::Array<AnimationInfo>* clips = s_Call.Get()(this, layerIndex);
    // The Ref takes a reference of its own, so the one handed over must be dropped afterwards: the
    // count goes from 1 to 2 and back to 1. Without the Release the array would never be freed,
    // and releasing before the Ref exists would free it too early.
    Ref<System::Array<AnimationInfo>> result(clips);
    if (clips != nullptr)
        clips->Release();
    return result;
}
System::String Animator::GetLayerName(int32_t layerIndex) {
    static InternalCall<System::String (*)(Animator*, int32_t)> s_Call(
        "TavroEngine.Animator::GetLayerName(System.Int32)");
    return s_Call.Get()(this, layerIndex);
}
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 goalPosition) {
    static InternalCall<void (*)(Animator*, AvatarIKGoal, Vector3*)> s_Call(
        "TavroEngine.Animator::INTERNAL_CALL_SetIKPosition(TavroEngine.Animator,TavroEngine.AvatarIKGoal,"
        "TavroEngine.Vector3&)");
    // The vector crosses by address, as the & in the signature text demands. It points at this
    // function's own parameter copy, which lives until the call returns.
    s_Call.Get()(this, goal, &goalPosition);
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float value) {
    static InternalCall<void (*)(Animator*, AvatarIKGoal, float)> s_Call(
        "TavroEngine.Animator::SetIKPositionWeight(TavroEngine.AvatarIKGoal,System.Single)");
    s_Call.Get()(this, goal, value);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float value) {
    static InternalCall<void (*)(Animator*, AvatarIKGoal, float)> s_Call(
        "TavroEngine.Animator::SetIKRotationWeight(TavroEngine.AvatarIKGoal,System.Single)");
    s_Call.Get()(this, goal, value);
}
float Animator::speed() {
    static InternalCall<float (*)(Animator*)> s_Call("TavroEngine.Animator::get_speed()");
    return s_Call.Get()(this);
}
void Animator::set_speed(float value) {
    static InternalCall<void (*)(Animator*, float)> s_Call("TavroEngine.Animator::set_speed(System.Single)");
    s_Call.Get()(this, value);
}
void Animator::set_cullingMode(AnimatorCullingMode value) {
    static InternalCall<void (*)(Animator*, AnimatorCullingMode)> s_Call(
        "TavroEngine.Animator::set_cullingMode(TavroEngine.AnimatorCullingMode)");
    s_Call.Get()(this, value);
}
void Animator::StopPlayback() {
    static InternalCall<void (*)(Animator*)> s_Call("TavroEngine.Animator::StopPlayback()");
    s_Call.Get()(this);
}
Obj<RuntimeAnimatorController> Animator::runtimeAnimatorController() {
    static InternalCall<RuntimeAnimatorController* (*)(Animator*)> s_Call(
        "TavroEngine.Animator::get_runtimeAnimatorController()");
    return Obj<RuntimeAnimatorController>(s_Call.Get()(this));
}
// A null controller is allowed: the binding resolves it to a null pointer and still passes it to
// the native SetController.
void Animator::set_runtimeAnimatorController(Obj<RuntimeAnimatorController> value) {
    static InternalCall<void (*)(Animator*, RuntimeAnimatorController*)> s_Call(
        "TavroEngine.Animator::set_runtimeAnimatorController(TavroEngine.RuntimeAnimatorController)");
    s_Call.Get()(this, value.Get());
}
void Animator::Update(float deltaTime) {
    static InternalCall<void (*)(Animator*, float)> s_Call("TavroEngine.Animator::Update(System.Single)");
    s_Call.Get()(this, deltaTime);
}

// The struct's data members are registered one by one, so a new member must be added here as well
// to be known to the runtime. kFieldPrivate marks those that scripts read through accessors such
// as nameHash() and loop().
TAVRO_REGISTER_SCRIPT_CLASS(AnimatorStateInfo, "TavroEngine", kEngineAssembly) {
    klass.Field<&AnimatorStateInfo::m_Name>(kFieldPrivate);
    klass.Field<&AnimatorStateInfo::m_Path>(kFieldPrivate);
    klass.Field<&AnimatorStateInfo::m_NormalizedTime>(kFieldPrivate);
    klass.Field<&AnimatorStateInfo::m_Length>(kFieldPrivate);
    klass.Field<&AnimatorStateInfo::m_Tag>(kFieldPrivate);
    klass.Field<&AnimatorStateInfo::m_Loop>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(AnimatorTransitionInfo, "TavroEngine", kEngineAssembly) {
    klass.Field<&AnimatorTransitionInfo::m_Name>(kFieldPrivate);
    klass.Field<&AnimatorTransitionInfo::m_UserName>(kFieldPrivate);
    klass.Field<&AnimatorTransitionInfo::m_NormalizedTime>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(HumanLimit, "TavroEngine", kEngineAssembly) {
    klass.Field<&HumanLimit::m_Min>(kFieldPrivate);
    klass.Field<&HumanLimit::m_Max>(kFieldPrivate);
    klass.Field<&HumanLimit::m_Center>(kFieldPrivate);
    klass.Field<&HumanLimit::m_AxisLength>(kFieldPrivate);
    klass.Field<&HumanLimit::m_UseDefaultValues>(kFieldPrivate);
}
// The two strings are private because scripts use their accessors, while limit is registered
// without the flag.
TAVRO_REGISTER_SCRIPT_CLASS(HumanBone, "TavroEngine", kEngineAssembly) {
    klass.Field<&HumanBone::m_BoneName>(kFieldPrivate);
    klass.Field<&HumanBone::m_HumanName>(kFieldPrivate);
    klass.Field<&HumanBone::limit>();
}
// All five fields are registered without the private flag, as scripts use them directly.
TAVRO_REGISTER_SCRIPT_CLASS(SkeletonBone, "TavroEngine", kEngineAssembly) {
    klass.Field<&SkeletonBone::name>();
    klass.Field<&SkeletonBone::position>();
    klass.Field<&SkeletonBone::rotation>();
    klass.Field<&SkeletonBone::scale>();
    klass.Field<&SkeletonBone::transformModified>();
}
TAVRO_REGISTER_SCRIPT_CLASS(AnimationInfo, "TavroEngine", kEngineAssembly) {
    klass.Field<&AnimationInfo::m_ClipInstanceID>(kFieldPrivate);
    klass.Field<&AnimationInfo::m_Weight>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(RuntimeAnimatorController, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(AnimatorOverrideController, "TavroEngine", kEngineAssembly) {}
// No fields are registered for this class: its state lives in the native animator and is reached
// through the calls above.
TAVRO_REGISTER_SCRIPT_CLASS(Animator, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
