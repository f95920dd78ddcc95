// The test game server's shop routes: the birthday, the portal transactions of a gem purchase (each store receipt
// credited once, a repeat answered 98), the gem exchange charged at its entry time (39 when the gems are short),
// and what the login and the synchronisation add for the shop screens. Called from TestGameServer::call under its
// lock. A finish naming a transaction this server did not open, and an exchange of no fixture offer or without a
// readable entry time, are left to the fixture replies (replies.json), which the call catalogue's tests read.

#include "tools/gameserver/TestGameServer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int64_t IntOf(const ReplyMap& data, const char* key, int64_t fallback = -1) {
    return RequestInt(data, key).value_or(fallback);
}

std::string TextOf(const ReplyMap& data, const char* key) {
    const ReplyValue* v = data.Find(key);
    if (v == nullptr)
        return {};
    if (v->AsText())
        return *v->AsText();
    if (v->AsInt())
        return std::to_string(*v->AsInt());
    return {};
}

const ReplyMap* RowWhere(const ReplyList* table, const char* key, const std::string& value) {
    if (table == nullptr)
        return nullptr;
    for (const ReplyValue& row : *table)
        if (const ReplyMap* m = row.AsMap(); m != nullptr && TextOf(*m, key) == value)
            return m;
    return nullptr;
}

// The store's transaction identifier in a receipt (the store plug-in's JSON); the whole text when it has none.
std::string ReceiptKey(const std::string& receipt) {
    ReplyValue parsed;
    std::string error;
    if (ParseReplyJson(receipt, parsed, error))
        if (const ReplyMap* m = parsed.AsMap())
            if (const ReplyValue* id = m->Find("transactionIdentifier"); id != nullptr && id->AsText())
                return *id->AsText();
    return receipt;
}

// "yyyy/MM/dd HH-mm-ss" or "yyyy/MM/dd HH:mm:ss" as a number that orders like the time; -1 when malformed.
int64_t TimeKey(const std::string& text) {
    int y, mo, d, h, mi, s;
    char a, b;
    if (std::sscanf(text.c_str(), "%d/%d/%d %d%c%d%c%d", &y, &mo, &d, &h, &a, &mi, &b, &s) != 8 || a != b ||
        (a != '-' && a != ':'))
        return -1;
    return ((((int64_t(y) * 100 + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + s;
}

thread_local std::string tShopLogNote;

} // namespace

std::string TakeShopLogNote() {
    std::string note;
    note.swap(tShopLogNote);
    return note;
}

bool TestGameServer::shopCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    ShopServerState& shop = shopState;
    auto gems = [&] {
        r.Set("free_jem", crystal - shop.paidGems);
        r.Set("not_free_jem", shop.paidGems);
    };
    if (path == "/set_birthday") {
        const int64_t year = IntOf(data, "year"), month = IntOf(data, "month");
        if (year < 1900 || year > 9999 || month < 1 || month > 12) {
            resultCode = 4; // invalid parameters
            return true;
        }
        shop.birthYear = year;
        shop.birthMonth = month;
        r.Set("is_display_purchase_amount", true);
        return true;
    }
    if (path == "/start_portway_transaction") {
        const std::string shopId = TextOf(data, "shop_id");
        if (RowWhere(fixtures.Table("shop"), "shop_id", shopId) == nullptr) {
            resultCode = 41; // no such shop row
            return true;
        }
        const std::string id = "pt" + std::to_string(shop.nextTransaction++);
        shop.openTransactions[id] = shopId;
        r.Set("portway_trans_id", id);
        return true;
    }
    if (path == "/finish_portway_transaction") {
        const std::string id = TextOf(data, "portway_trans_id"), shopId = TextOf(data, "shop_id");
        auto open = shop.openTransactions.find(id);
        // A transaction this server never opened is answered from replies.json, as every call was before.
        if (open == shop.openTransactions.end() && id.rfind("pt", 0) != 0)
            return false;
        const ReplyMap* row = RowWhere(fixtures.Table("shop"), "shop_id", shopId);
        if (open == shop.openTransactions.end() || open->second != shopId || row == nullptr) {
            resultCode = 4;
            return true;
        }
        const std::string receipt = TextOf(data, "receipt");
        if (receipt.empty()) {
            resultCode = 38; // nothing was paid
            return true;
        }
        if (!shop.creditedReceipts.insert(ReceiptKey(receipt)).second) {
            resultCode = 98; // this receipt has been credited already
            return true;
        }
        shop.openTransactions.erase(open);
        const int64_t count = IntOf(*row, "count", 0) + IntOf(*row, "extra_count", 0);
        const int64_t price = IntOf(*row, TextOf(*row, "is_discount") == "1" ? "discount_price" : "price", 0);
        crystal += count;
        shop.paidGems += count;
        shop.purchaseAmount += price;
        ++shop.credits;
        r.Set("product_id", TextOf(*row, "product_key"));
        r.Set("count", count);
        r.Set("name", TextOf(*row, "name"));
        r.Set("price", price);
        r.Set("purchase_amount", shop.purchaseAmount);
        r.Set("is_gem", true);
        r.Set("is_used", false);
        r.Set("user", ReplyValue(userJson()));
        gems();
        return true;
    }
    if (path == "/gem_exchange_item") {
        const ReplyMap* offer = RowWhere(fixtures.Table("gem_exchange"), "id", TextOf(data, "id"));
        const std::string entry = TextOf(data, "shop_entry_time");
        const bool plain = entry.find_first_not_of("0123456789/-: ") == std::string::npos && entry.size() <= 32;
        tShopLogNote = " entry=\"" + (plain ? entry : std::string("(not a time)")) + "\"";
        const int64_t at = TimeKey(entry);
        if (offer == nullptr || at < 0)
            return false; // not an exchange of the fixtures' offers: answered from replies.json
        int64_t price = IntOf(*offer, "price", 0);
        if (const ReplyValue* sales = offer->Find("sale_date"); sales != nullptr && sales->AsList())
            for (const ReplyValue& sale : *sales->AsList())
                if (const ReplyMap* s = sale.AsMap(); s != nullptr && TimeKey(TextOf(*s, "sale_start_date")) <= at &&
                                                      at <= TimeKey(TextOf(*s, "sale_end_date")))
                    price = IntOf(*offer, "sale_price", price);
        if (price > crystal) {
            resultCode = 39; // not enough gems
            return true;
        }
        crystal -= price;
        shop.paidGems = std::max<int64_t>(0, std::min(shop.paidGems, crystal)); // free gems are spent first
        const int64_t type = IntOf(*offer, "item_type", 0);
        if (IntOf(*offer, "is_pack", 0) == 0 && (type == 7 || type == 9)) // consumables and materials
            items[IntOf(*offer, "master_id", 0)] += IntOf(*offer, "count", 0);
        r.Set("user", ReplyValue(userJson()));
        ReplyMap t;
        t.Set("user_item", ReplyValue(itemRows()));
        r.Set("tables", ReplyValue(t));
        gems();
        return true;
    }
    return false;
}

void TestGameServer::shopAmend(const std::string& path, ReplyMap& r) const {
    if (path == "/login") {
        if (shopState.birthYear == 0)
            r.Set("birth_year_month", ReplyValue(nullptr));
        else
            r.Set("birth_year_month", std::to_string(shopState.birthYear * 100 + shopState.birthMonth));
        if (r.ContainsKey("free_jem")) {
            r.Set("free_jem", crystal - shopState.paidGems);
            r.Set("not_free_jem", shopState.paidGems);
        }
    } else if (path == "/sync_user_data") {
        const ReplyValue* tables = r.Find("tables");
        ReplyMap t = tables != nullptr && tables->AsMap() ? *tables->AsMap() : ReplyMap();
        for (const char* name : {"shop", "gem_exchange"})
            if (const ReplyList* rows = fixtures.Table(name))
                t.Set(name, ReplyValue(*rows));
        r.Set("tables", ReplyValue(t));
    }
}

int TestGameServer::ShopCredits() const {
    std::lock_guard<std::mutex> lock(mutex);
    return shopState.credits;
}
