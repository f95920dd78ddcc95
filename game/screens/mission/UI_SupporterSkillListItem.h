#pragma once

// Two small supporter widgets of the menus.
//
// UI_SupporterSkillListItem: one row of a supporter's skill list (the skill list screen makes the rows): the skill's
// name with its level, its description, the friendly level it needs, the one icon every supporter skill row shows,
// and a veil over a skill the supporter's level has not reached yet.
//
// UI_SupporterSortWindow: a small window that offers the two supporter keys "recently used" and "wait time" and hands
// the picked key, as it is, to its target as "onChangeActiveSort" (how a target applies a bare key is its own
// business; no screen opens this window). It rebuilds its entries every time it is shown. Main thread only.

#include "game/data/model/StoreRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/GridBase.h"

#include <vector>

class UILabel;

class UI_SupporterSkillListItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SupporterSkillListItem, MyScriptBehaviour)
public:
    // The icon of every supporter skill row.
    static constexpr const char* SkillIconAsset = "iOrbium0003";

    Obj<UILabel> effect1; // name and level
    Obj<UILabel> effect2; // description
    Obj<UILabel> needLevel;
    Obj<TavroEngine::GameObject> iconSpriteObj; // shown once its icon has loaded
    Obj<TavroEngine::GameObject> filter;        // the locked-skill veil

    // Makes a row from its prefab under `parent`, veiled when `supporterLevel` is below the skill's friendly level.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::SupporterSkill& skill, int64_t supporterLevel);
    void setSupporterSkillData(const Tovrin1::Model::SupporterSkill& skill);
};

class UI_SupporterSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SupporterSortWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;

    Obj<TavroEngine::GameObject> filterParent; // parent of the entries
    Obj<TavroEngine::GameObject> target;       // receiver of the choice
    std::vector<SortType> sortList;

    void OnEnable();
    void createFilterList();
    void onClick_SupporterSort(SortType sortType);
    void onClick_BackButton();
};
