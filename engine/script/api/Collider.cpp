/*
 * Gives script code its view of the engine's collision shapes and the character controller. A
 * method hands its own wrapper to an engine binding, found by its signature text, and returns the
 * answer; no shape data is kept here. Vectors and rays travel by address, floats, flags and whole
 * numbers by value. Macros write the repetitive shape properties, and the registrations then make
 * the classes known to the script runtime. The last two methods belong to Component and GameObject
 * but answer with a Collider.
 */
#include "engine/script/api/Collider.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Rigidbody.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::CollisionFlags, "TavroEngine", "CollisionFlags", TavroEngine::kEngineAssembly) {
    using TavroEngine::CollisionFlags;
    // The numbers come from the C++ enumerators. Move and collisionFlags return this enum straight
    // from their bindings, so script code and engine must agree on the values.
    klass.EnumValue("None", CollisionFlags::None);
    klass.EnumValue("Sides", CollisionFlags::Sides);
    klass.EnumValue("Above", CollisionFlags::Above);
    klass.EnumValue("Below", CollisionFlags::Below);
}

namespace TavroEngine {

bool Collider::enabled() {
    // Uses the binding of Collider itself, not the one Behaviour::enabled asks. The static is set
    // up on the first call and shared by all colliders; the collider concerned is passed on each
    // call.
    static InternalCall<bool (*)(Collider*)> s_Call("TavroEngine.Collider::get_enabled()");
    return s_Call.Get()(this);
}

void Collider::set_enabled(bool value) {
    static InternalCall<void (*)(Collider*, bool)> s_Call("TavroEngine.Collider::set_enabled(System.Boolean)");
    s_Call.Get()(this, value);
}

Obj<Rigidbody> Collider::attachedRigidbody() {
    static InternalCall<Rigidbody* (*)(Collider*)> s_Call("TavroEngine.Collider::get_attachedRigidbody()");
    // The binding answers with a bare pointer, which is put in a handle for the caller.
    return Obj<Rigidbody>(s_Call.Get()(this));
}

void Collider::set_isTrigger(bool value) {
    static InternalCall<void (*)(Collider*, bool)> s_Call("TavroEngine.Collider::set_isTrigger(System.Boolean)");
    s_Call.Get()(this, value);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) {
    // The text lists the collider and one vector, but the function takes a second vector pointer:
    // the result comes back through it, as the return value does not appear in the text. A change
    // to this pointer type must keep that last parameter.
    static InternalCall<void (*)(Collider*, Vector3*, Vector3*)> s_Call(
        "TavroEngine.Collider::INTERNAL_CALL_ClosestPointOnBounds(TavroEngine.Collider,TavroEngine.Vector3&)");
    // The binding takes a non-const pointer, so it gets a copy and the caller's const position
    // can't be written through it.
    Vector3 copy = position, result;
    s_Call.Get()(this, &copy, &result);
    return result;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float distance) {
    static InternalCall<bool (*)(Collider*, Ray*, RaycastHit*, float)> s_Call(
        "TavroEngine.Collider::INTERNAL_CALL_Internal_Raycast(TavroEngine.Collider,TavroEngine.Ray&,"
        "TavroEngine.RaycastHit&,System.Single)");
    // Only the ray is copied. The hit goes in by its own address, so the binding writes directly
    // into the caller's structure, and the returned bool says whether there was a hit.
    Ray copy = ray;
    return s_Call.Get()(this, &copy, &hitInfo, distance);
}

// The by-reference vector properties of the shapes.
#define TAVRO_COLLIDER_VECTOR(Class, name)                                                                             \
    Vector3 Class::name() {                                                                                            \
        static InternalCall<void (*)(Class*, Vector3*)> s_Call("TavroEngine." #Class "::INTERNAL_get_" #name          \
                                                               "(TavroEngine.Vector3&)");                               \
        Vector3 value;                                                                                                 \
        s_Call.Get()(this, &value);                                                                                    \
        return value;                                                                                                  \
    }                                                                                                                  \
    void Class::set_##name(const Vector3& value) {                                                                     \
        static InternalCall<void (*)(Class*, Vector3*)> s_Call("TavroEngine." #Class "::INTERNAL_set_" #name          \
                                                               "(TavroEngine.Vector3&)");                               \
        Vector3 copy = value;                                                                                          \
        s_Call.Get()(this, &copy);                                                                                     \
    }

// The arguments become both the C++ name and the binding's text, so they must be spelt as the
// script API spells them: (SphereCollider, radius) defines SphereCollider::radius() over
// "TavroEngine.SphereCollider::get_radius()". Getter and setter are separate macros so that a
// property can have only one of them.
#define TAVRO_COLLIDER_FLOAT_GET(Class, name)                                                                          \
    float Class::name() {                                                                                              \
        static InternalCall<float (*)(Class*)> s_Call("TavroEngine." #Class "::get_" #name "()");                      \
        return s_Call.Get()(this);                                                                                     \
    }
// The setter's name gets the prefix set_ in C++ and in the text alike, with the float passed by
// value.
#define TAVRO_COLLIDER_FLOAT_SET(Class, name)                                                                          \
    void Class::set_##name(float value) {                                                                              \
        static InternalCall<void (*)(Class*, float)> s_Call("TavroEngine." #Class "::set_" #name "(System.Single)");   \
        s_Call.Get()(this, value);                                                                                     \
    }
// For a property that is both read and written. The height of CapsuleCollider uses the getter
// macro alone, so no setter is defined for it here.
#define TAVRO_COLLIDER_FLOAT(Class, name) TAVRO_COLLIDER_FLOAT_GET(Class, name) TAVRO_COLLIDER_FLOAT_SET(Class, name)

// Expands to BoxCollider::center() and BoxCollider::set_center(), over the INTERNAL_get_center and
// INTERNAL_set_center bindings. Each class has its own binding text, so the same property is
// listed again for every shape that has it.
TAVRO_COLLIDER_VECTOR(BoxCollider, center)
TAVRO_COLLIDER_VECTOR(BoxCollider, size)
TAVRO_COLLIDER_VECTOR(SphereCollider, center)
TAVRO_COLLIDER_FLOAT(SphereCollider, radius)
TAVRO_COLLIDER_VECTOR(CapsuleCollider, center)
TAVRO_COLLIDER_FLOAT(CapsuleCollider, radius)
TAVRO_COLLIDER_FLOAT_GET(CapsuleCollider, height)
TAVRO_COLLIDER_VECTOR(CharacterController, center)
TAVRO_COLLIDER_FLOAT(CharacterController, radius)
TAVRO_COLLIDER_FLOAT(CharacterController, height)
TAVRO_COLLIDER_FLOAT(CharacterController, stepOffset)
TAVRO_COLLIDER_FLOAT(CharacterController, slopeLimit)

#undef TAVRO_COLLIDER_VECTOR
#undef TAVRO_COLLIDER_FLOAT
#undef TAVRO_COLLIDER_FLOAT_GET
#undef TAVRO_COLLIDER_FLOAT_SET

int32_t CapsuleCollider::direction() {
    // Written out by hand because the value is a whole number and the macros above handle only
    // floats and vectors.
    static InternalCall<int32_t (*)(CapsuleCollider*)> s_Call("TavroEngine.CapsuleCollider::get_direction()");
    return s_Call.Get()(this);
}

void MeshCollider::set_sharedMesh(const Obj<Mesh>& value) {
    // The binding takes a bare pointer. The temporary handle made in the call below lasts until
    // the call has returned.
    static InternalCall<void (*)(MeshCollider*, Mesh*)> s_Call(
        "TavroEngine.MeshCollider::set_sharedMesh(TavroEngine.Mesh)");
    // Through the base handle: the script Mesh class lives with the graphics API, above this library.
    s_Call.Get()(this, static_cast<Mesh*>(Obj<Object>(value).Get()));
}

void MeshCollider::set_convex(bool value) {
    static InternalCall<void (*)(MeshCollider*, bool)> s_Call("TavroEngine.MeshCollider::set_convex(System.Boolean)");
    s_Call.Get()(this, value);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    // The flags returned are the binding's answer to this move; collisionFlags() asks a separate
    // binding.
    static InternalCall<CollisionFlags (*)(CharacterController*, Vector3*)> s_Call(
        "TavroEngine.CharacterController::INTERNAL_CALL_Move(TavroEngine.CharacterController,TavroEngine.Vector3&)");
    // The motion goes on exactly as given, with no scaling by frame time, so the caller must pass
    // the distance for this one call.
    Vector3 copy = motion;
    return s_Call.Get()(this, &copy);
}

bool CharacterController::isGrounded() {
    static InternalCall<bool (*)(CharacterController*)> s_Call("TavroEngine.CharacterController::get_isGrounded()");
    return s_Call.Get()(this);
}

Vector3 CharacterController::velocity() {
    // Not made with the vector macro, which would define a setter as well. The value comes back
    // through the pointer, so the function itself returns nothing.
    static InternalCall<void (*)(CharacterController*, Vector3*)> s_Call(
        "TavroEngine.CharacterController::INTERNAL_get_velocity(TavroEngine.Vector3&)");
    Vector3 value;
    s_Call.Get()(this, &value);
    return value;
}

CollisionFlags CharacterController::collisionFlags() {
    static InternalCall<CollisionFlags (*)(CharacterController*)> s_Call(
        "TavroEngine.CharacterController::get_collisionFlags()");
    return s_Call.Get()(this);
}

// The empty bodies put none of the C++ methods above into the records. A method that has to be
// found there by name needs a klass.Method line, as the registration of Behaviour has.
TAVRO_REGISTER_SCRIPT_CLASS(Collider, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(BoxCollider, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(SphereCollider, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(CapsuleCollider, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(MeshCollider, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(WheelCollider, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(CharacterController, "TavroEngine", kEngineAssembly) {}

// The component shortcuts that answer with this class (declared on Component and GameObject).
Obj<Collider> Component::collider() {
    // The binding is typed to return a plain Component, so the result is wrapped as one first and
    // then narrowed with As.
    static InternalCall<Component* (*)(Component*)> s_Call("TavroEngine.Component::get_collider()");
    return Obj<Component>(s_Call.Get()(this)).As<Collider>();
}

Obj<Collider> GameObject::collider() {
    // The same steps as for Component, but through GameObject's own binding, which takes the game
    // object directly.
    static InternalCall<Component* (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_collider()");
    return Obj<Component>(s_Call.Get()(this)).As<Collider>();
}

} // namespace TavroEngine
