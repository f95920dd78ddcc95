#pragma once

// The in-app purchase plug-in: the store's transaction observer and products-request delegate, and the six entry
// points that script code (StoreObserver on the script side) calls. Every result goes back as a JSON text to the
// receiver object named at start ("Purchase"): "didReceiveProductData", "failedReceiveProductData",
// "completePurchaseProduct", "cancelPurchaseProduct" (error code 2) and "failedPurchaseProduct".
//
// A purchased transaction stays open until script code calls _finishTransaction, once the game server has accepted
// the receipt; failed ones are finished at once. Receipts and message texts are never logged. Main thread only.

#include <cstdint>
#include <string>

extern "C" {
int32_t _canMakePayments();
void _initInAppPurchase(const char* receiverName);
int32_t _requestProductData(const char* json);
int32_t _purchaseProduct(const char* json);
void _releaseInAppPurchase();
void _finishTransaction();
// Finishes the open delivered transaction of that identifier; 1 when there was one.
int32_t _finishTransactionById(const char* transactionIdentifier);
}

// The receipt's text form: standard Base64 without line breaks ("" for no bytes).
std::string InAppPurchaseBase64(const std::string& bytes);
// Whether the plug-in is running (an observer is registered), and whether a transaction waits to be finished.
bool InAppPurchaseRunning();
bool InAppPurchaseHasLastTransaction();
