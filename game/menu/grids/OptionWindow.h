#pragma once

// The frame of the small option windows (one sort key or one filter value for a list): a window is a behaviour on an
// object inside its host screen's prefab, shown by the host activating that object. On every activation it builds a
// fresh column of option buttons under its parent grid object, one per value of its fixed list in that order (the
// old buttons inactive at once and destroyed at the end of the frame, so a second opening shows one set); a tap
// sends the window its option event with the value, and the window forwards the value to the host by the host's
// message. A window keeps nothing between openings: no current choice, no default, no stored preference; the host
// closes the window, labels its button and sets the value on its grid.
//
// A window class is its row here (values, option prefab, option event, host message, layout) plus its own code only
// where it differs (the favourite-first switches). Main thread only.

#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/menu/grids/GridBase.h"
#include "game/menu/grids/UI_FilterItem.h"

class UILabel;

namespace OptionWindow {

// How the column is laid out once built: the grid repositioned (the sort windows), or the grid repositioned and the
// scroll view on the same object returned to its start (the filter windows and the friend order).
enum class Layout { Reposition, ResetScroll };

// One window's row of the frame.
template <class E> struct Row {
    std::vector<E> options;  // offered in this order
    const char16_t* prefab;  // the option button ("Prefabs/UI/...", carrying a UI_FilterItem)
    const char16_t* event;   // the option button's message to the window
    const char16_t* message; // the window's message to the host
    Layout layout;
};

// The old option buttons under `parent` leave at once: each inactive now, destroyed at the end of the frame.
void Clear(const Obj<TavroEngine::GameObject>& parent);
void Lay(const Obj<TavroEngine::GameObject>& parent, Layout layout);

// The column rebuilt under `parent`: one button per value of `values` (the window's list of this opening), each
// sending `window` the row's event with its value.
template <class E>
void Build(const Obj<TavroEngine::GameObject>& window, const Obj<TavroEngine::GameObject>& parent, const Row<E>& row,
           const std::vector<E>& values) {
    Clear(parent);
    if (parent == nullptr)
        return;
    for (E value : values)
        UI_FilterItem::createItem(window, parent, System::String(row.prefab), System::String(row.event), value);
    Lay(parent, row.layout);
}

// The chosen value to the host, as its enumeration.
template <class E> void Forward(const Obj<TavroEngine::GameObject>& target, const Row<E>& row, E value) {
    if (target != nullptr)
        target->SendMessage(System::String(row.message), value);
}

// `caption` shows a favourite-first state: "Label_Common_FavoriteOn" or "...Off", localised.
void ShowFavorite(const Obj<UILabel>& caption, bool on);

// A favourite-first switch on a grid: the flag inverted and `caption` showing its new state (as ShowFavorite does).
// Nothing without a grid. The grid is not repositioned: the flag takes effect at its next reposition.
template <class Grid> void ToggleFavorite(const Obj<TavroEngine::GameObject>& gridObject, const Obj<UILabel>& caption) {
    const Obj<Grid> grid = gridObject != nullptr ? gridObject->GetComponent<Grid>() : Obj<Grid>();
    if (grid == nullptr)
        return;
    grid->FavoritePrior = !grid->FavoritePrior;
    ShowFavorite(caption, grid->FavoritePrior);
}

} // namespace OptionWindow
