/*
 * Puts script-side animation classes in front of the native code. A typical method keeps a
 * function-local static InternalCall built from a full signature string, takes the function
 * pointer from Get() and passes itself as the first argument; wrapper pointers that come back go
 * into Ref or Obj. Short overloads fill in defaults and hand on to the longest one. AnimationCurve
 * and AnimationEvent own native memory through m_Ptr, so their constructors run the creating call
 * before other members can use it, while states and components refer to objects the engine keeps.
 * The registration blocks give the script type system names, fields and enum values.
 */
#include "engine/animation/api/AnimationApi.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The two values are 0 and 4, with a gap between them. The native entry points cast them to int
// and pass them on, so the numbers are part of the contract with the engine and not just the order
// of the names.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::PlayMode, "TavroEngine", "PlayMode", TavroEngine::kEngineAssembly) {
    klass.EnumValue("StopSameLayer", TavroEngine::PlayMode::StopSameLayer);
    klass.EnumValue("StopAll", TavroEngine::PlayMode::StopAll);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::QueueMode, "TavroEngine", "QueueMode", TavroEngine::kEngineAssembly) {
    klass.EnumValue("CompleteOthers", TavroEngine::QueueMode::CompleteOthers);
    klass.EnumValue("PlayNow", TavroEngine::QueueMode::PlayNow);
}
// Once and Clamp are both 1, so they are two names for one mode: a curve or component set to Clamp
// cannot be told from one set to Once, and turning the value 1 back into a name has two
// candidates. The other values are 0, 2, 4 and 8.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::WrapMode, "TavroEngine", "WrapMode", TavroEngine::kEngineAssembly) {
    klass.EnumValue("Default", TavroEngine::WrapMode::Default);
    klass.EnumValue("Once", TavroEngine::WrapMode::Once);
    klass.EnumValue("Clamp", TavroEngine::WrapMode::Clamp);
    klass.EnumValue("Loop", TavroEngine::WrapMode::Loop);
    klass.EnumValue("PingPong", TavroEngine::WrapMode::PingPong);
    klass.EnumValue("ClampForever", TavroEngine::WrapMode::ClampForever);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::AnimationCullingType, "TavroEngine", "AnimationCullingType",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("AlwaysAnimate", TavroEngine::AnimationCullingType::AlwaysAnimate);
    klass.EnumValue("BasedOnRenderers", TavroEngine::AnimationCullingType::BasedOnRenderers);
    klass.EnumValue("BasedOnClipBounds", TavroEngine::AnimationCullingType::BasedOnClipBounds);
    klass.EnumValue("BasedOnUserBounds", TavroEngine::AnimationCullingType::BasedOnUserBounds);
}

namespace TavroEngine {

// --- AnimationCurve -----------------------------------------------------------------------------------------------

AnimationCurve::AnimationCurve() {
    // A null key array still creates a native curve, just one without keys. Skipping the call
    // would leave m_Ptr at 0, and Evaluate would then raise instead of answering for an empty
    // curve.
    Init(nullptr);
}

AnimationCurve::AnimationCurve(Ref<System::Array<Keyframe>> keys) {
    Init(keys);
}

AnimationCurve::~AnimationCurve() {
    // After an explicit Cleanup m_Ptr is already 0, and the native side returns at once for that,
    // so running it again here frees nothing twice.
    Cleanup();
}

void AnimationCurve::Init(Ref<System::Array<Keyframe>> keys) {
    static InternalCall<void (*)(AnimationCurve*, System::Array<Keyframe>*)> s_Call(
        "TavroEngine.AnimationCurve::Init(TavroEngine.Keyframe[])");
    // The raw array pointer is lent for the duration of the call. The native side copies the keys
    // into its own curve, so changing the script array afterwards does not change the curve.
    s_Call.Get()(this, keys.Get());
}

float AnimationCurve::Evaluate(float time) {
    static InternalCall<float (*)(AnimationCurve*, float)> s_Call(
        "TavroEngine.AnimationCurve::Evaluate(System.Single)");
    return s_Call.Get()(this, time);
}

void AnimationCurve::Cleanup() {
    static InternalCall<void (*)(AnimationCurve*)> s_Call("TavroEngine.AnimationCurve::Cleanup()");
    s_Call.Get()(this);
}

::AnimationCurve& AnimationCurve::GetNativeValue() {
    // This accessor hands out a reference without going through an internal call, so it has to
    // make the same null test that the native Evaluate makes, with the same "GetRef" text.
    if (m_Ptr == 0)
        RaiseNullException("GetRef");
    // The leading :: matters: inside this namespace a plain AnimationCurve is the script class,
    // while m_Ptr holds the address of the engine's global type of the same name.
    return *reinterpret_cast<::AnimationCurve*>(m_Ptr);
}

// Registered in the order the struct declares them: time, value, in-tangent, out-tangent.
// Curve_Init reads the same four members when it builds native keys.
TAVRO_REGISTER_SCRIPT_CLASS(Keyframe, "TavroEngine", kEngineAssembly) {
    klass.Field<&Keyframe::m_Time>(kFieldPrivate);
    klass.Field<&Keyframe::m_Value>(kFieldPrivate);
    klass.Field<&Keyframe::m_InTangent>(kFieldPrivate);
    klass.Field<&Keyframe::m_OutTangent>(kFieldPrivate);
}

// The native address is itself a registered field of the script object, an integer to the script
// type system and not an owning pointer; ownership is enforced by Cleanup and the destructor.
TAVRO_REGISTER_SCRIPT_CLASS(AnimationCurve, "TavroEngine", kEngineAssembly) {
    klass.Field<&AnimationCurve::m_Ptr>(kFieldPrivate);
}

// --- AnimationEvent -----------------------------------------------------------------------------------------------

AnimationEvent::AnimationEvent() : m_OwnsData(1) {
    // The native side allocates the record and writes its address to m_Ptr. The ownership flag is
    // already 1 at this point, so the destructor will give the record back.
    static InternalCall<void (*)(AnimationEvent*)> s_Call("TavroEngine.AnimationEvent::Create()");
    s_Call.Get()(this);
}

AnimationEvent::~AnimationEvent() {
    // A wrapper made around an engine record has the flag at 0 and must leave here: the record
    // belongs to the clip, and destroying it would free memory the engine still uses.
    if (m_OwnsData == 0)
        return;
    static InternalCall<void (*)(AnimationEvent*)> s_Call("TavroEngine.AnimationEvent::Destroy()");
    s_Call.Get()(this);
}

// Stamps out a getter that forwards to one native function. The static sits inside the generated
// body, so each expansion has its own call object for its own signature.
#define TAVRO_EVENT_GETTER(Type, name, signature)                                                                     \
    Type AnimationEvent::name() {                                                                                      \
        static InternalCall<Type (*)(AnimationEvent*)> s_Call(signature);                                              \
        return s_Call.Get()(this);                                                                                     \
    }
// The setter twin. The same Type is used for the method's parameter and for the function pointer,
// so it has to agree with the native function's second parameter; the signature string is not
// checked against it by the compiler.
#define TAVRO_EVENT_SETTER(Type, name, signature)                                                                     \
    void AnimationEvent::name(Type value) {                                                                            \
        static InternalCall<void (*)(AnimationEvent*, Type)> s_Call(signature);                                        \
        s_Call.Get()(this, value);                                                                                     \
    }

// On an event whose record is gone these raise "Animation Event is out of scope", because the
// native side tests m_Ptr before it touches a field. That is what a handler sees when it keeps the
// event it was given and reads it later.
TAVRO_EVENT_GETTER(System::String, functionName, "TavroEngine.AnimationEvent::get_functionName()")
TAVRO_EVENT_SETTER(System::String, set_functionName, "TavroEngine.AnimationEvent::set_functionName(System.String)")
TAVRO_EVENT_GETTER(System::String, stringParameter, "TavroEngine.AnimationEvent::get_stringParameter()")
TAVRO_EVENT_SETTER(System::String, set_stringParameter,
                   "TavroEngine.AnimationEvent::set_stringParameter(System.String)")
TAVRO_EVENT_GETTER(float, floatParameter, "TavroEngine.AnimationEvent::get_floatParameter()")
TAVRO_EVENT_SETTER(float, set_floatParameter, "TavroEngine.AnimationEvent::set_floatParameter(System.Single)")
TAVRO_EVENT_GETTER(int32_t, intParameter, "TavroEngine.AnimationEvent::get_intParameter()")
TAVRO_EVENT_SETTER(int32_t, set_intParameter, "TavroEngine.AnimationEvent::set_intParameter(System.Int32)")
TAVRO_EVENT_GETTER(float, time, "TavroEngine.AnimationEvent::get_time()")
TAVRO_EVENT_SETTER(float, set_time, "TavroEngine.AnimationEvent::set_time(System.Single)")
TAVRO_EVENT_GETTER(SendMessageOptions, messageOptions, "TavroEngine.AnimationEvent::get_messageOptions()")
TAVRO_EVENT_SETTER(SendMessageOptions, set_messageOptions,
                   "TavroEngine.AnimationEvent::set_messageOptions(TavroEngine.SendMessageOptions)")

Obj<TavroEngine::Object> AnimationEvent::objectReferenceParameter() {
    // Written out instead of using the getter macro because the native function returns a raw
    // wrapper pointer while the method returns an Obj. The result is null when the stored
    // reference no longer resolves to an object.
    static InternalCall<TavroEngine::Object* (*)(AnimationEvent*)> s_Call(
        "TavroEngine.AnimationEvent::get_objectReferenceParameter()");
    return Obj<TavroEngine::Object>(s_Call.Get()(this));
}
void AnimationEvent::set_objectReferenceParameter(const Obj<TavroEngine::Object>& value) {
    static InternalCall<void (*)(AnimationEvent*, TavroEngine::Object*)> s_Call(
        "TavroEngine.AnimationEvent::set_objectReferenceParameter(TavroEngine.Object)");
    // The event does not keep the object alive: the native side stores an instance ID, and a null
    // value is stored as 0.
    s_Call.Get()(this, value.Get());
}

Ref<AnimationState> AnimationEvent::animationState() {
    static InternalCall<AnimationState* (*)(AnimationEvent*)> s_Call(
        "TavroEngine.AnimationEvent::get_animationState()");
    // The state's own holder keeps this wrapper alive, so the raw pointer is still good when the
    // Ref takes its share. The answer is the state being sent while a handler runs.
    return Ref<AnimationState>(s_Call.Get()(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(AnimationEvent, "TavroEngine", kEngineAssembly) {
    klass.Field<&AnimationEvent::m_Ptr>(kFieldPrivate);
    klass.Field<&AnimationEvent::m_OwnsData>(kFieldPrivate);
}

// --- AnimationState and AnimationClip ----------------------------------------------------------------------------

#define TAVRO_STATE_GETTER(Type, name, signature)                                                                     \
    Type AnimationState::name() {                                                                                      \
        static InternalCall<Type (*)(AnimationState*)> s_Call(signature);                                              \
        return s_Call.Get()(this);                                                                                     \
    }
// Setters take effect on the native state at once; nothing is cached in the wrapper, so a
// following getter asks the engine again.
#define TAVRO_STATE_SETTER(Type, name, signature)                                                                     \
    void AnimationState::name(Type value) {                                                                            \
        static InternalCall<void (*)(AnimationState*, Type)> s_Call(signature);                                        \
        s_Call.Get()(this, value);                                                                                     \
    }

// All of these raise a null reference error once the engine has deleted the state, since that
// clears the wrapper's pointer. Code that holds a state over several frames has to expect it;
// GetClip shows the test.
TAVRO_STATE_GETTER(bool, enabled, "TavroEngine.AnimationState::get_enabled()")
TAVRO_STATE_GETTER(float, time, "TavroEngine.AnimationState::get_time()")
TAVRO_STATE_SETTER(float, set_time, "TavroEngine.AnimationState::set_time(System.Single)")
TAVRO_STATE_GETTER(float, speed, "TavroEngine.AnimationState::get_speed()")
TAVRO_STATE_SETTER(float, set_speed, "TavroEngine.AnimationState::set_speed(System.Single)")
TAVRO_STATE_GETTER(float, length, "TavroEngine.AnimationState::get_length()")

Obj<AnimationClip> AnimationState::clip() {
    static InternalCall<AnimationClip* (*)(AnimationState*)> s_Call("TavroEngine.AnimationState::get_clip()");
    return Obj<AnimationClip>(s_Call.Get()(this));
}

System::String AnimationState::name() {
    static InternalCall<System::String (*)(AnimationState*)> s_Call("TavroEngine.AnimationState::get_name()");
    return s_Call.Get()(this);
}

// No fields of its own to register: the native pointer the calls rely on is inherited from
// TrackedReference.
TAVRO_REGISTER_SCRIPT_CLASS(AnimationState, "TavroEngine", kEngineAssembly) {}

float AnimationClip::length() {
    static InternalCall<float (*)(AnimationClip*)> s_Call("TavroEngine.AnimationClip::get_length()");
    return s_Call.Get()(this);
}

TAVRO_REGISTER_SCRIPT_CLASS(AnimationClip, "TavroEngine", kEngineAssembly) {}

// --- Animation ------------------------------------------------------------------------------------------------------

bool Animation::Play() {
    // Without a clip name the component's default animation is meant, which is a different native
    // call from playing by name.
    return PlayDefaultAnimation(PlayMode::StopSameLayer);
}
bool Animation::Play(PlayMode mode) {
    return PlayDefaultAnimation(mode);
}
bool Animation::PlayDefaultAnimation(PlayMode mode) {
    static InternalCall<bool (*)(Animation*, PlayMode)> s_Call(
        "TavroEngine.Animation::PlayDefaultAnimation(TavroEngine.PlayMode)");
    return s_Call.Get()(this, mode);
}
bool Animation::Play(System::String animation) {
    // Stops what plays on the same layer and leaves other layers alone; pass StopAll to the longer
    // overload to stop those too.
    return Play(animation, PlayMode::StopSameLayer);
}
bool Animation::Play(System::String animation, PlayMode mode) {
    static InternalCall<bool (*)(Animation*, System::String, PlayMode)> s_Call(
        "TavroEngine.Animation::Play(System.String,TavroEngine.PlayMode)");
    return s_Call.Get()(this, animation, mode);
}
Ref<AnimationState> Animation::PlayQueued(System::String animation) {
    // By default the clip waits for the others to complete instead of starting now.
    return PlayQueued(animation, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
}
Ref<AnimationState> Animation::PlayQueued(System::String animation, QueueMode queue, PlayMode mode) {
    static InternalCall<AnimationState* (*)(Animation*, System::String, QueueMode, PlayMode)> s_Call(
        "TavroEngine.Animation::PlayQueued(System.String,TavroEngine.QueueMode,TavroEngine.PlayMode)");
    // A null pointer from the native side becomes an empty Ref, so callers should test the result
    // before using the state.
    return Ref<AnimationState>(s_Call.Get()(this, animation, queue, mode));
}
void Animation::Stop() {
    // This signature lists the component as an explicit argument, unlike the instance-style ones.
    // The C++ function pointer has the same shape either way, with the component first, but the
    // string must keep this spelling to name the right entry.
    static InternalCall<void (*)(Animation*)> s_Call("TavroEngine.Animation::INTERNAL_CALL_Stop(TavroEngine.Animation)");
    s_Call.Get()(this);
}
void Animation::Stop(System::String name) {
    // Registered under a name of its own, apart from the parameterless Stop, so the two never
    // compete for one table entry.
    static InternalCall<void (*)(Animation*, System::String)> s_Call(
        "TavroEngine.Animation::Internal_StopByName(System.String)");
    s_Call.Get()(this, name);
}
void Animation::Rewind() {
    static InternalCall<void (*)(Animation*)> s_Call(
        "TavroEngine.Animation::INTERNAL_CALL_Rewind(TavroEngine.Animation)");
    s_Call.Get()(this);
}
void Animation::Sample() {
    static InternalCall<void (*)(Animation*)> s_Call(
        "TavroEngine.Animation::INTERNAL_CALL_Sample(TavroEngine.Animation)");
    s_Call.Get()(this);
}
// Differs from the method below only in the case of its first letter: this one asks about the
// whole component, the other about a single named animation.
bool Animation::isPlaying() {
    static InternalCall<bool (*)(Animation*)> s_Call("TavroEngine.Animation::get_isPlaying()");
    return s_Call.Get()(this);
}
bool Animation::IsPlaying(System::String name) {
    static InternalCall<bool (*)(Animation*, System::String)> s_Call(
        "TavroEngine.Animation::IsPlaying(System.String)");
    return s_Call.Get()(this, name);
}
Ref<AnimationState> Animation::GetState(System::String name) {
    static InternalCall<AnimationState* (*)(Animation*, System::String)> s_Call(
        "TavroEngine.Animation::GetState(System.String)");
    // An unknown name is not an error: it gives an empty Ref, which GetClip below depends on.
    return Ref<AnimationState>(s_Call.Get()(this, name));
}
Obj<AnimationClip> Animation::GetClip(System::String name) {
    Ref<AnimationState> state = GetState(name);
    // Both tests are needed. An empty Ref means there is no state of that name, and a zero pointer
    // means the wrapper outlived its state; calling clip() on the latter would raise instead of
    // answering null.
    if (state == nullptr || state->m_Ptr == 0)
        return nullptr;
    return state->clip();
}
void Animation::AddClip(Obj<AnimationClip> clip, System::String newName) {
    // The frame range runs from the smallest to the largest int32, so no frame number can fall
    // outside it, and no loop frame is added.
    AddClip(clip, newName, INT32_MIN, INT32_MAX, false);
}
void Animation::AddClip(Obj<AnimationClip> clip, System::String newName, int32_t firstFrame, int32_t lastFrame) {
    AddClip(clip, newName, firstFrame, lastFrame, false);
}
void Animation::AddClip(Obj<AnimationClip> clip, System::String newName, int32_t firstFrame, int32_t lastFrame,
                        bool addLoopFrame) {
    static InternalCall<void (*)(Animation*, AnimationClip*, System::String, int32_t, int32_t, bool)> s_Call(
        "TavroEngine.Animation::AddClip(TavroEngine.AnimationClip,System.String,System.Int32,System.Int32,"
        "System.Boolean)");
    // The native side resolves the component first and the clip second, and raises for whichever
    // is null or destroyed, so nothing is added in either case.
    s_Call.Get()(this, clip.Get(), newName, firstFrame, lastFrame, addLoopFrame);
}
void Animation::RemoveClip(System::String clipName) {
    // The internal name ends in 2 although the method does not; the registration uses the same
    // name, and the two have to change together.
    static InternalCall<void (*)(Animation*, System::String)> s_Call(
        "TavroEngine.Animation::RemoveClip2(System.String)");
    s_Call.Get()(this, clipName);
}
Obj<AnimationClip> Animation::clip() {
    static InternalCall<AnimationClip* (*)(Animation*)> s_Call("TavroEngine.Animation::get_clip()");
    return Obj<AnimationClip>(s_Call.Get()(this));
}
void Animation::set_playAutomatically(bool value) {
    static InternalCall<void (*)(Animation*, bool)> s_Call(
        "TavroEngine.Animation::set_playAutomatically(System.Boolean)");
    s_Call.Get()(this, value);
}
void Animation::set_wrapMode(WrapMode value) {
    static InternalCall<void (*)(Animation*, WrapMode)> s_Call(
        "TavroEngine.Animation::set_wrapMode(TavroEngine.WrapMode)");
    s_Call.Get()(this, value);
}
void Animation::set_cullingType(AnimationCullingType value) {
    static InternalCall<void (*)(Animation*, AnimationCullingType)> s_Call(
        "TavroEngine.Animation::set_cullingType(TavroEngine.AnimationCullingType)");
    s_Call.Get()(this, value);
}
int32_t Animation::GetStateCount() {
    static InternalCall<int32_t (*)(Animation*)> s_Call("TavroEngine.Animation::GetStateCount()");
    return s_Call.Get()(this);
}
Ref<AnimationState> Animation::GetStateAtIndex(int32_t index) {
    static InternalCall<AnimationState* (*)(Animation*, int32_t)> s_Call(
        "TavroEngine.Animation::GetStateAtIndex(System.Int32)");
    return Ref<AnimationState>(s_Call.Get()(this, index));
}

bool Animation::Enumerator::MoveNext() {
    // Read before the index moves: if the component has been destroyed this raises, and the
    // enumerator stays at the position it had.
    const int32_t count = m_Outer->GetStateCount();
    // The index starts at -1, so the first step lands on 0. With two states the steps give 0 and 1
    // with true, then 2 with false; with no states the first step already answers false.
    ++m_CurrentIndex;
    return m_CurrentIndex < count;
}

Ref<AnimationState> Animation::Enumerator::CurrentState() const {
    // Fetched anew on each call and not stored by MoveNext, so after a removal the same index can
    // give another state or raise the out-of-bounds error.
    return m_Outer->GetStateAtIndex(m_CurrentIndex);
}

Ref<System::Object> Animation::Enumerator::Current() const {
    return CurrentState();
}

Ref<Animation::Enumerator> Animation::GetEnumerator() {
    // A new enumerator per call, with its own index, so nested walks over one component do not
    // disturb each other.
    return MakeRef<Enumerator>(Obj<Animation>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(Animation, "TavroEngine", kEngineAssembly) {}

// The component shortcuts that answer with this class (declared on Component and GameObject).
Obj<Animation> Component::animation() {
    // The native call is typed as returning a plain component, so the result is wrapped as that
    // first and then narrowed to Animation.
    static InternalCall<Component* (*)(Component*)> s_Call("TavroEngine.Component::get_animation()");
    return Obj<Component>(s_Call.Get()(this)).As<Animation>();
}

Obj<Animation> GameObject::animation() {
    static InternalCall<Component* (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_animation()");
    return Obj<Component>(s_Call.Get()(this)).As<Animation>();
}

void GameObject::SampleAnimation(Obj<AnimationClip> clip, float time) {
    static InternalCall<void (*)(GameObject*, AnimationClip*, float)> s_Call(
        "TavroEngine.GameObject::SampleAnimation(TavroEngine.AnimationClip,System.Single)");
    // Poses the object from the clip at the given time without needing an Animation component
    // here; the wrap mode is taken from the clip on the native side.
    s_Call.Get()(this, clip.Get(), time);
}

} // namespace TavroEngine
