#pragma once

// A supporter's page ("Menu_Address_CharacterInfo"): picture, name, friendship level, learned skills, when it can
// next go on a mission and when it can next be talked to (countdowns refreshed every frame while either runs), the
// player's action points and a talk's cost. A talk ("/talk_supporter", after a confirmation) raises the friendship;
// the result face lists the new level and the skills it opened. The balloon shows a line fitting the moment.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/model/GameEnum.h"
#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"

class UIButton;

class UI_CharacterInfo : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_CharacterInfo, MenuContents)
public:
    Obj<TavroEngine::GameObject> characterName;
    Obj<TavroEngine::GameObject> characterLevel;
    Obj<TavroEngine::GameObject> characterSprite;
    Obj<TavroEngine::GameObject> balloon;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> supportSkill;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> supportSkillSprite;
    Obj<TavroEngine::GameObject> nextSortieTime;
    Obj<TavroEngine::GameObject> nextTalkTime;
    Obj<TavroEngine::GameObject> ap;
    Obj<TavroEngine::GameObject> consumeAP;
    Obj<TavroEngine::GameObject> labelTalkButton;
    Obj<TavroEngine::GameObject> NextLevel;
    Obj<TavroEngine::GameObject> talkResult;
    Obj<TavroEngine::GameObject> skillInfo;
    Obj<TavroEngine::GameObject> talkInfo;
    Obj<TavroEngine::GameObject> resultInfo;
    Obj<UIButton> talkButton;
    Obj<UIButton> resultConfirmButton;

    std::shared_ptr<Tovrin1::Model::Supporter> SupporterData;
    bool IsCanTalk = false;
    bool IsUpdateTimeValue = false;
    System::String ResultText;

    void onEnter(CompleteEventHandler handler) override;
    void setData(const std::shared_ptr<Tovrin1::Model::Supporter>& supporter);
    void updateTimeValue();
    static void setEnableButton(const Obj<UIButton>& button, bool enable);
    void talkSupporter();
    void setResultData(const std::shared_ptr<Tovrin1::Model::Supporter>& supporter);
    void onClick_Back();
    void onClick_SupportSkillList();
    void onClick_AchievementList();
    void onClick_Talk();
    void onClick_ResultConfirm();
    void onGetSupporterSkillList(std::vector<Tovrin1::Model::SupporterSkill> list);
    void onGetSupporterTalkList(std::vector<Tovrin1::Model::SupporterTalk> list);
    void onTalkSupporter();
    void onTalkSupporterFailed(int errorCode);
    void onGetSupporter(std::optional<Tovrin1::Model::Supporter> data);
    void onGetSupporterOpenSkillList(std::vector<Tovrin1::Model::SupporterSkill> list);

    // A countdown's three numbers: the whole hours of the span (a wait of 25 hours shows 25, not the hour of its
    // second day), its minutes and its seconds; zero for a time that has passed.
    struct Countdown {
        int64_t hours = 0;
        int32_t minutes = 0, seconds = 0;
        bool running = false;
    };
    static Countdown CountdownOf(System::DateTime until, System::DateTime now);
    // Whether a talk is possible: its time has passed and the points cover its cost.
    static bool CanTalk(System::DateTime talkTime, System::DateTime now, int64_t ap, int64_t talkAP);

private:
    class Listener;
    void Update();
    void readTalkList(GameEnum::SupporterTalkState state);
    std::shared_ptr<Listener> m_Listener;
};
