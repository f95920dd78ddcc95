/*
 * Scores how well a screen point hits an enemy's collider volume by projecting its spheres,
 * capsules and boxes through the chase camera. IsInner first fetches the camera into m_c1; the
 * shape helpers read it from there, so they depend on that step. Round shapes give a graded score,
 * while box edges are clipped, projected and gathered by SetSup and SetSupSub into the intervals
 * of `sup`, which IsInner tests last.
 */
#include "game/chase/runtime/mbChaseTarget.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/ChaseViewportClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cChaseCamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

using TavroEngine::Vector2;
using TavroEngine::Vector3;

Vector2 XY(const Vector3& v) {
    return Vector2(v.x, v.y);
}

bool StrictlyInside(const Vector2& interval, float value) {
    return interval.x < value && value < interval.y;
}

} // namespace

Obj<TavroEngine::Camera> mbChaseTarget::ChaseViewCamera() {
    const Obj<TavroEngine::GameObject> trueCamera = cChaseCamera::get_TrueCamera();
    if (trueCamera != nullptr)
        return trueCamera->GetComponent<TavroEngine::Camera>();
    return TavroEngine::Camera::main();
}

void mbChaseTarget::Start() {
    SearchCollider();
    sup = MakeRef<System::Array<Vector2>>(4);
}

void mbChaseTarget::Update() {
    if (m_Collider == nullptr)
        SearchCollider();
}

void mbChaseTarget::EnsureSup() {
    if (sup == nullptr || sup->Length() < 4)
        sup = MakeRef<System::Array<Vector2>>(4);
}

float mbChaseTarget::IsInner(Vector2 pos, float radius) {
    m_c1 = ChaseViewCamera();
    if (m_c1 == nullptr || m_Collider == nullptr)
        return 0;
    const Obj<TavroEngine::Transform> t = m_Collider->transform();
    // Radii take the x scale alone, so the volume is expected to be scaled evenly; centres go
    // through TransformPoint and get the full transform.
    const float scale = t->lossyScale().x;

    const auto spheres = m_Collider->GetComponents<TavroEngine::SphereCollider>();
    for (const Obj<TavroEngine::SphereCollider>& sphere : *spheres) {
        if (!sphere->enabled())
            continue;
        const float s = IsInnerSpherer(pos, radius, t->TransformPoint(sphere->center()), sphere->radius() * scale);
        // The first shape with a positive score decides, not the best one: a sphere at 0.2 wins
        // over a capsule that would give 0.9.
        if (s > 0)
            return s;
    }
    const auto capsules = m_Collider->GetComponents<TavroEngine::CapsuleCollider>();
    for (const Obj<TavroEngine::CapsuleCollider>& capsule : *capsules) {
        if (!capsule->enabled())
            continue;
        // Half the distance between the cap centres: height 4 and radius 1 give 1, so the segment
        // runs from -1 to +1 along the capsule's axis.
        const float h = capsule->height() * 0.5f - capsule->radius();
        const int32_t direction = capsule->direction();
        const Vector3 offset = direction == 0 ? Vector3(h, 0, 0) : direction == 1 ? Vector3(0, h, 0) : Vector3(0, 0, h);
        const float s = IsInnerCapsule(pos, radius, t->TransformPoint(capsule->center() - offset),
                                       t->TransformPoint(capsule->center() + offset), capsule->radius() * scale);
        if (s > 0)
            return s;
    }
    EnsureSup();
    bool anyBox = false;
    const auto boxes = m_Collider->GetComponents<TavroEngine::BoxCollider>();
    for (const Obj<TavroEngine::BoxCollider>& box : *boxes) {
        if (!box->enabled())
            continue;
        anyBox = true;
        // An inverted interval holds no value, so a box with no visible edge rejects the point,
        // and the first projected point sets both ends: x = 300 turns (10000, -10000) into (300,
        // 300).
        for (int32_t k = 0; k < 4; ++k)
            (*sup)[k] = Vector2(10000, -10000);
        Vector3 corners[8];
        for (int32_t k = 0; k < 8; ++k)
            corners[k] = t->TransformPoint(ChaseViewportClip::BoxCorner(box->center(), box->size(), k));
        // Twelve edges as index pairs. Clipping works on segments, so a box partly out of view can
        // still add the points where its edges are cut, which bare corners could not.
        for (int32_t e = 0; e < 24; e += 2)
            SetSup(corners[ChaseViewportClip::BOX_EDGES[e]], corners[ChaseViewportClip::BOX_EDGES[e + 1]]);
    }
    // Without an enabled box in this call the hull in `sup` belongs to another volume or call: no box verdict.
    if (!anyBox)
        return 0;
    const System::Array<Vector2>& s = *sup;
    if (StrictlyInside(s[0], pos.x) && StrictlyInside(s[1], pos.y) && StrictlyInside(s[2], pos.x + pos.y) &&
        StrictlyInside(s[3], pos.x - pos.y))
        return 1.0f;
    return 0;
}

float mbChaseTarget::IsInnerSpherer(Vector2 pos, float radius2, Vector3 center, float radius) {
    if (m_c1 == nullptr)
        return 0;
    const Vector3 c = m_c1->WorldToScreenPoint(center);
    if (c.z < m_c1->nearClipPlane())
        return 0;
    const Vector3 t = m_c1->WorldToScreenPoint(center + m_c1->transform()->up() * radius);
    // The camera's up direction is square to its view direction, so the second point has the same
    // depth and the distance is the radius in pixels.
    const float r = Vector3::Distance(c, t) + radius2;
    const float d = (XY(c) - pos).magnitude();
    if (d >= r)
        return 0;
    return (r - d) / r;
}

float mbChaseTarget::IsInnerCapsule(Vector2 pos, float radius2, Vector3 v1, Vector3 v2, float radius) {
    if (m_c1 == nullptr)
        return 0;
    Vector3 p = v1;
    Vector3 q = v2;
    // The clip may move p and q, so from here on the lengths and radii belong to the part of the
    // axis that is left.
    if (LineClip(p, q) != 0)
        return 0;
    const Vector3 s1 = m_c1->WorldToScreenPoint(p);
    const Vector3 s2 = m_c1->WorldToScreenPoint(q);
    const float screenLength = (XY(s2) - XY(s1)).magnitude();
    const float worldLength = (q - p).magnitude();
    // Seen nearly end on, or cut to a stub, the axis gives no reliable direction, so one sphere at
    // its middle stands in. With a positive tolerance this also keeps screenLength from being 0 in
    // the division below.
    if (screenLength < radius2 || worldLength < radius * 0.5f)
        return IsInnerSpherer(pos, radius2, (p + q) * 0.5f, radius);
    const Vector2 n = (XY(s2) - XY(s1)) / screenLength;
    const float t = Vector2::Dot(n, pos - XY(s1));
    if (t >= screenLength)
        return IsInnerSpherer(pos, radius2, q, radius);
    if (t <= 0)
        return IsInnerSpherer(pos, radius2, p, radius);
    // Axis from (100, 100) to (200, 100), touch at (150, 120): t = 50, f = 0.5, the foot is (150,
    // 100) and d = 20. With end radii 30 and 50 and tolerance 10, r = 50 and the score is 0.6.
    const float f = t / screenLength;
    const Vector3 up = m_c1->transform()->up();
    const float r1 = Vector3::Distance(s1, m_c1->WorldToScreenPoint(p + up * radius));
    const float r2 = Vector3::Distance(s2, m_c1->WorldToScreenPoint(q + up * radius));
    const Vector2 foot = Vector2::Lerp(XY(s1), XY(s2), f);
    const float r = TavroEngine::Mathf::Lerp(r1, r2, f) + radius2;
    const float d = (foot - pos).magnitude();
    if (d >= r)
        return 0;
    return (r - d) / r;
}

void mbChaseTarget::SetSup(Vector3 v1, Vector3 v2) {
    if (LineClip(v1, v2) != 0)
        return;
    SetSupSub(m_c1->WorldToScreenPoint(v1));
    SetSupSub(m_c1->WorldToScreenPoint(v2));
}

void mbChaseTarget::SetSupSub(Vector3 p2) {
    EnsureSup();
    // The sum and difference cut the corners off the x and y rectangle. Points (0, 5), (5, 0),
    // (10, 5) and (5, 10) give sums from 5 to 15, so (1, 1) with sum 2 lies outside though both
    // its coordinates are in range.
    const float values[4] = {p2.x, p2.y, p2.x + p2.y, p2.x - p2.y};
    for (int32_t k = 0; k < 4; ++k) {
        Vector2& interval = (*sup)[k];
        if (values[k] < interval.x)
            interval.x = values[k];
        if (values[k] > interval.y)
            interval.y = values[k];
    }
}

int32_t mbChaseTarget::LineClip(Vector3& v1, Vector3& v2) {
    if (m_c1 == nullptr)
        return 1;
    return ChaseViewportClip::LineClip(*m_c1, v1, v2);
}

int32_t mbChaseTarget::GetCode(Vector3 v) {
    return ChaseViewportClip::GetCode(v);
}

float mbChaseTarget::CalcLineCross(Vector2 va, Vector2 vb, Vector2 vc, Vector2 vd) {
    return ChaseViewportClip::CalcLineCross(va, vb, vc, vd);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseTarget, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseTarget::m_Color, &mbChaseTarget::m_Collider, &mbChaseTarget::m_GizmoDraw,
                 &mbChaseTarget::m_Hit, &mbChaseTarget::m_c1, &mbChaseTarget::sup>();
}

// The first collision object on the enemy layer with an enabled collider, in the engine's component order. A search
// that finds none keeps what was known; with nothing known the component goes.
void mbChaseTarget::SearchCollider() {
    const auto collisions = gameObject()->GetComponentsInChildren<cChaseCollision>();
    for (const Obj<cChaseCollision>& collision : *collisions) {
        const Obj<TavroEngine::GameObject> obj = collision->gameObject();
        if (obj->layer() != VOLUME_LAYER)
            continue;
        const auto colliders = obj->GetComponents<TavroEngine::Collider>();
        for (const Obj<TavroEngine::Collider>& collider : *colliders)
            if (collider->enabled()) {
                // The object is kept, not the collider, because IsInner looks through the shapes
                // on it.
                m_Collider = obj;
                return;
            }
    }
    if (m_Collider == nullptr)
        TavroEngine::Object::Destroy(Obj<mbChaseTarget>(this));
}
