/*
 * Measures a group's children and then places them, in passes whose order matters. The horizontal
 * input pass collects the children that take part into m_RectChildren, and the later passes work
 * from that list. Measuring stores minimum, preferred and flexible totals per axis; placing
 * combines them with the rect's current size and writes each child through SetChildAlongAxis. The
 * horizontal and vertical groups share one pair of methods, told apart by a flag, while the grid
 * works from cell counts. Padding lives in a script object and is copied to a plain struct for
 * serialization.
 */
#include "engine/ui/scripts/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/script/api/Attributes.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/text/api/TextScripting.h"
#include "engine/ui/scripts/ObjectPool.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

namespace {
int32_t CeilToInt(float value) { return int32_t(std::ceil(value)); }
int32_t ClampInt(int32_t value, int32_t min, int32_t max) { return value < min ? min : (value > max ? max : value); }
} // namespace

Obj<RectTransform> LayoutGroup::rectTransform() {
    if (!m_Rect)
        m_Rect = transform().As<RectTransform>();
    return m_Rect;
}

// Reads the rect as it stands, so the result is right for layout only after this group's own size
// on that axis has been set.
float LayoutGroup::RectSize(int32_t axis) {
    const Rect r = rectTransform()->rect();
    return axis == 0 ? r.width() : r.height();
}

// Rebuilds the child list from scratch. Both axes use the list, so this must run before the
// vertical input pass and before either placement pass.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    const Obj<RectTransform> rect = rectTransform();
    for (int32_t i = 0; i < rect->childCount(); ++i) {
        const Obj<RectTransform> child = rect->GetChild(i).As<RectTransform>();
        if (!child || !child->gameObject()->activeInHierarchy())
            continue;
        Ref<System::Collections::Generic::List<Obj<Component>>> components = ComponentListPool::Get();
        child->GetComponents<Component>(components);
        ILayoutIgnorer* ignorer = nullptr;
        // The search stops at the first component that is an ILayoutIgnorer, and that one alone
        // decides; a child without any stays in the group.
        for (int32_t c = 0; c < components->Count() && ignorer == nullptr; ++c)
            ignorer = dynamic_cast<ILayoutIgnorer*>((*components)[c].Get());
        // The list can go back to the pool before ignorer is used, because the pointer refers to
        // the component itself and not to the list's storage.
        ComponentListPool::Release(components);
        if (ignorer == nullptr || !ignorer->ignoreLayout())
            m_RectChildren.push_back(child);
    }
    // Placement records the driven children again, so clearing here keeps children that have left
    // the group from staying recorded.
    m_Tracker.Clear();
}

void LayoutGroup::set_padding(const Ref<::TavroEngine::RectOffset>& value) {
    // Null is refused here because PaddingValues dereferences the padding object without a test.
    if (value == nullptr)
        throw System::ArgumentNullException(System::String(u"value"));
    // The comparison is by identity, not by value: a different object with the same four numbers
    // is stored and triggers a rebuild, while assigning the same object again after editing it
    // does not.
    if (value.Get() == m_PaddingObject.Get())
        return;
    m_PaddingObject = value;
    SetDirty();
}

// Falls back to a shared default offset when the script object has no native data behind it.
// Otherwise the reference points into the current padding object, so it should not be kept across
// a padding change.
const ::RectOffset& LayoutGroup::PaddingValues() const {
    static const ::RectOffset s_None;
    return m_PaddingObject->m_Ptr != nullptr ? *m_PaddingObject->m_Ptr : s_None;
}

// m_Padding is the copy that gets serialized; layout reads the padding object. The copy is
// refreshed here so that edits made through the object are saved.
void LayoutGroup::OnBeforeSerialize() {
    const ::RectOffset& values = PaddingValues();
    m_Padding = RectOffset{values.m_Left, values.m_Right, values.m_Top, values.m_Bottom};
}

void LayoutGroup::OnAfterDeserialize() {
    const ::RectOffset& values = PaddingValues();
    // When the loaded numbers match, the existing object is kept, and with it any reference a
    // script holds to it; a new object is made only for different values.
    if (RectOffset{values.m_Left, values.m_Right, values.m_Top, values.m_Bottom} == m_Padding)
        return;
    m_PaddingObject =
        MakeRef<::TavroEngine::RectOffset>(m_Padding.left, m_Padding.right, m_Padding.top, m_Padding.bottom);
}

void LayoutGroup::SetDirty() {
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    m_Tracker.Clear();
    // Requests the rebuild without the IsActive() test in SetDirty, so that test cannot suppress
    // it during disabling.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    UIBehaviour::OnRectTransformDimensionsChange();
    // A group inside another group is laid out by its parent.
    if (isRootLayoutGroup())
        SetDirty();
}

// Only the direct parent is examined. A group under a plain object counts as a root even if a
// group sits further up.
bool LayoutGroup::isRootLayoutGroup() {
    const Obj<Transform> parent = transform()->parent();
    if (!parent)
        return true;
    Ref<System::Collections::Generic::List<Obj<Component>>> components = ComponentListPool::Get();
    parent->GetComponents<Component>(components);
    bool parentIsGroup = false;
    for (int32_t c = 0; c < components->Count() && !parentIsGroup; ++c)
        parentIsGroup = dynamic_cast<ILayoutGroup*>((*components)[c].Get()) != nullptr;
    ComponentListPool::Release(components);
    return !parentIsGroup;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const Obj<RectTransform>& child, int32_t axis, float& min,
                                                 float& preferred, float& flexible) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
    // Forced expansion raises the weight to at least 1: a child with weight 0 takes a share of the
    // spare room, and one with weight 3 keeps its 3.
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical) {
    const float combinedPadding = float(axis == 0 ? PaddingHorizontal() : PaddingVertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // False on the axis along which children are stacked and true on the one across it. A
    // horizontal group on axis 0 compares false with false and stacks; on axis 1 it compares false
    // with true and goes across.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const Obj<RectTransform>& child : m_RectChildren) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the stack the children lie side by side, so the largest one plus padding
            // decides and spacing plays no part.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Each child adds one spacing and the surplus one is removed after the loop. With
            // padding 10, spacing 5 and minimums 30 and 50, the sum is 10 + 35 + 55 = 100, then
            // 95. An empty group skips the removal, having added none.
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !m_RectChildren.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical) {
    const float size = RectSize(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        const float innerSize = size - float(axis == 0 ? PaddingHorizontal() : PaddingVertical());
        for (const Obj<RectTransform>& child : m_RectChildren) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // A flexible child may grow to the whole inner size, others stop at their preferred
            // size. With size 100, padding 10 in all, minimum 20 and preferred 40, the child gets
            // 40 at weight 0 and 90 at weight 1.
            const float max = flexible > 0 ? size : preferred;
            // The minimum is tested first: a maximum below it gives the minimum.
            const float required = innerSize < min ? min : (innerSize > max ? max : innerSize);
            SetChildAlongAxis(child, axis, GetStartOffset(axis, required), required);
        }
        return;
    }
    // These totals come from CalcAlongAxis for the same axis, which must have run first. Minimum
    // and preferred already include the padding, so they are compared with the full size below.
    const float totalMin = GetTotalMinSize(axis);
    const float totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    float pos = float(axis == 0 ? PaddingValues().m_Left : PaddingValues().m_Top);
    // Alignment matters only when there is room to spare and no child can take it up. The padding
    // is subtracted because GetStartOffset adds it back.
    if (totalFlexible == 0 && totalPreferred < size)
        pos = GetStartOffset(axis, totalPreferred - float(axis == 0 ? PaddingHorizontal() : PaddingVertical()));
    float minMaxLerp = 0;
    // The test avoids dividing by zero. With totals 100 and 200 and a size of 150 the factor is
    // 0.5, so a child with minimum 20 and preferred 60 gets 40. Below the total minimum the factor
    // stays at 0, and the children keep their minimum and run past the edge.
    if (totalMin != totalPreferred)
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    float itemFlexibleMultiplier = 0;
    // Room beyond the preferred total is shared by weight: size 300, preferred 200 and total
    // weight 4 give 25 per unit, so a child with weight 3 gets 75 on top of its preferred size.
    if (size > totalPreferred && totalFlexible > 0)
        itemFlexibleMultiplier = (size - totalPreferred) / totalFlexible;
    for (const Obj<RectTransform>& child : m_RectChildren) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
        SetChildAlongAxis(child, axis, pos, childSize);
        pos += childSize + m_Spacing;
    }
}

// Returns where content of the given size begins, measured from the left or top edge. The size is
// passed without padding, which is added here.
float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) {
    const float required = requiredSpaceWithoutPadding + float(axis == 0 ? PaddingHorizontal() : PaddingVertical());
    const float surplus = RectSize(axis) - required;
    const int32_t anchor = int32_t(m_ChildAlignment);
    // The alignment value counts through a three by three grid row by row, so the remainder is the
    // column and the quotient the row, each turned into 0, 0.5 or 1. Value 5 gives 1 across
    // (right) and 0.5 down (middle).
    const float alignment = axis == 0 ? float(anchor % 3) * 0.5f : float(anchor / 3) * 0.5f;
    // In a 200 wide rect with padding 10 on each side, content of 80 leaves 100 over, and
    // centering starts it at 10 + 50 = 60. If the content is too large the surplus is negative,
    // and centered or end-aligned content starts before the padding.
    return float(axis == 0 ? PaddingValues().m_Left : PaddingValues().m_Top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(const Obj<RectTransform>& rect, int32_t axis, float pos, float size) {
    if (!rect)
        return;
    m_Tracker.Add(Obj<Object>(this), rect, kDrivenChildProperties);
    // On axis 1 the position is an inset from the top edge, so larger values lie further down.
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis) {
    (axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y) = totalMin;
    (axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y) = totalPreferred;
    (axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y) = totalFlexible;
}

int32_t GridLayoutGroup::FlexibleCellCount(float size, int32_t padding, float cellSize, float spacing) {
    // Cells that do not advance would fit without limit; returning here also avoids a division by
    // zero or a negative step.
    if (cellSize + spacing <= 0)
        return INT32_MAX;
    // One spacing is added to the room because n cells have only n - 1 gaps. Size 310, padding 20,
    // cell 90 and spacing 10 give 300.001 / 100, so 3 cells; the 0.001 keeps an exact fit from
    // being rounded down to 2. The negated test below also catches a NaN count.
    const float count = std::floor((size - float(padding) + spacing + 0.001f) / (cellSize + spacing));
    // A count past the integer range (a tiny positive cell) is as good as unlimited.
    if (!(count < 2147483520.0f))
        return INT32_MAX;
    // At least one cell is reported even when none fits, so callers can divide by the result.
    return std::max(1, int32_t(count));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call fills m_RectChildren, so the count must be taken after it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t n = int32_t(m_RectChildren.size());
    int32_t minColumns, preferredColumns;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps float error in an exact division from adding a column: 6
        // children in 3 rows give 1.999, so 2 columns, while 7 children give 3.
        minColumns = preferredColumns = CeilToInt(float(n) / float(m_ConstraintCount) - 0.001f);
    } else {
        // An unconstrained grid can shrink to one column but prefers a roughly square shape: 10
        // children ask for 4 columns.
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(float(n)));
    }
    const float padding = float(PaddingHorizontal());
    SetLayoutInputForAxis(padding + (m_CellSize.x + m_Spacing.x) * float(minColumns) - m_Spacing.x,
                          padding + (m_CellSize.x + m_Spacing.x) * float(preferredColumns) - m_Spacing.x, -1, 0);
}

// An unconstrained grid needs its final width to know how many rows the children wrap into, so
// this must run after the horizontal size has been applied.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int32_t n = int32_t(m_RectChildren.size());
    int32_t minRows;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(float(n) / float(m_ConstraintCount) - 0.001f);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        // As in placement: without a positive cell width one row holds every child.
        const int32_t cellsX = FlexibleCellCount(RectSize(0), PaddingHorizontal(), m_CellSize.x, m_Spacing.x);
        minRows = n == 0 ? 0 : CeilToInt(float(n) / float(cellsX));
    }
    const float space = float(PaddingVertical()) + (m_CellSize.y + m_Spacing.y) * float(minRows) - m_Spacing.y;
    // Minimum and preferred are the same here, since the row count is already settled; -1 claims
    // no flexible height.
    SetLayoutInputForAxis(space, space, -1, 1);
}

// The horizontal pass only sizes the cells. Both coordinates are set in the vertical pass, because
// the wrapping of an unconstrained grid depends on the final width and height together.
void GridLayoutGroup::SetCellsAlongAxis(int32_t axis) {
    if (axis == 0) {
        for (const Obj<RectTransform>& child : m_RectChildren) {
            m_Tracker.Add(Obj<Object>(this), child, kDrivenChildProperties);
            // With both anchors on the parent's upper left corner, the size delta is the cell's
            // actual size.
            child->set_anchorMin(Vector2(0, 1));
            child->set_anchorMax(Vector2(0, 1));
            child->set_sizeDelta(m_CellSize);
        }
        return;
    }
    const int32_t n = int32_t(m_RectChildren.size());
    // An empty grid has to stop here, as the clamps below take the child count as an upper bound
    // with 1 as the lower.
    if (n == 0)
        return;
    int32_t cellsX, cellsY;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        cellsY = CeilToInt(float(n) / float(cellsX) - 0.001f);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellsY = m_ConstraintCount;
        cellsX = CeilToInt(float(n) / float(cellsY) - 0.001f);
    } else {
        cellsX = FlexibleCellCount(RectSize(0), PaddingHorizontal(), m_CellSize.x, m_Spacing.x);
        cellsY = FlexibleCellCount(RectSize(1), PaddingVertical(), m_CellSize.y, m_Spacing.y);
    }
    // The corner value holds two flags: the remainder means starting at the right, the quotient
    // starting at the bottom. Value 3 sets both.
    const int32_t cornerX = int32_t(m_StartCorner) % 2;
    const int32_t cornerY = int32_t(m_StartCorner) / 2;
    int32_t cellsPerMainAxis, actualX, actualY;
    if (m_StartAxis == Axis::Horizontal) {
        // cellsPerMainAxis is where a line wraps, while actualX and actualY count the cells really
        // occupied. With room for 10 columns and 4 children, actualX is 4, so alignment centers
        // four columns rather than ten. An unlimited column count likewise ends as one row of n.
        cellsPerMainAxis = cellsX;
        actualX = ClampInt(cellsX, 1, n);
        actualY = ClampInt(cellsY, 1, CeilToInt(float(n) / float(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellsY;
        actualY = ClampInt(cellsY, 1, n);
        actualX = ClampInt(cellsX, 1, CeilToInt(float(n) / float(cellsPerMainAxis)));
    }
    const Vector2 required(float(actualX) * m_CellSize.x + float(actualX - 1) * m_Spacing.x,
                           float(actualY) * m_CellSize.y + float(actualY - 1) * m_Spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int32_t i = 0; i < n; ++i) {
        int32_t posX, posY;
        if (m_StartAxis == Axis::Horizontal) {
            // With three cells per line, child 4 lands in column 1 of row 1. A vertical start axis
            // swaps the two formulas, filling columns first.
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the position within the occupied cells, not the available ones: with three
        // columns in use, column 0 becomes 2 and the middle stays.
        if (cornerX == 1)
            posX = actualX - 1 - posX;
        if (cornerY == 1)
            posY = actualY - 1 - posY;
        SetChildAlongAxis(m_RectChildren[size_t(i)], 0, start.x + (m_CellSize.x + m_Spacing.x) * float(posX),
                          m_CellSize.x);
        SetChildAlongAxis(m_RectChildren[size_t(i)], 1, start.y + (m_CellSize.y + m_Spacing.y) * float(posY),
                          m_CellSize.y);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(LayoutGroup, "TavroEngine.UI", "TavroEngine.UI.dll") {
    // Declares the interface whose two callbacks copy the padding to and from m_Padding, the
    // member registered as a field just below.
    klass.Implements<ISerializationCallbackReceiver>();
    klass.Field<&LayoutGroup::m_Padding>().Attribute("TavroEngine.SerializeField");
    klass.Field<&LayoutGroup::m_ChildAlignment>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS(HorizontalOrVerticalLayoutGroup, "TavroEngine.UI", "TavroEngine.UI.dll") {
    klass.Field<&HorizontalOrVerticalLayoutGroup::m_Spacing>().Attribute("TavroEngine.SerializeField");
    klass.Field<&HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth>()
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight>()
        .Attribute("TavroEngine.SerializeField");
}
// These two classes add no serialized fields of their own; spacing and the expand flags are
// registered on their shared base above.
TAVRO_REGISTER_SCRIPT_CLASS(HorizontalLayoutGroup, "TavroEngine.UI", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(VerticalLayoutGroup, "TavroEngine.UI", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(GridLayoutGroup, "TavroEngine.UI", "TavroEngine.UI.dll") {
    klass.Field<&GridLayoutGroup::m_StartCorner>().Attribute("TavroEngine.SerializeField");
    klass.Field<&GridLayoutGroup::m_StartAxis>().Attribute("TavroEngine.SerializeField");
    klass.Field<&GridLayoutGroup::m_CellSize>().Attribute("TavroEngine.SerializeField");
    klass.Field<&GridLayoutGroup::m_Spacing>().Attribute("TavroEngine.SerializeField");
    klass.Field<&GridLayoutGroup::m_Constraint>().Attribute("TavroEngine.SerializeField");
    klass.Field<&GridLayoutGroup::m_ConstraintCount>().Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::GridLayoutGroup::Corner, "TavroEngine.UI", "GridLayoutGroup/Corner",
                           "TavroEngine.UI.dll") {
    using C = TavroEngine::UI::GridLayoutGroup::Corner;
    klass.EnumValue("UpperLeft", C::UpperLeft).EnumValue("UpperRight", C::UpperRight);
    klass.EnumValue("LowerLeft", C::LowerLeft).EnumValue("LowerRight", C::LowerRight);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::GridLayoutGroup::Axis, "TavroEngine.UI", "GridLayoutGroup/Axis",
                           "TavroEngine.UI.dll") {
    using A = TavroEngine::UI::GridLayoutGroup::Axis;
    klass.EnumValue("Horizontal", A::Horizontal).EnumValue("Vertical", A::Vertical);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::GridLayoutGroup::Constraint, "TavroEngine.UI", "GridLayoutGroup/Constraint",
                           "TavroEngine.UI.dll") {
    using C = TavroEngine::UI::GridLayoutGroup::Constraint;
    klass.EnumValue("Flexible", C::Flexible).EnumValue("FixedColumnCount", C::FixedColumnCount);
    klass.EnumValue("FixedRowCount", C::FixedRowCount);
}

// The padding is stored as the engine stores a rect offset ("m_Left", "m_Right", "m_Top", "m_Bottom"); the script
// API names the members without the prefix, so the stored names are given here.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::RectOffset, "TavroEngine.UI", "RectOffset", "TavroEngine.UI.dll") {
    using R = TavroEngine::UI::RectOffset;
    // The serializable flag lets this struct be stored as part of a group's m_Padding field.
    klass.Flags(kClassSerializable);
    klass.FieldNamed("m_Left", &R::left).Attribute("TavroEngine.SerializeField");
    klass.FieldNamed("m_Right", &R::right).Attribute("TavroEngine.SerializeField");
    klass.FieldNamed("m_Top", &R::top).Attribute("TavroEngine.SerializeField");
    klass.FieldNamed("m_Bottom", &R::bottom).Attribute("TavroEngine.SerializeField");
}
