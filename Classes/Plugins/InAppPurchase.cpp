#include "Classes/Plugins/InAppPurchase.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Classes/Plugins/PluginMessages.h"
#include "platform/ios/Base64.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/Store.h"

namespace {

using ios::JsonValue;

class StoreObserver;

std::string g_PurchaseReceiver;
std::unique_ptr<StoreObserver> g_StoreObserver;
// The transaction last reported complete. Held (not a dangling reference) and forgotten once finished, so a late
// _finishTransaction never reaches a transaction the queue has let go. A release keeps it: it stays open in the
// queue, and the plug-in started again (the next foreground) can still finish it before the queue tells of it anew.
ios::PaymentTransactionPtr g_LastTransaction;
// Every transaction reported complete and not finished yet, so the one the game server accepted can be finished by
// its identifier when several are open at once (a redelivery reports all pending ones in one turn). Kept over a
// release as the last transaction is.
std::vector<ios::PaymentTransactionPtr> g_OpenTransactions;
void ForgetOpen(const ios::PaymentTransactionPtr& t) {
    std::erase(g_OpenTransactions, t);
}
// Products requests started and not yet answered; an answer after release goes nowhere.
uint64_t g_PurchaseGeneration = 0;

JsonValue StoreErrorJson(const ios::StoreError& error) {
    JsonValue e = ios::JsonObject();
    ios::JsonSet(e, "code", ios::JsonNumber(double(error.code)));
    ios::JsonSet(e, "domain", ios::JsonString(error.domain));
    // User-info values are written as text, so any value has a JSON form.
    JsonValue info = ios::JsonObject();
    for (const auto& [key, value] : error.userInfo)
        ios::JsonSet(info, key, ios::JsonString(value));
    ios::JsonSet(e, "userInfo", info);
    return e;
}

void SendToPurchaseReceiver(const char* method, const JsonValue& message) {
    if (g_PurchaseReceiver.empty())
        return;
    SendPluginMessage(g_PurchaseReceiver, method, ios::WriteJson(message));
}

class StoreObserver : public ios::PaymentTransactionObserver {
public:
    void UpdatedTransactions(const std::vector<ios::PaymentTransactionPtr>& transactions) override {
        for (const ios::PaymentTransactionPtr& t : transactions) {
            switch (t->state) {
            case ios::PaymentTransaction::kPurchased: CompleteTransaction(t, *t); break;
            case ios::PaymentTransaction::kFailed: FailedTransaction(t); break;
            case ios::PaymentTransaction::kRestored:
                CompleteTransaction(t, t->originalTransaction ? *t->originalTransaction : *t);
                break;
            default: break;
            }
        }
    }

private:
    // `source` gives the members: the transaction itself, or for a restore the purchase it stands for.
    static void CompleteTransaction(const ios::PaymentTransactionPtr& t, const ios::PaymentTransaction& source) {
        JsonValue message = ios::JsonObject();
        ios::JsonSet(message, "payment_productIdentifier", ios::JsonString(source.productIdentifier));
        ios::JsonSet(message, "payment_quantity", ios::JsonNumber(source.quantity));
        // A transaction without a date or receipt writes empty text rather than leaving the member out.
        ios::JsonSet(message, "transactionDate", ios::JsonString(source.transactionDate.value_or("")));
        ios::JsonSet(message, "transactionIdentifier", ios::JsonString(source.transactionIdentifier));
        ios::JsonSet(message, "transactionReceipt", ios::JsonString(InAppPurchaseBase64(source.receipt.value_or(""))));
        ios::JsonSet(message, "transactionState", ios::JsonNumber(source.state));
        SendToPurchaseReceiver("completePurchaseProduct", message);
        g_LastTransaction = t;
        // A transaction told of again (a redelivery) takes the place of its earlier report.
        std::erase_if(g_OpenTransactions, [&](const ios::PaymentTransactionPtr& open) {
            return open == t || (!t->transactionIdentifier.empty() &&
                                 open->transactionIdentifier == t->transactionIdentifier);
        });
        g_OpenTransactions.push_back(t);
    }

    static void FailedTransaction(const ios::PaymentTransactionPtr& t) {
        JsonValue message = ios::JsonObject();
        ios::JsonSet(message, "error", StoreErrorJson(t->error));
        ios::JsonSet(message, "payment_productIdentifier", ios::JsonString(t->productIdentifier));
        ios::JsonSet(message, "payment_quantity", ios::JsonNumber(t->quantity));
        ios::JsonSet(message, "transactionIdentifier", ios::JsonString(t->transactionIdentifier));
        ios::JsonSet(message, "transactionState", ios::JsonNumber(t->state));
        SendToPurchaseReceiver(t->error.code == 2 ? "cancelPurchaseProduct" : "failedPurchaseProduct", message);
        ios::PaymentQueue::Default().FinishTransaction(t);
    }
};

bool ParsePurchaseArgument(const char* json, JsonValue& out) {
    std::string error;
    return json != nullptr && ios::ParseJson(json, out, error) && out.type == JsonValue::Type::kObject;
}

} // namespace

std::string InAppPurchaseBase64(const std::string& bytes) {
    return ios::Base64Encode(bytes);
}

bool InAppPurchaseRunning() { return g_StoreObserver != nullptr; }
bool InAppPurchaseHasLastTransaction() { return g_LastTransaction != nullptr; }

extern "C" {

int32_t _canMakePayments() { return ios::PaymentQueue::CanMakePayments() ? 1 : 0; }

void _initInAppPurchase(const char* receiverName) {
    g_PurchaseReceiver = receiverName != nullptr ? receiverName : "";
    if (!g_StoreObserver) {
        g_StoreObserver = std::make_unique<StoreObserver>();
        ios::PaymentQueue::Default().AddTransactionObserver(g_StoreObserver.get());
    }
}

int32_t _requestProductData(const char* json) {
    if (!g_StoreObserver)
        return 0;
    JsonValue argument;
    std::vector<std::string> ids;
    // Malformed JSON starts nothing and answers 0 rather than stopping the program.
    if (!ParsePurchaseArgument(json, argument))
        return 0;
    if (const JsonValue* list = argument.Find("product_ids"))
        for (const JsonValue& id : list->array)
            if (id.type == JsonValue::Type::kString)
                ids.push_back(id.string);
    const uint64_t generation = g_PurchaseGeneration;
    ios::StartProductsRequest(ids, [generation](bool ok, const ios::ProductsResponse& response,
                                                const ios::StoreError& error) {
        if (generation != g_PurchaseGeneration || !g_StoreObserver)
            return;
        if (!ok) {
            SendToPurchaseReceiver("failedReceiveProductData", StoreErrorJson(error));
            return;
        }
        JsonValue products = ios::JsonArray();
        for (const ios::StoreProduct& p : response.products) {
            JsonValue entry = ios::JsonObject();
            ios::JsonSet(entry, "localizedDescription", ios::JsonString(p.localizedDescription));
            ios::JsonSet(entry, "localizedTitle", ios::JsonString(p.localizedTitle));
            ios::JsonSet(entry, "price", ios::JsonNumber(p.price));
            ios::JsonSet(entry, "priceLocale_localeIdentifier", ios::JsonString(p.priceLocaleIdentifier));
            ios::JsonSet(entry, "productIdentifier", ios::JsonString(p.productIdentifier));
            products.array.push_back(entry);
        }
        JsonValue invalid = ios::JsonArray();
        for (const std::string& id : response.invalidProductIdentifiers)
            invalid.array.push_back(ios::JsonString(id));
        JsonValue message = ios::JsonObject();
        ios::JsonSet(message, "products", products);
        ios::JsonSet(message, "invalidProductIdentifiers", invalid);
        SendToPurchaseReceiver("didReceiveProductData", message);
    });
    return 1;
}

int32_t _purchaseProduct(const char* json) {
    if (!g_StoreObserver)
        return 0;
    JsonValue argument;
    if (!ParsePurchaseArgument(json, argument))
        return 0;
    const JsonValue* id = argument.Find("product_id");
    const JsonValue* quantity = argument.Find("quantity");
    if (id == nullptr || id->type != JsonValue::Type::kString)
        return 0;
    int32_t count = 1;
    if (quantity != nullptr && quantity->type == JsonValue::Type::kNumber && quantity->number >= 1 &&
        quantity->number <= 1000)
        count = int32_t(quantity->number);
    ios::PaymentQueue::Default().AddPayment(id->string, count);
    return 1;
}

void _releaseInAppPurchase() {
    if (!g_StoreObserver)
        return;
    ios::PaymentQueue::Default().RemoveTransactionObserver(g_StoreObserver.get());
    g_StoreObserver.reset();
    g_PurchaseReceiver.clear();
    ++g_PurchaseGeneration;
}

void _finishTransaction() {
    if (!g_StoreObserver || !g_LastTransaction)
        return;
    ios::PaymentQueue::Default().FinishTransaction(g_LastTransaction);
    ForgetOpen(g_LastTransaction);
    g_LastTransaction.reset();
}

int32_t _finishTransactionById(const char* transactionIdentifier) {
    if (!g_StoreObserver || transactionIdentifier == nullptr)
        return 0;
    for (const ios::PaymentTransactionPtr& t : g_OpenTransactions) {
        const ios::PaymentTransaction& source =
            t->state == ios::PaymentTransaction::kRestored && t->originalTransaction ? *t->originalTransaction : *t;
        if (t->transactionIdentifier == transactionIdentifier || source.transactionIdentifier == transactionIdentifier) {
            const ios::PaymentTransactionPtr found = t;
            ios::PaymentQueue::Default().FinishTransaction(found);
            ForgetOpen(found);
            if (g_LastTransaction == found)
                g_LastTransaction.reset();
            return 1;
        }
    }
    return 0;
}

} // extern "C"
