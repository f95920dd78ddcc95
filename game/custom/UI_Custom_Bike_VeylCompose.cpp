#include "game/custom/UI_Custom_Bike_VeylCompose.h"

#include "game/custom/CompositionFrame.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using System::String;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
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
    RequestHelper::getVeylStoneList({[self, serial](std::vector<Item> list) {
                                         if (self != nullptr && serial == self->m_ReadSerial)
                                             self->onGetVeylStoneList(list);
                                     },
                                     [] {}});
}

void UI_Custom_Bike_VeylCompose::onGetVeylStoneList(const std::vector<Item>& list) {
    VeylStoneCount = 0;
    for (const Item& i : list)
        VeylStoneCount += i.Count;
    const uint32_t serial = m_ReadSerial;
    Obj<UI_Custom_Bike_VeylCompose> self(this);
    RequestHelper::getVeylStoneCrumbList({[self, serial](std::vector<Item> crumbs) {
                                              if (self != nullptr && serial == self->m_ReadSerial)
                                                  self->onGetVeylStoneCrumbList(crumbs);
                                          },
                                          [] {}});
}

void UI_Custom_Bike_VeylCompose::onGetVeylStoneCrumbList(const std::vector<Item>& list) {
    std::vector<Tovrin1::Custom::CrumbRow> rows;
    for (const Item& i : list)
        rows.push_back({i.Count, i.NeedCount});
    VeylStoneCrumbCount = Tovrin1::Custom::CrumbCompositions(rows);
    setData();
}

void UI_Custom_Bike_VeylCompose::setData() {
    if (BikeData == nullptr) {
        Logger::warning("[UI_Custom_Bike_VeylCompose] no bike selected");
        startFadeIn();
        return;
    }
    const Tovrin1::Model::Bike& b = *BikeData;
    const User* my = My();
    Tovrin1::Custom::VeylHubItem item;
    item.name = b.Name;
    item.assetName = b.AssetName();
    item.kind = GameEnum::Item::Bike;
    item.equipped = my != nullptr && b.Id == my->EquipBikeId;
    item.preset = my != nullptr && my->isPresetBike(b.Id);
    item.physical = b.Defence;
    item.total = b.getTotalDefence();
    item.elements = &b.DefenceElement;
    item.rarity = b.Rarity;
    item.isProtected = b.Protected;
    item.isNew = b.IsNew;
    item.antiEnemy = b.isAntiEnemyEnable(ServerTime());
    item.level = b.Level;
    item.levelCap = b.LimitLevel + b.OverLimitLevel;
    item.veylCount = b.VeylCompositionCount;
    item.veylLimitCount = b.VeylCompositionLimitCount;
    item.veylFrames = b.VeylCompositionFrameCount;
    item.veylLimitFrames = b.VeylCompositionLimitFrameCount;
    item.compositionCount = b.CompositionCount;
    item.compatibility = &b.VeylElementCompatibility;
    Tovrin1::Custom::FillVeylHub({name,
                                  icon,
                                  iconBackground,
                                  rarity,
                                  isEquip,
                                  isProtect,
                                  isNew,
                                  isAntiEnemy,
                                  level,
                                  veylEndurance,
                                  veylFrame,
                                  totalDefence,
                                  effectValue,
                                  veylCompatibilitySprite,
                                  veylCompatibility,
                                  physicalValue,
                                  physicalCompotibility,
                                  overLimitObject,
                                  overLimitLabel,
                                  veylCompositionObject,
                                  veylCompositionLabel,
                                  decompose,
                                  stoneCompose,
                                  crumbCompose,
                                  orbiumCompose,
                                  stoneComposeCount,
                                  crumbComposeCount,
                                  orbiumComposeCount},
                                 item, VeylStoneCount, VeylStoneCrumbCount);
    startFadeIn();
}

bool UI_Custom_Bike_VeylCompose::gateOpen() const {
    if (BikeData == nullptr)
        return false;
    const Tovrin1::Model::Bike& b = *BikeData;
    switch (Tovrin1::Custom::VeylComposeGate(b.VeylCompositionLimitFrameCount, b.VeylCompositionFrameCount,
                                             b.VeylCompositionLimitCount, b.VeylCompositionCount)) {
    case Tovrin1::Custom::VeylGate::FramesFull:
        Tovrin1::Custom::CompositionFrame::errorBox(u"Error_Veyl_Composie_Frame_Count_Limited");
        return false;
    case Tovrin1::Custom::VeylGate::EnduranceUsed:
        Tovrin1::Custom::CompositionFrame::errorBox(u"Error_Veyl_Composie_Count_Limited");
        return false;
    case Tovrin1::Custom::VeylGate::Open:
        break;
    }
    return true;
}

void UI_Custom_Bike_VeylCompose::onClick_StoneCompose() {
    Logger::info("Click => Custom_Bike_VeylCompose_Stone");
    if (!gateOpen())
        return;
    if (gv* g = gv::Instance())
        g->IsVeylComposeVeylStone = true;
    Select(u"Menu_Custom_VeylCompose_SelectVeylStone");
}

void UI_Custom_Bike_VeylCompose::onClick_CrumbCompose() {
    Logger::info("Click => Custom_Bike_VeylCompose_Crumb");
    if (!gateOpen())
        return;
    if (gv* g = gv::Instance())
        g->IsVeylComposeVeylStone = false;
    Select(u"Menu_Custom_VeylCompose_SelectVeylStone");
}

void UI_Custom_Bike_VeylCompose::onClick_OrbiumCompose() {
    Logger::info("Click => Custom_Bike_VeylCompose_Orbium");
    if (gateOpen())
        Select(u"Menu_Custom_VeylCompose_SelectOrbium");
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
