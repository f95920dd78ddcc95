#pragma once

// The veyl decomposition ("Menu_Custom_VeylDecompose", stacked from a veyl hub): the frames of gv.CustomSelectedWeapon,
// or else of gv.CustomSelectedBike, one UI_VeylDecomposeItem per frame (filled ones first by element, then rank
// down, then id; empty frames last), and the player's veyl release tool (or the login's description of it with a
// count of 0). A filled frame's button asks in the icon box (with none held: the "not held" box) and sends the
// decomposition with the tool; the row is read again and the result box names what was removed and the frames before
// and after, whatever its answer returning to the hub with the decomposition screen off the stack. Main thread only.

#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <optional>
#include <vector>

class UILabel;
class UISprite;

// One frame of the list: the blend (its name, element icon and name plate, effect and rank) or the empty-frame panel.
// A tap sends the target "onClick_VeylCompositionItem" with the frame's blend id, 0 for an empty frame (the screen
// decides what a 0 means).
class UI_VeylDecomposeItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_VeylDecomposeItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> compositionPanel, noCompositionPanel;
    Obj<UILabel> title;
    Obj<UISprite> elementIcon, elementTextIcon;
    Obj<UILabel> effectValue;
    Obj<UISprite> composeRankIcon;
    Obj<UILabel> composeRankLabel;

    Obj<TavroEngine::GameObject> Target;
    int64_t VeylCompositionParamId = 0;

    // Named by the index in three digits and "_" ("Prefabs/UI/UI_VeylDecomposeItem"); `isWeapon` picks the effect
    // text (attack or defence), as the weapon's and the bike's blends are one record here. Returns the row's object
    // (null when it cannot be made).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::EquipmentVeylCompositionParam& param,
                                               int32_t index, bool isWeapon);
    void setVeylParam(const Tovrin1::Model::EquipmentVeylCompositionParam& param, bool isWeapon);
    void onClick_Decompose();
};

class UI_Custom_VeylDecompose : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_VeylDecompose, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, parent;
    Obj<UISprite> veylReleaesToolIcon;
    Obj<UILabel> veylReleaseToolCount, veylFrameCount;

    std::shared_ptr<Tovrin1::Model::Weapon> WeaponData;
    std::shared_ptr<Tovrin1::Model::Bike> BikeData;
    int64_t VeylComposeParamId = 0;
    std::optional<std::vector<Tovrin1::Model::Item>> Items;
    Tovrin1::Model::Item VeylReleaseTool;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetConsumptionItem(const std::optional<Tovrin1::Model::Item>& item);
    void onClick_VeylCompositionItem(int64_t veylCompositionParamId);
    void onClick_Back();
    void onVeylDecompose(const std::vector<Tovrin1::Model::Item>& items);
    void onVeylDecomposeFailed(int errorCode);
    void onGetReloaded();

    class Listener;

private:
    void setVeylCompositionParamData();
    void openCheckMessageBox();
    System::String getCheckMessage() const;
    void decompose();
    void openResultMessageBox();
    const char* hubMenu() const;

    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
};
