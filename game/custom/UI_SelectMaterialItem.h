#pragma once

// One cell of the material list ("Prefabs/UI/UI_SelectMaterialItem"): the material's icon in its frame, rarity,
// name, use type, count held and new mark; a material none of which is held looks disabled (its button's resting
// colour is its disabled one) and still opens its detail. Made full only: the list holds its placeholders as rows of
// the grid's PlaceholderList, which makes the cell as its row nears the view and tells the screen nothing of it (the
// material cell sends no create message). A tap sounds, makes the material
// gv.CustomSelectedMaterial and opens its detail
// ("Menu_Custom_Material_Selected") stacked. Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/MaterialGrid.h"

#include <memory>

class UIButton;
class UILabel;
class UISprite;
namespace TavroEngine {
class AudioClip;
}

class UI_SelectMaterialItem : public ListItemBase, public MaterialGrid::IMaterial {
    TAVRO_SCRIPT_CLASS(UI_SelectMaterialItem, ListItemBase)
public:
    Obj<UISprite> iconBg, icon;
    Obj<UILabel> name, materialType, count;
    Obj<TavroEngine::GameObject> newObject;
    Obj<UIButton> button;
    Obj<UISprite> rarity;
    Obj<TavroEngine::AudioClip> audioClipTapGeneral; // played by a tap
    Obj<TavroEngine::GameObject> Target;

    Obj<TavroEngine::GameObject> Parent;
    int32_t Index = 0;

    // The cell's object (null when the prefab does not hold the cell).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::Item& material, int32_t index);
    void setMaterialData(const Tovrin1::Model::Item& material);
    void onClick_SelectMaterialItem();

    const Tovrin1::Model::Item* MaterialData() const override { return m_Item.get(); }
    std::shared_ptr<Tovrin1::Model::Item> m_Item;
};
