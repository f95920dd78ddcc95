/*
 * Small independent behaviours that each move or turn their own transform from a per-frame
 * callback. Where randomness or a derived speed is needed once, Start computes it and Update
 * applies it, so later changes to those public fields have no effect. Steps are scaled by the
 * frame time except in the wave sway and Eff_RollingEffect, which step per frame. The random
 * spinners share Spin and Turn from their base, and Eff_Billboard builds its rotation from the
 * main camera's position.
 */
#include "game/effects/EffectMotion.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::Quaternion;
using TavroEngine::Random;
using TavroEngine::Time;
using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(Eff_RandomMove, "", "Tovrin1.dll") {
    klass.Fields<&Eff_RandomMove::X_moveMAX, &Eff_RandomMove::X_moveMINI, &Eff_RandomMove::Y_moveMAX,
                 &Eff_RandomMove::Y_moveMINI, &Eff_RandomMove::Z_moveMAX, &Eff_RandomMove::Z_moveMINI,
                 &Eff_RandomMove::WaveMove, &Eff_RandomMove::X_WaveTime, &Eff_RandomMove::Y_WaveTime,
                 &Eff_RandomMove::Z_WaveTime>();
}

void Eff_RandomMove::Start() {
    x_move = Random::Range(X_moveMINI, X_moveMAX);
    y_move = Random::Range(Y_moveMINI, Y_moveMAX);
    z_move = Random::Range(Z_moveMINI, Z_moveMAX);
    // These serve as angular rates in radians per second, not durations: a rate of 1 takes about
    // 6.3 s per cycle, 0.75 about 8.4 s. Separate draws let the axes drift out of step.
    x_WaveTime = Random::Range(X_WaveTime * 0.75f, X_WaveTime);
    y_WaveTime = Random::Range(Y_WaveTime * 0.75f, Y_WaveTime);
    z_WaveTime = Random::Range(Z_WaveTime * 0.75f, Z_WaveTime);
}

void Eff_RandomMove::Update() {
    const float dt = Time::deltaTime();
    if (!WaveMove) {
        transform()->Translate(Vector3(x_move, y_move, z_move) * dt);
        return;
    }
    // Per frame, not scaled by the frame time: the sway's path follows the frame rate.
    DelTime += dt;
    transform()->Translate(Vector3(x_move * std::sin(x_WaveTime * DelTime), y_move * std::sin(y_WaveTime * DelTime),
                                   z_move * std::sin(z_WaveTime * DelTime)));
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_RotationObject, "", "Tovrin1.dll") {
    klass.Fields<&Eff_RotationObject::X_rotation, &Eff_RotationObject::Y_rotation, &Eff_RotationObject::Z_rotation>();
}

void Eff_RotationObject::Update() {
    transform()->Rotate(rotate * Time::deltaTime());
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_RollingEffect, "", "Tovrin1.dll") {
    klass.Fields<&Eff_RollingEffect::NumberOfTimes, &Eff_RollingEffect::Interval>();
}

// Round is a number of frames: 4 times at an interval of 15 gives 60 frames per turn, so 6 degrees
// per frame.
void Eff_RollingEffect::Start() {
    Round = NumberOfTimes * Interval;
    RollingSpeed = StepFor(Round);
}

void Eff_RollingEffect::Update() {
    // Not scaled by the frame time, so a 60-frame turn lasts 1 s at 60 frames per second and 2 s
    // at 30.
    if (RollingSpeed != 0)
        transform()->Rotate(Vector3(0, RollingSpeed, 0));
}

TAVRO_REGISTER_SCRIPT_CLASS(RandomRotationObjectBase, "", "Tovrin1.dll") {
    klass.Fields<&RandomRotationObjectBase::rotationMAX, &RandomRotationObjectBase::rotationMINI,
                 &RandomRotationObjectBase::rotationM_MAX, &RandomRotationObjectBase::rotationM_MINI>();
}
TAVRO_REGISTER_SCRIPT_CLASS(RandomRotationObject_X_Y_Z, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(RandomRotationObject_X_Z, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(RandomRotationObject_Z, "", "Tovrin1.dll") {}

// Has to run before Turn, which would otherwise turn at rate 0. An axis that is switched off takes
// no random draw.
void RandomRotationObjectBase::Spin(bool x, bool y, bool z) {
    rotationM_RealValue = Random::Range(rotationM_MINI, rotationM_MAX);
    // The 90 degree offset shifts the range: limits of 0 and 10 draw from 90 to 100.
    const auto draw = [this] { return Random::Range(rotationMINI + 90, rotationMAX + 90); };
    const float ax = x ? draw() : 0.0f;
    const float ay = y ? draw() : 0.0f;
    const float az = z ? draw() : 0.0f;
    transform()->Rotate(ax, ay, az);
}

void RandomRotationObjectBase::Turn() {
    // The continuing spin is about Y whichever axes Spin drew; a rate of 180 over a 0.02 s frame
    // turns 3.6 degrees.
    transform()->Rotate(Vector3(0, 1, 0) * rotationM_RealValue * Time::deltaTime());
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_LookAt, "", "Tovrin1.dll") {
    klass.Fields<&Eff_LookAt::target>();
}

void Eff_LookAt::LateUpdate() {
    // Without a target the current rotation stays.
    if (target != nullptr)
        transform()->LookAt(target->position(), Vector3::up());
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_Thunder01_RandomPos, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Thunder01_RandomPos::m_angle>();
}

void Eff_Thunder01_RandomPos::Update() {
    const TavroEngine::Vector2 p = Random::insideUnitCircle();
    // Sets the angles outright, so tilts do not add up and local z is held at 0. With m_angle 20,
    // a point (0.6, -0.8) gives 12 and -16 degrees.
    transform()->set_localEulerAngles(Vector3(p.x * m_angle, p.y * m_angle, 0));
}

TAVRO_REGISTER_SCRIPT_TYPE(Eff_Billboard::eAxisId, "", "Eff_Billboard/eAxisId", "Tovrin1.dll") {
    klass.EnumValue("AXIS_X", Eff_Billboard::eAxisId::AXIS_X);
    klass.EnumValue("AXIS_Y", Eff_Billboard::eAxisId::AXIS_Y);
    klass.EnumValue("AXIS_Z", Eff_Billboard::eAxisId::AXIS_Z);
    klass.EnumValue("AXIS_NONE", Eff_Billboard::eAxisId::AXIS_NONE);
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_Billboard, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Billboard::m_LockAxis>();
}

// The columns must be perpendicular unit vectors forming a rotation. Each s entry is four times
// the square of one component, in the order x, y, z, w. Starting from the largest keeps the
// divisor v at 0.5 or more. For a half turn about Y, s is {0, 4, 0, 0}, so v is 1 and the result
// (0, 1, 0, 0); starting from w would divide by 0.
Quaternion Eff_Billboard::Mat2Quat(const Vector3& m1, const Vector3& m2, const Vector3& m3) {
    const float s[4] = {m1.x - m2.y - m3.z + 1, m2.y - m1.x - m3.z + 1, m3.z - m1.x - m2.y + 1, m1.x + m2.y + m3.z + 1};
    int32_t k = 0;
    for (int32_t i = 1; i < 4; ++i)
        if (s[i] > s[k])
            k = i;
    // The four entries add up to 4, so the largest of ordinary numbers is positive. The negated
    // test also catches NaN, for which a plain s[k] < 0 would be false.
    if (!(s[k] >= 0))
        return Quaternion::identity();
    const float v = std::sqrt(s[k]) * 0.5f;
    const float t = 0.25f / v;
    switch (k) {
    case 0:
        return Quaternion(v, (m1.y + m2.x) * t, (m1.z + m3.x) * t, (m2.z - m3.y) * t);
    case 1:
        return Quaternion((m1.y + m2.x) * t, v, (m2.z + m3.y) * t, (m3.x - m1.z) * t);
    case 2:
        return Quaternion((m1.z + m3.x) * t, (m2.z + m3.y) * t, v, (m1.y - m2.x) * t);
    default:
        return Quaternion((m2.z - m3.y) * t, (m3.x - m1.z) * t, (m1.y - m2.x) * t, v);
    }
}

namespace {

// A basis whose cross products vanished (the camera along the locked axis) has no rotation to take.
bool Degenerate(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Compared with squared lengths, so the limit is a length of 1e-5.
    const float e = 1e-10f;
    return Vector3::SqrMagnitude(a) < e || Vector3::SqrMagnitude(b) < e || Vector3::SqrMagnitude(c) < e;
}

} // namespace

void Eff_Billboard::Update() {
    const Obj<TavroEngine::Camera> cam = TavroEngine::Camera::main();
    if (cam == nullptr)
        return;
    const Obj<Transform> self = transform();
    const Obj<Transform> eye = cam->transform();
    if (m_LockAxis == eAxisId::AXIS_NONE) {
        const Vector3 e = Quaternion::LookRotation(eye->position() - self->position(), Vector3::up()).eulerAngles();
        // Facing the camera mirrors its roll, hence the minus sign: a camera rolled by 10 degrees
        // gives a z of -10.
        self->set_rotation(Quaternion::Euler(e.x, e.y, -eye->eulerAngles().z));
        return;
    }
    // The locked axis is read from the parent because this object's own rotation is overwritten
    // below. An object without a parent is left as it is.
    const Obj<Transform> parent = self->parent();
    if (parent == nullptr)
        return;
    const Vector3 dir = Vector3::Normalize(eye->position() - self->position());
    Vector3 right, up, forward;
    // The cross product order keeps right x up = forward, which Mat2Quat needs. Locking Y turns
    // forward towards the camera, while locking X or Z turns up towards it, each as far as the
    // fixed axis allows.
    switch (m_LockAxis) {
    case eAxisId::AXIS_X:
        right = parent->right();
        forward = Vector3::Normalize(Vector3::Cross(right, dir));
        up = Vector3::Normalize(Vector3::Cross(forward, right));
        break;
    case eAxisId::AXIS_Y:
        up = parent->up();
        right = Vector3::Normalize(Vector3::Cross(up, dir));
        forward = Vector3::Normalize(Vector3::Cross(right, up));
        break;
    default:
        forward = Vector3::Normalize(parent->forward());
        right = Vector3::Normalize(Vector3::Cross(dir, forward));
        up = Vector3::Normalize(Vector3::Cross(forward, right));
        break;
    }
    // Keeps the last usable rotation until the camera leaves the axis.
    if (Degenerate(right, up, forward))
        return;
    self->set_rotation(Mat2Quat(right, up, forward));
}
