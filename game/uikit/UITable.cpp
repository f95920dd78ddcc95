/*
 * Lays out child transforms in a grid whose column widths and row heights come from the measured
 * children. Reposition clears the cached list, has children() read and sort it again, and passes
 * it to RepositionVariableSize, which measures in one pass and places in a second. Init has to
 * come before a layout because it finds the panel. The enabled flag and mReposition together act
 * as the request for a layout in LateUpdate.
 */
#include "game/uikit/UITable.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <vector>

using TavroEngine::Bounds;
using TavroEngine::Transform;
using TavroEngine::Vector3;

void UITable::set_repositionNow(bool value) {
    if (!value)
        return;
    mReposition = true;
    // Start and LateUpdate both leave the component disabled, and a disabled component gets no
    // LateUpdate.
    set_enabled(true);
}

Ref<UITable::TransformList> UITable::children() {
    // An empty list stands for "not read yet", so a table without children is scanned on each
    // call. The returned list is the cache itself: a caller that changes it changes what later
    // calls return.
    if (mChildren->Count() != 0)
        return mChildren;
    Obj<Transform> myTrans = transform();
    for (int32_t i = 0; i < myTrans->childCount(); ++i) {
        Obj<Transform> child = myTrans->GetChild(i);
        if (child == nullptr || child->gameObject() == nullptr)
            continue;
        if (hideInactive && !LoomTools::GetActive(child->gameObject()))
            continue;
        mChildren->Add(child);
    }
    if (sorting != Sorting::None || sorted) {
        switch (sorting) {
        case Sorting::Alphabetic:
            mChildren->Sort(&UIGrid::SortByName);
            break;
        case Sorting::Horizontal:
            mChildren->Sort(&UIGrid::SortHorizontal);
            break;
        case Sorting::Vertical:
            mChildren->Sort(&UIGrid::SortVertical);
            break;
        // Reached for Custom, and for None when sorted is set; a subclass supplies its own order
        // by overriding Sort.
        default:
            Sort(mChildren);
            break;
        }
    }
    return mChildren;
}

void UITable::Sort(const Ref<TransformList>& list) { list->Sort(&UIGrid::SortByName); }

void UITable::RepositionVariableSize(const Ref<TransformList>& list) {
    const int32_t n = list->Count();
    // With no column limit x never wraps, so each child needs a column of its own.
    const int32_t cols = columns > 0 ? columns : n;
    // One row more than needed when n is a multiple of the column count: the extra row stays empty.
    const int32_t rows = columns > 0 ? n / columns + 1 : 1;
    std::vector<Bounds> cells(static_cast<size_t>(n));
    std::vector<Bounds> columnBounds(static_cast<size_t>(std::max(cols, 0)));
    std::vector<Bounds> rowBounds(static_cast<size_t>(rows));

    int32_t x = 0;
    int32_t y = 0;
    for (int32_t i = 0; i < n; ++i) {
        Obj<Transform> t = (*list)[i];
        Bounds b = LoomMath::CalculateRelativeWidgetBounds(t, !hideInactive);
        const Vector3 scale = t->localScale();
        // The bounds are in the child's own space, so its scale is applied here to get the size it
        // takes up in the table.
        b.SetMinMax(Vector3::Scale(b.min(), scale), Vector3::Scale(b.max(), scale));
        cells[size_t(i)] = b;
        columnBounds[size_t(x)].Encapsulate(b);
        rowBounds[size_t(y)].Encapsulate(b);
        if (++x >= columns && columns > 0) {
            x = 0;
            ++y;
        }
    }

    x = 0;
    y = 0;
    float xOffset = 0;
    float yOffset = 0;
    for (int32_t i = 0; i < n; ++i) {
        Obj<Transform> t = (*list)[i];
        const Bounds& b = cells[size_t(i)];
        const Bounds& br = columnBounds[size_t(x)];
        const Bounds& bc = rowBounds[size_t(y)];
        Vector3 pos = t->localPosition();
        // The b terms cancel out, leaving xOffset - br.min.x + padding.x, so the cells of a column
        // share one x and their origins line up. With cells 100 and 60 wide centred on their
        // origins, both get xOffset + 50 + padding.x.
        pos.x = xOffset + b.extents().x - b.center().x + (b.min().x - br.min().x) + padding.x;
        // For a cell 20 high in a row 60 high with padding 5 this is -20 - 5 = -25: the cell
        // starts 25 from the row's edge, downwards or upwards by direction.
        const float rowCentring = (b.max().y - b.min().y - bc.max().y + bc.min().y) * 0.5f - padding.y;
        if (direction == Direction::Down)
            pos.y = -yOffset - b.extents().y - b.center().y + rowCentring;
        else
            pos.y = yOffset + (b.extents().y - b.center().y) - rowCentring;
        t->set_localPosition(pos);
        xOffset += br.max().x - br.min().x + padding.x * 2;
        if (++x >= columns && columns > 0) {
            x = 0;
            ++y;
            xOffset = 0;
            // bc still refers to the row just finished, although y has moved on.
            yOffset += bc.size().y + padding.y * 2;
        }
    }
}

void UITable::Reposition() {
    // Start has not run yet, so only the request is noted; Start then lays out anyway. Outside
    // play mode, or on an inactive table, Start may not come, so Init is done on the spot below.
    if (TavroEngine::Application::isPlaying() && !mInitDone && LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this))) {
        mReposition = true;
        return;
    }
    if (!mInitDone)
        Init();
    mReposition = false;
    // Without this children() would hand back the old list and miss added, removed or reordered
    // children.
    mChildren->Clear();
    Ref<TransformList> list = children();
    if (list->Count() > 0)
        RepositionVariableSize(list);
    if (keepWithinPanel && mPanel != nullptr) {
        mPanel->ConstrainTargetToBounds(transform(), true);
        if (Obj<UIScrollView> sv = mPanel->GetComponent<UIScrollView>(); sv != nullptr)
            sv->UpdateScrollbars(true);
    }
    // Raised last, so listeners see final positions, and also when the table has no children.
    if (onReposition != nullptr)
        onReposition.Invoke();
}

void UITable::Start() {
    // Init sets mInitDone; without it first, Reposition would only mark the layout as due.
    Init();
    Reposition();
    set_enabled(false);
}

void UITable::Init() {
    mInitDone = true;
    mPanel = LoomTools::FindInParents<UIPanel>(gameObject());
}

void UITable::LateUpdate() {
    if (mReposition)
        Reposition();
    set_enabled(false);
}

TAVRO_REGISTER_SCRIPT_TYPE(UITable::Direction, "", "UITable/Direction", "Tovrin1.dll") {
    klass.EnumValue("Down", UITable::Direction::Down);
    klass.EnumValue("Up", UITable::Direction::Up);
}

TAVRO_REGISTER_SCRIPT_TYPE(UITable::Sorting, "", "UITable/Sorting", "Tovrin1.dll") {
    klass.EnumValue("None", UITable::Sorting::None);
    klass.EnumValue("Alphabetic", UITable::Sorting::Alphabetic);
    klass.EnumValue("Horizontal", UITable::Sorting::Horizontal);
    klass.EnumValue("Vertical", UITable::Sorting::Vertical);
    klass.EnumValue("Custom", UITable::Sorting::Custom);
}

TAVRO_REGISTER_SCRIPT_CLASS(UITable, "", "Tovrin1.dll") {
    klass.Fields<&UITable::columns, &UITable::direction, &UITable::sorting, &UITable::hideInactive,
                 &UITable::keepWithinPanel, &UITable::padding, &UITable::sorted>();
}
