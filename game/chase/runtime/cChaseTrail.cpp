/*
 * Turns the movement of a transform into a fading ribbon mesh. A processed step samples a point,
 * smooths the newest stretch, drops points past their lifetime and rebuilds the whole mesh from
 * what is left. The steps are templates over the trail class, so both classes must keep the same
 * field names; they differ in how they sample and place vertices. _points holds the raw samples
 * and _smoothedPoints the drawn ones, both oldest first. The ribbon object has to be made before
 * sampling, as that also sets the squared distances.
 */
#include "game/chase/runtime/cChaseTrail.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/sys/Layers.h"
#include "game/sys/mbUILayouter.h" // the layout anchor as a field type

#include <algorithm>
#include <cmath>

namespace ChaseTrailDetail {

namespace {

// The two keys and the blend for age t over c keys (c > 0).
void Keys(float t, int32_t c, int32_t& a, int32_t& b, float& f) {
    // With 3 keys and t = 0.75, x is 1.5, so the keys are 1 and 2 and the blend is 0.5.
    const float x = t * float(c - 1);
    a = int32_t(std::floor(x));
    b = TavroEngine::Mathf::Clamp(int32_t(std::ceil(x)), 1, c - 1);
    f = TavroEngine::Mathf::InverseLerp(float(a), float(b), x);
    // Brings both keys back into the array: a single key gives 0 and 0, and an age beyond the
    // lifetime stays on the last key.
    a = std::clamp(a, 0, c - 1);
    b = std::clamp(b, 0, c - 1);
}

} // namespace

RibbonMesh BuildCommon(const std::vector<Point>& points, float now, float lifeTime,
                       const Ref<System::Array<TavroEngine::Color>>& colors, const Ref<System::Array<float>>& sizes,
                       std::vector<float>& halfSizes) {
    const auto n = int32_t(points.size());
    RibbonMesh mesh;
    mesh.vertices = MakeRef<System::Array<TavroEngine::Vector3>>(2 * n);
    mesh.colors = MakeRef<System::Array<TavroEngine::Color>>(2 * n);
    mesh.uv = MakeRef<System::Array<TavroEngine::Vector2>>(2 * n);
    mesh.triangles = MakeRef<System::Array<int32_t>>(6 * (n - 1));
    halfSizes.assign(size_t(n), 0.0f);
    const float first = points.front().timeCreated;
    const float last = points.back().timeCreated;
    // The front point is the oldest, so u runs from 0 at the newest to 1 at the oldest: between
    // times 2 and 4, a point made at 3 gets 0.5.
    const float span = last - first;
    const int32_t c = colors != nullptr ? colors->Length() : 0;
    const int32_t s = sizes != nullptr ? sizes->Length() : 0;
    for (int32_t i = 0; i < n; ++i) {
        const Point& p = points[size_t(i)];
        // A lifetime of zero or less counts as fully aged, which avoids the division.
        const float t = lifeTime > 0 ? (now - p.timeCreated) / lifeTime : 1.0f;
        TavroEngine::Color colour = TavroEngine::Color::Lerp(TavroEngine::Color::white(), TavroEngine::Color::clear(), t);
        int32_t a = 0, b = 0;
        float f = 0;
        if (c > 0) {
            Keys(t, c, a, b, f);
            colour = TavroEngine::Color::Lerp((*colors)[a], (*colors)[b], f);
        }
        // Sizes are halved because the callers apply them to both sides. Without size keys the
        // half widths stay 0.
        if (s > 0) {
            Keys(t, s, a, b, f);
            halfSizes[size_t(i)] = TavroEngine::Mathf::Lerp((*sizes)[a], (*sizes)[b], f) * 0.5f;
        }
        (*mesh.colors)[2 * i] = (*mesh.colors)[2 * i + 1] = colour;
        // Points sampled in one instant have no span of age: all take u = 0 rather than a division by zero.
        const float u = span > 0 ? (last - p.timeCreated) / span : 0.0f;
        (*mesh.uv)[2 * i] = TavroEngine::Vector2(u, 0);
        (*mesh.uv)[2 * i + 1] = TavroEngine::Vector2(u, 1);
        if (i > 0) {
            // For i = 1 the triangles are 0, 1, 2 and 3, 2, 1: they share the edge between 1 and 2
            // and wind the same way.
            int32_t* tri = &(*mesh.triangles)[6 * (i - 1)];
            tri[0] = 2 * i - 2;
            tri[1] = 2 * i - 1;
            tri[2] = 2 * i;
            tri[3] = 2 * i + 1;
            tri[4] = 2 * i;
            tri[5] = 2 * i - 1;
        }
    }
    return mesh;
}

} // namespace ChaseTrailDetail

namespace ChaseTrailSteps {

using Point = ChaseTrailDetail::Point;
using V3 = TavroEngine::Vector3;

// The emission countdown: a time that reaches exactly 0 stops emission like a negative one.
template <class Trail> void CountEmission(Trail& trail) {
    if (!trail._emit || trail._emitTime == 0)
        return;
    trail._emitTime -= TavroEngine::Time::deltaTime();
    // An _emitTime of 0 means no time limit, so a spent time must not stay there. Being negative,
    // it also makes the next countdown clear an _emit that was set again without a new time.
    if (trail._emitTime == 0)
        trail._emitTime = -1;
    if (trail._emitTime < 0)
        trail._emit = false;
}

// The pace in reference mode: answers whether this frame is processed.
template <class Trail> bool Paced(Trail& trail, float interval) {
    if (trail._refer == nullptr)
        return true;
    trail.m_CurrentTime -= TavroEngine::Time::deltaTime();
    if (trail.m_CurrentTime > 0)
        return false;
    // Adding the interval keeps the overshoot: ending at -0.006 leaves 0.027 to wait. After a long
    // frame the counter stays below zero and the following frames are processed until it has
    // caught up.
    trail.m_CurrentTime += interval;
    return true;
}

// The newest point and the newest smoothed point go to the sample; the newest point moves with it every smoothed
// entry it still stands as.
template <class Trail> void MoveNewest(Trail& trail, const Point& sample) {
    const auto move = [&](Point& p) {
        p.basePosition = sample.basePosition;
        p.tipPosition = sample.tipPosition;
    };
    if (!trail._points.empty()) {
        Point& newest = trail._points.back();
        move(newest);
        if (newest.shared != 0)
            for (Point& p : trail._smoothedPoints)
                if (p.shared == newest.shared)
                    move(p);
    }
    // The last smoothed entry may be a spline point with shared 0, which the search above does not
    // reach; it has to move too so that the ribbon's end stays at the sample.
    if (!trail._smoothedPoints.empty())
        move(trail._smoothedPoints.back());
}

// The identity of the next sampled point (process-wide, so no two trails' points share one).
uint64_t NextSample() {
    static uint64_t next = 0;
    return ++next;
}

// Sampling and smoothing while emitting. `current` is the trail-space position compared with the last point's.
template <class Trail> void Emit(Trail& trail, const V3& current, Point sample, bool bendOnTips, int32_t used) {
    const float d2 = (current - trail._lastPosition).sqrMagnitude();
    auto& points = trail._points;
    auto& smoothed = trail._smoothedPoints;
    // The distance is taken from where the last point was made, not from where it was dragged to,
    // so slow movement adds up: with a minimum of 0.1, two steps of 0.06 make 0.12 and pass.
    if (d2 <= trail._minVertexDistanceSqr) {
        MoveNewest(trail, sample);
    } else {
        const size_t n = points.size();
        // The first four points, and all points in reference mode, need only the minimum distance.
        // Otherwise a new point takes a long gap or a bend, and straight movement just drags the
        // newest point along.
        bool make = n < 4 || trail._refer != nullptr || d2 > trail._maxVertexDistanceSqr;
        if (!make) {
            auto at = [&](size_t i) { return bendOnTips ? points[i].tipPosition : points[i].basePosition; };
            // Compares the last two stored segments. The newest point was placed by an earlier
            // step, so the present sample is not yet part of the bend.
            make = V3::Angle(at(n - 2) - at(n - 3), at(n - 1) - at(n - 2)) > trail._maxAngle;
        }
        if (make) {
            sample.timeCreated = TavroEngine::Time::time();
            sample.shared = NextSample();
            points.push_back(sample);
            trail._lastPosition = current;
            // Later points add subdivisions + 1 entries each, as room for the spline to fill
            // below: with 4 subdivisions, 4 points give 1 + 3 * 5 = 16 entries.
            if (points.size() == 1)
                smoothed.push_back(sample);
            else
                for (int32_t i = 0; i <= trail.subdivisions; ++i)
                    smoothed.push_back(sample);
        } else {
            MoveNewest(trail, sample);
        }
    }
    if (points.size() < 4)
        return;
    // Only the newest stretch is smoothed again; older entries keep the shape they had when they
    // left this window.
    const int32_t m = std::min<int32_t>(used, int32_t(points.size()));
    const size_t from = points.size() - size_t(m);
    auto bases = MakeRef<System::Array<V3>>(m);
    auto tips = MakeRef<System::Array<V3>>(m);
    for (int32_t i = 0; i < m; ++i) {
        (*bases)[i] = points[from + size_t(i)].basePosition;
        (*tips)[i] = points[from + size_t(i)].tipPosition;
    }
    std::vector<V3> baseCurve, tipCurve;
    for (const V3& p : cChaseInterpolate::NewCatmullRom(bases, trail.subdivisions, false))
        baseCurve.push_back(p);
    if (bendOnTips)
        for (const V3& p : cChaseInterpolate::NewCatmullRom(tips, trail.subdivisions, false))
            tipCurve.push_back(p);
    const auto k = int32_t(baseCurve.size());
    const float firstTime = points[from].timeCreated;
    const float lastTime = points.back().timeCreated;
    for (int32_t i = 0; i < k; ++i) {
        // Lines the curve up with the end of the smoothed list: 16 curve points over 30 entries go
        // to 14 to 29. If ageing has left only 10 entries, the first 6 curve points have no place
        // and are skipped.
        const int64_t index = int64_t(smoothed.size()) - k + i;
        if (index < 0 || index >= int64_t(smoothed.size()))
            continue;
        // A point of the spline's own: no longer the sample it stood for.
        Point& p = smoothed[size_t(index)];
        p.basePosition = baseCurve[size_t(i)];
        p.tipPosition = bendOnTips ? tipCurve[size_t(i)] : V3();
        p.timeCreated = TavroEngine::Mathf::Lerp(firstTime, lastTime, float(i) / float(k));
        p.shared = 0;
    }
}

template <class Trail> void RemoveOld(Trail& trail, std::vector<Point>& list) {
    const float now = TavroEngine::Time::time();
    // Strictly greater: a point exactly as old as _lifeTime stays for this step and takes the last
    // key.
    std::erase_if(list, [&](const Point& p) { return now - p.timeCreated > trail._lifeTime; });
}

// Drops dead points; an emptied list clears the mesh. Answers whether there are 2 smoothed points to draw.
template <class Trail> bool Age(Trail& trail) {
    trail.RemoveOldPoints(trail._points);
    if (trail._points.empty() && trail._trailMesh != nullptr)
        trail._trailMesh->Clear();
    trail.RemoveOldPoints(trail._smoothedPoints);
    if (trail._smoothedPoints.empty() && trail._trailMesh != nullptr)
        trail._trailMesh->Clear();
    // Neighbours reads p[1] and BuildCommon's first quad needs a pair, so the callers stop here
    // with fewer than 2.
    return trail._smoothedPoints.size() >= 2;
}

template <class Trail> void Assign(Trail& trail, const ChaseTrailDetail::RibbonMesh& mesh) {
    if (trail._trailMesh == nullptr)
        return;
    // Clearing first drops the old triangles, which could point past the end of a shorter vertex
    // array; the new ones go in last for the same reason.
    trail._trailMesh->Clear();
    trail._trailMesh->set_vertices(mesh.vertices);
    trail._trailMesh->set_colors(mesh.colors);
    trail._trailMesh->set_uv(mesh.uv);
    trail._trailMesh->set_triangles(mesh.triangles);
}

// The neighbours of point i for the side direction: inside its two neighbours, the first uses (p0, p1) and the
// last its own position and the one beyond it on the line from its predecessor.
void Neighbours(const std::vector<Point>& p, size_t i, V3& prev, V3& next) {
    const size_t n = p.size();
    if (i == 0) {
        prev = p[0].basePosition;
        next = p[1].basePosition;
    } else if (i == n - 1) {
        prev = p[n - 1].basePosition;
        // Mirrors the predecessor through the last point, so the direction is that of the final
        // segment: positions 3 and 5 give 5 and 7.
        next = p[n - 1].basePosition * 2.0f - p[n - 2].basePosition;
    } else {
        prev = p[i - 1].basePosition;
        next = p[i + 1].basePosition;
    }
}

template <class Trail> void MakeRibbonObject(Trail& trail, const Obj<TavroEngine::Transform>& parent, V3 local) {
    trail._trailObject = TavroEngine::GameObject::Create(u"Trail");
    const Obj<TavroEngine::Transform> t = trail._trailObject->transform();
    // Under a parent the mesh lives in the parent's space. Without one it sits unrotated at the
    // world origin, so vertices are world positions and local is not used.
    if (parent != nullptr) {
        t->set_parent(parent);
        t->set_localPosition(local);
        t->set_localRotation(TavroEngine::Quaternion::identity());
    } else {
        t->set_position(V3(0, 0, 0));
        t->set_rotation(TavroEngine::Quaternion::identity());
    }
    t->set_localScale(V3(1, 1, 1));
    const Obj<TavroEngine::MeshFilter> filter = trail._trailObject->template AddComponent<TavroEngine::MeshFilter>();
    trail._trailObject->template AddComponent<TavroEngine::MeshRenderer>()->set_material(trail._material);
    trail._trailMesh = TavroEngine::Mesh::Create();
    trail._trailMesh->set_name(trail.gameObject()->name() + System::String(u"TrailMesh"));
    filter->set_mesh(trail._trailMesh);
    // Squared once here so that Emit compares without a root; later changes to the distances have
    // no effect until a ribbon is made again.
    trail._minVertexDistanceSqr = trail._minVertexDistance * trail._minVertexDistance;
    trail._maxVertexDistanceSqr = trail._maxVertexDistance * trail._maxVertexDistance;
}

template <class Trail> void DestroyRibbon(Trail& trail) {
    // The handles are set to null, so a repeated call, such as OnDisable after an auto-destruct,
    // finds nothing left to do.
    if (trail._trailObject != nullptr) {
        if (const auto renderer = trail._trailObject->template GetComponent<TavroEngine::MeshRenderer>()) {
            // The renderer's own instance; asking a renderer without any material would make it a default one
            // just to destroy it.
            if (renderer->sharedMaterial() != nullptr)
                TavroEngine::Object::Destroy(renderer->material());
            renderer->set_material(nullptr);
        }
        if (const auto filter = trail._trailObject->template GetComponent<TavroEngine::MeshFilter>()) {
            if (const auto mesh = filter->mesh())
                TavroEngine::Object::Destroy(mesh);
            filter->set_mesh(nullptr);
        }
        TavroEngine::Object::Destroy(trail._trailObject);
        trail._trailObject = nullptr;
    }
    if (trail._trailMesh != nullptr) {
        trail._trailMesh->Clear();
        TavroEngine::Object::Destroy(trail._trailMesh);
        trail._trailMesh = nullptr;
    }
}

} // namespace ChaseTrailSteps

void ChaseTrailDetail::FlatRibbon(const std::vector<Point>& p, const std::vector<float>& half, float width,
                                  System::Array<TavroEngine::Vector3>& v) {
    using namespace ChaseTrailSteps;
    for (size_t i = 0; i < p.size(); ++i) {
        V3 prev, next;
        Neighbours(p, i, prev, next);
        const V3 d = (next - prev).normalized();
        // The direction turned by a quarter in the XY plane: moving along (1, 0) with a half width
        // of 1 puts a at (0, -1) and b at (0, 1).
        const V3 side = V3(d.y, -d.x, 0) * (half[i] + width);
        const V3 base = p[i].basePosition;
        const V3 a = base + side, b = base - side;
        const auto at = int32_t(2 * i);
        if (i == 0) {
            v[0] = a;
            v[1] = b;
            continue;
        }
        // Keep the flat ribbon from folding over itself in a tight turn: when the previous edge straddles this
        // point, the side that would cross back keeps its previous vertex.
        const float ea = V3::Dot(v[at - 2] - base, d);
        const float eb = V3::Dot(v[at - 1] - base, d);
        if (ea * eb < 0) {
            // ea and eb tell how far the previous a and b lie ahead of this point along d. With ea
            // = -1 and eb = 0.5, b is already ahead and is held while a moves on.
            if (ea <= 0) {
                v[at] = a;
                v[at + 1] = v[at - 1];
            } else {
                v[at] = v[at - 2];
                v[at + 1] = b;
            }
        } else {
            v[at] = a;
            v[at + 1] = b;
        }
    }
}

// ---- cChaseTrail ----

TavroEngine::Vector3 cChaseTrail::GetPosition(TavroEngine::Vector3 pos) {
    // Samples, the last position and the camera all go through here, so that they are compared in
    // one space.
    return _refer != nullptr ? _refer->InverseTransformPoint(pos) : pos;
}

void cChaseTrail::RemoveOldPoints(std::vector<Point>& pointList) {
    using namespace ChaseTrailSteps;
    RemoveOld(*this, pointList);
}

void cChaseTrail::DestroyTrailObject() {
    using namespace ChaseTrailSteps;
    DestroyRibbon(*this);
}

cChaseTrail::Point cChaseTrail::Sample() {
    Point p;
    p.basePosition = GetPosition(_base->position());
    p.tipPosition = GetPosition(_tip->position());
    return p;
}

void cChaseTrail::Start() {
    using namespace ChaseTrailSteps;
    if (_base == nullptr)
        return;
    _lastPosition = GetPosition(transform()->position());
    MakeRibbonObject(*this, _refer, V3(0, 0, 0));
    if (_tip == nullptr)
        _tip = _base;
    m_CurrentTime = DELTA_TIME;
}

void cChaseTrail::Update() {
    using namespace ChaseTrailSteps;
    if (!_use || _base == nullptr)
        return;
    // Counted before the pacing, so the time runs down on skipped frames too.
    CountEmission(*this);
    if (!Paced(*this, DELTA_TIME))
        return;
    // Waits until the last sample has aged out, so the ribbon fades before the object goes.
    if (!_emit && _points.empty() && _autoDestruct) {
        DestroyTrailObject();
        Destroy(gameObject());
    }
    const Obj<TavroEngine::Camera> camera = TavroEngine::Camera::main();
    if (camera == nullptr)
        return;
    if (_tip == nullptr)
        _tip = _base;
    if (_emit)
        Emit(*this, GetPosition(transform()->position()), Sample(), true, 4);
    if (!Age(*this))
        return;

    std::vector<float> half;
    const auto& p = _smoothedPoints;
    auto mesh = ChaseTrailDetail::BuildCommon(p, TavroEngine::Time::time(), _lifeTime, _colors, _sizes, half);
    auto& v = *mesh.vertices;
    const V3 eye = GetPosition(camera->transform()->position());
    for (size_t i = 0; i < p.size(); ++i) {
        const auto at = int32_t(2 * i);
        // Here the sizes stretch the edge in proportion to its length: base 0, tip 2 and a size of
        // 0.5 give an edge from -0.5 to 2.5.
        if (_width <= 0) {
            const V3 along = p[i].tipPosition - p[i].basePosition;
            v[at] = p[i].basePosition - along * half[i];
            v[at + 1] = p[i].tipPosition + along * half[i];
        } else {
            V3 prev, next;
            Neighbours(p, i, prev, next);
            // At right angles to both the path and the line of sight, so the flat side faces the
            // camera. The tip only serves the bend test in this mode.
            const V3 side = V3::Cross(prev - eye, next - eye).normalized() * (half[i] + _width);
            v[at] = p[i].basePosition + side;
            v[at + 1] = p[i].basePosition - side;
        }
    }
    Assign(*this, mesh);
}

// ---- cChaseTrail2D ----

void cChaseTrail2D::RemoveOldPoints(std::vector<Point>& pointList) {
    using namespace ChaseTrailSteps;
    RemoveOld(*this, pointList);
}

void cChaseTrail2D::DestroyTrailObject() {
    using namespace ChaseTrailSteps;
    DestroyRibbon(*this);
}

// Needs _refer, which Update checks before calling. The base object hangs at the reference's own
// origin, so sampling it gives the reference's position.
void cChaseTrail2D::Start2() {
    using namespace ChaseTrailSteps;
    m_BaseObj = TavroEngine::GameObject::Create(u"base");
    m_BaseObj->transform()->set_parent(_refer);
    m_BaseObj->transform()->set_localPosition(V3(0, 0, 0));
    m_BaseObj->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    _lastPosition = _refer->position();
    MakeRibbonObject(*this, _guiRoot, V3(0, 0, -120));
    if (_guiRoot != nullptr)
        _trailObject->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    // DELTA_FRAME counts frames at 60 per second: 2 gives 0.033 seconds.
    m_CurrentTime = DELTA_FRAME / 60;
    // Emit smooths from 4 points on, so its window must hold at least 4.
    if (BASE_POINT <= 3)
        BASE_POINT = 4;
}

void cChaseTrail2D::Update() {
    using namespace ChaseTrailSteps;
    // This also makes a new ribbon after OnDisable has destroyed the old one. The frame that makes
    // it takes no sample.
    if (_trailObject == nullptr) {
        if (_refer != nullptr)
            Start2();
        return;
    }
    if (!_use)
        return;
    CountEmission(*this);
    if (!Paced(*this, DELTA_FRAME / 60))
        return;
    if (!_emit && _points.empty() && _autoDestruct) {
        DestroyTrailObject();
        Destroy(gameObject());
    }
    if (_emit && _refer != nullptr && m_BaseObj != nullptr) {
        Point sample;
        sample.basePosition = m_BaseObj->transform()->position();
        // With _refer set, a sample beyond the minimum distance makes a point at once, so
        // _maxVertexDistance and _maxAngle play no part here. The tip stays zero because
        // FlatRibbon reads base positions alone.
        Emit(*this, _refer->position(), sample, false, BASE_POINT);
    }
    if (!Age(*this))
        return;

    std::vector<float> half;
    auto mesh = ChaseTrailDetail::BuildCommon(_smoothedPoints, TavroEngine::Time::time(), _lifeTime, _colors, _sizes,
                                              half);
    ChaseTrailDetail::FlatRibbon(_smoothedPoints, half, _width, *mesh.vertices);
    Assign(*this, mesh);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseTrail, "", "Tovrin1.dll") {
    klass.Fields<&cChaseTrail::_emit, &cChaseTrail::_use, &cChaseTrail::_emitTime, &cChaseTrail::_material,
                 &cChaseTrail::_lifeTime, &cChaseTrail::_colors, &cChaseTrail::_sizes, &cChaseTrail::_width,
                 &cChaseTrail::_minVertexDistance, &cChaseTrail::_maxVertexDistance, &cChaseTrail::_maxAngle,
                 &cChaseTrail::_autoDestruct, &cChaseTrail::subdivisions, &cChaseTrail::_base, &cChaseTrail::_tip,
                 &cChaseTrail::_refer>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseTrail2D, "", "Tovrin1.dll") {
    klass.Fields<&cChaseTrail2D::TRAIL_LAYOUT, &cChaseTrail2D::BASE_POINT, &cChaseTrail2D::DELTA_FRAME,
                 &cChaseTrail2D::_emit, &cChaseTrail2D::_use, &cChaseTrail2D::_emitTime, &cChaseTrail2D::_material,
                 &cChaseTrail2D::_lifeTime, &cChaseTrail2D::_colors, &cChaseTrail2D::_sizes, &cChaseTrail2D::_width,
                 &cChaseTrail2D::_minVertexDistance, &cChaseTrail2D::_maxVertexDistance, &cChaseTrail2D::_maxAngle,
                 &cChaseTrail2D::_autoDestruct, &cChaseTrail2D::subdivisions, &cChaseTrail2D::_refer,
                 &cChaseTrail2D::_guiRoot>();
}
