#include "game/custom/UI_Custom_Weapon_VeylCompose.h"

#include "game/custom/CompositionFrame.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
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

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_VeylCompose, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_VeylCompose;
    klass.Fields<&S::name, &S::icon, &S::iconBackground, &S::rarity, &S::isEquip, &S::isProtect, &S::isNew,
                 &S::isAntiEnemy, &S::level, &S::veylEndurance, &S::veylFrame, &S::totalAttackPower, &S::effectValue,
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

namespace {
// An attack value, or the zero text without outline.
void ShowAttackValue(const Obj<UILabel>& label, int64_t v) {
    if (label == nullptr)
        return;
    label->set_text(v == 0 ? Localization::Get(u"Label_Menu_Custom_Weapon_Element_Zero") : Decimal(v));
    label->set_effectStyle(v == 0 ? UILabel::Effect::None : UILabel::Effect::Outline);
}
void EnableWay(const Obj<UIButton>& b, bool on) {
    if (b != nullptr)
        b->set_isEnabled(on);
}
} // namespace

void UI_Custom_Weapon_VeylCompose::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    gv* g = gv::Instance();
    WeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    if (g != nullptr) {
        // The selection and decomposition screens read a missing bike as a weapon being worked on; a booster is
        // chosen anew.
        g->CustomSelectedBike = nullptr;
        g->VeylComposeSelectedSupportItem = nullptr;
    }
    VeylStoneCount = VeylStoneCrumbCount = 0;
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Weapon_VeylCompose> self(this);
    RequestHelper::getVeylStoneList({[self, serial](std::vector<Item> list) {
                                         if (self != nullptr && serial == self->m_ReadSerial)
                                             self->onGetVeylStoneList(list);
                                     },
                                     [] {}});
}

void UI_Custom_Weapon_VeylCompose::onGetVeylStoneList(const std::vector<Item>& list) {
    VeylStoneCount = 0;
    for (const Item& i : list)
        VeylStoneCount += i.Count;
    const uint32_t serial = m_ReadSerial;
    Obj<UI_Custom_Weapon_VeylCompose> self(this);
    RequestHelper::getVeylStoneCrumbList({[self, serial](std::vector<Item> crumbs) {
                                              if (self != nullptr && serial == self->m_ReadSerial)
                                                  self->onGetVeylStoneCrumbList(crumbs);
                                          },
                                          [] {}});
}

void UI_Custom_Weapon_VeylCompose::onGetVeylStoneCrumbList(const std::vector<Item>& list) {
    std::vector<Tovrin1::Custom::CrumbRow> rows;
    for (const Item& i : list)
        rows.push_back({i.Count, i.NeedCount});
    VeylStoneCrumbCount = Tovrin1::Custom::CrumbCompositions(rows);
    setData();
}

void UI_Custom_Weapon_VeylCompose::setData() {
    const User* my = My();
    if (WeaponData == nullptr) {
        Logger::warning("[UI_Custom_Weapon_VeylCompose] no weapon selected");
        startFadeIn();
        return;
    }
    const Tovrin1::Model::Weapon& b = *WeaponData;
    SetText(name, Localization::Get(Text(b.Name)));
    LoadIcon(icon, b.AssetName());
    if (iconBackground != nullptr)
        SetSprite(
            iconBackground->GetComponent<UISprite>(),
            MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, b.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(b.Rarity));
    const bool equipped = my != nullptr && b.Id == my->EquipWeaponId;
    const bool preset = my != nullptr && my->isPresetWeapon(b.Id);
    Show(isEquip, equipped || preset);
    if (isEquip != nullptr)
        MenuHelper::setPresetEquip(isEquip, !equipped && preset);
    Show(isProtect, b.Protected);
    Show(isNew, b.IsNew);
    Show(isAntiEnemy, b.isAntiEnemyEnable(ServerTime()));
    SetText(level, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"), Decimal(b.Level),
                                  Decimal(b.LimitLevel + b.OverLimitLevel)));
    SetText(veylEndurance, String::Format(Localization::Get(u"Label_Menu_Common_Weapon_VeylEnduranceValue"),
                                          Decimal(b.VeylCompositionLimitCount - b.VeylCompositionCount)));
    SetText(veylFrame, String::Format(Localization::Get(u"Label_Menu_Common_Weapon_VeylFrameValue"),
                                      Decimal(b.VeylCompositionFrameCount), Decimal(b.VeylCompositionLimitFrameCount)));
    SetText(totalAttackPower, Decimal(b.getTotalAttackPower()));
    // Shorter label arrays than the weapon's elements show what exists.
    for (int32_t i = 0; i < std::min<int32_t>(Count(effectValue), int32_t(b.AttackElement.size())); ++i)
        ShowAttackValue(At(effectValue, i), b.AttackElement[size_t(i)]);
    ShowAttackValue(physicalValue, b.AttackPower);
    const int32_t elements = int32_t(b.VeylElementCompatibility.size());
    for (int32_t i = 0; i < elements; ++i) {
        const int64_t c = b.VeylElementCompatibility[size_t(i)];
        if (Obj<UILabel> text = At(veylCompatibility, i)) {
            text->gameObject()->SetActive(c == 0);
            text->set_text(MenuHelper::getVeylCompatibilityString(c));
        }
        if (Obj<UISprite> stars = At(veylCompatibilitySprite, i)) {
            stars->gameObject()->SetActive(c > 0);
            if (c > 0) // the stars of no compatibility are never shown
                stars->set_spriteName(MenuHelper::getVeylCompatibilitySpriteName(c));
        }
    }
    SetText(physicalCompotibility, Localization::Get(u"Label_Menu_Custom_Weapon_Element_Zero"));
    Show(overLimitObject, b.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(b.CompositionCount)));
    Show(veylCompositionObject, b.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                                 Decimal(b.VeylCompositionFrameCount)));
    const int64_t orbium = my != nullptr ? my->OrbiumCount : 0;
    EnableWay(decompose, b.VeylCompositionFrameCount > 0);
    EnableWay(stoneCompose, VeylStoneCount > 0);
    EnableWay(crumbCompose, VeylStoneCrumbCount > 0);
    EnableWay(orbiumCompose, orbium > 0);
    SetText(stoneComposeCount, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_StomeValue"),
                                              Decimal(VeylStoneCount)));
    SetText(crumbComposeCount, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_CrumbValue"),
                                              Decimal(VeylStoneCrumbCount)));
    SetText(orbiumComposeCount, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OrbiumValue"),
                                               Decimal(orbium), Decimal(my != nullptr ? my->LimitedOrbiumCount : 0)));
    startFadeIn();
}

bool UI_Custom_Weapon_VeylCompose::gateOpen() const {
    if (WeaponData == nullptr)
        return false;
    const Tovrin1::Model::Weapon& b = *WeaponData;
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

void UI_Custom_Weapon_VeylCompose::onClick_StoneCompose() {
    Logger::info("Click => Custom_Weapon_VeylCompose_Stone");
    if (!gateOpen())
        return;
    if (gv* g = gv::Instance())
        g->IsVeylComposeVeylStone = true;
    Select(u"Menu_Custom_VeylCompose_SelectVeylStone");
}

void UI_Custom_Weapon_VeylCompose::onClick_CrumbCompose() {
    Logger::info("Click => Custom_Weapon_VeylCompose_Crumb");
    if (!gateOpen())
        return;
    if (gv* g = gv::Instance())
        g->IsVeylComposeVeylStone = false;
    Select(u"Menu_Custom_VeylCompose_SelectVeylStone");
}

void UI_Custom_Weapon_VeylCompose::onClick_OrbiumCompose() {
    Logger::info("Click => Custom_Weapon_VeylCompose_Orbium");
    if (gateOpen())
        Select(u"Menu_Custom_VeylCompose_SelectOrbium");
}

void UI_Custom_Weapon_VeylCompose::onClick_Decompose() {
    Logger::info("Click => Custom_Weapon_VeylCompose_Decompose");
    Select(u"Menu_Custom_VeylDecompose");
}

void UI_Custom_Weapon_VeylCompose::onClick_Back() {
    Logger::info("Click => Custom_Weapon_VeylCompose_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
