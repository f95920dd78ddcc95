/*
 * Runs a timed popup that gives way to a message box and then to the opener's completion. open
 * stores the completion, restarts the tweens and stamps the start time; Update compares the
 * elapsed time with directionSecond and calls close, which picks the message from the raid state
 * in gv. finish hands the completion back, directly when there is no message, otherwise from the
 * box's Ok answer.
 */
#include "game/mission/UI_RaidClear.h"

#include "engine/script/api/Time.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuNeighbours.h"
#include "game/screens/mission/UI_Mission_RaidHistory.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UITweener.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_RaidClear, "", "Tovrin1.dll") {
    klass.Fields<&UI_RaidClear::directionSecond, &UI_RaidClear::tweens>();
}

void UI_RaidClear::registerWithMenuController() {
    MenuController::RegisterPopupOf(MenuController::Popup::RaidClear, this);
    // The presentation always runs its full directionSecond: while it shows, either key is taken and does nothing,
    // so it neither cuts the popup short nor reaches the screen beneath.
    MenuController::RegisterDialogKeysOf<&UI_RaidClear::holdKey, &UI_RaidClear::holdKey>(
        MenuController::BackKeyReceiver::RaidClear, this);
}

void UI_RaidClear::OnEnable() {
    MenuController::DialogOpened();
}

double UI_RaidClear::StopwatchSeconds() const {
    return m_stopwatchStart < 0 ? -1 : double(TavroEngine::Time::realtimeSinceStartup()) - m_stopwatchStart;
}

void UI_RaidClear::open(CompleteCallback callback) {
    activate(true);
    Callback = std::move(callback);
    // A null array or a null entry is skipped, so a popup without tweens still opens and times
    // out.
    if (tweens != nullptr)
        for (const Obj<UITweener>& t : *tweens)
            if (t != nullptr) {
                t->ResetToBeginning();
                t->Play();
            }
    m_stopwatchStart = TavroEngine::Time::realtimeSinceStartup();
}

void UI_RaidClear::Update() {
    // With directionSecond at 2.0 the popup closes on the first frame at which 2000 ms or more
    // have passed. A negative start means no showing is being timed.
    if (m_stopwatchStart >= 0 && float(StopwatchSeconds() * 1000.0) >= directionSecond * 1000.0f)
        close();
}

void UI_RaidClear::close() {
    deactivate();
    m_stopwatchStart = -1;
    const gv& g = *gv::Instance();
    const char* key = RaidRules::ClearMessageKey(g.SelectedRunningRaidData != nullptr, g.IsRaidBossOverKilled,
                                                 g.RaidBossRewardState, g.RaidBossPoint);
    if (key == nullptr) {
        finish();
        return;
    }
    MenuNeighbours::OpenMessageBox(
        System::String::Empty(), Localization::Get(System::String::FromUTF8(key)), MenuNeighbours::BoxKind::Ok,
        System::Delegate<void(MenuNeighbours::Selected)>(this,
                                                         [](UI_RaidClear& self, MenuNeighbours::Selected selected) {
                                                             if (selected == MenuNeighbours::Selected::Ok)
                                                                 self.finish();
                                                         }),
        MenuNeighbours::Selected::Ok, "Label_UI_Common_MessageBox_Message", "Label_MessageBox_Yes",
        "Label_MessageBox_No");
}

void UI_RaidClear::finish() {
    // Handed back once: a second close (or box answer) finds it spent.
    CompleteCallback done = std::move(Callback);
    // Emptied before the call, so a callback that opens the popup again keeps the completion it
    // has just stored.
    Callback = CompleteCallback();
    if (done)
        done.Invoke();
}
