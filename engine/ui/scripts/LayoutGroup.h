#pragma once

#include <climits>
#include <type_traits>
#include <vector>

#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/RectTransform.h"
#include "engine/ui/scripts/LayoutRebuilder.h"
#include "engine/ui/scripts/UIBehaviour.h"

namespace TavroEngine {
enum class TextAnchor : int32_t;
}

// Layout groups size and place the child rect transforms of their own rect transform. A group reports the
// minimum, preferred and flexible size its children need (CalculateLayoutInput*) and sets its children's
// rectangles (SetLayout*), horizontal input and control first, then vertical (the layout rebuilder runs the passes).
// Rows and columns shrink children between their minimum and preferred sizes alike and share surplus space by
// flexible size; the grid gives every child the same cell size and fills lines in the start axis's direction from
// the start corner. A group marks its layout when enabled, disabled, changed, when its children change, and when its
// own rect changes size while it is a root group.
namespace TavroEngine::UI {

// The stored form of a group's padding: the four insets as the engine stores a rect offset.
struct RectOffset {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectOffset&) const = default;
    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
};

class LayoutGroup : public EventSystems::UIBehaviour, public ILayoutElement, public ILayoutGroup {
    TAVRO_SCRIPT_CLASS(LayoutGroup, UIBehaviour)

    // The padding's stored form. Between a read and a write the padding lives in the offset object below, which
    // script code holds and changes; the serializer's callbacks move the values between the two.
    RectOffset m_Padding;
    // UpperLeft 0 ... LowerRight 8: the column is the value modulo 3, the row the value divided by 3.
    TextAnchor m_ChildAlignment = TextAnchor(0);

    // The padding is the immediate-mode GUI's offset object (a new zero offset to start). Setting another object
    // marks the layout even when its values are the same; setting the same object again does nothing, also after
    // its values were changed in place (the next rebuild reads them). A null offset is refused with
    // ArgumentNullException: every layout pass reads the padding.
    const Ref<::TavroEngine::RectOffset>& padding() const { return m_PaddingObject; }
    void set_padding(const Ref<::TavroEngine::RectOffset>& value);
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void set_childAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }

    Obj<RectTransform> rectTransform();
    const std::vector<Obj<RectTransform>>& rectChildren() const { return m_RectChildren; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() override { return m_TotalMinSize.x; }
    float preferredWidth() override { return m_TotalPreferredSize.x; }
    float flexibleWidth() override { return m_TotalFlexibleSize.x; }
    float minHeight() override { return m_TotalMinSize.y; }
    float preferredHeight() override { return m_TotalPreferredSize.y; }
    float flexibleHeight() override { return m_TotalFlexibleSize.y; }
    int32_t layoutPriority() override { return 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    virtual void OnTransformChildrenChanged() { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }
    // The padding object's values into the stored form, and back after a read (into a new object when they
    // differ, so an object another group shares is left alone).
    void OnBeforeSerialize();
    void OnAfterDeserialize();

protected:
    // Stores a changed value and marks the layout. Changes are found by the type's own equality: exact for
    // vectors (their == is approximate and would drop small changes of a cell size), NaN equal to NaN for floats.
    template <class T> void SetProperty(T& currentValue, const T& newValue) {
        bool same;
        if constexpr (std::is_floating_point_v<T>)
            same = (currentValue != currentValue && newValue != newValue) || currentValue == newValue;
        else if constexpr (requires { currentValue.Equals(newValue); })
            same = currentValue.Equals(newValue);
        else
            same = currentValue == newValue;
        if (same)
            return;
        currentValue = newValue;
        SetDirty();
    }
    float GetTotalMinSize(int32_t axis) const { return axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y; }
    float GetTotalPreferredSize(int32_t axis) const {
        return axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y;
    }
    float GetTotalFlexibleSize(int32_t axis) const { return axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y; }
    void SetDirty();
    // The padding's insets, read from the offset object.
    const ::RectOffset& PaddingValues() const;
    int32_t PaddingHorizontal() const { return PaddingValues().m_Left + PaddingValues().m_Right; }
    int32_t PaddingVertical() const { return PaddingValues().m_Top + PaddingValues().m_Bottom; }
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    void SetChildAlongAxis(const Obj<RectTransform>& rect, int32_t axis, float pos, float size);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    float RectSize(int32_t axis);

    std::vector<Obj<RectTransform>> m_RectChildren;
    Vector2 m_TotalMinSize, m_TotalPreferredSize, m_TotalFlexibleSize;
    // Told which child properties the group drives (anchors, anchored position, size delta).
    DrivenRectTransformTracker m_Tracker;
    static constexpr DrivenTransformProperties kDrivenChildProperties = DrivenTransformProperties(0x3F06);

private:
    bool isRootLayoutGroup();
    Obj<RectTransform> m_Rect;
    Ref<::TavroEngine::RectOffset> m_PaddingObject = MakeRef<::TavroEngine::RectOffset>();
};

// Rows (HorizontalLayoutGroup) and columns (VerticalLayoutGroup): children one after another on the main axis,
// each sized and aligned on its own across it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    TAVRO_SCRIPT_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)

    float m_Spacing = 0;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;

    float spacing() const { return m_Spacing; }
    void set_spacing(float value) { SetProperty(m_Spacing, value); }
    bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }

protected:
    void CalcAlongAxis(int32_t axis, bool isVertical);
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

private:
    void ChildSizes(const Obj<RectTransform>& child, int32_t axis, float& min, float& preferred, float& flexible);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TAVRO_SCRIPT_CLASS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TAVRO_SCRIPT_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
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

    Corner startCorner() const { return m_StartCorner; }
    void set_startCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis startAxis() const { return m_StartAxis; }
    void set_startAxis(Axis value) { SetProperty(m_StartAxis, value); }
    Vector2 cellSize() const { return m_CellSize; }
    void set_cellSize(const Vector2& value) { SetProperty(m_CellSize, value); }
    Vector2 spacing() const { return m_Spacing; }
    void set_spacing(const Vector2& value) { SetProperty(m_Spacing, value); }
    Constraint constraint() const { return m_Constraint; }
    void set_constraint(Constraint value) { SetProperty(m_Constraint, value); }
    int32_t constraintCount() const { return m_ConstraintCount; }
    void set_constraintCount(int32_t value) { SetProperty(m_ConstraintCount, value < 1 ? 1 : value); }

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

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::GridLayoutGroup::Corner)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::GridLayoutGroup::Axis)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::GridLayoutGroup::Constraint)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::RectOffset)
