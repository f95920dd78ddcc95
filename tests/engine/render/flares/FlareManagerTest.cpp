// Lens flares without a device: visibility fading per camera (viewport border, ignored layers, fade rates), the
// image rectangles of the texture layouts, the quads of one flare, and the components' records.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IRaycast.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/flares/Flare.h"
#include "engine/render/flares/FlareManager.h"
#include "engine/render/flares/LensFlare.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/LightingContent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"

namespace {

class FlareManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetFlareManager().Clear();
        m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
    }
    void TearDown() override {
        DestroyObjectImmediate(m_Camera->GetGameObject());
        GetFlareManager().Clear();
    }
    Camera* m_Camera = nullptr;
};

TEST_F(FlareManagerTest, VisibilityFadesInAtFullAndOutAtHalfRate) {
    FlareManager& manager = GetFlareManager();
    const int handle = manager.AddFlare();
    manager.AddCamera(m_Camera);
    manager.UpdateFlare(handle, 0, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1u, 0u);
    const float frame = 1.0f / 30.0f;
    int frames = 0;
    while ((*manager.GetVisibility(m_Camera))[0] < 1.0f && frames < 100) {
        manager.Update(m_Camera, frame);
        ++frames;
    }
    EXPECT_NEAR(frames, 10, 1) << "3 per second at 30 frames";
    manager.UpdateFlare(handle, 0, Vector3f(100, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1u, 0u);
    frames = 0;
    while ((*manager.GetVisibility(m_Camera))[0] > 0.0f && frames < 100) {
        manager.Update(m_Camera, frame);
        ++frames;
    }
    EXPECT_NEAR(frames, 20, 1) << "fading out takes twice as long";

    // A source whose own layer is ignored is never updated.
    manager.UpdateFlare(handle, 0, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 4u, 4u);
    manager.Update(m_Camera, 1.0f);
    EXPECT_EQ((*manager.GetVisibility(m_Camera))[0], 0.0f);
}

TEST_F(FlareManagerTest, ViewportBorderAndDirectionalSources) {
    FlareManager& manager = GetFlareManager();
    manager.AddCamera(m_Camera);
    struct Case {
        Vector3f position;
        bool directional;
        float expected;
    };
    // The camera looks along +z from the origin with a 60 degree view: the right border at z = 10 is x = 10 tan 30.
    const float border = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) * m_Camera->GetAspect();
    const Case cases[] = {
        {Vector3f(0, 0, 10), false, 1.0f},
        {Vector3f(0, 0, 2000), false, 0.0f}, // past the far plane
        {Vector3f(border * 1.001f, 0, 10), false, 0.0f},
        {Vector3f(0, 0, 1), true, 1.0f},
        // Behind the camera a source projects into the viewport mirrored; the viewport test alone decides, so it
        // counts as visible (its sprites lie behind the camera and draw nothing).
        {Vector3f(0, 0, -1), true, 1.0f},
        {Vector3f(0, 0, -10), false, 1.0f},
        {Vector3f(0, 1, -1), true, 0.0f},
    };
    for (const Case& c : cases) {
        manager.Clear();
        manager.AddCamera(m_Camera);
        const int handle = manager.AddFlare();
        manager.UpdateFlare(handle, 0, c.position, c.directional, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1u, 0u);
        manager.Update(m_Camera, 1.0f);
        EXPECT_EQ((*manager.GetVisibility(m_Camera))[0], c.expected)
            << c.position.x << " " << c.position.z << " " << c.directional;
    }
    // Freed slots are reused with visibility 0 for every camera.
    const int first = manager.AddFlare();
    manager.DeleteFlare(first);
    EXPECT_EQ(manager.AddFlare(), first);
}

// A physics world holding two walls, across z = 5 and z = -5, on the layers of wallLayers.
class WallRaycast final : public IRaycast {
public:
    uint32_t wallLayers = 1u;
    struct Asked {
        Vector3f origin, direction;
        float distance;
        uint32_t mask;
    };
    std::vector<Asked> asked;

    int RaycastBatch(const RaycastSegments&, std::vector<RaycastBatchHit>&, uint32_t, bool) override {
        return 0;
    }
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastQueryHit& hit) override {
        asked.push_back({ray.GetOrigin(), ray.GetDirection(), maxDistance, layerMask});
        const float dz = ray.GetDirection().z;
        if ((layerMask & wallLayers) == 0 || dz == 0.0f)
            return false;
        const float t = ((dz > 0.0f ? 5.0f : -5.0f) - ray.GetOrigin().z) / dz;
        if (t < 0.0f || t > maxDistance)
            return false;
        hit.point = ray.GetPoint(t);
        hit.normal = Vector3f(0, 0, dz > 0.0f ? -1.0f : 1.0f);
        return true;
    }
};

TEST_F(FlareManagerTest, SourcesBehindAColliderAreOccluded) {
    WallRaycast wall;
    SetRaycastInterface(&wall);
    FlareManager& manager = GetFlareManager();
    struct Case {
        const char* what;
        Vector3f position;
        bool directional;
        uint32_t ignoreLayers;
        float expected;
        bool asked;
    } cases[] = {
        {"behind the wall", Vector3f(0, 0, 10), false, 6u, 0.0f, true},
        {"in front of the wall", Vector3f(0, 0, 3), false, 6u, 1.0f, true},
        {"the wall's layer ignored", Vector3f(0, 0, 10), false, 1u, 1.0f, true},
        {"directional: the ray runs against the light's direction", Vector3f(0, 0, 1), true, 6u, 0.0f, true},
        {"out of view: not asked", Vector3f(100, 0, 10), false, 6u, 0.0f, false},
        // Behind the camera the source projects into the viewport mirrored and still counts: the ray towards it
        // meets the wall at z = -5.
        {"behind the camera and the wall", Vector3f(0, 0, -10), false, 6u, 0.0f, true},
    };
    for (const Case& c : cases) {
        manager.Clear();
        manager.AddCamera(m_Camera);
        wall.asked.clear();
        const int handle = manager.AddFlare();
        manager.UpdateFlare(handle, 0, c.position, c.directional, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 8u,
                            c.ignoreLayers);
        manager.Update(m_Camera, 1.0f);
        EXPECT_EQ((*manager.GetVisibility(m_Camera))[0], c.expected) << c.what;
        ASSERT_EQ(wall.asked.size(), c.asked ? 1u : 0u) << c.what;
        if (c.directional) {
            EXPECT_EQ(wall.asked[0].direction, Vector3f(0, 0, -1));
            EXPECT_EQ(wall.asked[0].distance, 10000.0f);
        }
    }
    // The rays start at the camera, reach the source (or 10000 towards a directional one) and skip ignored layers.
    manager.Clear();
    manager.AddCamera(m_Camera);
    wall.asked.clear();
    manager.UpdateFlare(manager.AddFlare(), 0, Vector3f(0, 7, 24), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 8u, 6u);
    manager.Update(m_Camera, 1.0f);
    ASSERT_EQ(wall.asked.size(), 1u);
    EXPECT_EQ(wall.asked[0].origin, Vector3f(0, 0, 0));
    EXPECT_NEAR(wall.asked[0].direction.y, 0.28f, 1e-6f);
    EXPECT_NEAR(wall.asked[0].direction.z, 0.96f, 1e-6f);
    EXPECT_NEAR(wall.asked[0].distance, 25.0f, 1e-5f);
    EXPECT_EQ(wall.asked[0].mask, ~6u);
    SetRaycastInterface(nullptr);
}

TEST(FlareGeometryTest, ImageRectanglesOfTheLayouts) {
    struct Case {
        int layout, index;
        float rect[4];
    };
    const Case cases[] = {
        {0, 0, {0, 0, 1, 0.5f}},        {0, 1, {0, 0.5f, 0.5f, 0.75f}}, {0, 4, {0.5f, 0.75f, 1, 1}},
        {1, 0, {0, 0, 1, 0.5f}},        {1, 2, {0, 0.75f, 0.5f, 1}},    {1, 3, {0.5f, 0.5f, 0.75f, 0.625f}},
        {1, 10, {0.75f, 0.875f, 1, 1}}, {3, 2, {0, 0.5f, 0.5f, 1}},     {3, 3, {0.5f, 0.5f, 1, 1}},
    };
    for (const Case& c : cases) {
        float rect[4];
        GetFlareImageRect(c.layout, c.index, 0, 0, rect);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(rect[i], c.rect[i]) << c.layout << " " << c.index << " " << i;
    }
    float inset[4];
    GetFlareImageRect(2, 0, 0.25f, 0.125f, inset);
    EXPECT_FLOAT_EQ(inset[0], 0.25f);
    EXPECT_FLOAT_EQ(inset[3], 0.875f);
}

TEST(FlareGeometryTest, ElementsSitOnTheAxisWithTheirSizeAndColour) {
    FlareData flare;
    flare.textureLayout = 2; // one image: the whole texture
    FlareElement onSource;
    onSource.size = 100.0f;
    onSource.color = ColorRGBAf(1, 0.5f, 0, 1);
    FlareElement atCentre = onSource;
    atCentre.position = 1.0f;
    atCentre.useLightColor = true;
    flare.elements = {onSource, atCentre};
    std::vector<FlareVertex> vertices;
    BuildFlareVertices(flare, Vector3f(2, 1, 10), 0.5f, ColorRGBAf(0, 1, 1, 1), vertices);
    ASSERT_EQ(vertices.size(), 8u);
    // Size 100 x depth 10 x 0.01: corners 10 from the centre; the first element is centred on the source.
    EXPECT_FLOAT_EQ(vertices[0].x, 2 - 10.0f);
    EXPECT_FLOAT_EQ(vertices[0].y, 1 - 10.0f);
    EXPECT_FLOAT_EQ(vertices[2].x, 2 + 10.0f);
    EXPECT_FLOAT_EQ(vertices[0].z, 10.0f);
    EXPECT_EQ(vertices[0].color[0], 128) << "element colour times brightness";
    EXPECT_EQ(vertices[0].color[2], 0);
    // The second at the screen centre, tinted by the source colour without the brightness (no fade flag).
    EXPECT_FLOAT_EQ(vertices[4].x, -10.0f);
    EXPECT_EQ(vertices[4].color[0], 0);
    EXPECT_EQ(vertices[4].color[1], 128);
    EXPECT_EQ(vertices[4].color[3], 255);
    // Texture v runs downward: the first corner takes (uMax, 1 - vMin).
    EXPECT_FLOAT_EQ(vertices[0].u, 1.0f);
    EXPECT_FLOAT_EQ(vertices[0].v, 1.0f);
}

TEST_F(FlareManagerTest, ComponentsKeepTheirRecordAndCamera) {
    GameObject* source = CreateGameObject("Sun", {"Transform", "LensFlare"});
    source->GetTransform()->SetPosition(Vector3f(1, 2, 3));
    auto* flare = source->QueryComponent<LensFlare>();
    ASSERT_NE(flare, nullptr);
    ASSERT_NE(flare->GetHandle(), -1);
    flare->SetBrightness(2.0f);
    const FlareManager::Record& record = GetFlareManager().GetRecords()[size_t(flare->GetHandle())];
    EXPECT_EQ(record.position, Vector3f(1, 2, 3));
    EXPECT_EQ(record.brightness, 2.0f);
    EXPECT_EQ(record.ignoreLayers, 6u);
    EXPECT_EQ(record.layerBit, 1u);
    source->GetTransform()->SetPosition(Vector3f(4, 5, 6));
    EXPECT_EQ(GetFlareManager().GetRecords()[size_t(flare->GetHandle())].position, Vector3f(4, 5, 6));
    const int handle = flare->GetHandle();
    flare->SetEnabled(false);
    EXPECT_EQ(flare->GetHandle(), -1);
    EXPECT_FALSE(GetFlareManager().GetRecords()[size_t(handle)].used);
    DestroyObjectImmediate(source);

    Component* layer = AddComponent(*m_Camera->GetGameObject(), FlareLayer::kClassID);
    EXPECT_NE(GetFlareManager().GetVisibility(m_Camera), nullptr);
    // No fields of its own: stored as a plain behaviour, under that type name.
    ASSERT_NE(layer, nullptr);
    TypeTree tree;
    BuildTypeTreeOfObject(*layer, tree, 0);
    EXPECT_STREQ(tree.m_TypeName.c_str(), "Behaviour");
}

} // namespace

namespace {

class FixedFrameClock : public ITimeManager {
public:
    double GetCurTime() const override { return 0.0; }
    int32_t GetFrameCount() const override { return 0; }
    float GetDeltaTime() const override { return 1.0f / 30.0f; }
};

} // namespace

// While playing, the visibility steps by the frame's delta time for every camera that shows flares in the frame,
// from the first frame on; outside play by a delta time of 1.
TEST_F(FlareManagerTest, VisibilityStepsByTheFramesDeltaTimeForEveryCamera) {
    FlareManager& manager = GetFlareManager();
    Camera* second = RenderContent::MakeCameraObject("Second", Vector3f(0, 0, 0));
    const int handle = manager.AddFlare();
    manager.AddCamera(m_Camera);
    manager.AddCamera(second);
    manager.UpdateFlare(handle, 0, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 1u, 0u);
    ITimeManager* savedClock = GetITimeManager();
    FixedFrameClock clock;
    SetITimeManager(&clock);
    const bool wasPlaying = GameObject::IsWorldPlaying();
    GameObject::SetWorldPlaying(true);
    manager.Update(m_Camera);
    manager.Update(second);
    EXPECT_NEAR((*manager.GetVisibility(m_Camera))[0], 0.1f, 1e-5f);
    EXPECT_NEAR((*manager.GetVisibility(second))[0], 0.1f, 1e-5f);
    GameObject::SetWorldPlaying(false);
    manager.Update(second);
    EXPECT_EQ((*manager.GetVisibility(second))[0], 1.0f);
    GameObject::SetWorldPlaying(wasPlaying);
    SetITimeManager(savedClock);
    manager.RemoveCamera(second);
    DestroyObjectImmediate(second->GetGameObject());
}

namespace {

Flare* MakeFlareAsset() {
    auto* flare =
        static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    flare->Reset();
    FlareData& data = flare->GetData();
    data.texture = 77;
    data.textureLayout = 3;
    data.useFog = true;
    FlareElement element;
    element.imageIndex = 2;
    element.position = 0.25f;
    element.size = 12.0f;
    element.color = ColorRGBAf(0.5f, 0.25f, 1.0f, 0.75f);
    element.rotate = true;
    element.fade = true;
    data.elements = {element, FlareElement()};
    return flare;
}

} // namespace

// The flare asset is a class of its own: lights and lens-flare components that name one get a record whose flare
// the drawing resolves to the asset's data, and the asset keeps its fields through its stored form.
TEST_F(FlareManagerTest, AFlareAssetIsFoundAndKeepsItsStoredForm) {
    Flare* asset = MakeFlareAsset();
    EXPECT_EQ(Object::StringToClassID("Flare"), Flare::kClassID);

    auto* copy =
        static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_TRUE(CopySerialized(*asset, *copy));
    const FlareData& read = copy->GetData();
    EXPECT_EQ(read.texture, 77);
    EXPECT_EQ(read.textureLayout, 3);
    EXPECT_TRUE(read.useFog);
    ASSERT_EQ(read.elements.size(), 2u);
    EXPECT_EQ(read.elements[0].imageIndex, 2);
    EXPECT_EQ(read.elements[0].position, 0.25f);
    EXPECT_EQ(read.elements[0].size, 12.0f);
    EXPECT_EQ(read.elements[0].color, ColorRGBAf(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_TRUE(read.elements[0].rotate && read.elements[0].fade);
    EXPECT_FALSE(read.elements[0].zoom || read.elements[0].useLightColor);
    TypeTree tree;
    BuildTypeTreeOfObject(*asset, tree, 0);
    EXPECT_EQ(tree.m_TypeName, "Flare");

    // A light naming the asset holds a record that resolves to it; one naming an object of another class has none.
    Light* light = LightingContent::MakeLightObject("Lamp", kLightPoint, Vector3f(0, 0, 10));
    light->SetFlareInstanceID(asset->GetInstanceID());
    light->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(light->GetFlareHandle(), -1);
    const FlareManager::Record& record = GetFlareManager().GetRecords()[size_t(light->GetFlareHandle())];
    EXPECT_EQ(ResolveFlare(record.flare), &asset->GetData());
    EXPECT_EQ(ResolveFlare(copy->GetInstanceID()), &copy->GetData());
    {
        LogCapture log;
        EXPECT_EQ(ResolveFlare(light->GetInstanceID()), nullptr);
        light->SetFlareInstanceID(light->GetGameObject()->GetInstanceID());
        light->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    EXPECT_EQ(light->GetFlareHandle(), -1);
    DestroyObjectImmediate(light->GetGameObject());
    DestroySingleObject(copy);
    DestroySingleObject(asset);
}
