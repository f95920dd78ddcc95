// Grab passes through a recording host: which grabs copy, where the textures are published, the texture matrix they
// get, and what goes back to the pool. The pictures are in tests/engine/render/camera/CameraPictureTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/shaders/GrabPass.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderRuntime.h"
#include "tests/engine/shaders/ShaderTestSupport.h"

namespace {

// Reports the host's number as its GPU texture ID, so a test can match a published binding with
// the texture that was grabbed into.
class FakeGrabTexture : public Tincture::TexEnvTexture {
public:
    FakeGrabTexture(int id, int w, int h) : m_ID(id), m_Width(w), m_Height(h) {}
    TextureID GetGpuTextureID() const override { return TextureID(uint32_t(m_ID)); }
    int GetDimension() const override { return kTexDim2D; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }

private:
    int m_ID, m_Width, m_Height;
};

// Stands in for the camera and the texture pool and logs each request. Numbers only go up and are
// not used again, so two takes can be told apart even after the first texture was returned.
class RecordingGrabHost : public Tincture::GrabPassHost {
public:
    // Leaves the output untouched when there is no camera; the caller has to go by the result.
    bool GetCurrentCamera(Tincture::GrabCamera& out) override {
        if (!hasCamera)
            return false;
        out = camera;
        return true;
    }
    int32_t TakeTexture(int width, int height, bool hdr) override {
        // Logged before the pool is looked at, so a request that fails still counts as one.
        taken.push_back({width, height, hdr});
        // 0 means that no texture was to be had. Real numbers start at 1, because lastID is raised
        // before use.
        if (poolEmpty)
            return 0;
        const int32_t id = ++lastID;
        textures[id] = std::make_unique<FakeGrabTexture>(id, width, height);
        out.push_back(id);
        return id;
    }
    // Takes the number off the list of textures still out but keeps the object in the map, so a
    // pointer from GetTexture stays valid until the host itself goes.
    void ReturnTexture(int32_t texture) override {
        returned.push_back(texture);
        out.erase(std::remove(out.begin(), out.end(), texture), out.end());
    }
    // Copies no pixels; it notes the target and the rectangle, which is what the tests compare.
    void GrabInto(int32_t texture, const int rect[4]) override {
        grabs.push_back(texture);
        lastRect = {rect[0], rect[1], rect[2], rect[3]};
    }
    // Gives null for a number that was not handed out, including the 0 of a failed take. The host
    // keeps ownership.
    Tincture::TexEnvTexture* GetTexture(int32_t texture) override {
        auto found = textures.find(texture);
        return found != textures.end() ? found->second.get() : nullptr;
    }

    struct Take {
        int width, height;
        bool hdr;
    };
    Tincture::GrabCamera camera;
    bool hasCamera = true;
    bool poolEmpty = false;
    int32_t lastID = 0;
    std::map<int32_t, std::unique_ptr<FakeGrabTexture>> textures;
    std::vector<Take> taken;
    // The first list holds what is out at the moment, the other two are histories that only grow.
    std::vector<int32_t> out, returned, grabs;
    std::vector<int> lastRect;
};

class GrabPassTest : public ShaderRuntimeTest {
protected:
    // The base fixture comes first. The camera is then filled in completely before the host is
    // installed, so a grab finds a 64 by 32 HDR view.
    void SetUp() override {
        ShaderRuntimeTest::SetUp();
        m_Host.camera.width = 64;
        m_Host.camera.height = 32;
        m_Host.camera.hdr = true;
        const int viewport[4] = {0, 0, 64, 32};
        std::copy(viewport, viewport + 4, m_Host.camera.viewport);
        // An orthographic projection of x in [-2, 2], y in [-1, 1], z in [1, 9] (column-major).
        const float projection[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.25f, 0, 0, 0, -1.25f, 1};
        std::copy(projection, projection + 16, m_Host.camera.projection);
        Tincture::SetGrabPassHost(&m_Host);
    }
    void TearDown() override {
        // Dropped while the host is still installed. The host pointer is cleared next, since
        // m_Host dies with the fixture.
        Tincture::ForgetGrabTextures();
        Tincture::SetGrabPassHost(nullptr);
        ShaderRuntimeTest::TearDown();
    }
    // Looks in the global sheet, where grabs are published; null means that nothing was published
    // under the name.
    Tincture::TexEnv* Published(const char* name) {
        return Tincture::GetGlobalProperties().GetTexEnv(Tincture::PropertyNameRegistry::Init(name));
    }

    RecordingGrabHost m_Host;
};

} // namespace

TEST_F(GrabPassTest, NamedGrabsCopyOnceUnnamedOnesEveryTime) {
    const int32_t behind = Tincture::PropertyNameRegistry::Init("_Behind");
    // The second argument says whether textures start at the bottom left; it matters only for the
    // texture matrix.
    Tincture::ApplyGrabPass(behind, true);
    Tincture::ApplyGrabPass(behind, true);
    EXPECT_EQ(m_Host.grabs.size(), 1u) << "the second grab of the same name reuses the first copy";
    ASSERT_NE(Published("_Behind"), nullptr);
    EXPECT_EQ(Published("_Behind")->GetTextureID(), TextureID(uint32_t(m_Host.grabs[0])));

    // An ID of -1 asks for an unnamed grab, which is published as _GrabTexture.
    Tincture::ApplyGrabPass(-1, true);
    const int32_t first = m_Host.grabs.back();
    Tincture::ApplyGrabPass(-1, true);
    // One copy for the two named grabs and one for each of the two unnamed ones.
    ASSERT_EQ(m_Host.grabs.size(), 3u);
    EXPECT_NE(m_Host.grabs.back(), first);
    EXPECT_EQ(m_Host.returned, std::vector<int32_t>{first}) << "the previous unnamed texture goes back at once";
    EXPECT_EQ(Published("_GrabTexture")->GetTextureID(), TextureID(uint32_t(m_Host.grabs.back())));
    // The copied rectangle is the camera's whole viewport.
    EXPECT_EQ(m_Host.lastRect, (std::vector<int>{0, 0, 64, 32}));
    for (const auto& take : m_Host.taken) {
        EXPECT_EQ(take.width, 64);
        EXPECT_EQ(take.height, 32);
        EXPECT_TRUE(take.hdr);
    }

    // After the camera: everything still out goes back, and the next named grab copies again.
    Tincture::ReleaseGrabTextures();
    // Two were still out before the release: the named texture and the newer unnamed one.
    EXPECT_TRUE(m_Host.out.empty());
    Tincture::ApplyGrabPass(behind, true);
    // The name was grabbed before, yet the count goes from 3 to 4, because the release also ends
    // the reuse of the earlier copy.
    EXPECT_EQ(m_Host.grabs.size(), 4u);
}

// Sends one eye-space corner through the published matrix for both texture origins. The projection
// takes x = 2 to 0.5 * 2 = 1 and leaves y at 1; moving clip range [-1, 1] to [0, 1] gives (1 + 1)
// / 2 = 1 for both, and a top origin turns y into 1 - 1 = 0.
TEST_F(GrabPassTest, TextureMatrixMapsClipSpaceToTheGrabbedTexture) {
    for (const bool bottomLeft : {true, false}) {
        // Names the origin in a failure message, as both rounds run the same checks.
        SCOPED_TRACE(bottomLeft);
        Tincture::ApplyGrabPass(-1, bottomLeft);
        Tincture::TexEnv* binding = Published("_GrabTexture");
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->GetTexGenMode(), 3);
        EXPECT_FALSE(binding->IsIdentityMatrix());
        // The eye-space point (2, 1, 5) is the top right corner of the view: texture (1, 1) from the bottom, or
        // (1, 0) for devices whose textures start at the top.
        const float* m = binding->GetMatrix();
        const float eye[4] = {2, 1, 5, 1};
        float t[4] = {};
        // Column-major product of matrix and column vector: the element in row 1, column 3 is
        // m[13].
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                t[row] += m[k * 4 + row] * eye[k];
        // Divided by the last component, as a projective texture look-up does, so a common scale
        // in the matrix makes no difference.
        EXPECT_NEAR(t[0] / t[3], 1.0f, 1e-6f);
        EXPECT_NEAR(t[1] / t[3], bottomLeft ? 1.0f : 0.0f, 1e-6f);
    }
}

// Covers the two early ways out in turn: without a camera no texture is even requested, and with
// an empty pool the request is made but neither a copy nor a binding follows.
TEST_F(GrabPassTest, NothingHappensWithoutCameraOrPoolTexture) {
    m_Host.hasCamera = false;
    Tincture::ApplyGrabPass(-1, true);
    EXPECT_TRUE(m_Host.taken.empty());
    m_Host.hasCamera = true;
    m_Host.poolEmpty = true;
    Tincture::ApplyGrabPass(-1, true);
    // The one request is from the second call; the first stopped before asking the pool.
    EXPECT_EQ(m_Host.taken.size(), 1u);
    EXPECT_TRUE(m_Host.grabs.empty());
    EXPECT_EQ(Published("_GrabTexture"), nullptr);
}

// The pass itself: a parsed grab pass is supported with render textures and runs through the installed host.
TEST_F(GrabPassTest, ParsedGrabPassAppliesThroughTheHost) {
    // Both capabilities are switched on because a grab pass counts as supported only with the two
    // together.
    GetDeviceCaps().hasRenderToTexture = true;
    GetDeviceCaps().hasGrabScreen = true;
    // Two types share the name: the global Shader is the asset object that takes the text, and
    // Tincture::Shader is the parsed form got from it.
    OwnedObject<::Shader> shader = NewShader();
    shader->SetText("Shader \"G\" { SubShader { GrabPass { \"_Behind\" } Pass { } } }");
    Tincture::Shader* parsed = shader->GetParsedForm();
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(parsed->subShaders.size(), 1u);
    // The grab counts as a pass of its own and keeps its place in the text, so it is index 0 and
    // the ordinary pass index 1.
    ASSERT_EQ(parsed->subShaders[0]->passes.size(), 2u);
    Tincture::Pass* grab = parsed->subShaders[0]->passes[0];
    EXPECT_EQ(grab->type, Tincture::Pass::kGrab);
    EXPECT_EQ(grab->grabTextureName, Tincture::PropertyNameRegistry::Init("_Behind"));
    Tincture::PropertySheet sheet;
    // The result is null although the grab took place, as the next checks show; for this kind of
    // pass null is no sign of failure.
    EXPECT_EQ(grab->ApplyPass(0, sheet, ShaderKeywordSet(), shader.get()), nullptr);
    EXPECT_EQ(m_Host.grabs.size(), 1u);
    EXPECT_NE(Published("_Behind"), nullptr);
}

// A grab pass runs only where render textures exist and the device can copy the screen into one.
TEST_F(GrabPassTest, AGrabPassNeedsRenderTexturesAndTheGrabCapability) {
    GetDeviceCaps().hasRenderToTexture = GetDeviceCaps().hasGrabScreen = true;
    OwnedObject<::Shader> shader = NewShader();
    shader->SetText("Shader \"G\" { SubShader { GrabPass { } Pass { } } }");
    Tincture::Shader* parsed = shader->GetParsedForm();
    ASSERT_NE(parsed, nullptr);
    ASSERT_FALSE(parsed->subShaders.empty());
    Tincture::Pass* grab = parsed->subShaders[0]->passes[0];
    ASSERT_EQ(grab->type, Tincture::Pass::kGrab);
    Tincture::PropertySheet sheet;
    // One row has both capabilities and the other two lack one each, so neither can stand in for
    // the other.
    const struct {
        bool renderTextures, grabScreen, supported;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        // Changed after parsing, on the same pass object: IsSupported has to follow the device's
        // present capabilities and not an answer fixed when the text was read.
        GetDeviceCaps().hasRenderToTexture = c.renderTextures;
        GetDeviceCaps().hasGrabScreen = c.grabScreen;
        EXPECT_EQ(grab->IsSupported(sheet), c.supported) << c.renderTextures << " " << c.grabScreen;
    }
}
