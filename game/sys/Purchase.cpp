/*
 * Builds JSON requests for the native store plug-in and turns the messages it sends back into
 * calls on one listener. A purchase starts with initializePurchae, which stores the listener;
 * purchase then returns only the plug-in's immediate answer, and the outcome arrives later through
 * a message receiver. A completed purchase carries its JSON text to the listener as the receipt,
 * and the same text given to complete() selects the transaction to finish. Messages that need a
 * listener throw when none is set.
 */
#include "game/sys/Purchase.h"

#include <cmath>

#include "game/data/util/Logger.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/ServiceClient.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The native plug-in's entry points (Classes/Plugins/InAppPurchase), found at link time as the script side's
// imports are.
extern "C" {
// The int32_t results are flags: the wrappers below treat any non-zero value as true.
int32_t _canMakePayments();
void _initInAppPurchase(const char* receiverName);
int32_t _requestProductData(const char* json);
int32_t _purchaseProduct(const char* json);
void _releaseInAppPurchase();
void _finishTransaction();
int32_t _finishTransactionById(const char* transactionIdentifier);
}

namespace Tovrin1::Sys {

namespace {
// The plug-in's JSON as a dictionary; anything else is the runtime's null reference, as a failed cast would be.
ios::JsonValue PurchaseJsonObject(const System::String& json) {
    ios::JsonValue value;
    std::string error;
    // The null test comes first, so a null string is never converted. Valid JSON that is not an
    // object, such as an array, is rejected as well.
    if (json.IsNull() || !ios::ParseJson(json.ToUTF8(), value, error) || value.type != ios::JsonValue::Type::kObject)
        throw System::NullReferenceException();
    return value;
}
} // namespace

void StoreObserver::initInAppPurchase(const std::string& name) {
    Logger::info("call : initInAppPurchase -> " + name);
    _initInAppPurchase(name.c_str());
}

void StoreObserver::releaseInAppPurchase() {
    Logger::info("call : _releaseInAppPurchase");
    _releaseInAppPurchase();
}

bool StoreObserver::canMakePayments() {
    Logger::info("call : CanMake");
    return _canMakePayments() != 0;
}

bool StoreObserver::requestProductData(const std::vector<std::string>& ids) {
    // Ids "a" and "b" become {"product_ids":["a","b"]}; an empty list still sends the key, with an
    // empty array.
    ios::JsonValue list = ios::JsonArray();
    for (const std::string& id : ids)
        list.array.push_back(ios::JsonString(id));
    ios::JsonValue argument = ios::JsonObject();
    ios::JsonSet(argument, "product_ids", list);
    const std::string json = ios::WriteJson(argument);
    Logger::info("call : requestProductData -> " + json);
    return _requestProductData(json.c_str()) != 0;
}

bool StoreObserver::purchaseProduct(const std::string& productId) {
    Logger::info("call : purchaseProduct");
    ios::JsonValue argument = ios::JsonObject();
    ios::JsonSet(argument, "product_id", ios::JsonString(productId));
    // The quantity is fixed at 1, so each call asks for a single item.
    ios::JsonSet(argument, "quantity", ios::JsonNumber(1));
    // The temporary JSON string lives until the end of this statement, so its pointer is valid
    // only during the native call.
    return _purchaseProduct(ios::WriteJson(argument).c_str()) != 0;
}

void StoreObserver::finishTransaction() {
    Logger::info("call : _finishTransaction");
    _finishTransaction();
}

bool StoreObserver::finishTransaction(const std::string& transactionIdentifier) {
    Logger::info("call : _finishTransactionById");
    return _finishTransactionById(transactionIdentifier.c_str()) != 0;
}

IPurchaseNotify& Purchase::Notify() {
    // The listener is null before initializePurchae and after terminate; throwing here keeps a
    // late message from going through a null pointer.
    if (PurchaseNotify == nullptr)
        throw System::NullReferenceException();
    return *PurchaseNotify;
}

void Purchase::initializePurchae(IPurchaseNotify* notify) {
    // Stored before the plug-in starts, so a message that arrives during initialisation already
    // finds its listener. The pointer is not owned.
    PurchaseNotify = notify;
    StoreObserver::initInAppPurchase("Purchase");
    Notify().onInitializeSuccess();
}

void Purchase::terminate() {
    // Dropped before the release, so nothing sent while the plug-in shuts down can reach a screen
    // that is being left.
    PurchaseNotify = nullptr;
    StoreObserver::releaseInAppPurchase();
}

bool Purchase::isSupported() { return StoreObserver::canMakePayments(); }

bool Purchase::checkProductList(const std::vector<std::string>& ids) {
    Logger::info("Purchase::notifyChargeListShop");
    return StoreObserver::requestProductData(ids);
}

bool Purchase::purchase(const std::string& productIdentifier, const std::string& developerPayload) {
    Logger::info("Purchase -> purchase");
    // Recorded before the native call, so the identifier is already in place when the plug-in
    // answers.
    TmpProductIdentifier = productIdentifier;
    Logger::info("Purchase -> StoreObserver.purchaseProduct");
    Logger::info("Purchase -> productIdentifier -> " + productIdentifier);
    Logger::info("Purchase -> developerPayload -> " + developerPayload);
    return StoreObserver::purchaseProduct(productIdentifier);
}

namespace {
// The transaction a receipt names, or "" when the text is no receipt of the plug-in.
std::string ReceiptTransactionIdentifier(const std::string& receipt) {
    ios::JsonValue message;
    std::string error;
    // The empty test avoids a needless parse. A product id such as "gem_10" is not JSON and also
    // gives "", which sends complete() down its path without an identifier.
    if (receipt.empty() || !ios::ParseJson(receipt, message, error) || message.type != ios::JsonValue::Type::kObject)
        return {};
    const ios::JsonValue* id = message.Find("transactionIdentifier");
    // Only a string counts: {"transactionIdentifier":"1001"} gives "1001", while the number 1001
    // or a missing key gives "".
    return id != nullptr && id->type == ios::JsonValue::Type::kString ? id->string : std::string();
}

// The plug-in's message as it is logged: the receipt bytes are a secret and are shown only by their length.
std::string MaskedPurchaseMessage(const std::string& json) {
    ios::JsonValue message;
    std::string error;
    // Text that cannot be read as an object is logged only by its length, since its parts cannot
    // be told apart.
    if (!ios::ParseJson(json, message, error) || message.type != ios::JsonValue::Type::kObject)
        return "(" + std::to_string(json.size()) + " characters)";
    // Changes only this parsed copy; the caller's text keeps the full receipt. A receipt of 5120
    // characters is logged as "(5120 characters)".
    for (auto& [key, value] : message.object)
        if (key == "transactionReceipt")
            value = ios::JsonString("(" + std::to_string(value.string.size()) + " characters)");
    return ios::WriteJson(message);
}
} // namespace

bool Purchase::complete(const std::string& receipt) {
    const std::string id = ReceiptTransactionIdentifier(receipt);
    if (id.empty()) {
        // This call reports no result, so false here means only that no transaction was chosen by
        // identifier, not that the finish failed.
        StoreObserver::finishTransaction();
        return false;
    }
    // There is deliberately no fallback to the last delivered transaction: a failed lookup changes
    // nothing and is only logged.
    if (!StoreObserver::finishTransaction(id)) {
        Logger::warning("Purchase -> complete: no open transaction " + id);
        return false;
    }
    return true;
}

// The message text is not read; its arrival alone counts as success, and the listener gets no
// product details.
void Purchase::didReceiveProductData(System::String) {
    Logger::info("didReceiveProductData");
    Notify().onCheckProductListSuccess();
}

void Purchase::failedReceiveProductData(System::String json) {
    ios::JsonValue message = PurchaseJsonObject(json);
    const ios::JsonValue* code = message.Find("code");
    std::string text = "0";
    // A numeric code is rounded to a whole number and passed as text, so 2 becomes "2" with no
    // decimals; a missing or non-numeric code leaves "0".
    if (code != nullptr && code->type == ios::JsonValue::Type::kNumber)
        text = std::to_string(static_cast<long long>(std::llround(code->number)));
    Notify().onCheckProductListFailed(text);
    Logger::info("failedReceiveProductData");
}

void Purchase::completePurchaseProduct(System::String json) {
    // Logged before parsing, so a message that is then rejected still leaves a trace. A null
    // message is logged as empty text here, and the next step throws before the listener is told.
    Logger::info("completePurchaseProduct -> " + MaskedPurchaseMessage(json.IsNull() ? std::string() : json.ToUTF8()));
    ios::JsonValue message = PurchaseJsonObject(json);
    const ios::JsonValue* id = message.Find("payment_productIdentifier");
    // A missing or non-string product identifier becomes "" and the purchase is still reported,
    // because the receipt carries the transaction itself.
    const std::string productId = id != nullptr && id->type == ios::JsonValue::Type::kString ? id->string : "";
    // The plug-in's whole JSON is the receipt the screens hand to the game server.
    Notify().onPurchaseStoreSuccess(productId, json.ToUTF8(), "", "");
}

// The text is used only for the log; the listener learns that the purchase failed, but not why.
void Purchase::failedPurchaseProduct(System::String json) {
    Logger::info("failedPurchaseProduct : " + json.ToUTF8());
    Notify().onPurchaseFailed();
}

// Kept apart from a failure so that the listener can tell the two outcomes from each other.
void Purchase::cancelPurchaseProduct(System::String json) {
    Logger::info("cancelPurchaseProduct : " + json.ToUTF8());
    Notify().onPurchaseCancel();
}

// The receivers for the plug-in's messages are registered here; a new message needs its own entry
// beside its method.
TAVRO_REGISTER_SCRIPT_CLASS(Purchase, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Method<&Purchase::didReceiveProductData>();
    klass.Method<&Purchase::failedReceiveProductData>();
    klass.Method<&Purchase::completePurchaseProduct>();
    klass.Method<&Purchase::failedPurchaseProduct>();
    klass.Method<&Purchase::cancelPurchaseProduct>();
}

} // namespace Tovrin1::Sys
