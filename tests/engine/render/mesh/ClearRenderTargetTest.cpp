/*
 * Checks how a render target gets cleared: when ClearRenderTarget uses the device's own clear and
 * when it draws a quad, and what ClearWithQuad draws and restores. The fixture installs a
 * recording device and a resource lookup that returns whatever shader the running test has
 * prepared. Each generated pass sets its own red value, so the colour the device last received
 * tells which pass was applied.
 */
#include "engine/render/mesh/MeshBatching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/shaders/BuiltinShaderTexts.h"
#include "tests/engine/shaders/ShaderTestSupport.h"

namespace {

// The shader device, with the calls it gets recorded, a 640 x 480 target, a wireframe switch and the colour each
// applied pass sets.
class ClearDevice : public ShaderTestDevice {
public:
    int GetCurrentTargetWidth() const override { return 640; }
    int GetCurrentTargetHeight() const override { return 480; }
    void SetWireframe(bool wire) override {
        wireframe = wire;
        ShaderTestDevice::SetWireframe(wire);
        calls.push_back(wire ? "SetWireframe on" : "SetWireframe off");
    }
    bool GetWireframe() const override { return wireframe; }
    void SetColor(const float color[4]) override {
        // Red alone is enough, because the generated passes differ in no other channel.
        passColor = color[0];
        ShaderTestDevice::SetColor(color);
    }
    void ImmediateColor(float r, float g, float b, float a) override {
        quadColor = {r, g, b, a};
        ShaderTestDevice::ImmediateColor(r, g, b, a);
    }
    void ImmediateVertex(float x, float y, float z) override {
        vertices.push_back({x, y, z});
        ShaderTestDevice::ImmediateVertex(x, y, z);
    }
    int Count(const char* name) const { return int(std::count(calls.begin(), calls.end(), name)); }

    bool wireframe = false;
    // No pass sets a negative red, so -1 still being here means that no pass was applied.
    float passColor = -1.0f;
    std::vector<float> quadColor;
    std::vector<std::vector<float>> vertices;
    // Mutable because OnCall is const and still has to append.
    mutable std::vector<std::string> calls;

protected:
    void OnCall(const char* operation) const override { calls.emplace_back(operation); }
};

::Shader* g_LookedUpClear = nullptr;

// Installed as a plain function pointer, which can't reach the fixture, so the shader is passed
// through a global. The result is null for another class or name, and also until a test has set a
// shader.
Object* LookupClearShader(int32_t classID, const std::string& name) {
    return classID == ::Shader::kClassID && name == "Internal-Clear.shader" ? g_LookedUpClear : nullptr;
}

class ClearRenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept as a copy because the capabilities are global and a test changes them; TearDown
        // writes them back.
        m_SavedCaps = GetDeviceCaps();
        m_Device = new ClearDevice();
        SetGfxDevice(m_Device);
        Tincture::InitializeGlobalProperties();
        SetBuiltinResourceLookup(&LookupClearShader);
    }
    void TearDown() override {
        // The lookup goes before the shader is released, so it can't hand out a dangling pointer.
        SetBuiltinResourceLookup(nullptr);
        m_Clear.reset();
        g_LookedUpClear = nullptr;
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        DestroyGfxDevice();
        GetDeviceCaps() = m_SavedCaps;
    }
    // A clear shader of `passes` passes, pass n setting the colour n / 10.
    void UseClearShader(int passes) {
        // With 8 passes the reds run from 0.0 to 0.7; pass 3 is written as "Color (0.300000, 0, 0,
        // 1)".
        std::string text = "Shader \"Hidden/Internal-Clear\" { SubShader {";
        for (int n = 0; n < passes; ++n)
            text += " Pass { Color (" + std::to_string(n / 10.0) + ", 0, 0, 1) }";
        text += " } }";
        m_Clear = NewShader();
        m_Clear->SetText(text);
        // A borrowed pointer: m_Clear keeps the ownership.
        g_LookedUpClear = m_Clear.get();
    }

    DeviceCaps m_SavedCaps;
    ClearDevice* m_Device = nullptr;
    OwnedObject<::Shader> m_Clear;
};

const float kColor[4] = {0.25f, 0.5f, 0.75f, 1.0f};

TEST_F(ClearRenderTargetTest, APartialViewportIsClearedWithTheQuadWhereTheDeviceClearIsNotLimitedToIt) {
    UseClearShader(8);
    struct Case {
        bool limited;
        int viewport[4];
        bool quad;
    };
    // The target is 640 x 480. The second case has the full size but starts at x = 10, so the
    // origin must count as well as the size.
    const Case cases[] = {
        {false, {0, 0, 320, 240}, true},
        {false, {10, 0, 640, 480}, true},
        {false, {0, 0, 640, 480}, false},
        {true, {0, 0, 320, 240}, false}, // the GL ES devices' clear stays inside the viewport
    };
    for (const Case& c : cases) {
        GetDeviceCaps().clearIsViewportLimited = c.limited;
        m_Device->SetViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        // Emptied after SetViewport so that only the clear is counted; without this, the second
        // case would find 8 vertices instead of 4.
        m_Device->calls.clear();
        m_Device->vertices.clear();
        ClearRenderTarget(3, kColor, 1.0f, 0);
        EXPECT_EQ(m_Device->Count("Clear"), c.quad ? 0 : 1) << c.viewport[2];
        EXPECT_EQ(m_Device->vertices.size(), c.quad ? 4u : 0u) << c.viewport[2];
    }
}

TEST_F(ClearRenderTargetTest, TheQuadUsesThePassOfTheFlagsOnTheFarPlaneAndPutsTheDeviceBack) {
    UseClearShader(8);
    // Set directly on the field, so the switch-on itself is not recorded as a call.
    m_Device->wireframe = true;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    m_Device->SetProjectionMatrix(projection);
    // The values are copied, since the getter returns a pointer and the clear may change what it
    // points to.
    float savedProjection[16];
    std::memcpy(savedProjection, m_Device->GetProjectionMatrix(), sizeof savedProjection);

    ClearWithQuad(3, kColor);
    EXPECT_FLOAT_EQ(m_Device->passColor, 0.3f); // pass 3: colour and depth
    EXPECT_EQ(m_Device->quadColor, std::vector<float>(kColor, kColor + 4));
    const std::vector<std::vector<float>> corners = {{0, 0, -100}, {0, 1, -100}, {1, 1, -100}, {1, 0, -100}};
    EXPECT_EQ(m_Device->vertices, corners);
    EXPECT_EQ(m_Device->Count("SetWireframe off"), 1);
    EXPECT_TRUE(m_Device->wireframe);
    EXPECT_EQ(std::memcmp(m_Device->GetProjectionMatrix(), savedProjection, sizeof savedProjection), 0);

    // Flags beyond the three bits select by those bits.
    ClearWithQuad(8 | 4, kColor);
    EXPECT_FLOAT_EQ(m_Device->passColor, 0.4f);
    ClearWithQuad(0, kColor);
    EXPECT_FLOAT_EQ(m_Device->passColor, 0.0f);
}

TEST_F(ClearRenderTargetTest, NoQuadWithoutTheEightPassClearShader) {
    ClearWithQuad(1, kColor); // no shader at all
    EXPECT_TRUE(m_Device->vertices.empty());
    // Pass 1 exists in this shader, yet nothing may be drawn: the number of passes decides, not
    // whether the wanted one is present.
    UseClearShader(7);
    ClearWithQuad(1, kColor);
    EXPECT_TRUE(m_Device->vertices.empty());
    EXPECT_EQ(m_Device->passColor, -1.0f);
}

// The built-in text is the shape the quad clear needs.
TEST_F(ClearRenderTargetTest, TheBuiltInClearShaderClearsWithTheQuad) {
    m_Clear = NewShader();
    m_Clear->SetText(kClearShaderText);
    g_LookedUpClear = m_Clear.get();
    // Flags 7 select the last of the eight passes.
    ClearWithQuad(7, kColor);
    EXPECT_EQ(m_Device->vertices.size(), 4u);
}

} // namespace
