/*
 * Keeps links that are added to a navigation mesh at run time, next to the connections stored in
 * its tiles. Each tile slot owns two growable pools, one of connection records and one of polygon
 * links, whose entries are chained by index through their next field, with -1 ending a chain. A
 * runtime reference is the start tile's base plus a polygon index past the tile's real polygons,
 * so a path steps from a polygon to the record and on to another polygon. Adding a link threads it
 * into the polygon lists, and removing it must undo those lists before the record returns to its
 * pool. Changes to links, costs and active state bump the mesh revision.
 */
#include <cstring>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"
#include "engine/navigation/runtime/dtNavMesh.h"

namespace {

// Puts every entry on the free chain in index order, whatever list it was on, so heads that still
// point into the pool must be reset along with it. With capacity 4 the chain reads 0, 1, 2, 3, -1.
// The link's next is unsigned, so -1 is stored as 0xFFFFFFFF and cast back when read.
void chainLinkPool(dtTileDynamicData& d) {
    if (d.linkPoolCapacity == 0)
        return;
    for (int i = 0; i < d.linkPoolCapacity; ++i)
        d.linkPool[i].next = static_cast<uint32_t>(i + 1 < d.linkPoolCapacity ? i + 1 : -1);
    d.linkPoolFree = 0;
}

void chainConnectionPool(dtTileDynamicData& d) {
    if (d.connPoolCapacity == 0)
        return;
    for (int i = 0; i < d.connPoolCapacity; ++i)
        d.connPool[i].next = i + 1 < d.connPoolCapacity ? i + 1 : -1;
    d.connPoolFree = 0;
}

// Overwrites next, so a caller walking a list has to read the following index and unhook the entry
// first.
void returnDynamicLink(dtTileDynamicData& d, int32_t index) {
    d.linkPool[index].next = static_cast<uint32_t>(d.linkPoolFree);
    d.linkPoolFree = index;
}

// Pushes link record `index` at the head of a list held as an int32 head.
void pushDynamicLink(dtTileDynamicData& d, int32_t index, int32_t& head) {
    d.linkPool[index].next = static_cast<uint32_t>(head);
    head = index;
}

} // namespace

// Pops the head of the free chain, growing the pool when the chain is empty: 0 becomes 4, then 8,
// 16 and so on. Growth may move the array, so pointers and references into linkPool do not survive
// this call, while indices do. Returns -1 when memory runs out, with the pool's fields unchanged.
int32_t dtNavMesh::takeDynamicLink(dtTileDynamicData& d) {
    if (d.linkPoolFree == -1) {
        const int32_t old = d.linkPoolCapacity;
        const int32_t grown = old == 0 ? 4 : old * 2;
        void* mem = navRealloc(d.linkPool, sizeof(dtPolyLink) * static_cast<size_t>(grown));
        if (mem == nullptr)
            return -1;
        d.linkPool = static_cast<dtPolyLink*>(mem);
        for (int32_t i = old; i < grown; ++i)
            d.linkPool[i].next = static_cast<uint32_t>(i + 1 < grown ? i + 1 : -1);
        d.linkPoolCapacity = grown;
        // Growth happens only with an empty free chain, so the new entries form the whole chain.
        // Going from 4 to 8 makes 4 the head and 7 the tail.
        d.linkPoolFree = old;
    }
    const int32_t index = d.linkPoolFree;
    d.linkPoolFree = static_cast<int32_t>(d.linkPool[index].next);
    d.linkPool[index].next = 0;
    return index;
}

// Works like takeDynamicLink, on the connection pool. A record's index becomes part of its
// reference, so records may move in memory but must never be renumbered.
int32_t dtNavMesh::takeDynamicConnection(dtTileDynamicData& d) {
    if (d.connPoolFree == -1) {
        const int32_t old = d.connPoolCapacity;
        const int32_t grown = old == 0 ? 4 : old * 2;
        void* mem = navRealloc(d.connPool, sizeof(dtDynamicConnection) * static_cast<size_t>(grown));
        if (mem == nullptr)
            return -1;
        d.connPool = static_cast<dtDynamicConnection*>(mem);
        for (int32_t i = old; i < grown; ++i)
            d.connPool[i].next = i + 1 < grown ? i + 1 : -1;
        d.connPoolCapacity = grown;
        d.connPoolFree = old;
    }
    const int32_t index = d.connPoolFree;
    d.connPoolFree = d.connPool[index].next;
    d.connPool[index].next = 0;
    return index;
}

// Expects polyHeads to have room for polygonCount entries already. Heads, pools and the active
// chain are reset together, since a head left over would point at an entry that is now free.
void dtNavMesh::resetDynamicSlot(int slot, int polygonCount) {
    dtTileDynamicData& d = m_Dynamic[slot];
    d.polygonCount = polygonCount;
    for (int i = 0; i < polygonCount; ++i)
        d.polyHeads[i] = -1;
    chainLinkPool(d);
    chainConnectionPool(d);
    d.active = -1;
}

void dtNavMesh::releaseDynamicData() {
    if (m_Dynamic == nullptr)
        return;
    for (int i = 0; i < m_TileCapacity; ++i) {
        navFree(m_Dynamic[i].polyHeads);
        navFree(m_Dynamic[i].linkPool);
        navFree(m_Dynamic[i].connPool);
    }
    navFree(m_Dynamic);
    m_Dynamic = nullptr;
}

// Unhooks links in neighbouring tiles that face this slot, then empties the slot's own lists. It
// reads the tile's header for the cell position, so it has to run while the header is still in
// place.
void dtNavMesh::dropTileRuntimeLinks(int slot) {
    const dtMeshTile* tile = &m_Tiles[slot];
    dtMeshTile* others[32];
    for (int side = 0; side < 8; ++side) {
        const int count = neighbourTilesInCell(tile->header->tileX, tile->header->tileY, side, others, 32);
        // A link stores the side as seen from the tile that holds it, so the neighbour's links
        // back to this tile carry the opposite side.
        const uint8_t facing = static_cast<uint8_t>(navOppositeSide(side));
        for (int i = 0; i < count; ++i) {
            dtTileDynamicData& d = m_Dynamic[tileIndex(others[i])];
            for (int p = 0; p < d.polygonCount; ++p) {
                int32_t* prevNext = &d.polyHeads[p];
                int32_t index = d.polyHeads[p];
                while (index != -1) {
                    // The next index is saved first because returnDynamicLink reuses the field for
                    // the free chain.
                    const int32_t next = static_cast<int32_t>(d.linkPool[index].next);
                    if (d.linkPool[index].side == facing) {
                        *prevNext = next;
                        returnDynamicLink(d, index);
                    } else {
                        prevNext = reinterpret_cast<int32_t*>(&d.linkPool[index].next);
                    }
                    index = next;
                }
            }
        }
    }
    dtTileDynamicData& own = m_Dynamic[slot];
    // A zero count makes the loops over polygons skip this slot, and the null pointer keeps
    // releaseDynamicData from freeing the heads twice. The two pools stay allocated for
    // resetDynamicSlot to chain again.
    own.polygonCount = 0;
    navFree(own.polyHeads);
    own.polyHeads = nullptr;
    own.active = -1;
}

// Splits a reference into tile slot and record index, writing the outputs only on success. In a
// tile with 200 polygons, index 199 is a real polygon and is refused, while index 203 gives record
// 3.
bool dtNavMesh::splitRuntimeRef(dtNavRef ref, int* slot, int* record) const {
    if (m_Tiles == nullptr)
        return false;
    const uint32_t t = tileIndexOf(ref);
    if (t >= static_cast<uint32_t>(m_TileCapacity))
        return false;
    const dtMeshTile& tile = m_Tiles[t];
    if (tile.header == nullptr)
        return false;
    const uint32_t p = polyIndexOf(ref);
    if (p < static_cast<uint32_t>(tile.header->polygonCount))
        return false;
    const uint32_t r = p - static_cast<uint32_t>(tile.header->polygonCount);
    // A record index past the pool names nothing (a stale or made-up reference).
    if (r >= static_cast<uint32_t>(m_Dynamic[t].connPoolCapacity))
        return false;
    *slot = static_cast<int>(t);
    *record = static_cast<int>(r);
    return true;
}

// The pointer goes into connPool, so it is good only until takeDynamicConnection next grows that
// pool.
dtDynamicConnection* dtNavMesh::runtimeLink(dtNavRef ref) const {
    int slot, record;
    if (!splitRuntimeRef(ref, &slot, &record))
        return nullptr;
    return &m_Dynamic[slot].connPool[record];
}

// Returns the new reference, or 0 when an end has no tile, no polygon lies near enough or no
// record can be had. All placement checks come before the record is taken, so those refusals leave
// the pools untouched.
dtNavRef dtNavMesh::addRuntimeLink(const float* start, const float* end, uint32_t owner, bool bidirectional,
                                   uint8_t area) {
    if (m_TilesInUse <= 0)
        return 0;
    int cx, cy;
    cellOfPosition(start, &cx, &cy);
    dtMeshTile* startTile = tileAtCell(cx, cy, 0);
    if (startTile == nullptr)
        return 0;
    // The side on which the end leaves the start tile's bounds picks where to look for the end
    // tile; with no side, both ends share one tile.
    const uint8_t side = classifyOutsidePoint(end, startTile->header->boundsMin, startTile->header->boundsMax);
    dtMeshTile* endTile = startTile;
    if (side != kNavSideNone) {
        dtMeshTile* others[32];
        const int count = neighbourTilesInCell(cx, cy, side, others, 32);
        endTile = nullptr;
        for (int i = 0; i < count; ++i)
            if (others[i]->header->tileLayer == 0) {
                endTile = others[i];
                break;
            }
        if (endTile == nullptr)
            return 0;
    }
    const dtTileHeader* h = startTile->header;
    const float ext[3] = {h->agentRadius, h->agentClimb, h->agentRadius};
    float attachedStart[3], attachedEnd[3];
    const dtNavRef startRef = findNearestPolyInTile(startTile, start, ext, attachedStart);
    const dtNavRef endRef = findNearestPolyInTile(endTile, end, ext, attachedEnd);
    if (startRef == 0 || endRef == 0)
        return 0;
    // Horizontal distance is compared squared and height separately. With radius 0.5, a polygon
    // point 0.4 away on both ground axes gives 0.32 against 0.25 and is refused, although each
    // axis alone is within the radius.
    const float r2 = h->agentRadius * h->agentRadius;
    if (navVdist2DSq(attachedStart, start) > r2 || navVdist2DSq(attachedEnd, end) > r2 ||
        std::fabs(attachedStart[1] - start[1]) > h->agentClimb || std::fabs(attachedEnd[1] - end[1]) > h->agentClimb)
        return 0;

    const int slot = static_cast<int>(tileIndex(startTile));
    dtTileDynamicData& d = m_Dynamic[slot];
    // The record's polygon index must stay inside the reference's polygon field.
    const uint64_t nextIndex = static_cast<uint64_t>(h->polygonCount) + static_cast<uint64_t>(d.connPoolCapacity);
    if (d.connPoolFree == -1 && nextIndex >= (uint64_t{1} << m_PolyBits))
        return 0;
    const int32_t record = takeDynamicConnection(d);
    if (record < 0)
        return 0;
    dtDynamicConnection& con = d.connPool[record];
    // The same next field serves the active chain while the record is in use and the free chain
    // afterwards, so a record can be on only one of them.
    con.next = d.active;
    d.active = record;
    con.firstLink = -1;
    navVcopy(con.start, start);
    navVcopy(con.end, end);
    con.radius = h->agentRadius;
    con.costOverride = -1.0f;
    con.reserved = 0;
    con.flags = bidirectional ? kNavConnectionBidirectional : 0;
    con.side = side;
    con.owner = owner;
    navVcopy(con.attachedStart, attachedStart);
    navVcopy(con.attachedEnd, attachedEnd);
    con.area = area;
    const dtNavRef ref = tileRefBase(startTile) | static_cast<dtNavRef>(h->polygonCount + record);

    // Taking a link can move linkPool, so the link is addressed only after the call. The head
    // reference stays good because heads live in polyHeads or in the connection record, neither of
    // which moves here.
    auto addLink = [&](dtTileDynamicData& pool, int32_t& head, dtNavRef target, uint8_t edge, uint8_t linkSide) {
        const int32_t index = takeDynamicLink(pool);
        if (index < 0)
            return;
        dtPolyLink& link = pool.linkPool[index];
        link.target = target;
        link.edge = edge;
        link.side = linkSide;
        link.rangeMin = link.rangeMax = 0;
        pushDynamicLink(pool, index, head);
    };
    // The record links to both polygons, with edge 0 marking the start and edge 1 the end;
    // runtimeLinkEndPoints relies on these values. The start polygon always gets a link to the
    // record, the end polygon only when the link is bidirectional.
    addLink(d, con.firstLink, startRef, 0, kNavSideNone);
    addLink(d, d.connPool[record].firstLink, endRef, 1, kNavSideNone);
    addLink(d, d.polyHeads[polyIndexOf(startRef)], ref, 0, kNavSideNone);
    if (bidirectional) {
        dtTileDynamicData& ed = m_Dynamic[tileIndex(endTile)];
        // A link whose end lies in its own tile carries no border side, so dropping a neighbour leaves it alone.
        const uint8_t backSide = side == kNavSideNone ? kNavSideNone : static_cast<uint8_t>(navOppositeSide(side));
        addLink(ed, ed.polyHeads[polyIndexOf(endRef)], ref, 1, backSide);
    }
    bumpRevision();
    return ref;
}

// Drops every link to target from one polygon's list. prevNext points at whatever field leads to
// the current entry, the head or the previous next, so the first entry needs no special case.
void dtNavMesh::removeDynamicLinksTo(int slot, int poly, dtNavRef target) {
    dtTileDynamicData& d = m_Dynamic[slot];
    if (poly < 0 || poly >= d.polygonCount)
        return;
    int32_t* prevNext = &d.polyHeads[poly];
    int32_t index = d.polyHeads[poly];
    while (index != -1) {
        const int32_t next = static_cast<int32_t>(d.linkPool[index].next);
        if (d.linkPool[index].target == target) {
            *prevNext = next;
            returnDynamicLink(d, index);
        } else {
            prevNext = reinterpret_cast<int32_t*>(&d.linkPool[index].next);
        }
        index = next;
    }
}

void dtNavMesh::removeRuntimeLink(dtNavRef ref) {
    // A reference of no live tile (its tile dropped or replaced) changes nothing, so corridors are not marked stale
    // for it; one of a live tile that names no runtime link changes only the revision.
    if (tileByRef(ref) == nullptr)
        return;
    int slot, record;
    if (!splitRuntimeRef(ref, &slot, &record)) {
        bumpRevision();
        return;
    }
    dtTileDynamicData& d = m_Dynamic[slot];
    dtDynamicConnection& con = d.connPool[record];
    // The record's own links name the polygons that may point back at it, so they are walked
    // before being freed. A target whose tile has gone is skipped, as its lists no longer exist.
    for (int32_t i = con.firstLink; i != -1; i = static_cast<int32_t>(d.linkPool[i].next)) {
        const dtNavRef target = d.linkPool[i].target;
        if (tileByRef(target) != nullptr)
            removeDynamicLinksTo(static_cast<int>(tileIndexOf(target)), static_cast<int>(polyIndexOf(target)), ref);
    }
    int32_t i = con.firstLink;
    while (i != -1) {
        const int32_t next = static_cast<int32_t>(d.linkPool[i].next);
        returnDynamicLink(d, i);
        i = next;
    }
    con.firstLink = -1;
    // The record must leave the active chain before its next is reused for the free chain; the
    // other order would lead the active chain into free records.
    int32_t* prevNext = &d.active;
    while (*prevNext != -1 && *prevNext != record)
        prevNext = &d.connPool[*prevNext].next;
    if (*prevNext == record)
        *prevNext = con.next;
    con.next = d.connPoolFree;
    d.connPoolFree = record;
    bumpRevision();
}

// Gives the end points in the direction of travel: coming from the start polygon yields start then
// end, coming from the end polygon yields them swapped. Fails when the record has no link to the
// given polygon.
NavStatus dtNavMesh::runtimeLinkEndPoints(dtNavRef from, const dtDynamicConnection* record, int slot, float* start,
                                          float* end) const {
    const dtTileDynamicData& d = m_Dynamic[slot];
    for (int32_t i = record->firstLink; i != -1; i = static_cast<int32_t>(d.linkPool[i].next)) {
        const dtPolyLink& link = d.linkPool[i];
        if (link.target != from)
            continue;
        if (link.edge == 0) {
            navVcopy(start, record->attachedStart);
            navVcopy(end, record->attachedEnd);
            return kNavSuccess;
        }
        if (link.edge == 1) {
            navVcopy(start, record->attachedEnd);
            navVcopy(end, record->attachedStart);
            return kNavSuccess;
        }
        return kNavFailure;
    }
    return kNavFailure;
}

// Gives the head of a polygon's list or of a record's, depending on whether the index lies below
// polygonCount. Without the test for a zero count, an emptied slot would take any polygon index
// for a record number.
const dtPolyLink* dtNavMesh::firstRuntimeLink(const dtMeshTile* tile, dtNavRef ref) const {
    const int slot = static_cast<int>(tileIndex(tile));
    const dtTileDynamicData& d = m_Dynamic[slot];
    const uint32_t p = polyIndexOf(ref);
    int32_t head;
    if (p < static_cast<uint32_t>(d.polygonCount)) {
        head = d.polyHeads[p];
    } else {
        const uint32_t record = p - static_cast<uint32_t>(d.polygonCount);
        if (d.polygonCount == 0 || record >= static_cast<uint32_t>(d.connPoolCapacity))
            return nullptr;
        head = d.connPool[record].firstLink;
    }
    return head == -1 ? nullptr : &d.linkPool[head];
}

const dtPolyLink* dtNavMesh::nextRuntimeLink(const dtMeshTile* tile, const dtPolyLink* link) const {
    const dtTileDynamicData& d = m_Dynamic[tileIndex(tile)];
    const int32_t next = static_cast<int32_t>(link->next);
    return next == -1 ? nullptr : &d.linkPool[next];
}

// Walks the list only when poly is not a runtime record and runtimeRef does name one; otherwise
// the answer is true at once. For a one-way link the end polygon gives false, since it holds no
// link to the record.
bool dtNavMesh::hasRuntimeLinkTo(dtNavRef poly, dtNavRef runtimeRef) const {
    if (runtimeLink(runtimeRef) == nullptr || runtimeLink(poly) != nullptr)
        return true;
    const dtMeshTile* tile = tileByRef(poly);
    if (tile == nullptr)
        return false;
    for (const dtPolyLink* l = firstRuntimeLink(tile, poly); l != nullptr; l = nextRuntimeLink(tile, l))
        if (l->target == runtimeRef)
            return true;
    return false;
}

// Clears the links of all slots but keeps polygon counts and memory, so new links can be added
// straight away.
void dtNavMesh::resetRuntimeLinks() {
    for (int i = 0; i < m_TileCapacity; ++i) {
        dtTileDynamicData& d = m_Dynamic[i];
        chainLinkPool(d);
        chainConnectionPool(d);
        d.active = -1;
        for (int p = 0; p < d.polygonCount; ++p)
            d.polyHeads[p] = -1;
    }
}

// Turns a reference into a connection stored in the tile, by offset from the first connection
// polygon: with that at 40, index 43 is connection 3. Either output may be null if the caller does
// not need it.
bool dtNavMesh::staticConnection(dtNavRef ref, dtMeshConnection** connection, const dtNavPoly** poly) const {
    const dtMeshTile* tile;
    const dtNavPoly* p;
    if (navFailed(resolveRef(ref, &tile, &p)) || p->type() == kNavPolyTypeGround)
        return false;
    const int index = static_cast<int>(polyIndexOf(ref)) - tile->header->firstConnectionPoly;
    if (index < 0 || index >= tile->header->connectionCount)
        return false;
    if (connection != nullptr)
        *connection = &tile->connections[index];
    if (poly != nullptr)
        *poly = p;
    return true;
}

NavStatus dtNavMesh::setConnectionOwner(dtNavRef ref, uint32_t owner) {
    dtMeshConnection* con;
    if (!staticConnection(ref, &con, nullptr))
        return kNavFailure;
    con->owner = owner;
    return kNavSuccess;
}

// Runtime records are tried first, then the tile's stored connections.
NavStatus dtNavMesh::connectionOwner(dtNavRef ref, uint32_t* owner) const {
    if (const dtDynamicConnection* link = runtimeLink(ref)) {
        *owner = link->owner;
        return kNavSuccess;
    }
    dtMeshConnection* con;
    if (!staticConnection(ref, &con, nullptr))
        return kNavFailure;
    *owner = con->owner;
    return kNavSuccess;
}

// Only the value 1 activates. The flags are rebuilt from the area as a single bit, area 5 giving
// 32, so nothing needs saving when they are cleared; an area of 32 or more has no bit in the mask
// and gets 0.
NavStatus dtNavMesh::setConnectionActive(dtNavRef ref, int active) {
    const dtNavPoly* poly;
    if (!staticConnection(ref, nullptr, &poly))
        return kNavFailure;
    dtNavPoly* p = const_cast<dtNavPoly*>(poly);
    if (active == 1) {
        const uint8_t area = p->area();
        p->flags = area < 32 ? (uint32_t(1) << area) : 0;
    } else if (p->flags != 0) {
        p->flags = 0;
    }
    bumpRevision();
    return kNavSuccess;
}

NavStatus dtNavMesh::setConnectionCost(dtNavRef ref, float cost) {
    // Any negative cost, and NaN too because the comparison fails, is stored as -1, the value a
    // new runtime link starts with.
    const float stored = cost >= 0.0f ? cost : -1.0f;
    if (dtDynamicConnection* link = runtimeLink(ref)) {
        link->costOverride = stored;
        bumpRevision();
        return kNavSuccess;
    }
    dtMeshConnection* con;
    if (!staticConnection(ref, &con, nullptr))
        return kNavFailure;
    con->costOverride = stored;
    bumpRevision();
    return kNavSuccess;
}
