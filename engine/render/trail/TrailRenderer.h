#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/renderer/Renderer.h"

// The strip one camera draws of a trail: two vertices per point, position in camera space, colour, uv.
struct TrailStripVertex {
    Vector3f position;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(TrailStripVertex) == 24);

struct TrailStripParameters {
    TrailStripVertex* vertices = nullptr;
    MinMaxAABB* bounds = nullptr;
    const ColorRGBA32* colors = nullptr; // five: at 0, 1/4, 1/2, 3/4 and 1 of the trail's length
    Matrix4x4f viewMatrix;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};

// Builds the camera-facing strip of `count` points (newest first): the head at t = 0, tapering from the start to
// the end width, coloured from the five-colour table; `bounds` grows to enclose the (world-space) points.
void BuildTrailStrip(const TrailStripParameters& parameters, const Vector3f* points, int count);
// The colour at t (0 .. 1) of the five-colour table, blended in 8-bit steps.
uint32_t TrailColorAt(const ColorRGBA32* colors, float t);

// Leaves a ribbon behind its moving game object: world positions recorded when the object moved far enough,
// forgotten after m_Time seconds, drawn as a camera-facing strip. It stays on the renderer update list every
// frame, and can destroy its game object once its trail has shown and died out. Main thread only.
class TrailRenderer : public Renderer {
    TAVRO_DECLARE_OBJECT_CLASS(TrailRenderer, Renderer, 96, false)

    TrailRenderer(MemLabelId label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    static void InitializeClass();

    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    void OnTransformChangedMask();

    float GetTime() const { return m_Time; }
    void SetTime(float time) { m_Time = time; }
    float GetStartWidth() const { return m_StartWidth; }
    void SetStartWidth(float width) { m_StartWidth = width; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetEndWidth(float width) { m_EndWidth = width; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    bool GetAutodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool value) { m_Autodestruct = value; }
    ColorRGBA32* GetColors() { return m_Colors; }
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    const MinMaxAABB& GetTrailBounds() const { return m_TrailBounds; }
    bool WasShowing() const { return m_WasShowing != 0; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    uint8_t m_TransformMoved = 0;
    uint8_t m_WasShowing = 0;
    std::vector<Vector3f> m_Positions; // newest first
    std::vector<float> m_Times;
    MinMaxAABB m_TrailBounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    ColorRGBA32 m_Colors[5];
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    float m_Time = 0.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
    // Filled before each strip is built (the view matrix starts as identity).
    TrailStripParameters m_StripParameters;
};
