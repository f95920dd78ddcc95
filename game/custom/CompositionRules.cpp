/*
 * Decides what the composition and sale screens may do and show, working only on the numbers and
 * ids passed in. Ticket counts and shortages are worked out first, and the look and route
 * functions take those results, so a button's look and the way it leads can rest on the same
 * figures. The sale, feed and crumb sums check for overflow and answer with a bound or with no
 * value. Only OrbiumSalePicks keeps state between calls: the picked ids, in the order they were
 * picked.
 */
#include "game/custom/CompositionRules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

namespace Tovrin1::Custom {

namespace {
constexpr int32_t kStrengthenMaterialTicket = 4, kStrengthenTicket = 7;
} // namespace

TicketCounts CountTickets(const std::vector<ConsumptionRow>& rows, int32_t itemKindType) {
    TicketCounts t;
    for (const ConsumptionRow& row : rows) {
        // The strengthen material type is tested first, so it wins if itemKindType is the same
        // number. Counts are assigned and not added up: of two rows of one type the later one
        // stands.
        if (row.ticketType == kStrengthenMaterialTicket)
            t.strengthenMaterial = row.count;
        else if (row.ticketType == itemKindType)
            t.itemKind = row.count;
        else if (row.ticketType == kStrengthenTicket)
            t.general = row.count;
    }
    return t;
}

Shortage ShortageOf(int64_t kor, int64_t cost, const std::vector<NeededMaterial>& needed, const OwnedMaterials& owned,
                    int64_t strengthenMaterialTickets) {
    Shortage s;
    s.korShort = kor < cost;
    for (const NeededMaterial& m : needed) {
        if (m.itemId.empty())
            continue;
        const auto row = owned.find(m.itemId);
        const int64_t have = row != owned.end() && row->second ? *row->second : 0;
        // An id absent from owned is short even when m.count is 0; one present without a value
        // counts as held 0 times. Needing 5 and 3 with 2 and 4 held leaves a ticket need of 3, as
        // a surplus of one material doesn't offset another.
        if (row == owned.end() || have < m.count) {
            s.materialShort = true;
            s.materialTicketNeed += m.count - have;
        }
    }
    s.materialTicketShort = strengthenMaterialTickets < s.materialTicketNeed;
    return s;
}

std::vector<ShortageRow> ShortageRowsOf(const std::vector<NamedMaterial>& needed, const OwnedMaterials& owned,
                                        int32_t materialRows) {
    std::vector<ShortageRow> rows;
    // Row i can only name material i: the window has a row per material it can list, so materials past its rows
    // are not candidates even when earlier ones are held in full.
    const size_t candidates = std::min(needed.size(), size_t(std::max(materialRows, 0)));
    for (size_t i = 0; i < candidates; ++i) {
        const NamedMaterial& m = needed[i];
        if (m.itemId.empty())
            continue;
        const auto row = owned.find(m.itemId);
        const bool obtained = row != owned.end() && row->second.has_value();
        const int64_t have = obtained ? *row->second : 0;
        if (have >= m.count)
            continue;
        rows.push_back({m.nameKey, obtained, m.count - have});
    }
    return rows;
}

const char16_t* StrengthenConfirmKey(StrengthenKind kind, StrengthenWay way, int64_t itemKindTickets) {
    const bool bike = kind == StrengthenKind::Bike;
    switch (way) {
    case StrengthenWay::NeedMaterial:
        return bike ? u"Message_Menu_Custom_Bike_Strengthen_Check"
                    : u"Message_Menu_Custom_Weapon_WeaponStrengthen_Check";
    case StrengthenWay::StrengthenTicket:
        if (itemKindTickets > 0)
            return bike ? u"Message_Menu_Custom_Bike_Strengthen_Check_BikeStrengthenTicket"
                        : u"Message_Menu_Custom_Weapon_Strengthen_Check_WeaponStrengthenTicket";
        return u"Message_Menu_Custom_Weapon_Strengthen_Check_StrengthenTicket";
    case StrengthenWay::StrengthenMaterialTicket:
        return u"Message_Menu_Custom_Weapon_Strengthen_Check_StrengthenMaterialTicket";
    }
    return u"";
}

int32_t ExecuteLook(const Shortage& s, const TicketCounts& t) {
    if (!s.korShort && !s.materialShort)
        return 0;
    // A general or item-kind ticket gives 1 whatever is short. Otherwise the material tickets
    // decide: a need of 3 gives 2 with 2 tickets held and 1 with 3 held.
    if (t.general > 0 || t.itemKind > 0)
        return 1;
    return s.materialTicketShort ? 2 : 1;
}

ExecuteRoute ExecuteRouteOf(bool tutorialStage, bool bulk, const TicketCounts& t, const Shortage& s) {
    if (tutorialStage)
        return ExecuteRoute::ConfirmMaterial;
    // A held ticket leads to the selection even when nothing is short, while bulk goes straight to
    // the shortage checks. There kor is tested before material, so the kor box shows when both are
    // short.
    if (!bulk && (t.itemKind > 0 || t.general > 0 || t.strengthenMaterial > 0))
        return ExecuteRoute::ProcessSelect;
    if (s.korShort)
        return ExecuteRoute::KorShortBox;
    if (s.materialShort)
        return ExecuteRoute::MaterialShortBox;
    return ExecuteRoute::ConfirmMaterial;
}

int64_t SaleCountStep(int64_t current, int64_t delta, int64_t held) {
    // The minus buttons stop at 1 and the plus buttons (and Max, a step of 0 from the count held) at the count
    // held, each bound on its own: a material held 0 times steps up to 0 and down to 1.
    int64_t next = 0;
    // On overflow next holds a wrapped value, so it is replaced by the bound in the direction of
    // the step before the limit below is applied.
    if (__builtin_add_overflow(current, delta, &next))
        next = delta < 0 ? 1 : held;
    return delta < 0 ? std::max<int64_t>(next, 1) : std::min(next, held);
}

int64_t MultiSaleCountStep(int64_t current, int64_t delta, int64_t held) {
    // Unlike SaleCountStep, this one lets the count go down to 0. A negative held is raised to 0
    // because std::clamp needs a lower bound that isn't above the upper one.
    const int64_t top = std::max<int64_t>(held, 0);
    int64_t next = 0;
    if (__builtin_add_overflow(current, delta, &next))
        next = delta < 0 ? 0 : top;
    return std::clamp<int64_t>(next, 0, top);
}

std::optional<int64_t> MultiSaleTotal(const std::vector<std::pair<int64_t, int64_t>>& priceAndCount) {
    int64_t total = 0;
    for (const auto& [price, count] : priceAndCount) {
        const std::optional<int64_t> part = SalePrice(price, count);
        // One overflowing product or sum voids the whole total, so the caller gets no figure
        // instead of a wrapped one. An empty list gives 0.
        if (!part || __builtin_add_overflow(total, *part, &total))
            return std::nullopt;
    }
    return total;
}

std::optional<int64_t> SalePrice(int64_t unitPrice, int64_t count) {
    int64_t total = 0;
    if (__builtin_mul_overflow(unitPrice, count, &total))
        return std::nullopt;
    return total;
}

OverLimitTickets CountOverLimitTickets(const std::vector<ConsumptionRow>& rows, int32_t itemKindType) {
    constexpr int32_t kOverLimitTicket = 10;
    OverLimitTickets t;
    for (const ConsumptionRow& row : rows) {
        if (row.ticketType == itemKindType)
            t.itemKind = row.count;
        else if (row.ticketType == kOverLimitTicket)
            t.general = row.count;
    }
    return t;
}

int32_t OverLimitTicketType(const OverLimitTickets& t, int32_t itemKindType) {
    return t.itemKind > 0 ? itemKindType : 10;
}

bool OverLimitMaterialShort(const std::string& selectedId, int64_t selectedLevel,
                            const std::vector<SameKindItem>& sameKind) {
    // The selected item doesn't count as its own material, and an empty list is short.
    return std::none_of(sameKind.begin(), sameKind.end(),
                        [&](const SameKindItem& i) { return i.id != selectedId && i.level >= selectedLevel; });
}

int32_t OverLimitLook(bool korShort, bool materialShort, const OverLimitTickets& t) {
    if (!korShort && !materialShort)
        return 0;
    return t.any() ? 1 : 2;
}

OverLimitRoute OverLimitRouteOf(bool ticketTest, const OverLimitTickets& t, bool korShort, bool materialShort) {
    if (ticketTest && t.any())
        return OverLimitRoute::ProcessSelect;
    if (korShort)
        return OverLimitRoute::KorShortBox;
    return materialShort ? OverLimitRoute::MaterialMissingBox : OverLimitRoute::MaterialSelect;
}

bool OverLimitMaterialFiltered(int64_t candidateLevel, int64_t selectedCap, bool equipped, bool isProtected) {
    return candidateLevel < selectedCap || equipped || isProtected;
}

namespace {
std::optional<int64_t> MissionNumber(const std::string& text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, v);
    // The whole text has to be a number: 12a stops early and a value past 64 bits reports an
    // error, so both are compared as text.
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return v;
}
} // namespace

int32_t CompareMissionIds(const std::string& a, const std::string& b) {
    const std::optional<int64_t> x = MissionNumber(a), y = MissionNumber(b);
    // Numbers compare by value, so 9 comes before 10, which as text would be the other way round;
    // 07 and 7 compare equal. A number sorts before an id that isn't one, which keeps the order
    // consistent in a mixed list.
    if (x && y)
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    if (x || y)
        return x ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

CreateMaterialLook CreateMaterialLookOf(std::optional<int64_t> owned, int64_t need) {
    if (!owned)
        return {true, true, false, 0};
    return {*owned < need, false, true, *owned};
}

int64_t CrumbCompositions(const std::vector<CrumbRow>& rows) {
    int64_t total = 0;
    for (const CrumbRow& r : rows) {
        if (r.need <= 0 || r.count <= 0)
            continue; // never divide by a need of 0 or less
        // Each row is divided on its own, so remainders don't pool: counts of 7 and 5 with a need
        // of 3 each give 2 + 1 = 3, not 4.
        if (__builtin_add_overflow(total, r.count / r.need, &total))
            return INT64_MAX;
    }
    return total;
}

VeylGate VeylComposeGate(int64_t limitFrames, int64_t framesUsed, int64_t limitCount, int64_t countUsed) {
    // The differences in 64 bits, checked: a difference past the range is as good as room left or none.
    auto roomLeft = [](int64_t limit, int64_t used) {
        int64_t left = 0;
        if (__builtin_sub_overflow(limit, used, &left))
            return used < 0;
        return left > 0;
    };
    if (!roomLeft(limitFrames, framesUsed))
        return VeylGate::FramesFull;
    if (!roomLeft(limitCount, countUsed))
        return VeylGate::EnduranceUsed;
    return VeylGate::Open;
}

namespace {
bool TicketShowsAlone(std::optional<int32_t> ticketType) {
    constexpr int32_t kWeaponStrengthenTicket = 5, kStrengthenTicket = 7;
    return ticketType && (*ticketType == kWeaponStrengthenTicket || *ticketType == kStrengthenTicket);
}
} // namespace

bool StrengthenPresentationSorts(size_t kinds, int32_t slotCount, std::optional<int32_t> ticketType) {
    if (slotCount <= 0 || TicketShowsAlone(ticketType))
        return false;
    // A ticket takes one slot from the materials: with 6 slots, 6 kinds stay unsorted without a
    // ticket but are sorted with one, as 5 slots remain. StrengthenPresentationSlots passes the
    // number of all its entries, those with a count of 0 included.
    return int64_t(kinds) > int64_t(ticketType ? slotCount - 1 : slotCount);
}

PresentationSlots StrengthenPresentationSlots(const std::vector<int64_t>& counts, int32_t slotCount,
                                              std::optional<int32_t> ticketType) {
    PresentationSlots out;
    if (slotCount <= 0)
        return out;
    if (TicketShowsAlone(ticketType)) {
        out.ticketSlot = 0;
        out.used = 1;
        return out;
    }
    const int32_t slots = ticketType ? slotCount - 1 : slotCount;
    std::vector<size_t> order(counts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (StrengthenPresentationSorts(counts.size(), slotCount, ticketType))
        // Fewest first; the counts compare three-way in 64 bits (a 32-bit difference would wrap).
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return counts[a] < counts[b]; });
    // Counts of 0 are passed over without using a slot. Counts 5, 0, 2, 9 in 3 slots without a
    // ticket sort to 0, 2, 5, 9 and give the indices 2, 0, 3. With a ticket that doesn't show
    // alone, the materials are 2 and 0 and the ticket takes slot 2.
    for (size_t i : order) {
        if (int32_t(out.materials.size()) >= slots)
            break;
        if (counts[i] > 0)
            out.materials.push_back(i);
    }
    out.used = int32_t(out.materials.size());
    if (ticketType && out.used < slotCount)
        out.ticketSlot = out.used++;
    return out;
}

bool VeylStoneSelectable(int32_t catalystType, bool listingStones, int64_t count, int64_t need) {
    constexpr int32_t kVeylStone = 1, kVeylStoneCrumb = 2;
    if (catalystType != kVeylStone && catalystType != kVeylStoneCrumb)
        return false;
    // While stones are being listed the count isn't tested, so one held fewer than need times can
    // still be selected.
    return listingStones || count >= need;
}

std::string PercentText(float percent) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", double(percent));
    std::string s(text);
    // A finite value is printed with two decimals, so the stripping stops at the point at the
    // latest: 12.50 becomes 12.5, and 100.00 becomes 100 and not 1.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

VeylRateLook VeylRateLookOf(int64_t rate, std::optional<int64_t> baseRate) {
    VeylRateLook look;
    // The rate is in hundredths of a percent: 1250 gives 12.5.
    look.percent = float(rate) / 100.0f;
    if (baseRate && rate > *baseRate)
        look.mark = RateMark::Up;
    else if (baseRate && rate < *baseRate)
        look.mark = RateMark::Down;
    return look;
}

int64_t GainedVeylParam(const std::vector<int64_t>& before, const std::vector<int64_t>& after) {
    for (int64_t id : after)
        if (id > 0 && std::find(before.begin(), before.end(), id) == before.end())
            return id;
    return 0;
}

bool OrbiumSalePicks::add(int64_t id) {
    // numberOf gives 0 only for an id not yet picked, so a duplicate is refused, as is a pick once
    // m_Max are held.
    if (m_Ids.size() >= m_Max || numberOf(id) != 0)
        return false;
    m_Ids.push_back(id);
    return true;
}

bool OrbiumSalePicks::remove(int64_t id) {
    const auto it = std::find(m_Ids.begin(), m_Ids.end(), id);
    if (it == m_Ids.end())
        return false;
    // Erasing closes the gap and renumbers the later picks: after 5 is removed from 5, 8, 9, id 8
    // goes from number 2 to 1.
    m_Ids.erase(it);
    return true;
}

int32_t OrbiumSalePicks::numberOf(int64_t id) const {
    const auto it = std::find(m_Ids.begin(), m_Ids.end(), id);
    return it == m_Ids.end() ? 0 : int32_t(it - m_Ids.begin()) + 1;
}

OrbiumFeedTotals OrbiumFeedTotalsOf(int32_t baseElement, int64_t baseCostPerOrbium,
                                    const std::vector<OrbiumFeed>& fed) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    OrbiumFeedTotals t;
    for (const OrbiumFeed& f : fed) {
        const int64_t add = f.element == baseElement ? f.addExpSame : f.addExp;
        // A sum that overflows is set to the end of the range it ran past, so the total doesn't
        // wrap to the other sign.
        if (__builtin_add_overflow(t.experience, add, &t.experience))
            t.experience = add < 0 ? std::numeric_limits<int64_t>::min() : kMax;
    }
    if (__builtin_mul_overflow(baseCostPerOrbium, int64_t(fed.size()), &t.cost))
        t.cost = kMax;
    return t;
}

bool OrbiumEvolveMaterialShort(const std::string& selectedId, const std::vector<OrbiumCandidate>& sameKind) {
    for (const OrbiumCandidate& c : sameKind)
        if (c.id != selectedId && c.level >= c.maxLevel)
            return false;
    return true;
}

bool OrbiumEvolveCandidateFiltered(int64_t level, int64_t maxLevel, bool isProtected) {
    return isProtected || level < maxLevel;
}

std::string OrbiumEvolveLevelText(int64_t level, int64_t maxLevel) {
    // The level is red when it differs from the maximum, and white is set again before the slash
    // so that the maximum keeps its colour.
    return std::string(level != maxLevel ? "[FF0000]" : "[FFFFFF]") + std::to_string(level) + "[FFFFFF]/" +
           std::to_string(maxLevel);
}

} // namespace Tovrin1::Custom
