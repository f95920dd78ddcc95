#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/model/cBattleParam.h"
#include "game/sys/Layers.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cTextObj.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/support/LogCapture.h"

namespace Gui3DTests {

using namespace Tovrin1::Common;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cMisc;
using Tovrin1::Sys::eOriginIs;

namespace {
struct Box {
    float left = std::numeric_limits<float>::max(), right = -std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max(), top = -std::numeric_limits<float>::max();
};

// The extent of an object's mesh and its quad count.
Box Extent(const Obj<GameObject>& obj, int* quads = nullptr) {
    Box b;
    Obj<TavroEngine::Mesh> mesh = cMisc::GetSharedMesh(obj);
    Ref<System::Array<Vector3>> v = mesh->vertices();
    for (const Vector3& p : *v) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    if (quads != nullptr)
        *quads = v->Length() / 4;
    return b;
}

// Quad q's left-top and right-bottom corners.
std::pair<Vector3, Vector3> QuadCorners(const Obj<GameObject>& obj, int q) {
    Ref<System::Array<Vector3>> v = cMisc::GetSharedMesh(obj)->vertices();
    Vector3 lt((*v)[4 * q]), rb((*v)[4 * q]);
    for (int i = 1; i < 4; ++i) {
        const Vector3 p = (*v)[4 * q + i];
        lt = Vector3(std::min(lt.x, p.x), std::max(lt.y, p.y), p.z);
        rb = Vector3(std::max(rb.x, p.x), std::min(rb.y, p.y), p.z);
    }
    return {lt, rb};
}
} // namespace

TEST_F(CommonAtlasTest, AtlasesLoadOnFirstUseAndAgainAfterDestroy) {
    Ref<cCommonAtlas> first = cCommonAtlas::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->script(), atlas);
    EXPECT_EQ(cCommonAtlas::instance(), first) << "one instance until Destroy";
    cCommonAtlas::Destroy();
    Ref<cCommonAtlas> second = cCommonAtlas::instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->script(), atlas) << "the prefab loaded anew";

    // The chase/duel atlas comes from the bundles: missing, it is logged and answers null until registered.
    {
        LogCapture log;
        EXPECT_EQ(cChaseDuelAtlas::instance(), nullptr);
        EXPECT_TRUE(log.Contains("no prefab:Assets/ABResources/ChaseDuel/ChaseDuel.prefab")) << log.Text();
    }
    Tovrin1::Sys::cResources::RegistLoadedAssets("ChaseDuel", {{cChaseDuelAtlas::PREFAB_PATH, atlas->gameObject()}});
    Ref<cChaseDuelAtlas> duel = cChaseDuelAtlas::instance();
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->script(), atlas);
    // A mission's end drops it (the layer's installation hangs that on the mission bracket); the others stay.
    Tovrin1::GM::cBattleParam::MissionStart();
    Tovrin1::GM::cBattleParam::MissionEnd();
    EXPECT_EQ(cChaseDuelAtlas::s_inst, nullptr);
    EXPECT_EQ(cCommonAtlas::s_inst, second);
    EXPECT_NE(cChaseDuelAtlas::instance(), duel) << "loaded anew";
}

// Nine parts cover exactly wid x hei: corners at their size, edges and centre tiled between them; below the
// minimum the corners shrink in proportion and the centre takes the rest as one stretched quad.
TEST_F(CommonAtlasTest, WindowsCoverTheirSizeWithCornersEdgesAndCentre) {
    cCommonWindow::Setup();
    struct Case {
        const char* what;
        float wid, hei;
        eOriginIs origin;
        Box box;
        int quads;
        // The first row's three quads: left and right x.
        float cols[4];
    };
    const Case cases[] = {
        // Top and bottom edges 68 long (8.5 copies), sides 28 (3.5), centre 9 x 4: 4 + 2*9 + 2*4 + 36.
        {"100 x 60", 100, 60, eOriginIs::LEFT_TOP, {0, 100, -60, 0}, 66, {0, 16, 84, 100}},
        {"centred", 100, 60, eOriginIs::CENTER, {-50, 50, -30, 30}, 66, {-50, -34, 34, 50}},
        {"20 wide", 20, 60, eOriginIs::LEFT_TOP, {0, 20, -60, 0}, 18, {0, 8, 12, 20}},
        {"the minimum width", 40, 60, eOriginIs::LEFT_TOP, {0, 40, -60, 0}, 18, {0, 16, 24, 40}},
        // Rows 8, 4 and 8 high, none tiled; the 68 between the corners still tiled: 3 rows of 1 + 9 + 1.
        {"20 high", 100, 20, eOriginIs::RIGHT_BOTTOM, {-100, 0, 0, 20}, 33, {-100, -84, -16, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Obj<GameObject> w = cCommonWindow::GenerateObj(c.wid, c.hei, c.origin);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->name(), System::String(u"CommonWindow"));
        EXPECT_EQ(w->layer(), Tovrin1::Sys::eLayer::GUI3D);
        EXPECT_NE(w->GetComponent<mbCommonWindow>(), nullptr);
        int quads = 0;
        const Box b = Extent(w, &quads);
        EXPECT_FLOAT_EQ(b.left, c.box.left);
        EXPECT_FLOAT_EQ(b.right, c.box.right);
        EXPECT_FLOAT_EQ(b.bottom, c.box.bottom);
        EXPECT_FLOAT_EQ(b.top, c.box.top);
        EXPECT_EQ(quads, c.quads);
        // The left-top corner, the first of the top edge, the right-top corner.
        const auto lt = QuadCorners(w, 0);
        EXPECT_FLOAT_EQ(lt.first.x, c.cols[0]);
        EXPECT_FLOAT_EQ(lt.second.x, c.cols[1]);
        EXPECT_FLOAT_EQ(QuadCorners(w, 1).first.x, c.cols[1]);
        bool foundRight = false;
        for (int q = 0; q < quads; ++q) {
            const auto qc = QuadCorners(w, q);
            foundRight |= qc.first.x == c.cols[2] && qc.second.x == c.cols[3] && qc.first.y == c.box.top;
        }
        EXPECT_TRUE(foundRight) << "the right-top corner spans " << c.cols[2] << " to " << c.cols[3];
    }

    // The window frees its mesh with it.
    Obj<GameObject> w = cCommonWindow::GenerateObj(100, 60, eOriginIs::CENTER);
    Obj<TavroEngine::Mesh> mesh = cMisc::GetSharedMesh(w);
    TavroEngine::Object::DestroyImmediate(w);
    EXPECT_EQ(mesh, nullptr);
}

TEST_F(CommonAtlasTest, EachStyleHasItsGeneratorAndDialogsChooseByType) {
    cCommonWindow::Setup();
    cCommonWindow2::Setup();
    cCommonWindow3::Setup();
    cCommonWindow4::Setup();
    cCommonWindow5::Setup();
    const struct {
        eWindowType type;
        const char16_t* name;
        int style;
    } cases[] = {{eWindowType::_01, u"CommonWindow", 1},  {eWindowType::_02, u"CommonWindow2", 2},
                 {eWindowType::_03, u"CommonWindow3", 3}, {eWindowType::_04, u"CommonWindow4", 4},
                 {eWindowType::_05, u"CommonWindo5", 5},  {eWindowType(9), u"CommonWindow", 1}};
    for (const auto& c : cases) {
        Obj<GameObject> w = GenerateWindow(c.type, 200, 120, eOriginIs::LEFT_TOP);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->name(), System::String(c.name));
        const Box b = Extent(w);
        EXPECT_FLOAT_EQ(b.right - b.left, 200);
        EXPECT_FLOAT_EQ(b.top - b.bottom, 120);
        EXPECT_FLOAT_EQ(QuadCorners(w, 0).second.x, float(CornerOf(c.style))) << "the style's own corner";
    }

    // Without its generator a style answers null; a style whose atlas lacks a part is not made.
    cCommonWindow3::Remove();
    EXPECT_EQ(cCommonWindow3::GenerateObj(100, 60, eOriginIs::CENTER), nullptr);
    atlas->m_info->RemoveAt(2 * 9 + 4); // "win_t4"
    cCommonAtlas::Destroy();
    LogCapture log;
    cCommonWindow3::Setup();
    EXPECT_EQ(cCommonWindow3::s_inst, nullptr);
    EXPECT_TRUE(log.Contains("win_t4")) << log.Text();
    EXPECT_EQ(cCommonWindow3::GenerateObj(100, 60, eOriginIs::CENTER), nullptr);
}

TEST_F(CommonAtlasTest, GeneratorsWithoutTheAtlasAnswerNull) {
    Tovrin1::Sys::cResources::Remove();
    Tovrin1::Sys::cResources::Setup(); // the registry without the atlas prefab
    LogCapture log;
    cCommonWindow::Setup();
    cCommonLine::Setup();
    EXPECT_EQ(cCommonWindow::GenerateObj(100, 60, eOriginIs::CENTER), nullptr);
    EXPECT_EQ(cCommonLine::GenerateObj(eLineKind::ONE, 100, eOriginIs::CENTER), nullptr);
    EXPECT_TRUE(log.Contains("no prefab:Common/Material/Common.prefab")) << log.Text();
}

// A dialog fits the window to its text with a margin of the font size, the text one unit in front inside it.
TEST_F(CommonAtlasTest, DialogsFitTheirWindowToTheText) {
    ASSERT_TRUE(InstallTestFont());
    cCommonWindow::Setup();
    cCommonWindow2::Setup();
    cCommonDialog::Setup();
    Tovrin1::Sys::cTextObj measure{Tovrin1::Sys::cTextObjParam()};
    ASSERT_NE(measure.GenerateObj(System::String(u"SAVE THE GAME?"), eOriginIs::LEFT_TOP), nullptr);
    const int textW = int(measure.textWid()), textH = int(measure.textHei());
    ASSERT_GT(textW, 0);
    for (eOriginIs origin : {eOriginIs::LEFT_TOP, eOriginIs::CENTER}) {
        Obj<GameObject> d = cCommonDialog::GenerateObj(System::String(u"SAVE THE GAME?"), origin, eWindowType::_02);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->name(), System::String(u"Dialog"));
        const Box b = Extent(d);
        EXPECT_FLOAT_EQ(b.right - b.left, float(textW + 48));
        EXPECT_FLOAT_EQ(b.top - b.bottom, float(textH + 48));
        ASSERT_EQ(d->transform()->childCount(), 1);
        Obj<GameObject> text = d->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(text->name(), System::String(u"Text"));
        const Vector3 at = text->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, b.left + 24);
        EXPECT_FLOAT_EQ(at.y, b.top - 24);
        EXPECT_FLOAT_EQ(at.z, -1);
    }
    // A given size is kept.
    Obj<GameObject> fixed =
        cCommonDialog::GenerateObj(System::String(u"OK"), 300, 90, eOriginIs::CENTER, eWindowType::_01);
    const Box box = Extent(fixed);
    EXPECT_FLOAT_EQ(box.right - box.left, 300);
    EXPECT_FLOAT_EQ(box.top - box.bottom, 90);

    // Without the window of its style a dialog is not made and leaves no text behind.
    for (Obj<GameObject> d = GameObject::Find(System::String(u"Dialog")); d != nullptr;
         d = GameObject::Find(System::String(u"Dialog")))
        TavroEngine::Object::DestroyImmediate(d);
    cCommonWindow2::Remove();
    EXPECT_EQ(cCommonDialog::GenerateObj(System::String(u"LOST"), eOriginIs::CENTER, eWindowType::_02), nullptr);
    Frame(); // destruction at the end of the frame
    EXPECT_EQ(GameObject::Find(System::String(u"Text")), nullptr);
    UninstallTestFont();
}

TEST_F(CommonAtlasTest, LinesRepeatTheirSpriteAlongTheWidth) {
    EXPECT_EQ(cCommonLine::GenerateObj(eLineKind::TWO, 300, eOriginIs::CENTER), nullptr) << "before Setup";
    ASSERT_NE(cCommonLine::instance(), nullptr);
    const struct {
        eLineKind kind;
        const char16_t* name;
        float height;
    } cases[] = {
        {eLineKind::TWO, u"CommonLine2", 6}, {eLineKind::ONE, u"CommonLine1", 4}, {eLineKind(5), u"CommonLine1", 4}};
    for (const auto& c : cases) {
        int quads = 0;
        Obj<GameObject> line = cCommonLine::GenerateObj(c.kind, 300, eOriginIs::CENTER);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->name(), System::String(c.name));
        const Box b = Extent(line, &quads);
        EXPECT_FLOAT_EQ(b.left, -150);
        EXPECT_FLOAT_EQ(b.right, 150);
        EXPECT_FLOAT_EQ(b.top - b.bottom, c.height);
        EXPECT_EQ(quads, 19) << "300 / 16: 18 whole copies and a cut one";
    }
}

} // namespace Gui3DTests
