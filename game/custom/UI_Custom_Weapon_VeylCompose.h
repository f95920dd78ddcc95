#pragma once

// The weapon's veyl composition hub ("Menu_Custom_Weapon_VeylCompose", on gv.CustomSelectedWeapon): the weapon
// with its veyl endurance and frames, its element attacks and compatibilities, its over-limit and veyl badges, and
// the ways to compose (veyl stones, crumbs, an orbium) with what the player holds of each; the stones are read, then
// the crumbs, then the screen fills and fades in. A way to compose first checks the weapon's free frames, then its
// endurance, and moves on to the material selection; decomposition leads to "Menu_Custom_VeylDecompose". The
// bike's twin is UI_Custom_Bike_VeylCompose. Main thread only.

#include "game/data/model/Item.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UIButton;
class UILabel;
class UISprite;

class UI_Custom_Weapon_VeylCompose : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_VeylCompose, MenuContents)
public:
    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> icon, iconBackground;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UILabel> level, veylEndurance, veylFrame, totalAttackPower;
    Ref<System::Array<Obj<UILabel>>> effectValue;
    Ref<System::Array<Obj<UISprite>>> veylCompatibilitySprite;
    Ref<System::Array<Obj<UILabel>>> veylCompatibility;
    Obj<UILabel> physicalValue, physicalCompotibility;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;
    Obj<UIButton> decompose, stoneCompose, crumbCompose, orbiumCompose;
    Obj<UILabel> stoneComposeCount, crumbComposeCount, orbiumComposeCount;

    std::shared_ptr<Tovrin1::Model::Weapon> WeaponData;
    int64_t VeylStoneCount = 0, VeylStoneCrumbCount = 0;

    void onEnter(CompleteEventHandler handler) override;
    void onGetVeylStoneList(const std::vector<Tovrin1::Model::Item>& list);
    void onGetVeylStoneCrumbList(const std::vector<Tovrin1::Model::Item>& list);
    void setData();
    void onClick_StoneCompose();
    void onClick_CrumbCompose();
    void onClick_OrbiumCompose();
    void onClick_Decompose();
    void onClick_Back();

private:
    // The frames and endurance check; false after its refusal box.
    bool gateOpen() const;
    uint32_t m_ReadSerial = 0; // of the visit; a read for an earlier visit is dropped
};
