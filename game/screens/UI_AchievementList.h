#pragma once

// The achievements ("Menu_Others_AchievementList"): every achievement with its progress and its reward in
// achievement points, read from the local table, sorted by id; a cleared reward is received by its row's button,
// or every cleared one at once. Rows start as placeholders of the shared list (PlaceholderList) and become full
// rows (UI_AchievementItem) as they near the view. The badge UI_AchievementIcon shows elsewhere while a cleared reward
// waits. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/model/ProfileRows.h"
#include "game/menu/framework/MenuContents.h"

class UILabel;
class UISlider;
class UIButton;
class UI_AchievementItem;

class UI_AchievementList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_AchievementList, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent;
    Obj<UILabel> AP;

    std::shared_ptr<Tovrin1::Model::Achievement> SelectedAchievement;
    int32_t SelectedListIndex = 0;
    std::vector<std::shared_ptr<Tovrin1::Model::Achievement>> achievementList;
    std::vector<Obj<TavroEngine::GameObject>> createList;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onClick_Back();

    void onGetAchievementList(std::vector<Tovrin1::Model::Achievement> list);
    void onGetAchievementListFailed();
    void onReceiveAchievement(int64_t ap);
    void onReceiveAchievementFailed(int errorCode);
    void onReceiveAchievementAll(int64_t count, int64_t ap);
    void onReceiveAchievementAllFailed(int errorCode);

    void createAchievementList(std::vector<Tovrin1::Model::Achievement> list);
    void onCreate_AchievementItem(int32_t index, const Obj<TavroEngine::GameObject>& go);
    static System::String getListObjectName(const Tovrin1::Model::Achievement& achievement);
    void onClick_Receive(Obj<UI_AchievementItem> item);
    void receiveAchievementPoint();
    void onClick_ReceiveAll();

private:
    class Listener;
    void showAP();
    std::shared_ptr<Listener> m_Listener;
};

class UI_AchievementItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_AchievementItem, MyScriptBehaviour)
public:
    Obj<UILabel> condition;
    Obj<UILabel> point;
    Obj<UISlider> currentCountSlider;
    Obj<UILabel> currentCount;
    Obj<TavroEngine::GameObject> clearObj;
    Obj<TavroEngine::GameObject> receiveButtonObj;
    Obj<UILabel> receiveButtonLabel;
    Obj<UIButton> receiveButton;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> filterObjects;

    Obj<TavroEngine::GameObject> Target;
    Obj<TavroEngine::GameObject> Parent;
    std::shared_ptr<Tovrin1::Model::Achievement> AchievementData;
    int32_t Index = 0;
    System::String Name;
    bool IsEnableReceiveButton = false;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::Achievement> achievement, int32_t index,
                                               const System::String& name);
    void setData(const Tovrin1::Model::Achievement& achievement);
    void setReceipted();
    void onClick_Receive();

    // What a row shows of an achievement: the condition (the type's text, with the target count when it has one),
    // the bar's value (progress over the target, not clamped; full or empty by the clear for a goal without a
    // count) and the progress text (empty without a count).
    struct Look {
        System::String condition, progress;
        float bar = 0;
    };
    static Look LookOf(const Tovrin1::Model::Achievement& achievement);
};

// Shown while a cleared achievement's reward waits.
class UI_AchievementIcon : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_AchievementIcon, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon;

private:
    void Update();
};
