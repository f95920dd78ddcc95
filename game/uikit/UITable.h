#pragma once

// A layout component that puts the children of its game object into rows and columns of variable size: each
// column is as wide as its widest cell, each row as high as its highest cell (cells measured by the widgets on and
// below each child, scaled by the child's local scale), with `padding` on every side of every cell. `columns` cells
// per row (0: one unbounded row); rows grow downwards from the origin (`Down`) or upwards (`Up`). Cells are
// left-aligned in their column and centred vertically in their row.
//
// The table lays out once in Start and then disables itself; `repositionNow = true` enables it for one more layout
// in its next LateUpdate; Reposition() lays out at once (only marking the layout as due before Start). Every layout
// reads the children afresh (the `children` list is rebuilt), then can pull the table back inside its panel's view
// (refreshing that panel's scroll view) and raises `onReposition`. Nothing is reported; main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "game/uikit/UIWidgetContainer.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptTraits.h"

class UIPanel;

class UITable : public UIWidgetContainer {
    TAVRO_SCRIPT_CLASS(UITable, UIWidgetContainer)
public:
    enum class Direction : int32_t { Down = 0, Up = 1 };
    enum class Sorting : int32_t { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

    using TransformList = System::Collections::Generic::List<Obj<TavroEngine::Transform>>;
    using OnReposition = System::Delegate<void()>;

    // Settings.
    int32_t columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    TavroEngine::Vector2 padding = TavroEngine::Vector2(0, 0);
    OnReposition onReposition;
    // With `sorting` None, still sort through the virtual Sort.
    bool sorted = false;

    // Run-time state.
    Obj<UIPanel> mPanel;
    bool mInitDone = false;
    bool mReposition = false;
    Ref<TransformList> mChildren = MakeRef<TransformList>();

    void set_repositionNow(bool value);
    // The children in layout order, read afresh when the list is empty.
    Ref<TransformList> children();

    virtual void Reposition();

protected:
    // Sorts by name.
    virtual void Sort(const Ref<TransformList>& list);
    void RepositionVariableSize(const Ref<TransformList>& children);
    virtual void Start();
    virtual void Init();
    virtual void LateUpdate();
};

TAVRO_DECLARE_SCRIPT_TYPE(UITable::Direction)
TAVRO_DECLARE_SCRIPT_TYPE(UITable::Sorting)
