// Trail renderers: points recorded as the object moves (no closer than the minimum distance), forgotten after their
// lifetime, the bounds grown around them; the camera-facing strip with its widths, texture coordinates and colour
// table; the stored form.
#include "engine/render/trail/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "tests/support/RenderContent.h"

namespace {

class TrailClock : public ITimeManager {
public:
    double GetCurTime() const override { return time; }
    int32_t GetFrameCount() const override { return 0; }
    double time = 0.0;
};

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Previous = GetITimeManager();
        SetITimeManager(&m_Clock);
        m_Object = CreateGameObject("Trail", {"Transform", "TrailRenderer"});
        m_Trail = m_Object->QueryComponent<TrailRenderer>();
    }
    void TearDown() override {
        DestroyObjectImmediate(m_Object);
        Renderer::UpdateAllRenderers();
        SetITimeManager(m_Previous);
    }
    void MoveTo(const Vector3f& position, double time) {
        m_Clock.time = time;
        m_Object->GetTransform()->SetPosition(position);
        m_Trail->UpdateRenderer();
    }

    TrailClock m_Clock;
    ITimeManager* m_Previous = nullptr;
    GameObject* m_Object = nullptr;
    TrailRenderer* m_Trail = nullptr;
};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndExpire) {
    EXPECT_FLOAT_EQ(m_Trail->GetTime(), 5.0f) << "reset";
    EXPECT_FLOAT_EQ(m_Trail->GetMinVertexDistance(), 0.1f);
    m_Trail->SetTime(1.0f);
    MoveTo(Vector3f(0, 0, 0), 0.0);
    MoveTo(Vector3f(0.05f, 0, 0), 0.1); // closer than the minimum distance: no point
    EXPECT_EQ(m_Trail->GetPositions().size(), 1u);
    MoveTo(Vector3f(1, 0, 0), 0.2);
    MoveTo(Vector3f(2, 0, 0), 0.6);
    ASSERT_EQ(m_Trail->GetPositions().size(), 3u);
    EXPECT_EQ(m_Trail->GetPositions().front(), Vector3f(2, 0, 0)) << "newest first";
    EXPECT_TRUE(m_Trail->WasShowing());
    EXPECT_TRUE(m_Trail->IsQueuedForUpdate()) << "stays on the update list";
    // The frame's update pass returns although the trail queues itself again, and the trail waits for the next one.
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(m_Trail->IsQueuedForUpdate());
    // Bounds grow by half the larger width around each new point.
    EXPECT_FLOAT_EQ(m_Trail->GetTrailBounds().m_Max.x, 2.5f);
    // A second later without moving: the points older than their lifetime go.
    m_Clock.time = 1.15;
    m_Trail->UpdateRenderer();
    EXPECT_EQ(m_Trail->GetPositions().size(), 2u);
    m_Clock.time = 2.0;
    m_Trail->UpdateRenderer();
    EXPECT_TRUE(m_Trail->GetPositions().empty());
}

TEST_F(TrailRendererTest, TheStripFacesTheCameraAndTapers) {
    ColorRGBA32 colors[5] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255),
                             ColorRGBA32(0, 0, 255, 255), ColorRGBA32(0, 0, 255, 0)};
    // Points along x in front of the camera (camera space = world space here, looking down z).
    const Vector3f points[3] = {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5)};
    TrailStripVertex vertices[6];
    MinMaxAABB box;
    TrailStripParameters parameters;
    parameters.vertices = vertices;
    parameters.bounds = &box;
    parameters.colors = colors;
    parameters.startWidth = 2.0f;
    parameters.endWidth = 0.0f;
    BuildTrailStrip(parameters, points, 3);
    // The head pair is 2 apart across the trail (in y), the middle 1, the tail a point.
    EXPECT_NEAR(std::fabs(vertices[0].position.y - vertices[1].position.y), 2.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(vertices[2].position.y - vertices[3].position.y), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(vertices[4].position.y - vertices[5].position.y), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(vertices[0].position.x, 0.0f);
    EXPECT_EQ(vertices[0].u, 0.0f);
    EXPECT_EQ(vertices[0].v, 1.0f);
    EXPECT_EQ(vertices[1].v, 0.0f);
    EXPECT_EQ(vertices[4].u, 1.0f);
    EXPECT_EQ(vertices[0].color, colors[0].GetUInt32());
    // Half way lands one 1/256 step short of the third colour (k = 131071 blends entries 1 and 2 at 255/256).
    const ColorRGBA32 middle(vertices[2].color);
    EXPECT_GE(middle.g, 254);
    EXPECT_LE(middle.r, 1);
    EXPECT_EQ(box.m_Max, Vector3f(2, 0, 5));
    // At the tail the blend reaches the fifth colour to within one step.
    const ColorRGBA32 tail(TrailColorAt(colors, 1.0f));
    EXPECT_EQ(tail.b, 255);
    EXPECT_LE(tail.a, 1);
}

// A dynamic buffer whose chunk memory is made once, up front, so that drawing into it allocates nothing.
class PreparedVBO : public ::DynamicVBO {
public:
    bool GetChunk(uint32_t, int vertexCount, int, int, void*& outVertices, void*& outIndices) override {
        if (size_t(vertexCount) * sizeof(TrailStripVertex) > storage.size())
            return false;
        outVertices = storage.data();
        outIndices = nullptr;
        return true;
    }
    void ReleaseChunk(int vertices, int) override { unlocked = vertices; }
    void DrawChunk(const VertexChannelBindings&) override { ++draws; }
    std::vector<uint8_t> storage = std::vector<uint8_t>(400 * sizeof(TrailStripVertex));
    int unlocked = 0, draws = 0;
};
class PreparedDevice : public GfxNullDevice {
public:
    ::DynamicVBO& GetDynamicVBO() override { return vbo; }
    PreparedVBO vbo;
};

// A draw copies the points for its strip on the stack (or, for a long trail, in the temporary allocator) and builds
// the strip straight into the device's buffer: no heap allocation, whatever the trail's length.
TEST_F(TrailRendererTest, DrawingMakesNoHeapAllocation) {
    auto* device = new PreparedDevice(); // owned by the device slot from here
    SetGfxDevice(device);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -10));
    Camera* previousCamera = GetRenderManager().GetCurrentCamera();
    GetRenderManager().SetCurrentCamera(camera);
    m_Trail->SetMinVertexDistance(0.1f);
    int points = 0;
    for (int count : {10, 180}) {
        while (points < count) {
            MoveTo(Vector3f(float(points), 0, 0), 0.001 * points);
            ++points;
        }
        ASSERT_EQ(int(m_Trail->GetPositions().size()), count);
        m_Trail->Render(0, VertexChannelBindings()); // settles the bounds
        const uint64_t before = GetThreadHeapAllocationCount();
        m_Trail->Render(0, VertexChannelBindings());
        EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u) << count << " points";
        EXPECT_EQ(device->vbo.unlocked, 2 * count);
    }
    GetRenderManager().SetCurrentCamera(previousCamera);
    DestroyObjectImmediate(camera->GetGameObject());
    DestroyGfxDevice();
}

TEST_F(TrailRendererTest, StoredFormRoundTrips) {
    m_Trail->SetTime(2.5f);
    m_Trail->SetStartWidth(0.5f);
    m_Trail->SetEndWidth(0.25f);
    m_Trail->SetMinVertexDistance(0.3f);
    m_Trail->SetAutodestruct(true);
    m_Trail->GetColors()[2] = ColorRGBA32(1, 2, 3, 4);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*m_Trail, buffer, 0));
    GameObject* other = CreateGameObject("Copy", {"Transform", "TrailRenderer"});
    auto* copy = other->QueryComponent<TrailRenderer>();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_FLOAT_EQ(copy->GetTime(), 2.5f);
    EXPECT_FLOAT_EQ(copy->GetStartWidth(), 0.5f);
    EXPECT_FLOAT_EQ(copy->GetEndWidth(), 0.25f);
    EXPECT_FLOAT_EQ(copy->GetMinVertexDistance(), 0.3f);
    EXPECT_TRUE(copy->GetAutodestruct());
    EXPECT_EQ(copy->GetColors()[2], ColorRGBA32(1, 2, 3, 4));
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectToBuffer(*copy, again, 0));
    ASSERT_EQ(again.size(), buffer.size());
    EXPECT_EQ(std::memcmp(again.data(), buffer.data(), buffer.size()), 0);
    DestroyObjectImmediate(other);
}

} // namespace
