/*
 * Lists the offers that trade gems for items, confirms a chosen one, sends the exchange and shows
 * the balances before and after. Entering the screen stamps an entry time and reads the offers;
 * the rows, the confirm window and the request all use that one time, so the price stays the same
 * throughout. A tapped row sends itself to the screen, which keeps the row, its offer and its
 * price as the selection that later steps read. Each row looks up its own owned count
 * asynchronously, and the result window waits for that count in a coroutine. Confirming the result
 * starts again with a new time and list.
 */
#include "game/screens/shop/UI_Shop_GemExchange.h"

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/shop/ShopKit.h"
#include "game/screens/shop/ShopRules.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

using ShopKit::L;
using ShopKit::SetLabel;
using ShopKit::SetText;
using ShopKit::Show;
using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::GemExchange;
using Tovrin1::Network::GemExchangeItemResponse;
using Tovrin1::Network::RequestHelper;
using Type = CommonErrorHelper::Type;

TAVRO_REGISTER_SCRIPT_CLASS(UI_ShopGemExchangeItem, "", "Tovrin1.dll") {
    // GemExchangeData and the possession state are not registered here; setData fills them at run
    // time.
    klass.Fields<&UI_ShopGemExchangeItem::iconBg, &UI_ShopGemExchangeItem::icon, &UI_ShopGemExchangeItem::rarity,
                 &UI_ShopGemExchangeItem::name, &UI_ShopGemExchangeItem::count, &UI_ShopGemExchangeItem::priceGem,
                 &UI_ShopGemExchangeItem::objectPossessionCount, &UI_ShopGemExchangeItem::possessionCount,
                 &UI_ShopGemExchangeItem::saleIcon, &UI_ShopGemExchangeItem::Target>();
    klass.Method<&UI_ShopGemExchangeItem::onClick_GemExchangeItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Shop_GemExchange, "", "Tovrin1.dll") {
    klass.Fields<
        &UI_Shop_GemExchange::scrollView, &UI_Shop_GemExchange::listParent, &UI_Shop_GemExchange::confirmWindow,
        &UI_Shop_GemExchange::message, &UI_Shop_GemExchange::iconBg, &UI_Shop_GemExchange::icon,
        &UI_Shop_GemExchange::rarity, &UI_Shop_GemExchange::count, &UI_Shop_GemExchange::priceGem,
        &UI_Shop_GemExchange::possessionGem, &UI_Shop_GemExchange::executeButton, &UI_Shop_GemExchange::resultWindow,
        &UI_Shop_GemExchange::resultMessage, &UI_Shop_GemExchange::resultIconObject, &UI_Shop_GemExchange::resultIconBg,
        &UI_Shop_GemExchange::resultIcon, &UI_Shop_GemExchange::resultRarity,
        &UI_Shop_GemExchange::resultPossessionGemValue, &UI_Shop_GemExchange::resultPossessionGemResultValue,
        &UI_Shop_GemExchange::resultPossessionItemValue, &UI_Shop_GemExchange::resultPossessionItemResultValue,
        &UI_Shop_GemExchange::resultPossessionItemObject>();
    // The row sends this method's name as a string in SendMessage, so the two names have to stay
    // the same.
    klass.Method<&UI_Shop_GemExchange::onClick_GemExchangeItem>();
    klass.Method<&UI_Shop_GemExchange::onClick_Cancel>();
    klass.Method<&UI_Shop_GemExchange::onClick_Execute>();
    klass.Method<&UI_Shop_GemExchange::onClick_ResultConfirm>();
    klass.Method<&UI_Shop_GemExchange::onClick_Back>();
}

namespace {
const TavroEngine::Color kSaleColour(1.0f, 1.0f, 0.0f, 1.0f);
const TavroEngine::Color kPriceColour(1.0f, 1.0f, 1.0f, 1.0f);

// Thousands are separated and zero still prints a digit: 1234567 becomes "1,234,567" and 0 becomes
// "0".
String Grouped(int64_t v) {
    return String::Format(u"{0:#,0}", v);
}
// Icon background, rarity and icon of an offer, as its row shows them.
void SetIcon(const Obj<UISprite>& bg, const Obj<UISprite>& rarity, const Obj<GameObject>& icon, const GemExchange& g) {
    // Each part is optional: a layout without one of these widgets still gets the others filled.
    if (bg != nullptr)
        bg->set_spriteName(MenuHelper::getIconBgSpriteName(g.ItemType, g.Rarity, g.IconBackground));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(g.Rarity));
    if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr && icon != nullptr)
        helper->loadIcon(icon, g.AssetName().value_or(std::string()));
}
// Gives null for a missing array or an index past its end, so a layout with fewer slots does not
// read out of bounds. Negative indexes are not checked; the callers pass only 0 or 1.
template <class T> Obj<T> SlotAt(const Ref<System::Array<Obj<T>>>& array, int32_t i) {
    return array != nullptr && i < array->Length() ? (*array)[i] : Obj<T>();
}
} // namespace

// Carries the server's answer to the screen. One listener serves all exchanges, retries included,
// and drops an answer once its screen is gone.
class UI_Shop_GemExchange::Listener : public Tovrin1::Network::GemExchangeItemListener::IEventListener {
public:
    explicit Listener(Obj<UI_Shop_GemExchange> screen) : m_Screen(std::move(screen)) {}
    void onGemExchangeItem(GemExchangeItemResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onGemExchangeItem(response);
    }
    void onGemExchangeItemFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onGemExchangeItemFailed(code);
    }

private:
    Obj<UI_Shop_GemExchange> m_Screen;
};

// ---- the row ----------------------------------------------------------------------------------------------------

Obj<GameObject> UI_ShopGemExchangeItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                               const GemExchange& gemExchange, const System::DateTime& shopEntryTime) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_ShopGemExchangeItem"),
                                               String(u"UI_ShopGemExchangeItem"), parent, true);
    Obj<UI_ShopGemExchangeItem> row =
        go != nullptr ? go->GetComponent<UI_ShopGemExchangeItem>() : Obj<UI_ShopGemExchangeItem>();
    // The object may itself be null at this point. The caller gets back whatever was made, without
    // offer data or tap target.
    if (row == nullptr) {
        Logger::warning("[UI_ShopGemExchangeItem] no row layout");
        return go;
    }
    // This also starts the owned count lookup. Its answer goes to the row itself and not through
    // Target, so Target may be set afterwards.
    row->setData(gemExchange, shopEntryTime);
    row->Target = target;
    return go;
}

void UI_ShopGemExchangeItem::setData(const GemExchange& g, const System::DateTime& shopEntryTime) {
    // The row keeps its own copy, because the list it was built from ends with
    // createGemExchangeList. The screen later shares this copy as its selection.
    GemExchangeData = std::make_shared<GemExchange>(g);
    SetIcon(iconBg, rarity, icon, g);
    SetLabel(name, L(g.ItemName));
    SetLabel(count, String::FromUTF8(std::to_string(g.Count)));
    const bool sale = g.isSale(shopEntryTime);
    if (priceGem != nullptr) {
        priceGem->set_text(Grouped(ShopRules::ExchangePrice(g, shopEntryTime)));
        // Only a sale changes the colour; a new row otherwise keeps the one from its layout.
        if (sale)
            priceGem->set_color(kSaleColour);
    }
    Show(saleIcon, sale);
    SetLabel(possessionCount, String::Empty());
    // The reset comes before the lookup starts, so an answer that arrives before the call returns
    // is not overwritten.
    IsFixedPossessionCount = false;
    const std::string id = g.MasterId.value_or("");
    Obj<UI_ShopGemExchangeItem> self(this);
    auto rows = [self](size_t n) {
        if (self != nullptr) // a row destroyed meanwhile ignores its answer
            self->setPossessionCount(int64_t(n));
    };
    // A failed read leaves the count empty, as none is known, and settles the row: the result window does not wait.
    auto failed = [self] {
        if (self != nullptr)
            self->onPossessionLookupFailed();
    };
    try {
        if (!g.IsPack) {
            // Orbium, bikes and weapons are counted by the records found, so three records show
            // "3". Consumables and materials are one record with its own Count, and a missing
            // record means 0. These cases return at once, because the count is settled later by
            // the callback.
            switch (g.ItemType) {
            case GameEnum::Item::Orbium:
                RequestHelper::getOrbiumList(
                    {[rows](std::vector<Tovrin1::Model::Orbium> r) { rows(r.size()); }, failed}, id);
                return;
            case GameEnum::Item::Bike:
                RequestHelper::getBikeList({[rows](std::vector<Tovrin1::Model::Bike> r) { rows(r.size()); }, failed},
                                           id);
                return;
            case GameEnum::Item::Weapon:
                RequestHelper::getWeaponList(
                    {[rows](std::vector<Tovrin1::Model::Weapon> r) { rows(r.size()); }, failed}, id);
                return;
            case GameEnum::Item::Consume:
            case GameEnum::Item::Material:
                RequestHelper::getItem({[self](std::optional<Tovrin1::Model::Item> item) {
                                            if (self != nullptr)
                                                self->setPossessionCount(item ? item->Count : 0);
                                        },
                                        failed},
                                       id);
                return;
            default:
                break;
            }
        }
    } catch (const System::Exception&) {
        onPossessionLookupFailed(); // no local database
        return;
    }
    // A pack, or an item type without a lookup, has no count to show. The display is hidden and
    // the row settled at once, so nothing waits for an answer that will not come.
    Show(objectPossessionCount, false);
    IsFixedPossessionCount = true;
}

// A count of zero is a known value and shows as "0", unlike the empty text of a count not yet
// read. The flag is what releases the result window's wait, so it is set after the value.
void UI_ShopGemExchangeItem::setPossessionCount(int64_t value) {
    PossessionCount = value;
    SetLabel(possessionCount, Grouped(value));
    IsFixedPossessionCount = true;
}

void UI_ShopGemExchangeItem::onClick_GemExchangeItem() {
    // The row itself goes to the screen with the message: whatever on the target answers the name takes it.
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_GemExchangeItem"), Ref<System::Object>(this));
}

// ---- the screen -------------------------------------------------------------------------------------------------

int64_t UI_Shop_GemExchange::PlayerGems() {
    // Read anew at each call, so the balance after an exchange is seen without refreshing a copy.
    // Without a session or player it is 0, which makes any offer with a price above zero lead to
    // the gem purchase.
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr ? g->My->Crystal : 0;
}

void UI_Shop_GemExchange::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // Created on the first entry and reused on later ones.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Shop_GemExchange>(this));
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Shop_GemExchange>(this), [](UI_Shop_GemExchange& s) { s.onClick_Back(); }));
    // Both windows are closed on every entry, so a visit starts at the list whatever was open
    // before.
    Show(confirmWindow, false);
    Show(resultWindow, false);
    getGemExchangeList();
}

void UI_Shop_GemExchange::onLeave(CompleteEventHandler handler) {
    // Lookups still running for these rows find their row gone and do nothing.
    if (listParent != nullptr)
        destroyAllChilds(listParent);
    MenuContents::onLeave(std::move(handler));
}

void UI_Shop_GemExchange::getGemExchangeList() {
    // The old rows go before the new time is taken, so no price worked out for the previous time
    // stays beside it.
    if (listParent != nullptr)
        destroyAllChilds(listParent);
    const gv* g = gv::Instance();
    // This moment decides what counts as a sale until the next reading of the list. Without a
    // session clock it is the default DateTime, and the list is still read.
    ShopEntryTime = g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
    Obj<UI_Shop_GemExchange> self(this);
    // The read can fail in two ways, by throwing at once or through its callback; both end in the
    // same handler.
    try {
        RequestHelper::getGemExchangeList({[self](std::vector<GemExchange> list) {
                                               if (self != nullptr)
                                                   self->onGetGemExchangeList(std::move(list));
                                           },
                                           [self] {
                                               if (self != nullptr)
                                                   self->onGetMaterialListFailed();
                                           }});
    } catch (const System::Exception&) {
        onGetMaterialListFailed();
    }
}

void UI_Shop_GemExchange::onGetGemExchangeList(std::vector<GemExchange> list) {
    createGemExchangeList(std::move(list));
    startFadeIn();
}

void UI_Shop_GemExchange::createGemExchangeList(std::vector<GemExchange> list) {
    // An answer that comes after the screen was switched off builds no rows.
    if (!gameObject()->activeSelf())
        return;
    // Cleared again here, since two reads may have been running: each answer replaces the rows of
    // the one before instead of adding to them.
    if (listParent != nullptr)
        destroyAllChilds(listParent);
    // Rows are created in vector order, so the sorting has to come first.
    ShopRules::SortOffers(list);
    for (const GemExchange& offer : list)
        UI_ShopGemExchangeItem::create(listParent, gameObject(), offer, ShopEntryTime);
    if (scrollView != nullptr && listParent != nullptr)
        TavroLibs::LoomUtils::resetScroll(scrollView, listParent);
}

void UI_Shop_GemExchange::onGetMaterialListFailed() {
    CommonErrorHelper::answer(218, nullptr); // a read is not sent again: no retry
}

void UI_Shop_GemExchange::onClick_GemExchangeItem(Obj<UI_ShopGemExchangeItem> item) {
    if (item == nullptr || !item->GemExchangeData)
        return;
    // The row is kept for its owned count and the offer for everything else. The offer is shared,
    // so a retry or the result window still has it if the row is destroyed.
    SelectedItem = item;
    SelectedGemExchange = item->GemExchangeData;
    Show(confirmWindow, true);
    setData(*SelectedGemExchange);
    // Taken before the exchange, because the result window later reads PlayerGems() for the new
    // balance and would have nothing to compare it with.
    BeforeGem = PlayerGems();
}

void UI_Shop_GemExchange::setData(const GemExchange& g) {
    SetLabel(message, String::Format(Localization::Get(u"Label_Menu_Shop_GemExchange_ConfirmMessage"), L(g.ItemName)));
    SetIcon(iconBg, rarity, icon, g);
    SetLabel(count, String::FromUTF8(std::to_string(g.Count)));
    SetLabel(possessionGem, Grouped(PlayerGems()));
    const bool sale = g.isSale(ShopEntryTime);
    // Kept for onClick_Execute and the result message, so the price compared and reported is the
    // one shown here.
    SelectedPrice = ShopRules::ExchangePrice(g, ShopEntryTime);
    if (priceGem != nullptr) {
        // Both colours are set, unlike in a row: this label is reused, and a sale's yellow would
        // stay on the next offer at normal price.
        priceGem->set_color(sale ? kSaleColour : kPriceColour);
        priceGem->set_text(Grouped(SelectedPrice));
    }
    // The comparison is strict: with a price of 300, a player with 300 gems is offered the
    // exchange and one with 299 the gem purchase.
    SetLabel(executeButton, Localization::Get(PlayerGems() < SelectedPrice ? u"Label_Menu_Shop_Buy_Jem"
                                                                           : u"Label_Menu_Shop_GemExchange_Button"));
}

void UI_Shop_GemExchange::onClick_Execute() {
    Show(confirmWindow, false);
    // The balance is read again with the same test as the button text, so a change while the
    // window was open decides by the current amount.
    if (PlayerGems() < SelectedPrice) {
        // The execute button read "Label_Menu_Shop_Buy_Jem" for this case: it opens the gem purchase at once.
        if (Obj<MenuController> menus = MenuController::Instance())
            menus->select(String(u"Menu_Shop_Jem"), true);
        return;
    }
    requestGemExchangeItem();
}

void UI_Shop_GemExchange::requestGemExchangeItem() {
    if (!SelectedGemExchange)
        return;
    // The entry time is sent along with the offer, the same moment the shown price was worked out
    // for.
    RequestHelper::gemExcangeItem(m_Listener, *SelectedGemExchange, ShopRules::EntryTimeText(ShopEntryTime));
}

void UI_Shop_GemExchange::onClick_Cancel() {
    Show(confirmWindow, false);
}

// The response itself is not read; the window is filled from the kept selection and the current
// balance.
void UI_Shop_GemExchange::onGemExchangeItem(GemExchangeItemResponse*) {
    Show(resultWindow, true);
    setResultWindow();
}

void UI_Shop_GemExchange::setResultWindow() {
    if (!SelectedGemExchange)
        return;
    const GemExchange& g = *SelectedGemExchange;
    SetLabel(resultMessage,
             String::Format(Localization::Get(u"Label_Menu_Shop_GemExxchange_Result"), SelectedPrice, L(g.ItemName)));
    SetLabel(resultPossessionGemValue, Grouped(BeforeGem));
    SetLabel(resultPossessionGemResultValue, Grouped(PlayerGems()));
    // The window is reused, so both icon slots are hidden before one is chosen; the previous
    // result may have used the other.
    Show(SlotAt(resultIconObject, 0), false);
    Show(SlotAt(resultIconObject, 1), false);
    Show(resultPossessionItemObject, false);
    // Slot 1 is for packs and slot 0 for single items. Only a single item also has an owned count
    // before and after.
    int32_t entry = 1;
    if (!g.IsPack) {
        SetLabel(resultPossessionItemValue, String::Empty());
        SetLabel(resultPossessionItemResultValue, String::Empty());
        // The row's lookup may still be running, so the window opens without the counts, and the
        // coroutine reveals them once they are settled.
        StartCoroutine(setResultPossessionItemValue(Obj<UI_Shop_GemExchange>(this)));
        entry = 0;
    }
    Show(SlotAt(resultIconObject, entry), true);
    SetIcon(SlotAt(resultIconBg, entry), SlotAt(resultRarity, entry), SlotAt(resultIcon, entry), g);
}

// The screen is passed as a parameter so that the coroutine holds its own handle to it across its
// pauses.
IEnumerator UI_Shop_GemExchange::setResultPossessionItemValue(Obj<UI_Shop_GemExchange> self) {
    for (;;) {
        const Obj<UI_ShopGemExchangeItem> row = self->SelectedItem;
        // The selected row is gone and its count with it; the wait ends and the counts stay
        // hidden.
        if (row == nullptr)
            co_return;
        if (row->IsFixedPossessionCount) {
            Show(self->resultPossessionItemObject, true);
            SetLabel(self->resultPossessionItemValue, Grouped(row->PossessionCount));
            // The new count is worked out, not read again: the row's count dates from before the
            // exchange, so 3 owned and an offer of 5 show "3" and "8".
            SetLabel(
                self->resultPossessionItemResultValue,
                Grouped(row->PossessionCount + (self->SelectedGemExchange ? self->SelectedGemExchange->Count : 0)));
            co_return;
        }
        co_yield nullptr;
    }
}

void UI_Shop_GemExchange::onGemExchangeItemFailed(int errorCode) {
    // This code gets a box of its own saying there are not enough crystals, without a retry. Other
    // codes go to the common dialog, whose retry sends the request again.
    if (errorCode == 39) {
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->ok(Localization::Get(u"Error_Message"), Localization::Get(u"Error_Crystal_Not_Enough"),
                    String(MessageBox::Default_Ok_Text), nullptr, MessageBox::Selected::Ok);
        return;
    }
    Obj<UI_Shop_GemExchange> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->requestGemExchangeItem(); // the same offer and entry time
    });
}

void UI_Shop_GemExchange::onClick_ResultConfirm() {
    Show(resultWindow, false);
    // Reading the list again renews the entry time and the rows, so prices and owned counts
    // reflect the finished exchange.
    getGemExchangeList();
}

void UI_Shop_GemExchange::onClick_Back() {
    // Back works in two stages: with the confirm window open it only closes that, and the next
    // press leaves the screen.
    if (confirmWindow != nullptr && confirmWindow->activeSelf()) {
        confirmWindow->SetActive(false);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
