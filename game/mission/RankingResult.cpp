#include "game/mission/RankingResult.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(RankingResult, "", "Tovrin1.dll") { klass.Method<&RankingResult::onClick_Close>(); }
TAVRO_REGISTER_SCRIPT_CLASS(UI_RaidClear, "", "Tovrin1.dll") { klass.Method<&UI_RaidClear::onClick_Close>(); }
TAVRO_REGISTER_SCRIPT_CLASS(EventAchieveReward, "", "Tovrin1.dll") {
    klass.Method<&EventAchieveReward::onClick_Close>();
}

namespace {
// Hands a kept completion over exactly once, after the window went away.
void CloseAndCall(MyScriptBehaviour& window, System::Delegate<void()>& callback) {
    window.activate(false);
    const System::Delegate<void()> done = std::move(callback);
    callback = nullptr;
    if (done)
        done.Invoke();
}
} // namespace

void RankingResult::initialize() {
    MenuController::RegisterPopup(MenuController::Popup::RankingResult,
                                  MenuController::PopupOpen(this, [](RankingResult& self,
                                                                     MenuController::CompleteCallback cb) {
                                      self.open(std::move(cb));
                                  }));
}

void RankingResult::open(CompleteCallback callback) {
    if (gv* g = gv::Instance())
        g->IsResultAnnouncement = false;
    m_Callback = std::move(callback);
    activate(true);
}

void RankingResult::onClick_Close() { CloseAndCall(*this, m_Callback); }

void UI_RaidClear::initialize() {
    MenuController::RegisterPopup(MenuController::Popup::RaidClear,
                                  MenuController::PopupOpen(this, [](UI_RaidClear& self,
                                                                     MenuController::CompleteCallback cb) {
                                      self.open(std::move(cb));
                                  }));
}

void UI_RaidClear::open(CompleteCallback callback) {
    m_Callback = std::move(callback);
    activate(true);
}

void UI_RaidClear::onClick_Close() { CloseAndCall(*this, m_Callback); }

void EventAchieveReward::initialize() {
    MenuController::RegisterPopup(MenuController::Popup::EventAchieveReward,
                                  MenuController::PopupOpen(this, [](EventAchieveReward& self,
                                                                     MenuController::CompleteCallback cb) {
                                      self.open(std::move(cb));
                                  }));
}

void EventAchieveReward::open(CompleteCallback callback) {
    activate(true);
    setData();
    Callback = std::move(callback);
}

void EventAchieveReward::onClick_Close() { CloseAndCall(*this, Callback); }
