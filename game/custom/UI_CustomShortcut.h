#pragma once

// Two small widgets of the customisation top screens. UI_CustomShortcut, the shortcut bar: five buttons that open
// the weapon, orbium, bike, costume and material top screens (pushed on the menu stack; unlike the hub's buttons
// they never advance the tutorial). UI_CustomBox, the box-capacity widget: the player's count of a kind against its
// box size (64-bit values, read when it is made or refreshed), with an extend button that offers more room for gems
// through the shop's box and refreshes after a purchase. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/data/model/GameEnum.h"
#include "game/data/util/GameObjectUtils.h"

class UILabel;

// A plain engine behaviour: the bar keeps nothing and needs none of the game's behaviour helpers.
class UI_CustomShortcut : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_CustomShortcut, TavroEngine::ScriptBehaviour)
public:
    static void create(const Obj<TavroEngine::GameObject>& parent, const TavroEngine::Vector3& pos);
    void onClick_Weapon();
    void onClick_Orbium();
    void onClick_Bike();
    void onClick_Costume();
    void onClick_Material();
};

class UI_CustomBox : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_CustomBox, MyScriptBehaviour)
public:
    enum class CustomType : int32_t { Weapon = 0, Orbium = 1, Bike = 2, Costume = 3, Material = 4 };
    Obj<UILabel> boxLabel, boxValue;
    CustomType SelectedCustomType = CustomType::Weapon; // a saved field, set by create

    static void create(const Obj<TavroEngine::GameObject>& parent, const TavroEngine::Vector3& pos, CustomType type);
    void setCustomData();
    void onClick_Extend();
    // The gem purchase of the box's extension; the labels are filled again once its result is closed (Ok).
    void openShopMessageBox(GameEnum::Shop shopType);
};

TAVRO_DECLARE_SCRIPT_TYPE(UI_CustomBox::CustomType)
