#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/ListNode.h"

class Transform;

// The wind acting on a bounding box, for the particles' external forces and the terrain's tree animation. Sources
// join one global list (GetWindZones); a query sums every listed source's force in list order. Nothing in the
// engine adds a source today, so queries give zero. Main thread only.
struct WindForce {
    float x = 0, y = 0, z = 0, w = 0; // direction times strength, and the turbulence
};

class WindSource {
public:
    enum Mode { kDirectional = 0, kSpherical = 1 }; // any mode other than 0 is spherical

    WindSource() : m_Node(this) {}
    WindSource(const WindSource&) = delete;
    WindSource& operator=(const WindSource&) = delete;

    // Joins or leaves the global list (a source leaves it when destroyed).
    void AddToManager();
    void RemoveFromManager() { m_Node.RemoveFromList(); }

    // Directional sources blow along the transform's forward axis, spherical ones away from its position, fading to
    // nothing at the radius. The strength pulses over time and with the box's horizontal position.
    WindForce ComputeForce(const Vector3f& center, const Vector3f& extents, float time) const;

    const Transform* transform = nullptr;
    int mode = kDirectional;
    float radius = 20.0f;
    float strength = 1.0f;
    float turbulence = 1.0f;
    float pulseMagnitude = 0.5f;
    float pulseFrequency = 0.01f;

    // Stand-ins for a transform-less source (tests): the position and forward axis used when transform is null.
    Vector3f position = Vector3f(0, 0, 0);
    Vector3f forward = Vector3f(0, 0, 1);

private:
    ListNode<WindSource> m_Node;
};

List<WindSource>& GetWindZones();
// Sums the listed sources' forces on the box at the given time.
WindForce ComputeWindForce(const List<WindSource>& zones, const Vector3f& center, const Vector3f& extents,
                           float time);
// The same at the time since the level was loaded, read through the installed time function (0 without one).
WindForce ComputeWindForce(const List<WindSource>& zones, const Vector3f& center, const Vector3f& extents);
// The player installs its "time since level load"; null removes it.
void SetWindTimeFunction(double (*timeSinceLevelLoad)());
