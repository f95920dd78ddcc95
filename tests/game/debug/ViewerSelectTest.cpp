// The debug viewers' list and model controller as tables: the list's direction, scroll bar and scroll range, the
// clamp and the wheel's step, one report per pressed entry; the controller's dead zone, drag turns, twist and pinch.

#include <gtest/gtest.h>

#include "game/debug/cViewerSelect.h"
#include "game/debug/mbGuiTextureText.h"
#include "game/debug/mbViewerMain.h"

#include "engine/core/utility/ApplicationPlatform.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/TempDirectory.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Tovrin1::GM::cViewerItemData;
using Tovrin1::GM::cViewerModelController;
using Tovrin1::GM::cViewerSelectItem;

// Builds n entries of one size, each its own object. The names stay unset, since the list's
// geometry depends on the sizes.
Ref<System::Array<Ref<cViewerItemData>>> Entries(int32_t n, float w, float h) {
    auto list = MakeRef<System::Array<Ref<cViewerItemData>>>(n);
    for (int32_t i = 0; i < n; ++i) {
        Ref<cViewerItemData> item = MakeRef<cViewerItemData>();
        item->set_Size({w, h});
        (*list)[i] = item;
    }
    return list;
}

// Along the list's direction each entry adds its size plus 8, and the whole adds 4: ten entries of
// height 80 make 10 * 88 + 4 = 884. The range is that total less the area's extent, 884 - 376 =
// 508, and zero when the entries fit. The bar's length is the same difference plus the thumb, but
// it is not clamped, so a fitting list has a negative one: 268 - 376 = -108.
TEST(ViewerSelectTest, TheListsGeometryFollowsItsAreaAndEntries) {
    struct Row {
        TavroEngine::Rect area;
        int32_t count;
        float w, h;
        cViewerSelectItem::eDirection direction;
        float thumb, length, range;
    };
    using D = cViewerSelectItem::eDirection;
    // The thumb is the area's extent squared over the scroll range, not over the total: about
    // 278.3. In the last row that formula gives only 128 * 128 / 3396, about 4.8, so there the
    // limits decide the expected 96.
    const float tenThumb = 376.0f * 376 / 508;
    for (const Row& r : {
             Row{{0, 0, 170, 376}, 3, 128, 80, D::Vertical, 0, -108, 0},                     // fits: total 268
             Row{{0, 0, 170, 376}, 10, 128, 80, D::Vertical, tenThumb, 508 + tenThumb, 508}, // total 884
             Row{{0, 0, 693, 128}, 3, 100, 80, D::Horizontal, 0, -365, 0},                   // fits: total 328
             Row{{0, 0, 200, 200}, 1, 100, 80, D::Vertical, 0, -108, 0},                     // square: a column
             Row{{0, 0, 60, 128}, 40, 50, 80, D::Vertical, 96, 3396 + 96, 3396},             // raised, then lowered
         }) {
        cViewerSelectItem list;
        list.setup(Entries(r.count, r.w, r.h), r.area);
        EXPECT_EQ(list.Direction(), r.direction) << r.count;
        EXPECT_NEAR(list.m_ScrollBarClipLength, r.thumb, 0.01) << r.count;
        EXPECT_NEAR(list.m_ScrollBarLength, r.length, 0.01) << r.count;
        // A position far past the end comes back as the far end, which reads out the scroll range.
        EXPECT_NEAR(list.clampScroll(1e6f), r.range, 0.01) << r.count;
        EXPECT_EQ(list.clampScroll(-5), 0) << r.count;
    }
}

TEST(ViewerSelectTest, TheWheelMovesAColumnByTenEntries) {
    cViewerSelectItem column;
    column.setup(Entries(10, 128, 80), {0, 0, 170, 376});
    // One wheel unit moves ten entries of 80 + 4, with the sign reversed: -10 * 84 = -840. This
    // step is 84 an entry, while the total length grows by 88.
    EXPECT_FLOAT_EQ(column.wheelStep(1), -840);
    EXPECT_FLOAT_EQ(column.wheelStep(-0.5f), 420);
    cViewerSelectItem row;
    row.setup(Entries(10, 100, 80), {0, 0, 693, 128});
    // A row ignores the wheel, even with entries past its area.
    EXPECT_FLOAT_EQ(row.wheelStep(1), 0);
    cViewerSelectItem empty;
    // A null entry list is a valid setup: the wheel step is zero and nothing is selected.
    empty.setup(nullptr, {0, 0, 170, 376});
    EXPECT_FLOAT_EQ(empty.wheelStep(1), 0);
    EXPECT_EQ(empty.getSelectedItem(), nullptr);
}

// A touch drag turns by 0.15 a pixel about one axis only: dx about y, dy about x with its sign
// reversed. Under 10 pixels counts as zero and a component is capped at 100, so 400 gives 100 *
// 0.15 = 15. On equal components dy wins, hence -3 about x for 20, 20.
TEST(ViewerSelectTest, DragTurnsKeepTheLargerComponentPastTheDeadZone) {
    struct Row {
        float dx, dy, rx, ry;
    };
    for (const Row& r : {Row{30, 5, 0, 4.5f}, Row{5, 30, -4.5f, 0}, Row{9, 0, 0, 0}, Row{400, 0, 0, 15},
                         Row{20, 20, -3, 0}, Row{-30, 0, 0, -4.5f}}) {
        const TavroEngine::Vector3 t = cViewerModelController::TouchRotation(r.dx, r.dy);
        EXPECT_FLOAT_EQ(t.x, r.rx) << r.dx << "," << r.dy;
        EXPECT_FLOAT_EQ(t.y, r.ry) << r.dx << "," << r.dy;
    }
    // The mouse keeps dx on equal components, turns the other way at half the speed.
    const TavroEngine::Vector3 m = cViewerModelController::MouseRotation(20, 20);
    // The mouse factor is 0.075 with the opposite sign: -20 * 0.075 = -1.5.
    EXPECT_FLOAT_EQ(m.y, -1.5f);
    EXPECT_FLOAT_EQ(m.x, 0);
    EXPECT_FLOAT_EQ(cViewerModelController::MouseRotation(0, 400).x, 7.5f);
    // The threshold is not subtracted: 20 stays 20 rather than becoming 10. The cap keeps the
    // sign, so -250 gives -100.
    for (const auto& [v, out] : {std::pair{8.0f, 0.0f}, {-9.9f, 0.0f}, {20.0f, 20.0f}, {-250.0f, -100.0f}})
        EXPECT_FLOAT_EQ(cViewerModelController::DeadZone(v), out) << v;
}

// The angles go in as radians and the turn comes out 2.5 times as large in degrees, so a twist of
// 10 degrees gives 25.
TEST(ViewerSelectTest, TwistAndPinch) {
    const float ten = 10 * 3.1415927f / 180;
    EXPECT_NEAR(cViewerModelController::TwistRotation(0.3f, 0.3f + ten), 25, 0.05);
    EXPECT_NEAR(cViewerModelController::TwistRotation(0.3f, 0.3f - ten), -25, 0.05);
    // Here the second angle has passed pi and wrapped to about -3.11. The plain difference would
    // be -350 degrees; the short way round, +10, must be used.
    EXPECT_NEAR(cViewerModelController::TwistRotation(3.0f, 3.0f + ten - 2 * 3.1415927f), 25, 0.05);
    // The pinch: under 15 pixels since the gesture's start nothing; from 100 to 300 apart, 5 units nearer.
    EXPECT_FLOAT_EQ(cViewerModelController::PinchDepth(1, -2, 100, 100, 114), 1);
    // The depth is reckoned from the second argument, at 0.025 a pixel: -2 - 200 * 0.025 = -7. The
    // first argument is what comes back while the pinch is too small, as in the case above.
    EXPECT_FLOAT_EQ(cViewerModelController::PinchDepth(1, -2, 100, 100, 300), -7);
    // Exactly 15 pixels already counts, and moving the fingers together goes the other way: -2 +
    // 15 * 0.025 = -1.625.
    EXPECT_FLOAT_EQ(cViewerModelController::PinchDepth(1, -2, 100, 100, 85), -1.625f);
}

// The paths end in a slash, which is dropped before the last folder is cut off; the parent comes
// back without one. A top folder and the empty path both have the empty parent.
TEST(ViewerSelectTest, TheParentOfADirectoryPath) {
    for (const auto& [path, parent] : {std::pair<std::string, std::string>{"a/b/", "a"},
                                       {"a/", ""},
                                       {"", ""},
                                       {"a/b/c/", "a/b"},
                                       {"Viewer/Models/", "Viewer"}})
        EXPECT_EQ(Tovrin1::GM::cPrefabViewer::getParentPath(path), parent) << path;
}

// In the authoring tool the prefab viewer scans "Assets/Resources" for prefabs itself, and writes that tree as the
// file the player reads back.
class PrefabViewerToolTest : public ScriptLoopTest {};

TEST_F(PrefabViewerToolTest, TheAuthoringToolsViewerScansItsResourcesAndWritesTheTreeFile) {
    TempDirectory work;
    const std::filesystem::path saved = std::filesystem::current_path();
    // The viewer's resource path is relative, so the working folder must change before the viewer
    // is made.
    std::filesystem::current_path(work.Path());
    std::filesystem::create_directories("Assets/Resources/Viewer/Models");
    std::ofstream("Assets/Resources/Viewer/Models/Gem.prefab") << "x";
    // The same name with another extension shows that the scan filters: the dump must list Gem
    // once.
    std::ofstream("Assets/Resources/Viewer/Models/Gem.png") << "x";
    const ApplicationPlatformHooks hooksBefore = GetApplicationPlatformHooks();
    ApplicationPlatformHooks hooks = hooksBefore;
    // The host hook decides whether the viewer scans for itself, so it is set before the viewer is
    // constructed. The hooks are shared by the whole process and are put back at the end.
    hooks.isEditorHost = [] { return true; };
    SetApplicationPlatformHooks(hooks);
    {
        const Ref<Tovrin1::GM::cPrefabViewer> viewer = MakeRef<Tovrin1::GM::cPrefabViewer>();
        EXPECT_EQ(viewer->tree()->dumpText(), "Viewer/Models/Gem\n");
        EXPECT_TRUE(viewer->outputXML(Tovrin1::GM::cPrefabViewer::TREE_XML_OUTPUT_PATH));
        std::ifstream in(Tovrin1::GM::cPrefabViewer::TREE_XML_OUTPUT_PATH, std::ios::binary);
        const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Ref<Tovrin1::GM::cResourceTree> read = Tovrin1::GM::cResourceTree::fromXml(xml.data(), xml.size());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->dumpText(), "Viewer/Models/Gem\n");
        EXPECT_EQ(viewer->tree()->getFiles("Viewer/Models")->Length(), 1) << "the links are back after the write";
        // A target folder that does not exist is reported by the return value, not by an
        // exception.
        EXPECT_FALSE(viewer->outputXML("no/such/folder/tree.bytes"));
    }
    SetApplicationPlatformHooks(hooksBefore);
    // The working folder leaves the temporary directory before that directory's object is
    // destroyed at the end of the test.
    std::filesystem::current_path(saved);
}

// The texture-piece viewer finds a piece by its exact name; any other name is piece 0.
TEST(ViewerSelectTest, APieceIsFoundByItsExactName) {
    using Tovrin1::Duel::eTexScrap;
    // The match is case-sensitive, and neither "Max" nor an empty name finds a piece. The "None"
    // row gives the same result whether it is matched or falls back.
    const struct {
        const char* name;
        eTexScrap piece;
    } rows[] = {{"CustomTop_MachineIcon", eTexScrap::CustomTop_MachineIcon},
                {"UpdateBadge", eTexScrap::UpdateBadge},
                {"None", eTexScrap::None},
                {"customtop_machineicon", eTexScrap::None},
                {"Max", eTexScrap::None},
                {"", eTexScrap::None}};
    for (const auto& row : rows)
        EXPECT_EQ(mbGuiTextureText::PieceNamed(row.name), row.piece) << row.name;
}

} // namespace
