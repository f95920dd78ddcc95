/*
 * Lets the user replace the bike of the committed preset. onEnter sets up sorting before it
 * requests the bikes; the answer is sorted and split, the preset's own bike going to the panel and
 * the others to cells made through a PlaceholderList. A tapped cell is copied to SelectBike and
 * compared with the current bike, and confirming sends the change for SetPresetNum. Acceptance
 * shows a message whose closing goes back one menu. Sort answers have to reach three places: the
 * grid, the cells already made and the panel's parameter line.
 */
#include "game/custom/UI_ChangeEquipBike.h"

#include "engine/script/api/Transform.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/CustomRules.h"
#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_Fever.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeBikeItem, "", "Tovrin1.dll") {
    using S = UI_ChangeBikeItem;
    klass.Fields<&S::bikeName, &S::bikeDescription, &S::newIcon, &S::bikeIcon>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeEquipBike, "", "Tovrin1.dll") {
    using B = UI_ChangeEquipBike;
    klass.Fields<&B::scrollView, &B::bikeParent, &B::sortWindow, &B::bikeBoxParent, &B::bikeBoxPosition,
                 &B::feverParent, &B::feverPosition, &B::sortLabel, &B::currentBikeName, &B::currentBikeIcon,
                 &B::currentBikeIconBg, &B::currentBikeEquip, &B::currentBikeProtect, &B::currentBikeNew,
                 &B::currentBikeAntiEnemy, &B::currentBikeRarity, &B::currentBikeLevel, &B::parameter,
                 &B::parameterLabel, &B::parameterValue, &B::element, &B::elementText, &B::overLimitObject,
                 &B::overLimitLabel, &B::veylCompositionObject, &B::veylCompositionLabel>();
    // onCreate_Item and onClick_ChangeEquipBikeItem are also passed as strings in createBikeList,
    // so renaming either means changing the string as well.
    klass.Method<&B::onCreate_Item>();
    klass.Method<&B::onClick_ChangeEquipBikeItem>();
    klass.Method<&B::onClick_StatusComparisonChange>();
    klass.Method<&B::onClick_Back>();
    klass.Method<&B::onClick_Sort>();
    klass.Method<&B::onSetSort>();
    klass.Method<&B::onChangeActiveSort>();
    klass.Method<&B::onClick_SortKey>();
    klass.Method<&B::onChangeFavoritePrior>();
}

// Passes the server's answer to the screen if its handle is still set. An accepted change without
// a response object is forwarded as a null bike, so onChangeEquipBike must accept null.
class UI_ChangeEquipBike::Listener : public Tovrin1::Network::ChangeEquipBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_ChangeEquipBike> screen) : m_Screen(std::move(screen)) {}
    void onChangeEquipBike(Tovrin1::Network::ChangeEquipBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipBike(response != nullptr ? response->NewBike : nullptr);
    }
    void onChangeEquipBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipBikeFailed(code);
    }

private:
    Obj<UI_ChangeEquipBike> m_Screen;
};

namespace {
// The preset being edited and its bike, when the index names one.
const PresetData* EditedPreset() {
    const User* my = My();
    // Null stands for three cases: no user, an index outside the list, or an empty entry. The
    // negative test comes before the conversion to size_t. The index is the committed
    // SetPresetNum, the same one changeEquipBike sends, so the panel and the request refer to one
    // preset.
    if (my == nullptr || my->SetPresetNum < 0 || size_t(my->SetPresetNum) >= my->PresetList.size())
        return nullptr;
    return my->PresetList[size_t(my->SetPresetNum)].get();
}
} // namespace

void UI_ChangeEquipBike::clearChildren(const Obj<GameObject>& parent) {
    if (parent == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = parent->transform();
    // Runs from the last child to the first because detaching shortens the child list. With three
    // children, a forward loop would remove index 0, find the former second child in its place and
    // step over it.
    for (int32_t i = t->childCount() - 1; i >= 0; --i) {
        Obj<GameObject> child = t->GetChild(i)->gameObject();
        child->transform()->set_parent(nullptr); // out of the grid at once: the grid lays out only new cells
        TavroEngine::Object::Destroy(child);
    }
}

// The order matters: the grid is looked up first, gets its default sort, and only then is the sort
// window bound, whose answer needs that grid. The list is requested last, so the rows are sorted
// by the stored setting and not by the default.
void UI_ChangeEquipBike::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    Show(sortWindow, false);
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_ChangeEquipBike>(this), [](UI_ChangeEquipBike& s) { s.onClick_Back(); }));
    }
    // A missing parent or component leaves Grid null. The list is then built in the order
    // received, without a compare rule.
    Grid = bikeParent != nullptr ? bikeParent->GetComponent<BikeGrid>() : Obj<BikeGrid>();
    SortList = Tovrin1::Custom::BikeSortList();
    FilterList = Tovrin1::Custom::FavoriteStrengthenFilters();
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::GetTiming));
    // The window answers at once with the stored setting, so the grid's keys and filters hold before the rows come.
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveBike", GridBase::SortType::GetTiming, false);
    Obj<UI_ChangeEquipBike> self(this);
    RequestHelper::getBikeList([self](std::vector<Bike> list) {
        if (self != nullptr)
            self->onGetBikeList(std::move(list));
    });
}

// The box and fever parts are cleared before they are created again, so a repeated answer does not
// stack a second copy. The fade starts here, after the cells are set up, and also when
// createBikeList returns early.
void UI_ChangeEquipBike::onGetBikeList(std::vector<Bike> list) {
    Logger::info("[UI_ChangeEquipBike] " + std::to_string(list.size()) + " bikes");
    clearChildren(bikeBoxParent);
    UI_CustomBox::create(bikeBoxParent, bikeBoxPosition, UI_CustomBox::CustomType::Bike);
    clearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    createBikeList(list);
    startFadeIn();
}

// Splits the bikes into the panel's one and the selectable ones, then hands the latter to the cell
// list. It does nothing if the screen was switched off before the answer came.
void UI_ChangeEquipBike::createBikeList(std::vector<Bike>& list) {
    if (!gameObject()->activeSelf())
        return;
    // Cleared first, because the loop sets it only on a match; otherwise a bike from an earlier
    // list would remain as the current one.
    CurrentBikeData.reset();
    if (Grid != nullptr) {
        const BikeGrid& grid = *Grid;
        // customSort is a three-way comparison, so a result below zero means a comes first. The
        // stable sort keeps bikes with equal keys in the order they arrived.
        std::stable_sort(list.begin(), list.end(),
                         [&grid](const Bike& a, const Bike& b) { return grid.customSort(a, b) < 0; });
    }
    const PresetData* preset = EditedPreset();
    // The preset's own bike goes to the current-bike panel; the others are the list's rows.
    auto others = std::make_shared<std::vector<Bike>>();
    // The vector sits behind a shared pointer because the make and compare rules below capture it
    // and are kept by the cell list after this function has returned.
    others->reserve(list.size());
    for (Bike& bike : list) {
        // The matching bike is copied to the panel and left out of the rows, so it cannot be
        // picked as its own replacement.
        if (preset != nullptr && bike.Id == preset->EquipBikeId) {
            CurrentBikeData = std::make_shared<Bike>(bike);
            setCurrentBikeData();
            continue;
        }
        others->push_back(std::move(bike));
    }
    // Checked only after the loop, so the current-bike panel is filled even if the cell list
    // cannot be had.
    const Obj<PlaceholderList> cells = PlaceholderList::Of(bikeParent);
    if (cells == nullptr)
        return;
    const Obj<GameObject> target = gameObject(), parent = bikeParent;
    const Obj<BikeGrid> grid = Grid;
    // A cell shows the parameter of the grid's first key when it is made (a sort change updates the made ones).
    PlaceholderList::Rules rules;
    // Index i refers to the sorted others vector, which must therefore not be reordered once the
    // rules are set. If a cell cannot be created, an empty Made is returned.
    rules.make = [others, target, parent, grid](size_t i) {
        const Obj<UI_BikeItem> cell = UI_BikeItem::create(
            parent, target, (*others)[i], String(u"onCreate_Item"), String(u"onClick_ChangeEquipBikeItem"),
            Tovrin1::Custom::BikeDispTypeOfSort(int32_t(Tovrin1::Custom::FirstSortKey(grid))));
        return cell != nullptr ? PlaceholderList::Made{cell->gameObject(), Ref<System::Object>(cell.Get())}
                               : PlaceholderList::Made();
    };
    if (grid != nullptr)
        rules.compare = [others, grid](size_t a, size_t b) {
            return grid != nullptr ? grid->customSort((*others)[a], (*others)[b]) : 0;
        };
    cells->build(scrollView, others->size(), std::move(rules), target, String(u"onCreate_Item"));
}

// Fills the panel from CurrentBikeData, which createBikeList sets just before the call.
void UI_ChangeEquipBike::setCurrentBikeData() {
    if (CurrentBikeData == nullptr)
        return;
    const Bike& b = *CurrentBikeData;
    SetText(currentBikeName, Localization::Get(Text(b.Name)));
    if (currentBikeIcon != nullptr)
        LoadIcon(currentBikeIcon->gameObject(), b.AssetName());
    SetSprite(currentBikeIconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Bike, b.Rarity, GameEnum::IconBackground::KorAndGem));
    const User* my = My();
    // The mark appears if the bike is equipped or belongs to a preset, and the second call chooses
    // between the two looks. Equipped wins: a bike that is both passes false, and one that is only
    // in a preset passes true.
    const bool equipped = my != nullptr && b.Id == my->EquipBikeId;
    const bool inPreset = my != nullptr && my->isPresetBike(b.Id);
    Show(currentBikeEquip, equipped || inPreset);
    MenuHelper::setPresetEquip(currentBikeEquip, !equipped && inPreset);
    Show(currentBikeProtect, b.Protected);
    Show(currentBikeNew, b.IsNew);
    Show(currentBikeAntiEnemy, b.isAntiEnemyEnable(ServerTime()));
    SetSprite(currentBikeRarity, MenuHelper::getRaritySpriteName(b.Rarity));
    SetText(currentBikeLevel, String::Format(String(u"{0}/{1}"), Decimal(b.Level), Decimal(b.CurrentLimitLevel())));
    // The parameter follows the grid's first sort key, so panel and cells show the same kind of
    // value. Hit points are the fallback while the grid has no sort information.
    setDispType(Grid != nullptr && Grid->SortInfoData != nullptr ? Grid->SortInfoData->Type1
                                                                 : GridBase::SortType::HitPoint);
    Show(overLimitObject, b.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(b.CompositionCount)));
    Show(veylCompositionObject, b.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                                 Decimal(b.VeylCompositionFrameCount)));
}

// Translates a sort key into the one parameter shown: caption, value and, for defence by type, an
// element icon. It begins with hit points, so that case needs no branch of its own. Called on each
// sort change, it does nothing until a current bike is known.
void UI_ChangeEquipBike::setDispType(GridBase::SortType type) {
    if (CurrentBikeData == nullptr)
        return;
    const Bike& b = *CurrentBikeData;
    using D = Tovrin1::Custom::BikeDispType;
    const D d = Tovrin1::Custom::BikeDispTypeOfSort(int32_t(type));
    const char16_t* caption = u"Label_Menu_Common_Bike_HitPoint";
    int64_t value = b.HitPoint;
    bool elements = false;
    if (d == D::Handling) {
        caption = u"Label_Menu_Common_Bike_Handling";
        value = b.Handling;
    } else if (d == D::Acceleration) {
        caption = u"Label_Menu_Common_Bike_Acceleration";
        value = b.Acceleration;
    } else if (d == D::TotalDefence) {
        caption = u"Label_Menu_Common_Bike_TotalDefence";
        value = b.getTotalDefence();
    } else if (d == D::PhysicalDefence) {
        caption = u"Label_Menu_Common_Bike_Defence";
        value = b.Defence;
        elements = true;
        SetSprite(element, String(u"icon_mt10a"));
        SetSprite(elementText, String(u"ic_ele0010"));
    } else if (d != D::HitPoint) {
        // The remaining types are element defences, numbered from NoneDefence. A type two places
        // after it gives e = 2 and reads DefenceElement[2]; if the list has only two entries the
        // value shown is 0.
        const int32_t e = int32_t(d) - int32_t(D::NoneDefence);
        caption = u"Label_Menu_Common_Bike_Defence";
        value = e >= 0 && size_t(e) < b.DefenceElement.size() ? b.DefenceElement[size_t(e)] : 0;
        elements = true;
        SetSprite(element, MenuHelper::getElementTypeSpriteName(GameEnum::Element(e)));
        SetSprite(elementText, MenuHelper::getElementTypeTextSpriteName(GameEnum::Element(e)));
    }
    // Set in both directions, so the icon left from a defence key disappears once the sort moves
    // to a key such as handling.
    if (element != nullptr)
        element->gameObject()->SetActive(elements);
    SetText(parameterLabel, Localization::Get(caption));
    SetText(parameterValue, Decimal(value));
}

// Applies the grid's current filter to a newly made cell. Cells are made one at a time from the
// placeholders, so one created after a filter change would otherwise miss it.
void UI_ChangeEquipBike::onCreate_Item(Obj<UI_BikeItem> item) {
    if (Grid != nullptr && item != nullptr && item->BikeData() != nullptr)
        Grid->setEnableFilter(*item->BikeData(), Obj<ListItemBase>(item.Get()));
}

// Opens the comparison of the preset's bike with the tapped one. Nothing is sent yet; the tap only
// decides which bike a later confirmation uses.
void UI_ChangeEquipBike::onClick_ChangeEquipBikeItem(Obj<UI_BikeItem> item) {
    if (item == nullptr || item->BikeData() == nullptr)
        return;
    const Bike& tapped = *item->BikeData();
    Logger::info("[UI_ChangeEquipBike] bike " + tapped.Id.value_or(""));
    // A copy is kept, so the confirmation and any retry do not depend on the cell still existing.
    SelectBike = std::make_shared<Bike>(tapped);
    // A preset without a bike of the list compares with the tapped bike itself.
    const Bike& before = CurrentBikeData != nullptr ? *CurrentBikeData : *SelectBike;
    // The window is created on the first tap with its data already in place and reused afterwards.
    // Later taps go past this block and refill it.
    if (BikeStatusComparison == nullptr) {
        BikeStatusComparison = UI_BikeStatusComparison::create(gameObject(), gameObject(), before, *SelectBike,
                                                               UI_BikeStatusComparison::StatusDispType::Comparision);
        return;
    }
    if (Obj<UI_BikeStatusComparison> c = BikeStatusComparison->GetComponent<UI_BikeStatusComparison>()) {
        c->setData(before, *SelectBike);
        c->setDispType(UI_BikeStatusComparison::StatusDispType::Comparision);
    }
    // Shown only after the new data is set, so the window does not reopen with the previous bike's
    // figures.
    BikeStatusComparison->SetActive(true);
}

void UI_ChangeEquipBike::onClick_StatusComparisonChange() {
    changeEquipBike();
}

// Serves both the confirmation and the retry after a failure; either way the bike tapped last is
// sent. Without a user the preset number passed is -1.
void UI_ChangeEquipBike::changeEquipBike() {
    if (SelectBike == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_ChangeEquipBike>(this));
    const User* my = My();
    RequestHelper::changeEquipBike(m_Listener, *SelectBike, my != nullptr ? my->SetPresetNum : -1);
}

void UI_ChangeEquipBike::onChangeEquipBike(std::shared_ptr<Bike> newBike) {
    // Stored before the message opens, so the new bike is already in the global values when the
    // user goes back. A null bike is stored as well and replaces whatever was selected before.
    if (gv* g = gv::Instance())
        g->CustomSelectedBike = std::move(newBike);
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            Localization::Get(u"Caption_Menu_Custom_ChangeEquip_Bike_Result"),
            Localization::Get(u"Message_Menu_Custom_ChangeEquip_Bike_Result"), MessageBox::Kind::Ok,
            [](MessageBox::Selected) {
                // Goes straight to the menu controller. onClick_Back would first look for an open
                // comparison window, close that and stay on this screen.
                if (Obj<MenuController> menus = MenuController::Instance())
                    menus->back();
            },
            MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
            String(MessageBox::Default_No_Text));
}

void UI_ChangeEquipBike::onChangeEquipBikeFailed(int errorCode) {
    Logger::warning("[UI_ChangeEquipBike] the bike change failed with " + std::to_string(errorCode));
    Obj<UI_ChangeEquipBike> self(this);
    // Code 40 is paired with its own error text. The callback sends the same SelectBike again,
    // which a failure leaves unchanged.
    Tovrin1::Custom::AnswerFailure(errorCode, {{40, u"Error_Bike_Not_Exist"}}, [self] {
        if (self != nullptr)
            self->changeEquipBike();
    });
}

// Closes one layer per press: first the comparison window, then the sort options, and only with
// neither open does it leave the menu. CloseOptionWindow returning true means that it used up the
// press.
void UI_ChangeEquipBike::onClick_Back() {
    Logger::info("Click => Custom_ChangeEquipBike_Back");
    if (BikeStatusComparison != nullptr && BikeStatusComparison->activeSelf()) {
        BikeStatusComparison->SetActive(false);
        return;
    }
    if (Tovrin1::Custom::CloseOptionWindow(sortWindow))
        return;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_ChangeEquipBike::onClick_Sort() {
    Logger::info("Click => Custom_ChangeEquipBike_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_Bike", SortList, FilterList,
                                    GridBase::SortType::Defence);
}

// Applies a full sort setting to the label, grid and cells, then switches the panel to the first
// key. A null setting changes nothing.
void UI_ChangeEquipBike::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    if (sortInfo == nullptr)
        return;
    Tovrin1::Custom::ApplyBikeSort(sortLabel, Grid, bikeParent, sortInfo);
    setDispType(sortInfo->Type1);
}

// The sort window answers in two forms. A single key updates the grid, the cells already made and
// the panel, then returns; full settings go through onSetSort, after which the grid is laid out
// again so that order and filters take effect.
void UI_ChangeEquipBike::onChangeActiveSort(Ref<System::Object> answer) {
    const Tovrin1::Custom::SortAnswer read = Tovrin1::Custom::ReadSortAnswer(answer);
    if (read.oneKey) {
        Tovrin1::Custom::ApplySortKey(sortWindow, sortLabel, Grid, read.key);
        Tovrin1::Custom::SetMadeCellsDispType<UI_BikeItem>(bikeParent, read.key);
        setDispType(read.key);
        return;
    }
    onSetSort(read.settings);
    if (Grid != nullptr)
        Grid->Reposition();
}

void UI_ChangeEquipBike::onClick_SortKey() {
    Logger::info("Click => Custom_ChangeEquipBike_SortKey");
    Tovrin1::Custom::OpenOptionWindow(sortWindow);
}

// The option window closes even if there is no grid. The new preference only shows once the grid
// is laid out again, hence the Reposition after the flag is set.
void UI_ChangeEquipBike::onChangeFavoritePrior(bool favoritePrior) {
    Show(sortWindow, false);
    if (Grid == nullptr)
        return;
    Grid->FavoritePrior = favoritePrior;
    Grid->Reposition();
}

// Removes what this visit built before the base class finishes the leave. Both option lists can be
// emptied because onEnter fills them anew, and the box and fever parts are created again with the
// next bike list.
void UI_ChangeEquipBike::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(bikeParent);
    clearChildren(bikeBoxParent);
    clearChildren(feverParent);
    SortList.clear();
    FilterList.clear();
    MenuContents::onLeave(std::move(handler));
}
