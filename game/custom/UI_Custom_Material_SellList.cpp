/*
 * Sells several materials in one request, from reading the rows to handling the server's answer.
 * onEnter prepares the grid and asks for the materials; onGetMaterialList drops the rows with no
 * pieces and builds an entry for the rest, which onCreate_Item collects in MaterialList. The
 * entries hold the chosen counts, and updateDisplay derives the total and the state of the execute
 * button from them. A Yes in the box copies the choice into SellMaterial, which sellMaterial sends
 * and a retry sends again. Filtering and sorting act on the grid and leave the chosen counts
 * alone.
 */
#include "game/custom/UI_Custom_Material_SellList.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_MultiSellMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/MaterialGrid.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using System::String;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

// MaterialList, Grid and the totals are not registered: onEnter sets them up again, so a visit
// does not start from the entries of the one before.
TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Material_SellList, "", "Tovrin1.dll") {
    using S = UI_Custom_Material_SellList;
    klass.Fields<&S::filter, &S::totalSellPrice, &S::sortLabel, &S::filterWindow, &S::scrollView, &S::parent,
                 &S::executeButton, &S::keyWindow>();
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_ItemPlusMinus>();
    klass.Method<&S::onClick_Filter>();
    klass.Method<&S::onChangeActiveFilter>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_SortKey>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_Back>();
}

// Passes the answer of the sale call to the screen. The screen keeps this object in m_Listener,
// and it points back through an Obj that both callbacks test, because the answer comes later than
// the call.
class UI_Custom_Material_SellList::Listener : public Tovrin1::Network::SellMaterialListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Material_SellList> screen) : m_Screen(std::move(screen)) {}
    void onSellMaterial(Tovrin1::Network::SellMaterialResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onSellMaterial();
    }
    void onSellMaterialFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onSellMaterialFailed(code);
    }

private:
    Obj<UI_Custom_Material_SellList> m_Screen;
};

void UI_Custom_Material_SellList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // With no parent, Grid is null, so later steps test it before use; the places in
    // onGetMaterialList are then counted in the order the rows were read.
    Grid = parent != nullptr ? parent->GetComponent<MaterialGrid>() : Obj<MaterialGrid>();
    // The sort must be on the grid before the rows are asked for, because onGetMaterialList ranks
    // them with the grid's customSort as soon as they arrive.
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::Rarity);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::Rarity));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveMaterial", GridBase::SortType::Rarity, false);
    Show(filterWindow, false);
    Show(keyWindow, false);
    MaterialList.clear();
    // Run on the emptied list, this writes the starting total and keeps execute off until pieces
    // are chosen.
    updateDisplay();
    Obj<UI_Custom_Material_SellList> self(this);
    RequestHelper::getMaterialList({[self](std::vector<Item> rows) {
                                        if (self != nullptr)
                                            self->onGetMaterialList(std::move(rows));
                                    },
                                    [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

void UI_Custom_Material_SellList::onGetMaterialList(std::vector<Item> rows) {
    // The reply can find the screen's object already inactive. No entries are built then, but
    // startFadeIn below runs in both cases.
    if (gameObject()->activeSelf()) {
        // Materials held 0 times get no entry, but keep their place in the sorted list: an entry's index (its
        // name's number) is its row's place among all the rows read. The grid sorts the rows left in the same
        // stable order, so the k-th entry is the k-th held row of the full sorted list.
        std::vector<Item> all = rows;
        // customSort returns a signed number; testing it for less than zero gives the strict order
        // std::stable_sort requires. With "<= 0" two equal rows would each come before the other,
        // which breaks that requirement.
        if (Grid != nullptr)
            std::stable_sort(all.begin(), all.end(),
                             [g = Grid](const Item& a, const Item& b) { return g->customSort(a, b) < 0; });
        // With sorted counts 5, 0, 2 this becomes {0, 2}, so the second entry gets index 2 and not
        // 1. It is a shared pointer so that copies of the creating lambda read the same numbers.
        auto places = std::make_shared<std::vector<int32_t>>();
        for (size_t j = 0; j < all.size(); ++j)
            if (all[j].Count != 0)
                places->push_back(int32_t(j));
        // The empty rows go after the places were taken from the full copy; erasing them before
        // the copy would close the gaps in the numbering.
        std::erase_if(rows, [](const Item& row) { return row.Count == 0; });
        Logger::info("[UI_Custom_Material_SellList] " + std::to_string(rows.size()) + " materials");
        const Obj<TavroEngine::GameObject> target = gameObject(), cells = parent;
        const Obj<MaterialGrid> grid = Grid;
        // The grid's filter reads the row alone.
        Tovrin1::Custom::BuildRowList(
            parent, scrollView, Grid, rows, target,
            [target, cells, places](const Item& row, size_t i) {
                // An i past the end of places falls back to i itself instead of reading outside
                // the vector.
                const int32_t index = i < places->size() ? (*places)[i] : int32_t(i);
                return Tovrin1::Custom::MadeOf(UI_MultiSellMaterialItem::create(cells, target, row, index));
            },
            Tovrin1::Custom::MaterialHidden(grid));
        // A fresh list starts unfiltered: this resets the label and the grid's filter and lays the
        // grid out, so the filter of an earlier visit does not carry over.
        onChangeActiveFilter(GridBase::MaterialFilterType::All);
    }
    startFadeIn();
}

void UI_Custom_Material_SellList::onCreate_Item(Obj<UI_MultiSellMaterialItem> item) {
    if (item == nullptr)
        return;
    MaterialList.push_back(item);
}

void UI_Custom_Material_SellList::onClick_ItemPlusMinus(int64_t) {
    // The total is summed again from the entries rather than kept by adding the changes: a change whose price leaves
    // the 64-bit range cannot be added, and the sum stays exact either way.
    updateDisplay();
}

void UI_Custom_Material_SellList::updateDisplay() {
    // Two pieces at 300 and ten at 50 give 1100. When MultiSaleTotal returns no value,
    // TotalSellPrice becomes 0 just as it does for an empty choice, and TotalOffered is what tells
    // the two apart: the first shows "-", the second a price.
    std::vector<std::pair<int64_t, int64_t>> chosen;
    for (const Obj<UI_MultiSellMaterialItem>& entry : MaterialList)
        if (entry != nullptr && entry->MaterialData() != nullptr && entry->SetSellCount != 0)
            chosen.emplace_back(entry->MaterialData()->Price, entry->SetSellCount);
    const std::optional<int64_t> total = Tovrin1::Custom::MultiSaleTotal(chosen);
    TotalOffered = total.has_value();
    TotalSellPrice = total.value_or(0);
    SetText(totalSellPrice, TotalOffered ? MenuHelper::getKorString(TotalSellPrice) : String(u"-"));
    // A choice worth 0 in total keeps the button off as well. onClick_Execute tests the same two
    // conditions, so change both together.
    const bool enabled = TotalOffered && TotalSellPrice > 0;
    EnableWithScale(executeButton, enabled);
}

void UI_Custom_Material_SellList::onChangeActiveFilter(GridBase::MaterialFilterType filterType) {
    Show(filterWindow, false);
    SetText(filter, UI_FilterItem::getLabel(filterType));
    if (Grid != nullptr) {
        // The filter changes what the grid shows, not what is sold: updateDisplay walks
        // MaterialList, so pieces chosen on an entry that is now hidden still count in the total.
        Grid->MaterialFilter = filterType;
        Grid->Reposition();
    }
}

void UI_Custom_Material_SellList::onClick_Filter() {
    Logger::info("Click => Custom_Material_SellList_Filter");
    Show(filterWindow, true);
    if (Obj<MenuController> menus = MenuController::Instance(); menus != nullptr && filterWindow != nullptr)
        menus->SetActiveWindow(filterWindow);
}

void UI_Custom_Material_SellList::onClick_Sort() {
    Logger::info("Click => Custom_Material_SellList_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_Material",
                                    Tovrin1::Custom::MaterialSortList(), {}, GridBase::SortType::None);
}

void UI_Custom_Material_SellList::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ApplyMaterialSort(sortLabel, Grid, sortInfo);
}

void UI_Custom_Material_SellList::onChangeActiveSort(Ref<System::Object> answer) {
    // Both sort windows answer here. A one-key answer returns before onSetSort and so does not
    // pass through the shared window's settings; those settings are applied first and need the
    // Reposition after them to move the entries.
    const Tovrin1::Custom::SortAnswer read = Tovrin1::Custom::ReadSortAnswer(answer);
    if (read.oneKey) {
        Tovrin1::Custom::ApplySortKey(keyWindow, sortLabel, Grid, read.key);
        return;
    }
    onSetSort(read.settings);
    if (Grid != nullptr)
        Grid->Reposition();
}

void UI_Custom_Material_SellList::onClick_SortKey() {
    Logger::info("Click => Custom_Material_SellList_SortKey");
    Tovrin1::Custom::OpenOptionWindow(keyWindow);
}

void UI_Custom_Material_SellList::onClick_Execute() {
    Logger::info("Click => Custom_Material_SellList_Execute");
    if (!TotalOffered || TotalSellPrice <= 0)
        return;
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    Obj<UI_Custom_Material_SellList> self(this);
    // The question quotes the text of the total label, so the player confirms the same figure the
    // screen shows.
    box->open(
        Localization::Get(u"Caption_Menu_Custom_Material_Sell_Check"),
        String::Format(Localization::Get(u"Message_Menu_Custom_Material_Sell_Check"),
                       totalSellPrice != nullptr ? totalSellPrice->text() : String::Empty()),
        MessageBox::Kind::YesNo,
        [self](MessageBox::Selected selected) {
            // The rows are collected on Yes, not when the box opens. SellMaterial is emptied first
            // because a failed sale leaves its rows there, and they would otherwise be sent along
            // with the new ones.
            if (self == nullptr || selected != MessageBox::Selected::Yes)
                return;
            // Every entry with pieces chosen, in the order the entries were made, shown by the filter or not.
            self->SellMaterial.clear();
            for (const Obj<UI_MultiSellMaterialItem>& entry : self->MaterialList)
                if (entry != nullptr && entry->MaterialData() != nullptr && entry->SetSellCount != 0)
                    self->SellMaterial.push_back(
                        SellMaterialRequest::SellMaterial::create(*entry->MaterialData(), entry->SetSellCount));
            self->sellMaterial();
        },
        MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(u"Confirm_Menu_Custom_Material_Sell_Yes"),
        String(u"Label_Menu_Cancel"));
}

void UI_Custom_Material_SellList::sellMaterial() {
    // The listener is made on the first sale and reused, also by a retry. This method sends
    // SellMaterial as it stands and does not look at the entries, so the caller must have filled
    // it.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Material_SellList>(this));
    RequestHelper::sellMaterial(m_Listener, SellMaterial);
}

void UI_Custom_Material_SellList::onSellMaterial() {
    Obj<MenuController> menus = MenuController::Instance();
    if (menus == nullptr)
        return;
    // The stack is cut back before the material list is selected, so this screen does not stay
    // beneath it as a place to go back to.
    menus->popMenuStack(String(u"Menu_Custom_TopMaterial"));
    menus->select(String(u"Menu_Custom_TopMaterial"), false);
}

void UI_Custom_Material_SellList::onSellMaterialFailed(int errorCode) {
    Logger::warning("[UI_Custom_Material_SellList] the sale failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Material_SellList> self(this);
    // 183 has its own message. The lambda is the retry: it goes straight to sellMaterial and skips
    // the collecting step, which keeps the request identical even if counts have changed since.
    Tovrin1::Custom::AnswerFailure(errorCode, {{183, u"Error_Sell_Material_Not_Exist", u"Failed"}}, [self] {
        if (self != nullptr)
            self->sellMaterial(); // the same rows again
    });
}

void UI_Custom_Material_SellList::onClick_Back() {
    Logger::info("Click => Custom_Material_SellList_Back");
    // The filter window is the controller's active window: the back key closes it there, while the header's back
    // leaves the screen (entering again hides the window).
    if (Tovrin1::Custom::CloseOptionWindow(keyWindow))
        return;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Material_SellList::onLeave(CompleteEventHandler handler) {
    // The parent's entries and MaterialList are emptied together, since a kept list would have
    // updateDisplay sum entries of a visit that is over. The base class takes the handler last,
    // after this cleanup.
    PlaceholderList::ClearOf(parent);
    MaterialList.clear();
    MenuContents::onLeave(std::move(handler));
}
