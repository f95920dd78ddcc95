// Pictures of the common parts on both screens: the five window styles at 100 x 60 and 20 wide, a dialog fitted to
// its text, and circle gauges at 0.25 and 1. The test atlas paints corners red, edges green and centres blue.

#include <gtest/gtest.h>

#include <numbers>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/common/cPanelBase.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "tests/game/gui3d/Gui3DPictureFixture.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"

namespace Gui3DTests {

using namespace Tovrin1::Common;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::eOriginIs;

namespace {
// Black is the empty background, so expecting it means that nothing was drawn there.
const Color kBlack(0, 0, 0, 1), kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kYellow(1, 1, 0, 1),
    kMagenta(1, 0, 1, 1);

// Y grows upwards: a window made with LEFT_TOP reaches right and down from (x, y).
void Place(const Obj<GameObject>& obj, float x, float y) {
    obj->transform()->set_position(Vector3(x, y, -100));
}
} // namespace

class CommonPictureTest : public Gui3DPictureTest {
protected:
    // A skipped test has built no parts to drop. For the others this also cleans up when a failed
    // ASSERT leaves the test before the end of its loop.
    void TearDown() override {
        if (!IsSkipped())
            DropCommonParts();
        Gui3DPictureTest::TearDown();
    }
};

TEST_F(CommonPictureTest, WindowsOfEachStyleAtFullAndNarrowSizes) {
    // Atlas and generators are made anew for each screen and dropped at the end of the pass, so
    // the second picture owes nothing to the first.
    for (const ScreenSize& s : kPictureScreens) {
        Screen(s.w, s.h);
        MakeTestCommonAtlas();
        cCommonWindow::Setup();
        cCommonWindow2::Setup();
        cCommonWindow3::Setup();
        cCommonWindow4::Setup();
        cCommonWindow5::Setup();
        const float top = 290;
        for (int i = 0; i < 5; ++i) {
            // Styles stand 200 apart. The wide window covers x to x + 100 and the narrow one x +
            // 115 to x + 135, which leaves black gaps for the probes at x + 103 and narrow + 23.
            const float x = -510 + 200 * float(i), narrow = x + 115;
            Place(GenerateWindow(eWindowType(i), 100, 60, eOriginIs::LEFT_TOP), x, top);
            Place(GenerateWindow(eWindowType(i), 20, 60, eOriginIs::LEFT_TOP), narrow, top);
        }
        Render();
        for (int i = 0; i < 5; ++i) {
            const std::string style = "style " + std::to_string(i + 1);
            const float x = -510 + 200 * float(i), narrow = x + 115;
            Expect(x + 2, top - 2, kRed, style + ": the left-top corner");
            // The middle of a side holds for every corner size. Style 5 is the tightest: two
            // corners of 48 leave only 4 of the 100, from x + 48 to x + 52.
            Expect(x + 50, top - 2, kGreen, style + ": the top edge");
            Expect(x + 2, top - 30, kGreen, style + ": the left edge");
            // From style 3 on, two corners are higher than the window's 60 (2 x 32 = 64), so blue
            // at mid-height also shows that the rows shrink to leave a centre.
            Expect(x + 50, top - 30, kBlue, style + ": the centre");
            Expect(x + 98, top - 58, kRed, style + ": the right-bottom corner");
            Expect(x + 103, top - 30, kBlack, style + ": right of the window");
            Expect(x + 50, top + 3, kBlack, style + ": above the window");
            // 20 wide: shrunk corner columns and the centre column (2 to 4 wide) between them.
            Expect(narrow + 2, top - 2, kRed, style + ", narrow: the left-top corner");
            Expect(narrow + 10, top - 30, kBlue, style + ", narrow: the centre column");
            Expect(narrow + 18, top - 58, kRed, style + ", narrow: the right-bottom corner");
            Expect(narrow + 23, top - 30, kBlack, style + ", narrow: right of it");
        }
        // The windows leave the scene before the generators and the atlas they were made from are
        // dropped.
        ClearScene();
        DropCommonParts();
    }
}

TEST_F(CommonPictureTest, ADialogFitsItsWindowToItsText) {
    ASSERT_TRUE(InstallTestFont());
    for (const ScreenSize& s : kPictureScreens) {
        Screen(s.w, s.h);
        MakeTestCommonAtlas();
        cCommonWindow::Setup();
        cCommonDialog::Setup();
        Tovrin1::Sys::cTextObj measure{Tovrin1::Sys::cTextObjParam()};
        // Measures the same string with default text parameters. Hidden, it keeps its size but
        // adds no ink to the picture.
        measure.GenerateObj(System::String(u"CONTINUE?"), eOriginIs::LEFT_TOP)->SetActive(false);
        // 48 is a margin of 24 on both sides. The cast drops the fraction before the margin is
        // added: a text 130.6 wide expects a window of 178.
        const float w = float(int(measure.textWid()) + 48), h = float(int(measure.textHei()) + 48);
        const float x = -200, y = 100;
        Obj<GameObject> dialog =
            cCommonDialog::GenerateObj(System::String(u"CONTINUE?"), eOriginIs::LEFT_TOP, eWindowType::_01);
        ASSERT_NE(dialog, nullptr);
        Place(dialog, x, y);
        Render();
        Expect(x + 2, y - 2, kRed, "the left-top corner");
        Expect(x + w - 2, y - h + 2, kRed, "the right-bottom corner, at the text's size plus the margins");
        Expect(x + w + 3, y - h / 2, kBlack, "right of the window");
        Expect(x + w / 2, y - h - 3, kBlack, "below the window");
        // The left column is as wide as the first style's corner, 16, so x + 12 is still edge
        // colour although the text begins only at x + 24.
        Expect(x + 12, y - h / 2, kGreen, "the left edge inside the margin");
        EXPECT_GT(LitPixels(x + 24, y - 24, w - 48, h - 48), 20) << "the text's ink inside the margins";
        // This strip is painted red and green, so a count of 0 also means that window colours do
        // not count as ink.
        EXPECT_EQ(LitPixels(x, y, 24, h), 0) << "no ink in the left margin";
        ClearScene();
        DropCommonParts();
    }
}

// A button of width 0 (fitted to its label) and one of 200 in a row 240 apart, centred on the design canvas: each
// spans its width about its place, the label's ink in front of its face.
TEST_F(CommonPictureTest, ButtonsOfWidthZeroAndTwoHundredInARow) {
    ASSERT_TRUE(InstallTestFont());
    std::vector<int32_t> clips;
    for (const ScreenSize& s : kPictureScreens) {
        Screen(s.w, s.h);
        MakeTestCommonAtlas();
        MakeTestButtonPrefab(clips)->SetActive(false); // the prefab itself stays off screen
        cCommonButton::Setup();
        // Copies of the inactive prefab start inactive too, so both buttons are switched on before
        // they are placed.
        Obj<GameObject> fitted = cCommonButton::GenerateObj(System::String(u"OK"), 0, nullptr);
        // Read before the next button is made, because width() reports the latest one and would
        // then answer 200.
        const float fittedWidth = float(cCommonButton::width());
        Obj<GameObject> wide = cCommonButton::GenerateObj(System::String(u"OK"), 200, nullptr);
        ASSERT_TRUE(fitted != nullptr && wide != nullptr);
        fitted->SetActive(true);
        wide->SetActive(true);
        const float cx = Tovrin1::Sys::cLayout::LAYOUT_CENTER_X, cy = Tovrin1::Sys::cLayout::LAYOUT_CENTER_Y;
        // Two buttons 240 apart stand 120 left and right of the centre, in design units.
        cCommonButtonBase::ArrangeHorizontal({fitted, wide}, Tovrin1::Sys::eLayout::CENTER, Vector3(cx, cy, -100), 240);
        Render();
        // Button sizes are in design units on a canvas 640 high; a screen 1280 high would show the
        // 200 wide button 400 wide.
        const float scale = float(s.h) / 640; // the layout's scale on this screen
        const struct {
            Obj<GameObject> button;
            float width;
            const char* what;
        } rows[] = {{fitted, fittedWidth, "width 0"}, {wide, 200, "width 200"}};
        for (const auto& r : rows) {
            // The layout has already turned design units into the scene position, so only the
            // sizes below still need the scale.
            const float x = r.button->transform()->position().x, y = r.button->transform()->position().y;
            const float half = r.width / 2 * scale;
            Expect(x - half + 2, y, kMagenta, std::string(r.what) + ": its left end");
            // The face is 60 high, 30 each way from its middle, so 20 down is still on it. The
            // fixed 2 and 3 unit steps only keep the probes off the border.
            Expect(x + half - 2, y - 20 * scale, kMagenta, std::string(r.what) + ": its right end");
            Expect(x - half - 3, y, kBlack, std::string(r.what) + ": left of it");
            Expect(x + half + 3, y, kBlack, std::string(r.what) + ": right of it");
            Expect(x, y + 30 * scale + 3, kBlack, std::string(r.what) + ": above it");
            EXPECT_GT(LitPixels(x - 20 * scale, y + 12 * scale, 40 * scale, 24 * scale), 10)
                << r.what << ": the label's ink";
        }
        EXPECT_NEAR(wide->transform()->position().x - fitted->transform()->position().x, 240 * scale, 0.01f);
        ClearScene();
        DropCommonParts();
        // Comes after ClearScene, once the buttons that play the clip are gone, and empties the
        // list for the next screen.
        DestroyClips(clips);
    }
}

TEST_F(CommonPictureTest, CircleGaugesFillTheirShareOfTheTurn) {
    for (const ScreenSize& s : kPictureScreens) {
        Screen(s.w, s.h);
        // The sheet is one plain colour, so the picture shows the gauge's shape alone, whatever
        // its texture coordinates.
        Obj<TavroEngine::Texture2D> sheet = TavroEngine::Texture2D::Create(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                sheet->SetPixel(x, y, kYellow);
        sheet->Apply();
        // The panel gets no rectangles and no name; material and gauge fields are set by hand, so
        // this test needs no atlas.
        auto panel = MakeRef<cPanelBase>(std::vector<cPanelBase::cRectSpec>{}, std::string(), 8, 8);
        panel->m_material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
        panel->m_material->set_mainTexture(sheet);
        panel->m_circleGaugeDiv = 64;
        panel->m_circleGaugeR = 50;
        // The start angle, straight up. A rate of 0.25 then spans pi/2 to pi.
        panel->m_circleGaugeTop = std::numbers::pi_v<float> / 2;
        const cPanelBase::cRectSpec sp(0, 0, 8, 8);
        // With a radius of 50 and centres 300 apart the gauges cannot overlap, so each probe sees
        // one of them. The probes at (20, 20) lie about 28 from the centre, well inside the rim.
        const struct { float rate, cx; } gauges[] = {{0.25f, -150}, {1, 150}};
        for (const auto& g : gauges)
            Place(panel->generateObj("Gauge", [&] { return panel->genMeshCircleGaugeL(nullptr, g.rate, sp); }), g.cx,
                  0);
        Render();
        // A quarter from the top, counter-clockwise: the upper-left quadrant.
        Expect(-150 - 20, 20, kYellow, "0.25: upper left");
        Expect(-150 + 20, 20, kBlack, "0.25: upper right");
        Expect(-150 - 20, -20, kBlack, "0.25: lower left");
        for (const auto& [dx, dy] : {std::pair{-20, 20}, std::pair{20, 20}, std::pair{-20, -20}, std::pair{20, -20}})
            Expect(150 + float(dx), float(dy), kYellow, "1: every quadrant");
        // 5 beyond the radius, which shows that the full turn ends at its rim.
        Expect(150 + 55, 0, kBlack, "1: outside the radius");
        ClearScene();
    }
}

} // namespace Gui3DTests
