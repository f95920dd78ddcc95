#pragma once

// The gem purchase screen ("Menu_Shop_Jem"): the gem offers of the local shop table as rows, the free and paid
// balances, the running purchase amount and the campaign message. A sale runs through three parties in a fixed
// order: the game server opens a portal transaction ("/start_portway_transaction"), the store takes the payment,
// the server takes the store receipt and credits the gems ("/finish_portway_transaction"), and only then is the
// store transaction finished. A paid sale the server has not accepted stays unfinished in the store, which
// delivers it again at the next registration; the screen then registers that receipt without a second payment.
// Before the first purchase the screen asks once for the birth year and month ("/set_birthday").
//
// The store transaction finished is the one whose receipt the server accepted (named by the receipt's transaction
// identifier), never merely the last one delivered; redelivered sales are registered one at a time, and one whose
// product the shop table lacks stays pending (logged). Receipts are never logged.
//
// Hosts outside the menu scene (the duel's failure panel, the roulettes) activate the screen, hand it their back
// button (setDuelBackButton), enter it and wait for the button's end flag. Main thread only.

#include "game/menu/widgets/BoxKeys.h"
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/screens/HostBackButton.h"

class UILabel;
class ShopItemRef;
namespace Tovrin1::Network {
class FinishPortwayTransactionResponse;
class StartPortwayTransactionResponse;
class SetBirthdayResponse;
class GetDeveloperPayloadResponse;
} // namespace Tovrin1::Network

class UI_ShopJemItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ShopJemItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon;
    Obj<UILabel> iconCount;
    Obj<UILabel> count;
    Obj<UILabel> price;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::ShopItem> jemItem;

    // "Prefabs/UI/UI_ShopJemItem" under `parent` as "JemItem", filled, its taps going to `target`.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::ShopItem& item);
    void setShopItemData(const Tovrin1::Model::ShopItem& item);
    // The row's texts for an offer: gem count, bonus line, price line.
    static System::String CountText(const Tovrin1::Model::ShopItem& item);
    static System::String PriceText(const Tovrin1::Model::ShopItem& item);
    void onClick_JemItem();
};

class UI_ShopJem : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_ShopJem, MenuContents)
public:
    Obj<TavroEngine::GameObject> campaign;
    Obj<TavroEngine::GameObject> campaignMessage;
    Obj<TavroEngine::GameObject> purchaseAmount;
    Obj<TavroEngine::GameObject> purchaseAmountValue;
    Obj<TavroEngine::GameObject> specifiedCommercialButton;
    Obj<TavroEngine::GameObject> settlementButton;
    Obj<TavroEngine::GameObject> jemsParent;
    Obj<TavroEngine::GameObject> fundSettlementMethod;
    Obj<TavroEngine::GameObject> specificTrade;
    Obj<TavroEngine::GameObject> setBirthdayCheck;
    Obj<TavroEngine::GameObject> setBirthdayInput;
    Obj<TavroEngine::GameObject> setBirthdaySubmit;
    Obj<UILabel> birthYearLabel;
    Obj<UILabel> birthMonthLabel;
    Obj<UILabel> checkBirthYearMonth;
    Obj<TavroEngine::GameObject> FreeCountJem;
    Obj<TavroEngine::GameObject> NotFreeCountJem;

    // Sale state.
    std::shared_ptr<Tovrin1::Model::ShopItem> shopItemData;
    std::string portwayTransId;
    HostBackButtonPtr m_DuelBackButton;
    int32_t BirthYear = 0, BirthMonth = 0;
    std::shared_ptr<Tovrin1::Model::ShopItem> ShopItem;
    std::string Receipt, PurchaseInfo, Signature;
    std::shared_ptr<Tovrin1::Network::FinishPortwayTransactionResponse> PortweyResponse;

    // Return presses the shown birthday panel's decide button, as a tap on it would; Escape stays the screen's back.
    void Update();
    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setDuelBackButton(HostBackButtonPtr button) { m_DuelBackButton = std::move(button); }

    // Buttons.
    // Sent by name by an offer row with its offer.
    void onClick_JemItem(Ref<ShopItemRef> jemItem);
    void onClick_Settlement();
    void onClick_SpecifiedCommercialTransaction();
    void onClick_WindowButton();
    void onClick_SetBirthdayStartInput();
    void onClick_SetBirthdayFinishInput();
    void onClick_UpBirthYear();
    void onClick_DownBirthYear();
    void onClick_UpBirthMonth();
    void onClick_DownBirthMonth();
    void onClick_SetBirthdaySubmit();
    void onClick_SetBirthdaySubmitBack();
    void onClick_Back();

    // Replies.
    void onGetShopItemList(std::vector<Tovrin1::Model::ShopItem> list);
    void onGetShopItem(const Tovrin1::Model::ShopItem* result, const std::string& receipt,
                       const std::string& purchaseInfo, const std::string& signature, const std::string& productId);
    void onStartPortwayTransaction(Tovrin1::Network::StartPortwayTransactionResponse* response,
                                   const Tovrin1::Model::ShopItem* shopItem, const std::string& receipt,
                                   const std::string& purchaseInfo, const std::string& signature);
    void onStartPortwayTransactionFailed(int errorCode);
    void onFinishPortwayTransaction(Tovrin1::Network::FinishPortwayTransactionResponse* response);
    void onFinishPortwayTransactionFailed(int errorCode);
    void onSetBirthday(Tovrin1::Network::SetBirthdayResponse* response);
    void onSetBirthdayFailed(int errorCode);

    // Store notifications.
    void onPurchaseFailed();
    void onPurchaseCancel();
    void onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt,
                                const std::string& purchaseInfo, const std::string& signature);
    void onInitializeSuccess();
    void queryInventorySucceeded(const std::string& purchaseInfo, const std::string& signature);
    void onGetDeveloperPayload(Tovrin1::Network::GetDeveloperPayloadResponse* response);
    void onGetDeveloperPayloadFailed(int errorCode);

    void setJemCount();
    void initializePurchae();
    void setBirthday();
    void showCompleteMessage();
    void showPurchaseFailed();
    void setClickBackHandler(IHostBackButton::ClickBackHandler handler);

    // The current calendar year of the device clock (tests set it).
    static int32_t (*s_CurrentYear)();
    // Redelivered sales waiting for their turn.
    size_t PendingRedeliveries() const { return m_Redelivered.size(); }

private:
    class Listener;
    struct Redelivered {
        std::string productId, receipt, purchaseInfo, signature;
    };
    void startPortway(const std::shared_ptr<Tovrin1::Model::ShopItem>& item, const std::string& receipt,
                      const std::string& purchaseInfo, const std::string& signature);
    void finishPortway();
    void nextRedelivered();
    void hideLoading();
    void lockHost(bool lock);
    void failedBox(const char* message, bool closeStartsNext);
    // A failed start or finish: the listed codes get their own box, every other the common dialog, whose Retry
    // runs `retry`.
    void callFailed(int errorCode, std::initializer_list<std::pair<int, const char*>> listed,
                    void (*retry)(UI_ShopJem&));
    void setCampaignMessage();

    std::shared_ptr<Listener> m_Listener;
    std::deque<Redelivered> m_Redelivered;
    bool m_Recovering = false; // a redelivered sale is being registered
    BoxKeys m_BirthdayKeys;    // the birthday panels' Return (shown() as each panel shows)
    bool m_BirthdaySent = false; // the birthday is on its way to the server
};
