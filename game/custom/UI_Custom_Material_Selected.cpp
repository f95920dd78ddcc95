/*
 * Shows one material from gv and, when it is the key material of a weapon or bike, offers the way
 * to that equipment's creation screen. Entry clears the new mark on the shared row, then
 * setMaterialData takes a private copy that fills the widgets and later serves onClick_Create.
 * Creating is a two-step affair: the list of unlockable equipment is fetched first, and the
 * creation screen opens only when the matching row is found and stored in gv.
 */
#include "game/custom/UI_Custom_Material_Selected.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/data/db/Database.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Item;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Material_Selected, "", "Tovrin1.dll") {
    using S = UI_Custom_Material_Selected;
    klass.Fields<&S::iconBg, &S::rarity, &S::icon, &S::isNew, &S::name, &S::type, &S::sellPrice, &S::count,
                 &S::sellButton, &S::creatableParent, &S::creatableMaterialName, &S::creatableEquipmentName,
                 &S::creatableEquipmentCount, &S::creatableEquipementIcon, &S::creatableEquipementIconBackground,
                 &S::createButton, &S::creatableEquipmentRarity>();
    klass.Method<&S::onClick_WayOfTaken>();
    klass.Method<&S::onClick_Sell>();
    klass.Method<&S::onClick_Create>();
    klass.Method<&S::onClick_Back>();
}

void UI_Custom_Material_Selected::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    gv* g = gv::Instance();
    // With nothing selected the screen still fades in, only with its widgets unfilled;
    // SelectedMaterialData is not set, so the create button's handler returns early on a fresh
    // screen.
    if (g == nullptr || g->CustomSelectedMaterial == nullptr) {
        Logger::warning("[UI_Custom_Material_Selected] no material selected");
        startFadeIn();
        return;
    }
    // Runs before setMaterialData, so the copy taken there already has IsNew false. The test also
    // spares a database write on every later visit.
    if (g->CustomSelectedMaterial->IsNew)
        updateItem();
    setMaterialData(*g->CustomSelectedMaterial);
    startFadeIn();
}

// Expects gv and its selected material to exist, which onEnter has checked. The flag is cleared
// before serialize() so that the stored row carries the new state; without a database only the row
// in memory changes.
void UI_Custom_Material_Selected::updateItem() {
    gv* g = gv::Instance();
    g->CustomSelectedMaterial->IsNew = false;
    if (Database* db = Database::Instance())
        db->replace(g->CustomSelectedMaterial->TableName(), g->CustomSelectedMaterial->serialize(), {});
}

void UI_Custom_Material_Selected::setMaterialData(const Item& item) {
    // The screen keeps its own copy, so onClick_Create works on the material that was shown,
    // whatever gv selects later.
    SelectedMaterialData = std::make_shared<Item>(item);
    SetSprite(iconBg, MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, item.Rarity, item.IconBackground));
    LoadIcon(icon, item.AssetName());
    Show(isNew, item.IsNew);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(item.Rarity));
    SetText(name, Localization::Get(Text(item.Name)));
    SetText(type, MenuHelper::getEnumString(item.UseType));
    SetText(sellPrice, MenuHelper::getKorString(item.Price));
    SetText(count,
            String::Format(Localization::Get(u"Label_Menu_Custom_Material_Selected_CountValue"), Decimal(item.Count)));
    // A count of 0 turns the sale button off; 1 or more turns it on.
    if (sellButton != nullptr)
        sellButton->set_isEnabled(item.Count > 0);
    setCreatableInfo(item.CreatableEquipment.get());
}

void UI_Custom_Material_Selected::setCreatableInfo(const Item::CreatableEquipmentInfo* info) {
    // A Name of 0 counts as no equipment, the same as a null info. The widgets below keep their
    // old contents then, which does no harm because their parent is hidden.
    if (info == nullptr || info->Name == 0) {
        Show(creatableParent, false);
        return;
    }
    Show(creatableParent, true);
    // The names are numbers, and their decimal text is the key looked up in the localisation
    // table; MaterialName is translated first and then put into the sentence.
    SetLabel(creatableMaterialName, String::Format(Localization::Get(u"Menu_Mission_CreatableMaterial"),
                                                   Localization::Get(Decimal(info->MaterialName))));
    // This field is a GameObject, not a sprite, so the sprite has to be fetched from it, and the
    // object is tested before that call.
    if (creatableEquipementIconBackground != nullptr)
        SetSprite(
            creatableEquipementIconBackground->GetComponent<UISprite>(),
            MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, info->Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(creatableEquipmentRarity, MenuHelper::getRaritySpriteName(info->Rarity));
    SetLabel(creatableEquipmentCount, Decimal(info->PossessionCount));
    SetLabel(creatableEquipmentName, Localization::Get(Decimal(info->Name)));
    LoadIcon(creatableEquipementIcon, info->AssetName());
    // The way to the creation screen only from the list of materials.
    const Obj<MenuController> menus = MenuController::Instance();
    // The empty test must come before back(), which is undefined on an empty container. For
    // example, with Menu_Custom_TopMaterial on top of the stack the button shows; with another
    // menu on top, or no controller, it is hidden.
    Show(createButton, menus != nullptr && !menus->MenuStack().empty() &&
                           menus->MenuStack().back() == String(u"Menu_Custom_TopMaterial"));
}

void UI_Custom_Material_Selected::onClick_WayOfTaken() {
    Logger::info("Click => Custom_Material_Selected_WayOfTaken");
    Select(u"Menu_Custom_Material_WayOfTaken");
}

void UI_Custom_Material_Selected::onClick_Sell() {
    Logger::info("Click => Custom_Material_Selected_Sell");
    Select(u"Menu_Custom_Material_Sell");
}

void UI_Custom_Material_Selected::onClick_Create() {
    Logger::info("Click => Custom_Material_Selected_Create");
    if (SelectedMaterialData == nullptr || SelectedMaterialData->CreatableEquipment == nullptr)
        return;
    // Copied by value because the answer comes later and the callbacks below capture it; they hold
    // neither this nor SelectedMaterialData, so they do not depend on the screen still being
    // there.
    const Item::CreatableEquipmentInfo info = *SelectedMaterialData->CreatableEquipment;
    if (Obj<NowLoading> loading = NowLoading::Instance())
        loading->show();
    // Looks the loading display up again when the answer arrives instead of keeping the one shown
    // above, so it copes with one that has gone in the meantime.
    auto hide = [] {
        if (Obj<NowLoading> loading = NowLoading::Instance())
            loading->hide();
    };
    // Shared by both requests: the loading display is hidden before the failure is answered, so it
    // does not stay up over the error.
    auto failed = [hide] {
        hide();
        Tovrin1::Custom::AnswerReadFailure();
    };
    using namespace Tovrin1::Model;
    // Weapons take this branch; any other ItemType falls through to the bike list below.
    if (info.ItemType == GameEnum::Item::Weapon) {
        Tovrin1::Network::RequestHelper::getUnlockWeaponList({[hide, info](std::vector<UnlockWeapon> rows) {
                                                                  // Hidden before the search, so the loading display
                                                                  // also goes away when no row matches. In that case
                                                                  // nothing is selected and the player stays on this
                                                                  // screen.
                                                                  hide();
                                                                  for (const UnlockWeapon& row : rows)
                                                                      if (row.WeaponId == info.UnlockId) {
                                                                          // The row is copied because rows ends with this
                                                                          // callback, and it is stored before Select so that
                                                                          // it is in gv when the creation screen is chosen.
                                                                          gv::Instance()->UnlockSelectWeapon =
                                                                              std::make_shared<UnlockWeapon>(row);
                                                                          Select(u"Menu_Custom_Weapon_Create");
                                                                          return;
                                                                      }
                                                              },
                                                              failed});
        return;
    }
    // The same steps for bikes: UnlockId is compared with BikeId here instead of WeaponId, and the
    // match goes to UnlockSelectBike.
    Tovrin1::Network::RequestHelper::getUnlockBikeList({[hide, info](std::vector<UnlockBike> rows) {
                                                            hide();
                                                            for (const UnlockBike& row : rows)
                                                                if (row.BikeId == info.UnlockId) {
                                                                    gv::Instance()->UnlockSelectBike =
                                                                        std::make_shared<UnlockBike>(row);
                                                                    Select(u"Menu_Custom_Bike_Create");
                                                                    return;
                                                                }
                                                        },
                                                        failed});
}

void UI_Custom_Material_Selected::onClick_Back() {
    Logger::info("Click => Custom_Material_Selected_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
