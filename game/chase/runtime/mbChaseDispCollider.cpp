/*
 * Turns the colliders of one object into line segments and draws them over the chase view. Start
 * looks up the stage and the camera, and OnRenderObject then does the whole job on each camera
 * render: it checks that the object is near enough, empties m_Lines, lets CollectLines refill it
 * and sends the result to GL. The shape methods work in the object's local space and pass through
 * DrawLine, which converts to world space, while box edges enter at AddWorldSegment directly. Both
 * routes end in LineClip, so m_Lines holds visible world-space points in pairs, two per segment.
 */
#include "game/chase/runtime/mbChaseDispCollider.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/ChaseViewportClip.h"
#include "game/chase/runtime/mbChaseTarget.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace {

using TavroEngine::Vector3;

} // namespace

Obj<TavroEngine::Material> mbChaseDispCollider::createLineMaterial(TavroEngine::Color color) {
    using System::Single;
    using System::String;
    // The colour is written into the text as the default of _Color, which set_color can replace
    // later without building a new shader. Offset 1, 1 pushes the lines slightly back in depth.
    const String text = String(u"Shader \"Lines/Background\" { Properties { _Color (\"Main Color\", Color) = (") +
                        Single::ToString(color.r) + String(u",") + Single::ToString(color.g) + String(u",") +
                        Single::ToString(color.b) + String(u",") + Single::ToString(color.a) +
                        String(u") } SubShader { Pass { ZWrite on Blend SrcAlpha OneMinusSrcAlpha Colormask RGBA "
                               u"Lighting Off Offset 1, 1 Color[_Color] }}}");
    return TavroEngine::Material::Create(text);
}

// Layers without a case of their own share the grey of the default branch, so an unexpected layer
// still gets a visible outline.
TavroEngine::Color mbChaseDispCollider::LayerColor(int32_t layer) {
    switch (layer) {
    case 10:
        return TavroEngine::Color(0.5f, 0, 0, 0.3f);
    case 11:
        return TavroEngine::Color(1, 0, 0, 0.3f);
    case 12:
        return TavroEngine::Color(1, 1, 0, 0.3f);
    case 13:
        return TavroEngine::Color(1, 0.5f, 0, 0.3f);
    case 14:
        return TavroEngine::Color(0, 1, 0, 0.3f);
    case 24:
        return TavroEngine::Color(0, 0.5f, 0.5f, 0.3f);
    default:
        return TavroEngine::Color(0.5f, 0.5f, 0.5f, 0.3f);
    }
}

// White is only a starting value: OnRenderObject sets m_Color on the material before each draw.
void mbChaseDispCollider::Awake() {
    m_LineMaterial = createLineMaterial(TavroEngine::Color(1, 1, 1, 1));
}

// Without a map root this returns early and leaves m_MakeMap and m_c1 as they were; while they are
// null, OnRenderObject draws nothing. The layer is read once here, so a later change of layer does
// not recolour the outline. A torus keeps the m_Color it was given, since it may stand on an
// object whose layer says nothing about it.
void mbChaseDispCollider::Start() {
    m_MakeMapObject = cMakeMap::get_MapRoot();
    if (m_MakeMapObject == nullptr)
        return;
    m_MakeMap = m_MakeMapObject->GetComponentInChildren<cMakeMap>();
    m_c1 = mbChaseTarget::ChaseViewCamera();
    if (m_Shape != eShapeType::TORUS)
        m_Color = LayerColor(gameObject()->layer());
    m_Lines = MakeRef<System::Collections::Generic::List<Vector3>>();
}

int32_t mbChaseDispCollider::GetCode(Vector3 v) {
    return ChaseViewportClip::GetCode(v);
}

float mbChaseDispCollider::CalcLineCross(TavroEngine::Vector2 va, TavroEngine::Vector2 vb, TavroEngine::Vector2 vc,
                                         TavroEngine::Vector2 vd) {
    return ChaseViewportClip::CalcLineCross(va, vb, vc, vd);
}

// A result other than 0 means there is nothing to draw. A missing camera gives 1, so
// AddWorldSegment drops the segment instead of clipping against nothing.
int32_t mbChaseDispCollider::LineClip(Vector3& v1, Vector3& v2) {
    if (m_c1 == nullptr)
        return 1;
    return ChaseViewportClip::LineClip(*m_c1, v1, v2);
}

// The ends are taken by value because LineClip may move them; the box code uses each corner for
// several edges and needs it unchanged. Both points are added together or not at all, which keeps
// the count of m_Lines even for the pairwise drawing loop.
void mbChaseDispCollider::AddWorldSegment(Vector3 w1, Vector3 w2) {
    if (LineClip(w1, w2) != 0)
        return;
    if (m_Lines == nullptr)
        m_Lines = MakeRef<System::Collections::Generic::List<Vector3>>();
    m_Lines->Add(w1);
    m_Lines->Add(w2);
}

void mbChaseDispCollider::DrawLine(Vector3 v1, Vector3 v2) {
    const Obj<TavroEngine::Transform> t = transform();
    AddWorldSegment(t->TransformPoint(v1), t->TransformPoint(v2));
}

// The start points are the circles' positions at angle 0. With 24 divisions each step is 15
// degrees, and i = 24 reaches 360 degrees and closes the circles, giving 72 segments before
// clipping.
void mbChaseDispCollider::DrawSphere(Vector3 c, float r) {
    Vector3 xy = c + Vector3(r, 0, 0);
    Vector3 yz = c + Vector3(0, r, 0);
    Vector3 zx = c + Vector3(0, 0, r);
    for (int32_t i = 1; i <= CIRCLE_DIVISION; ++i) {
        const float a = float(i) * (360.0f / float(CIRCLE_DIVISION)) * ChaseViewportClip::DEG_TO_RAD;
        const float s = std::sin(a);
        const float k = std::cos(a);
        const Vector3 nextXY = c + Vector3(r * k, r * s, 0);
        const Vector3 nextYZ = c + Vector3(0, r * k, r * s);
        const Vector3 nextZX = c + Vector3(r * s, 0, r * k);
        DrawLine(xy, nextXY);
        DrawLine(yz, nextYZ);
        DrawLine(zx, nextZX);
        xy = nextXY;
        yz = nextYZ;
        zx = nextZX;
    }
}

// r1 is the radius of the ring in the local XZ plane and r2 that of the tube around it. DrawLine
// later applies the object's scale, so NoScale1 and NoScale2 divide it out beforehand for the ring
// and the tube separately. With a scale of 2 on x, r1 = 3 becomes 1.5 locally and 3 again in the
// world.
void mbChaseDispCollider::DrawTorus(Vector3 center, float r1, float r2, bool NoScale1, bool NoScale2, float startAngle,
                                    float endAngle) {
    const Vector3 l = transform()->lossyScale();
    const Vector3 unscale(1 / l.x, 1 / l.y, 1 / l.z);
    const Vector3 k1 = NoScale1 ? unscale : Vector3(1, 1, 1);
    const Vector3 k2 = NoScale2 ? unscale : Vector3(1, 1, 1);
    auto ring = [&](float deg) {
        const float th = deg * ChaseViewportClip::DEG_TO_RAD;
        return center + Vector3(r1 * k1.x * std::cos(th), 0, r1 * k1.z * std::sin(th));
    };
    auto radial = [&](float deg) {
        const float th = deg * ChaseViewportClip::DEG_TO_RAD;
        return Vector3(k2.x * std::cos(th), 0, k2.z * std::sin(th)) * r2;
    };
    const Vector3 h(0, r2 * k2.y, 0);
    const float span = endAngle - startAngle;
    // An empty or reversed span draws nothing: its steps would never reach the end angle.
    if (!(span > 0))
        return;
    const float step = span / float(TORUS_DIVISION1);
    float th0 = startAngle;
    // Draws four lines along the ring: inner rim, outer rim, top and bottom. A full turn takes 24
    // steps of 15 degrees. The 0.01 allows for rounding in the repeated addition, which could
    // otherwise lose the last step.
    for (float th = startAngle + step; th <= endAngle + 0.01f; th += step) {
        const Vector3 a = ring(th0);
        const Vector3 b = ring(th);
        const Vector3 da = radial(th0);
        const Vector3 db = radial(th);
        DrawLine(a - da, b - db);
        DrawLine(a + da, b + db);
        DrawLine(a + h, b + h);
        DrawLine(a - h, b - h);
        th0 = th;
    }
    // Places the circles around the tube. On a full turn the end angle coincides with the start,
    // so it is left out: 0, 45 and so on to 315, eight circles. An open arc needs one at both
    // ends, so 0 to 180 gives nine, 22.5 degrees apart.
    const float limit = span == 360.0f ? endAngle : endAngle + 0.01f;
    for (float u = startAngle; u < limit; u += span / float(TORUS_DIVISION0)) {
        const Vector3 base = ring(u);
        const float cu = std::cos(u * ChaseViewportClip::DEG_TO_RAD);
        const float su = std::sin(u * ChaseViewportClip::DEG_TO_RAD);
        auto point = [&](float wDeg) {
            const float w = wDeg * ChaseViewportClip::DEG_TO_RAD;
            return base + Vector3(cu * r2 * std::cos(w) * k2.x, r2 * std::sin(w) * k2.y, su * r2 * std::cos(w) * k2.z);
        };
        Vector3 prev = point(0);
        for (float w = 360.0f / float(TORUS_DIVISION2); w <= 360.001f; w += 360.0f / float(TORUS_DIVISION2)) {
            const Vector3 next = point(w);
            DrawLine(prev, next);
            prev = next;
        }
    }
}

void mbChaseDispCollider::CollectLines() {
    if (m_Lines == nullptr)
        m_Lines = MakeRef<System::Collections::Generic::List<Vector3>>();
    const Obj<TavroEngine::GameObject> self = gameObject();
    const Obj<TavroEngine::Transform> t = transform();

    const auto spheres = self->GetComponents<TavroEngine::SphereCollider>();
    for (const Obj<TavroEngine::SphereCollider>& sphere : *spheres)
        if (sphere->enabled())
            DrawSphere(sphere->center(), sphere->radius());

    const auto capsules = self->GetComponents<TavroEngine::CapsuleCollider>();
    for (const Obj<TavroEngine::CapsuleCollider>& capsule : *capsules) {
        if (!capsule->enabled())
            continue;
        const float r = capsule->radius();
        // Distance from the capsule's centre to the centre of each end sphere. A height of 4 with
        // radius 1 gives 1, so the spheres sit at -1 and +1 and the outline ends at -2 and +2.
        const float h = capsule->height() * 0.5f - r;
        // s1 and s2 are perpendicular to the axis and to each other. Their signs do not matter, as
        // each side line is drawn at plus and minus r. Directions other than 0 and 1 use the Z
        // axis.
        Vector3 axis(0, 0, 1), s1(1, 0, 0), s2(0, 1, 0);
        if (capsule->direction() == 0) {
            axis = Vector3(1, 0, 0);
            s1 = Vector3(0, 0, -1);
            s2 = Vector3(0, 1, 0);
        } else if (capsule->direction() == 1) {
            axis = Vector3(0, 1, 0);
            s1 = Vector3(1, 0, 0);
            s2 = Vector3(0, 0, -1);
        }
        const Vector3 bottom = capsule->center() - axis * h;
        const Vector3 top = capsule->center() + axis * h;
        DrawLine(bottom + s1 * r, top + s1 * r);
        DrawLine(bottom - s1 * r, top - s1 * r);
        DrawLine(bottom + s2 * r, top + s2 * r);
        DrawLine(bottom - s2 * r, top - s2 * r);
        DrawSphere(bottom, r);
        DrawSphere(top, r);
    }

    const auto boxes = self->GetComponents<TavroEngine::BoxCollider>();
    for (const Obj<TavroEngine::BoxCollider>& box : *boxes) {
        if (!box->enabled())
            continue;
        Vector3 corners[8];
        // The corners are transformed once and then shared by the edges. BOX_EDGES lists corner
        // indices in pairs, two per edge.
        for (int32_t k = 0; k < 8; ++k)
            corners[k] = t->TransformPoint(ChaseViewportClip::BoxCorner(box->center(), box->size(), k));
        for (int32_t e = 0; e < 24; e += 2)
            AddWorldSegment(corners[ChaseViewportClip::BOX_EDGES[e]], corners[ChaseViewportClip::BOX_EDGES[e + 1]]);
    }

    if (m_Shape == eShapeType::TORUS)
        DrawTorus(m_TorusCenter, m_TorusR1, m_TorusR2, m_NoScale1, m_NoScale2, m_TorusAng1, m_TorusAng2);
}

void mbChaseDispCollider::OnRenderObject() {
    if (m_MakeMap == nullptr || m_MakeMap->m_updateCount < 3 || m_c1 == nullptr)
        return;
    // The camera found in Start may be switched off during the stage; the main camera then takes
    // its place, and the second null test covers the case that there is none.
    if (!m_c1->enabled())
        m_c1 = TavroEngine::Camera::main();
    if (m_c1 == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = transform();
    const Vector3 v = m_c1->WorldToViewportPoint(t->position());
    if (v.z < 0 || v.z > m_DispRange || v.x > m_DispRange || v.x < -m_DispRange)
        return;
    if (m_Shape == eShapeType::NONE)
        return;
    if (m_Lines == nullptr)
        m_Lines = MakeRef<System::Collections::Generic::List<Vector3>>();
    if (m_LineMaterial == nullptr)
        m_LineMaterial = createLineMaterial(TavroEngine::Color(1, 1, 1, 1));
    m_Lines->Clear();
    // LoadOrtho makes 0 to 1 span the screen, which matches the viewport coordinates sent below.
    // Every return after this point has to call PopMatrix first, or the pushed matrix stays on the
    // stack.
    TavroEngine::GL::PushMatrix();
    TavroEngine::GL::LoadOrtho();
    // The colour must be set before SetPass, which activates the material for the vertices that
    // follow.
    m_LineMaterial->set_color(m_Color);
    m_LineMaterial->SetPass(0);
    const float n = m_c1->nearClipPlane();
    CollectLines();

    const int32_t count = m_Lines->Count();
    if (count < 2) {
        TavroEngine::GL::PopMatrix();
        return;
    }
    TavroEngine::GL::Begin(TavroEngine::GL::LINES);
    for (int32_t j = 0; j < count - 1; j += 2) {
        for (int32_t e = j; e <= j + 1; ++e) {
            // Only x and y come from the projection. All vertices share the depth n, so the
            // outline lies flat on the screen.
            const Vector3 w = m_c1->WorldToViewportPoint((*m_Lines)[e]);
            TavroEngine::GL::Vertex3(w.x, w.y, n);
        }
    }
    TavroEngine::GL::End();
    TavroEngine::GL::PopMatrix();
}

TAVRO_REGISTER_SCRIPT_TYPE(mbChaseDispCollider::eShapeType, "", "eShapeType", "Tovrin1.dll") {
    klass.EnumValue("NORMAL", mbChaseDispCollider::eShapeType::NORMAL);
    klass.EnumValue("NONE", mbChaseDispCollider::eShapeType::NONE);
    klass.EnumValue("TORUS", mbChaseDispCollider::eShapeType::TORUS);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseDispCollider, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseDispCollider::m_DispRange, &mbChaseDispCollider::m_Color, &mbChaseDispCollider::m_Shape,
                 &mbChaseDispCollider::m_TorusCenter, &mbChaseDispCollider::m_TorusR1, &mbChaseDispCollider::m_TorusR2,
                 &mbChaseDispCollider::m_TorusAng1, &mbChaseDispCollider::m_TorusAng2, &mbChaseDispCollider::m_NoScale1,
                 &mbChaseDispCollider::m_NoScale2, &mbChaseDispCollider::m_Lines, &mbChaseDispCollider::m_MakeMapObject,
                 &mbChaseDispCollider::m_MakeMap, &mbChaseDispCollider::m_c1, &mbChaseDispCollider::m_LineMaterial>();
}
