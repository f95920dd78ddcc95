/*
 * Shows the orbium a composition returned and leads back to its detail screen. Entering takes the
 * result from gv, makes it the selected orbium, binds the header and then calls the virtual show,
 * which decides when the card is filled and the screen fades in. A derived screen changes the flow
 * by overriding show or the cool time text, while the card filling and the way out are shared.
 */
#include "game/custom/UI_Custom_Orbium_ResultScreen.h"

#include "game/custom/CustomKit.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_ResultScreen, "", "Tovrin1.dll") {
    using S = UI_Custom_Orbium_ResultScreen;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::name, &S::level,
                 &S::experience, &S::effectType, &S::effectValue, &S::coolTime, &S::effectDescription, &S::elementIcon,
                 &S::elementTextIcon, &S::successMessage>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Orbium_ResultScreen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    gv* g = gv::Instance();
    ResultOrbiumData = g != nullptr ? g->ComposedOrbiumResult : nullptr;
    // Without a result the earlier selection stays, so the detail screen still has an orbium to
    // open on.
    if (g != nullptr && ResultOrbiumData != nullptr)
        g->CustomSelectedOrbium = ResultOrbiumData;
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Custom_Orbium_ResultScreen>(this), [](UI_Custom_Orbium_ResultScreen& s) { s.onClick_Confirm(); }));
    }
    show();
}

// When there is no result the card is left unfilled, but the bar and the fade-in still run, so the
// player can see the screen and confirm.
void UI_Custom_Orbium_ResultScreen::show() {
    if (ResultOrbiumData != nullptr)
        setData(*ResultOrbiumData);
    else
        Logger::warning("[Orbium_Result] no result orbium");
    openAchievementBar();
    startFadeIn();
}

void UI_Custom_Orbium_ResultScreen::openAchievementBar() {
    AnnounceAchievements();
}

// The default wording of the cool time. setData calls it virtually, so a derived screen can
// replace the text alone.
String UI_Custom_Orbium_ResultScreen::coolTimeText(int64_t recoveryTime) const {
    return String::Format(Localization::Get(u"Label_Menu_Custom_Orbium_ResultStrengthen_CoolTimeValue"),
                          MenuHelper::getRecoveryTime(recoveryTime));
}

void UI_Custom_Orbium_ResultScreen::setData(const Orbium& r) {
    Tovrin1::Custom::FillOrbiumHead(r, iconBg, icon, isEquip, isProtect, isNew, rarity);
    SetText(name, Localization::Get(Text(r.Name)));
    // Current level over the cap: level 1 with a cap of 40 shows 1/40.
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(r.Level), Decimal(r.MaxLevel)));
    SetText(experience, String::Format(String(u"{0}/{1}"), Decimal(r.Exp), Decimal(r.NextExp)));
    SetText(effectType, MenuHelper::getEnumString(r.EffectType));
    SetText(effectValue, Decimal(r.EffectValue()));
    SetText(coolTime, coolTimeText(r.RecoveryTime));
    SetText(effectDescription, MenuHelper::getStringOrbiumSkillDescription(r.EffectDescription));
    SetSprite(elementIcon, MenuHelper::getElementTypeSpriteName(r.Element()));
    SetSprite(elementTextIcon, MenuHelper::getElementTypeTextSpriteName(r.Element()));
    const gv* g = gv::Instance();
    // The notice depends on a flag in gv and not on the orbium's row, so it must be set before the
    // card is filled.
    Show(successMessage, g != nullptr && g->IsGreatSuccess);
}

void UI_Custom_Orbium_ResultScreen::onClick_Confirm() {
    Logger::info("Click => Custom_Orbium_Result_Confirm");
    if (Obj<MenuController> menus = MenuController::Instance()) {
        // The stack is cut before the select, so back from the detail does not return to this
        // result.
        menus->popMenuStack(String(u"Menu_Custom_Orbium_Selected"));
        menus->select(String(u"Menu_Custom_Orbium_Selected"), false);
    }
}
