// The camera image effects drawn on the GL ES 2 device at 1136 x 640 and read back: the mobile HDR's luminance
// correction and bloom, the glow in its four modes, the motion blur's full-frame and alpha accumulation; and each
// effect switched off and on 100 times leaves no texture, material or hidden camera behind.

#include <gtest/gtest.h>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/effects/ImageEffects.h"
#include "game/effects/PostEffectsHelper.h"
#include "tests/game/gui3d/Gui3DPictureFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"

#include <array>
#include <functional>

namespace Gui3DTests {

using TavroEngine::Camera;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Material;
using TavroEngine::Vector3;

// A screen of a fixed size that records the last resolution asked of it.
class EffectsScreen : public ScreenManager {
public:
    // The size is fixed at construction. RequestResolution does not alter it, so GetWidth and
    // GetHeight keep answering the same values however often a resolution is asked for.
    EffectsScreen(int32_t width, int32_t height) : m_Width(width), m_Height(height) {}
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    void RequestResolution(int32_t width, int32_t height, bool fullScreen, int32_t) override {
        // The full-screen flag is stored as 1 or 0 so that one array holds the whole request; the
        // fourth argument is dropped.
        s_Requested = {width, height, fullScreen ? 1 : 0};
    }
    // Static, so the record can be read without a pointer to the screen. It is shared by all
    // instances and no constructor resets it.
    static inline std::array<int32_t, 3> s_Requested{};

private:
    int32_t m_Width, m_Height;
};

// Loads the effects' shaders, builds a camera with one effect on it through Eye, and reads colours
// back from the middle of each half of the picture. Tests that loop over several cases call
// ClearScene and then Screen between them, so that each case starts from a fresh scene.
class ImageEffectsPictureTest : public Gui3DPictureTest {
protected:
    void SetUp() override {
        Gui3DPictureTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for here before anything is created. TearDown asks the same question and leaves out the
        // matching cleanup.
        if (IsSkipped())
            return;
        InitScreenManager(TAVRO_NEW(EffectsScreen, kMemManager)(1136, 640));
        for (const char* file : {"shaders/Hidden_MobileHDR.shader", "shaders/Hidden_GlowEffect.shader",
                                 "shaders/Hidden_GlowReplace.shader", "shaders/Hidden_MotionBlur.shader"}) {
            ::Shader* shader = ::Shader::CreateShaderFromText(ContentText(file));
            // A fatal assertion leaves SetUp at once, but gtest still runs TearDown. The shaders
            // pushed so far are in m_EffectShaders by then and are cleaned up.
            ASSERT_NE(shader, nullptr) << file;
            GetScriptMapper().AddShader(shader);
            m_EffectShaders.push_back(shader);
        }
        Screen(1136, 640);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            // The scene goes first because its effects and materials still use the shaders
            // destroyed below.
            ClearScene();
            for (::Shader* shader : m_EffectShaders) {
                // Each shader is taken out of the mapper before it is destroyed, so the mapper
                // holds no pointer to a dead shader.
                GetScriptMapper().RemoveShader(shader);
                DestroySingleObject(shader);
            }
            InitScreenManager(nullptr);
        }
        Gui3DPictureTest::TearDown();
    }
    static Obj<TavroEngine::Shader> Find(const char16_t* name) {
        return TavroEngine::Shader::Find(System::String(name));
    }
    // The effect's camera over the background one: clears to `clear`, sees the quad layer.
    template <class T> Obj<T> Eye(const Color& clear, const std::function<void(const Obj<T>&)>& setup) {
        const Obj<GameObject> o = GameObject::Create(System::String(u"Eye"));
        // The object stays inactive until `setup` has filled in the effect's fields. The enable
        // that follows SetActive(true) then already sees the shaders, the material and the mode.
        o->SetActive(false);
        o->transform()->set_position(Vector3(0, 0, -10));
        m_Eye = o->AddComponent<Camera>();
        m_Eye->set_orthographic(true);
        // Half the view height is 1 unit, so at 1136 x 640 the view spans y from -1 to 1 and x
        // from about -1.775 to 1.775.
        m_Eye->set_orthographicSize(1);
        m_Eye->set_clearFlags(TavroEngine::CameraClearFlags::SolidColor);
        m_Eye->set_backgroundColor(clear);
        m_Eye->set_depth(1);
        m_Eye->set_targetTexture(m_Target);
        const Obj<T> effect = o->AddComponent<T>();
        setup(effect);
        o->SetActive(true);
        return effect;
    }
    // A quad over the left half of the view, drawn in `color`, glowing in `glow` for the replacement render.
    void LeftQuad(const Color& color, const Color& glow) {
        const Obj<GameObject> q = GameObject::Create(System::String(u"Quad"));
        const Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
        // The quad runs past the view on the left, top and bottom and ends exactly at x = 0, so
        // its one visible edge is the middle of the picture.
        mesh->set_vertices(MakeRef<System::Array<Vector3>>(std::initializer_list<Vector3>{
            Vector3(-3, -2, 0), Vector3(0, -2, 0), Vector3(0, 2, 0), Vector3(-3, 2, 0)}));
        // Both triangles wind the same way, clockwise as seen from the camera at z = -10.
        mesh->set_triangles(MakeRef<System::Array<int32_t>>(std::initializer_list<int32_t>{0, 2, 1, 0, 3, 2}));
        q->AddComponent<TavroEngine::MeshFilter>()->set_mesh(mesh);
        const Obj<Material> m = Material::Create(Find(u"GUI3D/Solid Color"));
        m->SetColor(System::String(u"_Color"), color);
        m->SetColor(System::String(u"_GlowColor"), glow);
        q->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(m);
    }
    // Picture coordinates count from the centre, so -284 is a quarter of the 1136 width to the
    // left: the middle of the left half, far from the quad's edge and from any blur across it.
    Color Left() const { return At(-284, 0); }
    Color Right() const { return At(284, 0); }
    // Compares the three colour channels with the same value; alpha is not checked.
    static void ExpectGrey(const Color& seen, float expected, float tolerance, const std::string& what) {
        EXPECT_NEAR(seen.r, expected, tolerance) << what;
        EXPECT_NEAR(seen.g, expected, tolerance) << what;
        EXPECT_NEAR(seen.b, expected, tolerance) << what;
    }
    // Objects of a kind that exist now.
    static size_t Count(int32_t classID) {
        std::vector<int32_t> ids;
        ::Object::FindAllDerivedObjects(classID, &ids, true);
        return ids.size();
    }
    struct Census {
        size_t textures, materials, objects;
        bool operator==(const Census&) const = default;
    };
    static Census Take() {
        return {Count(::RenderTexture::kClassID), Count(::Material::kClassID), Count(::GameObject::kClassID)};
    }
    // Switches the effect off and on 100 times with a frame drawn after each; nothing made by one enable survives
    // its disable.
    template <class T> void ToggleLeavesNothing(const Obj<T>& effect) {
        // One frame is drawn before the first count, so whatever the effect makes on its first
        // draw is in both counts. The loop also ends with the effect enabled and drawn, so the two
        // censuses are taken in the same state.
        Render();
        const Census before = Take();
        // Repeating the switch makes a small leak plain: one texture left behind per round would
        // show as a difference of 100.
        for (int i = 0; i < 100; ++i) {
            effect->set_enabled(false);
            effect->set_enabled(true);
            Render();
        }
        const Census after = Take();
        // The members are compared one by one so that a failure names the kind of object left
        // behind.
        EXPECT_EQ(after.textures, before.textures);
        EXPECT_EQ(after.materials, before.materials);
        EXPECT_EQ(after.objects, before.objects);
    }

    std::vector<::Shader*> m_EffectShaders;
    Obj<Camera> m_Eye;
};

TEST_F(ImageEffectsPictureTest, MobileHdrCorrectsTowardsTheTargetLuminanceAndAddsTheBloom) {
    // The bloom adds what lies above its threshold, 0.2 - 0.15 = 0.05. With full adaptation the
    // frame is first lifted to 0.37, giving 0.42; without it the frame stays at 0.2, giving 0.25.
    // The two results are 0.17 apart, well beyond the 0.04 tolerance.
    const struct {
        float adaptation;
        float expected;
        const char* what;
    } table[] = {{1.0f, 0.42f, "0.2 lifted to the 0.37 target, plus the bloom above 0.15"},
                 {0.0f, 0.25f, "no adaptation: the frame plus the bloom"}};
    for (const auto& row : table) {
        const Obj<MobileHDR> hdr = Eye<MobileHDR>(Color(0.2f, 0.2f, 0.2f, 1), [&](const Obj<MobileHDR>& e) {
            e->shaderHDR = Find(u"Hidden/MobileHDR");
            e->luminanceAdaptationStrength = row.adaptation;
        });
        Render();
        ExpectGrey(Right(), row.expected, 0.04f, row.what);
        // The toggling runs on the row with adaptation, where the reduction chain goes all the way
        // down to one texel and the effect needs the most textures.
        if (row.adaptation == 1.0f)
            ToggleLeavesNothing(hdr);
        hdr->set_enabled(false);
        EXPECT_FALSE(hdr->HasMaterial()) << "the material goes with the disable";
        ClearScene();
        Screen(1136, 640);
    }
}

TEST_F(ImageEffectsPictureTest, GlowInItsFourModes) {
    // The glow is added at 1.2 times its colour. With the replacement render the quad gives 0.3 +
    // 0.5 * 1.2 = 0.9 and the background adds nothing. The alpha modes take the frame itself as
    // the glow, so both halves give 0.3 + 0.3 * 1.2 = 0.66.
    const struct {
        GlowMode mode;
        float left, right;
        // True for the two modes that draw the scene again with the replacement shader; these need
        // a second camera and a texture for it to draw into.
        bool hiddenCamera;
        const char* what;
    } table[] = {
        {GlowMode::Glow, 0.3f + 0.5f * 1.2f, 0.3f, true, "the replacement render's glow colour, blurred and added"},
        {GlowMode::AlphaGlow, 0.3f * 2.2f, 0.3f * 2.2f, false, "the frame's opaque colour added again"},
        {GlowMode::SimpleGlow, 0.3f + 0.5f * 1.2f, 0.3f, true, "the replacement render added unblurred"},
        {GlowMode::SimpleAlphaGlow, 0.3f * 2.2f, 0.3f * 2.2f, false, "alpha glow in one pass"},
    };
    for (const auto& row : table) {
        const Obj<Material> material = Material::Create(Find(u"Hidden/GlowEffect"));
        // The quad has the same 0.3 grey as the background, so the plain frame is uniform and any
        // difference between the halves must come from the glow colour.
        LeftQuad(Color(0.3f, 0.3f, 0.3f, 1), Color(0.5f, 0.5f, 0.5f, 1));
        const Obj<GlowEffect> glow = Eye<GlowEffect>(Color(0.3f, 0.3f, 0.3f, 1), [&](const Obj<GlowEffect>& e) {
            e->glowMaterial = material;
            e->glowReplaceShader = Find(u"Hidden/GlowReplace");
            e->glowMode = row.mode;
            // With one iteration the glow source is drawn once into its buffer and then
            // composited, with no ping-pong steps in between.
            e->blurIterations = 1;
        });
        // Checked before the first frame: enabling the effect is enough to make the hidden camera
        // and its texture.
        EXPECT_EQ(glow->ShaderCamera() != nullptr, row.hiddenCamera) << row.what;
        EXPECT_EQ(glow->ReplaceTexture() != nullptr, row.hiddenCamera) << row.what;
        Render();
        ExpectGrey(Left(), row.left, 0.06f, std::string(row.what) + " (quad)");
        ExpectGrey(Right(), row.right, 0.06f, std::string(row.what) + " (background)");
        ToggleLeavesNothing(glow);
        glow->set_enabled(false);
        EXPECT_EQ(glow->ShaderCamera(), nullptr);
        ClearScene();
        // The material belongs to the test, not to the effect, so it has to outlive the toggling.
        // It is destroyed after ClearScene, when no effect uses it any more.
        TavroEngine::Object::DestroyImmediate(material);
        Screen(1136, 640);
    }
}

TEST_F(ImageEffectsPictureTest, MotionBlurFullAndAlphaAccumulateEarlierFrames) {
    const Obj<Material> material = Material::Create(Find(u"Hidden/MotionBlur"));
    // Passes 0 to 7 only: the copies in and out of the accumulation are the engine's copy blit.
    EXPECT_EQ(material->passCount(), 8);
    // Full: the accumulation starts as the first frame (black) and takes 0.3 of each new white frame.
    {
        // The amount is left at its default of 0.7, the share of the accumulation that survives
        // each frame.
        const Obj<MotionBlur2> blur = Eye<MotionBlur2>(Color(0, 0, 0, 1), [&](const Obj<MotionBlur2>& e) {
            e->motionBlurMaterial = material;
            e->mode = MotionBlurType::Full;
        });
        Render();
        ExpectGrey(Right(), 0.0f, 0.02f, "first frame");
        // The background is changed on the living camera instead of building a new one, so the
        // accumulation carries over from the black frame.
        m_Eye->set_backgroundColor(Color(1, 1, 1, 1));
        Render();
        ExpectGrey(Right(), 0.3f, 0.03f, "one white frame at amount 0.7");
        Render();
        // 0.7 of the 0.3 already held is 0.21, and 0.3 of the new white frame brings it to 0.51.
        ExpectGrey(Right(), 0.51f, 0.03f, "two white frames");
        ToggleLeavesNothing(blur);
        blur->set_enabled(false);
        ClearScene();
        Screen(1136, 640);
    }
    // Alpha: the first image shows the frame from cleared textures; later ones keep 0.7 of the previous result
    // where the frame is opaque.
    {
        const Obj<MotionBlur2> blur = Eye<MotionBlur2>(Color(0, 0, 0, 1), [&](const Obj<MotionBlur2>& e) {
            e->motionBlurMaterial = material;
            e->mode = MotionBlurType::Alpha;
            // Zero extra iterations means no extra blur steps, so the numbers below come from the
            // accumulation alone.
            e->extraBlurIterations = 0;
        });
        Render();
        ExpectGrey(Right(), 0.0f, 0.02f, "first image: the frame itself");
        m_Eye->set_backgroundColor(Color(1, 1, 1, 1));
        Render();
        ExpectGrey(Right(), 0.3f, 0.03f, "opaque white over a black previous result");
        // The kept share is scaled by the frame's alpha. At alpha 0 nothing of the earlier 0.3
        // remains and the white shows in full, whereas an opaque white frame would have given 0.7
        // * 0.3 + 0.3 = 0.51.
        m_Eye->set_backgroundColor(Color(1, 1, 1, 0));
        Render();
        ExpectGrey(Right(), 1.0f, 0.03f, "a transparent frame keeps nothing of the past");
        ToggleLeavesNothing(blur);
        blur->set_enabled(false);
    }
    // Both blocks share this material, so it goes last, after the second blur has been disabled.
    TavroEngine::Object::DestroyImmediate(material);
}

TEST_F(ImageEffectsPictureTest, TheHelpersDrawTheirQuadsAndBorderWithEveryPass) {
    const Color red(1, 0, 0, 1);
    const Obj<Material> material = Material::Create(Find(u"GUI3D/Solid Color"));
    material->SetColor(System::String(u"_Color"), red);
    // Each case draws over a frame of the background camera and reads the target back.
    const auto drawn = [&](const std::function<void()>& draw) {
        // The frame comes first, so that the helper's drawing lands on top of it and is not
        // cleared away.
        Render();
        draw();
        // ReadPixels copies from the active render texture, so the target must be made active
        // before the read; the active texture is cleared again afterwards. Replacing m_Picture
        // lets the colour checks see the helper's drawing as well as the frame.
        TavroEngine::RenderTexture::set_active(m_Target);
        m_Picture = TavroEngine::Texture2D::Create(W, H, TavroEngine::TextureFormat::ARGB32, false);
        m_Picture->ReadPixels(TavroEngine::Rect(0, 0, float(W), float(H)), 0, 0);
        m_Picture->Apply();
        TavroEngine::RenderTexture::set_active(nullptr);
    };
    // The ranges are fractions of the target: x from 0 to 0.5 over the full height is the left
    // half.
    drawn([&] { PostEffectsHelper::DrawLowLevelQuad(0, 0.5f, 0, 1, nullptr, m_Target, material); });
    EXPECT_TRUE(NearColor(Left(), red)) << "the left half: " << DescribeColor(Left());
    EXPECT_FALSE(NearColor(Right(), red)) << "the right half is left alone";

    const Obj<GameObject> eye = GameObject::Create(System::String(u"Projection"));
    const Obj<Camera> camera = eye->AddComponent<Camera>();
    camera->set_fieldOfView(60);
    camera->set_enabled(false); // lends its projection only
    // At distance 5 with a 60 degree field of view, the plane must be 2 * 5 * tan(30 degrees),
    // about 5.77 units, high to fill the view.
    drawn([&] { PostEffectsHelper::DrawLowLevelPlaneAlignedWithCamera(5, nullptr, m_Target, material, camera); });
    // Two opposite corners and the centre. The corner points lie 8 pixels in from the sides and 10
    // from the top and bottom.
    for (const auto& [x, y] : {std::pair{-560.0f, -310.0f}, {560.0f, 310.0f}, {0.0f, 0.0f}})
        EXPECT_TRUE(NearColor(At(x, y), red)) << "the plane fills the view at " << x << ", " << y;

    drawn([&] { PostEffectsHelper::DrawBorder(m_Target, material); });
    // Columns run from -568 to 567 and rows from -320 to 319, so these two points are the
    // outermost texels. Column -566 is the third one, which a border one texel wide must leave
    // untouched.
    EXPECT_TRUE(NearColor(At(-568, 0), red)) << "the left edge: " << DescribeColor(At(-568, 0));
    EXPECT_TRUE(NearColor(At(0, 319), red)) << "the top edge: " << DescribeColor(At(0, 319));
    EXPECT_FALSE(NearColor(At(-566, 0), red)) << "one texel wide";
    EXPECT_FALSE(NearColor(At(0, 0), red));
}

} // namespace Gui3DTests
