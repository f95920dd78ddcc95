// The roulette's 2D builders on a small test atlas of known strip sizes: the pieces each builds (names, sizes,
// places, origins), the gotten list's cells and the tap announce, and the tutorial pages stepped by taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/duel/Common.h"
#include "game/duel/cHorizontalBar.h"
#include "game/duel/mbDuelButton.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/model/cRouletteData.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/cRewardThumbnail.h"
#include "game/roulette/mbRoulettePriceWindow.h"
#include "game/roulette/mbRouletteBonusGauge.h"
#include "game/roulette/mbRouletteRareDrop.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRouletteData;
using Tovrin1::Sys::cAtlasInfo;

struct Sprite {
    std::string name;
    int w, h;
};

// An atlas prefab at `path` (the roulette atlas by default) with the given sprites, laid out in one row of a 1024
// page.
void RegisterRouletteAtlas(const std::vector<Sprite>& sprites, const std::string& path = cRouletteAtlas::PREFAB_PATH) {
    constexpr int page = 1024;
    Obj<mbAtlas> atlas = GameObject::Create(System::String::FromUTF8(path))->AddComponent<mbAtlas>();
    atlas->m_texWid = atlas->m_texHei = page;
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
    float x = 0;
    for (const Sprite& s : sprites) {
        atlas->m_info->Add(MakeRef<cAtlasInfo>(System::String::FromUTF8(s.name), x / page, 0.0f, float(s.w) / page,
                                               float(s.h) / page, s.w, s.h));
        x += float(s.w + 1);
    }
    atlas->transform()->set_position(Vector3(5000, 5000, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, atlas->gameObject()}});
}

// One built piece: its name, local place (x, y), its mesh's size and the corner of the mesh at the piece's origin
// ("LT" left top, "RT" right top, "C" centre), and its local y scale.
struct Built {
    std::string name;
    float x, y, w, h;
    std::string origin;
    float scaleY;
};

std::string OriginOf(const TavroEngine::Bounds& b) {
    const auto near0 = [](float v) { return std::abs(v) < 0.01f; };
    if (near0(b.min().x) && near0(b.max().y))
        return "LT";
    if (near0(b.max().x) && near0(b.max().y))
        return "RT";
    if (near0(b.center().x) && near0(b.center().y))
        return "C";
    return "?";
}

std::vector<Built> PiecesOf(const Obj<GameObject>& root) {
    std::vector<Built> out;
    const auto t = root->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const Obj<GameObject> child = t->GetChild(i)->gameObject();
        const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetMesh(child);
        if (mesh == nullptr || child->name() == System::String(u"title"))
            continue;
        const TavroEngine::Bounds b = mesh->bounds();
        const Vector3 p = child->transform()->localPosition();
        out.push_back({child->name().ToUTF8(), p.x, p.y, b.size().x, b.size().y, OriginOf(b),
                       child->transform()->localScale().y});
    }
    return out;
}

void ExpectPieces(const std::vector<Built>& got, const std::vector<Built>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        const std::string at = what + " piece " + std::to_string(i);
        EXPECT_EQ(got[i].name, want[i].name) << at;
        EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << at << " " << got[i].name;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << at << " " << got[i].name;
        EXPECT_NEAR(got[i].w, want[i].w, 0.01f) << at << " " << got[i].name;
        EXPECT_NEAR(got[i].h, want[i].h, 0.01f) << at << " " << got[i].name;
        EXPECT_EQ(got[i].origin, want[i].origin) << at << " " << got[i].name;
        EXPECT_EQ(got[i].scaleY, want[i].scaleY) << at << " " << got[i].name;
    }
}

class RouletteBuildersTest : public RouletteSceneTest {
protected:
    void SetUp() override {
        RouletteSceneTest::SetUp();
        // The texts lay out with the 2D layer's renderer and draw with its shader.
        Tovrin1::Gui3D::InstallGui3DServices();
        m_Shader = ::Shader::CreateShaderFromText(Gui3DTests::ContentText("shaders/GUI3D_AlphaBlendBack.shader"));
        ASSERT_NE(m_Shader, nullptr);
        GetScriptMapper().AddShader(m_Shader);
        ASSERT_TRUE(Gui3DTests::InstallTestFont());
        Setup2DLayer();
        RegisterRouletteAtlas({{"result_win1", 64, 24},
                               {"result_win2", 64, 16},
                               {"result_win3", 64, 20},
                               {"result_itembg1", 300, 56},
                               {"result_itembg2", 40, 56},
                               {"result_itembg3", 300, 56},
                               {"icon_bg1", 114, 114},
                               {"dummy_icon", 32, 32},
                               {"roulette_jem", 64, 64},
                               {"dmgf_0", 32, 48},
                               {"dmgf_1", 32, 48},
                               {"dmgf_2", 32, 48},
                               {"dmgf_3", 32, 48},
                               {"dmgf_4", 32, 48},
                               {"dmgf_5", 32, 48},
                               {"dmgf_x", 32, 48}});
    }
    void TearDown() override {
        ::Tovrin1::Common::cCommon::Remove();
        ::Tovrin1::Common::cCommonAtlas::Destroy();
        cRouletteAtlas::Destroy();
        Gui3DTests::UninstallTestFont();
        if (m_Shader != nullptr) {
            GetScriptMapper().RemoveShader(m_Shader);
            DestroySingleObject(m_Shader);
        }
        Localization::Clear();
        auto& battle = *Tovrin1::GM::cBattleParam::instance();
        battle.tutorialForce = battle.prologueMission = false;
        RouletteSceneTest::TearDown();
    }
    ::Shader* m_Shader = nullptr;
    static Tovrin1::GM::cRouletteDataPtr Draw() { return IngredientDraw(4); }
};

// Strips of 24 (top), 16 (middle) and 20 (bottom): the middle strips fill up to the bottom strip's place, the last
// gap closed by "result_win2b" (flat when the strips fit); with `tekito` they run past it and the bottom strip
// follows them. y counts downwards in the rectangle and upwards in the pieces' places.
TEST_F(RouletteBuildersTest, ResultWindowsStackTheirStripsToTheRectangle) {
    const auto strip = [](const char* name, float y, float h, float scaleY = 1) {
        return Built{name, -600, -y, 1200, h, "LT", scaleY};
    };
    const struct {
        TavroEngine::Rect rect;
        bool tekito;
        std::vector<Built> want;
    } cases[] = {
        // 24 + 3 x 16 = 72 = 92 - 20: the strips fit, the closing strip is flat.
        {{-600, -46, 1200, 92},
         false,
         {strip("result_win1", -46, 24), strip("result_win2", -22, 16), strip("result_win2", -6, 16),
          strip("result_win2", 10, 16), strip("result_win2b", 26, 16, 0), strip("result_win3", 26, 20)}},
        // 24 + 16 = 40, a second strip would end past 50: a 10 high closing strip.
        {{-600, 0, 1200, 70},
         false,
         {strip("result_win1", 0, 24), strip("result_win2", 24, 16), strip("result_win2b", 40, 10),
          strip("result_win3", 50, 20)}},
        // tekito: whole strips until past 50, the bottom strip right under them.
        {{-600, 0, 1200, 70},
         true,
         {strip("result_win1", 0, 24), strip("result_win2", 24, 16), strip("result_win2", 40, 16),
          strip("result_win3", 56, 20)}},
        // Lower than both ends together: no middle strip, and the bottom overlaps the top.
        {{-600, 0, 1200, 30},
         false,
         {strip("result_win1", 0, 24), strip("result_win2b", 24, 16, 0), strip("result_win3", 10, 20)}},
    };
    for (const auto& c : cases) {
        const Obj<GameObject> window = cResultRoulette::genResultWindows(System::String(u"w"), c.rect, c.tekito);
        EXPECT_EQ(window->name(), System::String(u"w"));
        ExpectPieces(PiecesOf(window), c.want,
                     "height " + std::to_string(c.rect.height()) + (c.tekito ? " tekito" : ""));
        TavroEngine::Object::Destroy(window);
    }
}

TEST_F(RouletteBuildersTest, TheResultBoardSpansItsFourPiecesUnderTheTitle) {
    const Obj<GameObject> board = cResultRoulette::createResultBoard(System::String(u"Items gotten"));
    EXPECT_EQ(board->name(), System::String(u"ResultBoard"));
    EXPECT_EQ(board->transform()->localScale(), Vector3(1.5f, 1.5f, 1));
    // w2 = 40: the middle piece ends at 10, the right one runs from there to 639.75.
    ExpectPieces(PiecesOf(board),
                 {{"result_itembg1_a", -341.2f, 0, 298.55f, 56, "RT", 1},
                  {"result_itembg1_b", -30, 0, 311.2f, 56, "RT", 1},
                  {"result_itembg2", 10, 0, 40, 56, "RT", 1},
                  {"result_itembg3", 10, 0, 629.75f, 56, "LT", 1}},
                 "board");
    const Obj<GameObject> title = Common::FindOffspring(board, System::String(u"title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->transform()->localPosition(), Vector3(-233, -8, -1));
    EXPECT_NEAR(title->transform()->localScale().x, 2.0f / 3, 1e-6f);
}

TEST_F(RouletteBuildersTest, AGottenPrizesCellShowsItsCardAndCountAndTheTapAnnounceSitsAtTheBottom) {
    EXPECT_EQ(cResultRoulette::createResultItem2d(nullptr), nullptr);
    auto item = std::make_shared<cRewardItem>();
    item->setIngredient(21, 3);
    item->Name = "Iron";
    const Obj<GameObject> cell = cResultRoulette::createResultItem2d(item);
    EXPECT_EQ(cell->name(), System::String(u"ResultItemIcon21"));
    EXPECT_EQ(item->Number, 3) << "the card shows a copy";
    const Obj<GameObject> card = Common::FindOffspring(cell, System::String(u"cRewardThumbnail"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->transform()->localPosition(), Vector3(28.5f, 0, 0));
    EXPECT_EQ(card->transform()->localScale(), Vector3(0.35f, 0.35f, 1));
    bool labelled = false;
    for (int32_t i = 0; i < cell->transform()->childCount(); ++i)
        if (const auto child = cell->transform()->GetChild(i); child->localPosition() == Vector3(64, 0, 0))
            labelled = true;
    EXPECT_TRUE(labelled) << "the name and count at (64, 0)";

    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(Draw(), false);
    const Obj<GameObject> announce = r->createTapAnnounce();
    EXPECT_EQ(announce->transform()->parent(), r->m_Parent->transform());
    const Obj<GameObject> at = GameObject::Create(System::String(u"at"));
    Tovrin1::Sys::cLayout::SetPosition(at->transform(), Tovrin1::Sys::eLayout::CENTER, 426.5f, 608, -600);
    EXPECT_NEAR((announce->transform()->position() - at->transform()->position()).magnitude(), 0, 1e-3f);
    r->Finalize();
}

// The tutorial's pages: the start pages before the spin's acceleration, each turned by its own tap when the tap ends
// (a press held down leaves the page up), the window closing after the last; a prefix without its "00" page opens and
// closes the window without a page.
TEST_F(RouletteBuildersTest, TutorialPagesTurnOnTapsAndEndAtTheFirstMissingKey) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\n"
                                      "UI_label_tutorial,Tutorial\n"
                                      "roulette_tutorial_start_00,Tap to stop the ring.\n"
                                      "roulette_tutorial_start_01,The stop button lights up.\n"));
    Localization::set_language("English");
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(Draw(), false);
    IEnumerator pages = r->showTutorial("roulette_tutorial_start_");
    std::vector<std::string> shown, heldOn;
    int frames = 0;
    bool open = true;
    while (open && frames < 200) {
        open = pages.MoveNext();
        if (!r->m_TutorialPage.empty() && (shown.empty() || shown.back() != r->m_TutorialPage)) {
            shown.push_back(r->m_TutorialPage);
            EXPECT_EQ(r->m_TutorialWindow->name(), System::String(u"tutorial_window"));
            EXPECT_EQ(r->m_TutorialWindow->transform()->localScale().y, 1.0f) << "open before the first page";
            ASSERT_NE(Common::FindOffspring(r->m_TutorialWindow, System::String(u"ResultBoard")), nullptr);
        }
        // The button goes down on frame 5 of every ten and comes up on frame 10; each release turns one page.
        ++frames;
        if (frames % 10 == 9)
            heldOn.push_back(r->m_TutorialPage);
        if (frames % 10 == 0 || frames % 10 == 5)
            ClickHalf();
        else if (GetInputManagerPtr() != nullptr)
            GetInputManagerPtr()->ClearFrameInput();
        Step(1.0 / 30);
    }
    EXPECT_FALSE(open);
    EXPECT_EQ(shown, (std::vector<std::string>{"Tap to stop the ring.", "The stop button lights up."}));
    // While the button is held the page stays: the press alone turns none.
    EXPECT_EQ(heldOn, (std::vector<std::string>{"Tap to stop the ring.", "The stop button lights up."}));
    EXPECT_EQ(r->m_TutorialWindow, nullptr);
    EXPECT_GE(frames, 20) << "two taps, one page each";

    IEnumerator none = r->showTutorial("roulette_tutorial_missing_");
    int steps = 0;
    bool emptyText = false;
    while (none.MoveNext() && steps < 100) {
        EXPECT_TRUE(r->m_TutorialPage.empty());
        // The page's text object waits in the window from its opening, empty.
        if (r->m_TutorialWindow != nullptr)
            emptyText |= Common::FindOffspring(r->m_TutorialWindow, System::String(u"TextObj")) != nullptr;
        Step(1.0 / 30);
        ++steps;
    }
    EXPECT_LT(steps, 20) << "opens and closes at once";
    EXPECT_TRUE(emptyText);
    r->Finalize();
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {
namespace {

// The tutorial's road through the selection (a recorded stop, so no spin): its pages at the selection's start, the
// error pages for a decision with fewer than nine pockets reserved and back to the selection, then the commit with
// nine, with no gem check and no decision window.
TEST_F(RouletteBuildersTest, TheTutorialSelectionShowsItsPagesAndCommitsOnlyWithNinePockets) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\n"
                                      "roulette_tutorial_stop_00,Buy the pockets next to the won one.\n"
                                      "roulette_tutorial_selection_error_00,Reserve every pocket.\n"));
    Localization::set_language("English");
    auto& battle = *Tovrin1::GM::cBattleParam::instance();
    battle.tutorialForce = battle.prologueMission = true;
    ASSERT_TRUE(cResultRoulette::isTutorial());
    cRouletteRestart::set_RouletteStopIndex(0);
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(Draw(), false);
    const auto stepUntil = [&](auto done, int frames = 200) {
        return StepUntil(
            [&] {
                r->update();
                return done();
            },
            frames);
    };
    const auto page = [&](const char* text) { return [&r, text] { return r->m_TutorialPage == text; }; };
    ASSERT_TRUE(stepUntil(page("Buy the pockets next to the won one.")));
    EXPECT_EQ(r->m_Phase, cResultRoulette::ePhase::Select);
    EXPECT_FALSE(r->pick(5)) << "no picks under the tutorial's page";
    // A tap on the page: down on one frame, up on the next.
    const auto tap = [&] {
        ClickHalf();
        Step();
        r->update();
        ClickHalf();
        Step();
        r->update();
        GetInputManagerPtr()->ClearFrameInput();
    };
    tap();
    ASSERT_TRUE(stepUntil([&] { return r->m_TutorialWindow == nullptr && r->pick(5); }));
    Step();
    r->update();
    EXPECT_EQ(r->m_NecessaryGem, 1);
    r->decide();
    ASSERT_TRUE(stepUntil(page("Reserve every pocket.")));
    EXPECT_EQ(r->windowObject(), nullptr) << "no confirmation in the tutorial";
    tap();
    ASSERT_TRUE(stepUntil([&] { return r->m_TutorialWindow == nullptr && r->m_SelectPermission; }));
    EXPECT_EQ(r->m_NecessaryGem, 1) << "back to the selection with the reservation kept";
    for (const int32_t pocket : {6, 7, 8, 9, 0, 1, 2, 3}) {
        ASSERT_TRUE(r->pick(pocket));
        Step();
        r->update();
    }
    EXPECT_EQ(r->m_NecessaryGem, 9);
    r->decide();
    ASSERT_TRUE(stepUntil([&] { return r->m_Phase == cResultRoulette::ePhase::ConfirmDecide; }));
    EXPECT_EQ(r->windowObject(), nullptr);
    EXPECT_TRUE(r->m_TutorialPage.empty());
    r->Finalize();
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {
namespace {

// The price window's frame is made anew for each number to fit it: (w - 128) / 2 + 300 wide for a text w wide; a
// negative value hides the window and keeps the frame.
// The gauge's value and capacity are one text of the bitmap font that starts at its point beside the bar; the
// rare-drop box's count ("x03", and all its digits past 99) starts at its point beside the box in the common font.
TEST_F(RouletteBuildersTest, TheGaugesNumberAndTheRareDropCountStartAtTheirPoints) {
    auto data = std::make_shared<cRouletteData>();
    data->CurrentBonusPoint = 45;
    data->MaxBonusPoint = 100;
    data->AdditionBonusPoint = 10;
    mbRouletteManager::RouletteData = data; // the handed-over draw
    const Obj<mbRouletteBonusGauge> gauge = mbRouletteBonusGauge::createObj();
    const Obj<GameObject> number = gauge->m_CurrentNumber;
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(gauge->m_CurrentNumberText, "045/100");
    EXPECT_EQ(number->transform()->parent(), gauge->transform());
    EXPECT_EQ(number->transform()->localPosition(), Vector3(260, -250, -100));
    const TavroEngine::Bounds digits = Tovrin1::Sys::cMisc::GetMesh(number)->bounds();
    EXPECT_NEAR(digits.min().x, 0, 0.5f) << "the text starts at its point";
    EXPECT_GT(digits.size().x, 20.0f);
    gauge->destroy();

    std::vector<float> widths;
    for (const int32_t count : {3, 123}) {
        const Obj<mbRouletteRareDrop> box = mbRouletteRareDrop::createObject(count, nullptr);
        EXPECT_EQ(box->m_Label, count == 3 ? "x03" : "x123");
        Obj<GameObject> label;
        for (int32_t i = 0; i < box->transform()->childCount(); ++i)
            if (const Obj<GameObject> child = box->transform()->GetChild(i)->gameObject();
                child != box->m_CloseBox && child != box->m_OpenBox)
                label = child;
        ASSERT_NE(label, nullptr) << count;
        EXPECT_EQ(label->transform()->localPosition(), Vector3(16, -28, -5));
        EXPECT_EQ(label->transform()->localScale(), Vector3(1, 1, 1));
        const TavroEngine::Bounds b = Tovrin1::Sys::cMisc::GetMesh(label)->bounds();
        EXPECT_NEAR(b.min().x, 0, 2.0f) << "the count starts at its point";
        widths.push_back(b.size().x);
        TavroEngine::Object::DestroyImmediate(box->gameObject());
    }
    EXPECT_GT(widths[1], widths[0]) << "past 99 every digit shows";
}

TEST_F(RouletteBuildersTest, ThePriceWindowsFrameFitsEachNumber) {
    std::vector<Sprite> parts;
    for (int i = 0; i < 9; ++i)
        parts.push_back({"NowLoading_Win" + std::to_string(i), 16, 16});
    RegisterRouletteAtlas(parts, "Common/Material/Common"); // the built-in resource behind cCommonAtlas
    ASSERT_NE(::Tovrin1::Common::cCommonAtlas::instance(), nullptr);
    ::Tovrin1::Common::cCommonWindow::Setup();
    ASSERT_NE(::Tovrin1::Common::cCommonWindow::s_inst, nullptr);
    const Obj<mbRoulettePriceWindow> window = mbRoulettePriceWindow::createObj();
    const auto frameWidth = [&] { return Tovrin1::Sys::cMisc::GetMesh(window->m_Window)->bounds().size().x; };
    ASSERT_NE(window->m_Window, nullptr);
    EXPECT_FLOAT_EQ(frameWidth(), 300.0f);
    EXPECT_NE(window->m_GemIcon, nullptr);
    EXPECT_NE(window->m_Title, nullptr);
    const struct {
        int32_t value;
        float width;
    } cases[] = {{1, 268}, {12345, 332}, {0, 268}};
    for (const auto& c : cases) {
        window->setNumber(c.value);
        EXPECT_TRUE(window->shown()) << c.value;
        EXPECT_FLOAT_EQ(frameWidth(), c.width)
            << c.value << ": \"\u00d7" << c.value << "\" is "
            << RouletteSprites::digitsWidth(System::String::FromUTF8(window->m_Text));
        EXPECT_EQ(window->m_GemNumber->transform()->localPosition(), Vector3(224, 0, -1));
    }
    const Obj<GameObject> kept = window->m_Window;
    window->setNumber(-1);
    EXPECT_FALSE(window->shown());
    EXPECT_EQ(window->m_Window, kept) << "hidden, not rebuilt";
    window->destroy();
}

// The caption, the gem and the price stand side by side inside the frame in each of the game's languages, with the
// game's own caption text and the font drawn as the world builds it.
TEST_F(RouletteBuildersTest, ThePriceWindowsCaptionGemAndPriceSitInItsFrameInEachLanguage) {
    std::vector<Sprite> parts;
    for (int i = 0; i < 9; ++i)
        parts.push_back({"NowLoading_Win" + std::to_string(i), 16, 16});
    RegisterRouletteAtlas(parts, "Common/Material/Common");
    ::Tovrin1::Common::cCommonWindow::Setup();
    const std::string texts = Gui3DTests::ContentText("text/Localization.csv");
    ASSERT_TRUE(Localization::LoadCSV(texts));
    const size_t line = texts.find("\nroulette_gems_for_next_item,") + 1;
    ASSERT_NE(line, 0u);
    if (!Gui3DTests::InstallTestFont(texts.substr(line, texts.find('\n', line) - line)))
        GTEST_SKIP() << "the machine font that draws the Japanese texts is not installed";
    // Left and right of a part's meshes (its own and its children's, as the price's glyphs are) in its parent's
    // units.
    std::function<std::pair<float, float>(const Obj<GameObject>&)> span = [&](const Obj<GameObject>& part) {
        std::pair<float, float> x(1e9f, -1e9f);
        if (const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetMesh(part); mesh != nullptr)
            x = {mesh->bounds().min().x, mesh->bounds().max().x};
        const auto t = part->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            const auto [l, r] = span(t->GetChild(i)->gameObject());
            x = {std::min(x.first, l), std::max(x.second, r)};
        }
        const float at = t->localPosition().x, scale = t->localScale().x;
        return std::pair<float, float>(at + x.first * scale, at + x.second * scale);
    };
    for (const char* language : {"English", "Japanese"})
        for (int32_t price : {5, 45, 12345}) { // digits of the test atlas {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(price));
            Localization::set_language(System::String::FromUTF8(language));
            const Obj<mbRoulettePriceWindow> window = mbRoulettePriceWindow::createObj();
            window->setNumber(price);
            const auto [titleLeft, titleRight] = span(window->m_Title);
            const auto [gemLeft, gemRight] = span(window->m_GemIcon);
            const auto [numberLeft, numberRight] = span(window->m_GemNumber);
            const auto [frameLeft, frameRight] = span(window->m_Window);
            EXPECT_GT(titleRight - titleLeft, 40.0f) << "the caption is drawn";
            EXPECT_GE(titleLeft, frameLeft + 8);
            EXPECT_LE(titleRight + 4, gemLeft) << "caption against the gem";
            EXPECT_LE(gemRight, numberLeft) << "gem against the price";
            EXPECT_LE(numberRight + 4, frameRight) << "the price inside the frame";
            if (const Obj<TavroEngine::Mesh> title = Tovrin1::Sys::cMisc::GetMesh(window->m_Title); title != nullptr) {
                EXPECT_LE(title->bounds().size().y, mbRoulettePriceWindow::WINDOW_HEIGHT - 16) << "one line";
            }
            window->destroy();
        }
}

// A purchase's question begins after the small gem at its first line's start: the text, wrapped narrower by as
// much, does not run under the gem (begun at the same point, the gem covered its first letter).
TEST_F(RouletteBuildersTest, APurchasesQuestionStandsAfterItsSmallGem) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\n"
                                      "roulette_caution_use_gems,Use {0} gems for {1} prizes?\n"
                                      "roulette_label_my_gems,Your gems\n"));
    Localization::set_language("English");
    // The windows are placed by the layout of a 1136 x 640 screen.
    Tovrin1::Sys::cScreen::SetSize(1136, 640);
    Tovrin1::Sys::cLayout::Setup();
    Tovrin1::Sys::cLayout::instance()->Update();
    Tovrin1::GM::cUserData::instance()->set_crystal(999);
    cRouletteRestart::set_RouletteStopIndex(0);
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(Draw(), false);
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_SelectPermission;
        },
        200));
    ASSERT_TRUE(r->pick(5));
    Step();
    r->update();
    ASSERT_EQ(r->m_NecessaryGem, 1);
    r->decide();
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->windowWaits();
        },
        200));
    const Obj<GameObject> window = r->windowObject();
    ASSERT_NE(window, nullptr);
    // Left and right of a child's mesh in the window's units.
    const auto span = [](const Obj<GameObject>& part) {
        const TavroEngine::Bounds b = Tovrin1::Sys::cMisc::GetMesh(part)->bounds();
        const auto t = part->transform();
        return std::pair<float, float>(t->localPosition().x + b.min().x * t->localScale().x,
                                       t->localPosition().x + b.max().x * t->localScale().x);
    };
    Obj<GameObject> gem, question;
    for (int32_t i = 0; i < window->transform()->childCount(); ++i) {
        const Obj<GameObject> child = window->transform()->GetChild(i)->gameObject();
        if (Tovrin1::Sys::cMisc::GetMesh(child) == nullptr)
            continue;
        if (std::abs(child->transform()->localScale().x - 0.21875f) < 1e-4f)
            gem = child;
        else if (question == nullptr || span(child).second - span(child).first >
                                            span(question).second - span(question).first)
            question = child; // the widest text is the question
    }
    ASSERT_NE(gem, nullptr) << "the small gem";
    ASSERT_NE(question, nullptr) << "the question";
    EXPECT_GE(span(question).first, span(gem).second) << "the question runs under the gem";
    EXPECT_LE(span(question).second, span(gem).first + 540.0f - 32) << "and stays inside the window";
    r->cancel();
    r->Finalize();
    Tovrin1::Sys::cLayout::Remove();
    Tovrin1::Sys::cScreen::SetSize(0, 0);
}

// A button's label keeps 14 units to either side of its plate: one wider than that room ("Choose again" on the
// decision's 256-wide bar, "Details" on the selection's drawn plate) is narrowed into it, a short one keeps its size.
TEST_F(RouletteBuildersTest, AButtonsLabelIsNarrowedIntoItsPlate) {
    Tovrin1::Common::cChaseDuelAtlas::Destroy(); // loaded anew with the buttons' parts
    RegisterRouletteAtlas({{"btn_common22", 200, 64}, {"button_green_left", 24, 64}, {"button_green_center", 8, 64}},
                          Tovrin1::Common::cChaseDuelAtlas::PREFAB_PATH);
    const struct {
        const char* label;
        bool drawnPlate; // the selection's drawn plate (200 wide), else a green bar of the given width
        float width;
        bool narrowed;
    } cases[] = {{"Choose again and again", false, 256, true}, {"OK", false, 256, false},
                 {"Details and more", true, 200, true},    {"OK", true, 200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const System::String text = System::String::FromUTF8(c.label);
        const Obj<GameObject> button =
            c.drawnPlate ? mbDuelButton::createSpecialButton(text, nullptr, 0, 0)
                         : mbDuelButton::createButton(eHorizontalBar::GreenButton, text, nullptr, c.width, 64);
        ASSERT_NE(button, nullptr);
        Obj<GameObject> label;
        for (int32_t i = 0; i < button->transform()->childCount(); ++i)
            if (Tovrin1::Sys::cMisc::GetSharedMesh(button->transform()->GetChild(i)->gameObject()) != nullptr)
                label = button->transform()->GetChild(i)->gameObject();
        ASSERT_NE(label, nullptr) << "the label is drawn";
        const float drawn = Tovrin1::Sys::cMisc::GetSharedMesh(label)->bounds().size().x;
        const float scale = label->transform()->localScale().x;
        EXPECT_EQ(drawn > c.width - 28, c.narrowed) << "the label at its size is " << drawn;
        EXPECT_LE(drawn * scale, c.width - 28 + 0.01f);
        EXPECT_FLOAT_EQ(scale, label->transform()->localScale().y) << "narrowed in proportion";
        if (!c.narrowed) {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        }
        TavroEngine::Object::DestroyImmediate(button);
    }
    Tovrin1::Common::cChaseDuelAtlas::Destroy();
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {
namespace {

// The paid roulette's pockets spread their prizes sideways as the frames run: three to -66, 0 and 66, two to 33
// and -33, one stays in the middle. Cards that never step stay stacked in the middle, and the lifted pocket then
// drew its counts over each other.
TEST_F(RouletteBuildersTest, PaidPocketsSpreadTheirPrizesAsTheFramesRun) {
    auto data = IngredientDraw(0);
    const auto line = [](int32_t n) {
        std::vector<GM::cRewardItemPtr> items;
        for (int32_t i = 0; i < n; ++i) {
            auto item = std::make_shared<GM::cRewardItem>();
            item->setIngredient(100 + i, 4 + i);
            items.push_back(item);
        }
        return items;
    };
    for (int32_t i = 0; i < 10; ++i)
        data->ChargeItems.push_back(line(i % 3 + 1));
    // A line with an empty slot between two prizes spreads the two (it crashed on the missing middle card).
    data->ChargeItems[3] = line(3);
    data->ChargeItems[3][1] = nullptr;
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(data, true);
    r->createChargeCards();
    r->spreadChargeCards();
    for (int frame = 0; frame < 30; ++frame) {
        r->update();
        Step(1.0 / 30);
    }
    const std::vector<std::vector<float>> want = {{0}, {33, -33}, {0, -66, 66}};
    for (int32_t i = 0; i < 3; ++i)
        for (size_t n = 0; n < want[size_t(i)].size(); ++n) {
            const auto& card = r->m_ChargeItemThumbnails[size_t(i)][n];
            ASSERT_NE(card, nullptr) << "pocket " << i << " prize " << n;
            const Vector3 p = card->getGameObject()->transform()->localPosition();
            EXPECT_NEAR(p.x, want[size_t(i)][n], 0.01f) << "pocket " << i << " prize " << n;
            EXPECT_NEAR(p.y, cResultRoulette::THUMBNAIL_Y, 0.01f) << "pocket " << i << " prize " << n;
        }
    const auto& gap = r->m_ChargeItemThumbnails[3];
    ASSERT_NE(gap[0], nullptr);
    ASSERT_NE(gap[2], nullptr);
    EXPECT_EQ(gap[1], nullptr);
    EXPECT_NEAR(gap[0]->getGameObject()->transform()->localPosition().x, 33, 0.01f);
    EXPECT_NEAR(gap[2]->getGameObject()->transform()->localPosition().x, -33, 0.01f);
    r->Finalize();
}

} // namespace
} // namespace Tovrin1::Duel
