// The download screen: its counter and gauge values, the screen's life from Open to Close on a stand-in prefab of
// the same parts, and a picture of the gauge cut at 44 % on both screens.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/api/AnimationApi.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/parts/cNowLoading2.h"
#include "game/sys/cAtlas.h"
#include "game/sys/Layers.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/uikit/Localization.h"
#include "tests/game/gui3d/Gui3DPictureFixture.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/contentbuilder/ModelImport.h"

namespace {

using Tovrin1::Common::cNowLoading2;
using Tovrin1::Common::mbNowLoading2;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Size of the gauge sprite, used both as texels on the page and as units of the quad, so one texel
// is one unit. The colour is opaque and differs from the black the picture test expects around the
// gauge.
constexpr int kGaugeWidth = 256, kGaugeHeight = 16;
const Color kGauge(1, 0.5f, 0, 1);

// The gauge's sprite on the test atlas's page, above the window parts.
void AddGauge(const Obj<mbAtlas>& atlas) {
    // The page must be at least 256 wide and 416 high, as the sprite takes the rows 400 to 415
    // from the left edge on.
    const Obj<TavroEngine::Texture2D> page = atlas->m_material->mainTexture().As<TavroEngine::Texture2D>();
    const int y0 = 400;
    for (int y = y0; y < y0 + kGaugeHeight; ++y)
        for (int x = 0; x < kGaugeWidth; ++x)
            page->SetPixel(x, y, kGauge);
    // The pixels are handed on once, after the whole block is written.
    page->Apply();
    // The atlas entry wants fractions of the page. On a page of 512, for instance, the sprite
    // would start at 400 / 512 = 0.78125 and be 256 / 512 = 0.5 wide. The width divides both axes,
    // so the page has to be square.
    const float side = float(atlas->m_texWid);
    atlas->m_info->Add(MakeRef<Tovrin1::Sys::cAtlasInfo>(System::String(u"NowLoading_gauge01"), 0.0f, y0 / side,
                                                         kGaugeWidth / side, kGaugeHeight / side, kGaugeWidth,
                                                         kGaugeHeight));
}

// Makes an empty object on the 2D layer. The local position is set after the parent, so the child
// sits exactly on its parent even when that one stands far out, as the screen's prefab does at
// (5000, 5000).
Obj<GameObject> Child(const Obj<GameObject>& parent, const char* name) {
    const Obj<GameObject> c = GameObject::Create(System::String(name));
    c->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    c->transform()->set_parent(parent->transform());
    c->transform()->set_localPosition({0, 0, 0});
    return c;
}

// A child ready to carry text: it has a filter and a renderer but no mesh yet. The mesh that the
// tests find there later is made by the screen.
Obj<GameObject> TextChild(const Obj<GameObject>& parent, const char* name, Vector3 at) {
    const Obj<GameObject> c = Child(parent, name);
    c->transform()->set_localPosition(at);
    c->AddComponent<TavroEngine::MeshFilter>();
    c->AddComponent<TavroEngine::MeshRenderer>();
    return c;
}

// The screen's prefab as the content describes it, registered where the screen loads it; with `models`, the bike
// and the lines are the generated models as the importer makes them.
void RegisterScreenPrefab(bool models = false) {
    const Obj<GameObject> root = GameObject::Create(System::String(u"NowLoading2"));
    root->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    root->transform()->set_position({5000, 5000, 0}); // the prefab itself stays out of sight
    const Obj<GameObject> progress = Child(root, "Progress");
    const Obj<GameObject> loading = Child(root, "Loading");
    const Obj<GameObject> gauge = Child(progress, "Gauge");
    // The gauge's origin is its left edge: starting at -128, the full 256 units reach to +128 and
    // the gauge is centred.
    gauge->transform()->set_localPosition({-128, 0, -2});
    const Obj<GameObject> percent = TextChild(progress, "PercentText", {200, -60, -2});
    const Obj<GameObject> caption = TextChild(loading, "ProgressText", {0, 60, -2});
    const Obj<mbNowLoading2> script = root->AddComponent<mbNowLoading2>();
    // The references are wired by hand, as no prefab file is loaded. m_progressText and
    // m_loadingText share one object, so whatever is written through either shows up in the same
    // mesh.
    script->m_progress = progress;
    script->m_loading = loading;
    script->m_gauge = gauge;
    script->m_percentText = percent;
    script->m_progressText = caption;
    script->m_loadingText = caption;
    // Without models the loop ends at once and both animation fields stay null, so the screen must
    // also open without them.
    for (const char* name : {"LoadingBike", "LoadingLines"}) {
        if (!models)
            break;
        ImportedModel model;
        std::string error;
        // A failed ASSERT leaves just this function, before the prefab is registered. The caller
        // that asks for models therefore wraps the call in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        ASSERT_TRUE(ImportModel(TAVRO_SOURCE_DIR "/content", std::string("models/loading/") + name + ".gltf", name, {},
                                model, error))
            << error;
        // The importer hands out the engine's own object; its instance ID leads to the script
        // handle for the same object.
        const Obj<GameObject> part = Obj<GameObject>::FromInstanceID(model.root->GetInstanceID());
        part->transform()->set_parent(root->transform());
        (std::string(name) == "LoadingBike" ? script->m_bikeAnim : script->m_lineAnim) =
            part->GetComponent<TavroEngine::Animation>();
    }
    // The key is the resource path without its extension. The log for a missing prefab names the
    // same path with ".prefab" added.
    Tovrin1::Sys::cResources::RegistLoadedAssets("NowLoading2", {{"Common/NowLoading2/NowLoading2", root}});
}

// The gauge quad's right edge minus its left edge, in its own units, and the same of its texture coordinates.
void GaugeSpan(float& width, float& uSpan) {
    // Needs an open screen with a script. If there is no mesh, the ASSERT returns and leaves both
    // results as they were, which is why the caller starts them at -1: an empty gauge of width 0
    // cannot then be mistaken for a missing one.
    const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetSharedMesh(cNowLoading2::instance()->script()->m_gauge);
    ASSERT_NE(mesh, nullptr);
    const auto v = mesh->vertices();
    const auto uv = mesh->uv();
    // Vertices 0 and 1 are the left and right end of one edge. Vertex 2 must share the right end,
    // so a cut that moved a single corner would be noticed.
    width = (*v)[1].x - (*v)[0].x;
    EXPECT_EQ((*v)[2].x, (*v)[1].x);
    uSpan = (*uv)[1].x - (*uv)[0].x;
    EXPECT_EQ((*uv)[2].x, (*uv)[1].x);
}

TEST(NowLoading2ValuesTest, TheCounterRoundsDoneUpAndTheGaugeStaysWithinItsSprite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The counter rounds the done part up and pads the total to two places: 2.2 of 5 gives "3/ 5".
    // The total is cut down, so 5.9 shows as 5, while the rate still uses the raw values, 4.5 /
    // 5.9. With 7 of 5 the counter keeps the 7 but the rate stops at 1. A total of zero or less
    // gives rate 0, and a done value that is not a number counts as 0 in both.
    const struct {
        float done, all;
        const char* counter;
        float rate;
    } cases[] = {
        {2.2f, 5, "3/ 5", 0.44f}, {12, 12, "12/12", 1},  {0, 5, "0/ 5", 0},     {7, 5, "7/ 5", 1},
        {4.5f, 5.9f, "5/ 5", 4.5f / 5.9f},                {0, 0, "0/ 0", 0},     {3, -2, "3/-2", 0},
        {nan, 5, "0/ 5", 0},
    };
    for (const auto& c : cases) {
        // Names the failing pair, as all cases share the two checks below.
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.all));
        EXPECT_EQ(cNowLoading2::CounterText(c.done, c.all), c.counter);
        EXPECT_NEAR(cNowLoading2::GaugeRate(c.done, c.all), c.rate, 1e-6f);
    }
}

// Fixture for the screen's life. SetUp puts a common atlas with the gauge sprite in place, which
// the screen needs when it opens. TearDown closes the screen before the atlas and the font go.
// Close also runs when a test has closed the screen already or never opened it, so it has to bear
// repeated calls.
class NowLoading2Test : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        atlas = Gui3DTests::MakeTestCommonAtlas();
        AddGauge(atlas);
    }
    void TearDown() override {
        cNowLoading2::Close();
        Gui3DTests::DropCommonParts();
        Gui3DTests::UninstallTestFont();
        Gui3DTest::TearDown();
    }
    // Kept so that a test can turn a width in units into a width in texture coordinates.
    Obj<mbAtlas> atlas;
};

TEST_F(NowLoading2Test, TheScreenCutsItsGaugeCountsAndGoesWithClose) {
    // Text and font come before Open, because the caption's mesh is checked straight after it.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nTextCommon_DataDownLoad,DOWNLOADING\n"));
    ASSERT_TRUE(Gui3DTests::InstallTestFont());
    RegisterScreenPrefab();
    // Both setters must leave the instance null; neither may open the screen on its own.
    cNowLoading2::SetProgress(1, 2); // nothing open: nothing happens
    cNowLoading2::SetProgressText(System::String(u"x"));
    EXPECT_EQ(cNowLoading2::instance(), nullptr);

    cNowLoading2::Open();
    // This reference keeps the screen object alive, so the second Open further down can be
    // compared with it.
    const Ref<cNowLoading2> screen = cNowLoading2::instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->obj(), nullptr);
    // The copy hangs under the 2D layer's root, while the registered prefab has no parent.
    EXPECT_EQ(screen->obj()->transform()->parent()->gameObject(), Tovrin1::Sys::cGUIRoot::root());
    const Obj<mbNowLoading2> script = screen->script();
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->m_gauge->transform()->parent(), nullptr);
    float width = -1, uSpan = -1;
    GaugeSpan(width, uSpan);
    EXPECT_EQ(width, 0) << "an empty gauge at first";
    EXPECT_EQ(uSpan, 0);
    // The caption is written into a mesh of the copy's own.
    const Obj<TavroEngine::Mesh> caption = Tovrin1::Sys::cMisc::GetSharedMesh(script->m_progressText);
    ASSERT_NE(caption, nullptr);
    EXPECT_GT(caption->vertices()->Length(), 0);

    // 2.2 / 5 = 0.44, so the quad is 0.44 * 256 = 112.64 units wide. The texture coordinates
    // shrink by the same factor; had they kept the full sprite, the picture would be squeezed into
    // the shorter quad.
    cNowLoading2::SetProgress(2.2f, 5);
    GaugeSpan(width, uSpan);
    EXPECT_NEAR(width, 0.44f * kGaugeWidth, 1e-3f);
    EXPECT_NEAR(uSpan, 0.44f * kGaugeWidth / float(atlas->m_texWid), 1e-6f) << "cut, not stretched";
    const Obj<TavroEngine::Mesh> counter = Tovrin1::Sys::cMisc::GetSharedMesh(script->m_percentText);
    ASSERT_NE(counter, nullptr);
    EXPECT_GT(counter->vertices()->Length(), 0);
    cNowLoading2::SetProgress(12, 12);
    GaugeSpan(width, uSpan);
    EXPECT_NEAR(width, float(kGaugeWidth), 1e-3f);
    // Comes right after the full gauge, so a width of 0 shows that the quad was really rebuilt and
    // not left alone.
    cNowLoading2::SetProgress(1, 0);
    GaugeSpan(width, uSpan);
    EXPECT_EQ(width, 0) << "no total: an empty gauge";

    cNowLoading2::Open();
    EXPECT_EQ(cNowLoading2::instance(), screen) << "a second Open keeps the open screen";
    // Close clears the instance at once, but the scene object goes with the next frame. The handle
    // taken here compares equal to null once that has happened.
    const Obj<GameObject> obj = screen->obj();
    cNowLoading2::Close();
    EXPECT_EQ(cNowLoading2::instance(), nullptr);
    Frame();
    EXPECT_EQ(obj, nullptr);
    cNowLoading2::SetProgress(1, 2);
}

TEST_F(NowLoading2Test, TheBikePlaysItsStartOnceThenItsLoopAndTheLinesLoop) {
    // Stops the test if a model failed to import; otherwise it would go on without a registered
    // prefab.
    ASSERT_NO_FATAL_FAILURE(RegisterScreenPrefab(true));
    cNowLoading2::Open();
    const Obj<mbNowLoading2> script = cNowLoading2::instance()->script();
    ASSERT_NE(script->m_bikeAnim, nullptr);
    ASSERT_NE(script->m_lineAnim, nullptr);
    // Guards against both fields of the copy pointing to the same part.
    EXPECT_NE(script->m_bikeAnim, cNowLoading2::instance()->script()->m_lineAnim);
    AdvanceTime(1.0 / 60);
    Frame(); // Start
    EXPECT_TRUE(script->m_bikeAnim->IsPlaying(System::String(u"BikeStart")));
    EXPECT_TRUE(script->m_lineAnim->IsPlaying(System::String(u"LinesLoop")));
    AdvanceTime(1.0 / 60);
    Frame();
    EXPECT_TRUE(script->m_bikeAnim->IsPlaying(System::String(u"BikeStart"))) << "until the start clip ends";
    // Stopping the clip by hand stands for its end, so the test does not depend on the clip's
    // length. The next frame finds BikeStart no longer playing and has to begin BikeLoop.
    script->m_bikeAnim->Stop(); // the start clip over
    AdvanceTime(1.0 / 60);
    Frame();
    EXPECT_TRUE(script->m_bikeAnim->IsPlaying(System::String(u"BikeLoop")));
    EXPECT_FALSE(script->m_bikeAnim->IsPlaying(System::String(u"BikeStart")));
}

// No prefab is registered here. Open still creates the instance, but its obj() is null, so the
// setters and Close have to cope with an instance that has nothing to show.
TEST_F(NowLoading2Test, WithoutItsPrefabTheScreenDoesNothing) {
    LogCapture log;
    cNowLoading2::Open();
    EXPECT_TRUE(log.Contains("no prefab:Common/NowLoading2/NowLoading2.prefab")) << log.Text();
    ASSERT_NE(cNowLoading2::instance(), nullptr);
    EXPECT_EQ(cNowLoading2::instance()->obj(), nullptr);
    cNowLoading2::SetProgress(2, 5);
    cNowLoading2::SetProgressText(System::String(u"x"));
    cNowLoading2::Close();
}

class NowLoading2PictureTest : public Gui3DTests::Gui3DPictureTest {
protected:
    void TearDown() override {
        // A skipped test has opened no screen and built no atlas, so the base's own clean-up is
        // enough.
        if (!IsSkipped()) {
            cNowLoading2::Close();
            Gui3DTests::DropCommonParts();
        }
        Gui3DTests::Gui3DPictureTest::TearDown();
    }
};

TEST_F(NowLoading2PictureTest, TheGaugeShowsFortyFourPercentOfItsSprite) {
    Tovrin1::Gui3D::InstallGui3DServices();
    for (const Gui3DTests::ScreenSize& s : Gui3DTests::kPictureScreens) {
        // Each size starts from nothing: the atlas, the prefab and the screen are built again,
        // because the end of the round drops them.
        Screen(s.w, s.h);
        AddGauge(Gui3DTests::MakeTestCommonAtlas());
        RegisterScreenPrefab();
        cNowLoading2::Open();
        cNowLoading2::SetProgress(2.2f, 5);
        Render();
        // The screen's centre is design (426, 320); the gauge starts 128 units left of it, 16 high.
        const float scale = float(s.h) / 640, cx = (426.0f - 853.0f / 2) * scale;
        // Positions count from the picture's centre. At a height of 640 the scale is 1 and cx is
        // 426 - 426.5 = -0.5, so the gauge starts at -128.5 and is cut at -128.5 + 112.64 =
        // -15.86. At a height of 1280 these double to -257 and -31.72.
        const float left = cx - 128 * scale, cut = left + 0.44f * kGaugeWidth * scale;
        const std::string on = std::to_string(s.w) + "x" + std::to_string(s.h);
        // The probes stand 3 pixels to either side of an edge, so rounding at the edge itself
        // cannot decide the result.
        Expect(left + 3, 0, kGauge, on + ": the gauge's start");
        Expect(cut - 3, 0, kGauge, on + ": just inside the cut");
        Expect(cut + 3, 0, Color(0, 0, 0, 1), on + ": past the cut");
        Expect(left - 3, 0, Color(0, 0, 0, 1), on + ": before the gauge");
        Expect(left + 3, 6 * scale + 3, Color(0, 0, 0, 1), on + ": above the gauge");
        // The screen closes before the scene and the atlas it draws from are cleared, ready for
        // the next size.
        cNowLoading2::Close();
        ClearScene();
        Gui3DTests::DropCommonParts();
    }
}

} // namespace
