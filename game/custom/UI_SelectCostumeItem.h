#pragma once

// The costume list's entry ("Prefabs/UI/UI_SelectCostumeItem"): an outfit's icon, name and new mark. No costume rows
// exist yet, so the entry shows what its prefab holds; a tap sends its target "onClick_SelectCostumeItem" with the
// entry itself, for the list to read what it needs from it. The costume list ("Menu_Custom_TopCostume") makes none
// yet. Main thread only.

#include "game/data/util/GameObjectUtils.h"

class UILabel;
class UISprite;

class UI_SelectCostumeItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SelectCostumeItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> newObject;

    Obj<TavroEngine::GameObject> Target;

    // The entry under `parent` (active, named "UI_SelectCostumeItem") reporting to `target`, its new mark off; null
    // when the prefab does not hold the entry.
    static Obj<UI_SelectCostumeItem> create(const Obj<TavroEngine::GameObject>& parent,
                                            const Obj<TavroEngine::GameObject>& target);
    void onClick_SelectCostumeItem();
};
