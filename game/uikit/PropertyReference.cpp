/*
 * Reads and writes a member of a component that is known only by its name, through the script
 * runtime's class data. The first access looks up a public field and the get_ and set_ accessors
 * of that name along the class chain and caches them; Get, Set and GetPropertyType then work from
 * the cache. Set passes the value through Convert first, which may replace it with one of the
 * member's type. The cache depends on the target's class and the name, and Reset empties it.
 */
#include "game/uikit/PropertyReference.h"

#include <string>

#include "engine/script/api/Application.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/Mathf.h"
#include "platform/runtime/FormatArg.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

bool IsPublicInstanceMethod(const ScriptMethod& method) {
    // The access bits form one value under the mask, so they are compared as a whole and not
    // tested as single flags.
    return (method.flags & kMethodAccessMask) == kMethodPublic && !method.IsStatic();
}

// The search starts at the object's own class and goes up, so a derived accessor hides an
// inherited one. Getter and setter are looked up separately: a class that declares only the getter
// can be paired with the setter of its parent. The parameter count keeps out overloads of another
// shape.
const ScriptMethod* FindReferencedAccessor(const ScriptClass& klass, const std::string& name, int parameters) {
    for (const ScriptClass* c = &klass; c != nullptr; c = c->parent)
        for (const ScriptMethod& method : c->methods)
            if (method.name == name && method.GetParameterCount() == parameters && IsPublicInstanceMethod(method))
                return &method;
    return nullptr;
}

const ScriptField* FindReferencedField(const ScriptClass& klass, const std::string& name) {
    for (const ScriptClass* c = &klass; c != nullptr; c = c->parent)
        for (const ScriptField& field : c->fields)
            if (field.name == name && field.IsPublic() && !field.IsStatic())
                return &field;
    return nullptr;
}

bool IsReferenceAssignable(const ScriptClass* to, const ScriptClass* from) {
    return to != nullptr && from != nullptr && from->IsSubclassOf(to);
}

// The null case is reached when Convert is asked about types alone and so has no value to format.
System::String ReferenceTextOf(const ScriptValue& value) {
    if (value.IsNull())
        return System::String(u"null");
    return System::FormatArg(value).Format(System::String());
}

} // namespace

// The cached field and accessors belong to the class of the former target; used on an object of
// another class they would address the wrong member, so they are dropped.
void PropertyReference::set_target(Obj<TavroEngine::Component> value) {
    mTarget = std::move(value);
    Reset();
}

void PropertyReference::set_name(System::String value) {
    mName = std::move(value);
    Reset();
}

// True says nothing about the member itself: whether the name exists in the class shows only in
// Cache.
bool PropertyReference::isValid() const {
    return mTarget != nullptr && !System::String::IsNullOrEmpty(mName);
}

bool PropertyReference::isEnabled() const {
    TavroEngine::Component* target = mTarget.Get();
    if (target == nullptr)
        return false;
    if (auto* behaviour = dynamic_cast<TavroEngine::Behaviour*>(target))
        return behaviour->enabled();
    // A component that is not a Behaviour has no enabled flag and counts as enabled.
    return true;
}

void PropertyReference::Reset() {
    mField = nullptr;
    mGetter = nullptr;
    mSetter = nullptr;
}

void PropertyReference::Set(Obj<TavroEngine::Component> target, System::String methodName) {
    mTarget = std::move(target);
    mName = std::move(methodName);
}

void PropertyReference::Clear() {
    mTarget = nullptr;
    mName = System::String();
}

// For the name "alpha" this looks for a field alpha, a method get_alpha without parameters and a
// method set_alpha with one. Finding any of them is not required: the result then is false and all
// three pointers stay null.
bool PropertyReference::Cache() {
    TavroEngine::Component* target = mTarget.Get();
    if (target != nullptr && !System::String::IsNullOrEmpty(mName)) {
        const std::string name = mName.ToUTF8();
        const ScriptClass& klass = target->GetScriptClass();
        mField = FindReferencedField(klass, name);
        mGetter = FindReferencedAccessor(klass, "get_" + name, 0);
        mSetter = FindReferencedAccessor(klass, "set_" + name, 1);
        return mField != nullptr || hasProperty();
    }
    Reset();
    return false;
}

// A failed lookup leaves nothing cached, so it is repeated at each access until the member is
// found.
void PropertyReference::LookupIfNeeded() {
    if (mField == nullptr && !hasProperty() && isValid())
        Cache();
}

// The property is preferred to a field of the same name, and one without a getter reads as null. A
// null result can therefore mean no target, no member, no getter or a member that holds null.
ScriptValue PropertyReference::Get() {
    LookupIfNeeded();
    System::Object* target = mTarget.Get();
    if (target == nullptr)
        return ScriptValue();
    if (hasProperty())
        return mGetter != nullptr ? mGetter->Invoke(target, nullptr, 0) : ScriptValue();
    if (mField != nullptr)
        return mField->GetValue(target);
    return ScriptValue();
}

const ScriptClass* PropertyReference::GetPropertyType() {
    LookupIfNeeded();
    if (mGetter != nullptr)
        return mGetter->returnType != nullptr ? mGetter->returnType->klass : nullptr;
    // The lookup accepted only setters with exactly one parameter, so the first one exists.
    if (mSetter != nullptr)
        return mSetter->parameters[0]->klass;
    if (mField != nullptr)
        return mField->type->klass;
    return nullptr;
}

// Returns true only when the value was handed to a field or a setter. The value is taken by copy,
// so conversion does not touch the caller's.
bool PropertyReference::Set(ScriptValue value) {
    LookupIfNeeded();
    System::Object* target = mTarget.Get();
    if (target == nullptr || (mField == nullptr && !hasProperty()))
        return false;
    // A null is tried on the member first, so that a refusal ends in a quiet false before the
    // conversion below could log an error. If the member takes it, control still goes on to the
    // conversion.
    if (value.IsNull()) {
        try {
            if (hasProperty()) {
                if (mSetter == nullptr)
                    return false;
                mSetter->Invoke(target, &value, 1);
            } else {
                mField->SetValue(target, value);
            }
        } catch (...) {
            return false; // not reported: a member that cannot hold null
        }
    }
    // From here on the value has the member's type or the call has failed; the error is logged
    // only while the game is playing.
    if (!Convert(value)) {
        if (TavroEngine::Application::isPlaying()) {
            const ScriptClass* type = GetPropertyType();
            TavroEngine::Debug::LogError(
                System::String::FromUTF8("Unable to convert " + value.DescribeType() + " to " +
                                         (type != nullptr ? type->fullName : std::string("System.Void"))));
        }
        return false;
    }
    // Writing prefers the field to the setter, the reverse of the order in Get.
    if (mField != nullptr) {
        mField->SetValue(target, value);
        return true;
    }
    if (mSetter != nullptr) {
        mSetter->Invoke(target, &value, 1);
        return true;
    }
    return false;
}

bool PropertyReference::Convert(ScriptValue& value) {
    if (mTarget == nullptr)
        return false;
    const ScriptClass* to = GetPropertyType();
    const ScriptClass* from = value.GetValueClass();
    if (value.IsNull()) {
        // Null fits only reference types. It has no class of its own, so it takes the
        // destination's, and the assignability test compares that class with itself.
        if (to == nullptr || to->IsValueType())
            return false;
        from = to;
    }
    return Convert(value, from, to);
}

// The order of the tests matters: a value that already fits is left as it is, then a text
// destination accepts everything, and only then is a real value needed. Beyond that, text and
// float convert to int, and text converts to float: "12" becomes 12 and 2.6 becomes 3. On failure
// the value is unchanged.
bool PropertyReference::Convert(ScriptValue& value, const ScriptClass* from, const ScriptClass* to) {
    if (IsReferenceAssignable(to, from))
        return true;
    const ScriptClass& stringClass = ScriptClassOf<System::String>();
    if (to == &stringClass) {
        value = ScriptValue::FromString(ReferenceTextOf(value));
        return true;
    }
    if (value.IsNull())
        return false;
    if (to == &ScriptClassOf<int32_t>()) {
        if (from == &stringClass) {
            int32_t parsed = 0;
            if (!System::Int32::TryParse(value.GetString(), parsed))
                return false;
            value = ScriptValue::FromInt32(parsed);
            return true;
        }
        if (from == &ScriptClassOf<float>()) {
            float f = 0;
            if (!ScriptValueTraits<float>::From(value, f))
                return false;
            value = ScriptValue::FromInt32(TavroEngine::Mathf::RoundToInt(f));
            return true;
        }
        return false;
    }
    if (to == &ScriptClassOf<float>()) {
        if (from == &stringClass) {
            float parsed = 0;
            if (!System::Single::TryParse(value.GetString(), parsed))
                return false;
            value = ScriptValue::FromFloat(parsed);
            return true;
        }
        // An int gets no conversion of its own to float.
        return false;
    }
    return false;
}

// With no value to parse or round, the answer is true only for an assignable class or a text
// destination. Float to int gives false here, although an actual float would be converted.
bool PropertyReference::Convert(const ScriptClass* from, const ScriptClass* to) {
    ScriptValue none;
    return Convert(none, from, to);
}

// Works on a copy, so the caller learns whether the value would convert but keeps it unconverted.
// A null is treated as being of the destination's class.
bool PropertyReference::Convert(const ScriptValue& value, const ScriptClass* to) {
    ScriptValue copy = value;
    return value.IsNull() ? Convert(copy, to, to) : Convert(copy, value.GetValueClass(), to);
}

// Null equals a reference that lacks a component or a name. Otherwise only these two count; the
// cached members play no part.
bool PropertyReference::Equals(const System::Object* other) const {
    if (other == nullptr)
        return !isValid();
    const auto* reference = dynamic_cast<const PropertyReference*>(other);
    return reference != nullptr && mTarget == reference->mTarget && mName == reference->mName;
}

// One hash for all instances keeps the rule that equal references have equal hashes, even when the
// target or name changes while the object is a key. The price is that a hash table cannot spread
// them.
int32_t PropertyReference::GetHashCode() const {
    static const int32_t hash = System::String(u"PropertyBinding").GetHashCode();
    return hash;
}

System::String PropertyReference::ToString() const {
    return ToString(mTarget, mName);
}

System::String PropertyReference::ToString(const Obj<TavroEngine::Component>& comp, const System::String& property) {
    TavroEngine::Component* target = comp.Get();
    if (target == nullptr)
        return System::String();
    const std::string& full = target->GetScriptClass().fullName;
    // Only the part after the last dot is kept: "TavroEngine.Transform" with "position" gives
    // "Transform.position", and without a property "Transform.[property]". A name with no dot, or
    // with its only dot in front, stays whole.
    const size_t dot = full.rfind('.');
    const std::string type = dot != std::string::npos && dot > 0 ? full.substr(dot + 1) : full;
    return System::String::FromUTF8(
        type + (System::String::IsNullOrEmpty(property) ? std::string(".[property]") : "." + property.ToUTF8()));
}

// Only the component and the name are registered, as private serialized fields. The cached
// pointers are not, so a loaded reference finds its member again at first use.
TAVRO_REGISTER_SCRIPT_CLASS(PropertyReference, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&PropertyReference::mTarget>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&PropertyReference::mName>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
