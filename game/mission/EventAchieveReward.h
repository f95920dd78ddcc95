#pragma once

// The event reward window the menu's start-of-screen chain opens when the player comes back to the event mission
// select of a boss-defeat event with event-mission rewards waiting (gv.EventMissionRewardGift): the first reward as
// an icon with its level and over-limit badges, the event mission's achievement message with its count, and one
// line per reward. Filling it consumes the gifts, so it shows once per batch. A tap on the window closes it and
// hands the completion back once. Registers with the menu controller when its instance wakes; hidden at start.
// Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/model/GameEnum.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Delegate.h"

#include <string>

class UIAtlas;
class UILabel;
class UISprite;

class EventAchieveReward : public UniqueComponent<EventAchieveReward> {
    TAVRO_SCRIPT_CLASS(EventAchieveReward, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;

    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> level;
    Obj<UILabel> levelLabel;
    Obj<TavroEngine::GameObject> overLimit;
    Obj<UILabel> overLimitLabel;
    Obj<UIAtlas> iconAtlas;
    Obj<UILabel> achieveTitleMessage;
    Obj<UILabel> getItemMessage;
    CompleteCallback Callback; // run when the window closes

    // Activates the window, fills it and keeps `callback` for its close.
    void open(CompleteCallback callback);
    // Fills the window from gv.EventMissionRewardGift and gv.SelectedEventMissionData, then clears the gifts; with
    // no gift or no event mission it fills nothing (and clears the gifts all the same).
    void setData();
    void close();
    void onClick_RewardWindow();
    void onClick_Close() { close(); }

    // The line key of a reward: kor, gems and achievement points have their own; any other item names itself.
    static const char* LineKey(GameEnum::Item type);
    // The built-in icon of a currency reward ("ic_kor_l", "ic_jem_l", "ic_ap_l"), or null for an item's own icon.
    static const char* CurrencySprite(GameEnum::Item type);
    // Weapons, bikes and orbium carry a level badge.
    static bool HasLevel(GameEnum::Item type);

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
