#pragma once

// The native halves of the 3D physics script API (Rigidbody, the colliders, the character controller, Physics),
// the conversion of contact records into script Collision objects and the controller's hit messages. Registered by
// the physics manager's class initialisation, after the script host exists.
void RegisterPhysicsBindings();

template <class T> class Ref;
namespace System {
class Object;
}
// The script-side collision (with its contact array) of a contact record as its receiver sees it; the script host
// reaches it through IPhysics when it calls a collision message that takes the collision.
Ref<System::Object> ConvertCollisionToScript(const void* record);
