// The grid layout group: cell counts, start corners and the flexible count of cells without a positive size.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/ui/scripts/LayoutGroup.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

// Runs during static initialisation, ahead of the fixtures. The value is only discarded in SetUp,
// which calls EnsureScriptHostStarted for itself.
const bool s_LayoutScriptHostStarts = StartScriptHostForTestProgram();

using TavroEngine::UI::GridLayoutGroup;
using TavroEngine::Vector2;

// Each test builds a grid with MakeGrid, changes its fields, and calls Layout by hand instead of
// going through the rebuild queue, then reads the result from the group or from m_Children.
class GridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)s_LayoutScriptHostStarts;
        EnsureScriptHostStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
        // Lives to the end of SetUp, so the capture spans the AwakeFromLoad call below.
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override {
        // The scene goes first, while the script manager its wrapped objects were made under still
        // exists.
        m_Scene.reset();
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    static Obj<TavroEngine::RectTransform> RectOf(GameObject* go) {
        return dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(go))
            ->transform()
            .As<TavroEngine::RectTransform>();
    }
    // A grid of the given size (in a 1000 x 1000 parent) with `count` children.
    Obj<GridLayoutGroup> MakeGrid(float width, float height, int count) {
        GameObject* parent = m_Scene->Make("Parent", nullptr, {});
        RectOf(parent)->set_sizeDelta(Vector2(1000, 1000));
        GameObject* gridObject = m_Scene->Make("Grid", parent, {});
        RectOf(gridObject)->set_sizeDelta(Vector2(width, height));
        // Appends to m_Children without clearing it, so a test that builds a second grid must
        // clear the list first. The cells exist before the group component is added.
        for (int i = 0; i < count; ++i)
            m_Children.push_back(RectOf(m_Scene->Make("Cell", gridObject, {})));
        auto* wrapper = dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(gridObject));
        return wrapper->AddComponent<GridLayoutGroup>();
    }
    // The horizontal axis is finished before the vertical input is asked for, because the row
    // count of a flexible grid depends on how many columns fit its width.
    static void Layout(GridLayoutGroup* grid) {
        grid->CalculateLayoutInputHorizontal();
        grid->SetLayoutHorizontal();
        grid->CalculateLayoutInputVertical();
        grid->SetLayoutVertical();
    }
    // The child's top-left corner relative to the grid's top-left corner, in cells of 100.
    Vector2 Cell(size_t i) {
        // Takes off half a cell, since the position is that of the cell's centre, and flips y,
        // which falls going down: (150, -250) becomes column 1, row 2. Rounding absorbs float
        // error.
        const Vector2 p = m_Children[i]->anchoredPosition();
        return Vector2(std::round((p.x - 50) / 100), std::round((-p.y - 50) / 100));
    }

    ScriptRuntimeManager* m_Scripts = nullptr;
    std::unique_ptr<canvastest::Scene> m_Scene = std::make_unique<canvastest::Scene>();
    std::vector<Obj<TavroEngine::RectTransform>> m_Children;
};

TEST_F(GridLayoutTest, AFlexibleGridFillsLinesFromItsStartCorner) {
    Obj<GridLayoutGroup> grid = MakeGrid(250, 400, 5);
    grid->m_StartCorner = GridLayoutGroup::Corner::LowerRight;
    Layout(grid.Get());
    EXPECT_FLOAT_EQ(grid->minHeight(), 300.0f) << "2 columns fit: 3 rows";
    // Filling from the lower right reverses both axes. Child 0 takes the right column of the
    // bottom row, and child 4, alone on the third line, takes the right column of the top row.
    EXPECT_EQ(Cell(0), Vector2(1, 2));
    EXPECT_EQ(Cell(4), Vector2(1, 0));
    EXPECT_EQ(m_Children[0]->sizeDelta(), Vector2(100, 100));
}

// A cell plus spacing of 0 or less along x: one row takes every child, in the size input as in placement,
// instead of dividing by zero (or by a negative width).
TEST_F(GridLayoutTest, AFlexibleGridWithoutPositiveCellWidthPutsEveryChildInOneRow) {
    struct Case {
        Vector2 cell, spacing;
    } cases[] = {{Vector2(0, 100), Vector2(0, 0)}, {Vector2(-10, 100), Vector2(5, 0)}, {Vector2(20, 100), Vector2(-30, 0)}};
    for (const Case& c : cases) {
        m_Children.clear();
        Obj<GridLayoutGroup> grid = MakeGrid(250, 400, 3);
        grid->m_CellSize = c.cell;
        grid->m_Spacing = c.spacing;
        Layout(grid.Get());
        // One row of cells 100 high; a second row would give 200.
        EXPECT_FLOAT_EQ(grid->minHeight(), 100.0f) << c.cell.x << " + " << c.spacing.x;
        for (const auto& child : m_Children)
            EXPECT_FLOAT_EQ(child->anchoredPosition().y, -50.0f) << "all in the first row";
    }
}

TEST_F(GridLayoutTest, ConstraintCountIsAtLeastOne) {
    Obj<GridLayoutGroup> grid = MakeGrid(250, 400, 0);
    for (int value : {0, -3}) {
        grid->set_constraintCount(value);
        EXPECT_EQ(grid->constraintCount(), 1);
    }
}

} // namespace
