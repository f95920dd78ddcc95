/*
 * Works out the wind on a box by adding up the forces of the sources on one shared list. Each
 * source's force comes from its transform, a pulse over time and, unless it is directional, a
 * falloff with distance. A query without a time reads the installed time function first.
 */
#include "engine/render/wind/WindSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform/Transform.h"

namespace {

double (*g_WindTimeFunction)() = nullptr;

// An axis on which the point lies within the box adds nothing. For a box from -1 to 1 on each
// axis, the point (3, 0, 2) gives 4 + 0 + 1 = 5.
float SquaredDistanceToBox(const Vector3f& point, const Vector3f& center, const Vector3f& extents) {
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = center[axis] - extents[axis], hi = center[axis] + extents[axis];
        const float outside = point[axis] < lo ? lo - point[axis] : (point[axis] > hi ? point[axis] - hi : 0.0f);
        sum += outside * outside;
    }
    return sum;
}

// Strength scales the push alone, while the factor scales turbulence too, so both pulse and fade
// together.
WindForce ScaledForce(const Vector3f& direction, float strength, float turbulence, float factor) {
    return WindForce{direction.x * strength * factor, direction.y * strength * factor, direction.z * strength * factor,
                     turbulence * factor};
}

} // namespace

void WindSource::AddToManager() { GetWindZones().push_back(m_Node); }

Transform* WindSource::GetSourceTransform() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

WindForce ComputeWindSourceForce(const WindSource& source, const Vector3f& center, const Vector3f& extents,
                                 float time) {
    const Transform* transform = source.GetSourceTransform();
    if (transform == nullptr)
        return WindForce();
    // The box's position shifts the phase, so boxes in different places sway out of step: 10 units
    // along x shift it by 1 radian.
    const float phase = time * 3.14159265358979f * source.pulseFrequency + 0.1f * center.x + 0.1f * center.z;
    // The three cosines sum to at most 3, so the pulse peaks near 1 + pulseMagnitude, about 1.5 at
    // the default 0.5.
    const float pulse =
        1.0f + source.pulseMagnitude * 0.333f * (std::cos(phase) + std::cos(0.375f * phase) + std::cos(0.05f * phase));
    if (source.mode == WindSource::kDirectional) {
        const Vector3f axis = transform->TransformDirection(Vector3f(0, 0, 1));
        return ScaledForce(NormalizeSafe(axis), source.strength, source.turbulence, pulse);
    }
    const Vector3f origin = transform->GetPosition();
    // Measured to the nearest part of the box, not its centre. With radius 20, a distance of 10
    // leaves 1 - 100 / 400 = 0.75.
    const float falloff = 1.0f - SquaredDistanceToBox(origin, center, extents) / (source.radius * source.radius);
    if (!(falloff > 0.0f)) // also a zero radius (NaN) gives no wind
        return WindForce();
    // Aims three quarters of the way up the box, so a source level with its centre also pushes
    // slightly upwards.
    const Vector3f target(center.x, center.y + extents.y * 0.5f, center.z);
    // A source exactly at the target point has no direction to blow in: no push rather than NaN.
    return ScaledForce(NormalizeSafe(target - origin), source.strength, source.turbulence, pulse * falloff);
}

List<WindSource>& GetWindZones() {
    static List<WindSource> zones;
    return zones;
}

WindForce ComputeWindForce(const List<WindSource>& zones, const Vector3f& center, const Vector3f& extents,
                           float time) {
    WindForce total;
    for (const ListNode<WindSource>* node = zones.begin(); node != zones.end(); node = node->GetNext()) {
        const WindForce force = ComputeWindSourceForce(*node->GetData(), center, extents, time);
        total.x += force.x;
        total.y += force.y;
        total.z += force.z;
        total.w += force.w;
    }
    return total;
}

WindForce ComputeWindForce(const List<WindSource>& zones, const Vector3f& center, const Vector3f& extents) {
    const float time = g_WindTimeFunction != nullptr ? float(g_WindTimeFunction()) : 0.0f;
    return ComputeWindForce(zones, center, extents, time);
}

void SetWindTimeFunction(double (*timeSinceLevelLoad)()) { g_WindTimeFunction = timeSinceLevelLoad; }
