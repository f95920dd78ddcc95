/*
 * Answers the questions asked of an axis-aligned box. Overlap, hash and text are worked out here
 * from the centre and extents, while the point, distance and ray tests go to the engine through
 * internal calls found by their signature text. Those calls receive the box itself by reference,
 * so they read its two vectors in place.
 */
#include "engine/script/api/Bounds.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/bindings/MathBindings.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
InternalCall<MathBindings::BoundsContains> s_Contains(
    "TavroEngine.Bounds::INTERNAL_CALL_Internal_Contains(TavroEngine.Bounds&,TavroEngine.Vector3&)");
InternalCall<MathBindings::BoundsSqrDistance> s_SqrDistance(
    "TavroEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(TavroEngine.Bounds&,TavroEngine.Vector3&)");
InternalCall<MathBindings::BoundsIntersectRay> s_IntersectRay(
    "TavroEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(TavroEngine.Ray&,TavroEngine.Bounds&,System.Single&)");
} // namespace

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    // Two boxes overlap only if their ranges overlap on all three axes. With x ranges -1 to 1 and
    // 1 to 3, the test 1 >= 1 holds, so a shared face counts.
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

bool Bounds::Contains(const Vector3& point) const {
    MathBindings::Link();
    return s_Contains.Get()(*this, point);
}

float Bounds::SqrDistance(const Vector3& point) const {
    return s_SqrDistance.Get()(*this, point);
}

bool Bounds::IntersectRay(const Ray& ray) const {
    // The binding needs somewhere to write the distance; this overload drops it.
    float distance = 0.0f;
    return s_IntersectRay.Get()(ray, *this, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    return s_IntersectRay.Get()(ray, *this, distance);
}

int32_t Bounds::GetHashCode() const {
    // The shift keeps the two parts apart: without it, a box whose centre equals its extents would
    // hash to 0, and swapping the two would give the same hash.
    return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2);
}

System::String Bounds::ToString() const {
    return TavroString::Format(u"Center: {0}, Extents: {1}", m_Center, m_Extents);
}

System::String Bounds::ToString(const System::String& format) const {
    // The format applies to each vector first; the outer text only receives the finished strings.
    return TavroString::Format(u"Center: {0}, Extents: {1}", m_Center.ToString(format), m_Extents.ToString(format));
}

TAVRO_REGISTER_SCRIPT_CLASS(Bounds, "TavroEngine", kEngineAssembly) {
    klass.Field<&Bounds::m_Center>(kFieldPrivate);
    klass.Field<&Bounds::m_Extents>(kFieldPrivate);
}

} // namespace TavroEngine
