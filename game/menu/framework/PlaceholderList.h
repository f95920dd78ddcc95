#pragma once

// The long lists' placeholders, written once for every list that makes its cells as they near the view (the
// customisation lists and the gift box). A placeholder is a row without an object: the list (a behaviour on the
// grid's object) keeps the rows in layout order, the grid lays the real cells out at their rows' cells (`cellOf`),
// and a few copies of "Prefabs/UI/UI_DummyItem" picture the placeholder cells near the view, moved along as it
// scrolls, with the first and last line always pictured so that the scroll view's extent is the whole list's.
//
// The rule: a placeholder becomes its cell from its second frame on (its first frame is the first one after it was
// made in which its row is laid out), in the first frame in which its cell's world y lies strictly inside
// +-1.125; the list then makes the cell through the screen's maker, puts it at its cell and sends the screen's
// create message with the cell. A row turns once, even when its cell cannot be made. Rows turn in row order. A row
// whose data is still being read (the rules' `ready` says no) waits past its first frame and turns in the first frame
// in which it is ready and inside the band.
//
// A list may instead follow a schedule (`Rules::madeAtOnce`, the veyl composition's choices): its first rows (a
// screenful and a line) and its last row are made with the list, then one placeholder in row order every second
// frame (a frame that takes its picture's place, then the one that makes it), wherever the view is, until every row
// is made; n rows beyond the first ones are complete 2 x (n - 1 - first) frames after the list's own frame. A row the
// filter leaves out is made inactive, as its placeholder stood.
//
// A list whose rows change as the player works (the orbium slot screen) removes, appends and replaces rows: a removed
// row's cell goes and the later rows move up a number (each made cell told its new one); an appended row is a new
// placeholder after every object, with its own first frame; a replaced row's made cell is filled again, and a
// placeholder makes its cell from the new data when it turns.
//
// Real cells far from the view are put aside under an inactive holder beside the scroll view (as the ranking list's
// rows hide their content outside its window, and so that a scroll's move of the view's transform does not walk
// them), except those of the first and last lines, which hold the view's extent; they come back under the grid, at
// their cells, as the view nears them. A sort or filter change brings every cell back for the grid's own pass.
//
// A list of 1,000 cells made as objects spent its time on the panel's per-widget work for every placeholder; now
// only real cells are objects. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"

class UIGrid;

class PlaceholderList : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(PlaceholderList, MyScriptBehaviour)
public:
    static constexpr float BandTop = 1.125f, BandBottom = -1.125f;

    // A made cell: its object, what the create message carries (the cell's behaviour), and the create message when
    // the cell names its own (none: the list's).
    struct Made {
        Obj<TavroEngine::GameObject> object;
        Ref<System::Object> cell;
        std::optional<System::String> createMessage = std::nullopt;
    };
    // Makes row `row`'s full cell under the grid's object.
    using MakeCell = std::function<Made(size_t row)>;
    // The grid's order of two rows: negative puts `a` first, positive `b`, zero keeps their order.
    using CompareRows = std::function<int32_t(size_t a, size_t b)>;
    // True leaves the row out of the layout (the grid's filter).
    using HideRow = std::function<bool(size_t row)>;
    // True when the row's data is there and its cell can be made.
    using RowReady = std::function<bool(size_t row)>;
    // Told a made cell and its row's number (its new number after a removal, its row after a replacement).
    using CellOfRow = std::function<void(size_t row, const Obj<TavroEngine::GameObject>& cell)>;

    // True when a placeholder that has seen its first frame turns at world height `worldY`.
    static bool Turns(bool sawFirstFrame, float worldY) {
        return sawFirstFrame && worldY > BandBottom && worldY < BandTop;
    }

    // The list of the grid on `gridObject`, added when it has none; null without an object.
    static Obj<PlaceholderList> Of(const Obj<TavroEngine::GameObject>& gridObject);
    // The rows of the list on `gridObject` forgotten and the grid's children destroyed (as the screens clear their
    // lists); nothing without a list.
    static void ClearOf(const Obj<TavroEngine::GameObject>& gridObject);

    // What a list's rows follow: the maker, and the grid's order and filter over rows (either may be empty).
    struct Rules {
        MakeCell make;
        CompareRows compare;
        HideRow hidden;
        // Rows wait until it says they are ready (empty: every row is).
        RowReady ready;
        // A made cell whose row moved up after a removal (empty: the cells do not know their row).
        CellOfRow renumbered;
        // A made cell whose row was replaced (empty: the cell keeps what it shows).
        CellOfRow refill;
        // The pictures take the grid's cell size; false keeps the dummy prefab's own (a list whose placeholders
        // were never sized, so that its view's extent stays as it was).
        bool sizePictures = true;
        // The schedule above with this many rows made at once; none keeps the band rule.
        std::optional<size_t> madeAtOnce;
    };

    // The grid's children destroyed, then `count` rows as placeholders in row order (already in the grid's order);
    // the grid lays out, and the scroll view `scrollView` (may be null) goes back to its start. Each cell made later
    // is told to `target` as `createMessage` (nothing when either is empty).
    void build(const Obj<TavroEngine::GameObject>& scrollView, size_t count, Rules rules,
               const Obj<TavroEngine::GameObject>& target, const System::String& createMessage);
    // The rows laid out again after a sort or filter change (the grid's Reposition comes here while the list has
    // rows): the hidden rows leave the layout, the others take the order the rules' comparison gives from the
    // cells' order as objects (placeholders in row order, then the cells in the order they were made, which was
    // the grid's child order), as the grid's own sort did. Then the grid's own pass over the real cells (covers,
    // hiding, positions by cell) and the pictures.
    void arrange();
    // True while arrange runs the grid's own pass.
    bool arranging() const { return m_Arranging; }
    // Every row forgotten, the real cells and the pictures destroyed.
    void clear();

    // Row `row` goes: its cell (when made) is hidden and destroyed, the later rows move up one number and one cell of
    // the layout (their made cells told their new number). The grid's order is the caller's next Reposition.
    void removeRow(size_t row);
    // A new placeholder row after the others (the last object, the last cell unless the filter hides it); its
    // first frame is the next one. Returns its number.
    size_t appendRow();
    // Row `row`'s data changed: its made cell is filled again; a placeholder reads the new data when it turns.
    void replaceRow(size_t row);

    size_t count() const { return m_Rows.size(); }
    // Rows that are still placeholders (laid out or not).
    int32_t waiting() const { return m_Waiting; }
    bool isPlaceholder(size_t row) const { return row < m_Rows.size() && !m_Rows[row].turned; }
    // The row's real cell, null while it is a placeholder or after its cell could not be made.
    Obj<TavroEngine::GameObject> cellObject(size_t row) const;
    // Every cell made, those put aside far from the view too, in row order.
    std::vector<Obj<TavroEngine::GameObject>> cellObjects() const;
    // The rows laid out, in layout order.
    const std::vector<int32_t>& layout() const { return m_Layout; }
    // Every row in the order its object would stand under the grid: the placeholders in row order, then the rows
    // turned, in the order they turned (a row whose cell could not be made is left out).
    std::vector<int32_t> rowsInObjectOrder() const;
    // The row's cell in the layout, -1 when the filter leaves it out.
    int32_t cellOfRow(size_t row) const { return row < m_Rows.size() ? m_Rows[row].cell : -1; }

    void Update();

private:
    struct Row {
        Obj<TavroEngine::GameObject> object; // the real cell once turned
        int32_t cell = -1;                   // its place in the layout, -1 while hidden
        int64_t order = 0;                   // its place among the grid's objects, for a re-sort's ties
        int32_t madeFrame = -1;              // the frame it was made in, which is not its first
        bool seen = false;                   // has had its first frame
        bool turned = false;
        bool parked = false; // under the list's inactive holder while far from the view
    };
    struct Tile {
        Obj<TavroEngine::GameObject> object;
        int32_t cell = -1;
    };

    Obj<UIGrid> grid();
    void bindGrid();
    void layoutGrid();
    void turn(size_t row);
    void stepSchedule();
    void placeTiles();
    void parkCells();
    void park(Row& row, bool away);
    void dropTiles();
    void numberCells();
    void countUnseen();
    bool lineRange(int32_t& first, int32_t& last, float margin);
    TavroEngine::Vector3 cellPosition(int32_t cell);

    std::vector<Row> m_Rows;
    std::vector<int32_t> m_Layout; // rows by cell
    std::vector<Tile> m_Tiles;
    std::unordered_map<int32_t, int32_t> m_CellOfChild; // real cells' instance IDs -> cells
    Obj<TavroEngine::GameObject> m_ScrollView, m_Target, m_TileParent, m_ParkParent;
    System::String m_CreateMessage;
    Rules m_Rules;
    bool m_Arranging = false;
    int32_t m_Waiting = 0;
    int32_t m_Unseen = 0;
    int32_t m_BuiltFrame = -1;
    int32_t m_ScheduleFrames = 0; // frames of the schedule since the list was made
    int64_t m_NextOrder = 0;
};
