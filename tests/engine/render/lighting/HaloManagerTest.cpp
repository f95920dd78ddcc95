// The halo manager without pixels: handles, deletion, the strip built for a camera (culling, fading, the cap), and a
// light keeping its halo up to date through the effect hooks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/Light.h"
#include "engine/render/lighting/HaloManager.h"
#include "tests/support/LightingContent.h"

namespace {

// Drives a HaloManager that sits in the manager context, so direct calls and a light's own hooks
// reach the same instance. Tests add, update and delete haloes through handles, then read either
// the stored list or the strip built by BuildHaloVertices. SetUp makes a fresh manager for each
// test, and TearDown destroys it unless the test already did.
class HaloManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Manager = static_cast<HaloManager*>(
            Object::Produce(HaloManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Manager->Reset();
        // The slot is how a light finds the manager: the last test never hands it over, yet the
        // light's halo shows up in it.
        SetManagerPtrInContext(kHaloManagerSlot, m_Manager);
    }
    void TearDown() override {
        // Null after the test that destroys the manager itself, which avoids a second destruction.
        if (m_Manager != nullptr)
            DestroySingleObject(m_Manager);
    }

    HaloManager* m_Manager = nullptr;
};

TEST_F(HaloManagerTest, HandlesGrowAndDeletionKeepsTheOrder) {
    EXPECT_EQ(m_Manager->AddHalo(), 1);
    EXPECT_EQ(m_Manager->AddHalo(), 2);
    EXPECT_EQ(m_Manager->AddHalo(), 3);
    // Handles are not indices. After this, handle 3 sits at index 1, and the next handle is 4
    // because the freed 2 is not given out again.
    m_Manager->DeleteHalo(2);
    ASSERT_EQ(m_Manager->GetHaloes().size(), 2u);
    EXPECT_EQ(m_Manager->GetHaloes()[0].handle, 1);
    EXPECT_EQ(m_Manager->GetHaloes()[1].handle, 3);
    EXPECT_EQ(m_Manager->AddHalo(), 4);
    const uint8_t color[4] = {10, 20, 30, 40};
    m_Manager->UpdateHalo(99, Vector3f(1, 2, 3), color, 2.0f, 4u); // no such handle: nothing changes
    m_Manager->UpdateHalo(3, Vector3f(1, 2, 3), color, 2.0f, 4u);
    EXPECT_EQ(m_Manager->GetHaloes()[1].position, Vector3f(1, 2, 3));
    EXPECT_EQ(m_Manager->GetHaloes()[1].color[2], 30);
    // The first halo was never updated, so it still has its starting size, even after the call
    // with the unknown handle 99.
    EXPECT_EQ(m_Manager->GetHaloes()[0].size, 1.0f);
}

// A scene manager that outlives the render manager (shut-down order) must not bring a new one to life that nothing
// would ever free.
TEST_F(HaloManagerTest, DestroyedAfterRenderManagerCleanupCreatesNoNewOne) {
    InitializeRenderManager();
    // The manager wakes while a render manager exists, and that one is gone by the time the halo
    // manager is destroyed.
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    CleanupRenderManager();
    DestroySingleObject(m_Manager);
    m_Manager = nullptr;
    EXPECT_EQ(TryGetRenderManager(), nullptr);
    // The render manager is global and other tests expect one, so it is put back.
    InitializeRenderManager();
}

TEST_F(HaloManagerTest, StripFadesNearTheCameraAndSkipsHaloesReachingIt) {
    const uint8_t white[4] = {255, 255, 255, 255};
    // With size 1 the brightness rises from 0 at distance 1 to full at distance 2: at 1.5 it is
    // 0.5 * 255 = 127.5, rounded to 128. At exactly 1 the halo is black but still counts as drawn.
    const struct {
        float z;
        bool drawn;
        int channel;
    } cases[] = {{-4.0f, true, 255}, {-2.0f, true, 255}, {-1.5f, true, 128}, {-1.0f, true, 0}, {-0.5f, false, 0}};
    Matrix4x4f identity;
    for (const auto& c : cases) {
        m_Manager->UpdateHalo(m_Manager->AddHalo(), Vector3f(0, 0, c.z), white, 1.0f, 1u);
        std::vector<HaloManager::HaloVertex> vertices;
        const int drawn = m_Manager->BuildHaloVertices(identity, ~0u, vertices);
        EXPECT_EQ(drawn, c.drawn ? 1 : 0) << c.z;
        if (c.drawn) {
            ASSERT_EQ(vertices.size(), 21u);
            EXPECT_EQ(vertices[0].color[0], c.channel) << c.z;
            EXPECT_FLOAT_EQ(vertices[0].z, c.z + 0.333f) << "the raised centre";
            EXPECT_FLOAT_EQ(vertices[2].x, -1.0f) << "R0";
        }
        // Removed so that the next case builds a strip from its own halo alone.
        m_Manager->DeleteHalo(m_Manager->GetHaloes().back().handle);
    }
    // Layers outside the camera's mask are not drawn.
    m_Manager->UpdateHalo(m_Manager->AddHalo(), Vector3f(0, 0, -5), white, 1.0f, 1u << 4);
    std::vector<HaloManager::HaloVertex> vertices;
    // Layer bit 16 and mask 1 share nothing. At distance 5 the halo would otherwise be drawn at
    // full brightness.
    EXPECT_EQ(m_Manager->BuildHaloVertices(identity, 1u, vertices), 0);
}

TEST_F(HaloManagerTest, AtMost3120HaloesAreDrawn) {
    const uint8_t white[4] = {255, 255, 255, 255};
    // 80 more than the cap, all at a distance where none is dropped for being too near.
    for (int i = 0; i < 3200; ++i)
        m_Manager->UpdateHalo(m_Manager->AddHalo(), Vector3f(0, 0, -10), white, 1.0f, 1u);
    std::vector<HaloManager::HaloVertex> vertices;
    EXPECT_EQ(m_Manager->BuildHaloVertices(Matrix4x4f(), ~0u, vertices), 3120);
    // 3120 * 21 = 65520, the largest multiple of 21 below 65536.
    EXPECT_EQ(vertices.size(), size_t(3120 * 21));
}

TEST_F(HaloManagerTest, ALightKeepsItsHaloThroughTheHooks) {
    Light* light = LightingContent::MakeLightObject("Lamp", kLightPoint, Vector3f(1, 2, 3));
    light->SetDrawHalo(true);
    ASSERT_EQ(m_Manager->GetHaloes().size(), 1u);
    EXPECT_EQ(light->GetHaloHandle(), m_Manager->GetHaloes()[0].handle);
    EXPECT_EQ(m_Manager->GetHaloes()[0].position, Vector3f(1, 2, 3));
    EXPECT_FLOAT_EQ(m_Manager->GetHaloes()[0].size, 0.5f * 10.0f) << "halo strength x range";
    // Disabling the light gives its halo back and resets its handle to 0, a value AddHalo does not
    // return here since handles start at 1.
    light->SetEnabled(false);
    EXPECT_TRUE(m_Manager->GetHaloes().empty());
    EXPECT_EQ(light->GetHaloHandle(), 0);
    // This fixture keeps no list of objects, so the light is destroyed here, while the manager is
    // still in its slot.
    DestroyObjectImmediate(light->GetGameObject());
}

} // namespace
