#pragma once

// The native halves of the 3D physics script API (Rigidbody, the colliders, the character controller, Physics),
// the conversion of contact records into script Collision objects and the controller's hit messages. Registered by
// the physics manager's class initialisation, after the script host exists.
void RegisterPhysicsBindings();
