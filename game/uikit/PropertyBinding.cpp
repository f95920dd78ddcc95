/*
 * Copies a value between two property references at the chosen moment and, in the two-way mode,
 * works out which side has changed. Start runs UpdateTarget once whatever the condition; after
 * that each of the three update methods calls it only when the condition is its own. Two-way
 * copying rests on mLastValue, the value last passed across, which the helpers below compare with
 * each side by content.
 */
#include "game/uikit/PropertyBinding.h"

#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// Declared ahead because SameMembers and SameValue call each other, which is how a struct inside a
// struct is compared to its full depth.
bool SameValue(const ScriptValue& a, const ScriptValue& b);

// A value type without an Equals of its own is equal member by member, as the runtime's default equality of value
// types compares them (each member by its own equality). Enumerations are not walked: they travel as numbers.
bool SameMembers(const ScriptClass& klass, const void* a, const void* b) {
    for (const ScriptField& field : klass.fields)
        if (!field.IsStatic() && !SameValue(field.GetValue(a), field.GetValue(b)))
            return false;
    // A struct without instance fields gets here at once and counts as equal.
    return true;
}

// The classes are compared by address, so two structs with like fields but different classes are
// unequal. The const_cast only serves the signature of unbox; the members are read, not written.
bool SameBoxedStruct(const System::Object& a, const System::Object& b) {
    const ScriptClass& klass = a.GetScriptClass();
    if (klass.kind != ScriptClassKind::Struct || &b.GetScriptClass() != &klass || klass.unbox == nullptr)
        return false;
    const void* x = klass.unbox(const_cast<System::Object*>(&a));
    const void* y = klass.unbox(const_cast<System::Object*>(&b));
    return x != nullptr && y != nullptr && SameMembers(klass, x, y);
}

// The value's own equality: numbers and flags by value, texts by their units, objects by their Equals, and structs
// without an Equals of their own member by member.
bool SameValue(const ScriptValue& a, const ScriptValue& b) {
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    // Kinds are not converted into each other: an Int32 of 5 and an Int64 of 5 are different
    // values.
    if (a.GetKind() != b.GetKind())
        return false;
    switch (a.GetKind()) {
    case ScriptValueKind::Boolean:
        return a.GetBool() == b.GetBool();
    case ScriptValueKind::Int32:
        return a.GetInt32() == b.GetInt32();
    case ScriptValueKind::Int64:
        return a.GetInt64() == b.GetInt64();
    case ScriptValueKind::Single:
        return a.GetFloat() == b.GetFloat();
    case ScriptValueKind::Double:
        return a.GetDouble() == b.GetDouble();
    case ScriptValueKind::String:
        return a.GetString() == b.GetString();
    case ScriptValueKind::Object:
        return a.GetObject()->Equals(b.GetObject().Get()) || SameBoxedStruct(*a.GetObject(), *b.GetObject());
    case ScriptValueKind::Struct: {
        const ScriptClass* klass = a.GetClassArgument();
        return klass != nullptr && klass == b.GetClassArgument() && klass->kind == ScriptClassKind::Struct &&
               SameMembers(*klass, a.GetStructAddress(), b.GetStructAddress());
    }
    // A kind not handled above counts as changed, so a two-way binding copies it again at each
    // run.
    default:
        return false;
    }
}

} // namespace

// isValid asks only for a component and a name. A name that matches no member gets past it: Get
// then gives null, and Set returns false, which is ignored here.
void PropertyBinding::UpdateTarget() {
    if (source == nullptr || target == nullptr || !source->isValid() || !target->isValid())
        return;
    switch (direction) {
    case Direction::SourceUpdatesTarget:
        target->Set(source->Get());
        break;
    case Direction::TargetUpdatesSource:
        source->Set(target->Get());
        break;
    case Direction::BiDirectional: {
        // With unequal types the copying would not settle: a source of 5 and a target of "5"
        // differ in kind, so each run would see a change on one side or the other.
        if (source->GetPropertyType() != target->GetPropertyType())
            return;
        ScriptValue current = source->Get();
        // With a last value of 5, source 6 and target 7 send 6 to the target, while source 5 and
        // target 7 send 7 to the source. A null last value, as on the first run, makes the source
        // win, so changes of the target are not looked at while the source reads null.
        if (mLastValue.IsNull() || !SameValue(mLastValue, current)) {
            mLastValue = current;
            target->Set(current);
        } else {
            current = target->Get();
            if (!SameValue(mLastValue, current)) {
                mLastValue = current;
                source->Set(current);
            }
        }
        break;
    }
    }
}

void PropertyBinding::Start() {
    UpdateTarget();
    // The one copy is made, so the component switches itself off. It has to stay enabled for the
    // other conditions, whose copies come from the update methods.
    if (update == UpdateCondition::OnStart)
        set_enabled(false);
}

void PropertyBinding::Update() {
    if (update == UpdateCondition::OnUpdate)
        UpdateTarget();
}

void PropertyBinding::LateUpdate() {
    if (update == UpdateCondition::OnLateUpdate)
        UpdateTarget();
}

void PropertyBinding::FixedUpdate() {
    if (update == UpdateCondition::OnFixedUpdate)
        UpdateTarget();
}

// A cached member may belong to an earlier component or name, so both references forget theirs and
// look it up again at the next access.
void PropertyBinding::OnValidate() {
    if (source != nullptr)
        source->Reset();
    if (target != nullptr)
        target->Reset();
}

TAVRO_REGISTER_SCRIPT_TYPE(PropertyBinding::UpdateCondition, "", "PropertyBinding/UpdateCondition", "Tovrin1.dll") {
    using U = PropertyBinding::UpdateCondition;
    klass.EnumValue("OnStart", U::OnStart).EnumValue("OnUpdate", U::OnUpdate);
    klass.EnumValue("OnLateUpdate", U::OnLateUpdate).EnumValue("OnFixedUpdate", U::OnFixedUpdate);
}
TAVRO_REGISTER_SCRIPT_TYPE(PropertyBinding::Direction, "", "PropertyBinding/Direction", "Tovrin1.dll") {
    using D = PropertyBinding::Direction;
    klass.EnumValue("SourceUpdatesTarget", D::SourceUpdatesTarget);
    klass.EnumValue("TargetUpdatesSource", D::TargetUpdatesSource).EnumValue("BiDirectional", D::BiDirectional);
}
// mLastValue is left out of the registered fields: it is working state that starts out null.
TAVRO_REGISTER_SCRIPT_CLASS(PropertyBinding, "", "Tovrin1.dll") {
    klass.Fields<&PropertyBinding::source, &PropertyBinding::target, &PropertyBinding::direction,
                 &PropertyBinding::update, &PropertyBinding::editMode>();
}
