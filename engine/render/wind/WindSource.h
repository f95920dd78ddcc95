#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/gameobject/Component.h"

class Transform;

// The wind acting on a bounding box, for the particles' external forces and the terrain's tree animation. Sources
// join one global list (GetWindZones); a query sums every listed source's force in list order. Nothing in the
// engine adds a source today, so queries give zero. Main thread only.
struct WindForce {
    float x = 0, y = 0, z = 0, w = 0; // direction times strength, and the turbulence
};

// A wind source is a component: its game object's transform gives the position it blows from and the axis it blows
// along. It has no class ID of its own, as no component of the engine is a wind source; a component that blows
// derives from it under its own ID.
class WindSource : public Component {
public:
    using Super = Component;
    enum Mode { kDirectional = 0, kSpherical = 1 }; // any mode other than 0 is spherical

    WindSource(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), m_Node(this) {}
    // A source leaves the list when it is destroyed, so the list never holds a freed one.
    ~WindSource() override { RemoveFromManager(); }

    // Joins or leaves the global list.
    void AddToManager();
    void RemoveFromManager() { m_Node.RemoveFromList(); }

    // The game object's transform; null while detached (a detached source blows nothing).
    Transform* GetSourceTransform() const;

    int mode = kDirectional;
    float radius = 20.0f;
    float strength = 1.0f;
    float turbulence = 1.0f;
    float pulseMagnitude = 0.5f;
    float pulseFrequency = 0.01f;

private:
    ListNode<WindSource> m_Node;
};

List<WindSource>& GetWindZones();
// One source's force on the box (centre and extents) at time T: directional sources blow along the transform's
// forward axis, spherical ones away from its position, fading to nothing at the radius. The strength pulses over
// time and with the box's horizontal position.
WindForce ComputeWindSourceForce(const WindSource& source, const Vector3f& center, const Vector3f& extents,
                                 float time);
// Sums the listed sources' forces on the box at the given time.
WindForce ComputeWindForce(const List<WindSource>& zones, const Vector3f& center, const Vector3f& extents,
                           float time);
// The same at the time since the level was loaded, read through the installed time function (0 without one).
WindForce ComputeWindForce(const List<WindSource>& zones, const Vector3f& center, const Vector3f& extents);
// The player installs its "time since level load"; null removes it.
void SetWindTimeFunction(double (*timeSinceLevelLoad)());
