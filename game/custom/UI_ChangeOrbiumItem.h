#pragma once

// One entry of a weapon's orbium slot screen ("Prefabs/UI/UI_ChangeOrbiumItem"): the orbium's icon in its frame, the
// protected and new marks (never the equipped one), name, effect, level and cap, the cover the screen shows over the
// entries not chosen, and the mark of an orbium that may not join its own kind on the weapon. It answers the screen by
// its Order: "onClick_ChangeOrbiumItem" on a tap, "onLongPress_ChangeOrbiumItem" once the millisecond part (0-999)
// of the time since the press, on the real clock, reaches ExecutePressTime (a press the list scrolls away from
// further than TapCheckDistance is dropped, and none is watched in the orbium-equip tutorial). Made full only, when its row of the
// grid's PlaceholderList nears the view (the list then sends "onCreate_Item"). Beside it, the family's two small
// windows. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/GridBase.h"
#include "game/menu/grids/OrbiumGrids.h"

#include <memory>
#include <vector>

class UILabel;
class UISprite;

namespace TavroEngine {
class AudioClip;
}

class UI_ChangeOrbiumItem : public ListItemBase, public ChangeWeaponOrbiumGrid::IOrbium {
    TAVRO_SCRIPT_CLASS(UI_ChangeOrbiumItem, ListItemBase)
public:
    Obj<UISprite> iconBg, icon, rarity;
    Obj<TavroEngine::GameObject> isEquip, isProtect, isNew;
    Obj<UILabel> name, effectType, effectValue, level;
    Obj<TavroEngine::GameObject> filter;
    int32_t Order = 0;
    float ExecutePressTime = 500, TapCheckDistance = 0.05f;
    Obj<TavroEngine::AudioClip> audioClipOrbiumEquiment;
    Obj<TavroEngine::GameObject> impossiblePluralEquipFilter;

    Obj<TavroEngine::GameObject> Target, Parent;
    bool IsTap = false;
    double LastTap = 0; // the press's time, in seconds of the player's real clock
    TavroEngine::Vector3 TapStartPosition;
    bool IsEnableImpossiblePluralEquipFilter = false;

    // Named "{order:D3}_{id}" (at least three digits); null when the prefab does not hold the entry.
    static Obj<UI_ChangeOrbiumItem> create(const Obj<TavroEngine::GameObject>& target,
                                           const Obj<TavroEngine::GameObject>& parent,
                                           const Tovrin1::Model::Orbium& orbium, int32_t order,
                                           bool isEnableImpossiblePluralEquipFilter);
    static System::String ItemName(int32_t order, const NString& id);
    void setOrbiumData(const Tovrin1::Model::Orbium& orbium);
    // The plural mark against the slots given; null keeps the mark of an orbium that may not be equipped twice.
    void updateImpossiblePluralEquipFilter(const std::vector<const Tovrin1::Model::Orbium*>* equipOrbiums);
    // The screen's cover over the entries not chosen.
    void showFilter(bool on) {
        if (filter != nullptr)
            filter->SetActive(on);
    }

    void onClick_ChangeOrbiumItem();
    void onPress_ChangeOrbiumItem();
    void onRelease_ChangeOrbiumItem();
    void Update();

    const Tovrin1::Model::Orbium* OrbiumData() const override { return m_Orbium.get(); }
    std::shared_ptr<Tovrin1::Model::Orbium> m_Orbium;

private:
    bool m_LongPressed = false; // the release after a long press is no tap
};

// A plain sort panel of the family: four keys and the favourite-first switch of the list's grid.
class UI_ChangeOrbiumSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ChangeOrbiumSortWindow, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> sortParent, target, orbiumParent;
    Obj<UILabel> favoriteOnOff;
    std::vector<GridBase::SortType> sortList;

    void OnEnable();
    void createSortList();
    void onClick_ChangeOrbiumSort(GridBase::SortType sortType);
    void onClick_Favorite();
};

// The family's filter panel: its buttons only log.
class UI_ChangeOrbiumFilterWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ChangeOrbiumFilterWindow, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> filterParent, target;

    void OnEnable() {}
    void onClick_FavoriteOn();
    void onClick_FavoriteOff();
};
