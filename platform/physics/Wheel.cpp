// Wheel shapes: a suspension ray, a spring and damper, and two tire curves, applied to the body before each step.
// The model is described beside WheelDesc in PhysicsKit.h; it aims at stable, plausible vehicles, not at tire
// physics.

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsKitInternal.h"

namespace physkit {

namespace {

bool WheelValueFinite(float v) {
    return std::isfinite(v);
}

// A curve passes only with 0 < extremumSlip < asymptoteSlip, which keeps both divisions in
// TireForce away from zero. A stiffness of 0 is allowed and gives a tire without grip.
bool ValidTireFunction(const TireFunctionDesc& f) {
    return WheelValueFinite(f.extremumSlip) && WheelValueFinite(f.asymptoteSlip) && f.extremumSlip > 0 &&
           f.extremumSlip < f.asymptoteSlip && f.extremumValue > 0 && f.asymptoteValue > 0 &&
           WheelValueFinite(f.extremumValue) && WheelValueFinite(f.asymptoteValue) && f.stiffnessFactor >= 0 &&
           WheelValueFinite(f.stiffnessFactor);
}

// The tire curve at a slip of at least 0. The setters take values unchecked, so a curve that is not increasing
// in slip still gives a finite answer.
float TireForce(const TireFunctionDesc& f, float slip) {
    float value;
    // With a peak of 2 at slip 1, an end value of 1 at slip 3 and a stiffness of 1, slip 0.5 gives
    // 1, slip 2 gives 1.5 and slip 5 gives 1. Testing extremumSlip first keeps the rising branch
    // from dividing by zero.
    if (!(f.extremumSlip > 0) || slip >= f.asymptoteSlip)
        value = slip >= f.asymptoteSlip ? f.asymptoteValue : f.extremumValue;
    else if (slip <= f.extremumSlip)
        value = f.extremumValue * slip / f.extremumSlip;
    else
        value = f.extremumValue +
                (f.asymptoteValue - f.extremumValue) * (slip - f.extremumSlip) / (f.asymptoteSlip - f.extremumSlip);
    const float force = value * f.stiffnessFactor;
    return std::isfinite(force) ? std::max(0.0f, force) : 0.0f;
}

// Zero counts as positive. Callers multiply the sign by a magnitude, so a slip or speed of zero
// still gives no force.
float SignOf(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// Working data for one wheel during one step. `hit` has meaning only while `grounded` is true.
struct WheelProbe {
    Shape* wheel = nullptr;
    btTransform world = btTransform::getIdentity();
    btVector3 up{0, 1, 0};
    bool grounded = false;
    RaycastHit hit;
};

// Casts from the wheel's origin down its own axis, not along gravity. Each early return leaves
// `grounded` false, so the wheel is then treated as airborne.
void ProbeGround(Scene& scene, Actor& actor, WheelProbe& probe) {
    const WheelDesc& w = probe.wheel->getWheel();
    probe.world = ShapeWorldTransform(*probe.wheel);
    probe.up = probe.world.getBasis().getColumn(1);
    if (probe.up.length2() < 1e-12f)
        return;
    probe.up.normalize();
    // The ray reaches the bottom of the wheel at full extension: a travel of 0.3 and a radius of
    // 0.4 give 0.7.
    const float length = std::max(0.0f, w.suspensionTravel) + std::max(0.0f, w.radius);
    if (!(length > 0) || !std::isfinite(length))
        return;
    uint32_t mask = 0;
    for (int group = 0; group < 32; ++group)
        if (scene.getGroupCollisionFlag(probe.wheel->getGroup(), group))
            mask |= 1u << group;
    // The first hit that passes the filter is kept, so the order of raycastAll's results decides
    // which ground carries the wheel. Skipping the wheel's own actor keeps the car from standing
    // on its own chassis.
    for (const RaycastHit& hit : scene.raycastAll(FromBt(probe.world.getOrigin()), FromBt(-probe.up), length, mask)) {
        if (hit.shape == nullptr || &hit.shape->getActor() == &actor || hit.shape->isTrigger())
            continue;
        probe.grounded = true;
        probe.hit = hit;
        return;
    }
}

// Bullet wants the point relative to the centre of mass, hence the subtraction; the result then
// includes the ground body's spin.
btVector3 GroundVelocity(const Shape& ground, const btVector3& point) {
    const Actor& other = ground.getActor();
    if (!other.isDynamic())
        return btVector3(0, 0, 0);
    const btRigidBody& body = other.impl()->body;
    return body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
}

// The mass the body shows to a push along `dir` at `offset` from its centre of mass, turning included.
float MassAlong(const btRigidBody& body, const btVector3& offset, const btVector3& dir) {
    // An inverse mass of 0.001 and a turning term of 0.001 add up to 0.002, so the push meets a
    // mass of 500 rather than 1000. A body that cannot move gives 0, which brings the stopping
    // forces in StepWheels to zero.
    const btVector3 arm = offset.cross(dir);
    const float inverse = body.getInvMass() + (body.getInvInertiaTensorWorld() * arm).dot(arm);
    return inverse > 0 ? 1.0f / inverse : 0.0f;
}

} // namespace

// The comparisons with 0 also reject NaN, since they are false for it. The setters below do not
// come through here, so StepWheels clamps what it reads.
bool IsValidWheel(const WheelDesc& w) {
    return WheelValueFinite(w.radius) && w.radius > 0 && WheelValueFinite(w.suspensionTravel) &&
           w.suspensionTravel >= 0 && WheelValueFinite(w.inverseWheelMass) && w.inverseWheelMass > 0 &&
           WheelValueFinite(w.motorTorque) && WheelValueFinite(w.steerAngle) && WheelValueFinite(w.brakeTorque) &&
           w.brakeTorque >= 0 && w.suspension.spring >= 0 && w.suspension.damper >= 0 &&
           ValidTireFunction(w.longitudinal) && ValidTireFunction(w.lateral);
}

// Like the other setters, this ignores shapes that are not wheels and stores the value as given.
void Shape::setSuspensionTravel(float travel) {
    if (m_Desc.type == ShapeType::kWheel)
        m_Desc.wheel.suspensionTravel = travel;
}
void Shape::setSuspension(const JointSpringDesc& spring) {
    if (m_Desc.type == ShapeType::kWheel)
        m_Desc.wheel.suspension = spring;
}
void Shape::setLongitudinalTireForceFunction(const TireFunctionDesc& function) {
    if (m_Desc.type == ShapeType::kWheel)
        m_Desc.wheel.longitudinal = function;
}
void Shape::setLateralTireForceFunction(const TireFunctionDesc& function) {
    if (m_Desc.type == ShapeType::kWheel)
        m_Desc.wheel.lateral = function;
}
void Shape::setInverseWheelMass(float inverseMass) {
    if (m_Desc.type == ShapeType::kWheel)
        m_Desc.wheel.inverseWheelMass = inverseMass;
}
void Shape::setMotorTorque(float torque) {
    if (m_Desc.type == ShapeType::kWheel)
        m_Desc.wheel.motorTorque = torque;
}
void Shape::setBrakeTorque(float torque) {
    if (m_Desc.type == ShapeType::kWheel)
        m_Desc.wheel.brakeTorque = torque;
}
void Shape::setSteerAngle(float degrees) {
    if (m_Desc.type == ShapeType::kWheel)
        m_Desc.wheel.steerAngle = degrees;
}
// In radians per second, as StepWheels left it: it multiplies this by the radius to compare it
// with ground speed.
float Shape::getAxleSpeed() const {
    return m_Impl->axleSpeed;
}
// Reports the contact of the last StepWheels call. On false, `contact` is left untouched.
bool Shape::getContact(WheelContact& contact) const {
    if (m_Desc.type != ShapeType::kWheel || !m_Impl->grounded)
        return false;
    contact = m_Impl->contact;
    return true;
}

// Works in two passes for each actor, because a wheel's share of the mass depends on how many
// wheels touch the ground. applyForce only accumulates, so all wheels of a body see the same
// velocity whatever their order. `dt` must be above 0, as the stopping forces divide by it.
void StepWheels(Scene& scene, const std::vector<std::unique_ptr<Actor, PoolDelete>>& actors, float dt) {
    std::vector<WheelProbe> probes;
    for (const auto& actorPtr : actors) {
        Actor& actor = *actorPtr;
        if (!actor.isDynamic())
            continue;
        probes.clear();
        for (int i = 0; i < actor.getShapeCount(); ++i) {
            Shape* shape = actor.getShape(i);
            if (shape->getType() == ShapeType::kWheel) {
                WheelProbe probe;
                probe.wheel = shape;
                probes.push_back(probe);
            }
        }
        if (probes.empty())
            continue;
        int grounded = 0;
        for (WheelProbe& probe : probes) {
            ProbeGround(scene, actor, probe);
            grounded += probe.grounded ? 1 : 0;
        }
        btRigidBody& body = actor.impl()->body;
        // A kinematic actor still gets axle speeds and contacts, but no force.
        const bool simulated = !actor.isKinematic();
        const float wheelShare = 1.0f / float(std::max(grounded, 1));
        for (WheelProbe& probe : probes) {
            Shape::Impl& state = *probe.wheel->impl();
            const WheelDesc& w = probe.wheel->getWheel();
            const float radius = std::max(1e-5f, w.radius);
            const float wheelMass = w.inverseWheelMass > 0 ? 1.0f / w.inverseWheelMass : 1.0e5f;
            // The wheel turns as a solid disc: a mass of 20 and a radius of 0.4 give 1.6. A motor
            // torque of 160 over 0.02 s then adds 2 rad/s.
            const float inertia = std::max(1e-6f, 0.5f * wheelMass * radius * radius);
            float omega = state.axleSpeed + w.motorTorque * dt / inertia;
            const float brakeImpulse = std::max(0.0f, w.brakeTorque) * dt;
            // A brake strong enough to stop the axle within the step holds it still.
            const bool locked = brakeImpulse > 0 && brakeImpulse >= std::fabs(omega) * inertia;
            // Set before the airborne exit, so that getContact stops reporting an old contact once
            // the wheel lifts off.
            state.grounded = probe.grounded;
            if (!probe.grounded) {
                omega = locked ? 0.0f : omega - SignOf(omega) * brakeImpulse / inertia;
                state.axleSpeed = std::isfinite(omega) ? omega : 0.0f;
                continue;
            }
            const btVector3 point = ToBt(probe.hit.point);
            const btVector3 normal = ToBt(probe.hit.normal);
            const float travel = std::max(0.0f, w.suspensionTravel);
            // A hit at 0.5 with a radius of 0.4 and a travel of 0.3 gives an extension of 0.1 and
            // a compression of 0.2. Ground nearer than the radius counts as full compression.
            const float extension = std::clamp(probe.hit.distance - radius, 0.0f, travel);
            const float compression = travel - extension;
            const btVector3 offset = point - body.getCenterOfMassPosition();
            const btVector3 velocity = body.getVelocityInLocalPoint(offset) - GroundVelocity(*probe.hit.shape, point);
            const float compressionRate = -velocity.dot(probe.up);
            // The target is a fraction of the travel: at 0.5, the compression of 0.2 exceeds the
            // rest point of 0.15 by 0.05, and a spring of 10000 pushes with 500. The outer max
            // lets the suspension push but not pull the body down.
            const float suspension = std::max(0.0f, w.suspension.spring * (compression - w.suspension.target * travel) +
                                                        w.suspension.damper * compressionRate);

            // Rolling and sideways directions in the ground's plane.
            btVector3 forward = probe.world.getBasis().getColumn(2);
            const float steer = w.steerAngle * float(SIMD_PI / 180.0);
            if (steer != 0)
                forward = forward.rotate(probe.up, steer);
            // Removing the part along the normal keeps tire forces in the ground plane. If nothing
            // is left, the unsteered axis is used, so that normalize has a length to divide by.
            forward -= normal * forward.dot(normal);
            if (forward.length2() < 1e-12f)
                forward = probe.world.getBasis().getColumn(2);
            forward.normalize();
            const btVector3 sideways = normal.cross(forward).normalized();
            // What one tire has to stop: the body's mass at the contact, shared among the wheels that carry it.
            const float shareMass = MassAlong(body, offset, forward) * wheelShare;
            const float sideMass = MassAlong(body, offset, sideways) * wheelShare;
            const float forwardSpeed = velocity.dot(forward);
            const float sidewaysSpeed = velocity.dot(sideways);

            float forwardForce;
            float slip;
            if (locked) {
                omega = 0;
                slip = -forwardSpeed;
                // The force that cancels the slip in exactly one step. As an upper limit it keeps
                // a braked car from being pushed backwards.
                const float stop = std::fabs(slip) * shareMass / dt;
                forwardForce = SignOf(slip) * std::min({TireForce(w.longitudinal, std::fabs(slip)), stop,
                                                        std::max(0.0f, w.brakeTorque) / radius});
            } else {
                omega -= SignOf(omega) * brakeImpulse / inertia;
                // Slip is a speed, not a ratio: positive when the tread outruns the ground, which
                // drives the body forward.
                slip = omega * radius - forwardSpeed;
                // The force that would make axle and ground meet within the step, wheel and body both moving.
                const float stop =
                    shareMass > 0 ? std::fabs(slip) / (dt * (1.0f / shareMass + radius * radius / inertia)) : 0.0f;
                forwardForce = SignOf(slip) * std::min(TireForce(w.longitudinal, std::fabs(slip)), stop);
                // The ground's reaction on the axle. It uses the force after limiting, so wheel
                // and body exchange the same impulse.
                omega -= forwardForce * radius * dt / inertia;
            }
            const float sidewaysStop = std::fabs(sidewaysSpeed) * sideMass / dt;
            const float sidewaysForce =
                -SignOf(sidewaysSpeed) * std::min(TireForce(w.lateral, std::fabs(sidewaysSpeed)), sidewaysStop);

            state.axleSpeed = std::isfinite(omega) ? omega : 0.0f;
            state.contact.other = probe.hit.shape;
            state.contact.point = probe.hit.point;
            state.contact.normal = probe.hit.normal;
            state.contact.forwardDir = FromBt(forward);
            state.contact.sidewaysDir = FromBt(sideways);
            state.contact.force = suspension;
            state.contact.forwardSlip = slip;
            state.contact.sidewaysSlip = sidewaysSpeed;

            const btVector3 force = probe.up * suspension + forward * forwardForce + sideways * sidewaysForce;
            // One NaN would spread through the body's state, so a force that is not finite is
            // dropped whole. activate() is needed because Bullet does not move a sleeping body.
            if (simulated && std::isfinite(force.x()) && std::isfinite(force.y()) && std::isfinite(force.z())) {
                body.applyForce(force, offset);
                body.activate();
            }
        }
    }
}

} // namespace physkit
