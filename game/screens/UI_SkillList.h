#pragma once

// A supporter's skill list ("Menu_Address_SkillList", opened from the supporter's page): the supporter's icon, name
// and friendship level over every skill it has, one UI_SupporterSkillListItem a row, those its friendship has not
// reached veiled. The supporter is the one the address book chose (gv.CheckSupporterData); the skills are the local
// table's. Main thread only.

#include <memory>
#include <vector>

#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuContents.h"

class UI_SkillList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_SkillList, MenuContents)
public:
    Obj<TavroEngine::GameObject> supportLevel;
    Obj<TavroEngine::GameObject> supportName;
    Obj<TavroEngine::GameObject> supportIcon;
    Obj<TavroEngine::GameObject> parent;
    std::shared_ptr<Tovrin1::Model::Supporter> SelectedSupporter;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetSupporterSkillList(std::vector<Tovrin1::Model::SupporterSkill> list);
    void onGetSupporterSkillListFailed();
    void createSkillList(const std::vector<Tovrin1::Model::SupporterSkill>& list);
    void onClick_Back();
};

// A skill's four texts (name, level, the friendship it needs, description) as a prefab lays them out; it has no
// behaviour of its own and no screen fills one.
class UI_SkillListItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SkillListItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> skillName;
    Obj<TavroEngine::GameObject> skilllevel;
    Obj<TavroEngine::GameObject> needLevel;
    Obj<TavroEngine::GameObject> skillDescription;
};
