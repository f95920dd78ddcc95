#pragma once

// The address book ("Menu_Address"): the player's supporters, one UI_SupportItem each, and the achievement points;
// a tap on a supporter opens its page ("Menu_Address_CharacterInfo"), a button the achievements. Main thread only.

#include <memory>
#include <vector>

#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuContents.h"

class UILabel;
class UI_SupportItem;

class UI_Address : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Address, MenuContents)
public:
    Obj<TavroEngine::GameObject> parent;
    Obj<UILabel> AP;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetSupporterList(std::vector<Tovrin1::Model::Supporter> list);
    void onGetSupporterListFailed();
    void createSupporterList(std::vector<Tovrin1::Model::Supporter> list);
    // Sent by name by a row (the row is the argument).
    void onClick_SupportItem(Obj<UI_SupportItem> item);
    void onClick_AchievementList();
};

// One supporter in a list: its name and friendship level; a tap sends "onClick_SupportItem" to its target.
class UI_SupportItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SupportItem, MyScriptBehaviour)
public:
    Obj<UILabel> supporterName;
    Obj<UILabel> level;
    Obj<TavroEngine::GameObject> icon;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Supporter> SupporterData;

    // A copy of "Prefabs/UI/UI_SupportItem" under `parent`, named by the supporter's id.
    static Obj<UI_SupportItem> create(const Obj<TavroEngine::GameObject>& target,
                                      const Obj<TavroEngine::GameObject>& parent,
                                      std::shared_ptr<Tovrin1::Model::Supporter> supporter);
    void onClick_SupportItem();
};
