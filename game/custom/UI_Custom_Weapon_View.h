#pragma once

// The weapon viewer ("Menu_Custom_Weapon_View", opened stacked by the weapon status panel's view button): the
// selected weapon (gv.CustomSelectedWeapon) as a 3D model on the menus' shared model display, beside its card (icon,
// rarity, name, equipped, protected, new and anti-enemy marks). Leaving puts the display back to NONE, so the next
// screen starts without the weapon. Writes nothing. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>

class mbCommonModel2;
class UILabel;
class UISprite;
namespace TavroEngine {
class AudioClip;
}

class UI_Custom_Weapon_View : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_View, MenuContents)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UISprite> rarity;
    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> modelRoot; // the display's model, one frame after it was chosen
    Obj<TavroEngine::AudioClip> slideClip;  // set in the prefab; nothing plays it
    std::shared_ptr<Tovrin1::Model::Weapon> SelectedWeaponData;
    Obj<mbCommonModel2> CommonModel;
    // Kept as the prefab gives them; the screen's operations read none of them.
    TavroEngine::Vector3 touchPos, rotateSpeed;
    float Speed = 0.01f;
    bool IsPlayed = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setWeaponData(const Tovrin1::Model::Weapon* weapon);
    static IEnumerator setModelRoot(Obj<UI_Custom_Weapon_View> self);
    void onClick_Back();
};
