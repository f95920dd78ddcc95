// The shop's small rules against tables: birthday steppers, the charged price, the exchange price at the edges of a
// sale period, the entry time's text and the order of the exchange offers.

#include <gtest/gtest.h>

#include "game/screens/shop/ShopRules.h"

namespace ShopTests {
namespace {

TEST(ShopRulesTest, BirthdayStepsWrapAtBothEnds) {
    struct Case {
        int32_t value, up, down;
    };
    // Years with 2026 as the current year.
    for (const Case& c : {Case{2026, 1900, 2025}, Case{1900, 1901, 2026}, Case{1990, 1991, 1989},
                          Case{2030, 1900, 2029}}) {
        EXPECT_EQ(ShopRules::BirthYearUp(c.value, 2026), c.up) << c.value;
        EXPECT_EQ(ShopRules::BirthYearDown(c.value, 2026), c.down) << c.value;
    }
    for (const Case& c : {Case{12, 1, 11}, Case{1, 2, 12}, Case{6, 7, 5}, Case{0, 1, 12}}) {
        EXPECT_EQ(ShopRules::BirthMonthUp(c.value), c.up) << c.value;
        EXPECT_EQ(ShopRules::BirthMonthDown(c.value), c.down) << c.value;
    }
}

TEST(ShopRulesTest, SalePricesHoldThroughBothEndsOfTheirPeriod) {
    Tovrin1::Model::GemExchange offer;
    offer.Price = 50;
    offer.SalePrice = 30;
    Tovrin1::Model::GemExchange::SaleDate sale;
    sale.SaleStartDate = System::DateTime(2026, 12, 10, 0, 0, 0);
    sale.SaleEndDate = System::DateTime(2026, 12, 17, 10, 0, 0);
    offer.SaleDates = {sale};
    struct Case {
        System::DateTime at;
        int64_t price;
    } cases[] = {
        {System::DateTime(2026, 12, 9, 23, 59, 59), 50},
        {System::DateTime(2026, 12, 10, 0, 0, 0), 30},
        {System::DateTime(2026, 12, 17, 10, 0, 0), 30}, // the last second of the sale
        {System::DateTime(2026, 12, 17, 10, 0, 1), 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopRules::ExchangePrice(offer, c.at), c.price) << ShopRules::EntryTimeText(c.at);

    Tovrin1::Model::ShopItem pack;
    pack.Price = 600;
    pack.DiscountPrice = 480;
    EXPECT_EQ(ShopRules::ChargedPrice(pack), 600);
    pack.IsDiscount = true;
    EXPECT_EQ(ShopRules::ChargedPrice(pack), 480);
}

TEST(ShopRulesTest, EntryTimeTextAndOfferOrder) {
    EXPECT_EQ(ShopRules::EntryTimeText(System::DateTime(2026, 1, 2, 3, 4, 5)), "2026/01/02 03-04-05");

    std::vector<Tovrin1::Model::GemExchange> offers(5);
    const char* ids[] = {"10", "x", "9", "2147483648", "-3"};
    for (size_t i = 0; i < offers.size(); ++i)
        offers[i].Id = std::string(ids[i]);
    ShopRules::SortOffers(offers);
    std::vector<std::string> order;
    for (const auto& o : offers)
        order.push_back(*o.Id);
    // Numbers ascending (a difference of 32-bit values would overflow on the far ids), then the rest by text.
    EXPECT_EQ(order, (std::vector<std::string>{"9", "10", "2147483648", "-3", "x"}));
}

} // namespace
} // namespace ShopTests
