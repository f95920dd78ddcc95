/*
 * Gives each child of a transform a cell and writes the matching local position, directly or
 * through a spring. A layout filters and sorts the children into a list, places that list, shifts
 * the block for the pivot, and in Reposition then applies the panel constraint and raises the
 * callback. mReposition marks a layout as due and the enabled flag lets Update pick it up, so the
 * two are set together. The pivot shift of the last layout is kept so that CellPosition can repeat
 * the same arithmetic for cells without a child.
 */
#include "game/uikit/UIGrid.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/SpringPosition.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
// Comparer results are whole numbers; a plain cast would turn a difference of 0.4 into 0 and treat
// the two children as equal.
int32_t Sign(float d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}
} // namespace

void UIGrid::set_repositionNow(bool value) {
    if (!value)
        return;
    mReposition = true;
    set_enabled(true);
}

UIGrid::TransformList UIGrid::GetChildList() {
    TransformList list;
    Obj<Transform> myTrans = transform();
    for (int32_t i = 0; i < myTrans->childCount(); ++i) {
        Obj<Transform> t = myTrans->GetChild(i);
        if (hideInactive && (t == nullptr || !LoomTools::GetActive(t->gameObject())))
            continue;
        list.Add(t);
    }
    // Sorting touches this new list alone, so the sibling order under the transform stays as it
    // was.
    switch (sorting) {
    case Sorting::None:
        break;
    case Sorting::Alphabetic:
        list.Sort(&UIGrid::SortByName);
        break;
    case Sorting::Horizontal:
        list.Sort(&UIGrid::SortHorizontal);
        break;
    case Sorting::Vertical:
        list.Sort(&UIGrid::SortVertical);
        break;
    default:
        // The delegate takes precedence; the virtual Sort hook runs when none is set.
        if (onCustomSort != nullptr)
            list.Sort(onCustomSort);
        else
            Sort(list);
        break;
    }
    return list;
}

// Builds and sorts the full list for one lookup, so a loop is cheaper over a single GetChildList
// result.
Obj<Transform> UIGrid::GetChild(int32_t index) {
    TransformList list = GetChildList();
    return index < list.size ? list[index] : Obj<Transform>();
}

int32_t UIGrid::GetIndex(const Obj<Transform>& trans) {
    return GetChildList().IndexOf(trans);
}

void UIGrid::AddChild(const Obj<Transform>& trans) {
    AddChild(trans, true);
}

void UIGrid::AddChild(const Obj<Transform>& trans, bool) {
    if (trans == nullptr)
        return;
    // The parent has to change first, or the list built next would miss the new child. This path
    // skips the panel constraint and onReposition, which belong to Reposition.
    trans->set_parent(transform());
    TransformList list = GetChildList();
    ResetPosition(list);
}

bool UIGrid::RemoveChild(const Obj<Transform>& t) {
    TransformList list = GetChildList();
    // Removal affects this temporary list, so a later layout places `t` again unless it has been
    // reparented or hidden by then.
    if (!list.Remove(t))
        return false;
    ResetPosition(list);
    return true;
}

void UIGrid::Init() {
    mInitDone = true;
    // Looked up once; after mInitDone is set, Reposition does not search again when the grid moves
    // under another panel.
    mPanel = LoomTools::FindInParents<UIPanel>(gameObject());
}

void UIGrid::Start() {
    if (!mInitDone)
        Init();
    // Turned off for the first layout so that children appear in their cells instead of springing
    // there, then restored for later ones.
    const bool smooth = animateSmoothly;
    animateSmoothly = false;
    Reposition();
    animateSmoothly = smooth;
    set_enabled(false);
}

void UIGrid::Update() {
    if (mReposition)
        Reposition();
    set_enabled(false);
}

void UIGrid::Sort(TransformList&) {}

void UIGrid::Reposition() {
    // An active grid in play mode waits for Start, which runs Init first and so passes this test.
    // Outside play mode, or while inactive, the layout goes on and initialises itself below.
    if (TavroEngine::Application::isPlaying() && !mInitDone &&
        LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this))) {
        mReposition = true;
        return;
    }
    if (sorted) {
        sorted = false;
        // An explicit order wins over the old flag: Vertical stays Vertical, None becomes
        // Alphabetic.
        if (sorting == Sorting::None)
            sorting = Sorting::Alphabetic;
        LoomTools::SetDirty(Obj<TavroEngine::Object>(this));
    }
    if (!mInitDone)
        Init();
    TransformList list = GetChildList();
    ResetPosition(list);
    if (keepWithinPanel)
        ConstrainWithinPanel();
    if (onReposition != nullptr)
        onReposition.Invoke();
}

void UIGrid::ConstrainWithinPanel() {
    if (mPanel != nullptr)
        mPanel->ConstrainTargetToBounds(transform(), true);
}

// Here x counts cells along a line and y counts lines. With three per line and 200 by 200 cells,
// the sixth child has x 2 and y 1: Horizontal puts it at (400, -200), Vertical swaps the roles and
// gives (200, -400). Clearing the mark here also covers AddChild and RemoveChild.
void UIGrid::ResetPosition(TransformList& list) {
    mReposition = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    const bool animate = animateSmoothly && TavroEngine::Application::isPlaying();
    for (int32_t i = 0; i < list.size; ++i) {
        Obj<Transform> t = list[i];
        if (cellOf != nullptr) {
            // The cell the child names, as the running count would have reached it.
            const int32_t cell = cellOf(t);
            // With four per line, an answer of 10 gives x 2 and y 2. Both are set anew for each
            // child, so the counting at the end of the loop has no effect here.
            const int32_t c = cell >= 0 ? cell : i;
            x = maxPerLine > 0 ? c % maxPerLine : c;
            y = maxPerLine > 0 ? c / maxPerLine : 0;
        }
        const float z = t->localPosition().z;
        const Vector3 pos = arrangement == Arrangement::Horizontal ? Vector3(cellWidth * x, -cellHeight * y, z)
                                                                   : Vector3(cellWidth * y, -cellHeight * x, z);
        if (animate) {
            Obj<SpringPosition> sp = SpringPosition::Begin(t->gameObject(), pos, 15);
            sp->updateScrollView = true;
        } else {
            t->set_localPosition(pos);
        }
        // Read before the counter advances, so these are the highest indices used, not counts:
        // five children at three per line give 2 and 1.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // The second test keeps everything on one line when maxPerLine is 0.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    mPivotShift = Vector2(0, 0);
    if (pivot == UIWidget::Pivot::TopLeft)
        return;
    // With highest indices 2 and 1, 200 by 200 cells and an offset of (0.5, 0.5), the shift is
    // (200, -100). Subtracting it moves the first cell to (-200, 100) and the last from (400,
    // -200) to (200, -100), which centres the block.
    const Vector2 po = LoomMath::GetPivotOffset(pivot);
    float fx;
    float fy;
    if (arrangement == Arrangement::Horizontal) {
        fx = LoomMath::Lerp(0, maxX * cellWidth, po.x);
        fy = LoomMath::Lerp(-maxY * cellHeight, 0, po.y);
    } else {
        // In this arrangement lines are columns, so maxY spans the width and maxX the height.
        fx = LoomMath::Lerp(0, maxY * cellWidth, po.x);
        fy = LoomMath::Lerp(-maxX * cellHeight, 0, po.y);
    }
    mPivotShift = Vector2(fx, fy);
    Obj<Transform> myTrans = transform();
    for (int32_t i = 0; i < myTrans->childCount(); ++i) {
        Obj<Transform> t = myTrans->GetChild(i);
        if (Obj<SpringPosition> sp = t->GetComponent<SpringPosition>(); sp != nullptr) {
            // The spring's target is shifted, because a shift of the position would be lost as the
            // spring moves on to its target.
            sp->target.x -= fx;
            sp->target.y -= fy;
        } else {
            Vector3 pos = t->localPosition();
            pos.x -= fx;
            pos.y -= fy;
            t->set_localPosition(pos);
        }
    }
}

// Cell size, arrangement and line length are read now but the shift dates from the last layout, so
// lay out again after changing settings.
Vector3 UIGrid::CellPosition(int32_t cell, float z) const {
    // The same products as the layout's, then its pivot shift.
    const int32_t x = maxPerLine > 0 ? cell % maxPerLine : cell;
    const int32_t y = maxPerLine > 0 ? cell / maxPerLine : 0;
    Vector3 pos = arrangement == Arrangement::Horizontal ? Vector3(cellWidth * x, -cellHeight * y, z)
                                                         : Vector3(cellWidth * y, -cellHeight * x, z);
    if (pivot != UIWidget::Pivot::TopLeft) {
        pos.x -= mPivotShift.x;
        pos.y -= mPivotShift.y;
    }
    return pos;
}

int32_t UIGrid::SortByName(const Obj<Transform>& a, const Obj<Transform>& b) {
    return System::String::Compare(a->name(), b->name());
}

int32_t UIGrid::SortHorizontal(const Obj<Transform>& a, const Obj<Transform>& b) {
    return Sign(a->localPosition().x - b->localPosition().x);
}

int32_t UIGrid::SortVertical(const Obj<Transform>& a, const Obj<Transform>& b) {
    // The operands are swapped because y grows upwards: a child at 0 comes before one at -200.
    return Sign(b->localPosition().y - a->localPosition().y);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIGrid::Arrangement, "", "UIGrid/Arrangement", "Tovrin1.dll") {
    klass.EnumValue("Horizontal", UIGrid::Arrangement::Horizontal);
    klass.EnumValue("Vertical", UIGrid::Arrangement::Vertical);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIGrid::Sorting, "", "UIGrid/Sorting", "Tovrin1.dll") {
    klass.EnumValue("None", UIGrid::Sorting::None);
    klass.EnumValue("Alphabetic", UIGrid::Sorting::Alphabetic);
    klass.EnumValue("Horizontal", UIGrid::Sorting::Horizontal);
    klass.EnumValue("Vertical", UIGrid::Sorting::Vertical);
    klass.EnumValue("Custom", UIGrid::Sorting::Custom);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIGrid, "", "Tovrin1.dll") {
    klass.Fields<&UIGrid::arrangement, &UIGrid::sorting, &UIGrid::pivot, &UIGrid::maxPerLine, &UIGrid::cellWidth,
                 &UIGrid::cellHeight, &UIGrid::animateSmoothly, &UIGrid::hideInactive, &UIGrid::keepWithinPanel>();
    klass.Field<&UIGrid::sorted>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
