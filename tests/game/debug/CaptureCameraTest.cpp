// The capture camera's cut-out as a pixel table (128 x 128, a wide 256 x 128 and an odd 13 x 13 picture), the octagon test, the
// output path's rules (separators, names that are not plain) and a written PNG of a cut-out texture.

#include <gtest/gtest.h>

#include "engine/render/api/TextureApi.h"
#include "game/debug/mbCaptureCamera.h"

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "tests/game/debug/GameScriptLoopFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using TavroEngine::Color;

// Checks the capture camera at three depths. The cut-out, octagon and path tests call static
// functions on plain values, with Filled supplying an opaque picture so that a lower alpha can
// come only from the cut-out. The write test carries a texture through OutputPath and WriteCutOut
// and reads back both the file and the texture. The click test feeds scripted touches to a
// component, calling Start once and then Update after each delivery of input, and takes the file's
// existence as proof of a picture.
std::vector<Color> Filled(int32_t w, int32_t h) {
    return std::vector<Color>(size_t(w) * size_t(h), Color(1, 0.5f, 0.25f, 1));
}

TEST(CaptureCameraTest, TheCutOutKeepsTheDiscFadesTheRingAndClearsTheRest) {
    std::vector<Color> px = Filled(128, 128);
    mbCaptureCamera::CutOut(px, 128, 128);
    // Pixels lie row by row, so the index is y times the width plus x.
    const auto at = [&](int x, int y) { return px[size_t(y) * 128 + size_t(x)]; };
    struct Case {
        int x, y;
        // Red is checked beside alpha because the fade's outer edge and the cleared area both have
        // alpha 0, but the edge keeps its colour.
        float r, a;
    };
    // Centre (64, 64), kept radius 40, fade 20.
    for (const Case& c : {Case{64, 104, 1, 1}, Case{64, 114, 1, 0.5f}, Case{64, 124, 1, 0}, Case{64, 125, 0, 0},
                          Case{64, 64, 1, 1}, Case{0, 0, 0, 0}, Case{104, 64, 1, 1}}) {
        // Down the column x = 64, y = 104 is at distance 40 and kept; 114 is at 50, halfway
        // through the fade, so alpha is 1 - 10 / 20 = 0.5; 124 is at 60 with alpha 0 and its
        // colour; 125 is at 61 and cleared.
        EXPECT_NEAR(at(c.x, c.y).r, c.r, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(at(c.x, c.y).a, c.a, 1e-6) << c.x << "," << c.y;
    }
    // A wide picture: the radii follow the width (80 and 40) about the centre (128, 64).
    std::vector<Color> wide = Filled(256, 128);
    mbCaptureCamera::CutOut(wide, 256, 128);
    // The point (128, 0) is 64 from the centre, inside the radius of 80.
    EXPECT_FLOAT_EQ(wide[size_t(0) * 256 + 128].a, 1) << "the disc is cut by the top edge";
    // Distance 100 gives 1 - (100 - 80) / 40 = 0.5, and 121 lies just past the outer edge at 120.
    EXPECT_FLOAT_EQ(wide[size_t(64) * 256 + 128 + 100].a, 0.5f);
    EXPECT_FLOAT_EQ(wide[size_t(64) * 256 + 128 + 121].a, 0);
    // An odd width halves as an integer first: 13 gives the half 6, so R = 3 and F = 1 about (6, 6).
    std::vector<Color> odd = Filled(13, 13);
    mbCaptureCamera::CutOut(odd, 13, 13);
    const auto oddAt = [&](int x, int y) { return odd[size_t(y) * 13 + size_t(x)]; };
    EXPECT_FLOAT_EQ(oddAt(6, 9).a, 1) << "distance 3 is kept";
    EXPECT_FLOAT_EQ(oddAt(6, 10).a, 0) << "distance 4 is the fade's outer edge";
    EXPECT_FLOAT_EQ(oddAt(6, 10).r, 1);
    EXPECT_FLOAT_EQ(oddAt(6, 11).r, 0) << "distance 5 is cleared";
}

// True means the point is cut away. The centre is kept, while points near two sides and in all
// four corners are cut.
TEST(CaptureCameraTest, TheOctagonTest) {
    EXPECT_FALSE(mbCaptureCamera::checkCut(64, 64));
    for (const auto& [x, y] : {std::pair{3, 64}, {64, 124}, {10, 12}, {4, 116}, {112, 5}, {120, 122}})
        EXPECT_TRUE(mbCaptureCamera::checkCut(x, y)) << x << "," << y;
}

TEST(CaptureCameraTest, TheFileIsAPlainNameInsideItsFolder) {
    // The folder may climb with ".." and has its backslashes turned into slashes; the file name
    // may do neither.
    EXPECT_EQ(mbCaptureCamera::OutputPath("..\\..\\tools\\OrbiumThumbnail\\temporary", "gem01"),
              "../../tools/OrbiumThumbnail/temporary/gem01.png");
    EXPECT_EQ(mbCaptureCamera::OutputPath("out", "a b"), "out/a b.png");
    // An empty result is the refusal, and WriteCutOut turns it down in its turn.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "a\tb"})
        EXPECT_EQ(mbCaptureCamera::OutputPath("out", bad), "") << bad;
    // The explicit length keeps the embedded null character; a plain literal would end at "a",
    // which is a valid name.
    EXPECT_EQ(mbCaptureCamera::OutputPath("out", std::string("a\0b", 3)), "");
}

// A suite of its own, since gtest does not allow TEST and TEST_F under one suite name.
class CaptureCameraWriteTest : public ScriptLoopTest {};

TEST_F(CaptureCameraWriteTest, TheCutOutIsWrittenAsPng) {
    TempDirectory dir;
    Obj<TavroEngine::Texture2D> tex =
        TavroEngine::Texture2D::Create(128, 128, TavroEngine::TextureFormat::ARGB32, false);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            tex->SetPixel(x, y, Color(1, 1, 1, 1));
    const std::string path = mbCaptureCamera::OutputPath(dir.Path(), "icon");
    ASSERT_TRUE(mbCaptureCamera::WriteCutOut(tex, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the read of bytes 1 to 3 below; a PNG signature is eight bytes long.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.data() + 1, 3), "PNG");
    // The cut-out is made in the texture itself, not just in the written file.
    EXPECT_FLOAT_EQ(tex->GetPixel(64, 125).a, 0);
    // An eight-bit channel cannot hold 0.5 exactly, so one step of 1/255 is allowed.
    EXPECT_NEAR(tex->GetPixel(64, 114).a, 0.5f, 1.0f / 255);
    EXPECT_FALSE(mbCaptureCamera::WriteCutOut(tex, mbCaptureCamera::OutputPath(dir.Path(), "../icon")));
}

// A picture is taken on a click: one touch ending, or the mouse released. Two fingers lifted together (which the
// emulated mouse also reports as a release) take none.
class CaptureCameraClickTest : public GameScriptLoopTest {};

TEST_F(CaptureCameraClickTest, OnlyASingleTouchEndingOrTheMouseReleaseTakesAPicture) {
    TempDirectory folder;
    GameSysTests::ScriptedInput touches;
    ASSERT_TRUE(touches.Start(folder.Path()));
    m_Root = TavroEngine::GameObject::Create(u"CaptureCamera");
    const Obj<TavroEngine::Camera> camera = m_Root->AddComponent<TavroEngine::Camera>();
    ASSERT_NE(camera, nullptr);
    camera->set_targetTexture(
        TavroEngine::RenderTexture::Create(128, 128, 0, TavroEngine::RenderTextureFormat::ARGB32));
    ASSERT_NE(camera->targetTexture(), nullptr);
    const Obj<mbCaptureCamera> capture = m_Root->AddComponent<mbCaptureCamera>();
    ASSERT_NE(capture, nullptr);
    capture->m_OutputDirectory = System::String::FromUTF8(folder.Path());
    capture->m_OutputFileName = System::String(u"icon");
    capture->Start();
    const std::string icon = mbCaptureCamera::OutputPath(folder.Path(), "icon");
    // Input is delivered before Update, so the component sees the touches of the same frame.
    const auto frame = [&] {
        touches.Deliver();
        capture->Update();
    };
    using In = GameSysTests::ScriptedInput;
    // Touches are scheduled relative to the current frame: two fingers go down at f + 1 and lift
    // at f + 2, and the single tap starts at f + 4.
    const int64_t f = touches.frame();
    ASSERT_TRUE(touches.Load(In::Touch(f + 1, "began", -100, 0) + In::Touch(f + 1, "began", 100, 0) +
                             In::Touch(f + 2, "ended", -100, 0) + In::Touch(f + 2, "ended", 100, 0) +
                             In::Tap(f + 4, 0, 0)));
    frame();
    frame();
    // Shows that the release really was reported, so the missing file comes from the component's
    // own choice.
    ASSERT_TRUE(TavroEngine::Input::GetMouseButtonUp(0)) << "the emulated mouse is released";
    EXPECT_FALSE(std::filesystem::exists(icon)) << "two fingers are no click";
    frame();
    frame();
    frame();
    EXPECT_TRUE(std::filesystem::exists(icon)) << "one finger's tap";
    touches.Stop();
}

} // namespace
