#include "game/menu/framework/PlaceholderList.h"

#include "engine/script/api/Object.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/menu/grids/RowGrid.inl.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using System::String;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(PlaceholderList, "", "Tovrin1.dll") {
    klass.Method<&PlaceholderList::Update>();
}

namespace {

void DestroyChildren(const Obj<GameObject>& parent) {
    const Obj<Transform> t = parent->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i) {
        Obj<GameObject> child = t->GetChild(i)->gameObject();
        // Off first: a cell put aside under the inactive holder would otherwise wake as it leaves it, and each of its
        // widgets would look for a panel (and walk the whole UI root) only to be destroyed.
        child->SetActive(false);
        child->transform()->set_parent(nullptr); // out of the grid at once: its next layout sees only new cells
        TavroEngine::Object::Destroy(child);
    }
}

// Cells a line: the grids that lay out line by line downwards, 0 for any other arrangement.
int32_t PerLine(const UIGrid& g) {
    if (g.arrangement == UIGrid::Arrangement::Horizontal && g.maxPerLine > 0)
        return g.maxPerLine;
    if (g.arrangement == UIGrid::Arrangement::Vertical && g.maxPerLine == 0)
        return 1;
    return 0;
}

} // namespace

Obj<PlaceholderList> PlaceholderList::Of(const Obj<GameObject>& gridObject) {
    if (gridObject == nullptr)
        return {};
    Obj<PlaceholderList> list = gridObject->GetComponent<PlaceholderList>();
    return list != nullptr ? list : gridObject->AddComponent<PlaceholderList>();
}

void PlaceholderList::ClearOf(const Obj<GameObject>& gridObject) {
    if (gridObject == nullptr)
        return;
    if (Obj<PlaceholderList> list = gridObject->GetComponent<PlaceholderList>())
        list->clear();
    else
        DestroyChildren(gridObject);
}

Obj<UIGrid> PlaceholderList::grid() {
    return gameObject()->GetComponent<UIGrid>();
}

Obj<GameObject> PlaceholderList::cellObject(size_t row) const {
    return row < m_Rows.size() ? m_Rows[row].object : Obj<GameObject>();
}

Vector3 PlaceholderList::cellPosition(int32_t cell) {
    const Obj<UIGrid> g = grid();
    return g != nullptr ? g->CellPosition(cell, 0) : Vector3();
}

void PlaceholderList::bindGrid() {
    const Obj<UIGrid> g = grid();
    if (g == nullptr)
        return;
    const Obj<PlaceholderList> self(this);
    g->cellOf = [self](const Obj<Transform>& t) {
        if (self == nullptr || t == nullptr)
            return -1;
        const auto it = self->m_CellOfChild.find(t.GetInstanceID());
        return it != self->m_CellOfChild.end() ? it->second : -1;
    };
}

void PlaceholderList::clear() {
    DestroyChildren(gameObject());
    if (m_ParkParent != nullptr)
        DestroyChildren(m_ParkParent);
    m_Rows.clear();
    m_Layout.clear();
    m_CellOfChild.clear();
    m_Rules = Rules();
    m_Waiting = m_Unseen = 0;
    // The next rows may size their pictures otherwise.
    for (const Tile& tile : m_Tiles)
        if (tile.object != nullptr) {
            tile.object->transform()->set_parent(nullptr);
            TavroEngine::Object::Destroy(tile.object);
        }
    m_Tiles.clear();
}

void PlaceholderList::build(const Obj<GameObject>& scrollView, size_t count, Rules rules, const Obj<GameObject>& target,
                            const String& createMessage) {
    clear();
    m_ScrollView = scrollView;
    m_Target = target;
    m_CreateMessage = createMessage;
    m_Rules = std::move(rules);
    m_Rows.resize(count);
    m_Layout.resize(count);
    for (size_t i = 0; i < count; ++i) {
        m_Rows[i].cell = int32_t(i);
        m_Rows[i].order = int64_t(i);
        m_Layout[i] = int32_t(i);
    }
    m_NextOrder = int64_t(count);
    m_Waiting = m_Unseen = int32_t(count);
    m_BuiltFrame = TavroEngine::Time::frameCount();
    for (Row& r : m_Rows)
        r.madeFrame = m_BuiltFrame;
    bindGrid();
    m_ScheduleFrames = 0;
    if (m_Rules.madeAtOnce) {
        // The first rows and the last one are made with the list; the rest follow on the schedule.
        const size_t first = std::min(*m_Rules.madeAtOnce, count);
        for (size_t i = 0; i < first && i < m_Rows.size(); ++i)
            turn(i);
        if (count > first && count - 1 < m_Rows.size())
            turn(count - 1);
    }
    // Pictured before the grid's layout, whose scroll reset reads the view's extent from the widgets under it.
    placeTiles();
    if (scrollView != nullptr)
        TavroLibs::LoomUtils::resetScroll(scrollView, gameObject());
    else
        layoutGrid();
    placeTiles();
}

void PlaceholderList::layoutGrid() {
    const Obj<UIGrid> g = grid();
    if (g == nullptr)
        return;
    const bool was = m_Arranging;
    m_Arranging = true;
    g->Reposition();
    m_Arranging = was;
}

std::vector<Obj<GameObject>> PlaceholderList::cellObjects() const {
    std::vector<Obj<GameObject>> cells;
    for (const Row& r : m_Rows)
        if (r.object != nullptr)
            cells.push_back(r.object);
    return cells;
}

std::vector<int32_t> PlaceholderList::rowsInObjectOrder() const {
    std::vector<int32_t> rows;
    rows.reserve(m_Rows.size());
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (!m_Rows[i].turned || m_Rows[i].object != nullptr)
            rows.push_back(int32_t(i));
    std::stable_sort(rows.begin(), rows.end(),
                     [this](int32_t a, int32_t b) { return m_Rows[size_t(a)].order < m_Rows[size_t(b)].order; });
    return rows;
}

void PlaceholderList::arrange() {
    const CompareRows compare = m_Rules.compare;
    const HideRow hidden = m_Rules.hidden;
    // The rows in the order their objects had under the grid: placeholders in row order, then the cells as made.
    // A row whose cell could not be made has no object and no cell.
    std::vector<int32_t> rows = rowsInObjectOrder();
    if (hidden != nullptr)
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int32_t r) { return hidden(size_t(r)); }), rows.end());
    if (compare != nullptr)
        GridRows::ExchangeSort(rows.data(), int32_t(rows.size()),
                               [&](int32_t a, int32_t b) { return compare(size_t(a), size_t(b)) > 0; });
    m_Layout = std::move(rows);
    numberCells();
    // Rows shown again that never had their first frame have it now.
    countUnseen();
    // The grid's own pass sees every cell (its covers and hiding), then those far from the view go aside again.
    for (Row& r : m_Rows)
        if (r.parked)
            park(r, false);
    bindGrid();
    layoutGrid();
    parkCells();
    placeTiles();
}

void PlaceholderList::numberCells() {
    for (Row& r : m_Rows)
        r.cell = -1;
    for (size_t i = 0; i < m_Layout.size(); ++i)
        m_Rows[size_t(m_Layout[i])].cell = int32_t(i);
    m_CellOfChild.clear();
    for (const Row& r : m_Rows)
        if (r.object != nullptr && r.cell >= 0)
            m_CellOfChild[r.object->transform().GetInstanceID()] = r.cell;
}

void PlaceholderList::countUnseen() {
    m_Unseen = 0;
    for (const Row& r : m_Rows)
        m_Unseen += !r.turned && !r.seen;
}

void PlaceholderList::removeRow(size_t row) {
    if (row >= m_Rows.size())
        return;
    const Row gone = m_Rows[row];
    m_Rows.erase(m_Rows.begin() + std::ptrdiff_t(row));
    if (!gone.turned)
        --m_Waiting;
    if (gone.object != nullptr) {
        // Hidden at once and out of the grid, so that the layout that follows sees only the cells that stay.
        gone.object->SetActive(false);
        gone.object->transform()->set_parent(nullptr);
        TavroEngine::Object::Destroy(gone.object);
    }
    // The later rows move up a number and, in the layout, a cell.
    m_Layout.erase(std::remove(m_Layout.begin(), m_Layout.end(), int32_t(row)), m_Layout.end());
    for (int32_t& r : m_Layout)
        if (r > int32_t(row))
            --r;
    numberCells();
    countUnseen();
    for (size_t i = row; i < m_Rows.size(); ++i) {
        const Row& r = m_Rows[i];
        if (r.object == nullptr)
            continue;
        if (r.cell >= 0) {
            const Vector3 at = cellPosition(r.cell), was = r.object->transform()->localPosition();
            if (at.x != was.x || at.y != was.y || at.z != was.z)
                r.object->transform()->set_localPosition(at);
        }
        if (m_Rules.renumbered != nullptr)
            m_Rules.renumbered(i, r.object);
    }
    parkCells();
    placeTiles();
}

size_t PlaceholderList::appendRow() {
    const size_t row = m_Rows.size();
    Row r;
    r.order = m_NextOrder++; // made after every object under the grid
    r.madeFrame = TavroEngine::Time::frameCount();
    m_Rows.push_back(r);
    ++m_Waiting;
    if (m_Rules.hidden == nullptr || !m_Rules.hidden(row))
        m_Layout.push_back(int32_t(row));
    numberCells();
    countUnseen();
    placeTiles();
    return row;
}

void PlaceholderList::replaceRow(size_t row) {
    if (row >= m_Rows.size() || m_Rows[row].object == nullptr || m_Rules.refill == nullptr)
        return; // a placeholder makes its cell from the row's data as it is when it turns
    m_Rules.refill(row, m_Rows[row].object);
}

void PlaceholderList::park(Row& row, bool away) {
    if (row.object == nullptr)
        return;
    if (away && m_ParkParent == nullptr) {
        m_ParkParent = GameObject::Create(gameObject()->name() + String(u" Parked"));
        m_ParkParent->SetActive(false);
    }
    if (away) {
        // Beside the scroll view, outside the panel's hierarchy; the local position (the cell's) is kept.
        const Obj<Transform> outside = m_ScrollView != nullptr ? m_ScrollView->transform()->parent() : Obj<Transform>();
        if (m_ParkParent->transform()->parent() != outside)
            m_ParkParent->transform()->SetParent(outside, false);
    }
    row.object->transform()->SetParent(away ? m_ParkParent->transform() : transform(), false);
    row.parked = away;
}

void PlaceholderList::parkCells() {
    const Obj<UIGrid> g = grid();
    int32_t firstLine = 0, lastLine = 0;
    // Within a view's height and a line of the view, as the pictures: a quick scroll between two frames finds them on.
    const Obj<UIPanel> panel = m_ScrollView != nullptr ? m_ScrollView->GetComponent<UIPanel>() : Obj<UIPanel>();
    if (g == nullptr || panel == nullptr || !lineRange(firstLine, lastLine, panel->baseClipRegion().w + g->cellHeight))
        return; // other layouts keep every cell on
    const int32_t per = PerLine(*g);
    const int32_t cells = int32_t(m_Layout.size());
    if (cells == 0)
        return;
    const int32_t endLine = (cells - 1) / per;
    for (Row& r : m_Rows) {
        if (r.object == nullptr || r.cell < 0)
            continue;
        const int32_t line = r.cell / per;
        const bool near = line == 0 || line == endLine || (line >= firstLine && line <= lastLine);
        if (near == !r.parked)
            continue;
        park(r, !near);
    }
}

bool PlaceholderList::lineRange(int32_t& first, int32_t& last, float margin) {
    const Obj<UIGrid> g = grid();
    if (g == nullptr || m_ScrollView == nullptr || g->cellHeight <= 0)
        return false;
    const int32_t per = PerLine(*g);
    const Obj<UIPanel> panel = m_ScrollView->GetComponent<UIPanel>();
    // Only a clipped view has a window to measure from.
    if (per == 0 || panel == nullptr || panel->clipping() == UIDrawCall::Clipping::None)
        return false;
    const float c = g->cellHeight;
    const float h = panel->baseClipRegion().w;
    const float centre = panel->baseClipRegion().y + panel->clipOffset().y;
    const float gridY = m_ScrollView->transform()->InverseTransformPoint(transform()->position()).y;
    const float y0 = gridY + g->CellPosition(0, 0).y; // line l's centre is y0 - c * l
    first = int32_t(std::floor((y0 - (centre + h * 0.5f + margin)) / c));
    last = int32_t(std::ceil((y0 - (centre - h * 0.5f - margin)) / c));
    return true;
}

void PlaceholderList::dropTiles() {
    for (Tile& tile : m_Tiles) {
        tile.cell = -1;
        if (tile.object != nullptr && tile.object->activeSelf())
            tile.object->SetActive(false);
    }
}

void PlaceholderList::placeTiles() {
    const Obj<UIGrid> g = grid();
    const int32_t cells = int32_t(m_Layout.size());
    if (g == nullptr || m_Waiting == 0 || cells == 0) {
        dropTiles();
        return;
    }
    // The pictures stand beside the grid (not under it, where its layout and filter would take them for cells),
    // in its frame.
    if (m_TileParent == nullptr) {
        m_TileParent = GameObject::Create(gameObject()->name() + String(u" Placeholders"));
        m_TileParent->set_layer(gameObject()->layer());
    }
    const Obj<Transform> gt = transform();
    const Obj<Transform> pt = m_TileParent->transform();
    if (pt->parent() != gt->parent())
        pt->SetParent(gt->parent(), false);
    // Set only when changed: a moved transform makes the panel check every widget under it again.
    const Vector3 position = gt->localPosition(), scale = gt->localScale();
    const TavroEngine::Quaternion rotation = gt->localRotation();
    const Vector3 p0 = pt->localPosition(), s0 = pt->localScale();
    const TavroEngine::Quaternion r0 = pt->localRotation();
    if (p0.x != position.x || p0.y != position.y || p0.z != position.z)
        pt->set_localPosition(position);
    if (r0 != rotation)
        pt->set_localRotation(rotation);
    if (s0.x != scale.x || s0.y != scale.y || s0.z != scale.z)
        pt->set_localScale(scale);
    // The cells to picture: the first and last lines, and those within a view's height and a line of the view (so a
    // scroll in the frames between two placements finds its cells pictured); every cell for other layouts.
    const int32_t per = PerLine(*g);
    int32_t firstLine = 0, lastLine = 0;
    const bool lines = lineRange(firstLine, lastLine, 0.0f);
    int32_t from = 0, to = cells - 1;
    if (lines) {
        const Obj<UIPanel> panel = m_ScrollView->GetComponent<UIPanel>();
        const float margin = panel->baseClipRegion().w + g->cellHeight;
        lineRange(firstLine, lastLine, margin);
        from = std::max(0, firstLine * per);
        to = std::min(cells - 1, (lastLine + 1) * per - 1);
    }
    const int32_t headEnd = lines ? std::min(cells, per) : 0;            // cells [0, headEnd)
    const int32_t tailStart = lines ? ((cells - 1) / per) * per : cells; // cells [tailStart, cells)
    auto pictured = [&](int32_t cell) { return cell < headEnd || cell >= tailStart || (cell >= from && cell <= to); };
    auto placeholderAt = [&](int32_t cell) { return !m_Rows[size_t(m_Layout[size_t(cell)])].turned; };
    for (Tile& tile : m_Tiles)
        if (tile.cell >= 0 && (tile.cell >= cells || !pictured(tile.cell) || !placeholderAt(tile.cell)))
            tile.cell = -1;
    std::vector<int32_t> wanted;
    auto want = [&](int32_t a, int32_t b) {
        for (int32_t cell = std::max(a, 0); cell <= b && cell < cells; ++cell)
            if (placeholderAt(cell))
                wanted.push_back(cell);
    };
    want(0, headEnd - 1);
    want(std::max(from, headEnd), std::min(to, tailStart - 1));
    want(std::max(tailStart, headEnd), cells - 1);
    if (!lines)
        want(0, cells - 1);
    std::vector<bool> shown(size_t(cells), false);
    for (const Tile& tile : m_Tiles)
        if (tile.cell >= 0)
            shown[size_t(tile.cell)] = true;
    size_t next = 0;
    for (const int32_t cell : wanted) {
        if (shown[size_t(cell)])
            continue;
        shown[size_t(cell)] = true;
        while (next < m_Tiles.size() && m_Tiles[next].cell >= 0)
            ++next;
        if (next == m_Tiles.size()) {
            const Obj<GameObject> made = UI_DummyItem::create(Obj<GameObject>(), m_TileParent, String(u"Placeholder"));
            if (made == nullptr)
                break;
            if (m_Rules.sizePictures)
                if (Obj<UI_DummyItem> dummy = made->GetComponent<UI_DummyItem>())
                    dummy->setSpriteSize(gameObject());
            m_Tiles.push_back(Tile{made, -1});
        }
        Tile& tile = m_Tiles[next];
        tile.cell = cell;
        const Obj<Transform> t = tile.object->transform();
        const Vector3 at = g->CellPosition(cell, 0), was = t->localPosition();
        if (at.x != was.x || at.y != was.y || at.z != was.z)
            t->set_localPosition(at);
        if (!tile.object->activeSelf())
            tile.object->SetActive(true);
    }
    for (Tile& tile : m_Tiles)
        if (tile.cell < 0 && tile.object != nullptr && tile.object->activeSelf())
            tile.object->SetActive(false);
}

void PlaceholderList::turn(size_t row) {
    Row& r = m_Rows[row];
    r.turned = true; // once, even when the cell cannot be made
    --m_Waiting;
    if (m_Rules.make == nullptr)
        return;
    const MakeCell make = m_Rules.make; // the maker may clear the list
    Made made;
    try {
        made = make(row);
    } catch (const System::Exception& e) {
        // One cell that fails to fill (its icon's download cannot start, say) leaves the others turning, as when
        // every placeholder was an object of its own.
        Logger::error("[PlaceholderList] row " + std::to_string(row) + ": " + e.Message().ToUTF8());
        return;
    }
    if (made.object == nullptr || row >= m_Rows.size())
        return;
    Row& after = m_Rows[row]; // the maker may have grown nothing, but read the row afresh
    after.object = made.object;
    after.order = m_NextOrder++;
    if (after.cell >= 0)
        m_CellOfChild[made.object->transform().GetInstanceID()] = after.cell;
    made.object->transform()->set_localPosition(cellPosition(after.cell));
    const String& message = made.createMessage ? *made.createMessage : m_CreateMessage;
    if (m_Target != nullptr && !String::IsNullOrEmpty(message))
        m_Target->SendMessage(message, made.cell, TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void PlaceholderList::Update() {
    if (m_Waiting == 0) {
        if (!m_Tiles.empty())
            dropTiles();
        parkCells();
        return;
    }
    // The frame the rows were made in is not theirs: their first frame is the next one, as for an object made then.
    if (TavroEngine::Time::frameCount() == m_BuiltFrame)
        return;
    if (m_Rules.madeAtOnce) {
        stepSchedule();
        parkCells();
        placeTiles();
        return;
    }
    const Obj<UIGrid> g = grid();
    if (g == nullptr)
        return;
    const Obj<Transform> gt = transform();
    // The rows laid out that have their first frame now, and the laid-out rows whose cell is in the band.
    std::vector<int32_t> due;
    std::vector<bool> firstFrame;
    if (m_Unseen > 0) {
        firstFrame.assign(m_Rows.size(), false);
        for (size_t i = 0; i < m_Rows.size(); ++i)
            if (!m_Rows[i].turned && !m_Rows[i].seen && m_Rows[i].cell >= 0 &&
                m_Rows[i].madeFrame != TavroEngine::Time::frameCount()) {
                m_Rows[i].seen = true;
                firstFrame[i] = true;
                --m_Unseen;
            }
    }
    const int32_t cells = int32_t(m_Layout.size());
    const int32_t per = PerLine(*g);
    const RowReady& ready = m_Rules.ready;
    auto consider = [&](int32_t cell) {
        const int32_t row = m_Layout[size_t(cell)];
        const Row& r = m_Rows[size_t(row)];
        if (r.turned || !r.seen || (!firstFrame.empty() && firstFrame[size_t(row)]))
            return;
        if (ready != nullptr && !ready(size_t(row)))
            return; // its data is still being read
        // The world height the cell's object would have: its place in the grid's frame.
        if (Turns(true, gt->TransformPoint(g->CellPosition(cell, 0)).y))
            due.push_back(row);
    };
    if (per > 0 && cells > per) {
        // Lines are evenly spaced in the world: only those near the band are tested exactly.
        const float y0 = gt->TransformPoint(g->CellPosition(0, 0)).y;
        const float dy = gt->TransformPoint(g->CellPosition(per, 0)).y - y0;
        int32_t firstLine = 0, lastLine = (cells - 1) / per;
        if (dy < 0) {
            firstLine = std::max(firstLine, int32_t(std::floor((y0 - BandTop) / -dy)) - 1);
            lastLine = std::min(lastLine, int32_t(std::ceil((y0 - BandBottom) / -dy)) + 1);
        }
        for (int32_t line = firstLine; line <= lastLine; ++line)
            for (int32_t cell = line * per; cell < std::min(cells, (line + 1) * per); ++cell)
                consider(cell);
    } else {
        for (int32_t cell = 0; cell < cells; ++cell)
            consider(cell);
    }
    std::sort(due.begin(), due.end());
    const size_t rows = m_Rows.size();
    for (const int32_t row : due)
        if (size_t(row) < rows && m_Rows.size() == rows && !m_Rows[size_t(row)].turned)
            turn(size_t(row));
    parkCells();
    placeTiles();
}

void PlaceholderList::stepSchedule() {
    // Odd frames take the placeholder's place, even ones make its cell.
    if (++m_ScheduleFrames % 2 != 0)
        return;
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        if (m_Rows[i].turned)
            continue;
        turn(i);
        // A row the filter leaves out stays off, as its placeholder was; the grid's next pass shows it.
        if (i < m_Rows.size() && m_Rows[i].cell < 0 && m_Rows[i].object != nullptr)
            m_Rows[i].object->SetActive(false);
        return;
    }
}
