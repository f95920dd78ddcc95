/*
 * Builds a plane from three points and intersects rays with planes.
 */
#include "engine/script/api/Plane.h"

#include "engine/script/api/Mathf.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// m_Distance reads the finished m_Normal, which relies on m_Normal being declared first.
Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : m_Normal(Vector3::Normalize(Vector3::Cross(b - a, c - a))), m_Distance(-Vector3::Dot(m_Normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float d = Vector3::Dot(ray.direction(), m_Normal);
    // Normal (0,1,0), distance 0, origin (0,5,0) and direction (0,-1,0) give d = -1, origin = -5
    // and enter = 5.
    const float origin = -Vector3::Dot(ray.origin(), m_Normal) - m_Distance;
    if (Mathf::Approximately(d, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = origin / d;
    return enter > 0.0f;
}

TAVRO_REGISTER_SCRIPT_CLASS(Plane, "TavroEngine", kEngineAssembly) {
    klass.Field<&Plane::m_Normal>(kFieldPrivate);
    klass.Field<&Plane::m_Distance>(kFieldPrivate);
}

} // namespace TavroEngine
