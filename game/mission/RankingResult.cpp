#include "game/mission/RankingResult.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(RankingResult, "", "Tovrin1.dll") {
    klass.Method<&RankingResult::onClick_Close>();
}

void RankingResult::initialize() {
    MenuController::RegisterPopupOf(MenuController::Popup::RankingResult, this);
}

void RankingResult::open(CompleteCallback callback) {
    if (gv* g = gv::Instance())
        g->IsResultAnnouncement = false;
    m_Callback = std::move(callback);
    activate(true);
}

void RankingResult::onClick_Close() {
    MenuController::ClosePopup(*this, m_Callback);
}
