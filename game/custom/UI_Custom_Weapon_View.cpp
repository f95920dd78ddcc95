/*
 * Shows the selected weapon as a card and as a 3D model on a display shared with other menus.
 * onEnter fills both through setWeaponData, a coroutine picks up the model's object one frame
 * later, and onLeave releases the display. Without a display only the card is filled.
 */
#include "game/custom/UI_Custom_Weapon_View.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_View, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_View;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::isAntiEnemy, &S::rarity, &S::name,
                 &S::modelRoot, &S::slideClip, &S::CommonModel, &S::touchPos, &S::rotateSpeed, &S::Speed,
                 &S::IsPlayed>();
    klass.Method<&S::onClick_Back>();
}

void UI_Custom_Weapon_View::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    setWeaponData(g != nullptr ? g->CustomSelectedWeapon.get() : nullptr);
    startFadeIn();
}

void UI_Custom_Weapon_View::setWeaponData(const Tovrin1::Model::Weapon* weapon) {
    // Without a weapon the card keeps what the prefab shows and the display is not touched.
    if (weapon == nullptr) {
        Logger::warning("[UI_Custom_Weapon_View] no selected weapon");
        return;
    }
    // The argument is a bare pointer to gv's row, so the screen keeps its own copy for use after
    // this call.
    SelectedWeaponData = std::make_shared<Tovrin1::Model::Weapon>(*weapon);
    const Tovrin1::Model::Weapon& w = *SelectedWeaponData;
    // Without a user the equipped and preset marks are both off.
    const User* my = My();
    Tovrin1::Custom::FillViewCard(
        {iconBg, rarity, icon, isEquip, isProtect, isNew, isAntiEnemy, name},
        {GameEnum::Item::Weapon, w.Rarity, w.Name, w.AssetName(), my != nullptr && w.Id == my->EquipWeaponId,
         my != nullptr && my->isPresetWeapon(w.Id), w.Protected, w.IsNew, w.isAntiEnemyEnable(ServerTime())});
    CommonModel = Tovrin1::Custom::FindCommonModel2();
    if (CommonModel == nullptr)
        return;
    CommonModel->setMode(eCommonModel2::WEAPON);
    CommonModel->setWeapon(w.WeaponId.value_or(""), true);
    PrintfConsole("UI_Custom_Weapon_View: weapon %s\n", w.WeaponId.value_or("-").c_str());
    StartCoroutine(setModelRoot(Obj<UI_Custom_Weapon_View>(this)));
}

IEnumerator UI_Custom_Weapon_View::setModelRoot(Obj<UI_Custom_Weapon_View> self) {
    // Waits one frame after setWeapon before asking for the model. The screen is passed as a
    // handle because it may be gone when the coroutine resumes.
    co_yield nullptr;
    if (self != nullptr && self->CommonModel != nullptr)
        self->modelRoot = self->CommonModel->getLocalObj();
}

void UI_Custom_Weapon_View::onClick_Back() {
    Logger::info("Click => Back Button");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Weapon_View::onLeave(CompleteEventHandler handler) {
    // CommonModel can be null here, when no weapon was selected or no display was found.
    if (CommonModel != nullptr)
        CommonModel->setMode(eCommonModel2::NONE);
    modelRoot = nullptr;
    MenuContents::onLeave(std::move(handler));
}
