#pragma once

// One cell of a bike grid (the bike lists of the customisation screens): the bike's icon in its rarity frame, stars,
// name, level against its limit, the new, equipped (or held in a preset), favourite and anti-enemy markers, one
// parameter chosen by the grid's sort key (with element icons for the defence elements), and the over-limit and
// veyl composition badges. Made full only ("Prefabs/UI/UI_BikeItem"): the long lists hold their placeholders as rows
// of the grid's PlaceholderList, which makes the cell as its row nears the view. A tap sends the click
// message with the cell, whose row the screen reads (a creatable bike's unlock row when the cell has one). Also the
// small bike widgets: UI_AntiEnemyIcon, UI_BikeOverLimitMaterialItem and the material cell shells. Main thread only.

#include "game/custom/CustomRules.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/BikeGrids.h"

#include <memory>

class UILabel;
class UISprite;

namespace Tovrin1::Model {
class UnlockBike;
}

class UI_BikeItem : public ListItemBase, public BikeGrid::IBike, public UnlockBikeGrid::IUnlockBike {
    TAVRO_SCRIPT_CLASS(UI_BikeItem, ListItemBase)
public:
    using DispType = Tovrin1::Custom::BikeDispType;

    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> newObject;
    Obj<TavroEngine::GameObject> equipObject;
    Obj<TavroEngine::GameObject> favoriteObject;
    Obj<TavroEngine::GameObject> isAntiEnemy;
    Obj<UISprite> rarity;
    Obj<UILabel> name;
    Obj<UILabel> level;
    Obj<TavroEngine::GameObject> parameter;
    Obj<UILabel> parameterLabel;
    Obj<UILabel> parameterValue;
    Obj<UISprite> element;
    Obj<UISprite> elementText;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;
    Obj<TavroEngine::GameObject> touchFilter;
    Obj<TavroEngine::GameObject> Target;

    Obj<TavroEngine::GameObject> Parent;
    System::String OnCreateMessage, OnClickMessage;
    DispType ParameterDispType = DispType::HitPoint;

    // A full cell, named "UI_BikeItem_" + the bike's id.
    static Obj<UI_BikeItem> create(const Obj<TavroEngine::GameObject>& parent,
                                   const Obj<TavroEngine::GameObject>& target, const Tovrin1::Model::Bike& bike,
                                   const System::String& onCreateMessage, const System::String& onClickMessage,
                                   DispType dispType);
    // The same for a creatable bike: its display row, and the unlock row the tap sends.
    static Obj<UI_BikeItem> create(const Obj<TavroEngine::GameObject>& parent,
                                   const Obj<TavroEngine::GameObject>& target,
                                   const Tovrin1::Model::UnlockBike& unlockBike, const System::String& onCreateMessage,
                                   const System::String& onClickMessage, DispType dispType);

    // Fills the cell.
    void setBikeData(const Tovrin1::Model::Bike& bike);
    void setDispType(DispType dispType);
    // The parameter of a grid's sort key.
    void setDispType(GridBase::SortType sortType);
    void setDisplayTouchFilter(bool isDisplay);
    void onClick_BikeItem();

    const Tovrin1::Model::Bike* BikeData() const override { return m_Bike.get(); }
    const Tovrin1::Model::UnlockBike* UnlockBikeData() const override { return m_Unlock.get(); }
    std::shared_ptr<Tovrin1::Model::Bike> m_Bike;
    std::shared_ptr<Tovrin1::Model::UnlockBike> m_Unlock;
};

class UI_AntiEnemyIcon : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_AntiEnemyIcon, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UISprite> backLight;
    TavroEngine::Color backLightEffectColor{1, 1, 1, 1};
    // The back light takes the effect colour.
    void Awake();
};

// The cell that names the bike an over-limit needs as material.
class UI_BikeOverLimitMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_BikeOverLimitMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<TavroEngine::GameObject> isEquip;
    Obj<TavroEngine::GameObject> isProtect;
    Obj<TavroEngine::GameObject> isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> count;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Bike& baseBike);
    void setData(const Tovrin1::Model::Bike& baseBike);
};

// The material cells of bike creation, decomposition and strengthening: an icon and a count, no behaviour.
class UI_BikeCreateMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_BikeCreateMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UILabel> count;
};
class UI_BikeDecompositionMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_BikeDecompositionMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UILabel> count;
};
class UI_BikeStrengthenMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_BikeStrengthenMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UILabel> count;
};
