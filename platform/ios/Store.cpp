#include "platform/ios/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/ios/Base64.h"
#include "platform/ios/Device.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/UserDefaults.h"

namespace ios {

namespace {

std::string StoreFilePath() {
    return HomeDirectory() + "/Library/StoreKit/unfinished.json";
}

std::string StoreMemberText(const JsonValue& object, const char* key) {
    const JsonValue* v = object.Find(key);
    return v != nullptr && v->type == JsonValue::Type::kString ? v->string : std::string();
}

double StoreMemberNumber(const JsonValue& object, const char* key, double fallback) {
    const JsonValue* v = object.Find(key);
    return v != nullptr && v->type == JsonValue::Type::kNumber ? v->number : fallback;
}

// A whole number within [low, high], else the fallback: the file and the store's replies are outside bytes, and a
// number beyond the integer's range has no conversion (1e300 as a quantity read as -2147483648 before).
int64_t StoreMemberInteger(const JsonValue& object, const char* key, int64_t fallback, int64_t low, int64_t high) {
    const double v = StoreMemberNumber(object, key, double(fallback));
    if (!(v >= double(low) && v <= double(high)) || v != std::floor(v))
        return fallback;
    return int64_t(v);
}

} // namespace

PaymentQueue& PaymentQueue::Default() {
    static PaymentQueue queue;
    return queue;
}

bool PaymentQueue::CanMakePayments() {
    return !ServicesBaseUrl().empty();
}

void PaymentQueue::LoadUnfinished() {
    if (m_Loaded)
        return;
    m_Loaded = true;
    std::ifstream in(StoreFilePath());
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    JsonValue root;
    std::string error;
    if (!ParseJson(text.str(), root, error) || root.type != JsonValue::Type::kArray) {
        // Kept aside, not overwritten by the next purchase's save: what it held may still be read by hand.
        const std::string aside = KeepUnreadableFile(StoreFilePath());
        const bool kept = !aside.empty();
        std::fprintf(stderr, "Store: unfinished transactions file unreadable (%s); %s\n",
                     error.empty() ? "not a list" : error.c_str(), kept ? ("kept as " + aside).c_str() : "ignored");
        return;
    }
    for (const JsonValue& entry : root.array) {
        auto t = std::make_shared<PaymentTransaction>();
        t->productIdentifier = StoreMemberText(entry, "productIdentifier");
        t->quantity = int32_t(StoreMemberInteger(entry, "quantity", 1, 1, INT32_MAX));
        t->transactionIdentifier = StoreMemberText(entry, "transactionIdentifier");
        // One transaction per identifier: a second entry would be told, and credited, twice, and finishing the
        // first would leave it in the file for the next start.
        if (t->transactionIdentifier.empty() ||
            std::any_of(m_Unfinished.begin(), m_Unfinished.end(), [&](const PaymentTransactionPtr& kept) {
                return kept->transactionIdentifier == t->transactionIdentifier;
            })) {
            if (!t->transactionIdentifier.empty())
                std::fprintf(stderr,
                             "Store: transaction %s listed twice in the unfinished transactions file; once kept\n",
                             t->transactionIdentifier.c_str());
            continue;
        }
        if (const JsonValue* date = entry.Find("transactionDate");
            date != nullptr && date->type == JsonValue::Type::kString)
            t->transactionDate = date->string;
        std::string receipt;
        if (Base64Decode(StoreMemberText(entry, "receipt"), receipt))
            t->receipt = receipt;
        t->state = PaymentTransaction::kPurchased;
        m_Unfinished.push_back(t);
    }
}

void PaymentQueue::SaveUnfinished() {
    JsonValue root = JsonArray();
    for (const PaymentTransactionPtr& t : m_Unfinished) {
        if (t->state != PaymentTransaction::kPurchased && t->state != PaymentTransaction::kRestored)
            continue;
        JsonValue entry = JsonObject();
        JsonSet(entry, "productIdentifier", JsonString(t->productIdentifier));
        JsonSet(entry, "quantity", JsonNumber(t->quantity));
        JsonSet(entry, "transactionIdentifier", JsonString(t->transactionIdentifier));
        if (t->transactionDate)
            JsonSet(entry, "transactionDate", JsonString(*t->transactionDate));
        JsonSet(entry, "receipt", JsonString(Base64Encode(t->receipt.value_or(""))));
        root.array.push_back(entry);
    }
    const std::string folder = HomeDirectory() + "/Library/StoreKit";
    mkdir((HomeDirectory() + "/Library").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    const std::string path = StoreFilePath();
    const std::string temp = path + ".new";
    const std::string text = WriteJson(root);
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size()) && fsync(fd) == 0;
    if (fd >= 0)
        ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        std::fprintf(stderr, "Store: could not write the unfinished transactions file\n");
    }
}

void PaymentQueue::AddTransactionObserver(PaymentTransactionObserver* observer) {
    LoadUnfinished();
    if (std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end())
        return;
    m_Observers.push_back(observer);
    std::vector<PaymentTransactionPtr> pending;
    for (const PaymentTransactionPtr& t : m_Unfinished)
        if (t->state == PaymentTransaction::kPurchased || t->state == PaymentTransaction::kRestored)
            pending.push_back(t);
    if (pending.empty())
        return;
    RunLoop::Main().Async([this, observer, pending] {
        if (std::find(m_Observers.begin(), m_Observers.end(), observer) == m_Observers.end())
            return;
        // One finished since the observer was added is not told of again.
        std::vector<PaymentTransactionPtr> open;
        for (const PaymentTransactionPtr& t : pending)
            if (std::find(m_Unfinished.begin(), m_Unfinished.end(), t) != m_Unfinished.end())
                open.push_back(t);
        if (!open.empty())
            observer->UpdatedTransactions(open);
    });
}

void PaymentQueue::RemoveTransactionObserver(PaymentTransactionObserver* observer) {
    m_Observers.erase(std::remove(m_Observers.begin(), m_Observers.end(), observer), m_Observers.end());
}

void PaymentQueue::Deliver(std::vector<PaymentTransactionPtr> transactions) {
    // A copy: an observer may remove itself (or another) while it is told.
    std::vector<PaymentTransactionObserver*> observers = m_Observers;
    for (PaymentTransactionObserver* observer : observers)
        if (std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end())
            observer->UpdatedTransactions(transactions);
}

void PaymentQueue::AddPayment(const std::string& productIdentifier, int32_t quantity) {
    LoadUnfinished();
    auto transaction = std::make_shared<PaymentTransaction>();
    transaction->productIdentifier = productIdentifier;
    transaction->quantity = quantity;
    transaction->state = PaymentTransaction::kPurchasing;
    RunLoop::Main().Async([this, transaction] { Deliver({transaction}); });
    JsonValue body = JsonObject();
    JsonSet(body, "product_id", JsonString(productIdentifier));
    JsonSet(body, "quantity", JsonNumber(quantity));
    std::string text = WriteJson(body);
    RunServiceTask([this, transaction, text] {
        ServiceReply reply = ServicePost("/store/payments", text);
        JsonValue outcome;
        std::string error;
        bool parsed = reply.ok() && ParseJson(reply.body, outcome, error) && outcome.type == JsonValue::Type::kObject;
        RunLoop::Main().Async([this, transaction, parsed, outcome] {
            PaymentTransaction& t = *transaction;
            if (!parsed) {
                // No answer from the store: the payment failed (code 0, unknown), never "purchased".
                t.state = PaymentTransaction::kFailed;
                t.error = {0, "SKErrorDomain", {{"NSLocalizedDescription", "Cannot connect to the store"}}};
            } else {
                t.state = int32_t(StoreMemberInteger(outcome, "transactionState", PaymentTransaction::kFailed, 0, 4));
                t.transactionIdentifier = StoreMemberText(outcome, "transactionIdentifier");
                if (const JsonValue* d = outcome.Find("transactionDate");
                    d != nullptr && d->type == JsonValue::Type::kString)
                    t.transactionDate = d->string;
                if (const JsonValue* e = outcome.Find("error"); e != nullptr && e->type == JsonValue::Type::kObject) {
                    t.error.code = StoreMemberInteger(*e, "code", 0, INT32_MIN, INT32_MAX);
                    t.error.domain = StoreMemberText(*e, "domain");
                }
                std::string receipt;
                if (const JsonValue* r = outcome.Find("transactionReceipt");
                    r != nullptr && Base64Decode(r->string, receipt))
                    t.receipt = receipt;
                if (t.state != PaymentTransaction::kPurchased && t.state != PaymentTransaction::kFailed)
                    t.state = PaymentTransaction::kFailed;
            }
            m_Unfinished.push_back(transaction);
            if (t.state == PaymentTransaction::kPurchased) {
                m_History.push_back(transaction);
                SaveUnfinished();
            }
            Deliver({transaction});
        });
    });
}

void PaymentQueue::FinishTransaction(const PaymentTransactionPtr& transaction) {
    if (!transaction)
        return;
    auto it = std::find_if(m_Unfinished.begin(), m_Unfinished.end(), [&](const PaymentTransactionPtr& t) {
        return t == transaction ||
               (!t->transactionIdentifier.empty() && t->transactionIdentifier == transaction->transactionIdentifier);
    });
    if (it == m_Unfinished.end())
        return;
    const bool kept = (*it)->state == PaymentTransaction::kPurchased || (*it)->state == PaymentTransaction::kRestored;
    const std::string id = (*it)->transactionIdentifier;
    m_Unfinished.erase(it);
    if (kept)
        SaveUnfinished();
    if (id.empty())
        return;
    JsonValue body = JsonObject();
    JsonSet(body, "transactionIdentifier", JsonString(id));
    std::string text = WriteJson(body);
    RunServiceTask([text] { ServicePost("/store/finish", text); });
}

void PaymentQueue::RestoreCompletedTransactions() {
    std::vector<PaymentTransactionPtr> restored;
    int n = 0;
    for (const auto& original : m_History) {
        auto t = std::make_shared<PaymentTransaction>();
        t->state = PaymentTransaction::kRestored;
        t->productIdentifier = original->productIdentifier;
        t->quantity = original->quantity;
        t->transactionIdentifier = "R" + std::to_string(++n) + "-" + original->transactionIdentifier;
        t->originalTransaction = original;
        restored.push_back(t);
        m_Unfinished.push_back(t);
    }
    if (!restored.empty())
        RunLoop::Main().Async([this, restored] { Deliver(restored); });
}

size_t PaymentQueue::UnfinishedCount() const {
    return m_Unfinished.size();
}

void PaymentQueue::ResetForRestart() {
    m_Observers.clear();
    m_Unfinished.clear();
    m_History.clear();
    m_Loaded = false;
}

void StartProductsRequest(std::vector<std::string> productIdentifiers, ProductsRequestCallback callback) {
    JsonValue ids = JsonArray();
    for (const std::string& id : productIdentifiers)
        ids.array.push_back(JsonString(id));
    JsonValue body = JsonObject();
    JsonSet(body, "product_ids", ids);
    std::string text = WriteJson(body);
    RunServiceTask([text, callback] {
        ServiceReply reply = ServicePost("/store/products", text);
        JsonValue root;
        std::string error;
        bool parsed = ParseJson(reply.body, root, error) && root.type == JsonValue::Type::kObject;
        ProductsResponse response;
        StoreError failure{0, "SKErrorDomain", {}};
        bool ok = reply.ok() && parsed;
        if (ok) {
            if (const JsonValue* products = root.Find("products"))
                for (const JsonValue& p : products->array) {
                    StoreProduct product;
                    product.productIdentifier = StoreMemberText(p, "productIdentifier");
                    product.localizedTitle = StoreMemberText(p, "localizedTitle");
                    product.localizedDescription = StoreMemberText(p, "localizedDescription");
                    product.priceLocaleIdentifier = StoreMemberText(p, "priceLocale");
                    product.price = StoreMemberNumber(p, "price", 0);
                    response.products.push_back(product);
                }
            if (const JsonValue* invalid = root.Find("invalidProductIdentifiers"))
                for (const JsonValue& id : invalid->array)
                    response.invalidProductIdentifiers.push_back(id.string);
        } else {
            if (parsed) {
                failure.code = StoreMemberInteger(root, "code", 0, INT32_MIN, INT32_MAX);
                failure.domain = StoreMemberText(root, "domain");
            }
            failure.userInfo.push_back({"NSLocalizedDescription", "Cannot connect to the store"});
        }
        RunLoop::Main().Async([callback, ok, response, failure] { callback(ok, response, failure); });
    });
}

} // namespace ios
