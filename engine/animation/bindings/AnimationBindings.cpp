/*
 * Native half of the script animation classes: entry points resolve the script wrapper they
 * receive, raise if the native object is gone, and forward to the engine, converting strings,
 * enums and returned objects on the way. Registration steps gathered in one table bind these
 * functions to the names the script side asks for. Two more installs work in the other direction:
 * one delivers clip events to script methods, the other lets clips animate script fields through
 * the binding cache and its hooks. State wrappers and event wrappers hold raw addresses in m_Ptr,
 * which is zeroed when the native object goes out of reach.
 */
#include "engine/animation/bindings/AnimationBindings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationBindingHooks.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/animator/SampleAnimation.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"

::Animation* ScriptingToAnimation(const TavroEngine::Object* wrapper) {
    // The resolver pair differs in how it treats a wrapper without a live native object: this form
    // answers null and leaves the decision to the caller, the raising form below never returns
    // null.
    return ResolveOrNull<::Animation>(wrapper);
}

::Animation* ScriptingToAnimationOrRaise(const TavroEngine::Object* wrapper) {
    // The resolver returns a reference, so taking its address cannot give null; callers may
    // dereference the result without a test.
    return &ResolveOrRaise<::Animation>(wrapper);
}

::AnimationClip* ScriptingToAnimationClip(const TavroEngine::Object* wrapper) {
    return ResolveOrNull<::AnimationClip>(wrapper);
}

::AnimationClip* ScriptingToAnimationClipOrRaise(const TavroEngine::Object* wrapper) {
    return &ResolveOrRaise<::AnimationClip>(wrapper);
}

namespace {

using AnimationWrapper = TavroEngine::Animation;
using StateWrapper = TavroEngine::AnimationState;
using ClipWrapper = TavroEngine::AnimationClip;
using CurveWrapper = TavroEngine::AnimationCurve;

::Animation& Self(AnimationWrapper* self) {
    // Component entry points go through here first, so a call on a destroyed Animation raises a
    // script exception before any engine code runs.
    return *ScriptingToAnimationOrRaise(self);
}

::AnimationState& StateOf(StateWrapper* self) {
    // States are not engine objects with an instance ID, so the resolvers above do not apply. The
    // pointer in the wrapper is the sole link, and zero means the engine has deleted the state.
    if (self == nullptr || self->m_Ptr == 0)
        RaiseNullException("GetRef");
    return *reinterpret_cast<::AnimationState*>(self->m_Ptr);
}

// The state's wrapper, made on first use and kept by the state: when the state goes, its pointer is cleared.
StateWrapper* WrapperOf(::AnimationState* state) {
    // Lets lookups that found nothing pass straight through as null, so GetState and PlayQueued
    // need no test of their own.
    if (state == nullptr)
        return nullptr;
    // One wrapper per state: asking twice for the same state gives the same script object, so
    // reference comparison in script code works.
    if (state->m_ScriptWrapper == nullptr) {
        // The Ref lives on the heap because the state stores it as an untyped pointer. This holder
        // keeps the wrapper alive even when no script refers to it, which is why entry points may
        // return it as a raw pointer.
        auto* holder = new Ref<StateWrapper>(MakeRef<StateWrapper>());
        (*holder)->m_Ptr = reinterpret_cast<intptr_t>(state);
        state->m_ScriptWrapper = holder;
        // The state knows nothing of script types, so it gets the function that undoes this. The
        // lambda captures nothing and can therefore be kept as a plain function pointer.
        state->m_ReleaseScriptWrapper = [](void* wrapper) {
            auto* held = static_cast<Ref<StateWrapper>*>(wrapper);
            (*held)->m_Ptr = 0;
            // Drops the state's share only. Scripts may still hold the wrapper, and since its
            // pointer was zeroed just before, their next call raises instead of reading a deleted
            // state.
            delete held;
        };
    }
    return static_cast<Ref<StateWrapper>*>(state->m_ScriptWrapper)->Get();
}

std::string Text(const System::String& text) {
    return ToUTF8(text);
}

// --- AnimationCurve: a native float curve owned by the script object.
void Curve_Init(CurveWrapper* self, System::Array<TavroEngine::Keyframe>* keys) {
    if (self == nullptr)
        RaiseNullException("GetRef");
    // The script class has the same name, so the global qualifier picks the engine's curve. From
    // the assignment at the end of this function on, it is owned by the script object and freed by
    // Curve_Cleanup.
    auto* curve = new ::AnimationCurve();
    if (keys != nullptr) {
        curve->m_Curve.reserve(size_t(keys->Length()));
        for (const TavroEngine::Keyframe& key : *keys)
            curve->m_Curve.push_back(::Keyframe(key.m_Time, key.m_Value, key.m_InTangent, key.m_OutTangent));
        // Script code may pass keys in any order, while evaluation works on keys in time order:
        // times 2, 0, 1 are stored as 0, 1, 2. The order among keys with equal times is not
        // defined, because std::sort is not stable.
        std::sort(curve->m_Curve.begin(), curve->m_Curve.end(),
                  [](const ::Keyframe& a, const ::Keyframe& b) { return a.time < b.time; });
        // The keys were written straight into the curve's container, so the curve has to be told
        // to drop whatever it had cached for evaluation.
        curve->InvalidateCache();
    }
    self->m_Ptr = reinterpret_cast<intptr_t>(curve);
}
float Curve_Evaluate(CurveWrapper* self, float time) {
    // Reached after Cleanup as well, when the pointer is 0; raising here is what turns a late use
    // into a script exception.
    if (self == nullptr || self->m_Ptr == 0)
        RaiseNullException("GetRef");
    return reinterpret_cast<::AnimationCurve*>(self->m_Ptr)->Evaluate(time);
}
// Clears m_Ptr after freeing, so that nothing reaches the freed curve (a second Cleanup does nothing).
void Curve_Cleanup(CurveWrapper* self) {
    if (self == nullptr || self->m_Ptr == 0)
        return;
    delete reinterpret_cast<::AnimationCurve*>(self->m_Ptr);
    self->m_Ptr = 0;
}

// --- AnimationClip
float Clip_get_length(ClipWrapper* self) {
    // Raises for a null or destroyed clip, so a length of 0 can only come from the clip itself.
    return ScriptingToAnimationClipOrRaise(self)->GetLength();
}

// --- AnimationState
bool State_get_enabled(StateWrapper* self) { return StateOf(self).IsEnabled(); }
// The state accessors below all resolve through StateOf on each call, so a state deleted between
// two calls is noticed at the second.
float State_get_time(StateWrapper* self) { return StateOf(self).GetTime(); }
void State_set_time(StateWrapper* self, float value) { StateOf(self).SetTime(value); }
float State_get_speed(StateWrapper* self) { return StateOf(self).GetSpeed(); }
void State_set_speed(StateWrapper* self, float value) { StateOf(self).SetSpeed(value); }
float State_get_length(StateWrapper* self) { return StateOf(self).GetLength(); }
// Clips are engine objects, so their wrapper comes from the general wrapper lookup and not from
// WrapperOf, which serves states.
ClipWrapper* State_get_clip(StateWrapper* self) { return WrapperAs<ClipWrapper>(StateOf(self).GetClip()); }
System::String State_get_name(StateWrapper* self) { return System::String::FromUTF8(StateOf(self).GetName()); }

// --- Animation
bool PlayDefaultAnimation(AnimationWrapper* self, TavroEngine::PlayMode mode) {
    // The script enum is passed on by number, so StopAll arrives as 4. The script values must stay
    // equal to the ones the component expects, as nothing here translates them.
    return Self(self).PlayDefaultAnimation(int(mode));
}
bool Play(AnimationWrapper* self, System::String name, TavroEngine::PlayMode mode) {
    return Self(self).Play(Text(name), int(mode));
}
StateWrapper* PlayQueued(AnimationWrapper* self, System::String name, TavroEngine::QueueMode queue,
                         TavroEngine::PlayMode mode) {
    // There is no separate native operation for queued playing: it is a queued cross-fade with
    // 0.0f where the fade goes. The new state comes back as its wrapper, or null if none was made.
    return WrapperOf(Self(self).QueueCrossFade(Text(name), 0.0f, int(queue), int(mode)));
}
void Stop(AnimationWrapper* self) { Self(self).Stop(); }
// Needs a C++ name of its own: with two overloads called Stop, taking the address for the
// registration would be ambiguous.
void StopByName(AnimationWrapper* self, System::String name) { Self(self).Stop(Text(name)); }
void Rewind(AnimationWrapper* self) { Self(self).Rewind(); }
void Sample(AnimationWrapper* self) { Self(self).Sample(); }
bool get_isPlaying(AnimationWrapper* self) { return Self(self).IsPlaying(); }
bool IsPlaying(AnimationWrapper* self, System::String name) { return Self(self).IsPlaying(Text(name)); }
StateWrapper* GetState(AnimationWrapper* self, System::String name) {
    // A name without a state gives null here and no exception.
    return WrapperOf(Self(self).GetState(Text(name)));
}
void AddClip(AnimationWrapper* self, ClipWrapper* clip, System::String name, int32_t firstFrame, int32_t lastFrame,
             bool addLoopFrame) {
    ::Animation& animation = Self(self);
    ::AnimationClip& native = *ScriptingToAnimationClipOrRaise(clip);
    // Component and clip are resolved in separate statements above, so the order is fixed: a
    // destroyed component is reported before a destroyed clip. As arguments of one call they could
    // be evaluated in either order.
    animation.AddClip(&native, Text(name), firstFrame, lastFrame, addLoopFrame);
}
void RemoveClip(AnimationWrapper* self, System::String name) { Self(self).RemoveClip(Text(name)); }
ClipWrapper* get_clip(AnimationWrapper* self) { return WrapperAs<ClipWrapper>(Self(self).GetClip()); }
void set_playAutomatically(AnimationWrapper* self, bool value) { Self(self).SetPlayAutomatically(value); }
void set_wrapMode(AnimationWrapper* self, TavroEngine::WrapMode value) { Self(self).SetWrapMode(int(value)); }
void set_cullingType(AnimationWrapper* self, TavroEngine::AnimationCullingType value) {
    Self(self).SetCullingType(int(value));
}
int32_t GetStateCount(AnimationWrapper* self) { return Self(self).GetStateCount(); }
StateWrapper* GetStateAtIndex(AnimationWrapper* self, int32_t index) {
    ::Animation& animation = Self(self);
    // The engine's own lookup is never asked for an index outside 0 to count - 1. With three
    // states, 0 to 2 pass and -1 or 3 raises; with none, any index does. An enumerator read before
    // its first step arrives here with -1.
    if (index < 0 || index >= animation.GetStateCount())
        RaiseTavroException("Animation State out of bounds!");
    return WrapperOf(animation.GetStateAtIndex(index));
}

// --- GameObject
void GameObject_SampleAnimation(TavroEngine::GameObject* self, ClipWrapper* clip, float time) {
    ::GameObject& gameObject = *ScriptingToGameObjectOrRaise(self);
    ::AnimationClip& native = *ScriptingToAnimationClipOrRaise(clip);
    // The script call carries no wrap mode, so the clip's own setting decides what a time beyond
    // its end means.
    SampleAnimation(gameObject, native, time, native.m_WrapMode);
}

// --- AnimationEvent
using EventWrapper = TavroEngine::AnimationEvent;

::AnimationEvent& EventOf(EventWrapper* self) {
    // Tests the same two conditions as StateOf but with a message of its own: the usual cause is a
    // handler that kept its event after the call, when delivery has already zeroed the pointer.
    if (self == nullptr || self->m_Ptr == 0)
        RaiseNullException("Animation Event is out of scope");
    return *reinterpret_cast<::AnimationEvent*>(self->m_Ptr);
}
void Event_Create(EventWrapper* self) {
    // The wrapper sets its ownership flag itself before calling this, so here just the record is
    // made.
    if (self != nullptr)
        self->m_Ptr = reinterpret_cast<intptr_t>(new ::AnimationEvent());
}
void Event_Destroy(EventWrapper* self) {
    if (self == nullptr || self->m_Ptr == 0)
        return;
    // The address stays as it is: only the owning wrapper's destructor calls Destroy, so nothing reads it after.
    delete reinterpret_cast<::AnimationEvent*>(self->m_Ptr);
}
System::String Event_get_functionName(EventWrapper* self) {
    return System::String::FromUTF8(EventOf(self).functionName);
}
void Event_set_functionName(EventWrapper* self, System::String value) { EventOf(self).functionName = Text(value); }
// The engine's record calls this string data, and the script class offers it both as
// stringParameter and as data.
System::String Event_get_stringParameter(EventWrapper* self) { return System::String::FromUTF8(EventOf(self).data); }
void Event_set_stringParameter(EventWrapper* self, System::String value) { EventOf(self).data = Text(value); }
float Event_get_floatParameter(EventWrapper* self) { return EventOf(self).floatParameter; }
void Event_set_floatParameter(EventWrapper* self, float value) { EventOf(self).floatParameter = value; }
int32_t Event_get_intParameter(EventWrapper* self) { return EventOf(self).intParameter; }
void Event_set_intParameter(EventWrapper* self, int32_t value) { EventOf(self).intParameter = value; }
float Event_get_time(EventWrapper* self) { return EventOf(self).time; }
void Event_set_time(EventWrapper* self, float value) { EventOf(self).time = value; }
// The sender is set while delivery calls a handler, so this is meant to be read inside the
// handler. A record without a sender gives null through WrapperOf.
StateWrapper* Event_get_animationState(EventWrapper* self) { return WrapperOf(EventOf(self).stateSender); }
TavroEngine::SendMessageOptions Event_get_messageOptions(EventWrapper* self) {
    // Converted by number in both directions, with no check that the value is one of the enum's
    // names.
    return TavroEngine::SendMessageOptions(EventOf(self).messageOptions);
}
void Event_set_messageOptions(EventWrapper* self, TavroEngine::SendMessageOptions value) {
    EventOf(self).messageOptions = int32_t(value);
}
TavroEngine::Object* Event_get_objectReferenceParameter(EventWrapper* self) {
    ::Object* referenced = PPtrResolve(EventOf(self).objectReferenceParameter.instanceID);
    // The record holds an instance ID and not a pointer, so the object is looked up at each read
    // and one destroyed in the meantime comes back as null.
    return referenced != nullptr ? WrapperAs<TavroEngine::Object>(referenced) : nullptr;
}
// A null or destroyed object leaves no reference.
void Event_set_objectReferenceParameter(EventWrapper* self, TavroEngine::Object* value) {
    ::AnimationEvent& event = EventOf(self);
    ::Object* object = value != nullptr ? ScriptingToObject(value, ::Object::kClassID) : nullptr;
    // Zero stands for no reference. Storing the ID means the event neither keeps the object alive
    // nor is left with a dangling address when it goes.
    event.objectReferenceParameter.instanceID = object != nullptr ? object->GetInstanceID() : 0;
}

// Delivers one event to every script behaviour of the receiver's game object that has the method, in component
// order, enabled or not. The argument follows the method's one parameter (none, float, int, string, enum, engine
// object or the event itself); other signatures are reported and skipped.
bool DeliverAnimationEvent(::AnimationEvent& event, ::AnimationState* state, Component* receiver) {
    GameObject* gameObject = receiver != nullptr ? receiver->GetGameObject() : nullptr;
    // False tells the caller that nothing was attempted. An inactive object receives no events at
    // all, although a disabled behaviour on an active one does.
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    // The component count is read again at each step, because the handlers called in this loop can
    // add components to the same object.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
        if (gameObject->GetComponentClassIDAt(i) != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(gameObject->GetComponentAt(i));
        // A script component can exist without a script object behind it; there is nothing to call
        // a method on then.
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        // Looked up by name on each behaviour separately, so several scripts on one object can
        // handle the same event with different parameter types.
        const ScriptMethod* method = behaviour->FindMethod(event.functionName.c_str());
        if (method == nullptr)
            continue;
        // Both start empty. For a method without parameters argument stays so, and madeEvent tells
        // the end of the loop body whether a wrapper has to be invalidated.
        Ref<System::Object> argument;
        Ref<EventWrapper> madeEvent;
        bool supported = true;
        // Tells an object parameter whose value is null apart from a method without parameters,
        // since argument is empty in both cases.
        bool objectParameter = false;
        if (method->parameters.size() == 1) {
            // The parameter's type picks which field of the event is sent. For an event with float
            // 0.5 and int 3, a handler taking float gets 0.5, one taking int or an enum gets 3,
            // and one taking the event can read both.
            const ScriptType& type = *method->parameters[0];
            if (type.code == ScriptTypeCode::R4) {
                argument = MakeRef<System::Boxed<float>>(event.floatParameter);
            } else if (type.code == ScriptTypeCode::I4) {
                argument = MakeRef<System::Boxed<int32_t>>(event.intParameter);
            } else if (type.code == ScriptTypeCode::String) {
                argument = MakeRef<System::Boxed<System::String>>(System::String::FromUTF8(event.data));
            } else if (type.klass != nullptr && type.klass == &EventWrapper::StaticClass()) {
                // The wrapper is built around the caller's record without owning it, so its
                // destructor will not free the record. It is kept under its own type as well,
                // because the pointer has to be zeroed after the call.
                madeEvent = MakeRef<EventWrapper>(EventWrapper::WrapRecord{}, reinterpret_cast<intptr_t>(&event));
                argument = madeEvent;
            } else if (type.isEngineObject ||
                       ScriptingClassIsSubclassOf(type.klass, &TavroEngine::Object::StaticClass())) {
                objectParameter = true; // null when the event names no object, or one since destroyed
                // Assigned only if the ID still resolves; otherwise the handler is called with
                // null and not skipped.
                if (::Object* referenced = PPtrResolve(event.objectReferenceParameter.instanceID))
                    argument = Ref<System::Object>(GetScriptingWrapper(referenced));
            } else if (type.klass != nullptr && type.klass->IsEnum()) {
                // An enum parameter travels as a boxed 32-bit integer from the same field as a
                // plain int. This test comes after the object test and catches classes that are
                // value enums.
                argument = MakeRef<System::Boxed<int32_t>>(event.intParameter);
            } else {
                supported = false;
            }
        } else if (!method->parameters.empty()) {
            // Two or more parameters: the event has no way to fill them.
            supported = false;
        }
        if (!supported) {
            // Logged against this behaviour's instance ID, and for each behaviour with an
            // unsuitable signature, so a message names the class that has to change.
            const std::string message =
                "Failed to call AnimationEvent " + method->name + " of class " + behaviour->GetScriptClassName() +
                ".\nThe function must have either 0 or 1 parameters and the parameter can only be: string, float, "
                "int, enum, Object and AnimationEvent.";
            TAVRO_LOG_AT(message.c_str(), kError, behaviour->GetInstanceID());
            // Goes on to the next component, so one bad signature does not keep other scripts from
            // getting the event.
            continue;
        }
        // The earlier value is put back afterwards instead of 0, so a delivery nested inside code
        // that already forbids destruction does not lift that ban too early.
        const int forbidden = IsImmediateDestructionForbidden();
        // The handler must not destroy objects on the spot: this loop and the behaviour it is
        // calling would be using freed memory.
        SetImmediateDestructionForbidden(1);
        event.stateSender = state;
        // A counted reference keeps the script object in memory across the call, so its cached
        // native pointer can be examined afterwards even if the behaviour went away. The behaviour
        // is used again only when that pointer is still set.
        Ref<TavroEngine::Object> instance(behaviour->GetInstance());
        const ScriptValue result = behaviour->InvokeForResult(method, argument, objectParameter);
        SetImmediateDestructionForbidden(forbidden);
        // A coroutine the handler returned starts only now: its first step runs as any script code does, free to
        // destroy objects, and outside this event (its state no longer the sender).
        if (!result.IsNull() && instance != nullptr && instance->GetCachedPtr() != nullptr)
            behaviour->StartCoroutineFromMethod(method, result);
        event.stateSender = nullptr;
        // The handler may have stored the event object. With the pointer at 0 a later access
        // raises the out-of-scope error instead of reading a record that may be gone.
        if (madeEvent != nullptr)
            madeEvent->m_Ptr = 0;
    }
    // Means the object was walked, not that a handler was found: it is also true when no behaviour
    // has the method or its signature was rejected.
    return true;
}

// A clip animates the enabled flag of a script behaviour through "m_Enabled".
class ScriptBehaviourPropertyBinding final : public IAnimationBinding {
public:
    float GetFloat(const BoundTarget& target) const override {
        return static_cast<ScriptBehaviour*>(target.target)->GetEnabled() ? 1.0f : 0.0f;
    }
    void SetFloat(const BoundTarget& target, float value) const override {
        // A curve gives a float, so anything further than 0.001 from zero counts as enabled: 1 and
        // -1 enable, 0 and 0.0005 disable. The small band keeps rounding noise around 0 from
        // switching the script on.
        static_cast<ScriptBehaviour*>(target.target)->SetEnabled(value > 0.001f || value < -0.001f);
    }
    // Nothing to do for object references, as MakeBinding refuses them for this class.
    void SetObjectReference(const BoundTarget&, int32_t) const override {}
    int32_t GetObjectReference(const BoundTarget&) const override { return 0; }
    bool MakeBinding(const char* propertyName, bool isObjectReference, GenericBinding& binding) const override {
        // An exact, case-sensitive match on the one property handled here. Other properties get
        // false, so they are not claimed by this binding; script fields go through the hooks
        // instead.
        if (isObjectReference || std::strcmp(propertyName, "m_Enabled") != 0)
            return false;
        // With a single property there is nothing to distinguish, so a constant is enough.
        binding.attribute = 0;
        return true;
    }
    // Reports the value as a boolean although it is carried as a float by the two accessors above.
    int32_t Bind(Object&, const GenericBinding&, uintptr_t&) const override { return kBoundBool; }
};

constexpr int32_t kScriptBehaviourBindingType = 24;

// What stays the same throughout one recursive walk; the node, address and path change per level
// and are passed separately. The instance is the base for offsets, and its size is their upper
// limit.
struct ScriptFieldWalk {
    System::Object* instance;
    size_t instanceSize;
    std::vector<AnimatableField>* out;
};

// One serialized field of a script instance at its address: a float or boolean inside the instance, a top-level
// reference to an engine object, and the members of an inline value type under "path.member".
void CollectScriptField(const ScriptFieldWalk& walk, const TypeTree& node, const ScriptField& field, void* address,
                        const std::string& path, bool topLevel) {
    // Measured from the start of the script object even for nested members, so one offset locates
    // the value without going through the struct again. Unsigned, so an address below the instance
    // wraps to a huge number and fails the size test.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(walk.instance);
    const int kind = ClassifyAnimatableType(node);
    if (kind != 0) {
        // The hash covers the whole dotted path, since members of different structs often share a
        // name. The last entry, a class ID, applies to object references and is -1 here.
        if (offset < walk.instanceSize)
            walk.out->push_back({AnimationNameHash(path.c_str()), int32_t(offset), kind, -1});
    } else if (topLevel && field.type->code == ScriptTypeCode::Class && field.type->klass != nullptr) {
        // Only fields declared directly in the script reach this; references inside an inline
        // struct are not collected, because the recursion passes topLevel as false.
        const int32_t classID = ScriptingClassToClassID(field.type->klass);
        // The values 0 and -1 are taken as no usable engine class. Fields that refer to script
        // behaviours are left out as well.
        if (classID != 0 && classID != -1 && classID != ScriptBehaviour::kClassID)
            walk.out->push_back({AnimationNameHash(path.c_str()), int32_t(offset), BoundTarget::kScriptObjectReference,
                                 classID});
    }
    // Only inline structs are entered. Their members lie inside this object, whereas those of a
    // referenced class lie in another one, and an enum has no members to animate.
    if (field.type->code != ScriptTypeCode::ValueType || field.type->klass == nullptr || field.type->klass->IsEnum())
        return;
    for (const TypeTree* child : node.m_Children) {
        // Serialized children and members are matched by name, so a struct field "range" with a
        // float "min" gives the path "range.min". A child without a matching instance field is
        // skipped.
        const ScriptField* member = ScriptingClassGetField(field.type->klass, child->m_FieldName.c_str());
        if (member != nullptr && !member->IsStatic() && member->address != nullptr && member->type != nullptr)
            CollectScriptField(walk, *child, *member, member->GetAddress(address), path + "." + child->m_FieldName.c_str(),
                               false);
    }
}

// The field of the behaviour's script class (bases included) that lies at `address` of its instance.
const ScriptField* ScriptReferenceFieldAt(Object* behaviour, uintptr_t address) {
    // An unchecked cast: callers must pass a script behaviour. The hooks below make the same
    // assumption.
    auto* script = static_cast<ScriptBehaviour*>(behaviour);
    System::Object* instance = script->GetInstance();
    if (instance == nullptr)
        return nullptr;
    std::vector<const ScriptField*> fields;
    // Goes from the object's own class up through its parents, since each class is asked for its
    // fields separately.
    for (const ScriptClass* klass = script->GetClass(); klass != nullptr; klass = ScriptingClassGetParent(klass)) {
        // The vector is reused for each class in the chain, and clearing it avoids testing the
        // previous class's fields again.
        fields.clear();
        ScriptingClassGetFields(klass, fields);
        // Turns an address back into a field by comparing where each instance field would lie in
        // this object. Non-reference fields are filtered out first, so a struct whose first member
        // starts at the same address cannot match.
        for (const ScriptField* field : fields)
            if ((ScriptingFieldGetFlags(field) & kFieldStatic) == 0 && field->address != nullptr &&
                ScriptingTypeGetTypeCode(ScriptingFieldGetType(field)) == ScriptTypeCode::Class &&
                reinterpret_cast<uintptr_t>(field->GetAddress(instance)) == address)
                return field;
    }
    // The address belongs to no reference field of this object, for instance because it was taken
    // from another instance.
    return nullptr;
}

} // namespace

// The script component's enabled-state binding lives here and not with the script component class's own start-up
// and clean-up: the script host is built before the animation module and cannot reach it. The binding has no state,
// so one instance serves every cache; the cache's start-up registers it, and deleting the cache forgets it.
void InstallScriptAnimationBindings() {
    // A function-local static lives until the program ends, so the address given to the cache
    // stays valid for as long as the cache can use it.
    static ScriptBehaviourPropertyBinding s_Binding;
    // Without a cache just this registration is skipped. The hooks below are installed either way,
    // as they live in a separate table.
    if (AnimationBindingCache* cache = GetAnimationBindingCache())
        cache->RegisterBinding(ScriptBehaviour::kClassID, kScriptBehaviourBindingType, &s_Binding);
    AnimationBindingHooks& hooks = GetAnimationBindingHooks();
    hooks.getScriptInstance = [](Object* behaviour) -> void* {
        return static_cast<ScriptBehaviour*>(behaviour)->GetInstance();
    };
    hooks.getScriptClass = [](Object* behaviour) -> const void* {
        auto* script = static_cast<ScriptBehaviour*>(behaviour);
        // The class is reported only together with a live instance, so a caller that gets a class
        // can count on there being fields to bind.
        return script->GetInstance() != nullptr ? script->GetClass() : nullptr;
    };
    hooks.collectScriptFields = [](Object* behaviour, std::vector<AnimatableField>& out) {
        auto* script = static_cast<ScriptBehaviour*>(behaviour);
        System::Object* instance = script->GetInstance();
        const ScriptClass* klass = script->GetClass();
        // Leaves the output list untouched; the walk appends to it and never clears it.
        if (instance == nullptr || klass == nullptr)
            return;
        // The serialized form names the fields; the class's own fields give where they live (the serializer
        // describes copies of the values).
        TypeTree tree;
        // The tree describes what is serialized, so fields that are not serialized never become
        // animatable. It has names and types but no usable addresses, which is why the class is
        // searched for each name.
        BuildTypeTreeOfObject(*behaviour, tree, 0);
        const ScriptFieldWalk walk{instance, klass->instanceSize, &out};
        for (const TypeTree* node : tree.m_Children)
            for (const ScriptClass* owner = klass; owner != nullptr; owner = owner->parent)
                if (const ScriptField* field = ScriptingClassGetField(owner, node->m_FieldName.c_str())) {
                    // A static field has no place in the instance and is passed over.
                    if (!field->IsStatic() && field->address != nullptr)
                        CollectScriptField(walk, *node, *field, field->GetAddress(instance), node->m_FieldName.c_str(),
                                           true);
                    // The most derived class that has the name wins; the search ends there even if
                    // the field turned out to be unusable, so a base field hidden by it is not
                    // picked up.
                    break;
                }
    };
    hooks.findScriptFieldAddress = [](Object* behaviour, const char* path) -> const void* {
        auto* script = static_cast<ScriptBehaviour*>(behaviour);
        // Starts as the script object itself and moves inwards with each name in the path, so at
        // the end it is the address of the last member.
        void* address = script->GetInstance();
        const ScriptClass* klass = script->GetClass();
        if (address == nullptr || klass == nullptr || path == nullptr)
            return nullptr;
        // The first name is a field of the script class or one of its bases; every later one a member of the inline
        // value type before it.
        bool topLevel = true;
        // For "range.min" the first round takes "range" and moves to the struct, the second takes
        // "min" and finds no further dot, so the address is returned.
        for (const char* name = path;;) {
            const char* dot = std::strchr(name, '.');
            const std::string part = dot != nullptr ? std::string(name, size_t(dot - name)) : std::string(name);
            const ScriptField* field = nullptr;
            for (const ScriptClass* owner = klass; owner != nullptr && field == nullptr; owner = owner->parent) {
                field = ScriptingClassGetField(owner, part.c_str());
                // A struct has no base classes with fields to search, so for nested names one look
                // is enough.
                if (!topLevel)
                    break;
            }
            // Any name that cannot be followed makes the whole path fail; a partial address is
            // never returned.
            if (field == nullptr || field->IsStatic() || field->address == nullptr || field->type == nullptr)
                return nullptr;
            address = field->GetAddress(address);
            if (dot == nullptr)
                return address;
            // There is more path to follow, so this field has to be an inline struct. Stepping
            // into a reference would leave the script object, and the address would no longer be
            // relative to it.
            if (field->type->code != ScriptTypeCode::ValueType || field->type->klass == nullptr ||
                field->type->klass->IsEnum())
                return nullptr;
            klass = field->type->klass;
            topLevel = false;
            name = dot + 1;
        }
    };
    hooks.getScriptReference = [](Object* behaviour, uintptr_t address) -> int32_t {
        // The cache keeps an address, so the field has to be found again from it; the typed field
        // is what allows a counted reference to be read properly.
        const ScriptField* field = ScriptReferenceFieldAt(behaviour, address);
        if (field == nullptr)
            return 0;
        // The Ref holds the value while its ID is read. The dynamic cast yields null for an empty
        // field or a value that is not an engine object.
        Ref<System::Object> value = field->GetValue(static_cast<System::Object*>(static_cast<ScriptBehaviour*>(behaviour)->GetInstance())).GetObject();
        return GetInstanceIDFromScriptingWrapper(dynamic_cast<TavroEngine::Object*>(value.Get()));
    };
    hooks.setScriptReference = [](Object* behaviour, uintptr_t address, int32_t instanceID) -> bool {
        const ScriptField* field = ScriptReferenceFieldAt(behaviour, address);
        if (field == nullptr)
            return false;
        System::Object* instance = static_cast<ScriptBehaviour*>(behaviour)->GetInstance();
        TavroEngine::Object* wrapper = GetScriptingWrapper(PPtrResolve(instanceID));
        const Ref<System::Object> old = field->GetValue(instance).GetObject();
        // Reports false when the field already holds this object, so the caller can tell a real
        // change from a repeated sample of the same key.
        if (old.Get() == static_cast<System::Object*>(wrapper))
            return false;
        // Written through the field and not by copying a pointer to the address, so the reference
        // counts of the old and new values are kept right.
        field->SetValue(instance, ScriptValue::FromObject(Ref<System::Object>(wrapper)));
        return true;
    };
    hooks.isInsideScriptInstance = [](Object* behaviour, const void* address) {
        auto* script = static_cast<ScriptBehaviour*>(behaviour);
        const ScriptClass* klass = script->GetClass();
        const auto* instance = reinterpret_cast<const uint8_t*>(script->GetInstance());
        if (instance == nullptr || klass == nullptr)
            return false;
        const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(instance);
        // One comparison covers both ends. For an instance of 64 bytes at 0x1000, 0x1010 gives 16
        // and is inside, 0x1040 gives 64 and is not, and 0x0FF0 wraps to a huge value and is not.
        return offset < klass->instanceSize;
    };
}

void InstallAnimationEventDelivery() {
    // Hands the engine a function pointer, so the code that plays clips can fire events without
    // depending on script types.
    SetFireAnimationEventFunction(&DeliverAnimationEvent);
}

// One registration step per internal call, each passing its name and function to the table; the script runtime
// start runs them all (AddAnimationBindingRegistrations queues them).
namespace {
// The names in these steps stop before the parameter list that the script-side signatures spell
// out. Only the string ties the two sides together, so a function whose parameters differ from the
// pointer type on the script side still compiles.
void Register_AnimationEvent_Create() {
    RegisterInternalCall("TavroEngine.AnimationEvent::Create", &Event_Create);
}
void Register_AnimationEvent_Destroy() {
    RegisterInternalCall("TavroEngine.AnimationEvent::Destroy", &Event_Destroy);
}
void Register_AnimationEvent_get_functionName() {
    RegisterInternalCall("TavroEngine.AnimationEvent::get_functionName", &Event_get_functionName);
}
void Register_AnimationEvent_set_functionName() {
    RegisterInternalCall("TavroEngine.AnimationEvent::set_functionName", &Event_set_functionName);
}
void Register_AnimationEvent_get_stringParameter() {
    RegisterInternalCall("TavroEngine.AnimationEvent::get_stringParameter", &Event_get_stringParameter);
}
void Register_AnimationEvent_set_stringParameter() {
    RegisterInternalCall("TavroEngine.AnimationEvent::set_stringParameter", &Event_set_stringParameter);
}
void Register_AnimationEvent_get_floatParameter() {
    RegisterInternalCall("TavroEngine.AnimationEvent::get_floatParameter", &Event_get_floatParameter);
}
void Register_AnimationEvent_set_floatParameter() {
    RegisterInternalCall("TavroEngine.AnimationEvent::set_floatParameter", &Event_set_floatParameter);
}
void Register_AnimationEvent_get_intParameter() {
    RegisterInternalCall("TavroEngine.AnimationEvent::get_intParameter", &Event_get_intParameter);
}
void Register_AnimationEvent_set_intParameter() {
    RegisterInternalCall("TavroEngine.AnimationEvent::set_intParameter", &Event_set_intParameter);
}
void Register_AnimationEvent_get_time() {
    RegisterInternalCall("TavroEngine.AnimationEvent::get_time", &Event_get_time);
}
void Register_AnimationEvent_set_time() {
    RegisterInternalCall("TavroEngine.AnimationEvent::set_time", &Event_set_time);
}
void Register_AnimationEvent_get_animationState() {
    RegisterInternalCall("TavroEngine.AnimationEvent::get_animationState", &Event_get_animationState);
}
void Register_AnimationEvent_get_data() {
    // The data pair is a second name for the string parameter and shares its functions, so both
    // names read and write the same field.
    RegisterInternalCall("TavroEngine.AnimationEvent::get_data", &Event_get_stringParameter);
}
void Register_AnimationEvent_set_data() {
    RegisterInternalCall("TavroEngine.AnimationEvent::set_data", &Event_set_stringParameter);
}
void Register_AnimationEvent_get_messageOptions() {
    RegisterInternalCall("TavroEngine.AnimationEvent::get_messageOptions", &Event_get_messageOptions);
}
void Register_AnimationEvent_set_messageOptions() {
    RegisterInternalCall("TavroEngine.AnimationEvent::set_messageOptions", &Event_set_messageOptions);
}
void Register_AnimationEvent_get_objectReferenceParameter() {
    RegisterInternalCall("TavroEngine.AnimationEvent::get_objectReferenceParameter",
                         &Event_get_objectReferenceParameter);
}
void Register_AnimationEvent_set_objectReferenceParameter() {
    RegisterInternalCall("TavroEngine.AnimationEvent::set_objectReferenceParameter",
                         &Event_set_objectReferenceParameter);
}
void Register_AnimationCurve_Init() {
    RegisterInternalCall("TavroEngine.AnimationCurve::Init", &Curve_Init);
}
void Register_AnimationCurve_Evaluate() {
    RegisterInternalCall("TavroEngine.AnimationCurve::Evaluate", &Curve_Evaluate);
}
void Register_AnimationCurve_Cleanup() {
    RegisterInternalCall("TavroEngine.AnimationCurve::Cleanup", &Curve_Cleanup);
}
void Register_AnimationClip_get_length() {
    RegisterInternalCall("TavroEngine.AnimationClip::get_length", &Clip_get_length);
}
void Register_AnimationState_get_enabled() {
    RegisterInternalCall("TavroEngine.AnimationState::get_enabled", &State_get_enabled);
}
void Register_AnimationState_get_time() {
    RegisterInternalCall("TavroEngine.AnimationState::get_time", &State_get_time);
}
void Register_AnimationState_set_time() {
    RegisterInternalCall("TavroEngine.AnimationState::set_time", &State_set_time);
}
void Register_AnimationState_get_speed() {
    RegisterInternalCall("TavroEngine.AnimationState::get_speed", &State_get_speed);
}
void Register_AnimationState_set_speed() {
    RegisterInternalCall("TavroEngine.AnimationState::set_speed", &State_set_speed);
}
void Register_AnimationState_get_length() {
    RegisterInternalCall("TavroEngine.AnimationState::get_length", &State_get_length);
}
void Register_AnimationState_get_clip() {
    RegisterInternalCall("TavroEngine.AnimationState::get_clip", &State_get_clip);
}
void Register_AnimationState_get_name() {
    RegisterInternalCall("TavroEngine.AnimationState::get_name", &State_get_name);
}
void Register_Animation_PlayDefaultAnimation() {
    RegisterInternalCall("TavroEngine.Animation::PlayDefaultAnimation", &PlayDefaultAnimation);
}
void Register_Animation_Play() {
    RegisterInternalCall("TavroEngine.Animation::Play", &Play);
}
void Register_Animation_PlayQueued() {
    RegisterInternalCall("TavroEngine.Animation::PlayQueued", &PlayQueued);
}
void Register_Animation_INTERNAL_CALL_Stop() {
    // The INTERNAL_CALL_ prefix is part of the name the script side asks for, here and for Rewind
    // and Sample.
    RegisterInternalCall("TavroEngine.Animation::INTERNAL_CALL_Stop", &Stop);
}
void Register_Animation_Internal_StopByName() {
    RegisterInternalCall("TavroEngine.Animation::Internal_StopByName", &StopByName);
}
void Register_Animation_INTERNAL_CALL_Rewind() {
    RegisterInternalCall("TavroEngine.Animation::INTERNAL_CALL_Rewind", &Rewind);
}
void Register_Animation_INTERNAL_CALL_Sample() {
    RegisterInternalCall("TavroEngine.Animation::INTERNAL_CALL_Sample", &Sample);
}
void Register_Animation_get_isPlaying() {
    RegisterInternalCall("TavroEngine.Animation::get_isPlaying", &get_isPlaying);
}
void Register_Animation_IsPlaying() {
    RegisterInternalCall("TavroEngine.Animation::IsPlaying", &IsPlaying);
}
void Register_Animation_GetState() {
    RegisterInternalCall("TavroEngine.Animation::GetState", &GetState);
}
void Register_Animation_AddClip() {
    RegisterInternalCall("TavroEngine.Animation::AddClip", &AddClip);
}
void Register_Animation_RemoveClip2() {
    // The 2 belongs to the registered name, while the C++ function goes without it.
    RegisterInternalCall("TavroEngine.Animation::RemoveClip2", &RemoveClip);
}
void Register_Animation_get_clip() {
    RegisterInternalCall("TavroEngine.Animation::get_clip", &get_clip);
}
void Register_Animation_set_playAutomatically() {
    RegisterInternalCall("TavroEngine.Animation::set_playAutomatically", &set_playAutomatically);
}
void Register_Animation_set_wrapMode() {
    RegisterInternalCall("TavroEngine.Animation::set_wrapMode", &set_wrapMode);
}
void Register_Animation_set_cullingType() {
    RegisterInternalCall("TavroEngine.Animation::set_cullingType", &set_cullingType);
}
void Register_Animation_GetStateCount() {
    RegisterInternalCall("TavroEngine.Animation::GetStateCount", &GetStateCount);
}
void Register_Animation_GetStateAtIndex() {
    RegisterInternalCall("TavroEngine.Animation::GetStateAtIndex", &GetStateAtIndex);
}
void Register_GameObject_SampleAnimation() {
    // The method sits on GameObject, but its work is animation, so it is registered with this
    // module.
    RegisterInternalCall("TavroEngine.GameObject::SampleAnimation", &GameObject_SampleAnimation);
}

// The list that decides what gets registered: a step defined above but missing here would never be
// queued, and its script method would have no native function from this module.
constexpr InternalCallRegistration kAnimationBindingRegistrations[] = {
    &Register_AnimationEvent_Create,
    &Register_AnimationEvent_Destroy,
    &Register_AnimationEvent_get_functionName,
    &Register_AnimationEvent_set_functionName,
    &Register_AnimationEvent_get_stringParameter,
    &Register_AnimationEvent_set_stringParameter,
    &Register_AnimationEvent_get_floatParameter,
    &Register_AnimationEvent_set_floatParameter,
    &Register_AnimationEvent_get_intParameter,
    &Register_AnimationEvent_set_intParameter,
    &Register_AnimationEvent_get_time,
    &Register_AnimationEvent_set_time,
    &Register_AnimationEvent_get_animationState,
    &Register_AnimationEvent_get_data,
    &Register_AnimationEvent_set_data,
    &Register_AnimationEvent_get_messageOptions,
    &Register_AnimationEvent_set_messageOptions,
    &Register_AnimationEvent_get_objectReferenceParameter,
    &Register_AnimationEvent_set_objectReferenceParameter,
    &Register_AnimationCurve_Init,
    &Register_AnimationCurve_Evaluate,
    &Register_AnimationCurve_Cleanup,
    &Register_AnimationClip_get_length,
    &Register_AnimationState_get_enabled,
    &Register_AnimationState_get_time,
    &Register_AnimationState_set_time,
    &Register_AnimationState_get_speed,
    &Register_AnimationState_set_speed,
    &Register_AnimationState_get_length,
    &Register_AnimationState_get_clip,
    &Register_AnimationState_get_name,
    &Register_Animation_PlayDefaultAnimation,
    &Register_Animation_Play,
    &Register_Animation_PlayQueued,
    &Register_Animation_INTERNAL_CALL_Stop,
    &Register_Animation_Internal_StopByName,
    &Register_Animation_INTERNAL_CALL_Rewind,
    &Register_Animation_INTERNAL_CALL_Sample,
    &Register_Animation_get_isPlaying,
    &Register_Animation_IsPlaying,
    &Register_Animation_GetState,
    &Register_Animation_AddClip,
    &Register_Animation_RemoveClip2,
    &Register_Animation_get_clip,
    &Register_Animation_set_playAutomatically,
    &Register_Animation_set_wrapMode,
    &Register_Animation_set_cullingType,
    &Register_Animation_GetStateCount,
    &Register_Animation_GetStateAtIndex,
    &Register_GameObject_SampleAnimation,
};
} // namespace

void AddAnimationBindingRegistrations() {
    // Only queues the steps; the functions are not in the table until the script runtime runs
    // them, so this has to be called before that start.
    for (InternalCallRegistration registration : kAnimationBindingRegistrations)
        AddInternalCallRegistration(registration);
}
