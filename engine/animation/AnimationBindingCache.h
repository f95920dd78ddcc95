#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/utility/DynamicArray.h"

class Object;
class Transform;
class TypeTree;
struct GenericBinding;
class IAnimationBinding;

// One animated property bound for the animator: a direct field address (or a handler's word), how to access it,
// the handler for custom bindings, and the object owning the property (null when nothing is bound).
struct BoundTarget {
    enum BindType : int32_t {
        kNone = 0,
        kFloat = 5,
        kBool = 6,
        kGameObjectActive = 7,
        kScriptObjectReference = 9,
        // 20 to 24: the custom binding of that custom type.
    };
    uintptr_t targetPtr = 0;
    int32_t bindType = kNone;
    IAnimationBinding* customBinding = nullptr;
    Object* target = nullptr;
};

// Results of the bind operations besides a class ID (the referenced type of an object-reference binding).
constexpr int32_t kBoundBool = 100001;
constexpr int32_t kBoundFloat = 100002;
constexpr int32_t kNotBound = -1;

// A class-specific handler for properties only its class understands (blend shapes, renderer materials, material
// properties, sprites, a behaviour's enabled flag). The module that owns the class registers it at start-up. The
// slots run: the six value and binding operations, the destructors, then the attribute-name conversions.
class IAnimationBinding {
public:
    virtual float GetFloat(const BoundTarget& target) const = 0;
    virtual void SetFloat(const BoundTarget& target, float value) const = 0;
    virtual void SetObjectReference(const BoundTarget& target, int32_t instanceID) const = 0;
    virtual int32_t GetObjectReference(const BoundTarget& target) const = 0;
    // True when the property name is this handler's, after storing its attribute value in the binding.
    virtual bool MakeBinding(const char* propertyName, bool isObjectReference, GenericBinding& binding) const = 0;
    // The bound value type, or -1; may store a word at targetPtr.
    virtual int32_t Bind(Object& target, const GenericBinding& binding, uintptr_t& targetPtr) const = 0;
    virtual ~IAnimationBinding() = default;
    // The attribute text that names a serialized property path of the target, and the path of a bound index; a
    // handler whose properties have no serialized path answers empty text.
    virtual std::string PropertyPathToAttribute(Object& /*target*/, const char* /*propertyPath*/) const { return {}; }
    virtual std::string AttributeToPropertyPath(int32_t /*boundIndex*/) const { return {}; }
};

// One animatable field of a class: the CRC-32 of its dotted path, its offset (from the object, or from the script
// instance), its kind (5 float, 6 boolean, 9 object reference) and, for references, the referenced class ID.
struct AnimatableField {
    uint32_t nameHash;
    int32_t offset;
    int32_t kind;
    int32_t classID;
};

// A class's animatable fields: a 16-byte header with the fields right behind it, sorted by nameHash (unsigned
// ascending), in one 16-byte-aligned allocation made by Create and freed by Destroy. Never rebuilt while it exists.
struct alignas(16) AnimatableFieldTable {
    const void* ownerClass; // the script class of a script table; null for an engine class
    int32_t classID;
    uint32_t count;

    // The fields are sorted here; null when the allocation fails.
    static AnimatableFieldTable* Create(const void* ownerClass, int32_t classID, std::vector<AnimatableField> fields);
    static void Destroy(AnimatableFieldTable* table);
    const AnimatableField* Fields() const { return reinterpret_cast<const AnimatableField*>(this + 1); }

    int32_t Bind(const GenericBinding& binding, Object& target, uintptr_t base, BoundTarget& bound) const;
};
static_assert(sizeof(AnimatableFieldTable) == 16, "the fields follow a 16-byte header");

// Resolves GenericBindings against scene objects for the animator, with one table of animatable fields per engine
// class and per script class, each built once from a type tree. Custom types are 0 to 24 and engine class IDs 0 to
// 235; bindings outside those ranges (damaged or foreign data) are refused with -1 instead of indexing past the
// tables. Main thread.
class AnimationBindingCache {
public:
    static constexpr int kCustomTypeCount = 25;
    static constexpr int kClassTableCount = 236;

    AnimationBindingCache();
    ~AnimationBindingCache();

    // False (nothing registered) for a custom type outside 0 to 24.
    bool RegisterBinding(int32_t classID, int32_t customType, IAnimationBinding* binding);
    // Takes the binding off its custom type (when it is still the one there) and off the registered list.
    void UnregisterBinding(int32_t classID, int32_t customType, IAnimationBinding* binding);
    IAnimationBinding* GetCustomBinding(int32_t customType) const;
    const DynamicArray<std::pair<int32_t, int32_t>>& GetRegisteredBindings() const { return m_Registered; }

    // The transform is the one found at the binding's path. The bound target is filled on success.
    int32_t BindFloatCurve(const GenericBinding& binding, Transform& transform, BoundTarget& bound);
    int32_t BindObjectCurve(const GenericBinding& binding, Transform& transform, BoundTarget& bound);

    // Drops the per-script tables (scripts were reloaded).
    void ClearScriptTables();

    uint32_t GetActiveStateHash() const { return m_ActiveStateHash; }
    const AnimatableFieldTable* GetClassTable(int32_t classID) const;

private:
    int32_t BindCustom(const GenericBinding& binding, Transform& transform, BoundTarget& bound);
    int32_t BindScriptField(const GenericBinding& binding, Transform& transform, BoundTarget& bound);
    int32_t BindComponentField(const GenericBinding& binding, Transform& transform, BoundTarget& bound);

    DynamicArray<std::pair<int32_t, int32_t>> m_Registered;
    IAnimationBinding* m_CustomBindings[kCustomTypeCount] = {};
    AnimatableFieldTable* m_ClassTables[kClassTableCount] = {};
    DynamicArray<AnimatableFieldTable*> m_ScriptTables;
    uint32_t m_ActiveStateHash;
};

// Null before engine start-up and after clean-up.
AnimationBindingCache* GetAnimationBindingCache();

// The standard CRC-32 of a text (zlib's), as paths and attributes are hashed.
uint32_t AnimationNameHash(const char* text);
// Builds the sorted field table of a type tree: float and boolean fields by their dotted paths (script fields only
// inside the instance's size, told by the inside test).
// The kind of value a type-tree node holds for animation: 0 with meta flag 0x800000, 5 for "float", 6 for "bool"
// or "UInt8" with meta flag 0x100, 0 otherwise.
int ClassifyAnimatableType(const TypeTree& node);
void CollectAnimatableFields(const TypeTree& root, const void* instance, bool (*inside)(Object*, const void*),
                             Object* owner, std::vector<AnimatableField>& out);

float GetBoundFloat(const BoundTarget& target);
// True when a direct field changed.
bool SetBoundFloat(const BoundTarget& target, float value);
int32_t GetBoundObjectReference(const BoundTarget& target);
bool SetBoundObjectReference(const BoundTarget& target, int32_t instanceID);
void NotifyBoundTargetChanged(Object& object);
