#include "game/custom/UI_Custom_Bike_VeylCompose.h"

#include "game/custom/CustomKit.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_VeylCompose, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_VeylCompose;
    klass.Fields<&S::name, &S::icon, &S::iconBackground, &S::rarity, &S::isEquip, &S::isProtect, &S::isNew,
                 &S::isAntiEnemy, &S::level, &S::veylEndurance, &S::veylFrame, &S::totalDefence, &S::effectValue,
                 &S::veylCompatibilitySprite, &S::veylCompatibility, &S::physicalValue, &S::physicalCompotibility,
                 &S::overLimitObject, &S::overLimitLabel, &S::veylCompositionObject, &S::veylCompositionLabel,
                 &S::decompose, &S::stoneCompose, &S::crumbCompose, &S::orbiumCompose, &S::stoneComposeCount,
                 &S::crumbComposeCount, &S::orbiumComposeCount>();
    klass.Method<&S::onClick_StoneCompose>();
    klass.Method<&S::onClick_CrumbCompose>();
    klass.Method<&S::onClick_OrbiumCompose>();
    klass.Method<&S::onClick_Decompose>();
    klass.Method<&S::onClick_Back>();
}

void UI_Custom_Bike_VeylCompose::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    gv* g = gv::Instance();
    BikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    if (g != nullptr) {
        // The selection screens read a missing weapon as a bike being composed; a booster is chosen anew.
        g->CustomSelectedWeapon = nullptr;
        g->VeylComposeSelectedSupportItem = nullptr;
    }
    VeylStoneCount = VeylStoneCrumbCount = 0;
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Bike_VeylCompose> self(this);
    Tovrin1::Custom::ReadVeylHubCounts([self, serial] { return self != nullptr && serial == self->m_ReadSerial; },
                                       [self](int64_t stones, int64_t crumbs) {
                                           self->VeylStoneCount = stones;
                                           self->VeylStoneCrumbCount = crumbs;
                                           self->setData();
                                       });
}

void UI_Custom_Bike_VeylCompose::setData() {
    if (BikeData == nullptr) {
        Logger::warning("[UI_Custom_Bike_VeylCompose] no bike selected");
        startFadeIn();
        return;
    }
    const Tovrin1::Model::Bike& b = *BikeData;
    const User* my = My();
    Tovrin1::Custom::VeylHubItem item = Tovrin1::Custom::VeylHubItemOf(b, ServerTime());
    item.kind = GameEnum::Item::Bike;
    item.equipped = my != nullptr && b.Id == my->EquipBikeId;
    item.preset = my != nullptr && my->isPresetBike(b.Id);
    item.physical = b.Defence;
    item.total = b.getTotalDefence();
    item.elements = &b.DefenceElement;
    Tovrin1::Custom::FillVeylHub(Tovrin1::Custom::VeylHubWidgetsOf(*this, totalDefence), item, VeylStoneCount,
                                 VeylStoneCrumbCount);
    startFadeIn();
}

bool UI_Custom_Bike_VeylCompose::gateOpen() const {
    return BikeData != nullptr && Tovrin1::Custom::VeylComposeGateOpen(
                                      BikeData->VeylCompositionLimitFrameCount, BikeData->VeylCompositionFrameCount,
                                      BikeData->VeylCompositionLimitCount, BikeData->VeylCompositionCount);
}

void UI_Custom_Bike_VeylCompose::onClick_StoneCompose() {
    Logger::info("Click => Custom_Bike_VeylCompose_Stone");
    if (gateOpen())
        Tovrin1::Custom::OpenVeylStoneSelection(true);
}

void UI_Custom_Bike_VeylCompose::onClick_CrumbCompose() {
    Logger::info("Click => Custom_Bike_VeylCompose_Crumb");
    if (gateOpen())
        Tovrin1::Custom::OpenVeylStoneSelection(false);
}

void UI_Custom_Bike_VeylCompose::onClick_OrbiumCompose() {
    Logger::info("Click => Custom_Bike_VeylCompose_Orbium");
    if (gateOpen())
        Tovrin1::Custom::OpenVeylOrbiumSelection();
}

void UI_Custom_Bike_VeylCompose::onClick_Decompose() {
    Logger::info("Click => Custom_Bike_VeylCompose_Decompose");
    Select(u"Menu_Custom_VeylDecompose");
}

void UI_Custom_Bike_VeylCompose::onClick_Back() {
    Logger::info("Click => Custom_Bike_VeylCompose_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
