/*
 * Turns the picks left in gv.SelectOrbiumList into a private list of copies, and the cells, the
 * total and the sale request all work from that list. A tap on a cell goes to the screen as a
 * RowMessage, and the screen leaves the row in gv.OrbiumDetailData for the detail screen. Yes
 * sends the copies through RequestHelper with a listener that passes the answer back to the
 * screen. Success empties the shared picks and goes back, while failure is matched to a message
 * and given a callback that sends the same rows again.
 */
#include "game/custom/UI_Custom_Orbium_SellCheck.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/OrbiumCells.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SellCheckOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_SellCheckOrbiumItem;
    // OrbiumData is not registered here: it is a plain C++ pointer that SetOrbiumData fills at run
    // time.
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::level, &S::Target>();
    klass.Method<&S::onClick_SelectOrbiumItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_SellCheck, "", "Tovrin1.dll") {
    using S = UI_Custom_Orbium_SellCheck;
    klass.Fields<&S::sellValue, &S::orbiumParent>();
    // The cell sends its tap under this method's name as a string, so the two must be renamed
    // together.
    klass.Method<&S::onClick_SelectOrbiumItem>();
    klass.Method<&S::onClick_Yes>();
    klass.Method<&S::onClick_No>();
}

// ---- the check's cell ----------------------------------------------------------------------------------------------

Obj<GameObject> UI_SellCheckOrbiumItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                               const Orbium& orbium) {
    // If no object comes back, the fill below is skipped and the caller gets null.
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_SellCheckOrbiumItem"),
                                               String(u"UI_SellCheckOrbiumItem"), parent, true);
    if (Obj<UI_SellCheckOrbiumItem> cell =
            go != nullptr ? go->GetComponent<UI_SellCheckOrbiumItem>() : Obj<UI_SellCheckOrbiumItem>()) {
        // Without a Target the cell is still drawn, but its tap does nothing.
        cell->Target = target;
        cell->SetOrbiumData(orbium);
    }
    return go;
}

// Keeps its own copy of the row, so the cell does not depend on how long the caller's list lives.
void UI_SellCheckOrbiumItem::SetOrbiumData(const Orbium& o) {
    OrbiumData = std::make_shared<Orbium>(o);
    Tovrin1::Custom::FillOrbiumHead(o, iconBg, icon, isEquip, isProtect, isNew, rarity);
    SetText(level, String::Format(Localization::Get(u"Label_UI_SellCheckOrbiumItem_Level"), Decimal(o.Level),
                                  Decimal(o.MaxLevel)));
}

void UI_SellCheckOrbiumItem::onClick_SelectOrbiumItem() {
    // A copy: the screen keeps the orbium for the detail screen, which changes it in place (its equipped mark
    // lifted), and the cell's row must not change with it.
    if (OrbiumData != nullptr && Target != nullptr)
        RowMessage::Send(Target, u"onClick_SelectOrbiumItem", std::make_shared<Orbium>(*OrbiumData));
}

// ---- the check ----------------------------------------------------------------------------------------------------

class UI_Custom_Orbium_SellCheck::Listener : public Tovrin1::Network::SellOrbiumListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Orbium_SellCheck> screen) : m_Screen(std::move(screen)) {}
    void onSellOrbium(Tovrin1::Network::SellOrbiumResponse*) override {
        // The screen handle is tested on each answer, and an answer that finds no screen is
        // dropped.
        if (m_Screen != nullptr)
            m_Screen->onSellOrbium();
    }
    void onSellOrbiumFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onSellOrbiumFailed(code);
    }

private:
    Obj<UI_Custom_Orbium_SellCheck> m_Screen;
};

void UI_Custom_Orbium_SellCheck::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        // The header's back button takes the same path as No, so both ways out behave alike.
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Custom_Orbium_SellCheck>(this), [](UI_Custom_Orbium_SellCheck& s) { s.onClick_No(); }));
    }
    // The rows are copied by value out of the shared list, and null entries are skipped. With no
    // gv or no list the screen still opens, but empty, and sellOrbium then sends nothing.
    std::vector<Orbium> list;
    if (const gv* g = gv::Instance(); g != nullptr && g->SelectOrbiumList != nullptr)
        for (const auto& o : *g->SelectOrbiumList)
            if (o != nullptr)
                list.push_back(*o);
    setOrbiumDataList(list);
    startFadeIn();
}

void UI_Custom_Orbium_SellCheck::setOrbiumDataList(const std::vector<Orbium>& list) {
    OrbiumDataList = list;
    // The old cells go first, so entering again does not stack a second set on top.
    PlaceholderList::ClearOf(orbiumParent);
    std::vector<std::pair<int64_t, int64_t>> prices;
    for (const Orbium& o : list) {
        UI_SellCheckOrbiumItem::create(orbiumParent, gameObject(), o);
        // Each orbium counts as one piece: selling prices of 300 and 450 become the pairs (300, 1)
        // and (450, 1).
        prices.emplace_back(o.SellPrice, 1);
    }
    // The check's grid does not scroll: it is only laid out again.
    if (orbiumParent != nullptr)
        if (const Obj<UIGrid> grid = orbiumParent->GetComponent<UIGrid>())
            grid->set_repositionNow(true);
    // The total is optional; when there is none the label shows a dash instead of a wrong number.
    const std::optional<int64_t> total = Tovrin1::Custom::MultiSaleTotal(prices);
    SetText(sellValue, total ? MenuHelper::getKorString(*total) : String(u"-"));
}

void UI_Custom_Orbium_SellCheck::onClick_SelectOrbiumItem(Ref<RowMessage> orbium) {
    const std::shared_ptr<Orbium> row = orbium != nullptr ? orbium->Row<Orbium>() : nullptr;
    if (row == nullptr)
        return;
    // Stored before Select, because the row found there is what puts the detail screen in view
    // mode.
    if (gv* g = gv::Instance())
        g->OrbiumDetailData = row;
    Select(u"Menu_Custom_Orbium_Selected");
}

void UI_Custom_Orbium_SellCheck::onClick_Yes() {
    Logger::info("Click => Custom_Orbium_SellCheck_Yes");
    sellOrbium();
}

// Both Yes and the callback given to the failure handler end up here. It reads OrbiumDataList as
// it stands, so a repeat sends the same rows.
void UI_Custom_Orbium_SellCheck::sellOrbium() {
    if (OrbiumDataList.empty())
        return;
    // Made on the first sale and reused for later ones.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Orbium_SellCheck>(this));
    std::vector<const Orbium*> rows;
    // Must stay a reference: the addresses taken here have to point into OrbiumDataList, not at a
    // loop copy that dies with each turn. They hold until setOrbiumDataList replaces the vector.
    for (const Orbium& o : OrbiumDataList)
        rows.push_back(&o);
    RequestHelper::sellOrbium(m_Listener, rows);
}

void UI_Custom_Orbium_SellCheck::onSellOrbium() {
    gv* g = gv::Instance();
    AnnounceAchievements();
    // The sold picks are dropped before going back, so they cannot be offered for sale again from
    // gv.
    if (g != nullptr)
        g->SelectOrbiumList = nullptr;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Orbium_SellCheck::onSellOrbiumFailed(int errorCode) {
    Obj<UI_Custom_Orbium_SellCheck> self(this);
    // Pairs server codes with message keys, so code 60 gives Error_Orbium_Not_Exist. The callback
    // holds its own handle to the screen and tests it, since it may run after this method has
    // returned.
    Tovrin1::Custom::AnswerFailure(errorCode,
                                   {{33, u"Error_Add_Money_Failed"},
                                    {38, u"Error_Money_Not_Exist"},
                                    {40, u"Error_Kor_Not_Enough"},
                                    {60, u"Error_Orbium_Not_Exist"},
                                    {61, u"Error_Orbium_Sell_Failed"},
                                    {104, u"Error_Orbium_Protected"}},
                                   [self] {
                                       if (self != nullptr)
                                           self->sellOrbium();
                                   });
}

// Leaves gv.SelectOrbiumList as it was, unlike a finished sale.
void UI_Custom_Orbium_SellCheck::onClick_No() {
    Logger::info("Click => Custom_Orbium_SellCheck_No");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// Only the cells are removed; OrbiumDataList stays until the next onEnter replaces it.
void UI_Custom_Orbium_SellCheck::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(orbiumParent);
    MenuContents::onLeave(std::move(handler));
}
