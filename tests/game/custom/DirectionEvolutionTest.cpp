// The evolution presentations' three positions: the item before, the ticket in place of the spent item when one
// paid, the item after; a missing row leaves its position empty.

#include "game/custom/DirectionEvolutionBike.h"

#include <gtest/gtest.h>

namespace {

using Tovrin1::Custom::EvolutionIcon;
using Tovrin1::Custom::EvolutionIconsOf;

template <class Row> Row RowOf(const char* asset, GameEnum::Rarity rarity) {
    Row r;
    r.set_AssetName(NString(asset));
    r.Rarity = rarity;
    return r;
}

TEST(DirectionEvolutionTest, TheTicketTakesTheSpentItemsPlaceAndMissingRowsShowNothing) {
    const auto before = RowOf<Tovrin1::Model::Bike>("iBike1", GameEnum::Rarity::R);
    const auto twin = RowOf<Tovrin1::Model::Bike>("iBike2", GameEnum::Rarity::N);
    const auto after = RowOf<Tovrin1::Model::Bike>("iBike3", GameEnum::Rarity::Rp);
    Tovrin1::Model::Item ticket;
    ticket.set_AssetName(NString("iTicket"));
    ticket.Rarity = GameEnum::Rarity::Sr;
    const EvolutionIcon b{NString("iBike1"), GameEnum::Rarity::R}, t{NString("iBike2"), GameEnum::Rarity::N},
        a{NString("iBike3"), GameEnum::Rarity::Rp}, k{NString("iTicket"), GameEnum::Rarity::Sr}, none{};
    EXPECT_EQ(EvolutionIconsOf(&before, &twin, nullptr, &after), (std::array{b, t, a}));
    EXPECT_EQ(EvolutionIconsOf(&before, &before, &ticket, &after), (std::array{b, k, a}));
    EXPECT_EQ(EvolutionIconsOf<Tovrin1::Model::Bike>(nullptr, nullptr, nullptr, &after), (std::array{none, none, a}));
    const auto orbium = RowOf<Tovrin1::Model::Orbium>("iOrbium1", GameEnum::Rarity::Ssr);
    EXPECT_EQ(EvolutionIconsOf<Tovrin1::Model::Orbium>(&orbium, nullptr, &ticket, nullptr)[1], k);
}

} // namespace
