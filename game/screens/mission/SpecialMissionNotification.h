#pragma once

// The announcement of a daily or guerrilla chapter that has come into session since the last check (the menus'
// start-of-screen chain runs the check on home, the mission menu and customisation): the chapters in session are
// compared with the last ones seen, which gv keeps for the whole run. The first check after start only records
// them; a later check announces a chapter whose id differs from the recorded one, the guerrilla chapter first, then
// (after OK) the daily one naming the chapter it replaces. Its mission button opens the chapter on the mission
// menu's daily tab. The completion runs when a check ends without an announcement or when the window closes.
// One instance on a persistent menu object; hidden from Start on. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/model/RaidRows.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Delegate.h"

#include <memory>
#include <vector>

class UILabel;

class SpecialMissionNotification : public UniqueComponent<SpecialMissionNotification> {
    TAVRO_SCRIPT_CLASS(SpecialMissionNotification, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    using Chapter = Tovrin1::Model::DailyMissionChapter;

    Obj<TavroEngine::GameObject> panel;
    Obj<TavroEngine::GameObject> bunnerParent;
    Obj<UILabel> message1;
    Obj<UILabel> message2;
    Obj<UILabel> missionButtonLabel;
    std::shared_ptr<Chapter> BeforeDailyChapter;
    bool IsShowDailyNotification = false;
    bool IsShowGuerrillaNotification = false;
    std::shared_ptr<Chapter> SelectChapter;
    bool IsOpen = false;
    CompleteCallback Callback;

    void checkChange(CompleteCallback callback);
    void onGetDailyMissionChapterList(std::vector<Chapter> list);
    void checkList(std::vector<Chapter> list);
    void open();
    void close();
    void setGuerrillaData(const std::shared_ptr<Chapter>& chapter);
    void setDailyData(const std::shared_ptr<Chapter>& chapter, const std::shared_ptr<Chapter>& beforeChapter);
    void onClick_Ok();
    void onClick_Mission();

    // The chapters a check looks at: of those `inSession` keeps, in order of start time (latest first; equal
    // times keep their order), the first guerrilla and the first daily chapter (null when there is none).
    struct Newest {
        const Chapter* guerrilla = nullptr;
        const Chapter* daily = nullptr;
    };
    template <class InSession> static Newest NewestInSession(std::vector<Chapter>& list, InSession inSession);
    // Whether a chapter is announced: never on the first check; then when none was recorded or the recorded one's
    // id differs.
    static bool Announces(bool firstCheckDone, const Chapter* recorded, const Chapter& now);

protected:
    // Its entries in the menu controller's tables, made once it has woken (the inherited initialize is empty).
    void registerWithMenuController();

private:
    void Awake() {
        UniqueAwake();
        registerWithMenuController();
    }
    // Nothing of the kit stays selected beneath the dialog (MenuController::DialogOpened).
    void OnEnable();
    void Start();
};

#include <algorithm>

template <class InSession>
SpecialMissionNotification::Newest SpecialMissionNotification::NewestInSession(std::vector<Chapter>& list,
                                                                               InSession inSession) {
    // A three-way comparison of the 64-bit times (a difference cut to 32 bits would misorder far-apart times).
    std::stable_sort(list.begin(), list.end(),
                     [](const Chapter& a, const Chapter& b) { return a.StartTime > b.StartTime; });
    Newest n;
    for (const Chapter& c : list) {
        if (!inSession(c))
            continue;
        if (c.IsGuerrilla && n.guerrilla == nullptr)
            n.guerrilla = &c;
        else if (!c.IsGuerrilla && n.daily == nullptr)
            n.daily = &c;
        if (n.guerrilla != nullptr && n.daily != nullptr)
            break;
    }
    return n;
}
