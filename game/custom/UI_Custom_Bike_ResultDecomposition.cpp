/*
 * Shows what a decomposition gave: a message with the bike's name and level, the great-success
 * mark and the list of materials. It sends no request and takes everything from gv on entry, so
 * the decomposition screen has to store the materials before opening it. Confirming leads back to
 * the bike list.
 */
#include "game/custom/UI_Custom_Bike_ResultDecomposition.h"

#include "game/custom/CustomKit.h"
#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/data/model/BikeRows.h"
#include "game/data/util/Logger.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Bike;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_ResultDecomposition, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_ResultDecomposition;
    klass.Fields<&S::success, &S::resultMessage, &S::scrollView, &S::materialParent>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Bike_ResultDecomposition::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderConfirm(this);
    const gv* g = gv::Instance();
    // The decomposition leaves CustomSelectedBike in place, so the name and level of the bike
    // given up can still be read here.
    DecomposedBike = g != nullptr ? g->CustomSelectedBike : nullptr;
    ResultMaterials = g != nullptr ? g->DecomposeMaterials : nullptr;
    Show(success, g != nullptr && g->IsGreatSuccess);
    if (DecomposedBike != nullptr)
        SetText(resultMessage,
                String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_ResultComposition_ResultMessage"),
                               Localization::Get(Text(DecomposedBike->Name)), Decimal(DecomposedBike->Level)));
    // The list may be null, without gv or without stored materials, and is passed on as a null
    // pointer.
    createDecomposeMaterialList(ResultMaterials.get());
    AnnounceAchievements();
    startFadeIn();
}

void UI_Custom_Bike_ResultDecomposition::createDecomposeMaterialList(
    const std::vector<std::shared_ptr<Tovrin1::Model::Item>>* list) {
    UI_DecomposeResultItem::createList(scrollView, materialParent, list);
}

void UI_Custom_Bike_ResultDecomposition::onClick_Confirm() {
    Logger::info("Click => Custom_Bike_ResultDecomposition_Confirm");
    if (Obj<MenuController> menus = MenuController::Instance()) {
        // The stack is cut back before the list is selected, so going back from the list does not
        // lead into the screens of a bike that no longer exists.
        menus->popMenuStack(String(u"Menu_Custom_TopBike"));
        menus->select(String(u"Menu_Custom_TopBike"), false);
    }
}

void UI_Custom_Bike_ResultDecomposition::onLeave(CompleteEventHandler handler) {
    // The result cells are removed on leaving, so the next visit starts with an empty parent.
    ClearChildren(materialParent);
    MenuContents::onLeave(std::move(handler));
}
