/*
 * Holds the shop's stateless rules: birthday stepping, prices, the entry-time text, the offer
 * order and the product named in purchase data. Each works on its arguments alone, so callers
 * supply the current year or time.
 */
#include "game/screens/shop/ShopRules.h"

#include <algorithm>
#include <cstdio>

#include "game/data/model/ReplyValue.h"
#include "game/screens/IdOrder.h"

namespace ShopRules {

int32_t BirthYearUp(int32_t year, int32_t currentYear) {
    return year >= currentYear ? kFirstBirthYear : year + 1;
}

int32_t BirthYearDown(int32_t year, int32_t currentYear) {
    return year - 1 < kFirstBirthYear ? currentYear : year - 1;
}

int32_t BirthMonthUp(int32_t month) {
    return month + 1 >= 13 ? 1 : month + 1;
}

int32_t BirthMonthDown(int32_t month) {
    return month - 1 <= 0 ? 12 : month - 1;
}

int64_t ChargedPrice(const Tovrin1::Model::ShopItem& item) {
    return item.IsDiscount ? item.DiscountPrice : item.Price;
}

int64_t ExchangePrice(const Tovrin1::Model::GemExchange& offer, const System::DateTime& time) {
    return offer.isSale(time) ? offer.SalePrice : offer.Price;
}

std::string EntryTimeText(const System::DateTime& t) {
    // The text takes 19 characters plus the terminator for four-digit years, so 32 bytes leave
    // room.
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d-%02d-%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return text;
}

void SortOffers(std::vector<Tovrin1::Model::GemExchange>& offers) {
    // Stable, so offers whose ids compare equal keep the order they came in.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Tovrin1::Model::GemExchange& a, const Tovrin1::Model::GemExchange& b) {
                         return IdOrder::Less(a.Id, b.Id);
                     });
}

std::string ProductOfPurchaseData(const std::string& purchaseInfo) {
    ReplyValue parsed;
    std::string error;
    // Text that does not parse, or is not a map, leaves data null and ends in an empty result.
    const ReplyMap* data = ParseReplyJson(purchaseInfo, parsed, error) ? parsed.AsMap() : nullptr;
    const ReplyValue* product = data != nullptr ? data->Find("productId") : nullptr;
    // The text belongs to parsed, so it is returned as a copy.
    return product != nullptr && product->AsText() != nullptr ? *product->AsText() : std::string();
}

} // namespace ShopRules
