#include "game/screens/shop/PendingSales.h"

#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/shop/ShopKit.h"
#include "game/screens/shop/ShopRules.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Shop {

using System::String;
using Tovrin1::Network::RequestHelper;

namespace {

// An Ok box; the yes and no keys go with it although a box of that kind shows neither.
void OkBox(const String& caption, const String& message, MessageBox::ClickEventHandler handler,
           const char16_t* yesKey = MessageBox::Default_Yes_Text, const char16_t* noKey = MessageBox::Default_No_Text) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(caption, message, MessageBox::Kind::Ok, std::move(handler), MessageBox::Selected::Ok,
                  String(MessageBox::Default_Ok_Text), String(yesKey), String(noKey));
    else if (handler)
        handler(MessageBox::Selected::Ok);
}
void Loading(bool show) {
    if (Obj<NowLoading> loading = NowLoading::Instance())
        show ? loading->show() : loading->hide();
}
Obj<Tovrin1::Sys::Purchase> Store() {
    return Tovrin1::Sys::Purchase::Instance();
}

} // namespace

void PendingSales::start() {
    m_Queue.clear();
    m_Registered = true;
    if (Obj<Tovrin1::Sys::Purchase> store = Store())
        store->initializePurchae(this);
}

void PendingSales::stop() {
    if (m_Registered)
        if (Obj<Tovrin1::Sys::Purchase> store = Store())
            store->terminate();
    m_Registered = false;
    m_Queue.clear();
}

void PendingSales::onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt,
                                          const std::string& purchaseInfo, const std::string& signature) {
    m_Queue.push_back({productId, receipt, purchaseInfo, signature});
    next();
}

void PendingSales::next() {
    if (m_Recovering || m_Queue.empty() || !m_Registered)
        return;
    const Sale sale = m_Queue.front();
    m_Queue.pop_front();
    m_Recovering = true;
    const std::weak_ptr<PendingSales> weak = weak_from_this();
    try {
        RequestHelper::getShopItem(
            [weak, sale](std::optional<Tovrin1::Model::ShopItem> result, const NString&, const NString&,
                         const NString&) {
                if (const auto self = weak.lock())
                    self->onGetShopItem(result ? &*result : nullptr, sale);
            },
            sale.productId, sale.receipt, sale.purchaseInfo, sale.signature);
    } catch (const System::Exception&) {
        m_Recovering = false;
        Logger::warning("[UI_Home] no shop table to register a pending sale against");
    }
}

void PendingSales::onGetShopItem(const Tovrin1::Model::ShopItem* result, const Sale& sale) {
    if (result == nullptr) {
        // Left unfinished in the store: it comes back once the shop table knows the product.
        Logger::warning("[UI_Home] a pending sale of product " + sale.productId +
                        " that the shop table does not list stays pending");
        m_Recovering = false;
        next();
        return;
    }
    m_ShopItem = std::make_shared<Tovrin1::Model::ShopItem>(*result);
    m_Sale = sale;
    const gv* g = gv::Instance();
    const bool promotion = g != nullptr && g->isPromotionCodeProduct(result->ProductKey);
    const std::weak_ptr<PendingSales> weak = weak_from_this();
    OkBox(String::Empty(),
          ShopKit::L(promotion ? "Label_Menu_Shop_Get_Promotion_Code_Item" : "Label_Menu_Shop_Buy_IncompleteJem"),
          [weak](MessageBox::Selected) {
              if (const auto self = weak.lock()) {
                  Loading(true);
                  self->startPortway();
              }
          },
          u"Confirm_Menu_Shop_Buy_IncompleteJem_Yes", u"Label_Menu_Cancel");
}

void PendingSales::startPortway() {
    RequestHelper::startPortwayTransaction(shared_from_this(), m_ShopItem, m_Sale.receipt, m_Sale.purchaseInfo,
                                           m_Sale.signature);
}

void PendingSales::onStartPortwayTransaction(Tovrin1::Network::StartPortwayTransactionResponse* response,
                                             const Tovrin1::Model::ShopItem*, const NString&, const NString&,
                                             const NString&) {
    m_PortwayTransId = response != nullptr ? response->PortwayTransId.value_or("") : "";
    if (m_Sale.receipt.empty() && m_Sale.purchaseInfo.empty()) {
        // Nothing to finish it with: the sale was never paid, so the store is asked for the purchase itself. Its
        // sheet asks the player; a paid result comes back as a new report with its receipt, a refusal or a
        // cancel through onPurchaseFailed / onPurchaseCancel, which hide the loading.
        Logger::info("[UI_Home] a pending sale of product " + m_Sale.productId +
                     " came without receipt or purchase data; the store purchase starts");
        m_Recovering = false;
        const std::string productKey = m_ShopItem ? m_ShopItem->ProductKey.value_or("") : m_Sale.productId;
        if (Obj<Tovrin1::Sys::Purchase> store = Store())
            store->purchase(productKey, "");
        return;
    }
    // Paid already: the store is not asked again.
    finishPortway();
}

void PendingSales::finishPortway() {
    RequestHelper::finishPortwayTransaction(shared_from_this(), m_PortwayTransId,
                                            m_ShopItem ? m_ShopItem->Id : NString(std::string()), m_Sale.receipt,
                                            m_Sale.purchaseInfo, m_Sale.signature);
}

void PendingSales::onFinishPortwayTransaction(Tovrin1::Network::FinishPortwayTransactionResponse* response) {
    Loading(false);
    // The store transaction finished is the one this receipt came with, not the last one delivered.
    const std::string accepted = m_Sale.receipt;
    m_ShopItem = nullptr;
    m_Sale = Sale{};
    if (Obj<Tovrin1::Sys::Purchase> store = Store())
        store->complete(accepted);
    if (response != nullptr)
        m_LastFinish = Finished{response->PrductId, response->Name, response->Count, response->IsUsed};
    showCompleteMessage(m_LastFinish ? *m_LastFinish : Finished{});
}

void PendingSales::showCompleteMessage(const Finished& r) {
    String message;
    const gv* g = gv::Instance();
    if (g != nullptr && g->isPromotionCodeProduct(r.productId))
        message = ShopKit::L(r.isUsed ? "Label_Menu_Shop_Jem_Promotion_Code_Already_Used"
                                      : "Label_Menu_Shop_Jem_Promotion_Code_Item_Get_Result");
    else
        message = String::Format(ShopKit::L("Label_Menu_Shop_Jem_Buy_Result"), ShopKit::L(r.name), r.count);
    const std::weak_ptr<PendingSales> weak = weak_from_this();
    OkBox(String::Empty(), message, [weak](MessageBox::Selected) {
        // Registered again: the store reports the next unfinished transaction, if there is one.
        if (const auto self = weak.lock(); self != nullptr && self->m_Registered) {
            self->m_Recovering = false;
            self->start();
        }
    });
}

void PendingSales::showPurchaseFailed(MessageBox::ClickEventHandler onClose) {
    OkBox(String(u"Failed"), ShopKit::L("Label_Menu_Shop_CanNotBuy_Jem"), std::move(onClose));
}

void PendingSales::failed(int errorCode, std::initializer_list<std::pair<int, const char*>> listed,
                          void (PendingSales::*retry)()) {
    Loading(false);
    for (const auto& [code, key] : listed)
        if (code == errorCode) {
            m_Recovering = false;
            const std::weak_ptr<PendingSales> weak = weak_from_this();
            OkBox(String(u"Failed"), ShopKit::L(key), [weak](MessageBox::Selected) {
                if (const auto self = weak.lock())
                    self->next();
            });
            return;
        }
    const std::weak_ptr<PendingSales> weak = weak_from_this();
    CommonErrorHelper::answer(
        errorCode,
        [weak, retry] {
            // The loading stays hidden: it shows from the player's confirmation until the first failure only.
            if (const auto self = weak.lock())
                ((*self).*retry)();
        },
        [weak] {
            // Like a listed failure, its box hands over to the next queued sale: the queue must not wait for the
            // next entry to home because one sale met an error with nothing to retry.
            if (const auto self = weak.lock()) {
                self->m_Recovering = false;
                self->showPurchaseFailed([weak](MessageBox::Selected) {
                    if (const auto again = weak.lock())
                        again->next();
                });
            }
        });
}

void PendingSales::onStartPortwayTransactionFailed(int errorCode) {
    failed(errorCode, {{100, "Error_Purchase_Failed"}, {222, "Error_Purchase_Over_Age"}, {237, "Error_Over_Gem_Limit"}},
           &PendingSales::startPortway);
}

void PendingSales::onFinishPortwayTransactionFailed(int errorCode) {
    // A listed code leaves the store transaction unfinished: the store delivers it again at the next registration.
    failed(errorCode,
           {{4, "Error_Invalid_Params"},
            {38, "Error_Money_Not_Exist"},
            {41, "Error_Shop_Not_Exist"},
            {88, "Error_Device_Info_Not_Exists"},
            {98, "Error_Invalid_Receipt"},
            {100, "Error_Purchase_Failed"}},
           &PendingSales::finishPortway);
}

void PendingSales::onPurchaseFailed() {
    Loading(false);
    OkBox(String::Empty(), ShopKit::L("Label_Menu_Shop_Buy_FailureJem"), nullptr);
}

void PendingSales::onPurchaseCancel() {
    Loading(false);
    OkBox(String::Empty(), ShopKit::L("Label_Menu_Shop_Buy_Cancel"), nullptr);
}

void PendingSales::onInitializeFailed_NoConsumedPurchaseExecute(const std::string&) {
    Loading(false);
    showPurchaseFailed();
}

void PendingSales::onInitializeSuccess() {
    Logger::info("[UI_Home] the store is ready");
}

void PendingSales::onInitializeSuccess_NoCosumedPurchaseExisted() {
    Logger::info("[UI_Home] the store holds no unconsumed purchase");
}

void PendingSales::onCheckProductListSuccess() {
    Logger::info("[UI_Home] the store's product list arrived");
}

void PendingSales::onCheckProductListFailed(const std::string& error) {
    Logger::info("[UI_Home] the store's product list failed: " + error);
}

void PendingSales::queryInventorySucceededNothing() {
    Logger::info("[UI_Home] the store's inventory holds no purchase");
}

void PendingSales::onGetDeveloperPayload(Tovrin1::Network::GetDeveloperPayloadResponse* response) {
    if (response == nullptr)
        return;
    if (Obj<Tovrin1::Sys::Purchase> store = Store())
        store->purchase(response->ProductId.value_or(""), response->DeveloperPayload.value_or(""));
}

void PendingSales::onGetDeveloperPayloadFailed(int errorCode) {
    Logger::error("[UI_Home] the developer payload was refused: " + std::to_string(errorCode));
    if (errorCode == 77) {
        OkBox(ShopKit::L("Error_Message"), ShopKit::L("Label_Menu_Shop_Buy_FailureJem"), [](MessageBox::Selected) {});
        return;
    }
    // Title goes back to the title; Retry has no request to repeat here, so it and None do nothing.
    CommonErrorHelper::answer(errorCode, nullptr);
}

void PendingSales::queryInventorySucceeded(const std::string& purchaseInfo, const std::string& signature) {
    const std::string product = ShopRules::ProductOfPurchaseData(purchaseInfo);
    if (product.empty()) {
        // Never logged whole: purchase data is as private as a receipt.
        Logger::warning("[UI_Home] a stored purchase whose data names no product stays pending");
        return;
    }
    m_Queue.push_back({product, std::string(), purchaseInfo, signature});
    next();
}

void PendingSales::onConsumePurchaseSucceeded() {
    Loading(false);
    // The message repeats the last finish reply; before any there is nothing to report (an empty name and 0 else).
    if (m_LastFinish)
        showCompleteMessage(*m_LastFinish);
    else
        Logger::warning("[UI_Home] the store reports a consumed purchase before any was finished");
}

void PendingSales::onConsumePurchaseFailed() {
    Loading(false);
    showPurchaseFailed();
}

} // namespace Tovrin1::Shop
