#pragma once

#include <climits>
#include <vector>

#include "engine/script/api/RectTransform.h"
#include "engine/ui/scripts/UIBehaviour.h"

// Layout groups size and place the child rect transforms of their own rect transform. A group reports the
// minimum, preferred and flexible size its children need (CalculateLayoutInput*) and sets its children's
// rectangles (SetLayout*), horizontal input and control first, then vertical. The grid gives every child the same
// cell size and fills lines in the start axis's direction from the start corner.
namespace TavroEngine::UI {

struct RectOffset {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
};

class LayoutGroup : public EventSystems::UIBehaviour {
    TAVRO_SCRIPT_CLASS(LayoutGroup, UIBehaviour)

    // Child alignment as a TextAnchor (UpperLeft 0 ... LowerRight 8).
    RectOffset m_Padding;
    int32_t m_ChildAlignment = 0;

    Obj<RectTransform> rectTransform();
    const std::vector<Obj<RectTransform>>& rectChildren() const { return m_RectChildren; }

    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    float minWidth() const { return m_TotalMinSize.x; }
    float preferredWidth() const { return m_TotalPreferredSize.x; }
    float flexibleWidth() const { return m_TotalFlexibleSize.x; }
    float minHeight() const { return m_TotalMinSize.y; }
    float preferredHeight() const { return m_TotalPreferredSize.y; }
    float flexibleHeight() const { return m_TotalFlexibleSize.y; }

protected:
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    void SetChildAlongAxis(const Obj<RectTransform>& rect, int32_t axis, float pos, float size);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    float RectSize(int32_t axis);

    std::vector<Obj<RectTransform>> m_RectChildren;
    Vector2 m_TotalMinSize, m_TotalPreferredSize, m_TotalFlexibleSize;

private:
    Obj<RectTransform> m_Rect;
};

class GridLayoutGroup : public LayoutGroup {
    TAVRO_SCRIPT_CLASS(GridLayoutGroup, LayoutGroup)

    enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize = Vector2(100, 100);
    Vector2 m_Spacing = Vector2(0, 0);
    Constraint m_Constraint = Constraint::Flexible;
    int32_t m_ConstraintCount = 2;

    int32_t constraintCount() const { return m_ConstraintCount; }
    void set_constraintCount(int32_t value) { m_ConstraintCount = value < 1 ? 1 : value; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    // The number of cells that fit along an axis of a Flexible grid: one line takes every child when a cell plus
    // its spacing has no positive size (nothing to divide by).
    static int32_t FlexibleCellCount(float size, int32_t padding, float cellSize, float spacing);

private:
    void SetCellsAlongAxis(int32_t axis);
};

} // namespace TavroEngine::UI
