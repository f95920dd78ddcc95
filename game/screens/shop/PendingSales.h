#pragma once

// The home screen's recovery of gem sales the store has paid and the game server never credited. Registered as the
// store's notifier while the home screen shows (start / stop), it takes the transactions the store delivers again,
// one at a time: the shop row of the product, the player's OK on "Label_Menu_Shop_Buy_IncompleteJem" (or the
// promotion-code text), the portal's start and finish with the store receipt, then the store transaction that
// receipt names is finished and the credited item shown; after that box the store is asked again for the next.
// A failed finish leaves the store transaction unfinished, so the store delivers it at the next registration.
// A product the shop table lacks stays pending (logged). A sale with neither receipt nor purchase data has nothing
// to finish it with, so the store purchase of its product is started (the player's store sheet asks). Receipts are never logged. A
// developer payload given to the home starts the store purchase it names. Main thread only.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "game/menu/widgets/MessageBox.h"
#include "game/network/DefaultRequestListener.h"
#include "game/sys/Purchase.h"

namespace Tovrin1::Model {
class ShopItem;
}

namespace Tovrin1::Shop {

class PendingSales : public std::enable_shared_from_this<PendingSales>,
                     public Tovrin1::Network::GetDeveloperPayloadListener::IEventListener,
                     public Tovrin1::Network::StartPortwayTransactionListener::IEventListener,
                     public Tovrin1::Network::FinishPortwayTransactionListener::IEventListener,
                     public Tovrin1::Sys::IPurchaseNotify {
public:
    // Registers with the store (it answers at once and delivers every unfinished transaction again).
    void start();
    // Unregisters; what is queued is dropped (the store keeps it).
    void stop();
    bool isRecovering() const { return m_Recovering; }

    // ---- the store's notifications
    void onPurchaseFailed() override;
    void onPurchaseCancel() override;
    void onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt,
                                const std::string& purchaseInfo, const std::string& signature) override;
    // Hides the loading and shows the purchase failure.
    void onInitializeFailed_NoConsumedPurchaseExecute(const std::string&) override;
    // These five only write a line to the game log.
    void onInitializeSuccess() override;
    void onInitializeSuccess_NoCosumedPurchaseExisted() override;
    void onCheckProductListSuccess() override;
    void onCheckProductListFailed(const std::string& error) override;
    void queryInventorySucceededNothing() override;
    // The inventory's form: the product named by the purchase data's "productId", with no receipt. Purchase data
    // that is not such a JSON object leaves the purchase pending (logged).
    void queryInventorySucceeded(const std::string& purchaseInfo, const std::string& signature) override;
    void onConsumePurchaseSucceeded() override;
    void onConsumePurchaseFailed() override;

    // ---- the developer payload of a new store purchase: the purchase starts with it; code 77 says the purchase
    // failed, any other code goes to the common dialog (its Title returns to the title).
    void onGetDeveloperPayload(Tovrin1::Network::GetDeveloperPayloadResponse* response) override;
    void onGetDeveloperPayloadFailed(int errorCode) override;

    // ---- the portal's replies
    void onStartPortwayTransaction(Tovrin1::Network::StartPortwayTransactionResponse* response,
                                   const Tovrin1::Model::ShopItem* shopItem, const NString& receipt,
                                   const NString& purchaseInfo, const NString& signature) override;
    void onStartPortwayTransactionFailed(int errorCode) override;
    void onFinishPortwayTransaction(Tovrin1::Network::FinishPortwayTransactionResponse* response) override;
    void onFinishPortwayTransactionFailed(int errorCode) override;

private:
    struct Sale {
        std::string productId, receipt, purchaseInfo, signature;
    };
    void next();
    void onGetShopItem(const Tovrin1::Model::ShopItem* result, const Sale& sale);
    void startPortway();
    void finishPortway();
    // What the completion message tells of the portal's last finish reply (kept for the store's later report that
    // the purchase was consumed, which repeats the message).
    struct Finished {
        NString productId, name;
        int64_t count = 0;
        bool isUsed = false;
    };
    void showCompleteMessage(const Finished& finished);
    void showPurchaseFailed(MessageBox::ClickEventHandler onClose = nullptr);
    void failed(int errorCode, std::initializer_list<std::pair<int, const char*>> listed,
                void (PendingSales::*retry)());

    bool m_Registered = false;
    bool m_Recovering = false;
    std::deque<Sale> m_Queue;
    std::shared_ptr<Tovrin1::Model::ShopItem> m_ShopItem;
    Sale m_Sale;
    std::string m_PortwayTransId;
    std::optional<Finished> m_LastFinish;
};

} // namespace Tovrin1::Shop
