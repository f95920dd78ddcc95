/*
 * Declares the script-side rigid body and the enums its calls take. Vector arguments have a float
 * overload that builds the vector and forwards, so there is one path into the engine for each
 * action.
 */
#pragma once

#include <cstdint>

#include "engine/script/api/Component.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The values are neither in order nor consecutive, and they are passed to the engine as they are,
// so they must not be renumbered.
enum class ForceMode : int32_t { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Bit flags starting at 2; bit 0 is not used by a name here.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    // The three position bits: 2 + 4 + 8 = 14.
    FreezePosition = 14,
    // The three rotation bits: 16 + 32 + 64 = 112.
    FreezeRotation = 112,
    // Both groups together: 14 + 112 = 126.
    FreezeAll = 126,
};

enum class CollisionDetectionMode : int32_t { Discrete = 0, Continuous = 1, ContinuousDynamic = 2 };

enum class RigidbodyInterpolation : int32_t { None = 0, Interpolate = 1, Extrapolate = 2 };

// The script-side rigid body; every member is one internal call the physics module implements.
class Rigidbody : public Component {
    TAVRO_SCRIPT_CLASS(Rigidbody, Component)

    float drag();
    void set_drag(float value);
    float angularDrag();
    void set_angularDrag(float value);
    float mass();
    void set_mass(float value);
    bool useGravity();
    void set_useGravity(bool value);
    bool isKinematic();
    void set_isKinematic(bool value);
    RigidbodyConstraints constraints();
    void set_constraints(RigidbodyConstraints value);
    // Collision mode and interpolation can be set but not read back through this class.
    void set_collisionDetectionMode(CollisionDetectionMode value);
    void set_interpolation(RigidbodyInterpolation value);
    Vector3 velocity();
    void set_velocity(const Vector3& value);

    void AddForce(const Vector3& force, ForceMode mode);
    void AddForce(float x, float y, float z, ForceMode mode) { AddForce(Vector3(x, y, z), mode); }
    void AddTorque(const Vector3& torque, ForceMode mode);
    void AddTorque(float x, float y, float z, ForceMode mode) { AddTorque(Vector3(x, y, z), mode); }
};

} // namespace TavroEngine

// Placed after the namespace closes, with qualified names; the matching registrations are in the
// source file.
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::ForceMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::RigidbodyConstraints)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::CollisionDetectionMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::RigidbodyInterpolation)
