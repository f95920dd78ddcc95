#pragma once

// The store: products requests, the payment queue and its transactions, as the in-app purchase plug-in uses them.
// Payments and products requests go to the services' HTTP server (ServiceClient.h) on the services' worker thread;
// their results reach observers and callbacks on the main thread, in a later run-loop turn. Without a services URL
// payments cannot be made (`CanMakePayments` false) and requests fail with code 0.
//
// A purchased or restored transaction stays unfinished until `FinishTransaction`; unfinished transactions are kept
// in a user-only file in the home folder, so that an application killed before finishing hears of them again: every
// observer added is told of them (state purchased) in the next turn.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ios {

struct StoreError {
    int64_t code = 0;
    std::string domain;
    std::vector<std::pair<std::string, std::string>> userInfo;
};

struct StoreProduct {
    std::string productIdentifier, localizedTitle, localizedDescription, priceLocaleIdentifier;
    double price = 0;
};

struct PaymentTransaction {
    enum State : int32_t { kPurchasing = 0, kPurchased = 1, kFailed = 2, kRestored = 3, kDeferred = 4 };
    std::string productIdentifier;
    int32_t quantity = 1;
    std::optional<std::string> transactionDate; // "yyyy-MM-dd HH:mm:ss +zzzz"
    std::string transactionIdentifier;
    std::optional<std::string> receipt; // raw bytes
    int32_t state = kPurchasing;
    StoreError error;
    // For a restored transaction: the purchase it stands for.
    std::shared_ptr<const PaymentTransaction> originalTransaction;
};
using PaymentTransactionPtr = std::shared_ptr<PaymentTransaction>;

class PaymentTransactionObserver {
public:
    virtual ~PaymentTransactionObserver() = default;
    virtual void UpdatedTransactions(const std::vector<PaymentTransactionPtr>& transactions) = 0;
};

class PaymentQueue {
public:
    static PaymentQueue& Default();
    static bool CanMakePayments();

    void AddTransactionObserver(PaymentTransactionObserver* observer);
    void RemoveTransactionObserver(PaymentTransactionObserver* observer);
    void AddPayment(const std::string& productIdentifier, int32_t quantity);
    void FinishTransaction(const PaymentTransactionPtr& transaction);
    // Pretends a restore: every finished purchase of the kept history is reported as restored (tests).
    void RestoreCompletedTransactions();

    size_t UnfinishedCount() const;
    size_t ObserverCount() const { return m_Observers.size(); }
    // Forgets the in-memory state as a new process would (the file stays) and drops observers (tests).
    void ResetForRestart();

private:
    void Deliver(std::vector<PaymentTransactionPtr> transactions);
    void LoadUnfinished();
    void SaveUnfinished();

    std::vector<PaymentTransactionObserver*> m_Observers;
    std::vector<PaymentTransactionPtr> m_Unfinished;
    std::vector<std::shared_ptr<const PaymentTransaction>> m_History;
    bool m_Loaded = false;
};

struct ProductsResponse {
    std::vector<StoreProduct> products;
    std::vector<std::string> invalidProductIdentifiers;
};
// One products request; the callback runs once on the main thread.
using ProductsRequestCallback = std::function<void(bool ok, const ProductsResponse&, const StoreError&)>;
void StartProductsRequest(std::vector<std::string> productIdentifiers, ProductsRequestCallback callback);

} // namespace ios
