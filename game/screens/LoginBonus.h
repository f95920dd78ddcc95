#pragma once

// The daily login-bonus popup on the way to the home menu: a pause, the animated title with its sound and voice,
// the board of the bonus cycle (one icon per day, the days already collected marked, today highlighted), then
// today's bonus and tomorrow's. It sends nothing: it shows the bonus a server reply left in the session values and
// clears it there, so each delivered bonus shows once; opening also records the server's day as the day the bonus
// was shown. The menu controller's start-of-screen chain opens it and the back key advances it. The pause and the
// title also end by time. One instance on a persistent menu object, hidden from Start on. Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/data/util/Stopwatch.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class AudioClip;
}
class LoginBonusData;
class UIAtlas;
class UILabel;
class UISprite;
class UITweener;

class LoginBonus : public UniqueComponent<LoginBonus> {
    TAVRO_SCRIPT_CLASS(LoginBonus, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    using BonusDays = std::vector<std::shared_ptr<std::vector<std::shared_ptr<LoginBonusData>>>>;

    Obj<TavroEngine::GameObject> delay;
    Obj<TavroEngine::GameObject> direction;
    Obj<TavroEngine::GameObject> bonusList;
    Obj<TavroEngine::GameObject> todayBonus;
    Obj<TavroEngine::GameObject> nextBonus;
    float delaySec = 0.5f;
    float directionSec = 2.0f;
    Obj<TavroEngine::GameObject> itemParent;
    Obj<UILabel> todayBonusMessage;
    Obj<UILabel> nextBonusMessag;
    Obj<TavroEngine::AudioClip> seClipStartDirection;
    Obj<TavroEngine::AudioClip> seClipStartBonusList;
    Ref<System::Array<Obj<UITweener>>> titleTweeners;
    Ref<System::Array<Obj<UITweener>>> listTweeners;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> voiceClips;
    Ref<System::Array<Obj<UITweener>>> tweens;
    // Time in the current timed phase (the pause or the title); none before the first open.
    std::optional<Stopwatch> stopwatch;
    // Called when the popup closes; run at most once per open.
    CompleteCallback Callback;

    void open(CompleteCallback callback);
    void close();
    void onClick_Delay();
    void onCLick_Title();
    void onClick_BonusList();
    void onClick_TodayBonusOk();
    void onClick_NextBonusOk();
    // The back key: advances whatever phase shows.
    void onClick_Default();

    // The texts of every bonus of day `dayCount` (0-based) of the session's round, one a line; empty without a round,
    // and for a day outside it (logged: a day count of 0 or past the round would otherwise read outside the days).
    static System::String getBonusListString(int32_t dayCount);
    static System::String getBonusString(const LoginBonusData& bonus);
    // The voice of the title: 0 after an absence of more than six days, else one of 1 to count - 1 (`pick` chooses
    // between both ends included); -1 without clips.
    template <class Pick> static int32_t VoiceIndex(int32_t intervalDays, int32_t clipCount, Pick pick) {
        if (clipCount <= 0)
            return -1;
        if (intervalDays > 6 || clipCount == 1)
            return 0;
        return pick(1, clipCount - 1);
    }

    // Whether the one instance exists and its object is active: touches below it are ignored.
    static bool IsShowing() {
        Obj<LoginBonus> instance = Instance();
        return instance != nullptr && instance->gameObject()->activeSelf();
    }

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
    void Update();
    void setData();
};

// One day's icon on the login-bonus board.
class UI_LoginBonusItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_LoginBonusItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UISprite> iconBg;
    Obj<UISprite> iconBgShadow;
    Obj<UISprite> iconBgEffect;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> level;
    Obj<UILabel> levelLabel;
    Obj<TavroEngine::GameObject> overLimit;
    Obj<UILabel> overLimitLabel;
    Obj<UILabel> dayCountLabel;
    Obj<UISprite> getMark;
    Obj<TavroEngine::GameObject> getEffect;
    Obj<UIAtlas> iconAtlas;

    // A copy of "Prefabs/UI/UI_LoginBonusItem" named "LoginBonusItem" under `parent`, filled by setData.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent, const LoginBonusData& gift,
                                               int32_t dayCount, int32_t todayCount);
    // `dayCount` and `todayCount` are 0-based: earlier days carry the collected mark, today the highlight.
    void setData(const LoginBonusData& gift, int32_t dayCount, int32_t todayCount);
};
