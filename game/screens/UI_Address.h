#pragma once

// The address book ("Menu_Address"): the player's supporters, one UI_SupportItem each, and the achievement points;
// a tap on a supporter opens its page ("Menu_Address_CharacterInfo"), a button the achievements. Main thread only.

#include <memory>
#include <vector>

#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"

class UILabel;
class UISlider;
class UISprite;
class UI_SupportItem;
class SupporterRef;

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
    // Sent by name by a row with its supporter.
    void onClick_SupportItem(Ref<SupporterRef> supporter);
    void onClick_AchievementList();
};

// One supporter in a list: its name, friendship level and icon, one slot per learned skill (as many as the row has),
// and the two gauges that count down to its next sortie and its next talk. While either gauge runs the row refreshes
// them every frame; once both are full it does no per-frame work. A tap sends "onClick_SupportItem" with its supporter
// to its target.
class UI_SupportItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SupportItem, MyScriptBehaviour)
public:
    Obj<UILabel> supportName;
    Obj<UILabel> supportLevel;
    Obj<UISprite> supportIcon;
    Ref<System::Array<Obj<UILabel>>> SupportSlillLvText;
    Ref<System::Array<Obj<UISprite>>> SupportSlillLvSprite;
    Obj<UISlider> TalkSlider;
    Obj<UISlider> SortieSlider;
    Obj<UILabel> TalkSliderTime;
    Obj<UILabel> SortieSliderTime;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Supporter> SupporterData;
    bool IsUpdateTimeValue = false;

    // A copy of "Prefabs/UI/UI_SupportItem" under `parent`, named by the supporter's id.
    static Obj<UI_SupportItem> create(const Obj<TavroEngine::GameObject>& target,
                                      const Obj<TavroEngine::GameObject>& parent,
                                      std::shared_ptr<Tovrin1::Model::Supporter> supporter);
    void setData(std::shared_ptr<Tovrin1::Model::Supporter> supporter);
    void updateTimeValue();
    void onGetSupporterSkillList(const std::vector<Tovrin1::Model::SupporterSkill>& list);
    void onClick_SupportItem();

    // A gauge's fill: 1 with no span or when `until` has passed, else the part of `span` (ticks) already waited.
    static float GaugeFill(System::DateTime until, System::DateTime now, int64_t span);

private:
    void Update();
};
