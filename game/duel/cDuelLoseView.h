#pragma once

// The lose view after a lost duel: the mission-failed title with its narration and a tap prompt, then the choice
// between continuing (paid with gems; short of the price the gem shop opens instead) and giving up (the retire
// request outside raids, the raid-failed end in raids). In a running raid the player is first offered to ask
// other players for rescue. Run as a coroutine on the duel mode behaviour: create it with StartLoseView, poll
// IsAvail, then read result(). Taps and server replies only set flags that the sequence polls once per frame;
// every server wait shows the loading indicator, dims the screen to 0.75 and pushes a button layer, and each way
// back undoes all three. A sequence ended by an exception ends the view (logged) with the result GAMEOVER.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/mbDuelMode.h"
#include "game/network/DefaultRequestListener.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <memory>

namespace TavroEngine {
class GameObject;
}
class UI_ShopJem;
namespace Tovrin1::Chase {
class cRareDropTopPanel;
}

namespace Tovrin1::Duel {

class mbContinuePanel;
class mbLoseRetirePanel;
class mbRequestRescuePanel;
class mbSucceedRequestRescuePanel;
class mbDuelBackButton;

class cDuelLoseView : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelLoseView, System::Object)
public:
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    enum class eStat : int32_t {
        LOSE = 0,
        CONTINUE_CONFIRM = 1,
        GAMEOVER_CONFIRM = 2,
        GEM_SHOP = 3,
        RAID_RESCUE_CONFIRM = 4,
        RAID_SUCCEED_RESCUE_CONFIRM = 5,
        DONE = 6
    };
    enum class eReqRescue : int32_t { NONE = 0, SUCCESS = 1, RETRY = 2, SELECT_CONTINUE = 3, GOTO_HOME = 4 };
    enum class eRetireRes : int32_t { EXEC = 0, DONE = 1, RETRY = 2, TITLE = 3 };
    static constexpr int32_t LAYOUT = 1; // the centre layout
    static constexpr float Z = -200.0f;
    static constexpr int32_t CX = 426;
    static constexpr int32_t CY = 320;
    // The flag a given-up raid's end sends to the mission-end bridge.
    static constexpr bool raidFail = true;

    // start() builds the view's objects and runs its sequence on `duel`.
    explicit cDuelLoseView(Obj<TavroEngine::ScriptBehaviour> duel);
    void start();
    static Ref<cDuelLoseView> StartLoseView(Obj<TavroEngine::ScriptBehaviour> duel) {
        Ref<cDuelLoseView> view = MakeRef<cDuelLoseView>(std::move(duel));
        view->start();
        return view;
    }

    bool IsAvail() const { return m_stat != eStat::DONE; }
    eDuelLose result() const { return m_result; }
    eStat stat() const { return m_stat; }
    bool Update();
    bool OnGUI() { return false; }
    void Show(bool f);
    void Destroy();

    void tapContinue(const GameObjectRef& obj);
    void tapCancel(const GameObjectRef& obj);
    void tapShop(const GameObjectRef& obj);
    void tapRetire(const GameObjectRef& obj);
    void tapReturn(const GameObjectRef& obj);
    void tapRequestRescue(const GameObjectRef& obj);
    void tapCancelRescue(const GameObjectRef& obj);
    void tapSucceedRescueConfirm(const GameObjectRef& obj);
    void setTapReturn();
    void retireMission();

    void onRetireMission();
    void onRetireMissionFailed(int32_t errorCode);
    void onSendRescue();
    void onSendRescueFailed(int32_t errorCode);

    eDuelLose m_result = eDuelLose::NONE;
    eStat m_stat = eStat::LOSE;
    GameObjectRef m_Title, m_TapText, m_PlayerNarration, m_GemShopObject;
    Obj<mbLoseRetirePanel> m_RetirePanel;
    Obj<mbContinuePanel> m_ContinuePanel;
    Obj<mbDuelBackButton> m_DuelBackButton;
    Obj<UI_ShopJem> m_GemShop; // the gem shop screen on m_GemShopObject
    Obj<mbRequestRescuePanel> m_RescueRequestPanel;
    Obj<mbSucceedRequestRescuePanel> m_SucceedRequestRescuePanel;
    Ref<Tovrin1::Chase::cRareDropTopPanel> m_rareDropTopPanel;
    bool m_isPauseMenu = false;
    eReqRescue m_ReqRescue = eReqRescue::NONE;
    eRetireRes m_res = eRetireRes::EXEC;
    bool m_TapContinue = false, m_TapCancel = false, m_TapShop = false, m_TapRetire = false, m_TapReturn = false,
         m_TapRequestRescue = false, m_TapCancelRescue = false, m_TapSucceedRescueConfirm = false;
    // The message of the last raid error box, as composed.
    System::String m_ErrorMessage;

private:
    void build();
    IEnumerator Sequence();
    IEnumerator raidFailedEnd();
    void go(eStat stat);
    void waitServer(bool dim);

    Obj<TavroEngine::ScriptBehaviour> m_duel;
};

} // namespace Tovrin1::Duel
