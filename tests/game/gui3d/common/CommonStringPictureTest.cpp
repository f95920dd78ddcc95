#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "tests/game/gui3d/Gui3DPictureFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tools/contentbuilder/StringFontBuilder.h"

namespace Gui3DTests {

using TavroEngine::Color;
using Tovrin1::Common::cCommonString;
using Tovrin1::Common::eFont;
using Tovrin1::Sys::eOriginIs;

namespace {

// The three string fonts drawn as the content builder draws them, registered where the strings load them.
void RegisterStringFonts() {
    const std::string source = ContentText("font/font24_x.json");
    const struct {
        const char* path;
        int table;
        bool thick;
    } fonts[] = {{"Font/font_nrodin1", 0, false}, {"Font/font_htechno1", 1, false}, {"Font/font_htechno2", 1, true}};
    Tovrin1::Sys::cResources::Setup();
    for (const auto& f : fonts) {
        std::vector<uint8_t> rgba;
        std::string why;
        ASSERT_TRUE(BuildStringFontSheet(source, f.table, f.thick, rgba, why)) << why;
        Obj<TavroEngine::Texture2D> sheet = TavroEngine::Texture2D::Create(512, 384);
        sheet->set_filterMode(TavroEngine::FilterMode::Point);
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 512; ++x) {
                const uint8_t* px = &rgba[(size_t(y) * 512 + size_t(x)) * 4];
                sheet->SetPixel(x, y, Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f));
            }
        sheet->Apply();
        Obj<TavroEngine::Material> material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
        material->set_mainTexture(sheet);
        Tovrin1::Sys::cResources::RegistLoadedAssets(f.path, {{f.path, material}});
    }
}

class CommonStringPictureTest : public Gui3DPictureTest {
protected:
    void TearDown() override {
        cCommonString::Remove();
        if (Tovrin1::Sys::cResources::instance() != nullptr)
            Tovrin1::Sys::cResources::Remove();
        Gui3DPictureTest::TearDown();
    }
    static void Place(eFont font, const char16_t* text, float x, float y, eOriginIs origin = eOriginIs::LEFT_TOP) {
        Obj<TavroEngine::GameObject> obj = cCommonString::GenerateObj(font, System::String(text), origin);
        ASSERT_NE(obj, nullptr);
        obj->transform()->set_position({x, y, -100});
    }
};

} // namespace

// "1" at size 32: its stem is sheet pixels 8 to 12 of the font pixel grid (column 2 of 5, four pixels each) inside
// the glyph's table width, rows of four pixels from the cell's top; the outline reaches two pixels around the ink.
TEST_F(CommonStringPictureTest, BitmapStringsInTheThreeFontsWithTheirMarkup) {
    if (IsSkipped())
        return;
    for (const ScreenSize& s : kPictureScreens) {
        Screen(s.w, s.h);
        RegisterStringFonts();
        cCommonString::Setup();
        // The stem of "1" in each table: nrodin1's digits are 23 wide (ink from 1), htechno's 24 (ink from 2).
        const float stem0 = 1 + 8 + 2, stem1 = 2 + 8 + 2;
        Place(eFont::NRODIN1, u"[c2]1", -400, 280);
        Place(eFont::HTECHNO1, u"[e4]1", -400, 200);
        Place(eFont::HTECHNO2, u"[i]1", -400, 120);
        Place(eFont::NRODIN1, u"[l100]11", -400, 40);
        Place(eFont::NRODIN1, u"11", -400, -40);
        Place(eFont::HTECHNO1, u"[f64]1", -400, -120);
        Place(eFont::NRODIN1, u"1", 200.5f, 0.5f, eOriginIs::CENTER);
        Render();
        const std::string on = " on " + std::to_string(s.w) + "x" + std::to_string(s.h);
        auto lit = [](const Color& c) { return std::max({c.r, c.g, c.b}) > 0.5f; };

        const Color preset2 = BitmapFont::cTextAttr::s_presetColor()[2].color;
        const Color preset4 = BitmapFont::cTextAttr::s_presetColor()[4].color;
        Expect(-400 + stem0, 280 - 14, preset2, "the [c2] glyph" + on);
        Expect(-400 + stem0 - 3, 280 - 14, Color(0, 0, 0, 1), "its black outline" + on);
        Expect(-400 + stem1 - 3, 200 - 14, preset4, "the [e4] outline" + on);
        Expect(-400 + stem1, 200 - 14, Color(1, 1, 1, 1), "the glyph over it" + on);
        // Italic: the top corners lean 18 right, so the stem's top row sits about 17 further right.
        EXPECT_TRUE(lit(At(-400 + stem1 + 17, 120 - 2))) << "the leaning stem's top" << on;
        EXPECT_FALSE(lit(At(-400 + stem1, 120 - 2))) << "not where the upright stem's top was" << on;
        // Letter spacing 1: the second "1" (and its ink) one pixel further right than without it.
        EXPECT_TRUE(lit(At(-400 + 23 + 9.5f, -40 - 14))) << "the unspaced second stem's first column" << on;
        EXPECT_FALSE(lit(At(-400 + 23 + 9.5f, 40 - 14))) << "the spaced one starts a pixel later" << on;
        EXPECT_TRUE(lit(At(-400 + 24 + 9.5f, 40 - 14))) << "there" << on;
        // Size 64: everything doubles.
        EXPECT_TRUE(lit(At(-400 + 2 * stem1, -120 - 28))) << "the doubled stem" << on;
        EXPECT_TRUE(lit(At(-400 + 2 * stem1, -120 - 52))) << "the doubled foot row" << on;
        // Centre origin: the 23 x 32 box centred on the object.
        EXPECT_TRUE(lit(At(200.5f - 11.5f + stem0, 0.5f + 16 - 14))) << "the centred stem" << on;
        EXPECT_FALSE(lit(At(200.5f - 11.5f + stem0, 0.5f + 16 + 4))) << "nothing above the box" << on;
        cCommonString::Remove();
        Tovrin1::Sys::cResources::Remove();
        ClearScene();
    }
}

} // namespace Gui3DTests
