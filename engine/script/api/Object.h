#pragma once

#include <cstdint>

#include "engine/core/object/hooks/ScriptingWrapper.h"
#include "platform/runtime/Object.h"

class Object;
class ObjHandleBase;
template <class T> class Obj;
namespace System {
template <class T> class Array;
}

namespace TavroEngine {

struct Quaternion;
struct Vector3;

// The script file name of the engine's script API.
inline constexpr const char* kEngineAssembly = "TavroEngine.dll";

// The hide flags of the script API (4 bits of the engine object's flag word).
enum class HideFlags : int32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSave = 4,
    NotEditable = 8,
    HideAndDontSave = 13,
};

// The script-side wrapper of an engine object, and the base of every script class that stands for one (script
// components and scriptable objects included): a reference object that carries the engine object's instance ID
// and, while the engine object lives, its address (cleared when it is destroyed; the ID stays for comparisons and
// messages). The engine object keeps its wrapper alive through a strong handle; script code reaches wrappers
// through Obj<T>, never through Ref<T>, so references between engine objects never keep them alive.
//
// The members below are the script API's: each hands its arguments to the engine's binding of the same name
// (InternalCalls.h), which checks the objects and raises the script exceptions.
class Object : public System::Object, public ScriptingWrapper {
    TAVRO_SCRIPT_CLASS(Object, System::Object)
    using ScriptEngineObjectRoot = Object; // Ref<T> refuses the classes derived from this one

    // The engine object was destroyed: the wrapper had one and has lost it.
    // Final: the coroutine scheduler asks it of a behaviour's script instance without the virtual call.
    bool IsDestroyedEngineObject() const noexcept final { return instanceID != 0 && cachedPtr == nullptr; }

    int32_t GetInstanceID() const { return instanceID; }
    // The engine object, or null once it is destroyed (or for a wrapper never attached).
    ::Object* GetCachedPtr() const { return cachedPtr; }

    System::String name();
    void set_name(System::String value);
    void set_hideFlags(HideFlags value);
    // "name (TavroEngine.Class)", or "null" once the engine object is gone.
    System::String ToString() const override;
    // Engine-object equality: a destroyed object equals null and every other destroyed object.
    bool Equals(const System::Object* other) const override;
    int32_t GetHashCode() const override { return instanceID; }

    // Engine-object equality of two objects (the rule of ==).
    static bool CompareBaseObjects(const Obj<Object>& lhs, const Obj<Object>& rhs);
    // The script API's ==, != and truth test of engine objects.
    static bool op_Equality(const Obj<Object>& a, const Obj<Object>& b);
    static bool op_Inequality(const Obj<Object>& a, const Obj<Object>& b);
    static bool op_Implicit(const Obj<Object>& exists);

    // Destruction after t seconds (0: at the end of the frame's update pass); behaviours stop at once when t is 0.
    static void Destroy(const Obj<Object>& obj, float t);
    static void Destroy(const Obj<Object>& obj);
    static void DestroyObject(const Obj<Object>& obj, float t);
    static void DestroyObject(const Obj<Object>& obj);
    static void DestroyImmediate(const Obj<Object>& obj, bool allowDestroyingAssets);
    static void DestroyImmediate(const Obj<Object>& obj);
    static void DontDestroyOnLoad(const Obj<Object>& target);

    // Copies of an object (a game object or component: its whole game object with the hierarchy below it).
    static Obj<Object> Internal_CloneSingle(const Obj<Object>& data);
    static Obj<Object> Internal_InstantiateSingle(const Obj<Object>& data, const Vector3& position,
                                                  const Quaternion& rotation);
    // The typed forms script code calls (defined in Obj.h): the copy as the original's class. A handle that never
    // held an object raises ArgumentException; a destroyed object passes that check and raises
    // NullReferenceException in the engine.
    template <class T> static Obj<T> Instantiate(const Obj<T>& original);
    template <class T>
    static Obj<T> Instantiate(const Obj<T>& original, const Vector3& position, const Quaternion& rotation);

    // Every loaded object of the type that takes part in the scene (active game objects and their components,
    // scriptable objects; no assets from files, nothing marked DontSave), in instance-ID order. An invalid type
    // (null, or not an engine-object type) logs an error and gives the null array.
    static Ref<System::Array<Obj<Object>>> FindObjectsOfType(const ScriptClass* type);
    // The first of them, or null; the null array of an invalid type raises NullReferenceException.
    static Obj<Object> FindObjectOfType(const ScriptClass* type);
    // The typed forms (defined in Obj.h): the results cast to T (a wrong element throws InvalidCastException).
    template <class T> static Obj<T> FindObjectOfType();
    template <class T> static Ref<System::Array<Obj<T>>> FindObjectsOfType();
    // A typed copy of an untyped object array (null stays null); shared with Resources.ConvertObjects.
    template <class T>
    static Ref<System::Array<Obj<T>>> ConvertObjectArray(const Ref<System::Array<Obj<Object>>>& rawObjects);

private:
    // ArgumentException with the message when the handle is a null reference (it never held an object).
    static void CheckNullArgument(const ObjHandleBase& arg, const char16_t* message);
};

} // namespace TavroEngine
