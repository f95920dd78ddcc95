/*
 * Gives a 2D surface its default friction and bounciness, and bounds both values without touching
 * any built fixture.
 */
#include "engine/physics/2d/PhysicsMaterial2D.h"

#include <algorithm>

PhysicsMaterial2D::~PhysicsMaterial2D() = default;

void PhysicsMaterial2D::Reset() {
    NamedObject::Reset();
    m_Friction = 0.4f;
    m_Bounciness = 0;
}

void PhysicsMaterial2D::CheckConsistency() {
    NamedObject::CheckConsistency();
    // A stored -1 becomes 0 and 200000 becomes 100000; the setters apply no such bounds.
    m_Friction = std::clamp(m_Friction, 0.0f, 100000.0f);
    m_Bounciness = std::clamp(m_Bounciness, 0.0f, 100000.0f);
}
