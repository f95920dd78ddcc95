/*
 * Sells gems: it lists the offers, takes a sale through server and store, and asks for the
 * player's birth year and month first when the session has none. After the player's yes the server
 * opens a transaction, the store sells, the server finishes with the receipt, and then the store
 * transaction is completed. Listener brings the answers of both sides back to the screen. Sales
 * delivered outside the current purchase queue in m_Redelivered and are registered one at a time
 * under m_Recovering. ShopItem, Receipt, PurchaseInfo, Signature and portwayTransId describe the
 * sale being finished.
 */
#include "game/screens/shop/UI_ShopJem.h"

#include <chrono>
#include <ctime>

#include "engine/script/api/Application.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RegularHttpRequest.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/shop/ShopKit.h"
#include "game/screens/shop/ShopRules.h"
#include "game/sys/NowLoading.h"
#include "game/sys/Purchase.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

using ShopKit::L;
using ShopKit::SetLabel;
using ShopKit::SetText;
using ShopKit::Show;
using System::String;
using TavroEngine::GameObject;
using ShopRow = Tovrin1::Model::ShopItem;
using Tovrin1::Network::FinishPortwayTransactionResponse;
using Tovrin1::Network::RequestHelper;
using Tovrin1::Network::SetBirthdayResponse;
using Tovrin1::Network::StartPortwayTransactionResponse;
using Type = CommonErrorHelper::Type;

TAVRO_REGISTER_SCRIPT_CLASS(UI_ShopJemItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_ShopJemItem::icon, &UI_ShopJemItem::iconCount, &UI_ShopJemItem::count, &UI_ShopJemItem::price,
                 &UI_ShopJemItem::Target>();
    klass.Method<&UI_ShopJemItem::onClick_JemItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_ShopJem, "", "Tovrin1.dll") {
    klass.Fields<&UI_ShopJem::campaign, &UI_ShopJem::campaignMessage, &UI_ShopJem::purchaseAmount,
                 &UI_ShopJem::purchaseAmountValue, &UI_ShopJem::specifiedCommercialButton,
                 &UI_ShopJem::settlementButton, &UI_ShopJem::jemsParent, &UI_ShopJem::fundSettlementMethod,
                 &UI_ShopJem::specificTrade, &UI_ShopJem::setBirthdayCheck, &UI_ShopJem::setBirthdayInput,
                 &UI_ShopJem::setBirthdaySubmit, &UI_ShopJem::birthYearLabel, &UI_ShopJem::birthMonthLabel,
                 &UI_ShopJem::checkBirthYearMonth, &UI_ShopJem::FreeCountJem, &UI_ShopJem::NotFreeCountJem>();
    // The offer rows reach this method by its name through SendMessage, so the name here and the
    // text in the row's click must stay the same.
    klass.Method<&UI_ShopJem::onClick_JemItem>();
    klass.Method<&UI_ShopJem::onClick_Settlement>();
    klass.Method<&UI_ShopJem::onClick_SpecifiedCommercialTransaction>();
    klass.Method<&UI_ShopJem::onClick_WindowButton>();
    klass.Method<&UI_ShopJem::onClick_SetBirthdayStartInput>();
    klass.Method<&UI_ShopJem::onClick_SetBirthdayFinishInput>();
    klass.Method<&UI_ShopJem::onClick_UpBirthYear>();
    klass.Method<&UI_ShopJem::onClick_DownBirthYear>();
    klass.Method<&UI_ShopJem::onClick_UpBirthMonth>();
    klass.Method<&UI_ShopJem::onClick_DownBirthMonth>();
    klass.Method<&UI_ShopJem::onClick_SetBirthdaySubmit>();
    klass.Method<&UI_ShopJem::onClick_SetBirthdaySubmitBack>();
    klass.Method<&UI_ShopJem::onClick_Back>();
}

namespace {
// Gives 0 for a missing label or a text that does not begin with a number. Trailing text is
// ignored: "1990x" gives 1990.
int32_t ParseInt(const Obj<UILabel>& label) {
    if (label == nullptr)
        return 0;
    try {
        return int32_t(std::stol(label->text().ToUTF8()));
    } catch (const std::exception&) {
        return 0;
    }
}
// With no message box to show, the handler runs at once as if Ok had been pressed, so a flow that
// continues from the box does not stall. The handler may be null.
void OkBox(const String& caption, const String& message, MessageBox::ClickEventHandler handler) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->ok(caption, message, String(MessageBox::Default_Ok_Text), std::move(handler), MessageBox::Selected::Ok);
    else if (handler)
        handler(MessageBox::Selected::Ok);
}
// Entry and leaving both ask this before they touch the regular request, so its pause and its
// resumption apply to the same level.
bool InMainMenu() {
    return TavroEngine::Application::loadedLevelName() == String(u"QRT_MainMenu");
}
Obj<Tovrin1::Sys::Purchase> Store() {
    return Tovrin1::Sys::Purchase::Instance();
}
int32_t DeviceYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 124 stands for 2024.
    return local.tm_year + 1900;
}
} // namespace

// The year steppers call through this pointer on each tap, so the limit follows the clock even
// while the panel is open.
int32_t (*UI_ShopJem::s_CurrentYear)() = DeviceYear;

// The screen's side of its calls and of the store: every answer goes back to the screen while it exists.
class UI_ShopJem::Listener : public Tovrin1::Network::StartPortwayTransactionListener::IEventListener,
                             public Tovrin1::Network::FinishPortwayTransactionListener::IEventListener,
                             public Tovrin1::Network::SetBirthdayListener::IEventListener,
                             public Tovrin1::Network::GetDeveloperPayloadListener::IEventListener,
                             public Tovrin1::Sys::IPurchaseNotify {
public:
    explicit Listener(Obj<UI_ShopJem> screen) : m_Screen(std::move(screen)) {}
    void onStartPortwayTransaction(StartPortwayTransactionResponse* r, const ShopRow* item, const NString& receipt,
                                   const NString& info, const NString& signature) override {
        // Absent texts become empty ones here, because the screen tells a paid sale from a new one
        // by whether receipt and purchase data are empty.
        if (m_Screen != nullptr)
            m_Screen->onStartPortwayTransaction(r, item, receipt.value_or(""), info.value_or(""),
                                                signature.value_or(""));
    }
    void onStartPortwayTransactionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onStartPortwayTransactionFailed(code);
    }
    void onFinishPortwayTransaction(FinishPortwayTransactionResponse* r) override {
        if (m_Screen != nullptr)
            m_Screen->onFinishPortwayTransaction(r);
    }
    void onFinishPortwayTransactionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onFinishPortwayTransactionFailed(code);
    }
    void onSetBirthday(SetBirthdayResponse* r) override {
        if (m_Screen != nullptr)
            m_Screen->onSetBirthday(r);
    }
    void onSetBirthdayFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onSetBirthdayFailed(code);
    }
    void onGetDeveloperPayload(Tovrin1::Network::GetDeveloperPayloadResponse* r) override {
        if (m_Screen != nullptr)
            m_Screen->onGetDeveloperPayload(r);
    }
    void onGetDeveloperPayloadFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onGetDeveloperPayloadFailed(code);
    }
    void onPurchaseFailed() override {
        if (m_Screen != nullptr)
            m_Screen->onPurchaseFailed();
    }
    void onPurchaseCancel() override {
        if (m_Screen != nullptr)
            m_Screen->onPurchaseCancel();
    }
    void onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt, const std::string& info,
                                const std::string& signature) override {
        if (m_Screen != nullptr)
            m_Screen->onPurchaseStoreSuccess(productId, receipt, info, signature);
    }
    void onInitializeSuccess() override {
        if (m_Screen != nullptr)
            m_Screen->onInitializeSuccess();
    }
    void onInitializeFailed_NoConsumedPurchaseExecute(const std::string&) override {
        if (m_Screen == nullptr)
            return;
        // The wait ends before the box appears: without these two calls the loading display and
        // the locked host button would outlast the failure.
        m_Screen->hideLoading();
        m_Screen->lockHost(false);
        m_Screen->showPurchaseFailed();
    }
    // The offers shown come from the server's gem list, so the store's own product check changes
    // nothing on the screen.
    void onCheckProductListSuccess() override {}
    void onCheckProductListFailed(const std::string&) override {}
    void queryInventorySucceeded(const std::string& purchaseInfo, const std::string& signature) override {
        if (m_Screen != nullptr)
            m_Screen->queryInventorySucceeded(purchaseInfo, signature);
    }
    void queryInventorySucceededNothing() override {
        // No stored purchase is waiting, so the screen goes straight on to load the offers, as
        // after a successful start of the store.
        if (m_Screen != nullptr)
            m_Screen->onInitializeSuccess();
    }
    void onConsumePurchaseSucceeded() override {
        if (m_Screen == nullptr)
            return;
        m_Screen->hideLoading();
        m_Screen->showCompleteMessage();
    }
    void onConsumePurchaseFailed() override {
        if (m_Screen == nullptr)
            return;
        m_Screen->hideLoading();
        m_Screen->showPurchaseFailed();
    }

private:
    Obj<UI_ShopJem> m_Screen;
};

// ---- the offer row ----------------------------------------------------------------------------------------------

Obj<GameObject> UI_ShopJemItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                       const ShopRow& item) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_ShopJemItem"), String(u"JemItem"), parent, true);
    // A prefab without the row component is logged and still returned, with neither data nor
    // target; if no object was made, the result is null.
    Obj<UI_ShopJemItem> row = go != nullptr ? go->GetComponent<UI_ShopJemItem>() : Obj<UI_ShopJemItem>();
    if (row == nullptr) {
        Logger::warning("[UI_ShopJemItem] no row layout");
        return go;
    }
    row->setShopItemData(item);
    row->Target = target;
    return go;
}

// A count of 10 with 2 extra uses the text with both numbers; with 0 extra it uses the text with
// the count alone.
String UI_ShopJemItem::CountText(const ShopRow& item) {
    if (item.ExtraCount != 0)
        return String::Format(L("Label_Menu_Shop_Jem_Item_Jem"), item.Count, item.ExtraCount);
    return String::Format(L("Label_Menu_Shop_Jem_Item_Jem_OnePrice"), item.Count);
}

// A discounted offer shows both prices: with Price 1000 and DiscountPrice 800 the row names both,
// and the confirmation names the 800 that ChargedPrice picks.
String UI_ShopJemItem::PriceText(const ShopRow& item) {
    if (item.IsDiscount)
        return String::Format(L("Label_Menu_Shop_Jem_Item_Discount_Price"), item.Price, item.DiscountPrice);
    return String::Format(L("Label_Menu_Shop_Jem_Item_Price"), item.Price);
}

void UI_ShopJemItem::setShopItemData(const ShopRow& item) {
    // The row keeps its own copy, since the list it was built from is gone once the rows are made.
    // A tap passes this same copy on.
    jemItem = std::make_shared<ShopRow>(item);
    if (iconCount != nullptr)
        iconCount->set_text(String::Format(L("Label_Menu_Shop_Jem_Item_Icon_Count"), item.Count));
    if (count != nullptr)
        count->set_text(CountText(item));
    if (price != nullptr)
        price->set_text(PriceText(item));
}

void UI_ShopJemItem::onClick_JemItem() {
    // The offer goes to whatever on the target answers the name, wrapped as the message's one script object.
    if (Target != nullptr && jemItem)
        Target->SendMessage(String(u"onClick_JemItem"), Ref<System::Object>(MakeRef<ShopItemRef>(jemItem)));
}

// ---- entry and the offer list -----------------------------------------------------------------------------------

void UI_ShopJem::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The listener is made on the first entry and kept for later ones.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_ShopJem>(this));
    setClickBackHandler(IHostBackButton::ClickBackHandler(Obj<UI_ShopJem>(this), [](UI_ShopJem& s) { s.onClick_Back(); }));
    setJemCount();
    // What an earlier visit left must go: a failed start decides by Receipt and PurchaseInfo
    // whether its retry is for a paid sale, so old values would make a new sale look paid.
    Receipt.clear();
    PurchaseInfo.clear();
    Signature.clear();
    m_Redelivered.clear();
    // Left true, this flag would keep nextRedelivered from taking up any waiting sale.
    m_Recovering = false;
    m_BirthdaySent = false;
    Show(setBirthdayCheck, false);
    Show(setBirthdayInput, false);
    Show(setBirthdaySubmit, false);
    m_BirthdaySent = false;
    const gv* g = gv::Instance();
    // Without session data the amount stays hidden, though its text is still set, with 0.
    Show(purchaseAmount, g != nullptr && g->IsDisplayPurchaseAmount);
    SetText(purchaseAmountValue,
            String::Format(L("Label_Menu_Shop_Jem_PurchaseAmountValue"), g != nullptr ? g->PurchaseAmount : 0));
    setCampaignMessage();
    Show(fundSettlementMethod, false);
    Show(specificTrade, false);
    // When the birth month is already recorded the store starts now. Otherwise the store is left
    // alone until onSetBirthday has the server's answer.
    if (g != nullptr && g->IsBirthYearMonth) {
        initializePurchae();
    } else {
        // The steppers start from the numbers written in the labels, so the fields agree with what
        // the player sees before the first tap.
        BirthYear = ParseInt(birthYearLabel);
        BirthMonth = ParseInt(birthMonthLabel);
        Show(setBirthdayCheck, true);
        // One key helper serves all three birthday panels, so it is told each time another panel
        // comes up.
        m_BirthdayKeys.shown();
        // These stay hidden during the birthday steps; onSetBirthday brings them back.
        Show(campaign, false);
        Show(specifiedCommercialButton, false);
        Show(settlementButton, false);
        if (Obj<CommonInformation> header = CommonInformation::Instance())
            header->changeCommonTitle(L("Menu_Shop_Jem_CheckBirthday_Title"));
    }
    // In the main menu the regular request sleeps while this screen is open. onLeave undoes both
    // calls, so a change to one side needs the same change on the other.
    if (const auto sender = Tovrin1::Network::RegularHttpRequest::Instance(); InMainMenu() && sender != nullptr) {
        sender->sleep();
        sender->setResumeRequest(false);
    }
    startFadeIn();
}

void UI_ShopJem::onLeave(CompleteEventHandler handler) {
    if (const auto sender = Tovrin1::Network::RegularHttpRequest::Instance(); InMainMenu() && sender != nullptr) {
        sender->resume(false);
        sender->setResumeRequest(true);
    }
    // Ends the store's work for this screen, which was started with a plain pointer to the
    // screen's listener.
    if (Obj<Tovrin1::Sys::Purchase> store = Store())
        store->terminate();
    // This drops the waiting sales from memory alone: complete is called after the server has
    // accepted a sale, so none of these has been completed here.
    m_Redelivered.clear();
    m_Recovering = false;
    if (jemsParent != nullptr)
        destroyAllChilds(jemsParent);
    MenuContents::onLeave(std::move(handler));
}

// A missing session or message key gives an empty text. It is set on entry and again when the
// offers arrive, so it follows the session's data at that moment.
void UI_ShopJem::setCampaignMessage() {
    const gv* g = gv::Instance();
    SetText(campaignMessage, g != nullptr && g->PurchaseCampaignMessageKey ? L(g->PurchaseCampaignMessageKey)
                                                                           : String::Empty());
}

// Shows 0 for both kinds without session data. It runs on entry and again when a sale's result box
// closes.
void UI_ShopJem::setJemCount() {
    const gv* g = gv::Instance();
    SetText(FreeCountJem, String::Format(L("Label_Menu_FreeJem_Count"),
                                         String::FromUTF8(std::to_string(g != nullptr ? g->FreeJem : 0))));
    SetText(NotFreeCountJem, String::Format(L("Label_Menu_NotFreeJem_Count"),
                                            String::FromUTF8(std::to_string(g != nullptr ? g->NotFreeJem : 0))));
}

void UI_ShopJem::initializePurchae() {
    // The chosen offer is forgotten before the store starts, so a sale delivered during the start
    // matches nothing and takes the redelivery path.
    shopItemData = nullptr;
    if (Obj<Tovrin1::Sys::Purchase> store = Store())
        store->initializePurchae(m_Listener.get());
    else
        Logger::warning("[UI_ShopJem] no store service");
}

void UI_ShopJem::onInitializeSuccess() {
    Obj<UI_ShopJem> self(this);
    try {
        // This answer comes by callback and not through Listener, so the callback tests the screen
        // itself.
        RequestHelper::getShopGemList([self](std::vector<ShopRow> list) {
            if (self != nullptr)
                self->onGetShopItemList(std::move(list));
        });
    } catch (const System::Exception&) {
        CommonErrorHelper::answer(218, nullptr); // a read is not sent again: no retry
    }
}

void UI_ShopJem::onGetShopItemList(std::vector<ShopRow> list) {
    // An answer that arrives when the screen is no longer active is dropped, so no rows are built
    // on a closed screen.
    if (!gameObject()->activeSelf())
        return;
    if (jemsParent != nullptr)
        destroyAllChilds(jemsParent);
    setCampaignMessage();
    for (const ShopRow& item : list)
        UI_ShopJemItem::create(jemsParent, gameObject(), item);
    if (jemsParent == nullptr)
        return;
    // The rows' grid sits under its scroll view (or is it): the grid is laid out and the view returned to its start.
    // A layout without a scroll view still gets its rows laid out.
    Obj<GameObject> view = jemsParent;
    if (view->GetComponent<UIScrollView>() == nullptr)
        if (Obj<TavroEngine::Transform> up = jemsParent->transform()->parent())
            view = up->gameObject();
    if (view->GetComponent<UIScrollView>() != nullptr)
        TavroLibs::LoomUtils::resetScroll(view, jemsParent);
    else if (jemsParent->GetComponent<UIGrid>() != nullptr)
        TavroLibs::LoomUtils::reposition(jemsParent);
}

// ---- a sale -----------------------------------------------------------------------------------------------------

void UI_ShopJem::onClick_JemItem(Ref<ShopItemRef> offer) {
    if (offer == nullptr || offer->row() == nullptr)
        return;
    const ShopRow& jemItem = *offer->row();
    Obj<Tovrin1::Sys::Purchase> store = Store();
    // Checked before anything is remembered or asked, so a device without a usable store gets the
    // explanation and no sale begins.
    if (store == nullptr || !store->isSupported()) {
        OkBox(String::Empty(), L("Label_Menu_Shop_NotBuy_PurchaseProcedure"), nullptr);
        return;
    }
    // This copy is what the yes answer sends and what onPurchaseStoreSuccess later compares with
    // the delivered product.
    shopItemData = std::make_shared<ShopRow>(jemItem);
    const int64_t price = ShopRules::ChargedPrice(jemItem);
    const String message =
        jemItem.ExtraCount != 0
            ? String::Format(L("Label_Menu_Shop_Jem_Buy_Confirm"), jemItem.Count, jemItem.ExtraCount, price)
            : String::Format(L("Label_Menu_Shop_Jem_Buy_Confirm_OnePrice"), jemItem.Count, price);
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    Obj<UI_ShopJem> self(this);
    box->yesNo(String::Empty(), message, String(u"Label_Menu_Shop_Jem_Buy_Yes"), String(MessageBox::Default_Cancel_Text),
               [self](MessageBox::Selected selected) {
                   // The offer is tested again because a failure, a cancel or a restart of the
                   // store clears it, and one may come while the question is open.
                   if (self == nullptr || selected != MessageBox::Selected::Yes || !self->shopItemData)
                       return;
                   if (Obj<NowLoading> loading = NowLoading::Instance())
                       loading->show();
                   // The host's back button stays locked during the sale; the finish answer and
                   // the failure and cancel paths release it.
                   self->lockHost(true);
                   // Three empty texts mark a sale that has not been paid yet.
                   self->startPortway(self->shopItemData, "", "", "");
               },
               MessageBox::Selected::No);
}

void UI_ShopJem::startPortway(const std::shared_ptr<ShopRow>& item, const std::string& receipt,
                              const std::string& purchaseInfo, const std::string& signature) {
    // The receipt texts travel with the request and come back with its answer, where they decide
    // the next step.
    RequestHelper::startPortwayTransaction(m_Listener, item, receipt, purchaseInfo, signature);
}

void UI_ShopJem::onStartPortwayTransaction(StartPortwayTransactionResponse* response, const ShopRow* shopItem,
                                           const std::string& receipt, const std::string& purchaseInfo,
                                           const std::string& signature) {
    // Kept for finishPortway, which names the server's transaction by this id.
    portwayTransId = response != nullptr ? response->PortwayTransId.value_or("") : "";
    // The answer's item is a plain pointer, so the screen keeps a copy that lasts until the sale
    // is finished.
    ShopItem = shopItem != nullptr ? std::make_shared<Tovrin1::Model::ShopItem>(*shopItem) : nullptr;
    Receipt = receipt;
    PurchaseInfo = purchaseInfo;
    Signature = signature;
    // Both must be empty for a new sale. A purchase from the store's inventory has no receipt but
    // does have purchase data, and testing the receipt alone would send it to be bought again.
    if (receipt.empty() && purchaseInfo.empty()) {
        if (Obj<Tovrin1::Sys::Purchase> store = Store(); store != nullptr && ShopItem)
            store->purchase(ShopItem->ProductKey.value_or(""), "");
        return;
    }
    finishPortway(); // paid already: the store is not asked again
}

void UI_ShopJem::finishPortway() {
    // Everything sent comes from fields, so calling this again repeats the same request. That is
    // what the retry after a failed finish relies on.
    RequestHelper::finishPortwayTransaction(m_Listener, portwayTransId, ShopItem ? ShopItem->Id : NString(std::string()),
                                            Receipt, PurchaseInfo, Signature);
}

void UI_ShopJem::onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt,
                                        const std::string& purchaseInfo, const std::string& signature) {
    // Only the product just chosen, with no recovery under way, counts as the current sale. With
    // product "a" chosen, "a" is finished at once; "b", or "a" during a recovery, goes to the
    // queue.
    if (shopItemData && !m_Recovering && productId == shopItemData->ProductKey.value_or("")) {
        ShopItem = shopItemData;
        Receipt = receipt;
        PurchaseInfo = purchaseInfo;
        Signature = signature;
        // Cleared so that a second delivery of the same product is queued and not taken for this
        // sale.
        shopItemData = nullptr;
        // Called after the fields are filled, since the request is built from them.
        finishPortway();
        return;
    }
    // A transaction the store delivers again (paid earlier, never accepted): registered one at a time.
    m_Redelivered.push_back({productId, receipt, purchaseInfo, signature});
    nextRedelivered();
}

void UI_ShopJem::nextRedelivered() {
    // Callers may call this at any time: it does nothing while a sale is being registered, when
    // none waits, or when the screen is inactive.
    if (m_Recovering || m_Redelivered.empty() || !gameObject()->activeSelf())
        return;
    // Copied, because removing the front entry destroys it and the request below still needs its
    // texts.
    const Redelivered next = m_Redelivered.front();
    m_Redelivered.pop_front();
    // Set before the request, so a delivery that arrives meanwhile waits its turn.
    m_Recovering = true;
    Obj<UI_ShopJem> self(this);
    try {
        RequestHelper::getShopItem(
            [self, productId = next.productId](std::optional<ShopRow> result, const NString& receipt,
                                               const NString& info, const NString& signature) {
                if (self != nullptr)
                    self->onGetShopItem(result ? &*result : nullptr, receipt.value_or(""), info.value_or(""),
                                        signature.value_or(""), productId);
            },
            next.productId, next.receipt, next.purchaseInfo, next.signature);
    } catch (const System::Exception&) {
        // The flag is released so that later deliveries are not blocked. The sale has left the
        // queue, but it has not been completed in the store.
        m_Recovering = false;
        Logger::warning("[UI_ShopJem] no shop table to register a pending sale against");
    }
}

void UI_ShopJem::queryInventorySucceeded(const std::string& purchaseInfo, const std::string& signature) {
    // A stored purchase named by its data, not by a receipt: registered as a redelivered sale is.
    const std::string product = ShopRules::ProductOfPurchaseData(purchaseInfo);
    if (product.empty()) {
        // Never logged whole: purchase data is as private as a receipt.
        Logger::warning("[UI_ShopJem] a stored purchase whose data names no product stays pending");
        return;
    }
    // The receipt stays empty; the purchase data alone makes onStartPortwayTransaction treat the
    // sale as paid.
    m_Redelivered.push_back({product, std::string(), purchaseInfo, signature});
    nextRedelivered();
}

void UI_ShopJem::onGetDeveloperPayload(Tovrin1::Network::GetDeveloperPayloadResponse* response) {
    if (response == nullptr)
        return;
    if (Obj<Tovrin1::Sys::Purchase> store = Store())
        store->purchase(response->ProductId.value_or(""), response->DeveloperPayload.value_or(""));
}

void UI_ShopJem::onGetDeveloperPayloadFailed(int errorCode) {
    Logger::error("[UI_ShopJem] the developer payload was refused: " + std::to_string(errorCode));
    if (errorCode == 77) {
        OkBox(L("Error_Message"), L("Label_Menu_Shop_Buy_FailureJem"), nullptr);
        return;
    }
    // Title goes back to the title; there is no request of the screen's own to repeat.
    CommonErrorHelper::answer(errorCode, nullptr);
}

void UI_ShopJem::onGetShopItem(const ShopRow* result, const std::string& receipt, const std::string& purchaseInfo,
                               const std::string& signature, const std::string& productId) {
    if (result == nullptr) {
        // Left unfinished in the store, so it comes back once the shop table knows the product.
        Logger::warning("[UI_ShopJem] a pending sale of product " + productId +
                        " that the shop table does not list stays pending");
        // Cleared before the next call, which would otherwise return at once and leave the
        // remaining sales waiting.
        m_Recovering = false;
        nextRedelivered();
        return;
    }
    // The recovered item takes the place of the chosen offer, so a retry of a failed start finds
    // it. m_Recovering stays true, so a delivery of the same product is still queued.
    shopItemData = std::make_shared<Tovrin1::Model::ShopItem>(*result);
    Receipt = receipt;
    PurchaseInfo = purchaseInfo;
    Signature = signature;
    const gv* g = gv::Instance();
    // This decides the wording of the box alone; a promotion item is registered in the same way as
    // a paid one.
    const bool promotion = g != nullptr && g->isPromotionCodeProduct(result->ProductKey);
    Obj<UI_ShopJem> self(this);
    auto item = shopItemData;
    OkBox(String::Empty(), L(promotion ? "Label_Menu_Shop_Get_Promotion_Code_Item" : "Label_Menu_Shop_Buy_IncompleteJem"),
          [self, item, receipt, purchaseInfo, signature](MessageBox::Selected) {
              if (self != nullptr)
                  self->startPortway(item, receipt, purchaseInfo, signature);
          });
}

void UI_ShopJem::onFinishPortwayTransaction(FinishPortwayTransactionResponse* response) {
    lockHost(false);
    const gv* g = gv::Instance();
    SetText(purchaseAmountValue,
            String::Format(L("Label_Menu_Shop_Jem_PurchaseAmountValue"), g != nullptr ? g->PurchaseAmount : 0));
    PortweyResponse = response != nullptr ? std::make_shared<FinishPortwayTransactionResponse>(*response) : nullptr;
    // The store transaction finished is the one this receipt came with.
    const std::string accepted = Receipt;
    ShopItem = nullptr;
    Receipt.clear();
    PurchaseInfo.clear();
    Signature.clear();
    hideLoading();
    if (Obj<Tovrin1::Sys::Purchase> store = Store())
        store->complete(accepted);
    // Cleared before the result box, whose handler asks for the next waiting sale; with no box to
    // show, that handler runs at once.
    m_Recovering = false;
    showCompleteMessage();
}

void UI_ShopJem::showCompleteMessage() {
    String message;
    const gv* g = gv::Instance();
    const auto& r = PortweyResponse;
    // A promotion product gets its own text, chosen by whether the code was already used. Other
    // sales name the item and count, or an empty name and 0 when the server's answer carried no
    // data.
    if (r && g != nullptr && g->isPromotionCodeProduct(r->PrductId))
        message = L(r->IsUsed ? "Label_Menu_Shop_Jem_Promotion_Code_Already_Used"
                              : "Label_Menu_Shop_Jem_Promotion_Code_Item_Get_Result");
    else
        message = String::Format(L("Label_Menu_Shop_Jem_Buy_Result"), r ? L(r->Name) : String::Empty(),
                                 r ? r->Count : 0);
    Obj<UI_ShopJem> self(this);
    OkBox(String::Empty(), message, [self](MessageBox::Selected) {
        if (self == nullptr)
            return;
        // Closing the box refreshes the counts, restarts the store, whose success loads the offers
        // again, and then takes up the next waiting sale.
        self->setJemCount();
        self->initializePurchae();
        self->nextRedelivered();
    });
}

void UI_ShopJem::showPurchaseFailed() {
    OkBox(String(u"Failed"), L("Label_Menu_Shop_CanNotBuy_Jem"), nullptr);
}

void UI_ShopJem::hideLoading() {
    if (Obj<NowLoading> loading = NowLoading::Instance())
        loading->hide();
}

void UI_ShopJem::lockHost(bool lock) {
    // Without a host button there is nothing to lock, and the call does nothing.
    if (m_DuelBackButton)
        m_DuelBackButton->set_IsLock(lock);
}

void UI_ShopJem::failedBox(const char* message, bool closeStartsNext) {
    Obj<UI_ShopJem> self(this);
    OkBox(String(u"Failed"), L(message), [self, closeStartsNext](MessageBox::Selected) {
        // The next waiting sale starts when this box is closed, so its own box does not compete
        // with this one.
        if (self != nullptr && closeStartsNext)
            self->nextRedelivered();
    });
}

void UI_ShopJem::onPurchaseFailed() {
    hideLoading();
    lockHost(false);
    OkBox(String::Empty(), L("Label_Menu_Shop_Buy_FailureJem"), nullptr);
    // Forgotten, so if the store delivers this product later it is handled as a redelivery.
    shopItemData = nullptr;
}

void UI_ShopJem::onPurchaseCancel() {
    hideLoading();
    lockHost(false);
    OkBox(String::Empty(), L("Label_Menu_Shop_Buy_Cancel"), nullptr);
    shopItemData = nullptr;
}

void UI_ShopJem::callFailed(int errorCode, std::initializer_list<std::pair<int, const char*>> listed,
                            void (*retry)(UI_ShopJem&)) {
    hideLoading();
    lockHost(false);
    // The flag is remembered and then cleared, so the failed sale no longer blocks the queue. If a
    // recovered sale fails with a listed code, its box shows and closing it starts the next one.
    const bool recovering = m_Recovering;
    m_Recovering = false;
    for (const auto& [code, message] : listed)
        if (code == errorCode) {
            failedBox(message, recovering);
            return;
        }
    Obj<UI_ShopJem> self(this);
    CommonErrorHelper::answer(
        errorCode,
        [self, recovering, retry] {
            if (self == nullptr)
                return;
            // Restored before the request goes out again, so a repeated recovery holds back the
            // other waiting sales as it did the first time.
            self->m_Recovering = recovering;
            retry(*self);
        },
        [self] {
            if (self != nullptr)
                self->showPurchaseFailed();
        });
}

void UI_ShopJem::onStartPortwayTransactionFailed(int errorCode) {
    callFailed(errorCode, {{237, "Error_Over_Gem_Limit"}, {100, "Error_Purchase_Failed"}, {222, "Error_Purchase_Over_Age"}},
               [](UI_ShopJem& s) {
                   if (Obj<NowLoading> loading = NowLoading::Instance())
                       loading->show();
                   // With neither receipt nor purchase data the sale is still unpaid and goes out
                   // with three empty texts; otherwise the same proof is sent again.
                   const bool none = s.Receipt.empty() && s.PurchaseInfo.empty();
                   s.startPortway(s.shopItemData, none ? "" : s.Receipt, none ? "" : s.PurchaseInfo,
                                  none ? "" : s.Signature);
               });
}

// The retry repeats the finish alone, with the transaction id and receipt still held in the
// fields. No new transaction is opened and the store is not asked to sell again.
void UI_ShopJem::onFinishPortwayTransactionFailed(int errorCode) {
    // A listed code leaves the store transaction unfinished: the store delivers it again at the next registration.
    callFailed(errorCode,
               {{4, "Error_Invalid_Params"}, {38, "Error_Money_Not_Exist"}, {41, "Error_Shop_Not_Exist"},
                {88, "Error_Device_Info_Not_Exists"}, {98, "Error_Invalid_Receipt"}, {100, "Error_Purchase_Failed"}},
               [](UI_ShopJem& s) { s.finishPortway(); });
}

// ---- birthday ---------------------------------------------------------------------------------------------------

void UI_ShopJem::Update() {
    // A box over the panel (a refused request's message) answers the key itself.
    if (MessageBox::IsShowing())
        return;
    const auto shown = [](const Obj<TavroEngine::GameObject>& panel) { return panel != nullptr && panel->activeSelf(); };
    // One panel is handled per call: a key press that moves from the first panel to the second is
    // not also tested against the second in the same call.
    if (shown(setBirthdayCheck)) {
        if (m_BirthdayKeys.takeDecide())
            onClick_SetBirthdayStartInput();
    } else if (shown(setBirthdayInput)) {
        if (m_BirthdayKeys.takeDecide())
            onClick_SetBirthdayFinishInput();
    } else if (shown(setBirthdaySubmit)) {
        if (m_BirthdayKeys.takeDecide())
            onClick_SetBirthdaySubmit();
    }
}

void UI_ShopJem::onClick_SetBirthdayStartInput() {
    // The panels follow one another from check to input to submit, with one shown at a time.
    Show(setBirthdayCheck, false);
    Show(setBirthdayInput, true);
    m_BirthdayKeys.shown();
}

void UI_ShopJem::onClick_UpBirthYear() {
    // With 2024 as the current year, 2023 goes to 2024 and 2024 goes to 1900. The field is what
    // gets sent; the label repeats it.
    BirthYear = ShopRules::BirthYearUp(BirthYear, s_CurrentYear());
    if (birthYearLabel != nullptr)
        birthYearLabel->set_text(String::FromUTF8(std::to_string(BirthYear)));
}

void UI_ShopJem::onClick_DownBirthYear() {
    // With 2024 as the current year, 1901 goes to 1900 and 1900 goes to 2024.
    BirthYear = ShopRules::BirthYearDown(BirthYear, s_CurrentYear());
    if (birthYearLabel != nullptr)
        birthYearLabel->set_text(String::FromUTF8(std::to_string(BirthYear)));
}

void UI_ShopJem::onClick_UpBirthMonth() {
    // December goes on to January and leaves the year as it is.
    BirthMonth = ShopRules::BirthMonthUp(BirthMonth);
    if (birthMonthLabel != nullptr)
        birthMonthLabel->set_text(String::FromUTF8(std::to_string(BirthMonth)));
}

void UI_ShopJem::onClick_DownBirthMonth() {
    // January goes back to December, again without changing the year.
    BirthMonth = ShopRules::BirthMonthDown(BirthMonth);
    if (birthMonthLabel != nullptr)
        birthMonthLabel->set_text(String::FromUTF8(std::to_string(BirthMonth)));
}

void UI_ShopJem::onClick_SetBirthdayFinishInput() {
    // The last panel repeats the chosen year and month for the player to confirm; nothing has been
    // sent at this point.
    if (checkBirthYearMonth != nullptr)
        checkBirthYearMonth->set_text(
            String::Format(L("Message_Menu_Shop_Jem_BirthdaySubmit_YearMonth"), BirthYear, BirthMonth));
    Show(setBirthdayInput, false);
    Show(setBirthdaySubmit, true);
    m_BirthdayKeys.shown();
}

void UI_ShopJem::onClick_SetBirthdaySubmit() {
    // One request per panel: a second Return (or tap) while the answer is on its way sends nothing.
    if (m_BirthdaySent)
        return;
    m_BirthdaySent = true;
    // Going back through the host waits for the answer; the success and failure handlers both
    // unlock it.
    lockHost(true);
    setBirthday();
}

// Kept apart from the submit click, so a retry can send the same values without meeting the
// one-request test.
void UI_ShopJem::setBirthday() {
    RequestHelper::setBirthday(m_Listener, BirthYear, BirthMonth);
}

void UI_ShopJem::onSetBirthday(SetBirthdayResponse*) {
    lockHost(false);
    Show(setBirthdaySubmit, false);
    // Brings back what entry hid for the birthday steps, along with the normal title.
    Show(campaign, true);
    Show(specifiedCommercialButton, true);
    Show(settlementButton, true);
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->changeCommonTitle(L("Menu_Shop_Jem_Title"));
    const gv* g = gv::Instance();
    Show(purchaseAmount, g != nullptr && g->IsDisplayPurchaseAmount);
    // For a player who had to give a birthday, this is where the store first starts and the offers
    // get loaded.
    initializePurchae();
}

void UI_ShopJem::onSetBirthdayFailed(int errorCode) {
    // The host's button is free again and the panel's submit answers once more: a dialog closed with nothing
    // to do must not leave the player on a panel that can neither submit nor go back.
    lockHost(false);
    m_BirthdaySent = false;
    Obj<UI_ShopJem> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self == nullptr)
            return;
        // Set again before the repeat, so a tap on submit during the retry sends no second
        // request.
        self->m_BirthdaySent = true;
        self->setBirthday();
    });
}

void UI_ShopJem::onClick_SetBirthdaySubmitBack() {
    // All three panels are hidden, whichever was open, before the screen is left.
    Show(setBirthdayCheck, false);
    Show(setBirthdayInput, false);
    Show(setBirthdaySubmit, false);
    onClick_Back();
}

// ---- windows and back -------------------------------------------------------------------------------------------

void UI_ShopJem::onClick_Settlement() {
    // While the window is open, the back button closes it and does not leave the shop.
    setClickBackHandler(
        IHostBackButton::ClickBackHandler(Obj<UI_ShopJem>(this), [](UI_ShopJem& s) { s.onClick_WindowButton(); }));
    Show(fundSettlementMethod, true);
}

void UI_ShopJem::onClick_SpecifiedCommercialTransaction() {
    setClickBackHandler(
        IHostBackButton::ClickBackHandler(Obj<UI_ShopJem>(this), [](UI_ShopJem& s) { s.onClick_WindowButton(); }));
    Show(specificTrade, true);
}

void UI_ShopJem::onClick_WindowButton() {
    // One window is closed per press, the trade window first if both are open.
    if (specificTrade != nullptr && specificTrade->activeSelf())
        specificTrade->SetActive(false);
    else if (fundSettlementMethod != nullptr && fundSettlementMethod->activeSelf())
        fundSettlementMethod->SetActive(false);
    // Back leaves the screen again from here on; without this the button would keep trying to
    // close a window.
    setClickBackHandler(IHostBackButton::ClickBackHandler(Obj<UI_ShopJem>(this), [](UI_ShopJem& s) { s.onClick_Back(); }));
}

void UI_ShopJem::onClick_Back() {
    if (!m_DuelBackButton) {
        if (Obj<MenuController> menus = MenuController::Instance())
            menus->back();
    } else {
        // Under a host the screen does not move the menu itself: it marks the host's button as
        // ended and leaves the rest to the host.
        m_DuelBackButton->set_IsEnd(true);
    }
}

void UI_ShopJem::setClickBackHandler(IHostBackButton::ClickBackHandler handler) {
    // A host's button takes precedence over the common header, so a handler is set on one of them
    // and never on both.
    if (m_DuelBackButton)
        m_DuelBackButton->setCallBack(std::move(handler));
    else if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setClickBackHandler(std::move(handler));
}
