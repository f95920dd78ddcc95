/*
 * Records where a moving object has been and draws that path as a ribbon facing the camera. A
 * transform message only sets a flag; the next UpdateRenderer drops expired points, adds one if
 * the object went far enough and grows the bounds. Render copies the points, moves the head to the
 * object's present position, lets BuildTrailStrip write the vertices and replaces the bounds with
 * freshly measured ones. Positions and times are parallel lists, so they must be changed together.
 */
#include "engine/render/trail/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/DelayedDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/VertexData.h"
#include "engine/gfx/MaterialPropertyBlock.h"

namespace {

void OnTrailTransformChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<TrailRenderer*>(receiver)->OnTransformChangedMask();
}

constexpr uint32_t kTrailChannels = kVertexChannelPosition | kVertexChannelColor | kVertexChannelUV;
constexpr int kTrailStripMode = 1; // non-indexed triangle strip

} // namespace

uint32_t TrailColorAt(const ColorRGBA32* colors, float t) {
    // Scales t to 18 bits: the top two pick the table entry, the next eight are the blend weight.
    // At t = 0.5, k is 131071, giving entry 1 with weight 255, just short of colour 2. At t = 1
    // the entry is 3, so entry + 1 stays inside the five colours.
    const uint32_t k = uint32_t(t * 262143.0f);
    const uint32_t entry = std::min<uint32_t>(k >> 16, 3);
    const uint32_t a = colors[entry].GetUInt32(), b = colors[entry + 1].GetUInt32();
    const uint32_t w = (k >> 8) & 255;
    // Blends two channels in one multiplication, 16 bits apart. A negative difference wraps
    // around, but adding a back and masking leaves the right bytes: from 255 to 0 at weight 128
    // gives 127.
    const uint32_t rb = ((a & 0x00FF00FFu) + ((((b & 0x00FF00FFu) - (a & 0x00FF00FFu)) * w) >> 8)) & 0x00FF00FFu;
    // The other two channels are first moved down 8 bits; multiplying by the weight brings them
    // back up, so no shift follows.
    const uint32_t ga = (((((b >> 8) & 0x00FF00FFu) - ((a & 0xFF00FF00u) >> 8)) * w) + (a & 0xFF00FF00u)) & 0xFF00FF00u;
    return rb | ga;
}

void BuildTrailStrip(const TrailStripParameters& parameters, const Vector3f* points, int count) {
    // A single point has no segment to widen, and count - 1 would make t 0 / 0.
    if (count < 2)
        return;
    // The camera-space points are made as the walk reaches them (the current, its neighbours): the strip needs no
    // array of its own.
    for (int i = 0; i < count; ++i)
        parameters.bounds->Encapsulate(points[i]);
    Vector3f previous;
    Vector3f p = parameters.viewMatrix.MultiplyPoint3(points[0]);
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(count - 1);
        Vector3f d;
        Vector3f next;
        if (i + 1 < count) {
            next = parameters.viewMatrix.MultiplyPoint3(points[i + 1]);
            d = p - next;
        } else {
            // The last point has no successor and reuses the segment that leads to it, taken in
            // the same direction so that the two sides do not swap at the tail.
            d = previous - p;
        }
        // Side: the screen-space perpendicular of the segment (the cross product of the view ray and the segment).
        float sx = p.y * d.z - p.z * d.y, sy = p.z * d.x - p.x * d.z;
        const float length = std::sqrt(sx * sx + sy * sy);
        // Widths 1 and 0 at t = 0.25 give a ribbon 0.75 wide, so 0.375 to each side.
        const float half = (parameters.startWidth * (1.0f - t) + parameters.endWidth * t) * 0.5f;
        if (length > 0.0f) {
            sx = sx / length * half;
            sy = sy / length * half;
        } else {
            // Coinciding points, or a segment along the view ray, have no perpendicular: the strip
            // narrows to the point itself instead of dividing by zero.
            sx = sy = 0.0f;
        }
        const uint32_t color = TrailColorAt(parameters.colors, t);
        TrailStripVertex& left = parameters.vertices[2 * i];
        TrailStripVertex& right = parameters.vertices[2 * i + 1];
        left = {Vector3f(p.x - sx, p.y - sy, p.z), color, t, 1.0f};
        right = {Vector3f(p.x + sx, p.y + sy, p.z), color, t, 0.0f};
        previous = p;
        p = next;
    }
}

TrailRenderer::TrailRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererTrail) {}
TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnTrailTransformChanged, kIntParameter);
}

void TrailRenderer::Reset() {
    Super::Reset();
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    for (int i = 0; i < 4; ++i)
        m_Colors[i] = ColorRGBA32(255, 255, 255, 255);
    // Entries 0 to 3 are opaque, so only the last quarter of the trail fades out.
    m_Colors[4] = ColorRGBA32(255, 255, 255, 0);
    // Makes the next update record a first point even if the object has not moved.
    m_TransformMoved = 1;
    m_Positions.clear();
    m_Times.clear();
}

// Sampling waits for UpdateRenderer, so several moves between two updates add at most one point.
void TrailRenderer::OnTransformChangedMask() {
    TransformChanged();
    m_TransformMoved = 1;
}

void TrailRenderer::UpdateRenderer() {
    Super::UpdateRenderer();
    const float now = float(GetGameTime());
    // The oldest point is at the back, so the loop can stop at the first one still alive. With
    // m_Time at 5, a point recorded at 10 goes once now exceeds 15.
    while (!m_Positions.empty() && now > m_Time + m_Times.back()) {
        m_Positions.pop_back();
        m_Times.pop_back();
    }
    if (m_TransformMoved) {
        const Vector3f p = GetTransform().GetPosition();
        // Distance is measured from the last recorded point, not from the last update, so slow
        // movement adds up until it passes the minimum. An empty list takes the point whatever the
        // distance.
        const Vector3f delta = m_Positions.empty() ? Vector3f() : p - m_Positions.front();
        if (m_Positions.empty() ||
            delta.x * delta.x + delta.y * delta.y + delta.z * delta.z > m_MinVertexDistance * m_MinVertexDistance) {
            m_Positions.insert(m_Positions.begin(), p);
            m_Times.insert(m_Times.begin(), now);
        }
        // Half the larger width leaves room for the ribbon's sides. The box can only grow here;
        // Render is where it shrinks again.
        const float r = std::max(m_StartWidth, m_EndWidth) * 0.5f;
        const Vector3f newest = m_Positions.front();
        m_TrailBounds.Encapsulate(newest - Vector3f(r, r, r));
        m_TrailBounds.Encapsulate(newest + Vector3f(r, r, r));
        BoundsChanged();
    }
    // Two points are the fewest Render draws. Autodestruct needs m_WasShowing, or a new object
    // would be destroyed before it had left any trail.
    if (m_Positions.size() >= 2) {
        m_WasShowing = 1;
    } else if (m_Autodestruct && m_WasShowing && GameObject::IsWorldPlaying()) {
        if (GameObject* gameObject = GetGameObject())
            DestroyObjectDelayed(gameObject, -100.0f);
    }
    // Requested even when nothing moved, because points also expire through time alone.
    SetNeedsUpdate(true);
    m_TransformMoved = 0;
}

void TrailRenderer::UpdateTransformInfo() {
    Transform& transform = GetTransform();
    TransformInfo& info = m_TransformInfo;
    info.transformType = transform.CalculateTransformMatrix(info.worldMatrix);
    info.invScale = 1.0f;
    // The trail bounds are already in world space, so the local box is derived from the world box,
    // by undoing position and rotation only.
    info.worldAABB = AABB(m_TrailBounds);
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    InverseTransformAABBByPositionRotation(info.worldAABB, position, rotation, info.localAABB);
}

void TrailRenderer::Render(int, const VertexChannelBindings& channels) {
    const int n = int(m_Positions.size());
    if (n < 2)
        return;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    GfxDevice* device = GetGfxDevicePtr();
    if (camera == nullptr || device == nullptr)
        return;
    // The head follows the object exactly, so the strip is built from a copy. A trail of up to 166 points copies
    // onto the stack; a longer one into the temporary allocator, so a draw makes no heap allocation.
    // 166 points stay under 2000 bytes; the buffer is left unfilled, the copy fills it.
    constexpr int kStackPoints = 166;
    alignas(16) unsigned char stackBytes[kStackPoints * sizeof(Vector3f)];
    Vector3f* const stackPoints = reinterpret_cast<Vector3f*>(stackBytes);
    Vector3f* points = n <= kStackPoints
                           ? stackPoints
                           : static_cast<Vector3f*>(TAVRO_MALLOC(kMemTempAlloc, size_t(n) * sizeof(Vector3f)));
    std::memcpy(static_cast<void*>(points), m_Positions.data(), size_t(n) * sizeof(Vector3f));
    points[0] = GetTransform().GetPosition();
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kTrailChannels, 2 * n, 0, kTrailStripMode, vertices, indices)) {
        if (points != stackPoints)
            TAVRO_FREE(kMemTempAlloc, points);
        return;
    }
    MinMaxAABB box;
    TrailStripParameters& parameters = m_StripParameters;
    parameters.vertices = static_cast<TrailStripVertex*>(vertices);
    parameters.bounds = &box;
    parameters.colors = m_Colors;
    parameters.viewMatrix = camera->GetWorldToCameraMatrix();
    parameters.startWidth = m_StartWidth;
    parameters.endWidth = m_EndWidth;
    BuildTrailStrip(parameters, points, n);
    parameters.vertices = nullptr; // neither the locked chunk nor the local box outlives this draw
    parameters.bounds = nullptr;
    if (points != stackPoints)
        TAVRO_FREE(kMemTempAlloc, points);
    vbo.ReleaseChunk(2 * n, 0);
    const float r = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    box.m_Min = box.m_Min - Vector3f(r, r, r);
    box.m_Max = box.m_Max + Vector3f(r, r, r);
    // Assigning the new box, rather than growing the old one, lets it shrink as points expire. An
    // identical box raises no BoundsChanged.
    if (!(box.m_Min == m_TrailBounds.m_Min) || !(box.m_Max == m_TrailBounds.m_Max)) {
        m_TrailBounds = box;
        BoundsChanged();
    }
    Matrix4x4f cameraToWorld;
    // The vertices are in camera space, so the inverse of the view matrix serves as the world
    // matrix that takes them back to world space.
    InvertMatrix4x4Full(parameters.viewMatrix, cameraToWorld);
    device->SetWorldMatrix(cameraToWorld.m_Data);
    if (m_CustomProperties != nullptr) {
        device->SetMaterialProperties(*m_CustomProperties);
    }
    vbo.DrawChunk(channels);
}
