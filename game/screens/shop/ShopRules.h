#pragma once

// The shop screens' small rules, apart so they can be held against tables: the birthday steppers, the price an
// offer charges, the gem-exchange sale price at the entry time, the entry time's text for the server, and the order
// of the exchange offers. Pure functions.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/model/StoreRows.h"
#include "platform/runtime/DateTime.h"

namespace ShopRules {

constexpr int32_t kFirstBirthYear = 1900;

// Up at the current year (or later) wraps to 1900; down below 1900 wraps to the current year.
int32_t BirthYearUp(int32_t year, int32_t currentYear);
int32_t BirthYearDown(int32_t year, int32_t currentYear);
// 12 up gives 1; 1 down gives 12 (and any value outside 1 to 12 wraps the same way).
int32_t BirthMonthUp(int32_t month);
int32_t BirthMonthDown(int32_t month);

// What a gem offer charges: the discount price while discounted.
int64_t ChargedPrice(const Tovrin1::Model::ShopItem& item);
// What an exchange offer costs at `time`: the sale price inside a sale period (both ends included).
int64_t ExchangePrice(const Tovrin1::Model::GemExchange& offer, const System::DateTime& time);
// "yyyy/MM/dd HH-mm-ss", as the exchange request sends the entry time.
std::string EntryTimeText(const System::DateTime& time);
// The exchange offers in list order: ascending decimal id (three-way; ids that are not numbers last, by text).
void SortOffers(std::vector<Tovrin1::Model::GemExchange>& offers);
// The product a store's stored purchase data names (its JSON "productId"); empty when it names none.
std::string ProductOfPurchaseData(const std::string& purchaseInfo);

} // namespace ShopRules
