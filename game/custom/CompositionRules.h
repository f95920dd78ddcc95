#pragma once

// The composition screens' payment decisions, kept apart from the widgets so each is one function of its inputs:
// the ticket counts of a visit, the shortages of Kor, materials and strengthen material tickets, the execute
// button's look, where the execute button leads, and the sale stepper's bounds. Counts and costs are signed 64-bit
// and compared as such.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tovrin1::Custom {

// The tickets of a strengthen screen, from the player's consumption items of one visit.
struct TicketCounts {
    int64_t strengthenMaterial = 0; // strengthen material tickets (stand in for missing material units)
    int64_t itemKind = 0;           // the item kind's strengthen tickets (bike or weapon)
    int64_t general = 0;            // general strengthen tickets
    bool operator==(const TicketCounts&) const = default;
};
// One consumption item: its ticket kind (GameEnum::MaterialType's stored value) and count.
struct ConsumptionRow {
    int32_t ticketType = 0;
    int64_t count = 0;
};
// Every count starts at 0 on each call: a kind missing from the list has none (a ticket spent on an earlier visit
// is not offered again). `itemKindType` is the screen's own ticket kind (6 bike, 5 weapon strengthen tickets).
TicketCounts CountTickets(const std::vector<ConsumptionRow>& rows, int32_t itemKindType);

// A material the preview asks for: its item id and the pieces needed.
struct NeededMaterial {
    std::string itemId;
    int64_t count = 0;
};
// The player's count of a material by item id: absent while its row is unknown, nullopt for a material never
// obtained (no row).
using OwnedMaterials = std::map<std::string, std::optional<int64_t>>;

struct Shortage {
    bool korShort = false;
    bool materialShort = false;
    bool materialTicketShort = false; // fewer strengthen material tickets than missing units
    int64_t materialTicketNeed = 0;   // the missing material units
    bool operator==(const Shortage&) const = default;
};
// Materials with an empty id are not needed; an unknown or never obtained material is wholly missing; exactly as
// many as needed is not short.
Shortage ShortageOf(int64_t kor, int64_t cost, const std::vector<NeededMaterial>& needed, const OwnedMaterials& owned,
                    int64_t strengthenMaterialTickets);

// A row of the ways-to-pay window's shortage list: a material the player lacks, by its name key (`obtained` false:
// never had, shown by the never-held caption instead), and the pieces missing. Materials come in the preview's
// order; only the first `materialRows` materials are candidates (row i of the window answers material i), and of
// those an empty id or one held in full gives no row (the Kor row is the window's last, apart from these). A material whose row is still unknown counts as never
// had.
struct ShortageRow {
    int64_t nameKey = 0;
    bool obtained = false;
    int64_t missing = 0;
    bool operator==(const ShortageRow&) const = default;
};
struct NamedMaterial {
    std::string itemId;
    int64_t nameKey = 0;
    int64_t count = 0;
};
std::vector<ShortageRow> ShortageRowsOf(const std::vector<NamedMaterial>& needed, const OwnedMaterials& owned,
                                        int32_t materialRows);

// The strengthen screens' kinds and ways of paying (the process-select window's choices, in the screens' order).
enum class StrengthenKind : int32_t { Weapon = 1, Bike = 2 };
enum class StrengthenWay : int32_t { NeedMaterial = 0, StrengthenTicket = 1, StrengthenMaterialTicket = 2 };
// The confirm box's message key for a way: the kind's own text for materials; for the strengthen ticket the kind's
// ticket text while any of the kind's tickets is held (that ticket is the one spent), else the general ticket's; the
// material tickets' text is shared (it also names the pieces they stand in for).
const char16_t* StrengthenConfirmKey(StrengthenKind kind, StrengthenWay way, int64_t itemKindTickets);

// The execute button's look: 0 usable, 1 a ticket can pay, 2 short beyond the material tickets.
int32_t ExecuteLook(const Shortage& s, const TicketCounts& t);

// Where the execute button leads.
enum class ExecuteRoute : int32_t { ConfirmMaterial = 0, ProcessSelect, KorShortBox, MaterialShortBox };
// The tutorial's strengthening stage confirms at once; tickets in stock (outside bulk mode) open the process-select
// window; otherwise the Kor and then the material check.
ExecuteRoute ExecuteRouteOf(bool tutorialStage, bool bulk, const TicketCounts& t, const Shortage& s);

// The single sale's stepper: a step down stops at 1, a step up (or of 0) at the 64-bit count held.
int64_t SaleCountStep(int64_t current, int64_t delta, int64_t held);
// The price of `count` pieces; nullopt when it leaves the 64-bit range.
std::optional<int64_t> SalePrice(int64_t unitPrice, int64_t count);
// A multi-sale entry's stepper: between 0 and the 64-bit count held.
int64_t MultiSaleCountStep(int64_t current, int64_t delta, int64_t held);
// The multi-sale's total over (unit price, count) pairs; nullopt when a product or the sum leaves the 64-bit range.
std::optional<int64_t> MultiSaleTotal(const std::vector<std::pair<int64_t, int64_t>>& priceAndCount);

// ---- over-limit (bike and weapon): a ticket of the item's own kind or the general one, or a same-kind item as
// material.
struct OverLimitTickets {
    int64_t itemKind = 0; // the item kind's over-limit tickets (bike 9, weapon 8)
    int64_t general = 0;  // general over-limit tickets (10)
    bool any() const { return itemKind > 0 || general > 0; }
    bool operator==(const OverLimitTickets&) const = default;
};
// As CountTickets: every count starts at 0 on each call; a later row of a kind replaces an earlier one.
OverLimitTickets CountOverLimitTickets(const std::vector<ConsumptionRow>& rows, int32_t itemKindType);
// The ticket an over-limit sends: the item kind's while any is held, else the general one.
int32_t OverLimitTicketType(const OverLimitTickets& t, int32_t itemKindType);

// A held item of the same kind, as the material check sees it.
struct SameKindItem {
    std::string id;
    int64_t level = 0;
};
// Material is short unless some other item (another id) stands at least at the selected item's level.
bool OverLimitMaterialShort(const std::string& selectedId, int64_t selectedLevel,
                            const std::vector<SameKindItem>& sameKind);
// The over-limit button's look: 0 nothing short, 1 short but a ticket is held, 2 short without tickets.
int32_t OverLimitLook(bool korShort, bool materialShort, const OverLimitTickets& t);

// Where the over-limit button (with `ticketTest`) and the material button (without) lead.
enum class OverLimitRoute : int32_t { ProcessSelect = 0, KorShortBox, MaterialSelect, MaterialMissingBox };
OverLimitRoute OverLimitRouteOf(bool ticketTest, const OverLimitTickets& t, bool korShort, bool materialShort);

// A candidate on the material selection: dimmed below the selected item's current cap, when equipped, or protected.
bool OverLimitMaterialFiltered(int64_t candidateLevel, int64_t selectedCap, bool equipped, bool isProtected);

// ---- the material sources: mission ids (decimal text) in numeric order, compared three-way as 64-bit values (not
// as the difference of their low 32 bits, which ranks ids 2^32 apart equal and wraps for ids far apart); a text that
// is no number sorts after every number, and such texts among themselves as text.
int32_t CompareMissionIds(const std::string& a, const std::string& b);
// A creation material's look once its row is read: the count behind it tinted red when short, the icon dimmed and
// its button off when the player never obtained it (no row, shown as "0").
struct CreateMaterialLook {
    bool shortTint = false;
    bool filter = false;
    bool enabled = true;
    int64_t shown = 0; // the count held, as shown
    bool operator==(const CreateMaterialLook&) const = default;
};
CreateMaterialLook CreateMaterialLookOf(std::optional<int64_t> owned, int64_t need);

// One voice of `count` clips: `pick(0, count - 1)`, the UI kit's inclusive random range, kept inside the clips; -1
// without clips (nothing is drawn then).
template <class Pick> int32_t VoiceIndex(int32_t count, Pick pick) {
    if (count <= 0)
        return -1;
    const int32_t i = pick(0, count - 1);
    return i < 0 ? 0 : (i >= count ? count - 1 : i);
}

// The veyl compositions the crumbs allow: per row, count / need in 64-bit integer division (remainders dropped per
// row); a row whose need is 0 or less counts 0, and the sum stops at the 64-bit maximum.
struct CrumbRow {
    int64_t count = 0, need = 0;
};
int64_t CrumbCompositions(const std::vector<CrumbRow>& rows);

// Whether a veyl composition may start on an item: the free frames are tested first, then the endurance left.
enum class VeylGate { Open, FramesFull, EnduranceUsed };
VeylGate VeylComposeGate(int64_t limitFrames, int64_t framesUsed, int64_t limitCount, int64_t countUsed);

// Which spent things a weapon strengthening's presentation shows in its `slotCount` slots: `counts` are the spent
// material kinds' counts in the caller's order, `ticketType` the spent ticket's kind (none: no ticket). A weapon or
// general strengthen ticket (5, 7) shows alone in slot 0. Otherwise one slot is kept for a ticket of another kind;
// when more kinds than slots remain they are taken fewest first (a three-way comparison of the 64-bit counts, equal
// counts in the given order); kinds with a count of 0 or less take no slot; the ticket follows the last material.
struct PresentationSlots {
    std::vector<size_t> materials; // indexes into `counts`, slot by slot
    int32_t ticketSlot = -1;       // the ticket's slot, -1 when it shows in none
    int32_t used = 0;              // slots filled from slot 0; the others are hidden
    bool operator==(const PresentationSlots&) const = default;
};
PresentationSlots StrengthenPresentationSlots(const std::vector<int64_t>& counts, int32_t slotCount,
                                              std::optional<int32_t> ticketType);
// Whether those `kinds` spent kinds are taken fewest first (more kinds than the slots left for them); the
// presentation then orders its caller's list that way too.
bool StrengthenPresentationSorts(size_t kinds, int32_t slotCount, std::optional<int32_t> ticketType);

// Whether a material may be the catalyst of a veyl composition: a veyl stone (1) or crumb (2) only, and then when
// stones are listed or the count held reaches the count one composition needs.
bool VeylStoneSelectable(int32_t catalystType, bool listingStones, int64_t count, int64_t need);

// A veyl chance as shown: the rate in hundredths (2550 is 25.5) and whether it rose or fell against the chance of
// the same rank without a support item (none: no mark).
enum class RateMark { None, Up, Down };
struct VeylRateLook {
    float percent = 0;
    RateMark mark = RateMark::None;
    bool operator==(const VeylRateLook&) const = default;
};
VeylRateLook VeylRateLookOf(int64_t rate, std::optional<int64_t> baseRate);
// A percentage as the rate format shows it: up to two decimals, trailing zeros dropped ("25.5", "30").
std::string PercentText(float percent);

// The veyl composition an item gained: the first id of `after`, in its order, that is above 0 and not among
// `before`; 0 when there is none.
int64_t GainedVeylParam(const std::vector<int64_t>& before, const std::vector<int64_t>& after);

// The orbium sale's picks, in picking order: at most ten (the strengthening's feed at most five); each pick's number
// counts from 1 in that order, so taking one out renumbers those after it.
class OrbiumSalePicks {
public:
    static constexpr size_t kMax = 10;
    explicit OrbiumSalePicks(size_t max = kMax) : m_Max(max) {}
    // False when the pick is refused (already picked, or the maximum picked).
    bool add(int64_t id);
    bool remove(int64_t id);
    void clear() { m_Ids.clear(); }
    // 0 for an orbium not picked.
    int32_t numberOf(int64_t id) const;
    const std::vector<int64_t>& ids() const { return m_Ids; }
    size_t max() const { return m_Max; }

private:
    size_t m_Max;
    std::vector<int64_t> m_Ids;
};

// ---- orbium strengthening: what feeding orbium into a base orbium gives and costs.
struct OrbiumFeed {
    int32_t element = 0;    // the fed orbium's element (as GameEnum::Element)
    int64_t addExp = 0;     // its experience for a base of another element
    int64_t addExpSame = 0; // its experience for a base of its own element
};
struct OrbiumFeedTotals {
    int64_t experience = 0;
    int64_t cost = 0;
    bool operator==(const OrbiumFeedTotals&) const = default;
};
// The experience (each fed orbium's same-element value when its element is the base's, else its plain value) and the
// Kor (the base's cost per fed orbium, whatever they are), in 64 bits; a sum or product past the range stops at
// INT64_MAX rather than wrapping into a negative cost.
OrbiumFeedTotals OrbiumFeedTotalsOf(int32_t baseElement, int64_t baseCostPerOrbium, const std::vector<OrbiumFeed>& fed);

// ---- orbium evolution: the same-kind orbium held (the evolved one itself excluded) decide whether material is short.
struct OrbiumCandidate {
    std::string id;
    int64_t level = 0, maxLevel = 0;
};
// Short unless another orbium (not `selectedId`) stands at its own maximum level; protection and equipment do not
// count here (the material selection dims those).
bool OrbiumEvolveMaterialShort(const std::string& selectedId, const std::vector<OrbiumCandidate>& sameKind);
// A candidate of the evolution's material selection is dimmed (and not pickable) when protected or below its cap.
bool OrbiumEvolveCandidateFiltered(int64_t level, int64_t maxLevel, bool isProtected);
// The candidate's level text: the level red until it reaches the cap, the separator and cap always white.
std::string OrbiumEvolveLevelText(int64_t level, int64_t maxLevel);

} // namespace Tovrin1::Custom
