/*
 * Shows the veyl stones or crumbs held and hands the chosen one on as the composition's catalyst.
 * Entering the screen requests one of two lists, and the answer builds a cell per row in the
 * material grid. A tap on a cell sends the cell itself back to the screen, which stores its row in
 * gv and opens, or returns to, the support items. Sort and filter changes act on the grid without
 * a new request. A read serial, raised on entering and on leaving, lets late answers be recognised
 * and dropped.
 */
#include "game/custom/UI_Custom_VeylCompose_SelectVeylStone.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_VeylComposeVeylStoneItem, "", "Tovrin1.dll") {
    using S = UI_VeylComposeVeylStoneItem;
    klass.Fields<&S::iconBg, &S::icon, &S::name, &S::veylEffect, &S::count, &S::newObject, &S::button, &S::rarity,
                 &S::protectFilter, &S::needCountObject, &S::needCountLabel>();
    klass.Method<&S::onClick_SelectMaterialItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_VeylCompose_SelectVeylStone, "", "Tovrin1.dll") {
    using S = UI_Custom_VeylCompose_SelectVeylStone;
    // The fields and methods are registered under their member names; selectOrbiumItem must keep
    // its name, because the cell sends its message by that string.
    klass.Fields<&S::scrollView, &S::materialParent, &S::filterWindow, &S::filter, &S::sortLabel, &S::helpLabel>();
    klass.Methods<&S::onClick_Filter, &S::onClick_Sort, &S::onSetSort, &S::onChangeActiveSort, &S::onChangeActiveFilter,
                  &S::selectOrbiumItem, &S::onClick_Back>();
}

Obj<GameObject> UI_VeylComposeVeylStoneItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                    const Item& material, int32_t index, bool isDummy) {
    // Index 7 with id 42 gives "007_42". The prefix of even the longest int32_t, its underscore
    // and the terminator take 13 bytes, so 16 suffice.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    const String objectName = String::FromUTF8(prefix) + Text(material.Id);
    Obj<GameObject> go =
        PrefabFactory::create(String(isDummy ? u"Prefabs/UI/UI_DummyItem" : u"Prefabs/UI/UI_VeylComposeVeylStoneItem"),
                              objectName, parent, true);
    if (go == nullptr)
        return go;
    // The dummy prefab is a plain placeholder, so the component is added here; the real prefab is
    // expected to carry it already, with its fields set.
    Obj<UI_VeylComposeVeylStoneItem> w =
        isDummy ? go->AddComponent<UI_VeylComposeVeylStoneItem>() : go->GetComponent<UI_VeylComposeVeylStoneItem>();
    if (w == nullptr)
        return Obj<GameObject>();
    // A placeholder keeps only its row, so MaterialData() can answer for it before anything is
    // drawn. It never goes through setMaterialData, so IsSelect stays false.
    if (isDummy)
        w->m_Material = std::make_shared<Item>(material);
    else
        w->setMaterialData(material);
    w->Target = target;
    w->IsDummy = isDummy;
    return go;
}

void UI_VeylComposeVeylStoneItem::setMaterialData(const Item& material) {
    m_Material = std::make_shared<Item>(material);
    const gv* g = gv::Instance();
    // Selectability depends on the row's catalyst type, on whether stones or crumbs are wanted,
    // and on the count held against the count needed. Without gv the screen counts as choosing
    // crumbs, the same fallback as in onEnter.
    IsSelect = Tovrin1::Custom::VeylStoneSelectable(int32_t(material.VeylCatalystType),
                                                    g != nullptr && g->IsVeylComposeVeylStone, material.Count,
                                                    material.NeedCount);
    // The behaviour alone goes off: a candidate that cannot be chosen hears no tap but keeps its colour, the
    // protect filter being its mark.
    if (button != nullptr)
        button->set_enabled(IsSelect);
    Show(protectFilter, !IsSelect);
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    if (icon != nullptr)
        LoadIcon(icon->gameObject(), material.AssetName());
    SetText(name, Localization::Get(Text(material.Name)));
    SetText(veylEffect, Localization::Get(Text(material.VeylComposeEffect)));
    SetText(count, Decimal(material.Count));
    Show(newObject, material.IsNew);
    // This is separate from IsSelect: it changes only the colour, and only when nothing is held. A
    // row with 2 held and 5 needed keeps its normal colour here.
    if (button != nullptr && material.Count <= 0)
        button->set_defaultColor(button->disabledColor); // an exhausted material looks greyed
    SetText(needCountLabel, String::Format(Localization::Get(u"Label_UI_VeylComposeVeylStoneItem_NeedCount"),
                                           Decimal(material.NeedCount)));
}

void UI_VeylComposeVeylStoneItem::onClick_SelectMaterialItem() {
    Logger::info("Click => VeylComposeVeylStoneItem");
    // IsSelect is tested again here, so the rule holds even when the call does not come through
    // the button. The message carries the whole cell, from which the screen takes the row.
    if (IsSelect && Target != nullptr)
        Target->SendMessage(String(u"selectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// Sets up the grid, labels and sort before the request goes out, since createMaterialList relies
// on Grid and InitializeListCount.
void UI_Custom_VeylCompose_SelectVeylStone::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    SortList = Tovrin1::Custom::MaterialSortList();
    Grid = materialParent != nullptr ? materialParent->GetComponent<MaterialGrid>() : Obj<MaterialGrid>();
    if (Grid != nullptr)
        Grid->MaterialAllFilter = GridBase::MaterialAllFilterType::InPossession;
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::Rarity);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::Rarity));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveMaterial", GridBase::SortType::Rarity, false);
    // The filter window starts closed, otherwise the first Back would only close it instead of
    // leaving the screen.
    Show(filterWindow, false);
    const gv* g = gv::Instance();
    const bool stones = g != nullptr && g->IsVeylComposeVeylStone;
    InitializeListCount = Tovrin1::Custom::ScreenfulAndALine(scrollView, materialParent);
    SetText(helpLabel, Localization::Get(stones ? u"Label_Menu_Custom_VeylCompose_HelpSelectVeylStone"
                                                : u"Label_Menu_Custom_VeylCompose_HelpSelectVeylStoneCrumb"));
    // Each entry takes a new number, and the answer must still match it. If entry takes 1 and
    // leaving raises it to 2, an answer carrying 1 is ignored, even after the screen is entered
    // again as 3.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_VeylCompose_SelectVeylStone> self(this);
    auto arrived = [self, serial](std::vector<Item> list) {
        if (self == nullptr || serial != self->m_ReadSerial)
            return;
        // The fade-in waits for the list, so the screen does not appear before its first cells are
        // made.
        self->createMaterialList(std::move(list));
        self->startFadeIn();
    };
    auto failed = [self, serial] {
        if (self != nullptr && serial == self->m_ReadSerial)
            Tovrin1::Custom::AnswerReadFailure();
    };
    if (stones)
        RequestHelper::getVeylStoneList({arrived, failed});
    else
        RequestHelper::getVeylStoneCrumbList({arrived, failed});
}

// Builds the cells from an answer that has already passed the serial test; an inactive screen
// builds nothing.
void UI_Custom_VeylCompose_SelectVeylStone::createMaterialList(std::vector<Item> list) {
    if (!gameObject()->activeSelf())
        return;
    // Both handles are copied into the lambda, because the later cells are made on following
    // frames, after this method has returned.
    const Obj<GameObject> target = gameObject(), cells = materialParent;
    Tovrin1::Custom::BuildRowList(
        materialParent, scrollView, Grid, list, target,
        [target, cells](const Item& row, size_t i) {
            return Tovrin1::Custom::MadeOfCell<UI_VeylComposeVeylStoneItem>(
                UI_VeylComposeVeylStoneItem::create(cells, target, row, int32_t(i)));
        },
        Tovrin1::Custom::MaterialHidden(Grid), InitializeListCount);
    // Choosing All resets the filter left on the grid by an earlier visit, sets the label and
    // repositions the cells in one step.
    onChangeActiveFilter(GridBase::MaterialFilterType::All);
}

void UI_Custom_VeylCompose_SelectVeylStone::onClick_Filter() {
    Logger::info("Click => Custom_VeylCompose_SelectVeylStone_Filter");
    Tovrin1::Custom::OpenOptionWindow(filterWindow);
}

void UI_Custom_VeylCompose_SelectVeylStone::onClick_Sort() {
    Logger::info("Click => Custom_VeylCompose_SelectVeylStone_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_Material", SortList, {},
                                    GridBase::SortType::None);
}

// Updates the label and the grid's sort settings without moving a cell; onChangeActiveSort is the
// variant that also repositions.
void UI_Custom_VeylCompose_SelectVeylStone::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ApplyMaterialSort(sortLabel, Grid, sortInfo);
}

void UI_Custom_VeylCompose_SelectVeylStone::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    onSetSort(sortInfo);
    if (Grid != nullptr)
        Grid->Reposition();
}

// The window closes as soon as a kind is chosen. Without a grid the label still changes, but
// nothing is filtered.
void UI_Custom_VeylCompose_SelectVeylStone::onChangeActiveFilter(GridBase::MaterialFilterType filterType) {
    Show(filterWindow, false);
    SetText(filter, UI_FilterItem::getLabel(filterType));
    if (Grid != nullptr) {
        Grid->MaterialFilter = filterType;
        Grid->Reposition();
    }
}

// Receives a stone cell despite its name. Placeholders carry a row too, but they never send this
// message, since their IsSelect is false.
void UI_Custom_VeylCompose_SelectVeylStone::selectOrbiumItem(Obj<UI_VeylComposeVeylStoneItem> item) {
    if (item == nullptr || item->m_Material == nullptr)
        return;
    gv* g = gv::Instance();
    if (g == nullptr)
        return;
    // Orbium and stone exclude each other as catalyst, so one is cleared as the other is set. The
    // row is shared rather than copied, so it outlives the cell that onLeave removes.
    g->VeylComposeSelectedOrbium = nullptr;
    g->VeylComposeSelectedVeylStone = item->m_Material;
    const String next(g->CustomSelectedWeapon != nullptr ? u"Menu_Custom_Weapon_VeylComposeSupportItem"
                                                         : u"Menu_Custom_Bike_VeylComposeSupportItem");
    Obj<MenuController> menus = MenuController::Instance();
    if (menus == nullptr)
        return;
    // Going back when the support items are the previous menu avoids stacking a second copy of
    // them on top of this screen.
    if (menus->BeforeMenuName() == next)
        menus->back(); // the support items opened this screen to change the catalyst
    else
        menus->select(next, true);
}

// Works in two stages: with the filter window open, the first press closes it and the second
// leaves.
void UI_Custom_VeylCompose_SelectVeylStone::onClick_Back() {
    Logger::info("Click => Custom_VeylCompose_SelectVeylStone_Back");
    if (filterWindow != nullptr && filterWindow->activeSelf()) {
        Show(filterWindow, false);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_VeylCompose_SelectVeylStone::onLeave(CompleteEventHandler handler) {
    // The list is cleared before the base class runs its leave step, so no further cells are due
    // for a screen that is going away.
    PlaceholderList::ClearOf(materialParent);
    SortList.clear();
    // Invalidates a request still under way; without this its answer would fill the list and start
    // a fade-in after leaving.
    ++m_ReadSerial;
    MenuContents::onLeave(std::move(handler));
}
