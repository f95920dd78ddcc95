#pragma once

// One member (public field or property) of one component, read and written through the class registry: a property
// is a public "get_<name>" method without parameters and/or a public "set_<name>" method with one. Reading prefers
// the property, writing the field. Values are converted on the way between a few basic types: anything to text,
// text to int or float, float to int (rounded, halves away from zero); an int does not become a float. A missing
// member reads as null and refuses writes, without a message. Used by PropertyBinding. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Component.h"
#include "platform/runtime/ScriptValue.h"
#include "platform/runtime/String.h"

struct ScriptField;
struct ScriptMethod;

class PropertyReference : public System::Object {
    TAVRO_SCRIPT_CLASS(PropertyReference, System::Object)
public:
    PropertyReference() = default;
    PropertyReference(Obj<TavroEngine::Component> target, System::String fieldName)
        : mTarget(std::move(target)), mName(std::move(fieldName)) {}

    const Obj<TavroEngine::Component>& target() const { return mTarget; }
    void set_target(Obj<TavroEngine::Component> value);
    const System::String& name() const { return mName; }
    void set_name(System::String value);
    bool isValid() const;
    bool isEnabled() const;

    void Reset();
    // Stores both; the looked-up members are kept.
    void Set(Obj<TavroEngine::Component> target, System::String methodName);
    void Clear();
    ScriptValue Get();
    bool Set(ScriptValue value);
    // The member's declared type; null (the void type) when there is none.
    const ScriptClass* GetPropertyType();

    bool Equals(const System::Object* other) const override;
    int32_t GetHashCode() const override;
    System::String ToString() const override;
    static System::String ToString(const Obj<TavroEngine::Component>& comp, const System::String& property);

    // Converts `value` from `from` to `to` in place where the rules allow; null types are the void type.
    static bool Convert(ScriptValue& value, const ScriptClass* from, const ScriptClass* to);
    static bool Convert(const ScriptClass* from, const ScriptClass* to);
    // Only asks whether the value could be converted.
    static bool Convert(const ScriptValue& value, const ScriptClass* to);

    Obj<TavroEngine::Component> mTarget;
    System::String mName;
    const ScriptField* mField = nullptr;
    const ScriptMethod* mGetter = nullptr; // the property's halves
    const ScriptMethod* mSetter = nullptr;

private:
    bool Cache();
    void LookupIfNeeded();
    bool Convert(ScriptValue& value);
    bool hasProperty() const { return mGetter != nullptr || mSetter != nullptr; }
};
