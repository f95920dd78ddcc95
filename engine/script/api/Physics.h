#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {

class Collider;
class Rigidbody;

// One ray hit, as the physics module writes it field by field.
struct RaycastHit {
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID = 0;
    float m_Distance = 0;
    Vector2 m_UV;
    Obj<Collider> m_Collider;

    Vector3 point() const { return m_Point; }
    Vector3 normal() const { return m_Normal; }
    float distance() const { return m_Distance; }
    Obj<Collider> collider() const { return m_Collider; }
    // The collider's body, or null (also without a collider).
    Obj<Rigidbody> rigidbody() const;

    static const ScriptClass& StaticClass();
};

// The 3D queries and settings. Callers always pass a distance and a layer mask; a direction not longer than
// 0.00001 hits nothing.
class Physics : public System::Object {
    TAVRO_SCRIPT_CLASS(Physics, System::Object)

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float distance,
                        int32_t layerMask);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float distance, int32_t layerMask);
    static bool Internal_Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float distance,
                                 int32_t layermask);
    static Ref<System::Array<RaycastHit>> RaycastAll(const Ray& ray, float distance, int32_t layerMask);
    static Ref<System::Array<RaycastHit>> RaycastAll(const Vector3& origin, const Vector3& direction, float distance,
                                                     int32_t layermask);
    static Vector3 gravity();
    static void set_gravity(const Vector3& value);
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
};

} // namespace TavroEngine
