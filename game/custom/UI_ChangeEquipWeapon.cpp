/*
 * Runs one weapon swap for the preset being edited, from reading the player's weapons to going
 * back once the server has answered. Entering sets a default order, binds the sort window and
 * requests the list; the answer is split into the preset's present weapon, drawn in the panel, and
 * the rest, laid out as rows. The grid's first sort key is the shared state that decides which
 * parameter both the panel and the cells show. A tap stores SelectWeapon and shows the comparison,
 * and the later change request reads that same field, so the tap must come first.
 */
#include "game/custom/UI_ChangeEquipWeapon.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeWeaponItem, "", "Tovrin1.dll") {
    using S = UI_ChangeWeaponItem;
    klass.Fields<&S::weaponName, &S::weaponDescription, &S::newIcon, &S::weaponIcon>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeEquipWeapon, "", "Tovrin1.dll") {
    using S = UI_ChangeEquipWeapon;
    klass.Fields<&S::scrollView, &S::parent, &S::sortWindow, &S::feverParent, &S::customBoxParent, &S::feverPosition,
                 &S::customBoxPosition, &S::sortLabel, &S::currentWeaponName, &S::currentWeaponLevel,
                 &S::parameterLabel, &S::parameterValue, &S::currentWeaponIcon, &S::currentWeaponIconBg,
                 &S::currentWeaponRarity, &S::currentWeaponEquip, &S::currentWeaponProtect, &S::currentWeaponNew,
                 &S::currentWeaponAntiEnemy, &S::parameter, &S::element, &S::elementText, &S::orbiumSlot,
                 &S::orbiumIcon, &S::orbiumSlotBack, &S::orbiumSlotLock, &S::orbiumSlotJoint, &S::overLimitObject,
                 &S::overLimitLabel, &S::veylCompositionObject, &S::veylCompositionLabel>();
    // onCreate_Item and onClick_ChangeEquipWeaponItem are also handed to the cells as plain
    // strings in onGetWeaponList, so a rename here has to be repeated in those strings.
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_ChangeEquipWeaponItem>();
    klass.Method<&S::onClick_StatusComparisonChange>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_SortKey>();
    klass.Method<&S::onClick_SortPriorFavoriteOn>();
    klass.Method<&S::onClick_SortPriorFavoriteOff>();
    klass.Method<&S::onClick_StrengthenWeaponItem>();
}

// Carries the answer of the change request back to the screen. The answer arrives later than the
// call, so the handle is tested before it is used.
class UI_ChangeEquipWeapon::Listener : public Tovrin1::Network::ChangeEquipWeaponListener::IEventListener {
public:
    explicit Listener(Obj<UI_ChangeEquipWeapon> screen) : m_Screen(std::move(screen)) {}
    void onChangeEquipWeapon(Tovrin1::Network::ChangeEquipWeaponResponse* response) override {
        // An answer without a response object is still passed on, as a null weapon, so the result
        // box opens in that case too.
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipWeapon(response != nullptr ? response->NewWeapon : nullptr);
    }
    void onChangeEquipWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipWeaponFailed(code);
    }

private:
    Obj<UI_ChangeEquipWeapon> m_Screen;
};

namespace {
// The weapon of the preset being edited, when the index names one.
NString EditedPresetWeapon() {
    // The index must pass both bounds before the slot itself is read. With three presets, 0 to 2
    // reach the slot test, while -1 and 3 give no weapon. An empty result also comes back when
    // there is no user or the slot is null.
    const User* my = My();
    if (my == nullptr || my->SetPresetNum < 0 || size_t(my->SetPresetNum) >= my->PresetList.size() ||
        my->PresetList[size_t(my->SetPresetNum)] == nullptr)
        return std::nullopt;
    return my->PresetList[size_t(my->SetPresetNum)]->EquipWeaponId;
}
} // namespace

void UI_ChangeEquipWeapon::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    Show(sortWindow, false);
    BindHeaderBack(this);
    Grid = parent != nullptr ? parent->GetComponent<WeaponGrid>() : Obj<WeaponGrid>();
    // This has to come before the sort window is bound: the stored setting is applied during that
    // binding, and a default set afterwards would overwrite it.
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::GetTiming));
    // The window answers at once with the stored setting, so the grid's keys and filters hold before the rows come.
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveWeapon", GridBase::SortType::GetTiming, false);
    // The list comes back asynchronously, so the callback holds an object handle and tests it
    // instead of using a bare this.
    Obj<UI_ChangeEquipWeapon> self(this);
    RequestHelper::getWeaponList({[self](std::vector<Weapon> list) {
                                      if (self != nullptr)
                                          self->onGetWeaponList(std::move(list));
                                  },
                                  [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

void UI_ChangeEquipWeapon::onGetWeaponList(std::vector<Weapon> list) {
    // A list that arrives while the screen is inactive is dropped whole, before any field or
    // widget is touched.
    if (!gameObject()->activeSelf())
        return;
    CurrentWeaponData.reset();
    const NString current = EditedPresetWeapon();
    std::vector<Weapon> others;
    // Splits the list so the weapon already in the preset is not offered as a row. If the preset
    // holds "b" and the list is a, b, c, the panel gets b and the rows get a and c. The test on
    // current comes first because two empty ids would otherwise compare equal and a weapon without
    // an id would be taken for the current one. Rows are moved out, so list is not to be read
    // after the loop.
    for (Weapon& w : list) {
        if (current && w.Id == current)
            CurrentWeaponData = std::make_shared<Weapon>(w);
        else
            others.push_back(std::move(w));
    }
    setCurrentWeaponData();
    // A cell shows the parameter of the grid's first key when it is made (a sort change updates the made ones).
    const Obj<TavroEngine::GameObject> target = gameObject(), cells = parent;
    // The row builder runs again whenever a placeholder turns into a cell, so it captures handles
    // by value and not references to locals. It asks the grid for its first key at that moment, so
    // a cell made after a sort change shows the new parameter.
    const Obj<WeaponGrid> grid = Grid;
    Tovrin1::Custom::BuildRowList(
        parent, scrollView, Grid, others, target, [target, cells, grid](const Weapon& w, size_t) {
            return Tovrin1::Custom::MadeOf(UI_WeaponItem::create(
                cells, target, w, String(u"onCreate_Item"), String(u"onClick_ChangeEquipWeaponItem"),
                Tovrin1::Custom::WeaponDispTypeOfSort(int32_t(Tovrin1::Custom::FirstSortKey(grid)))));
        });
    // The common widgets come after the list here (the bike's choice makes them first).
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    ClearChildren(customBoxParent);
    UI_CustomBox::create(customBoxParent, customBoxPosition, UI_CustomBox::CustomType::Weapon);
    // The fade-in starts last, when the panel, the rows and the widgets have been set up.
    startFadeIn();
}

// Fills the panel from CurrentWeaponData; when the preset has no weapon in the list, the panel's
// widgets are left untouched.
void UI_ChangeEquipWeapon::setCurrentWeaponData() {
    if (CurrentWeaponData == nullptr)
        return;
    const Weapon& w = *CurrentWeaponData;
    SetText(currentWeaponName, Localization::Get(Text(w.Name)));
    if (currentWeaponIcon != nullptr)
        LoadIcon(currentWeaponIcon->gameObject(), w.AssetName());
    SetSprite(currentWeaponIconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, w.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(currentWeaponRarity, MenuHelper::getRaritySpriteName(w.Rarity));
    // Level over the present level cap: a level 30 weapon with a cap of 50 reads "30/50".
    SetText(currentWeaponLevel, String::Format(String(u"{0}/{1}"), Decimal(w.Level), Decimal(w.CurrentLimitLevel())));
    const User* my = My();
    // Being equipped takes precedence over being in a preset. An equipped weapon shows the mark
    // with the preset flag off, one that is only in a preset shows it with the flag on, and one
    // that is neither hides it.
    const bool equipped = my != nullptr && w.Id == my->EquipWeaponId;
    const bool inPreset = my != nullptr && my->isPresetWeapon(w.Id);
    Show(currentWeaponEquip, equipped || inPreset);
    MenuHelper::setPresetEquip(currentWeaponEquip, !equipped && inPreset);
    Show(currentWeaponProtect, w.Protected);
    Show(currentWeaponNew, w.IsNew);
    Show(currentWeaponAntiEnemy, w.isAntiEnemyEnable(ServerTime()));
    setDispType(Tovrin1::Custom::FirstSortKey(Grid));
    // A count of zero hides the badge; its label is written regardless, which does no harm while
    // hidden.
    Show(overLimitObject, w.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(w.CompositionCount)));
    Show(veylCompositionObject, w.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                                 Decimal(w.VeylCompositionFrameCount)));
}

// Maps the sort key to a display type with the same conversion the cells use, so panel and rows
// agree. The widgets are passed by position, so their order in the braces matters.
void UI_ChangeEquipWeapon::setDispType(GridBase::SortType type) {
    if (CurrentWeaponData == nullptr)
        return;
    Tovrin1::Custom::DrawWeaponParameter({parameter, parameterLabel, parameterValue, element, elementText, orbiumSlot,
                                          orbiumIcon, orbiumSlotBack, orbiumSlotLock, orbiumSlotJoint},
                                         *CurrentWeaponData, Tovrin1::Custom::WeaponDispTypeOfSort(int32_t(type)));
}

void UI_ChangeEquipWeapon::onClick_Sort() {
    Logger::info("Click => Custom_ChangeEquipWeapon_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_Weapon",
                                    Tovrin1::Custom::WeaponSortList(), Tovrin1::Custom::FavoriteStrengthenFilters(),
                                    GridBase::SortType::AttackPower);
}

void UI_ChangeEquipWeapon::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    if (sortInfo == nullptr)
        return;
    Tovrin1::Custom::ApplyWeaponSort(sortLabel, Grid, parent, sortInfo);
    // Only the first key of the setting picks the panel's parameter; the label, the grid and the
    // cells are handled by the call above.
    setDispType(sortInfo->Type1);
}

// Takes two kinds of answer. A single key is applied to the label, the grid, the cells already
// made and the panel, and ends there; a full setting goes through onSetSort and is followed by a
// new layout here.
void UI_ChangeEquipWeapon::onChangeActiveSort(Ref<System::Object> answer) {
    const Tovrin1::Custom::SortAnswer read = Tovrin1::Custom::ReadSortAnswer(answer);
    if (read.oneKey) {
        Tovrin1::Custom::ApplySortKey(sortWindow, sortLabel, Grid, read.key);
        Tovrin1::Custom::SetMadeCellsDispType<UI_WeaponItem>(parent, read.key);
        setDispType(read.key);
        return;
    }
    onSetSort(read.settings);
    if (Grid != nullptr)
        Grid->Reposition();
}

void UI_ChangeEquipWeapon::onClick_SortKey() {
    Logger::info("Click => Custom_ChangeEquipWeapon_SortKey");
    Tovrin1::Custom::OpenOptionWindow(sortWindow);
}

void UI_ChangeEquipWeapon::onClick_SortPriorFavoriteOn() {
    if (Grid != nullptr)
        Grid->FavoritePrior = true;
}

void UI_ChangeEquipWeapon::onClick_SortPriorFavoriteOff() {
    if (Grid != nullptr)
        Grid->FavoritePrior = false;
}

void UI_ChangeEquipWeapon::onClick_StrengthenWeaponItem(Ref<RowMessage> row) {
    Logger::info("Click => Custom_ChangeEquipWeapon_StrengthenWeapon");
    const std::shared_ptr<Weapon> weapon = row != nullptr ? row->Row<Weapon>() : nullptr;
    if (weapon == nullptr)
        return;
    // The chosen weapon is put in the shared state before the menu switch, so it is in place when
    // the detail menu opens.
    if (gv* g = gv::Instance())
        g->CustomSelectedWeapon = weapon;
    Select(u"Menu_Custom_Weapon_Selected");
}

// Called for a single cell as it is made, because a filter applied earlier could not reach a cell
// that did not exist yet.
void UI_ChangeEquipWeapon::onCreate_Item(Obj<UI_WeaponItem> item) {
    if (Grid != nullptr && item != nullptr && item->WeaponData() != nullptr)
        Grid->setEnableFilter(*item->WeaponData(), Obj<ListItemBase>(item.Get()));
}

void UI_ChangeEquipWeapon::onClick_ChangeEquipWeaponItem(Ref<RowMessage> row) {
    const std::shared_ptr<Weapon> weapon = row != nullptr ? row->Row<Weapon>() : nullptr;
    if (weapon == nullptr)
        return;
    SelectWeapon = weapon;
    Logger::info("[UI_ChangeEquipWeapon] weapon " + SelectWeapon->Id.value_or(""));
    // A preset without a weapon of the list compares with the tapped weapon itself.
    const Weapon& before = CurrentWeaponData != nullptr ? *CurrentWeaponData : *SelectWeapon;
    // The first tap creates the comparison; later taps refill the same object. Back only hides it,
    // so it has to be activated again below.
    if (WeaponStatusComparison == nullptr) {
        WeaponStatusComparison = UI_WeaponStatusComparison::create(
            gameObject(), gameObject(), before, *SelectWeapon, UI_WeaponStatusComparison::StatusDispType::Comparision);
        return;
    }
    if (Obj<UI_WeaponStatusComparison> c = WeaponStatusComparison->GetComponent<UI_WeaponStatusComparison>()) {
        c->setData(before, *SelectWeapon);
        c->setDispType(UI_WeaponStatusComparison::StatusDispType::Comparision);
    }
    WeaponStatusComparison->SetActive(true);
}

void UI_ChangeEquipWeapon::onClick_StatusComparisonChange() {
    ChangeEquipWeapon();
}

// Also serves as the retry after a failure, which is why it reads SelectWeapon again and reuses
// one listener. Without a user the preset number sent is -1.
void UI_ChangeEquipWeapon::ChangeEquipWeapon() {
    if (SelectWeapon == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_ChangeEquipWeapon>(this));
    const User* my = My();
    RequestHelper::changeEquipWeapon(m_Listener, *SelectWeapon, my != nullptr ? my->SetPresetNum : -1);
}

void UI_ChangeEquipWeapon::onChangeEquipWeapon(std::shared_ptr<Weapon> newWeapon) {
    if (gv* g = gv::Instance())
        g->CustomSelectedWeapon = std::move(newWeapon);
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            Localization::Get(u"Caption_Menu_Custom_ChangeEquip_Weapon_Result"),
            Localization::Get(u"Message_Menu_Custom_ChangeEquip_Weapon_Result"), MessageBox::Kind::Ok,
            [](MessageBox::Selected) {
                if (Obj<MenuController> menus = MenuController::Instance())
                    menus->back();
            },
            MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
            String(MessageBox::Default_No_Text));
}

void UI_ChangeEquipWeapon::onChangeEquipWeaponFailed(int errorCode) {
    Logger::warning("[UI_ChangeEquipWeapon] the weapon change failed with " + std::to_string(errorCode));
    Obj<UI_ChangeEquipWeapon> self(this);
    // Code 48 gets its own message here; the callback passed along sends the same weapon again.
    Tovrin1::Custom::AnswerFailure(errorCode, {{48, u"Error_Weapon_Not_Exist"}}, [self] {
        if (self != nullptr)
            self->ChangeEquipWeapon();
    });
}

// One press closes one layer, from the top down: an open comparison, then the sort key window, and
// only then the menu itself.
void UI_ChangeEquipWeapon::onClick_Back() {
    Logger::info("Click => Custom_ChangeEquipWeapon_Back");
    if (WeaponStatusComparison != nullptr && WeaponStatusComparison->activeSelf()) {
        WeaponStatusComparison->SetActive(false);
        return;
    }
    if (Tovrin1::Custom::CloseOptionWindow(sortWindow))
        return;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_ChangeEquipWeapon::onLeave(CompleteEventHandler handler) {
    // The list is cleared through its placeholder helper and the widgets directly, all before the
    // base class finishes leaving and takes over the handler.
    PlaceholderList::ClearOf(parent);
    ClearChildren(customBoxParent);
    ClearChildren(feverParent);
    MenuContents::onLeave(std::move(handler));
}
