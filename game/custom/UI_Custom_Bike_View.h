#pragma once

// The bike viewer ("Menu_Custom_Bike_View", opened stacked by the bike status panel's view button): the selected
// bike (gv.CustomSelectedBike) as a 3D model on the menus' shared model display, beside its card (icon, rarity, name,
// equipped, protected, new and anti-enemy marks). Turning the model by a drag is the display's own. The model's
// lights ("eff_frontlight…", "eff_taillight…") are switched off when first found and on again two frames later; the
// search waits while the display has no model yet. Leaving puts the display back to NONE. Writes nothing. Main
// thread only.

#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>
#include <optional>
#include <vector>

class mbCommonModel2;
class UILabel;
class UISprite;

class UI_Custom_Bike_View : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_View, MenuContents)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UISprite> rarity;
    Obj<UILabel> name;

    std::shared_ptr<Tovrin1::Model::Bike> SelectedBikeData;
    Obj<mbCommonModel2> CommonModel;
    Obj<TavroEngine::GameObject> modelRoot; // the display's model, one frame after it was chosen
    int32_t bikeLightDelayFrame = -1;       // frames before the lights go on again; -1 idle
    // The model's light objects; none until searched with a model there (an empty list ends the search).
    std::optional<std::vector<Obj<TavroEngine::GameObject>>> m_bikeLightObjs;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setData(const Tovrin1::Model::Bike* bike);
    static IEnumerator setModelRoot(Obj<UI_Custom_Bike_View> self);
    void findBikeLights(const Obj<TavroEngine::GameObject>& root);
    static void enableBikeLight(const std::vector<Obj<TavroEngine::GameObject>>& lights, bool enable);
    static void enableBikeLight(const Obj<TavroEngine::GameObject>& light, bool enable);
    void onClick_Back();

    // The light handling's engine messages (public for the viewer's in-process test).
    void Update();
    void LateUpdate();
};
