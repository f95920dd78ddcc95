#pragma once

// The helper ranking of one raid: UI_RaidRankingWindow lists the players who helped against it by helper-point rank
// (UI_RaidHistoryRankingItem rows) with the player's own row apart. The raid history creates it when an item body is
// tapped and shows and refills it afterwards; the duel's result view fills the same window with the raid of a
// mission's end reply. Its close button hides it (it is not destroyed) and runs its close handler. Main thread only.

#include "game/data/model/RaidRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/Delegate.h"

class UILabel;

class UI_RaidHistoryRankingItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_RaidHistoryRankingItem, MyScriptBehaviour)
public:
    using RescueUser = Tovrin1::Model::RaidBase::RescueUser;
    Obj<TavroEngine::GameObject> userIcon;
    Obj<UILabel> ranking;
    Obj<UILabel> helpPoint;
    Obj<UILabel> userLevel;
    Obj<UILabel> userName;
    Obj<TavroEngine::GameObject> Target;
    Obj<TavroEngine::GameObject> Parent;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent, const RescueUser& user,
                                               bool isMyUser);
    void setData(const RescueUser& user, bool isMyUser);
};

class UI_RaidRankingWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_RaidRankingWindow, MyScriptBehaviour)
public:
    using CloseEventHandler = System::Delegate<void()>;
    Obj<UILabel> helperValue;
    Obj<TavroEngine::GameObject> parentRanking;
    Obj<TavroEngine::GameObject> parentMyRanking;
    CloseEventHandler Handler;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::RaidBase& raidData,
                                               CloseEventHandler closeEventHandler);
    void setData(const Tovrin1::Model::RaidBase& raidData);
    void onClick_Confirm();
};
