// What the forward and vertex-lit loops ask of the target they draw into: sRGB writing only in a linear colour space
// and only into an sRGB target, off again after each queue; a queue that does not clear the camera tells the device
// to skip the resolve of what it draws over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/gfx/GfxDeviceGLES20.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/shaders/Material.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/RenderContent.h"

namespace {

// A GL ES 2 device that keeps, in order, the sRGB switches, the skipped resolves and the clears it is asked for.
class TargetRecordingDevice : public GfxDeviceGLES20 {
public:
    void SetSRGBWrite(bool enable) override { events.push_back(enable ? "srgb on" : "srgb off"); }
    void IgnoreNextResolve() override { events.push_back("skip resolve"); }
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override {
        events.push_back("clear");
        GfxDeviceGLES20::Clear(clearFlags, color, depth, stencil);
    }
    int CountOf(const char* event) const {
        int count = 0;
        for (const std::string& e : events)
            count += e == event ? 1 : 0;
        return count;
    }
    std::vector<std::string> events;
};

class LoopTargetWritingTest : public GlesPictureTest {
protected:
    LoopTargetWritingTest() : GlesPictureTest(0) {}
    void SetUp() override {
        GlesPictureTest::SetUp();
        if (IsSkipped())
            return;
        DestroyGfxDevice();
        m_Recorder = new TargetRecordingDevice();
        SetGfxDevice(m_Recorder);
        Mesh* mesh = RenderContent::MakeCubeMesh(0.5f);
        Material* material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 0, 0, 1});
        m_Assets.push_back(mesh);
        m_Assets.push_back(material);
        m_Objects.push_back(RenderContent::MakeMeshObject("Cube", mesh, material, Vector3f(0, 0, 0)));
    }
    // One frame of a camera at -4 on z into a new 16x16 target (sRGB or not), drawing with the given path.
    std::vector<std::string> DrawFrame(bool srgbTarget, int renderingPath) {
        RenderTexture::SetActive(nullptr);
        if (m_Target != nullptr)
            DestroySingleObject(m_Target);
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        m_Target->Reset();
        m_Target->SetWidth(16);
        m_Target->SetHeight(16);
        m_Target->SetDepthFormat(2);
        m_Target->SetSRGB(srgbTarget);
        EXPECT_TRUE(m_Target->Create());
        if (m_Camera == nullptr) {
            m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -4));
            m_Objects.push_back(m_Camera->GetGameObject());
        }
        m_Camera->SetTargetTexture(m_Target);
        m_Camera->SetRenderingPath(renderingPath);
        m_Recorder->events.clear();
        RenderFrame();
        return m_Recorder->events;
    }

    TargetRecordingDevice* m_Recorder = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(LoopTargetWritingTest, SRGBWritingFollowsTheColourSpaceAndTheTarget) {
    struct Case {
        bool linear, srgbTarget;
        int path;
        bool writesSRGB;
    };
    const Case cases[] = {
        {false, true, 1, false}, {true, false, 1, false}, {true, true, 1, true},
        {false, true, 0, false}, {true, false, 0, false}, {true, true, 0, true},
    };
    for (const Case& c : cases) {
        ScopedColorSpace space(c.linear);
        const std::vector<std::string> events = DrawFrame(c.srgbTarget, c.path);
        const std::string what = std::string(c.linear ? "linear" : "gamma") + (c.srgbTarget ? ", sRGB target" : "") +
                                 ", path " + std::to_string(c.path);
        // Opaque and transparent queues each switch it on for their draws.
        EXPECT_EQ(m_Recorder->CountOf("srgb on"), c.writesSRGB ? 2 : 0) << what;
        ASSERT_FALSE(events.empty()) << what;
        EXPECT_EQ(events.back(), "srgb off") << what << ": left on after the frame";
    }
}

TEST_F(LoopTargetWritingTest, OnlyTheQueueThatDoesNotClearSkipsTheResolve) {
    const std::vector<std::string> events = DrawFrame(false, 1);
    std::vector<std::string> order;
    for (const std::string& e : events)
        if (e == "clear" || e == "skip resolve")
            order.push_back(e);
    // The opaque queue clears the camera; the transparent queue draws over it.
    EXPECT_EQ(order, (std::vector<std::string>{"clear", "skip resolve"}));
}

} // namespace
