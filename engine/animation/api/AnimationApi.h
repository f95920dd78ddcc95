#pragma once

#include <cstdint>

#include "engine/core/math/AnimationCurve.h"
#include "engine/script/ScriptNativeValue.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/SendMessageOptions.h"
#include "engine/script/api/TrackedReference.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

struct ScriptClass;

// The script-side classes of legacy animation: the Animation component, its states, clips and float curves. Their
// members call the animation module's internal calls (engine/animation/bindings).
namespace TavroEngine {

enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode : int32_t { CompleteOthers = 0, PlayNow = 2 };
enum class WrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
enum class AnimationCullingType : int32_t {
    AlwaysAnimate = 0,
    BasedOnRenderers = 1,
    BasedOnClipBounds = 2,
    BasedOnUserBounds = 3,
};

// One key of a float curve: the same 16 bytes as the engine's key.
struct Keyframe {
    float m_Time = 0, m_Value = 0, m_InTangent = 0, m_OutTangent = 0;
    Keyframe() = default;
    Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : m_Time(time), m_Value(value), m_InTangent(inTangent), m_OutTangent(outTangent) {}
    static const ScriptClass& StaticClass();
};

// A float curve owned by the script object. Cleanup frees the native curve and clears m_Ptr, so any later use
// raises NullReferenceException ("GetRef") instead of reaching freed memory; the destructor runs it.
class AnimationCurve : public System::Object, public IScriptNativeValue<::AnimationCurve> {
    TAVRO_SCRIPT_CLASS(AnimationCurve, System::Object)

    AnimationCurve();
    explicit AnimationCurve(Ref<System::Array<Keyframe>> keys);
    ~AnimationCurve() override;

    float Evaluate(float time);
    void Cleanup();
    ::AnimationCurve& GetNativeValue() override;

    intptr_t m_Ptr = 0;

private:
    void Init(Ref<System::Array<Keyframe>> keys);
};

class AnimationClip;
class Animation;
class AnimationState;

// An animation event record. One made by script code owns its record; one the engine hands to a method named by an
// event wraps the clip's record only during that call (m_OwnsData 0) and raises "Animation Event is out of scope"
// afterwards.
class AnimationEvent : public System::Object {
    TAVRO_SCRIPT_CLASS(AnimationEvent, System::Object)

    AnimationEvent();
    // Made by the engine around a record it owns: the constructor's record is not created.
    struct WrapRecord {};
    AnimationEvent(WrapRecord, intptr_t record) : m_Ptr(record), m_OwnsData(0) {}
    ~AnimationEvent() override;

    System::String functionName();
    void set_functionName(System::String value);
    System::String stringParameter();
    void set_stringParameter(System::String value);
    System::String data() { return stringParameter(); }
    void set_data(System::String value) { set_stringParameter(value); }
    float floatParameter();
    void set_floatParameter(float value);
    int32_t intParameter();
    void set_intParameter(int32_t value);
    float time();
    void set_time(float value);
    Obj<TavroEngine::Object> objectReferenceParameter();
    void set_objectReferenceParameter(const Obj<TavroEngine::Object>& value);
    SendMessageOptions messageOptions();
    void set_messageOptions(SendMessageOptions value);
    Ref<AnimationState> animationState();

    intptr_t m_Ptr = 0;
    int32_t m_OwnsData = 0;
};

// A state of an Animation component; its pointer is cleared when the engine deletes the state.
class AnimationState : public TrackedReference {
    TAVRO_SCRIPT_CLASS(AnimationState, TrackedReference)

    bool enabled();
    float time();
    void set_time(float value);
    float speed();
    void set_speed(float value);
    float length();
    Obj<AnimationClip> clip();
    System::String name();
};

class AnimationClip : public Object {
    TAVRO_SCRIPT_CLASS(AnimationClip, Object)

    float length();
};

class Animation : public Behaviour {
    TAVRO_SCRIPT_CLASS(Animation, Behaviour)

    bool Play();
    bool Play(PlayMode mode);
    bool PlayDefaultAnimation(PlayMode mode);
    bool Play(System::String animation);
    bool Play(System::String animation, PlayMode mode);
    Ref<AnimationState> PlayQueued(System::String animation);
    Ref<AnimationState> PlayQueued(System::String animation, QueueMode queue, PlayMode mode);
    void Stop();
    void Stop(System::String name);
    void Rewind();
    void Sample();
    bool isPlaying();
    bool IsPlaying(System::String name);
    Ref<AnimationState> GetState(System::String name);
    Ref<AnimationState> operator[](System::String name) { return GetState(name); }
    Obj<AnimationClip> GetClip(System::String name);
    void AddClip(Obj<AnimationClip> clip, System::String newName);
    void AddClip(Obj<AnimationClip> clip, System::String newName, int32_t firstFrame, int32_t lastFrame);
    void AddClip(Obj<AnimationClip> clip, System::String newName, int32_t firstFrame, int32_t lastFrame,
                 bool addLoopFrame);
    void RemoveClip(System::String clipName);
    Obj<AnimationClip> clip();
    void set_playAutomatically(bool value);
    void set_wrapMode(WrapMode value);
    void set_cullingType(AnimationCullingType value);
    int32_t GetStateCount();
    Ref<AnimationState> GetStateAtIndex(int32_t index);

    // The states one by one (see Enumerator below).
    class Enumerator;
    class StateIterator;
    Ref<Enumerator> GetEnumerator();
    // `for (Ref<AnimationState> state : *animation)`, the script language's foreach over the component.
    StateIterator begin();
    StateIterator end();
};

// The states one by one: the count is read again at every step, so states added or removed during the walk change
// its length. Current before the first step or after the end raises GetStateAtIndex's error. No reset.
class Animation::Enumerator final : public System::Collections::EnumeratorObject {
    TAVRO_SCRIPT_STANDS_FOR_BASE(Enumerator)
    explicit Enumerator(Obj<Animation> outer) : m_Outer(std::move(outer)) {}
    bool MoveNext() override;
    Ref<System::Object> Current() const override;
    Ref<AnimationState> CurrentState() const;

    Obj<Animation> m_Outer;
    int32_t m_CurrentIndex = -1;
};

// The range-for iterator over the enumerator: done once MoveNext answers false.
class Animation::StateIterator {
public:
    StateIterator() = default;
    explicit StateIterator(Ref<Enumerator> enumerator) : m_Enumerator(std::move(enumerator)) { Step(); }
    Ref<AnimationState> operator*() const { return m_Enumerator->CurrentState(); }
    StateIterator& operator++() {
        Step();
        return *this;
    }
    bool operator!=(const StateIterator& other) const { return m_Enumerator.Get() != other.m_Enumerator.Get(); }

private:
    void Step() {
        if (m_Enumerator != nullptr && !m_Enumerator->MoveNext())
            m_Enumerator.Reset();
    }
    Ref<Enumerator> m_Enumerator;
};

inline Animation::StateIterator Animation::begin() {
    return StateIterator(GetEnumerator());
}

inline Animation::StateIterator Animation::end() {
    return StateIterator();
}

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::PlayMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::QueueMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::WrapMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::AnimationCullingType)
