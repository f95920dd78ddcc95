/*
 * Forwards rigid body properties, forces and torques to the physics side through internal calls,
 * and registers the related enums by name. Simple values go by value and vectors through pointers
 * to locals. Nothing is cached, so every read asks the engine again. The component shortcut that
 * finds a body on another component is defined here too, as it needs the complete Rigidbody type.
 */
#include "engine/script/api/Rigidbody.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Enum registrations come before the namespace opens, so they use qualified names and a
// using-declaration inside the body.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::ForceMode, "TavroEngine", "ForceMode", TavroEngine::kEngineAssembly) {
    using TavroEngine::ForceMode;
    // Names are paired with explicit values, so their order here need not follow the numbers:
    // Acceleration is 5 but comes second.
    klass.EnumValue("Force", ForceMode::Force);
    klass.EnumValue("Acceleration", ForceMode::Acceleration);
    klass.EnumValue("Impulse", ForceMode::Impulse);
    klass.EnumValue("VelocityChange", ForceMode::VelocityChange);
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::RigidbodyConstraints, "TavroEngine", "RigidbodyConstraints",
                           TavroEngine::kEngineAssembly) {
    using TavroEngine::RigidbodyConstraints;
    // None is registered as well, so the zero value has a name.
    klass.EnumValue("None", RigidbodyConstraints::None);
    klass.EnumValue("FreezePositionX", RigidbodyConstraints::FreezePositionX);
    klass.EnumValue("FreezePositionY", RigidbodyConstraints::FreezePositionY);
    klass.EnumValue("FreezePositionZ", RigidbodyConstraints::FreezePositionZ);
    klass.EnumValue("FreezeRotationX", RigidbodyConstraints::FreezeRotationX);
    klass.EnumValue("FreezeRotationY", RigidbodyConstraints::FreezeRotationY);
    klass.EnumValue("FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ);
    // The combined masks are registered beside the single bits, so 14 has the name FreezePosition
    // as well as being the sum of three flags.
    klass.EnumValue("FreezePosition", RigidbodyConstraints::FreezePosition);
    klass.EnumValue("FreezeRotation", RigidbodyConstraints::FreezeRotation);
    klass.EnumValue("FreezeAll", RigidbodyConstraints::FreezeAll);
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::CollisionDetectionMode, "TavroEngine", "CollisionDetectionMode",
                           TavroEngine::kEngineAssembly) {
    using TavroEngine::CollisionDetectionMode;
    // A value added to the enum in the header needs its own line here to get a name.
    klass.EnumValue("Discrete", CollisionDetectionMode::Discrete);
    klass.EnumValue("Continuous", CollisionDetectionMode::Continuous);
    klass.EnumValue("ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic);
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::RigidbodyInterpolation, "TavroEngine", "RigidbodyInterpolation",
                           TavroEngine::kEngineAssembly) {
    using TavroEngine::RigidbodyInterpolation;
    klass.EnumValue("None", RigidbodyInterpolation::None);
    klass.EnumValue("Interpolate", RigidbodyInterpolation::Interpolate);
    klass.EnumValue("Extrapolate", RigidbodyInterpolation::Extrapolate);
}

namespace TavroEngine {

// Defines a getter and setter for a property passed by value. The script type name is a separate
// argument because it differs from the C++ one, such as float and System.Single; adjacent string
// literals then join into one signature. The property name must match the header declaration and
// the engine's call.
#define TAVRO_RIGIDBODY_PROPERTY(Type, name, typeName)                                                               \
    Type Rigidbody::name() {                                                                                           \
        static InternalCall<Type (*)(Rigidbody*)> s_Call("TavroEngine.Rigidbody::get_" #name "()");                  \
        return s_Call.Get()(this);                                                                                     \
    }                                                                                                                  \
    void Rigidbody::set_##name(Type value) {                                                                           \
        static InternalCall<void (*)(Rigidbody*, Type)> s_Call("TavroEngine.Rigidbody::set_" #name "(" typeName ")"); \
        s_Call.Get()(this, value);                                                                                     \
    }

// Each line expands to two methods, each with its own static call object.
TAVRO_RIGIDBODY_PROPERTY(float, drag, "System.Single")
TAVRO_RIGIDBODY_PROPERTY(float, angularDrag, "System.Single")
TAVRO_RIGIDBODY_PROPERTY(float, mass, "System.Single")
TAVRO_RIGIDBODY_PROPERTY(bool, useGravity, "System.Boolean")
TAVRO_RIGIDBODY_PROPERTY(bool, isKinematic, "System.Boolean")
TAVRO_RIGIDBODY_PROPERTY(RigidbodyConstraints, constraints, "TavroEngine.RigidbodyConstraints")

#undef TAVRO_RIGIDBODY_PROPERTY

void Rigidbody::set_collisionDetectionMode(CollisionDetectionMode value) {
    // Written out by hand because the header declares no getter, and the macro would define one.
    static InternalCall<void (*)(Rigidbody*, CollisionDetectionMode)> s_Call(
        "TavroEngine.Rigidbody::set_collisionDetectionMode(TavroEngine.CollisionDetectionMode)");
    s_Call.Get()(this, value);
}

void Rigidbody::set_interpolation(RigidbodyInterpolation value) {
    // Also a setter alone, for the same reason as the collision mode.
    static InternalCall<void (*)(Rigidbody*, RigidbodyInterpolation)> s_Call(
        "TavroEngine.Rigidbody::set_interpolation(TavroEngine.RigidbodyInterpolation)");
    s_Call.Get()(this, value);
}

Vector3 Rigidbody::velocity() {
    // The vector is returned through a reference parameter, so the signature has the INTERNAL_
    // prefix and a trailing ampersand on the type.
    static InternalCall<void (*)(Rigidbody*, Vector3*)> s_Call(
        "TavroEngine.Rigidbody::INTERNAL_get_velocity(TavroEngine.Vector3&)");
    // Filled by the call below; reading it earlier would not give the velocity.
    Vector3 value;
    s_Call.Get()(this, &value);
    return value;
}

void Rigidbody::set_velocity(const Vector3& value) {
    static InternalCall<void (*)(Rigidbody*, Vector3*)> s_Call(
        "TavroEngine.Rigidbody::INTERNAL_set_velocity(TavroEngine.Vector3&)");
    // The call wants a mutable pointer, so it works on a copy and the caller's const reference
    // stays unchanged.
    Vector3 copy = value;
    s_Call.Get()(this, &copy);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // The INTERNAL_CALL_ form names the body itself as the first parameter, unlike the property
    // signatures, where it is implied. The two string pieces join without a space, which the
    // signature must not contain.
    static InternalCall<void (*)(Rigidbody*, Vector3*, ForceMode)> s_Call(
        "TavroEngine.Rigidbody::INTERNAL_CALL_AddForce(TavroEngine.Rigidbody,TavroEngine.Vector3&,"
        "TavroEngine.ForceMode)");
    Vector3 copy = force;
    // The force is handed over as given; how it acts on the body depends on the mode, which the
    // engine receives as an enum value.
    s_Call.Get()(this, &copy, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    // Same shape as AddForce; apart from the call name the signatures are identical.
    static InternalCall<void (*)(Rigidbody*, Vector3*, ForceMode)> s_Call(
        "TavroEngine.Rigidbody::INTERNAL_CALL_AddTorque(TavroEngine.Rigidbody,TavroEngine.Vector3&,"
        "TavroEngine.ForceMode)");
    Vector3 copy = torque;
    s_Call.Get()(this, &copy, mode);
}

// No members are listed, so the class record gets its name and assembly but no fields or methods
// from here.
TAVRO_REGISTER_SCRIPT_CLASS(Rigidbody, "TavroEngine", kEngineAssembly) {}

// The component shortcuts that answer with this class (declared on Component and GameObject).
Obj<Rigidbody> Component::rigidbody() {
    // Unlike the other calls here, this one takes the component that was asked, not a body.
    static InternalCall<Component* (*)(Component*)> s_Call("TavroEngine.Component::get_rigidbody()");
    // The call is typed to return a plain Component, so the pointer is wrapped first and then
    // narrowed with As.
    return Obj<Component>(s_Call.Get()(this)).As<Rigidbody>();
}

} // namespace TavroEngine
