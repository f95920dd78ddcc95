// The composition screens' payment rules, one table each: ticket counts of a visit, shortages, the execute button's
// look and route, and the sale stepper and price in 64 bits.

#include "game/custom/CompositionFrame.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/UI_Custom_Bike_Decomposition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace Tovrin1::Custom;

namespace {

// Tables of plain values are fed through the composition rules, with no screen and no server
// behind them. Ticket rows become counts, needs and holdings become a shortage, and the two
// together decide the execute button's look and the window it opens; later tables cover sale
// steppers, veyl, over-limit and orbium rules in the same way. The tests share no state, so they
// can run in any order. Most loops name their row with SCOPED_TRACE, which tells which case
// failed. Amounts near the 64-bit limits recur because prices, counts and ids must neither wrap
// nor be cut to 32 bits.
constexpr int32_t kBikeTicket = 6, kWeaponTicket = 5;

TEST(CompositionRulesTest, TicketCountsStartAtZeroOnEveryRead) {
    struct Row {
        const char* name;
        std::vector<ConsumptionRow> rows;
        int32_t itemKind;
        TicketCounts expected; // material, item kind, general
    };
    // A row is a ticket type and the count held. In the second case type 4 fills the material
    // count with 3, type 6 the bike's own with 2 and type 7 the general one with 1. The screen's
    // own type is passed in, so the same type 6 row counts for the bike and is ignored for the
    // weapon.
    const Row rows[] = {
        {"none held", {}, kBikeTicket, {0, 0, 0}},
        {"each kind", {{4, 3}, {6, 2}, {7, 1}}, kBikeTicket, {3, 2, 1}},
        {"the weapon screen reads its own kind", {{5, 8}, {6, 2}}, kWeaponTicket, {0, 8, 0}},
        {"other items are ignored", {{14, 9}, {0, 5}}, kBikeTicket, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CountTickets(r.rows, r.itemKind), r.expected);
    }
    // A ticket spent since the last visit is missing from the list: the new read has none of it.
    EXPECT_EQ(CountTickets({{6, 2}}, kBikeTicket).itemKind, 2);
    EXPECT_EQ(CountTickets({}, kBikeTicket).itemKind, 0);
}

TEST(CompositionRulesTest, TheTicketRowSentIsTheOneWhoseCountIsShown) {
    // Two rows of the weapon strengthen ticket: the later one gives the count, so it is also the row spent.
    auto ticket = [](GameEnum::MaterialType type, const char* id, int64_t count) {
        Tovrin1::Model::Item row;
        row.TicketType = type;
        row.ItemId = std::string(id);
        row.Count = count;
        return row;
    };
    using MT = GameEnum::MaterialType;
    CompositionFrame frame;
    frame.readTickets({ticket(MT::WeaponStrengthenTicket, "501", 1), ticket(MT::StrengthenTicket, "701", 4),
                       ticket(MT::WeaponStrengthenTicket, "502", 3)},
                      MT::WeaponStrengthenTicket);
    // The counts 1 and 3 belong to two rows of one type: the later 3 replaces the earlier 1, where
    // a sum would give 4. The count shown and the row sent must come from the same row, or the
    // player would spend from a row other than the one displayed.
    EXPECT_EQ(frame.Tickets.itemKind, 3);
    ASSERT_NE(frame.ticketRow(MT::WeaponStrengthenTicket), nullptr);
    EXPECT_EQ(frame.ticketRow(MT::WeaponStrengthenTicket)->ItemId, std::string("502"));
    ASSERT_NE(frame.ticketRow(MT::StrengthenTicket), nullptr);
    EXPECT_EQ(frame.ticketRow(MT::StrengthenTicket)->ItemId, std::string("701"));
    // A type with no row gives null, so a caller has to test the pointer before it reads the item
    // id.
    EXPECT_EQ(frame.ticketRow(MT::StrengthenMaterialTicket), nullptr);
}

// Each material's missing units are its need less what is held, and they are added up over all
// materials. Material tickets are short only when that sum is greater than the tickets held: 4
// missing against 3 tickets is short, 4 against 4 is not.
TEST(CompositionRulesTest, ShortagesOfKorMaterialsAndMaterialTickets) {
    // The owned map tells three cases apart: a number is the count held, an empty optional is a
    // material never obtained, and an absent key is a row not read yet. The last two both count as
    // 0 held here.
    struct Row {
        const char* name;
        int64_t kor, cost;
        std::vector<NeededMaterial> needed;
        OwnedMaterials owned;
        int64_t materialTickets;
        Shortage expected; // kor, material, material tickets short, missing units
    };
    constexpr int64_t kBig = int64_t(1) << 40;
    // In the two-material case 301 lacks 4 - 1 = 3 and 302 lacks 2 - 0 = 2, which makes 5 missing
    // units; 5 tickets cover them exactly, so the ticket flag stays false while the material flag
    // is set. Kor equal to the cost is enough.
    const Row rows[] = {
        {"nothing needed", 0, 0, {}, {}, 0, {false, false, false, 0}},
        {"an empty id is not needed", 10, 10, {{"", 5}}, {}, 0, {false, false, false, 0}},
        {"exactly as many as needed", 10, 10, {{"301", 4}}, {{"301", 4}}, 0, {false, false, false, 0}},
        {"one short", 10, 10, {{"301", 4}}, {{"301", 3}}, 1, {false, true, false, 1}},
        {"never obtained", 10, 10, {{"301", 4}}, {{"301", std::nullopt}}, 3, {false, true, true, 4}},
        {"row still unknown", 10, 10, {{"301", 4}}, {}, 4, {false, true, false, 4}},
        {"two materials add up",
         10,
         10,
         {{"301", 4}, {"302", 2}},
         {{"301", 1}, {"302", 0}},
         5,
         {false, true, false, 5}},
        {"Kor below the cost", 9, 10, {}, {}, 0, {true, false, false, 0}},
        {"64-bit Kor and cost", kBig, kBig + 1, {}, {}, 0, {true, false, false, 0}},
        {"64-bit counts", 0, 0, {{"301", kBig}}, {{"301", kBig - 1}}, 0, {false, true, true, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ShortageOf(r.kor, r.cost, r.needed, r.owned, r.materialTickets), r.expected);
    }
}

// The last argument limits how many needed entries are looked at, not how many rows come out.
// Entries held in full or with an empty id use up a place without giving a row.
TEST(CompositionRulesTest, ShortageListRowsNameWhatIsMissing) {
    // Steel bolt (key 9301) held 1 of 2, the veyl stone (9401) never had, the gear (9303) held in full, an empty id.
    const std::vector<NamedMaterial> needed = {
        {"301", 9301, 2}, {"", 9999, 5}, {"303", 9303, 1}, {"401", 9401, 3}, {"304", 9304, 4}};
    const OwnedMaterials owned = {{"301", 1}, {"303", 1}, {"401", std::nullopt}, {"304", 0}};
    struct Row {
        const char* name;
        int32_t materialRows;
        std::vector<ShortageRow> expected; // name key, obtained, missing
    };
    // With 4 rows the entries 301, the empty id, 303 and 401 are looked at, two of them give a
    // row, and 304 is never reached. A material held at 0 still counts as obtained: 9304 comes out
    // as true with 4 missing, while 9401, never had, comes out as false with its whole need of 3.
    const Row rows[] = {
        {"a row per material: every missing one in order", 5, {{9301, true, 1}, {9401, false, 3}, {9304, true, 4}}},
        {"only the first rows' materials are candidates, though 9303 is held", 4, {{9301, true, 1}, {9401, false, 3}}},
        {"an empty id uses up its row", 2, {{9301, true, 1}}},
        {"a window of no material rows (the Kor row alone)", 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShortageRowsOf(needed, owned, row.materialRows), row.expected);
    }
    // A material whose row is not read yet is named by the never-had caption with its whole count.
    EXPECT_EQ(ShortageRowsOf({{"302", 9302, 6}}, {}, 4), (std::vector<ShortageRow>{{9302, false, 6}}));
}

// The key depends on the way of paying first. The item kind's ticket count matters for the
// strengthen ticket way, where it picks between the kind's own ticket text and the general one;
// paying with materials keeps the plain text even with such a ticket in hand.
TEST(CompositionRulesTest, StrengthenConfirmKeysPerKindAndWay) {
    struct Row {
        StrengthenKind kind;
        StrengthenWay way;
        int64_t itemKindTickets;
        std::u16string expected;
    };
    using K = StrengthenKind;
    using W = StrengthenWay;
    // The general ticket and the material ticket use one text for bikes and weapons alike, so the
    // bike rows expect keys with Weapon in them. These strings have to match the text table's keys
    // letter for letter.
    const Row rows[] = {
        {K::Bike, W::NeedMaterial, 1, u"Message_Menu_Custom_Bike_Strengthen_Check"},
        {K::Weapon, W::NeedMaterial, 1, u"Message_Menu_Custom_Weapon_WeaponStrengthen_Check"},
        // The kind's own ticket is named (and spent) while any is held, beside general ones.
        {K::Bike, W::StrengthenTicket, 1, u"Message_Menu_Custom_Bike_Strengthen_Check_BikeStrengthenTicket"},
        {K::Weapon, W::StrengthenTicket, 2, u"Message_Menu_Custom_Weapon_Strengthen_Check_WeaponStrengthenTicket"},
        {K::Bike, W::StrengthenTicket, 0, u"Message_Menu_Custom_Weapon_Strengthen_Check_StrengthenTicket"},
        {K::Weapon, W::StrengthenTicket, 0, u"Message_Menu_Custom_Weapon_Strengthen_Check_StrengthenTicket"},
        {K::Bike, W::StrengthenMaterialTicket, 1,
         u"Message_Menu_Custom_Weapon_Strengthen_Check_StrengthenMaterialTicket"},
        {K::Weapon, W::StrengthenMaterialTicket, 0,
         u"Message_Menu_Custom_Weapon_Strengthen_Check_StrengthenMaterialTicket"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.kind)) + " way " + std::to_string(int(row.way)) + " with " +
                     std::to_string(row.itemKindTickets));
        EXPECT_EQ(std::u16string(StrengthenConfirmKey(row.kind, row.way, row.itemKindTickets)), row.expected);
    }
}

// The look and the route are worked out separately from the same shortage and tickets, and they
// may differ: in the tutorial the button can look short (1) and still lead straight to the
// confirmation.
TEST(CompositionRulesTest, ExecuteLookAndRoute) {
    using R = ExecuteRoute;
    struct Row {
        const char* name;
        bool tutorial, bulk;
        TicketCounts tickets;
        Shortage shortage;
        int32_t look;
        R route;
    };
    // In order, the fields are Kor short, materials short, short beyond the material tickets, and
    // the missing units.
    const Shortage none{}, kor{true, false, false, 0}, material{false, true, false, 2}, beyond{false, true, true, 5};
    // The rows fix the order of the route's tests: the tutorial first, then any ticket held
    // outside bulk, then Kor, then materials, and the confirmation when nothing is left. Look 2
    // needs a shortage beyond the material tickets with no strengthen ticket held; two general
    // tickets bring the same shortage back to 1.
    const Row rows[] = {
        {"nothing short, no tickets", false, false, {}, none, 0, R::ConfirmMaterial},
        {"tickets held: the process window", false, false, {0, 0, 1}, none, 0, R::ProcessSelect},
        {"a material ticket alone opens it too", false, false, {1, 0, 0}, material, 1, R::ProcessSelect},
        {"bulk never opens it", false, true, {0, 1, 1}, material, 1, R::MaterialShortBox},
        {"Kor first", false, false, {}, {true, true, false, 1}, 1, R::KorShortBox},
        {"materials short", false, false, {}, material, 1, R::MaterialShortBox},
        {"short beyond the material tickets", false, false, {}, beyond, 2, R::MaterialShortBox},
        {"a strengthen ticket can pay", false, true, {0, 0, 2}, beyond, 1, R::MaterialShortBox},
        {"Kor short only", false, false, {}, kor, 1, R::KorShortBox},
        {"the tutorial confirms at once", true, false, {0, 3, 3}, beyond, 1, R::ConfirmMaterial},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ExecuteLook(r.shortage, r.tickets), r.look);
        EXPECT_EQ(ExecuteRouteOf(r.tutorial, r.bulk, r.tickets, r.shortage), r.route);
    }
}

// A step up stops at the count held and a step down stops at 1, so 3 - 10 gives 1 and 6 + 1 of 7
// gives 7. Both rows with a delta of 0 give the count held.
TEST(CompositionRulesTest, SaleStepperAndPriceIn64Bits) {
    constexpr int64_t kHeld = 3000000000; // past the 32-bit range
    // Adding 10 to this value would overflow a signed number, which is undefined in C++, so the
    // limit has to be applied without forming the sum first.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Row {
        int64_t current, delta, held, expected;
    };
    const Row rows[] = {
        {1, -10, 7, 1},
        {3, -10, 7, 1},
        {3, -1, 7, 2},
        {1, 10, 7, 7},
        {6, 1, 7, 7},
        {1, 10, kHeld, 11},
        {kHeld - 5, 10, kHeld, kHeld},
        {kHeld, 0, kHeld, kHeld},
        {1, 1, 0, 0},           // nothing held: a step up stops at the count held
        {0, -1, 0, 1},          // and a step down at 1
        {0, 0, 0, 0},           // Max of nothing held
        {kMax, 10, kMax, kMax}, // no overflow at the top
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.current) + " + " + std::to_string(r.delta) + " of " + std::to_string(r.held));
        EXPECT_EQ(SaleCountStep(r.current, r.delta, r.held), r.expected);
    }
    // 3 times 3000000000 is 9000000000, more than 32 bits can hold.
    EXPECT_EQ(SalePrice(3, kHeld), 9000000000);
    EXPECT_EQ(SalePrice(120, 1), 120);
    // A product outside the range gives no price at all instead of a wrapped or capped one, so the
    // caller must handle the empty result before showing or sending it.
    EXPECT_EQ(SalePrice(kMax, 2), std::nullopt);
}

// Unlike the single sale's stepper, this one goes down to 0, since an item in a multiple sale can
// be left out altogether.
TEST(CompositionRulesTest, MultiSaleStepperAndTotalIn64Bits) {
    constexpr int64_t kHeld = 3000000000;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Step {
        int64_t current, delta, held, expected;
    };
    const Step steps[] = {
        {0, -1, 9, 0},
        {0, -10, 9, 0},
        {5, -10, 9, 0},
        {0, 10, 9, 9},
        {8, 1, 9, 9},
        {1, -1, 9, 0},
        {kHeld - 3, 10, kHeld, kHeld},
        {0, 1, 0, 0}, // nothing held stays 0
        {kMax, 10, kMax, kMax},
    };
    for (const Step& r : steps) {
        SCOPED_TRACE(std::to_string(r.current) + " + " + std::to_string(r.delta) + " of " + std::to_string(r.held));
        EXPECT_EQ(MultiSaleCountStep(r.current, r.delta, r.held), r.expected);
    }
    struct Total {
        std::vector<std::pair<int64_t, int64_t>> chosen;
        std::optional<int64_t> expected;
    };
    // A pair is a unit price and a count. 120 * 8 = 960 plus 900000000 * 3 = 2700000000 gives
    // 2700000960. The maximum is odd, so two halves make one less than it: adding 1 lands exactly
    // on the maximum, and adding 2 leaves the range.
    const Total totals[] = {
        {{}, 0},
        {{{120, 8}, {900000000, 3}}, 2700000960}, // past the 32-bit range
        {{{3, kHeld}, {120, 9}}, 9000001080},
        {{{kMax / 2, 1}, {kMax / 2, 1}, {1, 1}}, kMax},
        {{{kMax / 2, 1}, {kMax / 2, 1}, {1, 2}}, std::nullopt}, // the sum leaves the range
        {{{kMax, 2}}, std::nullopt},                            // a product leaves it
    };
    for (const Total& t : totals)
        EXPECT_EQ(MultiSaleTotal(t.chosen), t.expected);
}

// Two unrelated rules share this test: how a creation material is drawn for the count held, and
// how a voice clip is chosen through a random draw passed in as a function.
TEST(CompositionRulesTest, CreationMaterialLookAndVoiceDraw) {
    struct Row {
        const char* name;
        std::optional<int64_t> owned;
        int64_t need;
        CreateMaterialLook expected; // tint, filter, enabled, shown
    };
    // The tint only compares the count held with the need. The dim filter and the disabled tap
    // depend on whether a row exists, which is why a count of 0 and an empty optional, both shown
    // as 0, expect different looks.
    const Row rows[] = {
        {"held as many as needed: not tinted", 2, 2, {false, false, true, 2}},
        {"one short: tinted", 1, 2, {true, false, true, 1}},
        {"none held of a row: tinted, still tappable", 0, 3, {true, false, true, 0}},
        {"never obtained: 0, dimmed, off", std::nullopt, 2, {true, true, false, 0}},
        {"a count past 32 bits", 3000000000, 5, {false, false, true, 3000000000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CreateMaterialLookOf(r.owned, r.need), r.expected);
    }
    // The voice is drawn from the inclusive range 0 to the last clip, and stays inside the clips; no clips, no draw.
    int32_t low = -9, high = -9, draws = 0;
    // Stands in for the random draw: it keeps the bounds it was asked for, counts its calls and
    // returns the upper bound.
    const auto record = [&](int32_t a, int32_t b) {
        low = a, high = b, ++draws;
        return b;
    };
    EXPECT_EQ(VoiceIndex(3, record), 2);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 2) << "the last clip's index itself";
    EXPECT_EQ(VoiceIndex(3, [](int32_t a, int32_t) { return a; }), 0);
    // This draw answers 3 for three clips; the result is held to index 2, as 3 would read past the
    // last clip.
    EXPECT_EQ(VoiceIndex(3, [](int32_t, int32_t b) { return b + 1; }), 2);
    // With no clips the index is -1, which must not be used to read the clip list.
    EXPECT_EQ(VoiceIndex(0, record), -1);
    EXPECT_EQ(draws, 1) << "nothing drawn without clips";
}

// The last argument is the preset's index from zero, shown with one added, so index 1 reads as Set
// 2. An index of -1 means that the bike is in no preset.
TEST(CompositionRulesTest, DecompositionQuestionNamesThePresetCountedFromOne) {
    using System::String;
    // The texts are given here in full, with {0} for the name and {1} for the level in the first
    // and {0} for the preset number in the second, so the result does not hang on a loaded text
    // table.
    const String format(u"Take the {0} (level {1}) apart?"), preset(u"Set {0} rides this bike.");
    EXPECT_EQ(UI_Custom_Bike_Decomposition::confirmMessage(format, String(u"Moss Rover"), 18, preset, 1).ToUTF8(),
              "Take the Moss Rover (level 18) apart?\nSet 2 rides this bike.");
    // In no preset: one line, no trailing line feed.
    EXPECT_EQ(UI_Custom_Bike_Decomposition::confirmMessage(format, String(u"Moss Rover"), 18, preset, -1).ToUTF8(),
              "Take the Moss Rover (level 18) apart?");
}

TEST(CompositionRulesTest, VeylCrumbCountingAndTheComposeGate) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Crumbs {
        const char* name;
        std::vector<CrumbRow> rows;
        int64_t expected;
    };
    // A row is the crumbs held and the crumbs needed for one composition. 5 / 2 gives 2 in each of
    // two rows, so 4 in all, where pooling the crumbs would give 10 / 2 = 5. A need of 0 has to be
    // skipped before the division, which is undefined for it.
    const Crumbs crumbs[] = {
        {"none", {}, 0},
        {"remainders dropped per row, not over the total", {{5, 2}, {5, 2}}, 4},
        {"a need of 0 or less counts 0", {{5, 0}, {9, -3}, {7, 3}}, 2},
        {"fewer than one need", {{1, 2}}, 0},
        {"the sum stops at the 64-bit maximum", {{kMax, 1}, {kMax, 1}}, kMax},
    };
    for (const Crumbs& c : crumbs) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrumbCompositions(c.rows), c.expected);
    }
    struct Gate {
        int64_t limitFrames, frames, limitCount, count;
        VeylGate expected;
    };
    // The gate opens when the frames used are below their limit and the endurance used is below
    // its own. In the last row kMax - (-1) would wrap to a negative number and look full, so the
    // two values have to be compared safely rather than merely subtracted.
    const Gate gates[] = {
        {3, 0, 5, 0, VeylGate::Open},
        {3, 3, 0, 0, VeylGate::FramesFull}, // frames are tested first, even with the endurance used up too
        {3, 2, 5, 5, VeylGate::EnduranceUsed},
        {3, 0, 0, 0, VeylGate::EnduranceUsed},
        {0, 1, 5, 0, VeylGate::FramesFull}, // more frames used than the limit
        {kMax, -1, 5, 0, VeylGate::Open},   // a difference past the range is room left
    };
    for (const Gate& g : gates)
        EXPECT_EQ(VeylComposeGate(g.limitFrames, g.frames, g.limitCount, g.count), g.expected);
}

TEST(CompositionRulesTest, StrengthenPresentationSlotsForMaterialsAndTickets) {
    constexpr int64_t kBig = 5000000000; // past 32 bits: a 32-bit difference would order it wrongly
    // The expected materials are indexes into the counts, not the counts themselves, and a ticket
    // slot of -1 means that no ticket is shown.
    struct Row {
        const char* name;
        std::vector<int64_t> counts;
        int32_t slots;
        std::optional<int32_t> ticket;
        PresentationSlots expected; // materials (indexes), ticket slot, slots used
    };
    // For counts 9, 2, 5, 1 and three slots, the kinds are put in ascending order of count, giving
    // indexes 3, 1 and 2; index 0 with 9 is dropped. A material ticket (4) takes the slot after
    // the materials, so with four slots the same three remain. A strengthen ticket (5 or 7)
    // replaces the materials altogether. When all kinds fit, no ordering takes place: 9, 2 stays
    // as 0, 1.
    const Row rows[] = {
        {"a weapon strengthen ticket alone in slot 0", {3, 1}, 4, 5, {{}, 0, 1}},
        {"a general strengthen ticket alone", {3}, 4, 7, {{}, 0, 1}},
        {"four kinds, three slots: the fewest three", {9, 2, 5, 1}, 3, std::nullopt, {{3, 1, 2}, -1, 3}},
        {"four kinds, four slots, a material ticket: three and the ticket", {9, 2, 5, 1}, 4, 4, {{3, 1, 2}, 3, 4}},
        {"two kinds, four slots: their order kept", {9, 2}, 4, std::nullopt, {{0, 1}, -1, 2}},
        {"none spent, no ticket: every slot hidden", {}, 4, std::nullopt, {{}, -1, 0}},
        {"counts of 0 or less take no slot", {0, 4, -1, 2}, 4, std::nullopt, {{1, 3}, -1, 2}},
        {"64-bit counts compare three-way", {kBig, 1, 2}, 2, std::nullopt, {{1, 2}, -1, 2}},
        {"equal counts keep their order", {2, 2, 2}, 2, std::nullopt, {{0, 1}, -1, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(StrengthenPresentationSlots(r.counts, r.slots, r.ticket), r.expected);
    }
}

// The strengthen presentation's spent materials are the player's own rows looked up on the visit, with the counts
// held (which order its slots); a material never held has no row and is left out.
TEST(CompositionRulesTest, SpentMaterialsAreThePlayersRowsWithTheirHeldCounts) {
    CompositionFrame frame;
    const auto row = [](const char* id, int64_t count) {
        Tovrin1::Model::Item item;
        item.ItemId = std::string(id);
        item.Count = count;
        return item;
    };
    // Material 301 has a key with an empty count but no entry in the rows below, the state of a
    // material that was looked up and never held.
    frame.MaterialDataDictionary = {{"301", std::nullopt}, {"302", 5}, {"303", 2}};
    frame.MaterialRows = {{"302", row("302", 5)}, {"303", row("303", 2)}};
    std::vector<std::pair<std::string, int64_t>> got;
    // The item id is optional; a missing one becomes an empty text here, so it shows up as a
    // mismatch in the comparison.
    for (const Tovrin1::Model::Item& item : frame.spentMaterials())
        got.emplace_back(item.ItemId.value_or(""), item.Count);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int64_t>>{{"302", 5}, {"303", 2}}));
    EXPECT_TRUE(CompositionFrame().spentMaterials().empty()) << "nothing looked up: nothing shown";
}

// The catalyst kind is tested before anything else: kinds 0 and 3 fail with 9 held of 1 needed,
// and kind 0 fails even with stones listed. For kinds 1 and 2 either listed stones or a count that
// reaches the need is enough, 3 of 3 included.
TEST(CompositionRulesTest, VeylStoneSelectableOnlyAsACatalystHeldEnough) {
    struct Row {
        int32_t catalyst;
        bool stones;
        int64_t count, need;
        bool expected;
    };
    const Row rows[] = {
        {2, false, 2, 3, false},                        // crumbs short of one composition
        {2, false, 3, 3, true},  {1, true, 2, 3, true}, // stones are listed: the count does not matter
        {0, true, 9, 1, false},                         // not a veyl catalyst
        {3, false, 9, 1, false},                        // an orbium catalyst is not a stone
    };
    for (const Row& r : rows)
        EXPECT_EQ(VeylStoneSelectable(r.catalyst, r.stones, r.count, r.need), r.expected);
}

TEST(CompositionRulesTest, VeylRatesMarksAndTheGainedBlend) {
    struct Rate {
        int64_t rate;
        std::optional<int64_t> base;
        const char* text;
        RateMark mark;
    };
    // Rates are in hundredths of a percent: 2550 reads 25.5, and 1 reads 0.01. Trailing zeros are
    // dropped, so 2500 reads 25. The mark compares the rate with the base, 2550 against 3000 being
    // down; an equal or absent base gives no mark.
    const Rate rates[] = {
        {2550, 3000, "25.5", RateMark::Down},      {750, 300, "7.5", RateMark::Up},
        {2500, 2500, "25", RateMark::None},        {3000, std::nullopt, "30", RateMark::None},
        {1, std::nullopt, "0.01", RateMark::None},
    };
    for (const Rate& r : rates) {
        const VeylRateLook look = VeylRateLookOf(r.rate, r.base);
        EXPECT_EQ(PercentText(look.percent), r.text);
        EXPECT_EQ(look.mark, r.mark);
    }
    // The first id of the result, in its order, above 0 and new to the item.
    EXPECT_EQ(GainedVeylParam({}, {900}), 900);
    EXPECT_EQ(GainedVeylParam({900}, {900, 901, 902}), 901); // two new: the first
    EXPECT_EQ(GainedVeylParam({900}, {900}), 0);             // none added
    EXPECT_EQ(GainedVeylParam({}, {0, -4}), 0);              // ids of 0 or less are no blends
}

} // namespace

namespace {

// Over-limit tickets have types of their own, apart from the strengthen tickets: one for bikes,
// one for weapons and a general one. The rows below write the same values as plain numbers.
constexpr int32_t kBikeOverLimit = 9, kWeaponOverLimit = 8, kOverLimit = 10;

TEST(CompositionRulesTest, OverLimitTicketsAndTheTicketSent) {
    struct Row {
        const char* name;
        std::vector<ConsumptionRow> rows;
        int32_t itemKind;
        OverLimitTickets expected; // item kind, general
        int32_t sent;
    };
    // The item's own ticket is sent while its count is above 0, and otherwise the general type.
    // That holds with no ticket at all too, so the type sent does not prove that a ticket is held;
    // the counts have to be checked first.
    const Row rows[] = {
        {"none held", {}, kBikeOverLimit, {0, 0}, kOverLimit},
        {"both kinds: the bike's own is sent", {{9, 1}, {10, 4}}, kBikeOverLimit, {1, 4}, kBikeOverLimit},
        {"only the general ticket", {{10, 2}}, kBikeOverLimit, {0, 2}, kOverLimit},
        {"the weapon reads its own kind, not the bike's", {{9, 3}, {8, 1}}, kWeaponOverLimit, {1, 0}, kWeaponOverLimit},
        {"two rows of a kind: the later one, not the sum", {{9, 2}, {9, 5}}, kBikeOverLimit, {5, 0}, kBikeOverLimit},
        {"a kind held at 0 falls back", {{9, 0}, {10, 1}}, kBikeOverLimit, {0, 1}, kOverLimit},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const OverLimitTickets t = CountOverLimitTickets(r.rows, r.itemKind);
        EXPECT_EQ(t, r.expected);
        EXPECT_EQ(OverLimitTicketType(t, r.itemKind), r.sent);
    }
}

TEST(CompositionRulesTest, OverLimitMaterialLookAndRoute) {
    // The material check skips the selected item and lower levels; an equal level counts.
    EXPECT_TRUE(OverLimitMaterialShort("7", 40, {{"7", 60}}));
    // Item 7 is the selected one and is skipped although it reaches 40; item 8 at 39 is one level
    // too low, so nothing is left to use.
    EXPECT_TRUE(OverLimitMaterialShort("7", 40, {{"7", 40}, {"8", 39}}));
    EXPECT_FALSE(OverLimitMaterialShort("7", 40, {{"7", 40}, {"8", 40}}));
    // An empty list counts as short.
    EXPECT_TRUE(OverLimitMaterialShort("7", 40, {}));

    struct Row {
        const char* name;
        OverLimitTickets tickets;
        bool korShort, materialShort;
        int32_t look;
        OverLimitRoute overLimitButton, materialButton;
    };
    using R = OverLimitRoute;
    // The over-limit button opens the ticket choice as soon as a ticket is held, even when Kor is
    // short. The material button disregards tickets, so in the third row the same state leads it
    // to the Kor box. Without a ticket both buttons test Kor before the material.
    const Row rows[] = {
        {"nothing short, no ticket", {0, 0}, false, false, 0, R::MaterialSelect, R::MaterialSelect},
        {"nothing short, a ticket", {1, 0}, false, false, 0, R::ProcessSelect, R::MaterialSelect},
        {"Kor short with a ticket: the choice opens", {0, 1}, true, false, 1, R::ProcessSelect, R::KorShortBox},
        {"both short, no ticket: Kor is told first", {0, 0}, true, true, 2, R::KorShortBox, R::KorShortBox},
        {"material short, Kor enough", {0, 0}, false, true, 2, R::MaterialMissingBox, R::MaterialMissingBox},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(OverLimitLook(r.korShort, r.materialShort, r.tickets), r.look);
        // The first argument tells which button was pressed: true for the over-limit button, false
        // for the material one.
        EXPECT_EQ(OverLimitRouteOf(true, r.tickets, r.korShort, r.materialShort), r.overLimitButton);
        EXPECT_EQ(OverLimitRouteOf(false, r.tickets, r.korShort, r.materialShort), r.materialButton);
    }
}

// Any one of three reasons rules a candidate out: a level below the cap, being equipped, or being
// protected. The cap is the selected item's, so a level of 60 against 40 is high enough, and the
// last two rows are filtered for their other reason alone.
TEST(CompositionRulesTest, OverLimitMaterialCandidatesFiltered) {
    struct Row {
        const char* name;
        int64_t level, cap;
        bool equipped, isProtected, filtered;
    };
    const Row rows[] = {
        {"at the selected cap", 40, 40, false, false, false},
        {"one level below the cap", 39, 40, false, false, true},
        {"the equipped bike at full level", 60, 40, true, false, true},
        {"a protected bike at full level", 60, 40, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(OverLimitMaterialFiltered(r.level, r.cap, r.equipped, r.isProtected), r.filtered);
    }
}

} // namespace

namespace {

TEST(CompositionRulesTest, MissionIdsCompareAsSixtyFourBitNumbers) {
    struct Row {
        const char *a, *b;
        int32_t expected;
    };
    // The lowest value less the highest would wrap round to 1 and claim the wrong order.
    // 4294967296 is 2 to the 32nd, whose low half is 0, so a comparison cut to 32 bits would call
    // it equal to 0.
    const Row rows[] = {
        {"9", "10", -1}, // numbers, not text
        {"50010002", "50010001", 1},
        {"4294967296", "0", 1},                              // equal low 32 bits
        {"0", "4294967297", -1},                             // a low-32 difference would say 0 > 1
        {"-9223372036854775808", "9223372036854775807", -1}, // a difference would wrap
        {"7", "7", 0},
        {"12", "x", -1}, // a text that is no number sorts last
        {"", "3", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " vs " + r.b);
        EXPECT_EQ(CompareMissionIds(r.a, r.b), r.expected);
        // Swapping the two ids must flip the sign, since a sort that uses this comparison needs a
        // consistent order. Equal ids give 0 both ways.
        EXPECT_EQ(CompareMissionIds(r.b, r.a), -r.expected);
    }
}

TEST(CompositionRulesTest, OrbiumSalePicksAtMostTenNumberedInPickingOrder) {
    // Made without an argument, the list takes up to kMax picks. Numbers count from 1, and 0 means
    // not picked.
    OrbiumSalePicks picks;
    EXPECT_TRUE(picks.add(603));
    EXPECT_TRUE(picks.add(604));
    EXPECT_TRUE(picks.add(602));
    EXPECT_FALSE(picks.add(604)) << "picked already";
    EXPECT_EQ(picks.numberOf(602), 3);
    EXPECT_TRUE(picks.remove(604));
    // The picks were 603, 604, 602; without 604 the last moves from 3 to 2. A number is therefore
    // good only until the next removal, and shown numbers have to be read again after one.
    EXPECT_EQ(picks.numberOf(602), 2) << "the picks after the one taken out move up";
    EXPECT_EQ(picks.numberOf(604), 0);
    EXPECT_FALSE(picks.remove(604));
    // Two picks are left, so ids 1 to 8 fill the list to ten. None of them equals 602 or 603,
    // which would be refused as picked already.
    for (int64_t id = 1; picks.ids().size() < OrbiumSalePicks::kMax; ++id)
        EXPECT_TRUE(picks.add(id));
    EXPECT_FALSE(picks.add(999)) << "an eleventh";
    EXPECT_EQ(picks.ids().size(), 10u);
    picks.clear();
    EXPECT_EQ(picks.numberOf(603), 0);
}

// The same pick list serves the strengthening with a smaller limit given at construction.
TEST(CompositionRulesTest, OrbiumStrengthenFeedsAtMostFive) {
    OrbiumSalePicks picks(5);
    for (int64_t id = 1; id <= 5; ++id)
        EXPECT_TRUE(picks.add(id));
    EXPECT_FALSE(picks.add(6)) << "a sixth adds nothing";
    // A refused pick leaves no trace: it has no number, and those already picked stay as they
    // were.
    EXPECT_EQ(picks.numberOf(6), 0);
    EXPECT_TRUE(picks.remove(2));
    EXPECT_EQ(picks.numberOf(3), 2) << "the third of the picks moves up to 2";
    EXPECT_TRUE(picks.add(6)) << "room again after a removal";
}

TEST(CompositionRulesTest, OrbiumFeedTotalsByElementAndCostPerOrbium) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Keys of two elements; the third case also feeds an orbium with element 0, which matches
    // neither.
    const int32_t fire = 1, water = 4;
    struct Row {
        const char* what;
        int32_t baseElement;
        int64_t costEach;
        std::vector<OrbiumFeed> fed;
        OrbiumFeedTotals expected;
    };
    // A fed orbium holds its element, the experience it gives to another element and the
    // experience it gives to its own. For a fire base, fire gives 10 and water 9, making 19. For a
    // water base, two water give 2 each and three others 1 each, making 7. The cost is the price
    // per orbium times the number fed, 300 * 5 = 1500. Both totals stop at the maximum: (kMax / 2
    // + 1) * 2 would be one past it.
    const Row rows[] = {
        {"none fed", fire, 300, {}, {0, 0}},
        {"one of the base's element, one of another", fire, 300, {{fire, 9, 10}, {water, 9, 10}}, {19, 600}},
        {"five: the cost counts orbium, not what they are",
         water,
         300,
         {{water, 1, 2}, {water, 1, 2}, {fire, 1, 2}, {fire, 1, 2}, {0, 1, 2}},
         {7, 1500}},
        {"a cost past the range stops at the top instead of wrapping",
         fire,
         kMax / 2 + 1,
         {{fire, 0, 0}, {fire, 0, 0}},
         {0, kMax}},
        {"experience past the range likewise", fire, 1, {{fire, 0, kMax}, {fire, 0, 5}}, {kMax, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(OrbiumFeedTotalsOf(row.baseElement, row.costEach, row.fed), row.expected);
    }
}

TEST(CompositionRulesTest, OrbiumEvolveMaterialAndCandidates) {
    // The evolved orbium itself never counts; another at its own cap does, protected or not.
    EXPECT_TRUE(OrbiumEvolveMaterialShort("603", {}));
    EXPECT_TRUE(OrbiumEvolveMaterialShort("603", {{"603", 4, 4}}));
    // A material is measured against its own cap, here 3 of 4, and not against the level of the
    // evolved orbium as in the over-limit rule.
    EXPECT_TRUE(OrbiumEvolveMaterialShort("603", {{"604", 3, 4}}));
    EXPECT_FALSE(OrbiumEvolveMaterialShort("603", {{"603", 4, 4}, {"604", 4, 4}}));
    // A level above the cap counts as having reached it.
    EXPECT_FALSE(OrbiumEvolveMaterialShort("603", {{"604", 9, 4}}));
    struct Row {
        int64_t level, maxLevel;
        bool isProtected, filtered;
        const char* text;
    };
    // The level is red while it is below its maximum and white once it is reached, and the colour
    // is set back to white before the slash so that the maximum stays white. Protection filters a
    // candidate but leaves its text alone, as the last row shows with 5 of 5.
    const Row rows[] = {
        {5, 5, false, false, "[FFFFFF]5[FFFFFF]/5"},
        {4, 5, false, true, "[FF0000]4[FFFFFF]/5"},
        {5, 5, true, true, "[FFFFFF]5[FFFFFF]/5"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(OrbiumEvolveCandidateFiltered(row.level, row.maxLevel, row.isProtected), row.filtered);
        EXPECT_EQ(OrbiumEvolveLevelText(row.level, row.maxLevel), row.text);
    }
}

} // namespace
