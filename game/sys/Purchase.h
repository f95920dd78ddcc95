#pragma once

// The script side of in-app purchases. `StoreObserver` calls the native plug-in's entry points with JSON arguments;
// `Purchase` (on the game object named "Purchase") receives the plug-in's messages and tells the listener (the shop
// and home screens) through IPurchaseNotify. After onPurchaseStoreSuccess the screens send the receipt to the game
// server and call complete() with it once the server has accepted it, which finishes that store transaction.

#include <memory>
#include <string>
#include <vector>

#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/String.h"

namespace Tovrin1::Sys {

class IPurchaseNotify {
public:
    virtual ~IPurchaseNotify() = default;
    virtual void onPurchaseFailed() = 0;
    virtual void onPurchaseCancel() = 0;
    virtual void onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt,
                                        const std::string& purchaseInfo, const std::string& signature) = 0;
    virtual void onInitializeSuccess() = 0;
    virtual void onInitializeSuccess_NoCosumedPurchaseExisted() {}
    virtual void onInitializeFailed_NoConsumedPurchaseExecute(const std::string&) {}
    virtual void onCheckProductListSuccess() = 0;
    virtual void onCheckProductListFailed(const std::string& errorMessage) = 0;
    // A purchase the store still holds, as its purchase data (JSON naming its "productId") and signature.
    virtual void queryInventorySucceeded(const std::string& /*purchaseInfo*/, const std::string& /*signature*/) {}
    virtual void queryInventorySucceededNothing() {}
    virtual void onConsumePurchaseSucceeded() {}
    virtual void onConsumePurchaseFailed() {}
};

struct PurchaseInfo {
    PurchaseInfo(int32_t quantity, std::string receipt, std::string productId, std::string purchaseInformation,
                 std::string signature)
        : Quantity(quantity), Receipt(std::move(receipt)), ProductId(std::move(productId)),
          PurchaseInformation(std::move(purchaseInformation)), Signature(std::move(signature)) {}
    int32_t Quantity;
    std::string Receipt, ProductId, PurchaseInformation, Signature;
};

// The script-side declarations of the plug-in's entry points.
class StoreObserver {
public:
    static void initInAppPurchase(const std::string& name);
    static void releaseInAppPurchase();
    static bool canMakePayments();
    static bool requestProductData(const std::vector<std::string>& ids);
    static bool purchaseProduct(const std::string& productId);
    static void finishTransaction();
    // Finishes the delivered transaction of that identifier (false when none such is open).
    static bool finishTransaction(const std::string& transactionIdentifier);
};

class Purchase : public UniqueComponent<Purchase> {
    TAVRO_SCRIPT_CLASS(Purchase, MyScriptBehaviour)
public:
    void initialize() override {}
    void Awake() { UniqueAwake(); }
    // The listener is held weakly by the caller's lifetime: the screens call terminate() when they are left.
    void initializePurchae(IPurchaseNotify* notify);
    void terminate();
    bool isSupported();
    bool checkProductList(const std::vector<std::string>& ids);
    bool purchase(const std::string& productIdentifier, const std::string& developerPayload);
    // Finishes a store transaction once the game server has accepted the purchase. A receipt (the plug-in's
    // "completePurchaseProduct" text) names its transaction ("transactionIdentifier"): that one is finished, whichever
    // was delivered last, and when it is no longer open nothing is (logged), so a sale the server has not accepted is
    // never finished in its place. Any other argument ("" or a product id) says nothing of the transaction: the last
    // one delivered is finished (_finishTransaction). False when nothing was finished by identifier.
    bool complete(const std::string& receipt = {});

    // Message receivers (the plug-in's JSON texts).
    void didReceiveProductData(System::String json);
    void failedReceiveProductData(System::String json);
    void completePurchaseProduct(System::String json);
    void failedPurchaseProduct(System::String json);
    void cancelPurchaseProduct(System::String json);

    std::string TmpProductIdentifier;
    IPurchaseNotify* PurchaseNotify = nullptr;

private:
    IPurchaseNotify& Notify();
};

} // namespace Tovrin1::Sys
