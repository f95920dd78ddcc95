/*
 * Turns a target behaviour and a method name into a call, and keeps lists of such pairs that can
 * be run, searched and edited. The target and name are the lasting state. The method record, the
 * bound callback and the parameter types are derived from them by a lookup that runs on first use
 * and is dropped when either one changes. A callback that cannot be written as behaviour plus name
 * is stored as it is, the raw form, and skips the lookup. Running a delegate calls the stored
 * callback if there is one, and otherwise gathers the argument values, checks them against the
 * method's parameters and invokes it by reflection. The list functions rest on the Equals
 * overloads, so what counts as equal decides what is added or removed.
 */
#include "game/uikit/EventDelegate.h"

#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/script/api/Debug.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::ScriptBehaviour;

namespace {

using System::String;

// The callback a delegate rebuilds for a parameterless method found by name: its identity is the method record,
// so two delegates naming the same method on the same target make equal callbacks.
System::DelegateMethod MethodIdentity(const ScriptMethod* method) {
    // The type tag says that the bytes hold a method record pointer; MethodOfIdentity reads them
    // back only under that tag.
    System::DelegateMethod key;
    key.type = &typeid(const ScriptMethod*);
    std::memcpy(key.bytes, &method, sizeof(method));
    return key;
}

const ScriptMethod* MethodOfIdentity(const System::DelegateMethod& key) {
    // The tag is tested before the copy, because the bytes of any other kind of callback are not a
    // record pointer.
    if (key.type == nullptr || *key.type != typeid(const ScriptMethod*))
        return nullptr;
    const ScriptMethod* method = nullptr;
    std::memcpy(&method, key.bytes, sizeof(method));
    return method;
}

std::string DelegateParameterTypeName(const ScriptType* type) {
    if (type == nullptr || type->code == ScriptTypeCode::Void || type->klass == nullptr)
        return "System.Void";
    return type->klass->fullName;
}

// Whether a value may be passed for a parameter of that type as the runtime's reflection would take it: null for
// anything but a value type, otherwise a value whose class is the parameter's class or derives from it.
bool DelegateArgumentFits(const ScriptValue& value, const ScriptType* type) {
    // Execute passes a null type for an argument beyond the method's last parameter, so a surplus
    // argument is refused here.
    if (type == nullptr || type->klass == nullptr)
        return false;
    // A parameter of type Object takes every value, null included, so this comes before the null
    // and class tests.
    if (type->code == ScriptTypeCode::Object)
        return true;
    if (value.IsNull())
        return !type->klass->IsValueType();
    const ScriptClass* klass = value.GetValueClass();
    return klass != nullptr && klass->IsSubclassOf(type->klass);
}

// The public getter of a property named `name` (a method "get_<name>" without parameters) on the class or a base.
const ScriptMethod* FindParameterProperty(const ScriptClass& klass, const String& name) {
    // A field text of "width" looks for "get_width". The walk goes from the object's own class to
    // its bases, so the nearest declaration wins.
    const std::string getter = "get_" + name.ToUTF8();
    for (const ScriptClass* c = &klass; c != nullptr; c = c->parent)
        for (const ScriptMethod& method : c->methods)
            if (method.name == getter && method.parameters.empty() && !method.IsStatic() &&
                (method.flags & kMethodAccessMask) == kMethodPublic)
                return &method;
    return nullptr;
}

const ScriptField* FindParameterField(const ScriptClass& klass, const String& name) {
    // Same walk as for properties, over public instance fields. Parameter::value comes here only
    // when no getter was found.
    const std::string wanted = name.ToUTF8();
    for (const ScriptClass* c = &klass; c != nullptr; c = c->parent)
        for (const ScriptField& field : c->fields)
            if (field.name == wanted && field.IsPublic() && !field.IsStatic())
                return &field;
    return nullptr;
}

// "Namespace.Outer.Class" cut after its last dot, unless that dot is the first character.
String DelegateTypeName(const ScriptClass& klass) {
    const std::string& full = klass.fullName;
    // "Game.Door" gives "Door"; "Door" and ".Door" come back whole.
    const size_t dot = full.rfind('.');
    return String::FromUTF8(dot != std::string::npos && dot > 0 ? full.substr(dot + 1) : full);
}

int32_t DelegateHashOfClassName() {
    static const int32_t hash = String(u"EventDelegate").GetHashCode();
    return hash;
}

} // namespace

// --- Parameter -----------------------------------------------------------------------------------------------------

ScriptValue EventDelegate::Parameter::value() {
    TavroEngine::Object* object = obj.Get();
    // The member search runs once and its outcome is kept even when nothing was found or the
    // object was null. It is repeated only after cached is false again.
    if (!cached) {
        cached = true;
        propInfo = nullptr;
        fieldInfo = nullptr;
        if (object != nullptr && !String::IsNullOrEmpty(field)) {
            propInfo = FindParameterProperty(object->GetScriptClass(), field);
            if (propInfo == nullptr)
                fieldInfo = FindParameterField(object->GetScriptClass(), field);
        }
    }
    // The object is tested on each call, not just during the search, because the remembered member
    // can outlive it.
    if (object != nullptr && propInfo != nullptr)
        return propInfo->Invoke(object, nullptr, 0);
    if (object != nullptr && fieldInfo != nullptr)
        return fieldInfo->GetValue(static_cast<System::Object*>(object));
    // Without a property or field to read, the argument is the object itself.
    return ScriptValue::FromObject(Ref<System::Object>(object));
}

const ScriptClass* EventDelegate::Parameter::type() const {
    // This is the class of obj, not of the property or field that value() reads. Execute prints it
    // in the "Received" part of its mismatch message.
    TavroEngine::Object* object = obj.Get();
    return object != nullptr ? &object->GetScriptClass() : nullptr;
}

// --- One delegate --------------------------------------------------------------------------------------------------

void EventDelegate::Forget() {
    // Drops everything derived from the target and name, so the next use looks the method up
    // again. It also ends the raw form and discards the parameter records, so records have to be
    // filled in after the target and name are set.
    mCachedCallback = nullptr;
    mRawDelegate = false;
    mCached = false;
    mMethod = nullptr;
    mReturnsValue = false;
    mParameters = nullptr;
}

void EventDelegate::set_target(Obj<ScriptBehaviour> value) {
    mTarget = std::move(value);
    Forget();
}

void EventDelegate::set_methodName(System::String value) {
    mMethodName = std::move(value);
    Forget();
}

const Ref<EventDelegate::ParameterArray>& EventDelegate::parameters() {
    // The lookup comes first because it creates the records to match the method's parameter count,
    // and drops them for a void method that takes none.
    if (!mCached)
        Cache();
    return mParameters;
}

bool EventDelegate::isValid() {
    if (!mCached)
        Cache();
    // Validity does not depend on the lookup's success: a target with a misspelled method name is
    // still valid here, though Execute returns false for it.
    return (mRawDelegate && !mCachedCallback.IsNull()) ||
           (mTarget != nullptr && !System::String::IsNullOrEmpty(mMethodName));
}

bool EventDelegate::isEnabled() {
    if (!mCached)
        Cache();
    // A raw callback has no behaviour to ask, so it counts as enabled. Execute itself does not
    // consult this method.
    if (mRawDelegate && !mCachedCallback.IsNull())
        return true;
    if (mTarget == nullptr)
        return false;
    return mTarget->enabled();
}

void EventDelegate::Set(Obj<ScriptBehaviour> target, System::String methodName) {
    // Clear has to come first, since it wipes the two fields assigned below. The lookup is left
    // for the first use.
    Clear();
    mTarget = std::move(target);
    mMethodName = std::move(methodName);
}

void EventDelegate::Clear() {
    // oneShot is not reset here, so it survives Clear and the Set calls built on it.
    mTarget = nullptr;
    mMethodName = System::String();
    Forget();
    mArgs.clear();
}

ScriptBehaviour* EventDelegate::BehaviourOf(const Callback& callback) {
    // Gives null when the callback's target is missing or is no behaviour; Set then keeps the
    // callback raw.
    return dynamic_cast<ScriptBehaviour*>(callback.Target());
}

System::String EventDelegate::GetMethodName(const Callback& callback) {
    const System::DelegateMethod* key = callback.Method();
    if (key == nullptr)
        return System::String();
    // A callback built by Cache carries its method record, so the name is read directly, without a
    // search.
    if (const ScriptMethod* method = MethodOfIdentity(*key))
        return System::String::FromUTF8(method->name);
    System::Object* target = callback.Target();
    if (target == nullptr || key->callable != 0)
        return System::String();
    // A method pointer: the registered parameterless instance method with the same member, nearest class first.
    for (const ScriptClass* c = &target->GetScriptClass(); c != nullptr; c = c->parent)
        for (const ScriptMethod& method : c->methods)
            if (!method.IsStatic() && method.parameters.empty() &&
                std::memcmp(method.member.bytes, key->bytes, sizeof(key->bytes)) == 0)
                return System::String::FromUTF8(method.name);
    // The null string means "no name", which Set answers by keeping the callback itself.
    return System::String();
}

void EventDelegate::Set(const Callback& call) {
    Clear();
    // A callback that fails this test leaves the delegate cleared, without target, name or
    // callback.
    if (!IsValid(call))
        return;
    ScriptBehaviour* behaviour = BehaviourOf(call);
    System::String name = behaviour != nullptr ? GetMethodName(call) : System::String();
    if (behaviour != nullptr && !name.IsNull()) {
        // Only the target and name are taken over, not the callback; Cache builds a new one from
        // them on first use.
        mTarget = Obj<ScriptBehaviour>(behaviour);
        mMethodName = std::move(name);
        mRawDelegate = false;
    } else {
        // Not a behaviour, or a method the registry cannot name: keep the callback itself.
        mRawDelegate = true;
        mCachedCallback = call;
        mMethodName = System::String();
    }
}

void EventDelegate::Cache() {
    // Set before any of the exits below, so a failed lookup is not repeated, and its error not
    // logged again, until Forget runs.
    mCached = true;
    // The callback is already in place and there is no method name to look up.
    if (mRawDelegate)
        return;
    ScriptBehaviour* target = mTarget.Get();
    if (!mCachedCallback.IsNull() && BehaviourOf(mCachedCallback) == target && target != nullptr &&
        GetMethodName(mCachedCallback) == mMethodName)
        return;
    if (target == nullptr || System::String::IsNullOrEmpty(mMethodName))
        return;

    mMethod = nullptr;
    mReturnsValue = false;
    const std::string name = mMethodName.ToUTF8();
    // The search stops at the nearest class with exactly one matching method. If a class has two
    // methods of the name and its base has one, the base's method is taken.
    for (const ScriptClass* c = &target->GetScriptClass(); c != nullptr && mMethod == nullptr; c = c->parent) {
        const ScriptMethod* found = nullptr;
        int count = 0;
        for (const ScriptMethod& method : c->methods)
            if (method.name == name && !method.IsStatic() && !method.isGenericDefinition) {
                found = &method;
                ++count;
            }
        // Several methods of that name on one class are ambiguous: not found there.
        if (count == 1)
            mMethod = found;
    }
    const Obj<TavroEngine::Object> context(target);
    const std::string typeName = target->GetScriptClass().fullName;
    if (mMethod == nullptr) {
        TavroEngine::Debug::LogError(System::String::FromUTF8("Could not find method '" + name + "' on " + typeName),
                                     context);
        return;
    }
    if (mMethod->returnType != nullptr && mMethod->returnType->code != ScriptTypeCode::Void) {
        // mMethod stays set after this error. Execute refuses such a method when it has
        // parameters, but still invokes it when it has none and there are no parameter records.
        mReturnsValue = true;
        TavroEngine::Debug::LogError(
            System::String::FromUTF8(typeName + "." + name + " must have a 'void' return type."), context);
        return;
    }
    const int count = mMethod->GetParameterCount();
    if (count == 0) {
        // The lambda captures this local pointer rather than the delegate, so the callback does
        // not depend on the delegate's later state or lifetime.
        const ScriptMethod* method = mMethod;
        // The entry holds the target weakly and calls only while it lives.
        mCachedCallback = Callback::Bind(target, MethodIdentity(method), [target, method] {
            if (method->directCall != nullptr)
                method->directCall(*method, target);
            else
                method->Invoke(target, nullptr, 0);
        });
        // Records can be left from serialized data; a method without parameters has no use for
        // them.
        mArgs.clear();
        mParameters = nullptr;
        return;
    }
    mCachedCallback = nullptr;
    // Records whose count matches are kept, since their obj and field may come from serialized
    // data or from the copy made in Add. A different count replaces them all: one stored record
    // for a method with two parameters gives two new empty ones.
    if (mParameters == nullptr || mParameters->Length() != count) {
        mParameters = MakeRef<ParameterArray>(count);
        for (int i = 0; i < count; ++i)
            (*mParameters)[i] = MakeRef<Parameter>();
    }
    // The expected types are filled in after each lookup because they are not among the registered
    // fields of Parameter. A kept array may contain null entries, which are skipped.
    for (int i = 0; i < count; ++i)
        if ((*mParameters)[i] != nullptr)
            (*mParameters)[i]->expectedType = mMethod->parameters[size_t(i)];
}

bool EventDelegate::Execute() {
    // The result tells whether a call was attempted, not whether it succeeded: it is true even
    // when mismatched arguments are logged and the method is not invoked.
    if (!mCached)
        Cache();
    // Raw callbacks and void methods without parameters end here; the code below serves the
    // remaining methods.
    if (!mCachedCallback.IsNull()) {
        mCachedCallback.Invoke();
        return true;
    }
    if (mMethod == nullptr)
        return false;
    ScriptBehaviour* target = mTarget.Get();
    if (target == nullptr)
        return false; // destroyed since the lookup: skipped like any missing target
    const int count = mMethod->GetParameterCount();
    const std::string where = target->GetScriptClass().fullName + "." + mMethod->name;
    if (count > 0 && mReturnsValue) {
        // The lookup stopped before making the parameter records; a bare call would not fit the method.
        TavroEngine::Debug::LogError(
            System::String::FromUTF8("Error calling " + where + ": it must have a 'void' return type; not called"));
        return false;
    }
    // After a lookup, a method with parameters has one record for each of them, so this branch
    // serves a parameterless method with a non-void return type.
    if (mParameters == nullptr || mParameters->Length() == 0) {
        mMethod->Invoke(target, nullptr, 0);
        return true;
    }
    const int n = mParameters->Length();
    mArgs.assign(size_t(n), ScriptValue());
    std::string mismatch;
    // Every value is read even after a mismatch is found, so property getters run also when the
    // call is then refused. Only the first mismatch is reported.
    for (int i = 0; i < n; ++i) {
        const Ref<Parameter>& parameter = (*mParameters)[i];
        mArgs[size_t(i)] = parameter != nullptr ? parameter->value() : ScriptValue();
        const ScriptType* expected = i < count ? mMethod->parameters[size_t(i)] : nullptr;
        if (mismatch.empty() && !DelegateArgumentFits(mArgs[size_t(i)], expected))
            mismatch = "Object of type '" + mArgs[size_t(i)].DescribeType() + "' cannot be converted to type '" +
                       DelegateParameterTypeName(expected) + "'.";
    }
    // Reached with no mismatch only when there are too few arguments. With one fitting argument
    // for two parameters the loop finds nothing wrong and this line does; with three for two, the
    // third has already failed against a null type.
    if (mismatch.empty() && n != count)
        mismatch = "Parameter count mismatch.";
    if (mismatch.empty()) {
        mMethod->Invoke(target, mArgs.data(), n);
    } else {
        std::string expected;
        for (int i = 0; i < count; ++i)
            expected += (i > 0 ? ", " : "") + DelegateParameterTypeName(mMethod->parameters[size_t(i)]);
        std::string received;
        for (int i = 0; i < n; ++i) {
            const Ref<Parameter>& parameter = (*mParameters)[i];
            const ScriptClass* type = parameter != nullptr ? parameter->type() : nullptr;
            received += (i > 0 ? ", " : "") + (type != nullptr ? type->fullName : std::string("System.Void"));
        }
        TavroEngine::Debug::LogError(
            System::String::FromUTF8("Error calling " + where + ": " + mismatch +
                                     "\n  Expected: " + (count == 0 ? std::string("no arguments") : expected) +
                                     "\n  Received: " + (n == 0 ? std::string("no arguments") : received) + "\n"));
    }
    // Empties the values but keeps the vector's storage, so the arguments do not stay held between
    // calls.
    for (ScriptValue& arg : mArgs)
        arg = ScriptValue();
    return true;
}

bool EventDelegate::Equals(const System::Object* other) const {
    // Null equals a delegate that is not valid. The const_cast is needed because isValid may run
    // the lookup, so a comparison can fill the cache and log its errors.
    if (other == nullptr) {
        EventDelegate& self = const_cast<EventDelegate&>(*this);
        return !self.isValid();
    }
    const auto* del = dynamic_cast<const EventDelegate*>(other);
    if (del == nullptr)
        return false;
    // Two raw delegates are told apart by their callbacks: neither has a target or a method name.
    if (mRawDelegate && del->mRawDelegate)
        return mCachedCallback == del->mCachedCallback;
    // Parameters and oneShot take no part: two delegates with the same target and method but
    // different arguments are equal, and Add will not put the second into a list.
    return mTarget == del->mTarget && mMethodName == del->mMethodName;
}

bool EventDelegate::Equals(const Callback& callback) const {
    if (callback.IsNull()) {
        EventDelegate& self = const_cast<EventDelegate&>(*this);
        return !self.isValid();
    }
    // Matches a raw callback or one already bound. Before the lookup has run, a named delegate has
    // no callback yet, so the comparison by behaviour and name below is what finds it.
    if (callback == mCachedCallback)
        return true;
    ScriptBehaviour* behaviour = BehaviourOf(callback);
    return behaviour != nullptr && Obj<ScriptBehaviour>(behaviour) == mTarget && GetMethodName(callback) == mMethodName;
}

int32_t EventDelegate::GetHashCode() const {
    // One constant for all delegates: equal ones must share a hash, and this holds whichever way
    // they were found equal. In a hashed container they all collide, so lookups there come down to
    // Equals.
    return DelegateHashOfClassName();
}

System::String EventDelegate::ToString() const {
    // Gives "Door/Open" for a named method on a Door, "Door/[delegate]" when the name is empty,
    // "[delegate]" for a raw callback and a null string otherwise.
    if (ScriptBehaviour* target = mTarget.Get()) {
        const System::String type = DelegateTypeName(target->GetScriptClass());
        return System::String::IsNullOrEmpty(mMethodName) ? type + System::String(u"/[delegate]")
                                                          : type + System::String(u"/") + mMethodName;
    }
    return mRawDelegate ? System::String(u"[delegate]") : System::String();
}

// --- Lists ---------------------------------------------------------------------------------------------------------

void EventDelegate::Execute(const Ref<List>& list) {
    if (list == nullptr)
        return;
    // The count is read again on each pass and the index moves only past an entry that stays,
    // because a call may add or remove entries.
    for (int32_t i = 0; i < list->Count();) {
        // A counted reference of its own, not a reference into the list, keeps the delegate alive
        // if its call removes it.
        Ref<EventDelegate> del = (*list)[i];
        if (del == nullptr) {
            ++i;
            continue;
        }
        del->Execute();
        if (i >= list->Count())
            break;
        // With A and B in the list, if A removes itself then index 0 holds B, which would be
        // missed if the index moved on.
        if ((*list)[i] != del)
            continue; // the call changed the list: look at this index again
        // Removed after its call whatever Execute returned, so a one-shot whose method was not
        // found goes too.
        if (del->oneShot) {
            list->RemoveAt(i);
            continue;
        }
        ++i;
    }
}

bool EventDelegate::IsValid(const Ref<List>& list) {
    if (list == nullptr)
        return false;
    // One valid entry is enough; null entries are passed over.
    for (int32_t i = 0; i < list->Count(); ++i) {
        const Ref<EventDelegate>& del = (*list)[i];
        if (del != nullptr && del->isValid())
            return true;
    }
    return false;
}

Ref<EventDelegate> EventDelegate::Set(const Ref<List>& list, const Callback& callback) {
    if (list == nullptr)
        return nullptr;
    // Built before the list is cleared, since callback is a reference and may belong to an entry
    // that Clear releases.
    Ref<EventDelegate> del = MakeRef<EventDelegate>(callback);
    list->Clear();
    list->Add(del);
    return del;
}

void EventDelegate::Set(const Ref<List>& list, const Ref<EventDelegate>& del) {
    if (list == nullptr)
        return;
    list->Clear();
    // The delegate itself goes into the list, not a copy as in Add, so later changes to it show
    // there. A null one is stored too, and the list functions skip it.
    list->Add(del);
}

Ref<EventDelegate> EventDelegate::Add(const Ref<List>& list, const Callback& callback) {
    return Add(list, callback, false);
}

namespace {
void WarnNullList() {
    TavroEngine::Debug::LogWarning(System::String(u"Attempting to add a callback to a list that's null"));
}
} // namespace

Ref<EventDelegate> EventDelegate::Add(const Ref<List>& list, const Callback& callback, bool oneShot) {
    if (list == nullptr) {
        WarnNullList();
        return nullptr;
    }
    const int32_t count = list->Count();
    for (int32_t i = 0; i < count && i < list->Count(); ++i) {
        const Ref<EventDelegate>& del = (*list)[i];
        // The entry already present is returned with its own oneShot unchanged: adding a lasting
        // callback again as one-shot leaves it lasting.
        if (del != nullptr && del->Equals(callback))
            return del;
    }
    Ref<EventDelegate> del = MakeRef<EventDelegate>(callback);
    del->oneShot = oneShot;
    list->Add(del);
    return del;
}

void EventDelegate::Add(const Ref<List>& list, const Ref<EventDelegate>& ev) {
    if (ev != nullptr)
        Add(list, ev, ev->oneShot);
}

void EventDelegate::Add(const Ref<List>& list, const Ref<EventDelegate>& ev, bool oneShot) {
    if (ev == nullptr)
        return;
    // Without both a target and a name there is nothing to copy by name, so the callback overload
    // takes over, including its warning for a null list.
    if (ev->mRawDelegate || ev->mTarget == nullptr || System::String::IsNullOrEmpty(ev->mMethodName)) {
        Add(list, ev->mCachedCallback, oneShot);
        return;
    }
    if (list == nullptr) {
        WarnNullList();
        return;
    }
    const int32_t count = list->Count();
    for (int32_t i = 0; i < count && i < list->Count(); ++i) {
        const Ref<EventDelegate>& del = (*list)[i];
        if (del != nullptr && del->Equals(ev.Get()))
            return;
    }
    // The list gets its own delegate, so a later change to ev's target, method name or oneShot
    // does not reach it.
    Ref<EventDelegate> copy = MakeRef<EventDelegate>(ev->mTarget, ev->mMethodName);
    copy->oneShot = oneShot;
    if (ev->mParameters != nullptr && ev->mParameters->Length() > 0) {
        // The array is new but its records are shared, so changing a record's obj or field affects
        // both delegates. The copy's lookup keeps them if their count fits the method.
        copy->mParameters = MakeRef<ParameterArray>(ev->mParameters->Length());
        for (int32_t i = 0; i < ev->mParameters->Length(); ++i)
            (*copy->mParameters)[i] = (*ev->mParameters)[i];
    }
    list->Add(copy);
}

bool EventDelegate::Remove(const Ref<List>& list, const Callback& callback) {
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->Count(); ++i) {
        const Ref<EventDelegate>& del = (*list)[i];
        if (del != nullptr && del->Equals(callback)) {
            // Only the first equal entry is removed. The return must follow at once, because del
            // refers into the list that has just shifted.
            list->RemoveAt(i);
            return true;
        }
    }
    return false;
}

bool EventDelegate::Remove(const Ref<List>& list, const Ref<EventDelegate>& ev) {
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->Count(); ++i) {
        const Ref<EventDelegate>& del = (*list)[i];
        // A null ev matches the first entry that is not valid, as Equals treats null.
        if (del != nullptr && del->Equals(ev.Get())) {
            list->RemoveAt(i);
            return true;
        }
    }
    return false;
}

// The raw callback and the lookup results are not registered, so only the target, name, parameters
// and oneShot are described to the script runtime.
TAVRO_REGISTER_SCRIPT_CLASS(EventDelegate, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&EventDelegate::mTarget>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&EventDelegate::mMethodName>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&EventDelegate::mParameters>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&EventDelegate::oneShot>();
}

// Only the object and member name are registered; value() finds the property or field again from
// them.
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(EventDelegate::Parameter, "", "EventDelegate/Parameter", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&EventDelegate::Parameter::obj, &EventDelegate::Parameter::field>();
}
