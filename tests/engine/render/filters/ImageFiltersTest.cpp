// Image filter lists (order by component index, removal), the filter chain's sources and destinations on a real
// strict GL ES 2 device, and full-screen blits read back from a 64x64 render texture (tolerance 2 of 255).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/PropertyNames.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"

namespace {

// One recorded run of a filter callback. The pointers are only compared, so a record may outlive
// the textures it names.
struct FilterCall {
    Component* component;
    RenderTexture* source;
    RenderTexture* destination;
    // Tells which function made the record: 0 for RecordFilterA, 1 for RecordFilterB, 2 for
    // BlitFilter.
    int callback;
};
// Calls in the order they ran. It is a global because a filter callback is a plain function that
// gets no pointer to the test; the fixture's SetUp empties it, and a test with several runs clears
// it between them.
std::vector<FilterCall> g_FilterCalls;

// The two recorders draw nothing, so tests that use them check which textures are handed over and
// not what is in them.
void RecordFilterA(Component* c, RenderTexture* s, RenderTexture* d) { g_FilterCalls.push_back({c, s, d, 0}); }
void RecordFilterB(Component* c, RenderTexture* s, RenderTexture* d) { g_FilterCalls.push_back({c, s, d, 1}); }

// No position is given here: the list works it out from the component's index in its game object,
// or uses -1 when the component is null.
ImageFilter MakeFilter(Component* component, ImageFilter::Callback callback, bool afterOpaque) {
    ImageFilter filter;
    filter.component = component;
    filter.callback = callback;
    filter.afterOpaque = afterOpaque;
    return filter;
}

// Three components at indices 0, 1, 2.
GameObject* MakeFilterHost() { return CreateGameObject("Filters", {"Transform", "MeshFilter", "MeshRenderer"}); }

// Reduces a list to its components so that the order can be compared in one expectation. Two
// filters on one component look the same here, which is why the callbacks are checked separately.
std::vector<Component*> ComponentsOf(const std::vector<ImageFilter>& list) {
    std::vector<Component*> out;
    for (const ImageFilter& f : list)
        out.push_back(f.component);
    return out;
}

// The final filters are added as c2, c1 with A, c1 with B, null, and come out as null (-1), c1
// with A, c1 with B, c2. The filter marked afterOpaque goes to a list of its own and does not show
// among the final ones.
TEST(ImageFilterListTest, FiltersRunInComponentOrderAndLaterRegistrationsOfAnIndexGoAfter) {
    GameObject* host = MakeFilterHost();
    Component* c1 = host->GetComponentAt(1);
    Component* c2 = host->GetComponentAt(2);
    ImageFilters filters;
    filters.AddFilter(MakeFilter(c2, RecordFilterA, false));
    filters.AddFilter(MakeFilter(c1, RecordFilterA, false));
    filters.AddFilter(MakeFilter(c1, RecordFilterB, false));
    filters.AddFilter(MakeFilter(nullptr, RecordFilterA, false)); // no game object: index -1, first
    filters.AddFilter(MakeFilter(c2, RecordFilterA, true));
    EXPECT_EQ(ComponentsOf(filters.GetFinalFilters()), (std::vector<Component*>{nullptr, c1, c1, c2}));
    // Both entries belong to c1, so only the callbacks show that filters of equal index keep the
    // order in which they were added.
    EXPECT_EQ(filters.GetFinalFilters()[1].callback, &RecordFilterA);
    EXPECT_EQ(filters.GetFinalFilters()[2].callback, &RecordFilterB);
    ASSERT_EQ(filters.GetOpaqueFilters().size(), 1u);

    // Every registration of that component and callback goes, from both lists; others stay.
    filters.AddFilter(MakeFilter(c2, RecordFilterA, false));
    // By now c2 with RecordFilterA stands twice in the final list and once in the opaque one, and
    // this single call removes all three. The null component and c1 also use RecordFilterA and
    // stay, so both component and callback have to match.
    filters.RemoveFilter(c2, RecordFilterA);
    EXPECT_EQ(ComponentsOf(filters.GetFinalFilters()), (std::vector<Component*>{nullptr, c1, c1}));
    EXPECT_TRUE(filters.GetOpaqueFilters().empty());
    DestroyObjectImmediate(host);
}

// Width and height of the target and of the pictures the chains are prepared for, so pixel
// coordinates run from 0 to 63.
constexpr int kFilterPictureSize = 64;

// A pass that writes one constant colour.
#define TEST_SOLID_PASS(state, color)                                                                                 \
    "  Pass { ZTest Always Cull Off " state "\n"                                                                      \
    "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"                                                             \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute vec4 _glesVertex;\n"                                                                                    \
    "uniform mat4 glstate_matrix_mvp;\n"                                                                               \
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"                                                \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() { gl_FragColor = vec4" color "; }\n"                                                                  \
    "#endif\n"                                                                                                         \
    "\" } }\n"                                                                                                         \
    "  }\n"

// Additive blending makes the number of passes drawn readable from the red channel: one pass adds
// 0.25, and three over black give 0.75, about 191 of 255.
const char kThreePassShader[] = "Shader \"Test/Three Passes\" {\n"
                                "SubShader {\n" TEST_SOLID_PASS("Blend One One", "(0.25, 0.0, 0.0, 1.0)")
                                    TEST_SOLID_PASS("Blend One One", "(0.25, 0.0, 0.0, 1.0)")
                                        TEST_SOLID_PASS("Blend One One", "(0.25, 0.0, 0.0, 1.0)") "}\n"
                                "}\n";

// Writes the quad's texture coordinates as red and green.
const char kTexCoordShader[] = "Shader \"Test/Blit Coordinates\" {\n"
                               "SubShader {\n"
                               "  Pass { ZTest Always Cull Off\n"
                               "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
                               "#ifdef VERTEX\n"
                               "attribute vec4 _glesVertex;\n"
                               "attribute vec4 _glesMultiTexCoord0;\n"
                               "uniform mat4 glstate_matrix_mvp;\n"
                               "varying highp vec2 v_uv;\n"
                               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_uv = "
                               "_glesMultiTexCoord0.xy; }\n"
                               "#endif\n"
                               "#ifdef FRAGMENT\n"
                               "varying highp vec2 v_uv;\n"
                               "void main() { gl_FragColor = vec4(v_uv, 0.0, 1.0); }\n"
                               "#endif\n"
                               "\" } }\n"
                               "  }\n"
                               "}\n"
                               "}\n";

// The copy shader stands in as a solid blue pass, so a copy made with it is seen in the target.
const char kBlueCopyShader[] = "Shader \"Hidden/BlitCopy\" {\n"
                               "SubShader {\n" TEST_SOLID_PASS("", "(0.0, 0.0, 1.0, 1.0)") "}\n"
                               "}\n";

// Runs each test with the GL ES device installed as the global one and a 64x64 target to draw
// into. Objects put into m_Assets live until TearDown, so a test can leave early through an ASSERT
// without destroying them itself.
class ImageFiltersDeviceTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be asked for here
        // before the device is used.
        if (IsSkipped())
            return;
        // The global device takes over ownership from the fixture's pointer; from here on
        // DestroyGfxDevice in TearDown ends its life.
        SetGfxDevice(m_Device.release());
        Tincture::InitializeGlobalProperties();
        m_Target = MakeTarget();
        g_FilterCalls.clear();
    }
    // Undoes SetUp in an order that keeps the device until last, since the textures, materials and
    // shaders released before it hold device resources. A skipped test has set up none of this and
    // goes straight to the base.
    void TearDown() override {
        if (!IsSkipped()) {
            CleanupBlitMaterial();
            // Unbinds whatever target the test left active before the pool and the target itself
            // are destroyed.
            RenderTexture::SetActive(nullptr);
            GetRenderTexturePool().Cleanup();
            for (Object* object : m_Assets)
                DestroySingleObject(object);
            DestroySingleObject(m_Target);
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }
    // The caller owns the result: SetUp's goes into m_Target, which TearDown destroys by itself,
    // and any other has to be added to m_Assets.
    static RenderTexture* MakeTarget() {
        auto* target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        target->Reset();
        target->SetWidth(kFilterPictureSize);
        target->SetHeight(kFilterPictureSize);
        target->Create();
        return target;
    }
    // Adds the material to m_Assets at once, so a test may create one directly inside a DrawBlit
    // call and never keep the pointer.
    Material* MakeMaterial(const char* text) {
        Material* material = Material::CreateMaterialFromShaderText(text, 0);
        m_Assets.push_back(material);
        return material;
    }
    // Clears with plain GL calls instead of the device, and leaves m_Target as the active render
    // texture.
    void ClearTarget(float r, float g, float b) {
        RenderTexture::SetActive(m_Target);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Makes m_Target active first, because glReadPixels reads the bound framebuffer and a chain
    // may have left another one there. Rows count from the bottom, so (0, 0) is the bottom left
    // pixel. RGBA with unsigned bytes is the pair of formats GL ES 2 accepts for every colour
    // buffer of this kind.
    std::vector<uint8_t> ReadPixel(int x, int y) {
        RenderTexture::SetActive(m_Target);
        std::vector<uint8_t> pixel(4);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
    // Compares red, green and blue and ignores alpha. The tolerance absorbs rounding in each
    // blended pass: 0.25 is stored as 64, three of them make 192, and the expected value is 191.
    static void ExpectColor(const std::vector<uint8_t>& pixel, int r, int g, int b, const char* where) {
        EXPECT_NEAR(pixel[0], r, 2) << where;
        EXPECT_NEAR(pixel[1], g, 2) << where;
        EXPECT_NEAR(pixel[2], b, 2) << where;
    }

    // Stays null when the test is skipped.
    RenderTexture* m_Target = nullptr;
    // Destroyed in the order of insertion, after the pool has been cleaned up and before m_Target.
    std::vector<Object*> m_Assets;
};

// Pass -1 means every pass in turn, while 0 to 2 pick a single pass of this material.
TEST_F(ImageFiltersDeviceTest, AllPassesBlitAddsEachPassAndABadPassDrawsNothing) {
    Material* material = MakeMaterial(kThreePassShader);
    ASSERT_EQ(material->GetPassCount(), 3);
    ClearTarget(0, 0, 0);
    DrawBlit(nullptr, m_Target, material, -1, true);
    ExpectColor(ReadPixel(32, 32), 191, 0, 0, "three passes");

    // Draws over the earlier result without a clear: 192 plus 64 is 256, which saturates at 255.
    // The pixel lies near a corner, so it also shows that the quad reaches there.
    DrawBlit(nullptr, m_Target, material, 1, true);
    ExpectColor(ReadPixel(5, 60), 255, 0, 0, "one more pass");

    ClearTarget(0, 1, 0);
    // The values just outside the valid range on either side: 3 is one past the last pass, and -2
    // is one below the value for all passes. A stray pass would add red to the green picture. The
    // log capture is made anew for each value, so the first message cannot satisfy the second
    // check.
    for (int pass : {3, -2}) {
        LogCapture log;
        DrawBlit(nullptr, m_Target, material, pass, true);
        EXPECT_TRUE(log.Contains("Invalid pass number for Graphics.Blit")) << pass;
        ExpectColor(ReadPixel(32, 32), 0, 255, 0, "bad pass");
    }
}

// The blit quad is white for a pass that reads the vertex colour, whatever colour the device held before; a
// fixed-function pass draws its own "Color", which the GL ES devices carry as the immediate colour itself.
TEST_F(ImageFiltersDeviceTest, TheBlitQuadIsWhiteAndAFixedFunctionPassKeepsItsOwnColor) {
    Material* vertexColour = MakeMaterial("Shader \"Test/Vertex Colour\" {\n"
                                          "SubShader {\n"
                                          "  Pass { ZTest Always Cull Off\n"
                                          "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
                                          "#ifdef VERTEX\n"
                                          "attribute vec4 _glesVertex;\n"
                                          "attribute vec4 _glesColor;\n"
                                          "uniform mat4 glstate_matrix_mvp;\n"
                                          "varying lowp vec4 v_color;\n"
                                          "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; "
                                          "v_color = _glesColor; }\n"
                                          "#endif\n"
                                          "#ifdef FRAGMENT\n"
                                          "varying lowp vec4 v_color;\n"
                                          "void main() { gl_FragColor = v_color; }\n"
                                          "#endif\n"
                                          "\" } }\n"
                                          "  }\n"
                                          "}\n"
                                          "}\n");
    ClearTarget(0, 0, 0);
    // A colour that would show if the quad did not set its own: the shader copies the vertex
    // colour, so the pixel would be about (128, 0, 0) instead of white.
    GetGfxDevice().ImmediateColor(0.5f, 0, 0, 1);
    DrawBlit(nullptr, m_Target, vertexColour, -1, true);
    ExpectColor(ReadPixel(32, 32), 255, 255, 255, "the quad's colour");

    Material* fixed = MakeMaterial("Shader \"Test/Fixed Colour\" { SubShader { Pass { ZTest Always Cull Off "
                                   "ZWrite Off Color (0.25, 0.5, 0.75, 1) } } }");
    // Removes the white picture of the first half, so that the expected colour can only come from
    // the second blit: 0.25, 0.5 and 0.75 of 255 round to 64, 128 and 191.
    ClearTarget(0, 0, 0);
    DrawBlit(nullptr, m_Target, fixed, -1, true);
    ExpectColor(ReadPixel(32, 32), 64, 128, 191, "the pass's colour");
}

TEST_F(ImageFiltersDeviceTest, PaddedSourceIsSampledOverItsImageOnly) {
    auto* source = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    // Handed to TearDown before the checks below, any of which may end the test early.
    m_Assets.push_back(source);
    source->Reset();
    // Without non-power-of-two textures a mipmapped 300x200 image lies in a 512x256 device texture.
    const int savedNpot = GetDeviceCaps().npotSupport;
    // The capability is switched off around InitTexture alone, as this is where the device size is
    // chosen; the saved value is put back right after.
    GetDeviceCaps().npotSupport = 0;
    ASSERT_TRUE(source->InitTexture(300, 200, kTexFormatRGBA32, Texture2D::kMipmapMask, 1));
    GetDeviceCaps().npotSupport = savedNpot;
    // Each side goes up to the next power of two, 300 to 512 and 200 to 256.
    ASSERT_EQ(source->GetGLWidth(), 512);
    ASSERT_EQ(source->GetGLHeight(), 256);
    float us = 0, vs = 0;
    GetBlitTexCoordScale(source, us, vs);
    EXPECT_EQ(us, 1.0f) << "usage mode 0 samples the whole texture";
    source->SetLightmapFormat(6);
    GetBlitTexCoordScale(source, us, vs);
    // The image's share of the device texture: 300 / 512 and 200 / 256. Both fractions have a
    // power of two below the line and are exact as floats, so they can be compared without a
    // tolerance.
    EXPECT_EQ(us, 0.5859375f);
    EXPECT_EQ(vs, 0.78125f);

    ClearTarget(0, 0, 0);
    // The shader writes the coordinates as a colour, which makes the scale visible in the corners:
    // about (1, 2) at the bottom left and (148, 198) at the top right. Unscaled coordinates would
    // give about 253 for both at the top right.
    DrawBlit(source, m_Target, MakeMaterial(kTexCoordShader), -1, true);
    // Pixel centres: (0.5 / 64) and (63.5 / 64) of the scaled range.
    const auto at = [](float scale, float p) { return int(std::lround(scale * p / 64.0f * 255.0f)); };
    ExpectColor(ReadPixel(0, 0), at(us, 0.5f), at(vs, 0.5f), 0, "bottom left");
    ExpectColor(ReadPixel(63, 63), at(us, 63.5f), at(vs, 63.5f), 0, "top right");
}

// Checks the hand-over of textures with recording filters, for one filter and then for two.
// Prepare takes the targets from the pool and the final stage gives them back, so each run needs a
// Prepare of its own.
TEST_F(ImageFiltersDeviceTest, ChainPassesEachOutputOnAndReturnsEveryTemporary) {
    GameObject* host = MakeFilterHost();
    ImageFilters filters;
    filters.AddFilter(MakeFilter(host->GetComponentAt(2), RecordFilterB, false));
    ASSERT_TRUE(filters.Prepare(false, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    RenderTexture* first = filters.GetFirstTarget();
    ASSERT_NE(first, nullptr);
    // Only the first target has a depth buffer, as it is the one the scene is drawn into.
    EXPECT_NE(first->GetDepthFormat(), 0);
    EXPECT_EQ(filters.GetSecondTarget()->GetDepthFormat(), 0);
    // Counted after Prepare, so the two targets are already included and any increase during Run
    // would be a working temporary.
    const int created = GetRenderTexturePool().GetCreatedCount();

    // One filter: straight from the first target into the final one, no working temporary.
    filters.Run(m_Target, false, 0, false, false);
    ASSERT_EQ(g_FilterCalls.size(), 1u);
    EXPECT_EQ(g_FilterCalls[0].source, first);
    EXPECT_EQ(g_FilterCalls[0].destination, m_Target);
    EXPECT_EQ(GetRenderTexturePool().GetCreatedCount(), created);
    EXPECT_EQ(filters.GetCurrent(), m_Target);
    EXPECT_EQ(GetRenderTexturePool().GetTakenCount(), 0u);

    // Two filters: the first writes a working temporary that the second reads.
    g_FilterCalls.clear();
    // Added after the filter of component 2 but sorted in front of it, so RecordFilterA becomes
    // the one that reads the first target.
    filters.AddFilter(MakeFilter(host->GetComponentAt(1), RecordFilterA, false));
    ASSERT_TRUE(filters.Prepare(false, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    // Has to be fetched again: the earlier run returned its targets to the pool and this Prepare
    // took new ones.
    first = filters.GetFirstTarget();
    filters.Run(m_Target, false, 0, false, false);
    ASSERT_EQ(g_FilterCalls.size(), 2u);
    EXPECT_EQ(g_FilterCalls[0].callback, 0) << "component 1 runs before component 2";
    EXPECT_EQ(g_FilterCalls[0].source, first);
    EXPECT_NE(g_FilterCalls[0].destination, m_Target);
    EXPECT_NE(g_FilterCalls[0].destination, first);
    EXPECT_EQ(g_FilterCalls[1].source, g_FilterCalls[0].destination);
    EXPECT_EQ(g_FilterCalls[1].destination, m_Target);
    EXPECT_EQ(GetRenderTexturePool().GetTakenCount(), 0u);
    EXPECT_EQ(filters.GetFirstTarget(), nullptr);
    DestroyObjectImmediate(host);
}

// On a device that does not flip render targets itself a grabbed texture samples upside down (negative vertical
// texel size); every texture the chain renders into is a target again, the pooled targets and the working
// temporaries alike.
struct TextureCoordsAccess : GfxDevice {
    // Naming the flag through the derived class gives access to it even where it is protected. The
    // expression still has the type of a pointer to a member of GfxDevice, so it can be applied to
    // the running device, which is no TextureCoordsAccess.
    static constexpr bool GfxDevice::*kFlag = &TextureCoordsAccess::m_UsesOpenGLTextureCoords;
};

TEST_F(ImageFiltersDeviceTest, TargetsAndWorkingTemporariesAreRenderedIntoUpright) {
    GfxDevice& device = GetGfxDevice();
    device.*TextureCoordsAccess::kFlag = false;
    // Asks for the same size, depth and format as Prepare will, so that the pool has a matching
    // texture to hand out again.
    RenderTexture* grabbed = GetRenderTexturePool().GetTemporary(kFilterPictureSize, kFilterPictureSize, 2,
                                                                 device.GetDefaultRTFormat(), 0, 1, 1);
    ASSERT_NE(grabbed, nullptr);
    // Puts the texture into the state a grab leaves behind. It goes back to the pool with the
    // negative sign, so a positive one after Prepare shows that the sign is set again when a
    // target is taken.
    grabbed->FixVerticalTexelSizeSign(false);
    ASSERT_LT(grabbed->GetTexelSizeY(), 0.0f);
    GetRenderTexturePool().ReleaseTemporary(grabbed);

    GameObject* host = MakeFilterHost();
    ImageFilters filters;
    // Three filters are needed for a texture to be used twice: the first reads the first target
    // and writes a temporary, and the second reads that temporary and can write into the first
    // target, which is free by then.
    for (int i = 0; i < 3; ++i)
        filters.AddFilter(MakeFilter(host->GetComponentAt(i), RecordFilterA, false));
    ASSERT_TRUE(filters.Prepare(false, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    RenderTexture* first = filters.GetFirstTarget();
    EXPECT_EQ(first, grabbed) << "the pool hands the same texture back";
    EXPECT_GT(first->GetTexelSizeY(), 0.0f);

    // The first filter's source was grabbed; it is the third filter's destination.
    first->FixVerticalTexelSizeSign(false);
    g_FilterCalls.clear();
    // The sign was turned negative again after Prepare, so it has to be corrected during the run,
    // when the chain picks the texture as the second call's destination.
    filters.Run(m_Target, false, 0, false, false);
    ASSERT_EQ(g_FilterCalls.size(), 3u);
    EXPECT_EQ(g_FilterCalls[1].destination, first);
    EXPECT_GT(first->GetTexelSizeY(), 0.0f);
    device.*TextureCoordsAccess::kFlag = true;
    DestroyObjectImmediate(host);
}

// The stage is a number: 1 for the filters after the opaque geometry, 0 for the final ones. The
// opaque stage reads the first target and writes the second, which the final stage then reads on
// its way to m_Target.
TEST_F(ImageFiltersDeviceTest, OpaqueStageFeedsTheFinalStageThroughTheSecondTarget) {
    GameObject* host = MakeFilterHost();
    ImageFilters filters;
    filters.AddFilter(MakeFilter(host->GetComponentAt(1), RecordFilterA, true));
    filters.AddFilter(MakeFilter(host->GetComponentAt(2), RecordFilterB, false));
    ASSERT_TRUE(filters.Prepare(false, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    RenderTexture* first = filters.GetFirstTarget();
    RenderTexture* second = filters.GetSecondTarget();
    EXPECT_EQ(filters.GetStageSource(false, 0), second);
    EXPECT_EQ(filters.GetStageSource(false, 1), first);
    // Stage 1 has to run before stage 0, because stage 0 reads its output and afterwards returns
    // both targets to the pool.
    filters.Run(m_Target, false, 1, false, false);
    filters.Run(m_Target, false, 0, false, false);
    ASSERT_EQ(g_FilterCalls.size(), 2u);
    EXPECT_EQ(g_FilterCalls[0].source, first);
    EXPECT_EQ(g_FilterCalls[0].destination, second);
    EXPECT_EQ(g_FilterCalls[1].source, second);
    EXPECT_EQ(g_FilterCalls[1].destination, m_Target);
    EXPECT_EQ(GetRenderTexturePool().GetTakenCount(), 0u);
    DestroyObjectImmediate(host);
}

// The depth attachment a filter's blit drew with (0 for none), and the blit's material.
GLint g_BlitDepthAttachment = -1;
// The material BlitFilter draws with, in a global because the callback has no parameter for it.
// The fixture owns it; tests set this back to null before TearDown destroys the material.
Material* g_FilterBlitMaterial = nullptr;
// Asks GL about the framebuffer bound at this moment, so it has to be called before anything binds
// another. If the query fails, as it does in GL ES 2 for the default framebuffer, the result stays
// GL_NONE.
GLint BoundDepthAttachment() {
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    return type;
}
// Reads the attachment directly after the blit, while the framebuffer the blit drew into is still
// bound.
void BlitFilter(Component* c, RenderTexture* s, RenderTexture* d) {
    g_FilterCalls.push_back({c, s, d, 2});
    DrawBlit(s, d, g_FilterBlitMaterial, -1, true);
    g_BlitDepthAttachment = BoundDepthAttachment();
}

// A filter's blit into the chain's final destination draws with the source's depth when the sizes match: after the
// opaque stage the second target (no depth of its own) then keeps the opaque geometry's depth. A blit into a
// working temporary gets none.
TEST_F(ImageFiltersDeviceTest, ABlitIntoTheFinalDestinationUsesTheSourcesDepth) {
    g_FilterBlitMaterial = MakeMaterial(kBlueCopyShader);
    GameObject* host = MakeFilterHost();
    ImageFilters filters;
    filters.AddFilter(MakeFilter(host->GetComponentAt(1), BlitFilter, true));
    ASSERT_TRUE(filters.Prepare(true, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    RenderTexture* first = filters.GetFirstTarget();
    ASSERT_NE(first->GetDepthFormat(), 0);
    // Makes the first target the active one, as it would be after the camera's opaque drawing; its
    // depth is what the blit is expected to borrow.
    RenderTexture::SetActive(first); // the camera drew into it
    filters.Run(m_Target, true, 1, false, false);
    ASSERT_EQ(g_FilterCalls.size(), 1u);
    EXPECT_EQ(g_FilterCalls[0].destination, filters.GetSecondTarget());
    EXPECT_NE(g_BlitDepthAttachment, GL_NONE) << "the first target's depth";

    // Two filters: the first blits into a working temporary, which has no depth and borrows none.
    g_FilterCalls.clear();
    // Goes to the opaque list, so the final stage on the next line does not call it. That stage
    // only ends the first frame and frees its targets for the Prepare that follows.
    filters.AddFilter(MakeFilter(host->GetComponentAt(2), RecordFilterA, true));
    filters.Run(m_Target, true, 0, false, false);
    ASSERT_TRUE(filters.Prepare(true, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    // No attachment type has this value, so the check for GL_NONE below fails if BlitFilter never
    // ran.
    g_BlitDepthAttachment = -1;
    filters.Run(m_Target, true, 1, false, false);
    ASSERT_EQ(g_FilterCalls.size(), 2u);
    EXPECT_NE(g_FilterCalls[0].destination, filters.GetSecondTarget());
    EXPECT_EQ(g_BlitDepthAttachment, GL_NONE);
    filters.Run(m_Target, true, 0, false, false);
    g_FilterBlitMaterial = nullptr;
    DestroyObjectImmediate(host);
}

// After the opaque stage a camera goes on drawing (the transparent geometry) into the second target with the first
// target's depth.
TEST_F(ImageFiltersDeviceTest, TheTransparentGeometryAfterOpaqueFiltersKeepsTheOpaqueDepth) {
    g_FilterBlitMaterial = MakeMaterial(kBlueCopyShader);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
    camera->SetTargetTexture(m_Target);
    // The camera serves as the filter's component, so its index in its own game object gives the
    // filter's position.
    camera->AddImageFilter(MakeFilter(camera, BlitFilter, true));
    ImageFilters& filters = camera->GetRenderLoop().m_ImageFilters;
    // Prepares the loop's own filters by hand, in place of a full camera render, so that the state
    // right after the opaque stage can be looked at.
    ASSERT_TRUE(filters.Prepare(true, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    RenderTexture::SetActive(filters.GetFirstTarget()); // the opaque geometry was drawn there
    // Unlike a bare Run, this also has to move the camera on to the second target. The checks
    // below cover the three things later drawing depends on: the camera's current target, the
    // active texture and the depth still attached.
    RunImageEffects(camera->GetRenderLoop(), m_Target, 1);
    EXPECT_EQ(camera->GetCurrentTargetTexture(), filters.GetSecondTarget());
    EXPECT_EQ(RenderTexture::GetActive(), filters.GetSecondTarget());
    EXPECT_NE(BoundDepthAttachment(), GL_NONE);
    // Ends the frame, which returns both targets to the pool before the camera and its loop are
    // destroyed.
    filters.Run(m_Target, true, 0, false, false);
    g_FilterBlitMaterial = nullptr;
    // The camera lets go of m_Target, which the fixture destroys later.
    camera->SetTargetTexture(nullptr);
    DestroyObjectImmediate(camera->GetGameObject());
}

TEST_F(ImageFiltersDeviceTest, ForcedIntermediateWithoutFiltersIsCopiedWithTheBlitCopyShader) {
    Material* copy = MakeMaterial(kBlueCopyShader);
    // Registers the blue shader under the name it declares, \"Hidden/BlitCopy\", which is how the
    // chain finds its copy shader.
    GetScriptMapper().AddShader(copy->GetShader());
    ImageFilters filters;
    ASSERT_TRUE(filters.Prepare(true, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    // Red before the run, so blue afterwards can only come from the copy. Nothing was drawn into
    // the first target, and that does not matter because the blue pass ignores its source.
    ClearTarget(1, 0, 0);
    filters.Run(m_Target, true, 0, false, false);
    ExpectColor(ReadPixel(32, 32), 0, 0, 255, "copied");
    EXPECT_EQ(filters.GetCurrent(), m_Target);
    EXPECT_EQ(GetRenderTexturePool().GetTakenCount(), 0u);
    // Drops the material kept for blits before the shader is removed; otherwise the second half
    // could go on copying with it instead of looking the shader up again.
    CleanupBlitMaterial();
    GetScriptMapper().RemoveShader(copy->GetShader());
    // Without a "Hidden/BlitCopy" shader there is no copy: the target keeps what it had.
    ASSERT_EQ(GetScriptMapper().FindShader("Hidden/BlitCopy"), nullptr);
    ASSERT_TRUE(filters.Prepare(true, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    ClearTarget(1, 0, 0);
    filters.Run(m_Target, true, 0, false, false);
    ExpectColor(ReadPixel(32, 32), 255, 0, 0, "not copied");
    EXPECT_EQ(GetRenderTexturePool().GetTakenCount(), 0u);
}

TEST_F(ImageFiltersDeviceTest, WithoutUsableTargetsNothingIsMadeAndTheErrorComesOnce) {
    ImageFilters filters;
    EXPECT_FALSE(filters.Prepare(false, false, 1, kFilterPictureSize, kFilterPictureSize, false)) << "no filters, not forced";
    SetImageFilterTargetsDisabledForTests(true);
    // Starts after the refusal above, which is an ordinary result and not the error counted here.
    LogCapture log;
    // Forced, because without filters an unforced call returns before it gets as far as the
    // targets. The second call fails in the same way but must not report again.
    EXPECT_FALSE(filters.Prepare(true, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    EXPECT_FALSE(filters.Prepare(true, false, 1, kFilterPictureSize, kFilterPictureSize, false));
    // The switch outlives this test's filters, so it is put back before any check.
    SetImageFilterTargetsDisabledForTests(false);
    EXPECT_EQ(filters.GetFirstTarget(), nullptr);
    size_t reports = 0;
    for (const LogCapture::Entry& entry : log.Entries())
        reports += entry.text.find("can't use image filters") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}

} // namespace

namespace {

// A blit with a source makes it the material's "_MainTex" where the material's shader has that property; a
// material without one is given none.
TEST_F(ImageFiltersDeviceTest, ABlitSourceBecomesTheMaterialsMainTextureWhereItHasOne) {
    // The number that stands for the property name; materials are asked by it and not by the text.
    const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
    RenderTexture* source = MakeTarget();
    // MakeTarget leaves ownership to the caller, so the extra texture is registered for TearDown
    // here.
    m_Assets.push_back(source);
    Material* withMain = MakeMaterial("Shader \"Content/WithMain\" {\n"
                                      "Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
                                      "SubShader { Pass { SetTexture [_MainTex] { combine texture } } }\n"
                                      "}\n");
    Material* without = MakeMaterial(kThreePassShader);
    DrawBlit(source, m_Target, withMain, -1, true);
    EXPECT_EQ(withMain->GetTexture(mainTex), static_cast<Tincture::TexEnvTexture*>(source));
    // The same source with a shader that declares no properties: the blit goes ahead and must not
    // add \"_MainTex\" to the material.
    DrawBlit(source, m_Target, without, -1, true);
    EXPECT_FALSE(without->HasProperty(mainTex));
}

} // namespace
