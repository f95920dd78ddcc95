#pragma once

// Fading ribbons behind moving things of the chase.
// - cChaseTrail: a 3D ribbon swept between a base and a tip transform (the bike's trail effect), optionally kept in
//   the local space of a reference transform (then processed at most 30 times a second) and optionally turned to
//   face the camera (_width > 0).
// - cChaseTrail2D: a flat ribbon on the 2D layer behind a point that follows a reference transform (the homing
//   effects set Refer and GuiRoot); its ribbon is made on the first update that has a reference.
// Both sample points while emitting, let them age out after _lifeTime, smooth the newest ones with the Catmull-Rom
// spline of cChaseInterpolate and rebuild one mesh every processed step with colours, widths and texture
// coordinates over the points' age. Each owns its "Trail" object, its mesh and the ribbon's material instance and
// destroys them itself (DestroyTrailObject, also on disable). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Array.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
class Material;
class Mesh;
class Transform;
} // namespace TavroEngine

namespace ChaseTrailDetail {

// A sampled point. A newly made point stands in the sampled list and `subdivisions` + 1 times in the smoothed list
// as one point: moving the newest point moves every smoothed entry it still stands as, until the spline puts points
// of its own there. `shared` names the sample those entries stand for (0: a point of its own, as the spline's are).
struct Point {
    float timeCreated = 0;
    TavroEngine::Vector3 basePosition;
    TavroEngine::Vector3 tipPosition;
    uint64_t shared = 0;
};

// The arrays of one ribbon mesh, in the order they are assigned.
struct RibbonMesh {
    Ref<System::Array<TavroEngine::Vector3>> vertices;
    Ref<System::Array<TavroEngine::Color>> colors;
    Ref<System::Array<TavroEngine::Vector2>> uv;
    Ref<System::Array<int32_t>> triangles;
};

// Colours, texture coordinates and triangles of N = points.size() ≥ 2 points at `now`; the half widths per point
// in `halfSizes`. Vertices are left for the caller.
RibbonMesh BuildCommon(const std::vector<Point>& points, float now, float lifeTime,
                       const Ref<System::Array<TavroEngine::Color>>& colors, const Ref<System::Array<float>>& sizes,
                       std::vector<float>& halfSizes);

// The flat ribbon's vertices (2 per point) on the base positions, with the per-point half widths plus `width` to
// each side; an edge that would fold back over its predecessor in a tight turn keeps the predecessor's vertex.
void FlatRibbon(const std::vector<Point>& points, const std::vector<float>& halfSizes, float width,
                System::Array<TavroEngine::Vector3>& vertices);

} // namespace ChaseTrailDetail

class cChaseTrail : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseTrail, TavroEngine::ScriptBehaviour)

public:
    using Point = ChaseTrailDetail::Point;
    static constexpr float DELTA_TIME = 0.033333335f;

    bool _emit = true;
    bool _use = true;
    float _emitTime = 0;
    Obj<TavroEngine::Material> _material;
    float _lifeTime = 1.0f;
    Ref<System::Array<TavroEngine::Color>> _colors;
    Ref<System::Array<float>> _sizes;
    float _width = 0;
    float _minVertexDistance = 0.1f;
    float _maxVertexDistance = 10.0f;
    float _minVertexDistanceSqr = 0;
    float _maxVertexDistanceSqr = 0;
    float _maxAngle = 3.0f;
    bool _autoDestruct = false;
    int32_t subdivisions = 4;
    Obj<TavroEngine::Transform> _base;
    Obj<TavroEngine::Transform> _tip;
    Obj<TavroEngine::Transform> _refer;
    std::vector<Point> _points;
    std::vector<Point> _smoothedPoints;
    Obj<TavroEngine::GameObject> _trailObject;
    Obj<TavroEngine::Mesh> _trailMesh;
    TavroEngine::Vector3 _lastPosition;
    float m_CurrentTime = 0;

    void set_Emit(bool value) { _emit = value; }
    void set_Use(bool value) { _use = value; }
    void set_Refer(const Obj<TavroEngine::Transform>& value) { _refer = value; }

    void Start();
    void Update();
    void OnDisable() { DestroyTrailObject(); }
    TavroEngine::Vector3 GetPosition(TavroEngine::Vector3 pos);
    void RemoveOldPoints(std::vector<Point>& pointList);
    void DestroyTrailObject();

private:
    Point Sample();
};

class cChaseTrail2D : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseTrail2D, TavroEngine::ScriptBehaviour)

public:
    using Point = ChaseTrailDetail::Point;

    Tovrin1::Sys::eLayout TRAIL_LAYOUT = Tovrin1::Sys::eLayout::CENTER;
    int32_t BASE_POINT = 4;
    float DELTA_FRAME = 2;
    bool _emit = true;
    bool _use = true;
    float _emitTime = 0;
    Obj<TavroEngine::Material> _material;
    float _lifeTime = 1.0f;
    Ref<System::Array<TavroEngine::Color>> _colors;
    Ref<System::Array<float>> _sizes;
    float _width = 0;
    float _minVertexDistance = 0.1f;
    float _maxVertexDistance = 10.0f;
    float _minVertexDistanceSqr = 0;
    float _maxVertexDistanceSqr = 0;
    float _maxAngle = 3.0f;
    bool _autoDestruct = false;
    int32_t subdivisions = 4;
    Obj<TavroEngine::Transform> _refer;
    Obj<TavroEngine::Transform> _guiRoot;
    std::vector<Point> _points;
    std::vector<Point> _smoothedPoints;
    Obj<TavroEngine::GameObject> _trailObject;
    Obj<TavroEngine::Mesh> _trailMesh;
    TavroEngine::Vector3 _lastPosition;
    float m_CurrentTime = 0;
    Obj<TavroEngine::GameObject> m_BaseObj;

    void set_Emit(bool value) { _emit = value; }
    void set_Use(bool value) { _use = value; }
    void set_Refer(const Obj<TavroEngine::Transform>& value) { _refer = value; }
    void set_GuiRoot(const Obj<TavroEngine::Transform>& value) { _guiRoot = value; }

    void Start() { _trailObject = nullptr; }
    void Start2();
    void Update();
    void OnDisable() { DestroyTrailObject(); }
    TavroEngine::Vector3 GetPosition(TavroEngine::Vector3 pos) { return pos; }
    void RemoveOldPoints(std::vector<Point>& pointList);
    void DestroyTrailObject();
};
