#pragma once

// The veyl composition hub, written once for the bike's and the weapon's screens (UI_Custom_Bike_VeylCompose,
// UI_Custom_Weapon_VeylCompose): the item with its veyl endurance and frames, its element values and compatibilities,
// its over-limit and veyl badges, and the ways to compose (veyl stones, crumbs, an orbium) with what the player holds
// of each; the stones are read, then the crumbs, then the screen fills and fades in. A way to compose first checks
// the item's free frames, then its endurance, and moves on to the material selection; decomposition leads to
// "Menu_Custom_VeylDecompose".
//
// `Self` is the screen (its script class); it gives its name (kScreen, kKindWord), the item in gv and the selection
// it clears, the item's values for the fill and its total label. `Row` is the item. Included only by the two hubs'
// headers; the bodies and the field registration are in VeylComposeHubScreenImpl.h. Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UIButton;
class UILabel;
class UISprite;

namespace Tovrin1::Custom {

template <class Self, class Row> class VeylComposeHubOf : public MenuContents {
public:
    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> icon, iconBackground;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UILabel> level, veylEndurance, veylFrame; // the total (defence or attack) is the screen's own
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

    std::shared_ptr<Row> ItemData;
    int64_t VeylStoneCount = 0, VeylStoneCrumbCount = 0;

    void onEnter(CompleteEventHandler handler) override;
    void setData();
    void onClick_StoneCompose();
    void onClick_CrumbCompose();
    void onClick_OrbiumCompose();
    void onClick_Decompose();
    void onClick_Back();

private:
    Self& self() { return static_cast<Self&>(*this); }
    // The frames and endurance check; false after its refusal box.
    bool gateOpen() const;
    uint32_t m_ReadSerial = 0; // of the visit; a read for an earlier visit is dropped
};

} // namespace Tovrin1::Custom
