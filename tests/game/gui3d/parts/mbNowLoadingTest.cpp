// The loading window: its two widths and the texts following the window, the percentage that never falls, the
// dots' clock, and the window driven by the counted loading indicator through a scene change.

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/parts/mbNowLoading.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"
#include "tests/game/gui3d/Gui3DPictureFixture.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"

namespace {

using Tovrin1::Common::mbNowLoading;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Fixture for the logic tests. The window is reached through a static instance and Close only
// deactivates it, so the window and the static layout, loader and services outlive a test body;
// TearDown has to undo each of them before the next test runs.
class NowLoadingWindowTest : public Gui3DTests::CommonAtlasTest {
protected:
    void SetUp() override {
        CommonAtlasTest::SetUp();
        // The layout comes first because the window's parts are placed through it and Design()
        // asks it for the expected positions. The base SetUp must already have run, since it
        // prepares the scene these calls work in.
        cLayout::Setup();
        cLayout::instance()->Update();
        Tovrin1::Common::cCommonWindow5::Setup();
    }
    void TearDown() override {
        // DestroyImmediate rather than a deferred destroy: the object has to be gone before the
        // layout and the base fixture are taken down below. A test that opened no window skips
        // this step.
        if (const Obj<mbNowLoading> window = mbNowLoading::instance(); window != nullptr)
            TavroEngine::Object::DestroyImmediate(window->gameObject());
        Tovrin1::Sys::SysServices() = Tovrin1::Sys::cSysServices();
        // The scene change test installs a loader whose lambda holds a reference to a vector on
        // that test's stack. Replacing it with an empty loader here drops the reference once the
        // vector is gone.
        Tovrin1::Sys::cSceneManager::SetLoader({});
        Tovrin1::Sys::cSceneManager::Remove();
        Tovrin1_Debug::cDebugSetting::Reset();
        Tovrin1::Sys::g_installSysServicesOnWake = true;
        cLayout::Remove();
        CommonAtlasTest::TearDown();
    }
    // Where the layout puts a design point of the centre anchor.
    static Vector3 Design(float x, float y, float z) {
        // The expected position comes from the same cLayout call on a throwaway object, so the
        // tests can state plain design coordinates and hold for whatever screen the base fixture
        // has set up.
        const Obj<GameObject> probe = GameObject::Create(System::String(u"probe"));
        cLayout::SetPosition(probe->transform(), eLayout::CENTER, x, y, z);
        const Vector3 at = probe->transform()->localPosition();
        TavroEngine::Object::DestroyImmediate(probe);
        return at;
    }
    static void ExpectAt(const Obj<GameObject>& obj, float x, float y, float z, const char* what) {
        // ASSERT_NE leaves this helper alone, not the calling test; it keeps the lines below from
        // reading the transform of a null object.
        ASSERT_NE(obj, nullptr) << what;
        const Vector3 at = obj->transform()->localPosition(), expected = Design(x, y, z);
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(at.z, expected.z, 1e-3f) << what;
    }
    static float MeshWidth(const Obj<GameObject>& obj) {
        // Reads the width from the mesh itself, not from the transform, so 400 and 520 can be
        // compared directly in design units.
        return Tovrin1::Sys::cMisc::GetSharedMesh(obj)->bounds().size().x;
    }
    void Steps(int frames, double seconds) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so the behaviours updated in that frame
            // already see the new time. Steps(2, 0.15) therefore ends with a frame at 0.3 s.
            AdvanceTime(seconds);
            Frame();
        }
    }
};

TEST_F(NowLoadingWindowTest, ThePercentageVariantWidensTheWindowAndTheTextsFollowIt) {
    mbNowLoading::Open(false);
    const Obj<mbNowLoading> window = mbNowLoading::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject()->name(), System::String(u"mbNowLoading"));
    EXPECT_NE(Tovrin1::Sys::cMisc::FindGameObjectIn(window->gameObject(), "CameraGUI3D_2nd"), nullptr);
    EXPECT_FLOAT_EQ(MeshWidth(window->m_Window), 400);
    // Both variants share a centre: 226 + 400 / 2 and 166 + 520 / 2 are both 426. Changing one
    // width means moving its left edge by half the difference, here 60.
    ExpectAt(window->m_Window, 226, 280, -999, "the narrow window");
    // The texts start 48 in from the window's left edge and 24 below its top (304 - 280), one unit
    // nearer in z. Each following text begins where the previous one ends, so x grows by the
    // measured width: the caption at index 0, then the three dots.
    float x = 226 + 48;
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(window->m_TextWidth[size_t(i)], 0) << i;
        ExpectAt(window->m_Texts[size_t(i)], x, 304, -1000, "a text of the narrow window");
        x += window->m_TextWidth[size_t(i)];
    }
    EXPECT_EQ(window->m_Texts[4], nullptr) << "no percentage yet";

    // Opening again while the window is up must reuse the same instance and rebuild it in place; a
    // second object would leave the first one on the screen with nobody to close it.
    mbNowLoading::Open(true);
    EXPECT_EQ(mbNowLoading::instance(), window);
    EXPECT_FLOAT_EQ(MeshWidth(window->m_Window), 520);
    ExpectAt(window->m_Window, 166, 280, -999, "the wide window");
    ExpectAt(window->m_Texts[0], 166 + 48, 304, -1000, "the caption follows");
    // 638 is the wide window's right edge less the same inset: 166 + 520 - 48. The percentage is
    // anchored there on its own and does not continue the row of caption and dots.
    ExpectAt(window->m_Texts[4], 638, 304, -1000, "0% at 638");
    EXPECT_FLOAT_EQ(window->m_Progress, 0);

    // Going back to the narrow variant keeps the percentage object and deactivates it, unlike a
    // first narrow opening, where the entry is still null. Code that reads index 4 has to expect
    // both states.
    mbNowLoading::Open(false);
    EXPECT_FALSE(window->m_Texts[4]->activeSelf()) << "hidden in the narrow variant";
    mbNowLoading::Close();
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(NowLoadingWindowTest, ShownProgressNeverFalls) {
    mbNowLoading::Open(false);
    const Obj<mbNowLoading> window = mbNowLoading::instance();
    window->SetProgress(0.5f);
    // -1 marks the variant without a percentage. It lies below every real progress value, so it
    // cannot be confused with 0%, and SetProgress must leave it alone instead of creating a text.
    EXPECT_FLOAT_EQ(window->m_Progress, -1) << "the narrow variant shows no percentage";
    EXPECT_EQ(window->m_Texts[4], nullptr);

    mbNowLoading::Open(true);
    window->SetProgress(0.5f);
    const Obj<GameObject> fifty = window->m_Texts[4];
    window->SetProgress(0.4f);
    // Any comparison with NaN is false, so a guard written as "return if lower" would let it
    // through. The value has to stay at 0.5 after both calls.
    window->SetProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(window->m_Progress, 0.5f);
    // Compares object identity, not the wording: a call that does not raise the progress must not
    // replace the text object.
    EXPECT_EQ(window->m_Texts[4], fifty) << "still 50%";
    window->SetProgress(1);
    EXPECT_FLOAT_EQ(window->m_Progress, 1);
    // A new opening with the percentage starts again from 0%.
    mbNowLoading::Open(true);
    EXPECT_FLOAT_EQ(window->m_Progress, 0);

    // The percentage is rounded to the nearest whole number. 0.444 gives 44.4 and so 44%, which
    // rules out rounding up; 0.996 gives 99.6 and so 100%, which rules out cutting off the
    // fraction.
    const struct {
        float p;
        const char* text;
    } cases[] = {{0, "0%"}, {0.5f, "50%"}, {0.444f, "44%"}, {0.996f, "100%"}, {1, "100%"}};
    for (const auto& c : cases)
        EXPECT_EQ(mbNowLoading::PercentText(c.p), c.text) << c.p;
}

TEST_F(NowLoadingWindowTest, TheDotsAppearOneByOneOnASecondsClock) {
    mbNowLoading::Open(false);
    const Obj<mbNowLoading> window = mbNowLoading::instance();
    // Packs the three dots into bits, the first dot being the lowest: 0b011 means the first two
    // are visible and the third is not. One comparison thus checks the order of appearance as well
    // as the count.
    auto dots = [&] {
        int n = 0;
        for (int i = 1; i <= 3; ++i)
            n += window->m_Texts[size_t(i)]->activeSelf() ? 1 << (i - 1) : 0;
        return n;
    };
    Steps(2, 0.15); // 0.3 s
    EXPECT_EQ(dots(), 0b001);
    Steps(2, 0.15); // 0.6 s
    EXPECT_EQ(dots(), 0b011);
    Steps(2, 0.15); // 0.9 s
    EXPECT_EQ(dots(), 0b111);
    Steps(1, 0.15); // 1.05 s: still all three, the clock wraps after
    EXPECT_EQ(dots(), 0b111);
    // This frame reaches 1.2 s. The clock has wrapped by now, so all dots are gone and the cycle
    // begins again, while the caption at index 0 stays visible throughout.
    Steps(1, 0.15);
    EXPECT_EQ(dots(), 0);
    EXPECT_TRUE(window->m_Texts[0]->activeSelf());
}

TEST_F(NowLoadingWindowTest, ASceneChangeShowsTheWindowUntilTheIndicatorsCountIsZero) {
    using namespace Tovrin1::Sys;
    // Cleared before the game manager is added further down; the services in use are those
    // InstallGui3DServices puts in on the next line. TearDown sets the flag back to true.
    g_installSysServicesOnWake = false;
    Tovrin1::Gui3D::InstallGui3DServices();
    std::vector<std::string> loaded;
    cSceneManager::Loader loader;
    // Returns no operation, so the scene change has to finish through loadLevel, which merely
    // records the name. No level is really loaded, and the test must report the loaded level
    // itself later.
    loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
    loader.loadLevel = [&](const std::string& name) { loaded.push_back(name); };
    loader.levelCount = [] { return 11; };
    cSceneManager::SetLoader(loader);
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
    cSysInfo::set_sysMemory(eSysMemory::_2G);
    ASSERT_NE(AddScript(NowLoading::StaticClass(), "NowLoading"), nullptr);
    const Obj<NowLoading> loading = NowLoading::Instance();
    loading->collider = GameObject::Create(System::String(u"Collider"));
    Frame(); // the scene's objects have started

    // The count runs 1 after this show, 2 once the scene change adds its own, 1 when the level is
    // reported loaded and 0 after the last hide. The window may disappear at 0 and not earlier.
    loading->show(); // a show of the title's own, still up after the change
    cSceneManager::ChangeScene("Duel", false, true);
    // The load happens some frames after ChangeScene, not inside the call. The loop gives it up to
    // 20 frames, and the assertion after it turns a load that did not come, or came twice, into a
    // failure.
    for (int i = 0; i < 20 && loaded.empty(); ++i)
        Frame();
    ASSERT_EQ(loaded, std::vector<std::string>{"Duel"});
    const Obj<mbNowLoading> window = mbNowLoading::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(loading->ShowCount(), 2);
    mbGameManager::get_instance()->OnLevelWasLoaded(6);
    EXPECT_EQ(loading->ShowCount(), 1);
    EXPECT_TRUE(window->gameObject()->activeSelf()) << "one show is left";
    loading->hide();
    EXPECT_FALSE(window->gameObject()->activeSelf());

    loading->showWithProgress();
    // The indicator passes its progress on to the window, so the lower 0.3 is dropped there and
    // 0.6 stays. The handle taken earlier still works because hiding keeps the window object.
    loading->progress(0.6f);
    loading->progress(0.3f);
    EXPECT_FLOAT_EQ(window->m_Progress, 0.6f);
    loading->hide();
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

} // namespace

namespace {

class NowLoadingWindowPictureTest : public Gui3DTests::Gui3DPictureTest {
protected:
    void TearDown() override {
        // A skipped test opened no window and made no common parts, so there is nothing of its own
        // to remove. The base TearDown still has to run in both cases.
        if (!IsSkipped()) {
            if (const Obj<mbNowLoading> window = mbNowLoading::instance(); window != nullptr)
                TavroEngine::Object::DestroyImmediate(window->gameObject());
            Gui3DTests::DropCommonParts();
        }
        Gui3DTests::Gui3DPictureTest::TearDown();
    }
};

TEST_F(NowLoadingWindowPictureTest, TheWideWindowShowsTheCaptionAndZeroPercentOnBothScreens) {
    using TavroEngine::Color;
    for (const Gui3DTests::ScreenSize& s : Gui3DTests::kPictureScreens) {
        Screen(s.w, s.h);
        Gui3DTests::MakeTestCommonAtlas();
        // The glyph sheet stands in as one white texture: every glyph quad lights its cell.
        const Obj<TavroEngine::Texture2D> white = TavroEngine::Texture2D::Create(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                white->SetPixel(x, y, Color(1, 1, 1, 1));
        white->Apply();
        const Obj<TavroEngine::Material> font = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
        font->set_mainTexture(white);
        // Registered under the path the font is asked for, and before Open, since the texts are
        // built while the window opens.
        Tovrin1::Sys::cResources::RegistLoadedAssets("Font", {{"Font/font_htechno2", font}});
        Tovrin1::Common::cCommonWindow5::Setup();
        mbNowLoading::Open(true);
        // The window's own camera stands in for the first one while it shows: it draws into the picture too.
        const Obj<GameObject> second =
            Tovrin1::Sys::cMisc::FindGameObjectIn(mbNowLoading::instance()->gameObject(), "CameraGUI3D_2nd");
        ASSERT_NE(second, nullptr);
        second->GetComponent<TavroEngine::Camera>()->set_targetTexture(m_Target);
        Render();
        const float scale = float(s.h) / 640;
        // Turns design coordinates into the picture's world units: design point (426.5, 320)
        // becomes the origin and y is flipped, because design y grows downwards. On a 1280 high
        // screen the scale is 2, so x 166 becomes -521 and y 280 becomes 80.
        auto wx = [&](float x) { return (x - 426.5f) * scale; };
        auto wy = [&](float y) { return (320 - y) * scale; };
        const std::string on = std::to_string(s.w) + "x" + std::to_string(s.h);
        // If the layout's scale were applied twice, a text would carry its square, 4 instead of 2
        // on a 1280 high screen. The wide variant fills all five entries, so none is null here.
        for (const Obj<GameObject>& text : mbNowLoading::instance()->m_Texts)
            EXPECT_NEAR(text->transform()->localScale().x, scale, 1e-4f) << on << ": the layout's scale, once";
        // The probes sit 5 units to either side of an edge, clear of blending on the edge itself.
        // Together they pin the window to x 166 to 686 and its bottom to y 360.
        Expect(wx(166 + 5), wy(280 + 5), Gui3DTests::PartColor(0), on + ": the window's left-top corner");
        Expect(wx(686 - 5), wy(320), Gui3DTests::PartColor(5), on + ": its right edge at 686");
        Expect(wx(166 - 5), wy(320), Color(0, 0, 0, 1), on + ": left of the window");
        Expect(wx(686 + 5), wy(320), Color(0, 0, 0, 1), on + ": right of the window");
        Expect(wx(426), wy(360 + 5), Color(0, 0, 0, 1), on + ": below the window");
        // The caption from 48 in, the percentage ending at 638, both from y 304.
        EXPECT_GT(LitPixels(wx(166 + 48), wy(304), 60 * scale, 20 * scale, 0.9f), 100) << on << ": the caption";
        EXPECT_GT(LitPixels(wx(638 - 40), wy(304), 38 * scale, 20 * scale, 0.9f), 50) << on << ": 0%";
        // The strip from 640 to 670 must stay dark: a percentage placed by its left edge at 638,
        // instead of ending there, would light it.
        EXPECT_EQ(LitPixels(wx(638 + 2), wy(304), 30 * scale, 20 * scale, 0.9f), 0) << on << ": nothing right of 638";
        // The window goes before the scene and the common parts it was built from, so that the
        // next screen size opens a new one laid out for its own scale.
        TavroEngine::Object::DestroyImmediate(mbNowLoading::instance()->gameObject());
        ClearScene();
        Gui3DTests::DropCommonParts();
    }
}

} // namespace
