#pragma once

// A layout component that puts the children of its game object on a grid of fixed cells: line by line
// (`Horizontal`: left to right, next line below) or column by column (`Vertical`: top to bottom, next column to
// the right), `maxPerLine` cells per line (0: one unbounded line), optionally sorted (by name, by position or by a
// custom comparer) and optionally moved into place by springs (strength 15). `pivot` names the point of the block
// of cell origins that sits at the grid's origin (TopLeft: the first cell's origin).
//
// The grid lays out once in Start (never animated) and then disables itself; `repositionNow = true` enables it for
// one more layout in its next Update, and Reposition() lays out at once (only marking the layout as due before
// Start). Afterwards it can pull itself back inside its panel's view and raise `onReposition`. The game's item lists
// derive from it and override Sort and Reposition; calls from inside go through those virtual slots.
//
// A list whose cells are not all children (a long list that stands most of its rows in by records, not objects)
// sets `cellOf`: each laid-out child then goes to the cell it names (a negative answer: its place in the list), and
// the block's extent for the pivot is that of the highest cell. CellPosition gives any cell's place as the last
// layout would have put a child there.
//
// Children that compare equal keep their child order (the kit's list sort exchanges neighbours only on a positive
// comparison). Inactive children are left out with `hideInactive`, but the pivot shift moves every child. Nothing
// is reported; main thread only.

#include <cstdint>
#include <functional>

#include "engine/script/Obj.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/UIWidget.h"
#include "game/uikit/UIWidgetContainer.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {
class Transform;
} // namespace TavroEngine

class UIPanel;

class UIGrid : public UIWidgetContainer {
    TAVRO_SCRIPT_CLASS(UIGrid, UIWidgetContainer)
public:
    enum class Arrangement : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Sorting : int32_t { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

    using TransformList = BetterList<Obj<TavroEngine::Transform>>;
    using OnReposition = System::Delegate<void()>;

    // Settings.
    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    UIWidget::Pivot pivot = UIWidget::Pivot::TopLeft;
    int32_t maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    bool animateSmoothly = false;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    OnReposition onReposition;
    TransformList::CompareFunc onCustomSort;
    std::function<int32_t(const Obj<TavroEngine::Transform>&)> cellOf;
    // Older form of alphabetic sorting, converted by the first layout.
    bool sorted = false;

    // Run-time state.
    bool mReposition = false;
    Obj<UIPanel> mPanel;
    bool mInitDone = false;
    // The pivot's shift of the last layout (zero for TopLeft).
    TavroEngine::Vector2 mPivotShift;

    // True enables the grid for one layout in its next Update; false does nothing.
    void set_repositionNow(bool value);

    // A new list of the children to lay out, in layout order.
    TransformList GetChildList();
    // Null at or past the end.
    Obj<TavroEngine::Transform> GetChild(int32_t index);
    int32_t GetIndex(const Obj<TavroEngine::Transform>& trans);
    // The local position of cell `cell` (counted in layout order) at depth z, with the last layout's pivot shift.
    TavroEngine::Vector3 CellPosition(int32_t cell, float z) const;
    // Moves `trans` under the grid and lays out at once; `sort` changes nothing (the grid's own order applies).
    void AddChild(const Obj<TavroEngine::Transform>& trans);
    void AddChild(const Obj<TavroEngine::Transform>& trans, bool sort);
    // Lays out without `t` (which keeps its parent and position); false when `t` is not laid out by the grid.
    bool RemoveChild(const Obj<TavroEngine::Transform>& t);

    virtual void Reposition();
    void ConstrainWithinPanel();

    static int32_t SortByName(const Obj<TavroEngine::Transform>& a, const Obj<TavroEngine::Transform>& b);
    static int32_t SortHorizontal(const Obj<TavroEngine::Transform>& a, const Obj<TavroEngine::Transform>& b);
    static int32_t SortVertical(const Obj<TavroEngine::Transform>& a, const Obj<TavroEngine::Transform>& b);

protected:
    virtual void Init();
    virtual void Start();
    virtual void Update();
    // The hook for `Custom` sorting without `onCustomSort`: does nothing here.
    virtual void Sort(TransformList& list);
    void ResetPosition(TransformList& list);
};

TAVRO_DECLARE_SCRIPT_TYPE(UIGrid::Arrangement)
TAVRO_DECLARE_SCRIPT_TYPE(UIGrid::Sorting)
